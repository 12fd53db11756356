#include "viewer/pages/viewer_page_player.h"

#include "core/play/page_change.h"
#include "core/project/ini_document.h"
#include "media/page/page_answers.h"
#include "media/page/page_mouse.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/page_turns.h"
#include "media/sound/event_sound_rule.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/page_key_filter.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_commands.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_page_answers.h"
#include "viewer/pages/page_change.h"
#include "viewer/pages/page_display.h"

#include <QLabel>
#include <QPointer>

namespace quorelle::viewer {

namespace {

/// The Viewer's answers to the page player: its state and its main window. Everything is
/// played; the end panel's buttons take the gaze button size.
class ViewerPagePlayerHost final : public media::PagePlayerHost
{
public:
    explicit ViewerPagePlayerHost(TMainform &form)
        : w(form), m_turns(MakeViewerPageTurns()), m_answers(MakeViewerPageAnswers()), m_mouse(MakeViewerPageMouse())
    {
    }

    media::PageTurnArrowsHost &pageTurns() override { return *m_turns; }
    media::PageAnswersHost &answers() override { return *m_answers; }
    media::PageMouseHost &mouse() override { return *m_mouse; }

    bool closing() const override { return viewerState().Closing; }
    bool playing() const override { return true; }
    const core::IniDocument &projectIni() const override { return viewerState().ProjectIni; }
    // The Viewer's window looks at a pending change every 10 ms, whatever it waits for.
    int pageChangeIntervalMs(core::PageChangeTimer) const override { return 10; }
    int arrowsIntervalMs() const override { return PageDisplayTiming().arrowsWaitMs; }

    bool pageSoundDone() const override { return ViewerSoundFlags().PageSoundFree; }
    bool objectSoundDone() const override { return ViewerSoundFlags().MouseSoundFree; }
    bool answerSoundDone() const override { return ViewerSoundFlags().AnswerSoundFree; }
    void markSoundsDone() override
    {
        media::SoundFreeFlags &flags = ViewerSoundFlags();
        flags.MouseSoundFree = true;
        flags.PageSoundFree = true;
        flags.AnswerSoundFree = true;
    }


    core::PageChangeSteps pageChangeSteps() override { return ViewerPageChangeSteps(); }
    int currentPage() const override { return viewerState().CurrentPage; }
    void setCurrentPage(int page) override { viewerState().CurrentPage = page; }
    int lastShownPage() const override { return w.LastSidetal; }
    QString &remoteProject() override { return RemoteProject(); }
    QString projectFolder() const override { return viewerState().ProjectFolder; }
    void showCurrentPage() override { Sideskift(); }
    void openLinkedProject(const QString &file, int page) override
    {
        viewerState().LinkedProjectOpened = true;
        OpenLinkedProjectInPlace(file, page);
    }
    void tell(const QString &danishText) override { ShowViewerMessage(TranslateViewerText(danishText)); }
    // The keys of section Project, not Siden, from which the menu short-cuts take theirs.
    QString pageKeySection() const override { return QStringLiteral("Project"); }

    QWidget *form() const override { return &w; }
    QWidget *pageSurface() const override { return w.Siden(); }
    QWidget *endPanel() const override { return w.pnlSlut(); }
    QList<QWidget *> arrows() const override { return {w.Tilbage(), w.Frem()}; }
    int gazeButtonSize() const override { return viewerState().GazeButtonSize; }
    int pageListLength() const override
    {
        TfmSideliste *list = viewerWindows().fmSideliste;
        return list ? int(list->pageLines().numbers.size()) : 0;
    }
    void setPageListIndex(int line) override { viewerState().PageListIndex = line; }

private:
    TMainform &w;
    std::unique_ptr<media::PageTurnArrowsHost> m_turns;
    std::unique_ptr<media::PageAnswersHost> m_answers;
    std::unique_ptr<media::PageMouseHost> m_mouse;
};

/// The host and the player, as one child of the main window; the player is the holder's
/// child too, so the window's children include its run and its page-key filter.
class ViewerPagePlayerHolder final : public QObject
{
public:
    explicit ViewerPagePlayerHolder(TMainform &form) : QObject(&form), host(form), player(host, this) {}

    ViewerPagePlayerHost host;
    media::PagePlayer player;
};

QPointer<ViewerPagePlayerHolder> &holder()
{
    static QPointer<ViewerPagePlayerHolder> current;
    return current;
}

} // namespace

void InstallViewerPagePlayer(TMainform &form)
{
    delete holder().data();
    holder() = new ViewerPagePlayerHolder(form);
}

void setPageChangeHook()
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        player->setPageChangeHook();
}

void removePageChangeHook()
{
    // Asked as the window goes, too: no player is made for it then.
    if (holder())
        holder()->player.removePageChangeHook();
}

media::SoundFreeFlags &ViewerSoundFlags()
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        return player->soundFlags();
    static media::SoundFreeFlags noPage;
    return noPage;
}

media::PagePlayer *ViewerPagePlayer()
{
    // A window made without the page engine (a test's) still plays its pages.
    TMainform *form = viewerWindows().Mainform;
    if (form && (!holder() || holder()->parent() != form))
        InstallViewerPagePlayer(*form);
    return holder() ? &holder()->player : nullptr;
}

} // namespace quorelle::viewer
