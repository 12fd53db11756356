#pragma once

namespace quorelle::media {

class PageTurnHost;

/// The closing page: the page surface and the window take the closing colour, the page
/// list stands on its last line, the panel with its three buttons (back, from the start,
/// stop) shows centred on the window and the arrows hide. The buttons take the gaze
/// button size when the host gives one, else keep theirs.
void ShowEndPanel(PageTurnHost &host);

} // namespace quorelle::media
