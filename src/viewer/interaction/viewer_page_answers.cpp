/*
 * Answers what the shared answer, point and sound code asks about the running Viewer. The adapter
 * has no fields: reads go to the Viewer's state, selection, answer fields and main window at the
 * moment of the call, so two calls in a row may give different results. Actions mostly leave
 * through the function tables pageBehaviours() and viewerMouseHooks(), whose empty entries are
 * skipped. The point and visit members dereference the main window without a test, so a caller
 * must know that it exists, while the answer timer and OK button members cope without one.
 */
#include "viewer/interaction/viewer_page_answers.h"

#include "media/page/page_answers.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_answers.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"

#include <QPointer>
#include <QPushButton>

namespace quorelle::viewer {

namespace {

/// How long the program stays on screen after the score events asked it to end.
constexpr int kQuitOnScoreDelayMs = 1000;

// Calling an empty std::function throws std::bad_function_call, so an entry that has not been
// filled is passed over here. A result of the called function is dropped.
template <typename F, typename... Args>
void viewerAnswersCall(const F &f, const Args &...args)
{
    if (f)
        f(args...);
}

TMainform *pageAnswersMainform()
{
    return viewerWindows().Mainform;
}

class ViewerPageAnswers : public media::PageAnswersHost
{
public:
    core::IniDocument &projectIni() const override { return viewerState().ProjectIni; }
    int currentPage() const override { return viewerState().CurrentPage; }
    bool closing() const override { return viewerState().Closing; }
    // The Viewer has no separate play mode here: a page counts as playing until the program starts
    // to close, the exact opposite of closing().
    bool playing() const override { return !viewerState().Closing; }
    // Events are handled during the wait, so the page, the selection or the closing flag can have
    // changed when it returns.
    void waitWithMessages(int ms) override { MouseRoadWait(ms); }

    media::AnswerMatch answerMatch() const override { return media::AnswerMatch::AnswerCharsOnly; }
    void startAnswerTimer(media::AnswerTimer timer) override
    {
        // Every timer value except RightText ends at tiDblClickBlocked, so a value added to the
        // enum would start that one until it gets a case here.
        const char *name = timer == media::AnswerTimer::RightText ? "tiRightText" : "tiDblClickBlocked";
        if (platform::Timer *t = MainformTimer(name))
            t->start();
    }
    void rememberJudged(const QString &name) override { viewerAnswerFields().JudgedField = name; }
    QWidget *selectedObject() const override { return viewerSelection().Ctrl; }
    QWidget *answerOkButton() const override
    {
        TMainform *w = pageAnswersMainform();
        return w ? w->btnOkRightText() : nullptr;
    }
    void sendText(QWidget *from, const QString &text) override { SendTextToTarget(from, text); }
    void scorePoint(const QString &event) override { viewerAnswersCall(viewerMouseHooks().ScoreViewerEvent, event); }

    void playEventSound(const QString &event, const QString &name) override
    {
        viewerAnswersCall(pageBehaviours().PlayPageSound, event, name);
    }
    media::SoundFreeFlags soundFlags() const override
    {
        return ViewerSoundFlags();
    }
    void showListedObjects(const QString &section, const QString &key) override
    {
        viewerAnswersCall(pageBehaviours().ShowListedObjects, section, key);
    }
    void hideListedObjects(const QString &section, const QString &key) override
    {
        viewerAnswersCall(pageBehaviours().HideListedObjects, section, key);
    }
    void changePageOnEvent(const QString &trigger) override { ChangeViewerPageOnEvent(trigger); }
    void startTimeline(const QString &name) override { viewerAnswersCall(pageBehaviours().StartTimeline, name); }
    void stopTimeline(const QString &name) override { viewerAnswersCall(pageBehaviours().StopTimeline, name); }
    void startVideo(const QString &section, const QString &key) override
    {
        viewerAnswersCall(pageBehaviours().StartVideoFromTimeline, section, key);
    }

    QList<media::PageAnswerObject> pageObjects() const override
    {
        QList<media::PageAnswerObject> objects;
        // An object whose widget is gone stays in the list with a null pointer beside its name, so
        // readers must test the widget before using it.
        for (const TMyObject &node : viewerObjects())
            objects.append({node.Navn, node.AObject.data()});
        return objects;
    }
    QStringList pointEventList() const override { return window().PointEventList; }
    // The list is returned by value, so a change to it reaches the window only through
    // setExecutedEventList().
    QStringList executedEventList() const override { return window().ExecutedEventList; }
    void setExecutedEventList(const QStringList &events) override { window().ExecutedEventList = events; }
    int pointCounter() const override { return window().PointCounter; }
    void setPointCounter(int points) override { window().PointCounter = points; }
    int pageVisitCounter() const override { return window().PageVisitCounter; }
    void setPageVisitCounter(int visits) override { window().PageVisitCounter = visits; }
    Qt::CaseSensitivity visitIdCase() const override { return Qt::CaseSensitive; }
    /// The score is seen for a second before the program ends; the window keeps answering.
    void endOnScore() override
    {
        // The window owns the timer: if the window is destroyed during the delay, the timer goes
        // with it and never fires.
        auto *timer = new platform::Timer(&window());
        timer->setSingleShot(true);
        timer->setInterval(kQuitOnScoreDelayMs);
        QPointer<TMainform> guarded(&window());
        QObject::connect(timer, &platform::Timer::timeout, timer, [timer, guarded] {
            // The timer is still emitting its signal here, so it may only be deleted once control
            // is back in the event loop.
            timer->deleteLater();
            // The user may have started closing the program during the 1000 ms; a second quit is
            // then left out.
            if (guarded && !viewerState().Closing)
                guarded->QuitViewer(false, false);
        });
        timer->start();
    }
    // Unlike endOnScore(), this quits at once, before the call returns.
    void endOnVisits() override { window().QuitViewer(false, false); }

private:
    /// Points are counted only while the main window stands (`ScoreViewerEvent` checks).
    static TMainform &window() { return *pageAnswersMainform(); }
};

} // namespace

std::unique_ptr<media::PageAnswersHost> MakeViewerPageAnswers()
{
    return std::make_unique<ViewerPageAnswers>();
}

} // namespace quorelle::viewer
