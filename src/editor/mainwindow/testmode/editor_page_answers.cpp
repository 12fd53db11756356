/*
 * Lets the shared answer, scoring and page-sound code work on the editor's main window through one
 * host object. Most calls go straight on to the window, the click neighbours or the event sounds,
 * and no result is kept here, so each answer reflects the window at that moment. Points, executed
 * events, the judged field and the timers belong to TMainForm; those members cast the window first
 * and give zero, an empty list or no action when the cast fails. Both ways of ending a test meet
 * in one private routine that starts a timer and leaves test mode.
 */
#include "editor/mainwindow/testmode/editor_page_answers.h"

#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_form_timers.h"
#include "editor/mainwindow/base/mouse_neighbours.h"
#include "editor/mainwindow/testmode/text_answers.h"
#include "media/page/page_answers.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"

namespace quorelle::editor {

namespace {

class EditorPageAnswers : public media::PageAnswersHost
{
public:
    explicit EditorPageAnswers(MainWindowServices &window) : w(window) {}

    core::IniDocument &projectIni() const override { return w.ProjectIni(); }
    int currentPage() const override { return w.CurrentPage(); }
    bool closing() const override { return w.Closing(); }
    // Turns false as soon as the window is closing, even while it is still in test mode; the page
    // player's own host tests the edit mode alone and reports closing separately.
    bool playing() const override { return !w.Closing() && !w.EditMode(); }
    void waitWithMessages(int ms) override { clickNeighbours().WaitWithMessages(ms); }

    media::AnswerMatch answerMatch() const override { return media::AnswerMatch::AgainstRightText; }
    void startAnswerTimer(media::AnswerTimer timer) override
    {
        TMainForm *form = mainForm();
        if (!form)
            return;
        // Every timer value other than RightText selects the double-click timer, so a new enum
        // value would start that one unless it is given its own branch here.
        platform::Timer *t = timer == media::AnswerTimer::RightText ? form->timers().tiRightText
                                                                     : form->timers().tiDblClickBlocked;
        if (t)
            t->start();
    }
    void rememberJudged(const QString &name) override
    {
        if (TMainForm *form = mainForm())
            form->AnsweredField = name;
    }
    QWidget *selectedObject() const override { return w.SelectObject().Ctrl; }
    QWidget *answerOkButton() const override
    {
        QWidget *form = w.Form();
        // The button is looked up by object name at each call, so a missing form or button gives
        // nullptr, which the caller must expect.
        return form ? form->findChild<QWidget *>(QStringLiteral("btnOkRightText")) : nullptr;
    }
    void sendText(QWidget *from, const QString &text) override { SendTextToReceiver(from, text); }
    void scorePoint(const QString &event) override { mouseNeighbours().ScorePointEvent(event); }

    void playEventSound(const QString &event, const QString &name) override { PlayEventSound(event, name); }
    media::SoundFreeFlags soundFlags() const override { return SoundFree(); }
    void showListedObjects(const QString &section, const QString &key) override
    {
        clickNeighbours().ShowObjectsFromKey(section, key);
    }
    void hideListedObjects(const QString &section, const QString &key) override
    {
        clickNeighbours().HideObjectsFromKey(section, key);
    }
    void changePageOnEvent(const QString &trigger) override { clickNeighbours().ChangePageOnEvent(trigger); }
    void startTimeline(const QString &name) override { clickNeighbours().StartTimeline(name); }
    void stopTimeline(const QString &name) override { clickNeighbours().StopTimeline(name); }
    void startVideo(const QString &section, const QString &key) override { StartVideoFromTimeline(section, key); }

    QList<media::PageAnswerObject> pageObjects() const override
    {
        QList<media::PageAnswerObject> objects;
        // Follows the window's linked list through PNext until null, so the result keeps the order
        // of that list. The entries carry the control pointers themselves and do not own them.
        for (PMyObject node = w.FirstObject(); node; node = node->PNext)
            objects.append({node->Navn, node->AObject});
        return objects;
    }
    QStringList pointEventList() const override { return w.PointEventList(); }
    // The page's points and visits are the main window's own fields; a stand-in window has
    // none, and there is nothing to score on.
    QStringList executedEventList() const override
    {
        const TMainForm *form = mainForm();
        return form ? form->ExecutedEventList : QStringList();
    }
    void setExecutedEventList(const QStringList &events) override
    {
        if (TMainForm *form = mainForm())
            form->ExecutedEventList = events;
    }
    int pointCounter() const override
    {
        const TMainForm *form = mainForm();
        return form ? form->PointCounter : 0;
    }
    void setPointCounter(int points) override
    {
        if (TMainForm *form = mainForm())
            form->PointCounter = points;
    }
    int pageVisitCounter() const override { return w.pageVisitCounter(); }
    void setPageVisitCounter(int visits) override
    {
        // The count is read through the window's service but written to the form's field, so on a
        // window that is not a TMainForm a new count is dropped.
        if (TMainForm *form = mainForm())
            form->PageVisitCounter = visits;
    }
    Qt::CaseSensitivity visitIdCase() const override { return Qt::CaseInsensitive; }
    void endOnScore() override { endTest(); }
    /// The test ends on the page being left.
    void endOnVisits() override
    {
        // Must come before endTest(), so that the switch to edit mode already finds the shown page
        // as current. With page 4 on screen and page 5 already set as current, the test ends on 4.
        w.setCurrentPage(w.lastSidetal());
        endTest();
    }

private:
    TMainForm *mainForm() const { return dynamic_cast<TMainForm *>(&w); }

    /// Ends the test as the end actions do.
    void endTest()
    {
        if (platform::Timer *timer = MainFormTimer(QStringLiteral("tiDesignmode")))
            timer->start();
        // Once the window is back in edit mode a second end action restarts the timer but does not
        // run the click handler again.
        if (!w.EditMode())
            w.designmode1Click();
    }

    MainWindowServices &w;
};

} // namespace

std::unique_ptr<media::PageAnswersHost> MakeEditorPageAnswers(MainWindowServices &window)
{
    // The object keeps a reference to the window, so the window must outlive it.
    return std::make_unique<EditorPageAnswers>(window);
}

} // namespace quorelle::editor
