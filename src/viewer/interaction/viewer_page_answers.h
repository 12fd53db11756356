#pragma once

#include <memory>

namespace quorelle::media {
class PageAnswersHost;
}

namespace quorelle::viewer {

/// The Viewer as the shared answers, points and page sounds see it: its state, main window
/// and page objects. The Viewer's page player holds the one it answers with.
std::unique_ptr<media::PageAnswersHost> MakeViewerPageAnswers();

} // namespace quorelle::viewer
