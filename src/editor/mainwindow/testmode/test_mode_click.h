#pragma once

namespace quorelle::editor {

class TMainForm;

/// The click of a page object in test mode, once `tiExecuteAFile` has run out: the editor's
/// steps handed to the shared click execution (the pressed object's link, the special
/// buttons, the click sound and the point).
void RunTestModeClick(TMainForm &form);

} // namespace quorelle::editor
