#pragma once

namespace quorelle::editor {

// The page's video objects all at once: the video buttons and a click's bookmark key use
// these. A video that cannot play, stop or pause is passed over.

void PlayAllPageVideos();
void StopAllPageVideos();
void PauseAllPageVideos();

} // namespace quorelle::editor
