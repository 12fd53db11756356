/*
 * Joins the shared page player to the editor's main window and hands out the parts that other code
 * needs. EditorPagePlayer() keeps one holder, a child of the window's form, and builds it anew
 * when the window or its form has changed. The holder contains the host, which answers from the
 * window and bundles the page turns, answers and mouse, and the player that runs on that host. The
 * pending click and the mouse host are both reached through this player, and only when it plays in
 * the form the caller asks about.
 */
#include "editor/mainwindow/testmode/editor_page_player.h"

#include "core/base/dialog_service.h"
#include "core/play/page_change.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/editor_page_list.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/testmode/editor_page_answers.h"
#include "editor/mainwindow/testmode/page_arrows.h"
#include "editor/mainwindow/testmode/test_mode_mouse.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "media/page/page_answers.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/page_turns.h"
#include "media/page/pending_click.h"
#include "media/sound/event_sound_rule.h"

#include <QPointer>
#include <QWidget>

namespace quorelle::editor {

namespace {

QWidget *mainFormWidget(const char *name)
{
    QObject *found = nullptr;
    // The cast gives nullptr when the control found under that name is not a widget, so callers
    // test one result for both failures.
    return FindMainFormControl(QLatin1String(name), &found) ? qobject_cast<QWidget *>(found) : nullptr;
}

/// The editor's answers to the page player: the main window as every folder sees it. Only
/// test mode plays; the end panel's buttons keep the sizes they were designed with.
class EditorPagePlayerHost final : public media::PagePlayerHost
{
public:
    explicit EditorPagePlayerHost(MainWindowServices &window)
        : w(window), m_turns(MakeEditorPageTurns(window)), m_answers(MakeEditorPageAnswers(window))
    {
        // A form that is no TMainForm leaves m_mouse empty, and mouse() must then not be called.
        if (auto *form = qobject_cast<TMainForm *>(window.Form()))
            m_mouse = std::make_unique<TestModeMouseHost>(*form);
    }

    media::PageTurnArrowsHost &pageTurns() override { return *m_turns; }
    media::PageAnswersHost &answers() override { return *m_answers; }
    // Only a main form's objects and page are pressed (EditorPageMouse asks no other).
    media::PageMouseHost &mouse() override
    {
        Q_ASSERT(m_mouse);
        return *m_mouse;
    }

    bool closing() const override { return w.Closing(); }
    // Does not look at closing(); code that must also stop for a closing window has to ask both.
    bool playing() const override { return !w.EditMode(); }
    const core::IniDocument &projectIni() const override { return w.ProjectIni(); }
    int pageChangeIntervalMs(core::PageChangeTimer timer) const override
    {
        // AtOnce leaves the switch and gets the 30 ms below; the waits for object and page sounds
        // use 100 ms and the one for an answer sound 300 ms.
        switch (timer) {
        case core::PageChangeTimer::ObjectSound:
        case core::PageChangeTimer::PageSound:
            return 100;
        case core::PageChangeTimer::AnswerSound:
            return 300;
        case core::PageChangeTimer::AtOnce:
            break;
        }
        return 30;
    }

    bool pageSoundDone() const override { return SoundFree().PageSoundFree; }
    bool objectSoundDone() const override { return SoundFree().MouseSoundFree; }
    bool answerSoundDone() const override { return SoundFree().AnswerSoundFree; }
    void markSoundsDone() override
    {
        // Taken by reference so that the shared flags themselves change. The three queries above
        // read the same flags, so a wait for any of these sounds sees it as done at its next look.
        media::SoundFreeFlags &flags = SoundFree();
        flags.MouseSoundFree = true;
        flags.PageSoundFree = true;
        flags.AnswerSoundFree = true;
    }

    core::PageChangeSteps pageChangeSteps() override { return PageChangeStepsOf(&w); }
    int currentPage() const override { return w.CurrentPage(); }
    void setCurrentPage(int page) override { w.setCurrentPage(page); }
    // New objects must go into the page on screen.
    int lastShownPage() const override { return w.lastSidetal(); }
    QString &remoteProject() override { return RemoteProject(); }
    QString projectFolder() const override { return w.ProjectFolder(); }
    void showCurrentPage() override { projectNeighbours().ShowPage(w.CurrentPage()); }
    void openLinkedProject(const QString &file, int page) override
    {
        // The guard needs a name: it has to live until OpenProject has returned, and an unnamed
        // temporary would be gone before the call began.
        const FollowingLinksWhileEditing following;
        OpenProject(file, page);
    }
    void tell(const QString &danishText) override { core::dialogs().information(core::TranslateText(danishText)); }
    QString pageKeySection() const override { return QStringLiteral("Siden"); }
    void beforePageTurn() override
    {
        // No page object may keep the keyboard while pages turn.
        if (QWidget *sink = mainFormWidget("edSetOutOfFocus"))
            sink->setFocus();
    }

    QWidget *form() const override { return w.Form(); }
    QWidget *pageSurface() const override { return w.Siden(); }
    QWidget *endPanel() const override { return mainFormWidget("pnlSlut"); }
    QList<QWidget *> arrows() const override { return {w.Tilbage(), w.Frem()}; }
    int pageListLength() const override { return int(pageList().lists.numbers.size()); }
    void setPageListIndex(int line) override { w.setCurrentPageIndex(line); }

private:
    MainWindowServices &w;
    std::unique_ptr<media::PageTurnArrowsHost> m_turns;
    std::unique_ptr<media::PageAnswersHost> m_answers;
    std::unique_ptr<TestModeMouseHost> m_mouse;
};

/// The host and the player, as one child of the main window's form; the player is the
/// holder's child too, so the window's children include its run and its page-key filter.
class EditorPagePlayerHolder final : public QObject
{
public:
    EditorPagePlayerHolder(MainWindowServices &window, QWidget *form)
        : QObject(form), window(&window), host(window), player(host, this)
    {
    }

    MainWindowServices *window;
    // Declared before the player, which is built with a reference to it and is destroyed first. As
    // a member the player is gone before the QObject base deletes its children, so being a child
    // as well does not delete it twice.
    EditorPagePlayerHost host;
    media::PagePlayer player;
};

QPointer<EditorPagePlayerHolder> &holder()
{
    // The form may delete the holder as its child; QPointer then turns null by itself, and the
    // next call builds a new holder instead of using a dead one.
    static QPointer<EditorPagePlayerHolder> current;
    return current;
}

} // namespace

media::PagePlayer *EditorPagePlayer()
{
    MainWindowServices *w = mainWindow();
    QWidget *form = w ? w->Form() : nullptr;
    if (!form)
        return nullptr;
    // The parent is compared as well as the window, because the same window object may come back
    // with another form. Replacing the holder destroys its player, so callers should ask for the
    // player again rather than keep the pointer.
    if (!holder() || holder()->window != w || holder()->parent() != form) {
        delete holder().data();
        holder() = new EditorPagePlayerHolder(*w, form);
    }
    return &holder()->player;
}

std::shared_ptr<media::PendingClick> EditorPendingClick(const TMainForm &form)
{
    media::PagePlayer *player = EditorPagePlayer();
    if (player && player->host().form() == &form)
        return player->pendingClickHandle();
    // A fresh object on each call, so clicks that find no matching player do not share state.
    return std::make_shared<media::PendingClick>();
}

media::PageMouseHost *EditorPageMouse(const TMainForm &form)
{
    media::PagePlayer *player = EditorPagePlayer();
    // The condition before the question mark is the whole && expression. A match also proves that
    // the player's form is a TMainForm, which is what made the host create m_mouse, so the
    // assertion in mouse() holds.
    return player && player->host().form() == &form ? &player->host().mouse() : nullptr;
}

} // namespace quorelle::editor
