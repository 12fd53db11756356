#pragma once

#include <memory>

namespace quorelle::media {
class PageAnswersHost;
}

namespace quorelle::editor {

class MainWindowServices;

/// The editor's test mode as the shared answers, points and page sounds see it: the
/// window's state, timers and page objects. The editor's page player holds the one it
/// answers with, over the window it plays in.
std::unique_ptr<media::PageAnswersHost> MakeEditorPageAnswers(MainWindowServices &window);

} // namespace quorelle::editor
