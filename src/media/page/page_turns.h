#pragma once

// The page-turn commands as both programs run them: the arrows' actions (also the page
// keys and the scanning click), a press on an arrow, starting again from the end panel and
// going home. Each program answers through a PageTurnArrowsHost.

#include "media/page/page_arrows.h"

#include <Qt>

#include <optional>

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

/// What the page turns ask of the program, beside what its arrows ask.
class PageTurnArrowsHost : public PageArrowsHost
{
public:
    ~PageTurnArrowsHost() override;

    /// Once set (the window is being taken down) no press turns a page.
    virtual bool closing() const = 0;
    /// The page is played: always in the Viewer, in test mode in the editor. An edited page
    /// turns at once on a press, and its turns start no click delay.
    virtual bool playing() const = 0;
    /// The least time between two turns, and how long a press must be held to count.
    virtual platform::Timer *clickDelay() const = 0;
    virtual platform::Timer *holdDelay() const = 0;
    /// Set by the hold timer's end; lives as long as form().
    virtual bool &holdDelayPassed() = 0;
    /// The memory game is turning its cards back: a press waits for it.
    virtual bool memoryCardsTurning() const = 0;

    /// The next and the previous page by the page list (the program's page change).
    virtual void stepForward() = 0;
    virtual void stepBack() = 0;
    virtual void setCurrentPage(int page) = 0;
    virtual void setPageListIndex(int index) = 0;
    /// The page of the page list's first line, when it holds a number.
    virtual std::optional<int> firstListedPage() const = 0;
    /// Shows the current page (again).
    virtual void showPage() = 0;

    /// Home (Ctrl+Home): the editor goes to the page list's first page; the Viewer shows the
    /// current page again.
    virtual bool homeGoesToFirstPage() const = 0;
    /// The editor does not go home while one of its media windows is open.
    virtual bool homeRefused() const { return false; }
    /// Before a turn: the editor hides the memory cards' frames.
    virtual void beforeTurn() {}
    /// A press on an arrow the program takes for itself or refuses (the editor's recorder,
    /// scan-list editing, colour picking, right button...): true stops it here.
    virtual bool arrowPressTaken(bool forward, Qt::MouseButton button)
    {
        (void)forward;
        (void)button;
        return false;
    }
    /// After an arrow press turned the page: the editor ends the press as a release would.
    virtual void arrowTurned(bool forward, Qt::MouseButton button)
    {
        (void)forward;
        (void)button;
    }
};

/// The arrows' actions: nothing while the click delay runs; else (started when the page is
/// played) the page turns by the list, and the help cursor goes back to the default.
void TurnPage(PageTurnArrowsHost &host, bool forward);

/// A press on an arrow: it turns the page once the hold delay has passed and the memory
/// cards have turned back, from the event loop; a release before that turns nothing.
void ArrowPressed(PageTurnArrowsHost &host, bool forward, Qt::MouseButton button);

/// Starting again from the end panel: the panel and the back arrow hidden, the page list's
/// first page shown from its first line.
void StartAgain(PageTurnArrowsHost &host);

/// Home: the end panel hidden, then the first page (editor) or the current page (Viewer)
/// shown.
void GoHome(PageTurnArrowsHost &host);

} // namespace quorelle::media
