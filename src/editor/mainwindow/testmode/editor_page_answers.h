#pragma once

namespace quorelle::media {
class PageAnswersHost;
}

namespace quorelle::editor {

/// The editor's test mode as the shared answers, points and page sounds see it: the main
/// window's state, timers and page objects. Ask only while a main window exists.
media::PageAnswersHost &editorPageAnswers();

} // namespace quorelle::editor
