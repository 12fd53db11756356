#pragma once

// What the page's turns ask of the program that plays the page: its state, the sounds
// the turns wait for, the page change's own steps and the windows the end panel and the
// arrows live in. The editor answers for its test mode (and for edit mode, where nothing
// plays), the Viewer for itself.

#include <QList>
#include <QString>

class QWidget;

namespace quorelle::core {
class IniDocument;
struct PageChangeSteps;
enum class PageChangeTimer;
} // namespace quorelle::core

namespace quorelle::media {

class PendingClick;

class PageTurnHost
{
public:
    virtual ~PageTurnHost();

    /// Once set, no turn and no wait goes on: the program is closing.
    virtual bool closing() const = 0;
    /// The page is played: false in the editor's edit mode, which ends every wait the way
    /// leaving test mode must (the automatic turn would turn the author's page).
    virtual bool playing() const = 0;
    virtual const core::IniDocument &projectIni() const = 0;
    /// The interval of a page-change timer: the two programs' windows time them differently.
    virtual int pageChangeIntervalMs(core::PageChangeTimer timer) const = 0;
    /// How often the arrows look whether the page sound lets them back.
    virtual int arrowsIntervalMs() const { return 500; }

    // ---- The sounds the turns wait for ----
    virtual bool pageSoundDone() const = 0;
    virtual bool objectSoundDone() const = 0;
    virtual bool answerSoundDone() const = 0;
    /// Every sound of the page counts as ended: the page is being left.
    virtual void markSoundsDone() = 0;

    // ---- The page change ----
    /// The program's steps of a page change by an event; the player starts their timers.
    virtual core::PageChangeSteps pageChangeSteps() = 0;
    virtual int currentPage() const = 0;
    virtual void setCurrentPage(int page) = 0;
    /// The page on screen (the one shown last).
    virtual int lastShownPage() const = 0;
    /// The project of the pending change, relative to the project's folder; empty for this project.
    virtual QString &remoteProject() = 0;
    virtual QString projectFolder() const = 0;
    /// Shows the page `currentPage()` of this project.
    virtual void showCurrentPage() = 0;
    /// Opens the linked project `file` at `page` in place of this one.
    virtual void openLinkedProject(const QString &file, int page) = 0;
    /// Tells the user a Danish text, in the chosen language.
    virtual void tell(const QString &danishText) = 0;
    /// The program's own first step of a turn by the arrows' commands.
    virtual void beforePageTurn() {}
    /// The section whose `SideskiftFremTast` and `SideskiftTilbageTast` name the page keys
    /// a held key turns once with: the editor reads them from "Siden", the Viewer from "Project".
    virtual QString pageKeySection() const = 0;

    // ---- The windows ----
    virtual QWidget *form() const = 0;
    /// The page's background surface.
    virtual QWidget *pageSurface() const = 0;
    /// The closing page's panel with its three buttons; nothing when the window has none.
    virtual QWidget *endPanel() const = 0;
    /// The page-turn arrows, back and forward.
    virtual QList<QWidget *> arrows() const = 0;
    /// The size the end panel's buttons take (square); 0 keeps the sizes they were made with.
    virtual int gazeButtonSize() const { return 0; }
    /// The lines of the page list; the closing page is the last.
    virtual int pageListLength() const = 0;
    virtual void setPageListIndex(int line) = 0;
};

} // namespace quorelle::media
