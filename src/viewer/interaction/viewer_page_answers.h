#pragma once

namespace quorelle::media {
class PageAnswersHost;
}

namespace quorelle::viewer {

/// The Viewer as the shared answers, points and page sounds see it: its state, main window
/// and page objects.
media::PageAnswersHost &viewerPageAnswers();

} // namespace quorelle::viewer
