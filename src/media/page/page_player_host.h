#pragma once

#include "media/page/page_turn_host.h"

namespace quorelle::media {

class PageAnswersHost;
class PageMouseHost;
class PageTurnArrowsHost;

/// Everything the page player asks of the program that plays the page, passed to the
/// player when it is made. Beside the page change it answers itself, it hands out the
/// program's answer to each theme of the page's run; each theme host stays a small
/// interface of its own, as they ask the same questions with different meanings (the
/// arrows' window is not the page change's, and each has its own `closing` and `playing`).
class PagePlayerHost : public PageTurnHost
{
public:
    ~PagePlayerHost() override;

    /// The arrows and the page-turn commands (the arrows' actions, a press on an arrow,
    /// starting again, home).
    virtual PageTurnArrowsHost &pageTurns() = 0;
    /// The page's answers, points and page sounds.
    virtual PageAnswersHost &answers() = 0;
    /// The mouse road: presses on the page's objects and on the page. It outlives the
    /// page's controls, as a press waits on it from the event loop.
    virtual PageMouseHost &mouse() = 0;
};

} // namespace quorelle::media
