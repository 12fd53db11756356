/*
 * Checks how the objects named in a project list are shown and hidden. A test builds a
 * FakeMainWindow from ini text, registers controls under the object names and calls
 * ShowObjectsFromKey() or HideObjectsFromKey() with a section and a key; the key's value is the
 * list of names, and an object's own section sets its effect, delay, pop-up or answer field.
 * Effects and delays hold the call until the clock has moved on, so tests with a manual clock
 * drive it from a timer while the call runs. Pop-ups can outlive a test body, and the fixture
 * closes them afterwards.
 */
#include "controls/page/transition_controller.h"
#include "controls/page/transition_effect.h"
#include "editor/objects/show_hide_objects.h"

#include "controls/objects/gif.h"
#include "controls/objects/rich_edit_with_links.h"
#include "core/base/scripted_dialog_service.h"
#include "core/play/transitions/transition_effects.h"
#include "editor/fake_main_window.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/page_fixture.h"
#include "editor/objects/page_loader.h"
#include "editor/objects/page_neighbour_services.h"
#include "media/windows/popup_window.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/pop_up_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

using namespace quorelle;
using quorelle::test::FakeMainWindow;

namespace {

/// A plain coloured control that shows where an object is.
QWidget *colouredControl(const QColor &color, const QRect &geometry)
{
    auto *w = new QWidget;
    // Without this a child widget lets its parent's background show, and the colour would be
    // missing from every grab.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setGeometry(geometry);
    // An explicit hide() makes isHidden() true and keeps the control hidden when its parent is
    // shown, so a later change can only come from a call that shows it.
    w->hide();
    return w;
}

void closeAllPopUps()
{
    media::ClosePopUpsOnPageChange(core::IniDocument(), true);
    // Objects given to deleteLater() wait for an event loop, and none runs between the tests.
    // Sending the events here frees them before the next test begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// Runs `body` while a timer moves the test clock by `step` ms every few real
/// milliseconds, calling `atEachStep` with the clock's value before each move.
void driveClock(test::ManualClockScope &clock, int step, const std::function<void(quint64)> &atEachStep,
                const std::function<void()> &body)
{
    // The body has to process events while it waits. Otherwise the ticker never fires, the test
    // clock stands still and the wait does not end.
    QTimer ticker;
    ticker.setInterval(15);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Called before the move, so that what it grabs from the screen belongs to the time it is
        // given and not to the next step.
        if (atEachStep)
            atEachStep(clock.clock.milliseconds());
        clock.clock.advance(quint64(step));
        platform::fireDueTimers();
    });
    ticker.start();
    body();
    ticker.stop();
}

class ShowHide : public ::testing::Test
{
protected:
    // The test's main window is a local of the test body and is gone by now, so the pop-ups are
    // closed with an empty document instead of its project.
    void TearDown() override { closeAllPopUps(); }
};

} // namespace

TEST_F(ShowHide, ShowEffectThreeRunsThePuzzleForTwoSeconds)
{
    FakeMainWindow main(QStringLiteral("[Side1]\nSideVisVisObjekt=B0S1\n"
                                       "[B0S1]\nShowEffect=3\nShowEffectTime=2000\n"
                                       "[TL_E1]\nTimelineInfo=B0S1\nEffect=0\n"));
    main.setEditMode(false);
    main.widget().resize(200, 150);
    const QRect rect(20, 20, 80, 60);
    QWidget *object = main.addObject(QStringLiteral("B0S1"), colouredControl(Qt::red, rect));
    // Grabbed while the object is hidden, this is the picture the effect starts from. All images
    // get one pixel format, because QImage takes images of different formats as unequal.
    const QImage before = main.widget().grab(rect).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);

    test::ManualClockScope clock;
    std::map<quint64, QImage> frames;
    driveClock(clock, 250, [&](quint64 now) {
        // The effect draws on a widget of its own, found here as another child with exactly the
        // object's geometry. isHidden() is asked and not isVisible(), since the main window is not
        // shown in this test and its children therefore never count as visible.
        for (QWidget *child : main.widget().findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child != object && !child->isHidden() && child->geometry() == rect)
                frames[now] = child->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }, [] { editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("SideVisVisObjekt")); });
    const quint64 returnedAt = clock.clock.milliseconds();

    EXPECT_FALSE(object->isHidden());
    // In steps of 250 the call returns at 2000, or at 2250 when the ticker ran once more before
    // the wait woke.
    EXPECT_GE(returnedAt, 2000u);
    EXPECT_LT(returnedAt, 2500u);
    // The end picture needs the object shown, so it can be grabbed only now. The expected frames
    // are then composed from both pictures.
    const QImage after = main.widget().grab(rect).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The frame grabbed at a step is the one the effect drew at that step or, on a busy
    // machine where the ticker ran more than once before the effect's wait woke, at a step
    // before it.
    ASSERT_TRUE(frames.count(1000)) << "no frame of the effect was shown half-way";
    bool puzzleFrame = false;
    // These times stand for a progress of 0.5, 0.375, 0.25 and 0.125; a match with one of them is
    // enough.
    for (const quint64 drawnAt : {quint64(1000), quint64(750), quint64(500), quint64(250)}) {
        const double progress = double(drawnAt) / 2000.0;
        QImage expected;
        core::composeTransitionFrame(3, before, after, progress, expected);
        QImage otherEffect;
        // Effect 1 must give another picture at the same progress. If the two were alike, a match
        // would not tell which effect had run.
        core::composeTransitionFrame(1, before, after, progress, otherEffect);
        ASSERT_NE(expected, otherEffect);
        puzzleFrame = puzzleFrame || frames[1000] == expected;
    }
    EXPECT_TRUE(puzzleFrame) << "the half-way frame is not the puzzle's";
    // A later page change with effect 3 and no duration of its own runs as long.
    EXPECT_EQ(controls::transitionList().effect(3).duration(), 2000);

    // The same object shown by a timeline event without effect is there at once.
    object->hide();
    const quint64 start = clock.clock.milliseconds();
    // The event's Effect=0 goes before the object's own ShowEffect=3. Nobody moves the clock here,
    // so an effect that did run would not come to an end.
    editor::ShowObjectsFromKey(QStringLiteral("TL_E1"), QStringLiteral("TimelineInfo"));
    EXPECT_FALSE(object->isHidden());
    EXPECT_EQ(clock.clock.milliseconds(), start);
}

TEST_F(ShowHide, SkippedEffectsShowOnlyObjectsWithoutEffectAndHideNothing)
{
    FakeMainWindow main(QStringLiteral("[Side1]\nVis=B0S1 B1S1\nSkjul=B2S1 B3S1\n"
                                       "[B0S1]\nShowEffect=3\n[B3S1]\nHideEffect=5\nHideEffectTime=1\n"));
    main.setEditMode(false);
    // While this is set, a show list passes over B0S1 because it has an effect but still shows
    // B1S1, and a hide list leaves its objects alone, with a HideEffect or without.
    main.skipShowHideEffects = true;
    QWidget *withEffect = main.addObject(QStringLiteral("B0S1"), colouredControl(Qt::red, {0, 0, 10, 10}));
    QWidget *plain = main.addObject(QStringLiteral("B1S1"), colouredControl(Qt::red, {0, 0, 10, 10}));
    QWidget *shown = main.addObject(QStringLiteral("B2S1"), colouredControl(Qt::red, {0, 0, 10, 10}));
    QWidget *shownWithEffect = main.addObject(QStringLiteral("B3S1"), colouredControl(Qt::red, {0, 0, 10, 10}));
    shown->show();
    shownWithEffect->show();

    editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
    editor::HideObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Skjul"));

    EXPECT_TRUE(withEffect->isHidden());
    EXPECT_FALSE(plain->isHidden());
    EXPECT_FALSE(shown->isHidden());
    EXPECT_FALSE(shownWithEffect->isHidden());

    main.skipShowHideEffects = false;
    // The same call with the same list now hides, so it was the flag alone that held it back. B3S1
    // has an effect to run here without a manual clock, and HideEffectTime=1 keeps it short.
    editor::HideObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Skjul"));
    EXPECT_TRUE(shown->isHidden());
}

TEST_F(ShowHide, BadEffectNumbersShowAtOnce)
{
    // The numbers lie below and above the known effects. The text has %1 twice and arg() fills in
    // both, so showing and hiding meet the same number.
    for (const char *number : {"-1", "47", "100000"}) {
        SCOPED_TRACE(number);
        FakeMainWindow main(QStringLiteral("[Side1]\nVis=B0S1\nSkjul=B0S1\n[B0S1]\nShowEffect=%1\nHideEffect=%1\n")
                                .arg(QLatin1String(number)));
        main.setEditMode(false);
        QWidget *object = main.addObject(QStringLiteral("B0S1"), colouredControl(Qt::red, {0, 0, 10, 10}));
        test::ManualClockScope clock; // an effect that ran would never end: nobody moves this clock
        editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
        EXPECT_FALSE(object->isHidden());
        editor::HideObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Skjul"));
        EXPECT_TRUE(object->isHidden());
    }
}

TEST_F(ShowHide, ListsOfTenThousandNames)
{
    FakeMainWindow main;
    main.setEditMode(false);
    QStringList names;
    QList<QWidget *> onPage;
    for (int i = 0; i < 10000; ++i) {
        const QString name = QStringLiteral("B%1S1").arg(i);
        names << name;
        // Every fiftieth name gets a control, which makes 200. The other 9,800 name nothing on the
        // page and must be passed over without stopping the list.
        if (i % 50 == 0)
            onPage << main.addObject(name, colouredControl(Qt::red, {0, 0, 4, 4}));
    }
    main.ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("Vis"), names.join(QLatin1Char(' ')));

    editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
    EXPECT_TRUE(std::all_of(onPage.begin(), onPage.end(), [](QWidget *w) { return !w->isHidden(); }));
    // The same key serves for hiding: the function called decides what happens to the names, not
    // what the key is called.
    editor::HideObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
    EXPECT_TRUE(std::all_of(onPage.begin(), onPage.end(), [](QWidget *w) { return w->isHidden(); }));
}

TEST_F(ShowHide, ShowDelayGoesOnOnlyWhileTheObjectIsOnThePage)
{
    for (const bool pageChanges : {false, true}) {
        SCOPED_TRACE(pageChanges ? "page changed during the delay" : "page stays");
        // ShowDelay counts in seconds and ShowEffectTime in milliseconds, so the whole takes 2 *
        // 1000 + 100 = 2100 ms, the bound checked below.
        FakeMainWindow main(QStringLiteral("[Side1]\nVis=T0S1\n[T0S1]\nShowEffect=1\nShowEffectTime=100\nShowDelay=2\n"));
        main.setEditMode(false);
        auto *field = new controls::TRichEditWithLinks;
        field->setGeometry(0, 0, 50, 20);
        field->hide();
        main.addObject(QStringLiteral("T0S1"), field);
        QWidget speaker;
        speaker.hide();
        // The speaker shows whether the object was still dealt with after the delay. The field
        // itself cannot be asked, as it is freed in one of the rounds.
        main.FirstObject()->SPointTextToSpeech = &speaker;

        test::ManualClockScope clock;
        driveClock(clock, 100, [&](quint64 now) {
            // A click during the wait shows another page: the field is taken off and freed.
            if (pageChanges && now == 1000 && main.FirstObject()) {
                // Taken out of the page's objects before it is freed, so that the page does not
                // keep a pointer to a deleted control.
                main.removeObject(QStringLiteral("T0S1"));
                delete field;
            }
        }, [] { editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis")); });

        EXPECT_GE(clock.clock.milliseconds(), 2100u);
        // Shown when the field stayed, still hidden when it was taken off during the delay.
        EXPECT_EQ(speaker.isHidden(), pageChanges);
        // In the other round the field was already deleted during the delay.
        if (!pageChanges)
            delete field;
    }
}

TEST_F(ShowHide, APopUpOpensOnceAndTakesTheFocusWhenShownAgain)
{
    FakeMainWindow main(QStringLiteral("[Side1]\nVis=B0S1\n[B0S1]\nShowPopUp=1\nfileext=.png\nleft=30\ntop=40\nwidth=60\nheight=50\n"));
    test::writePicture(main.project(), QStringLiteral("billeder/B0S1.png"), Qt::blue);
    main.setEditMode(false);
    // The pop-up's place counts from here: 100 + 30 = 130 across and 100 + 40 = 140 down, from
    // left and top in the object's section.
    main.widget().move(100, 100);
    main.widget().show();

    editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
    // An ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(test::popUpsOf(QStringLiteral("B0S1")).size(), 1);
    media::TfmPopUp *popUp = test::popUpsOf(QStringLiteral("B0S1")).first();
    EXPECT_EQ(popUp->pos(), QPoint(130, 140));
    EXPECT_EQ(popUp->size(), QSize(60, 50));
    EXPECT_FALSE(popUp->isEnabled()) << "a click that opened it must not reach its content";
    EXPECT_EQ(popUp->Image21->grab().toImage().pixelColor(30, 25), QColor(Qt::blue));

    // Takes the focus away from the pop-up first, so that the check after the second call shows it
    // coming back. Windows are activated through events, hence the waiting QTRY_COMPARE.
    main.widget().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &main.widget());
    // The second call must find the open window and bring it forward; the count stays at one.
    editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
    EXPECT_EQ(test::popUpsOf(QStringLiteral("B0S1")).size(), 1);
    QTRY_COMPARE(QApplication::activeWindow(), popUp);

    // A key pressed on the pop-up reaches the main window's handler.
    popUp->setEnabled(true);
    QTest::keyClick(popUp, Qt::Key_A);
    EXPECT_FALSE(main.keysReceived.isEmpty());

    // Hiding the object closes its window.
    editor::HideObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
    EXPECT_TRUE(test::popUpsOf(QStringLiteral("B0S1")).isEmpty());
}

TEST_F(ShowHide, APopUpObjectHiddenAtTheStartOpensOnlyFromAShowList)
{
    core::ScopedScriptedDialogs dialogs;
    // Both objects are in Objstr and so are loaded with the page. They differ in VisObjekt=0,
    // which B0S1 alone has.
    FakeMainWindow main(QStringLiteral("[Side1]\nObjstr=B0S1 B1S1\nVis=B0S1\n"
                                       "[B0S1]\nShowPopUp=1\nVisObjekt=0\nfileext=.png\n"
                                       "[B1S1]\nShowPopUp=1\nfileext=.png\n"));
    test::writePicture(main.project(), QStringLiteral("billeder/B0S1.png"), Qt::blue);
    test::writePicture(main.project(), QStringLiteral("billeder/B1S1.png"), Qt::green);
    main.setEditMode(false);

    editor::LoadPageObjects();
    EXPECT_TRUE(test::popUpsOf(QStringLiteral("B0S1")).isEmpty());
    EXPECT_EQ(test::popUpsOf(QStringLiteral("B1S1")).size(), 1) << "a pop-up object shown at the start opens at once";

    // The list opens the pop-up in spite of VisObjekt=0, which therefore rules only how the page
    // starts.
    editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
    EXPECT_EQ(test::popUpsOf(QStringLiteral("B0S1")).size(), 1);

    // In edit mode there are no pop-ups at all.
    main.setEditMode(true);
    EXPECT_FALSE(editor::pageNeighbours().ShowObjectPopUp(QStringLiteral("B1S1"), QStringLiteral("read")));
}

TEST_F(ShowHide, TheGifPopUpFindsItsFileInAnyLetterCase)
{
    FakeMainWindow main(QStringLiteral("[Side1]\nVis=GI0S1\n[GI0S1]\nShowPopUp=1\n"));
    // The object is called GI0S1. Where the file system tells upper from lower case, a path put
    // together from that name would miss this file.
    main.project().writeDataFile(QStringLiteral("billeder/gi0s1.GIF"), test::redGif());
    main.setEditMode(false);

    editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
    ASSERT_EQ(test::popUpsOf(QStringLiteral("GI0S1")).size(), 1);
    media::TfmPopUp *popUp = test::popUpsOf(QStringLiteral("GI0S1")).first();
    EXPECT_TRUE(popUp->Gif1->hasAnimation());
    EXPECT_TRUE(popUp->Gif1->animate());
    // The window carries a control for each kind of content, so the picture and the text must be
    // hidden when a gif is shown.
    EXPECT_TRUE(popUp->Image21->isHidden());
    EXPECT_TRUE(popUp->RichEditWithLinks1->isHidden());
}

TEST_F(ShowHide, AWritableFieldThatAsksBecomesTheReceiverWithItsPanel)
{
    // T1S1 asks to be the receiver too, but it is read-only. It comes last in the list, so it
    // would take the place from T0S1 if Readonly were not heeded.
    FakeMainWindow main(QStringLiteral("[Side1]\nVis=T0S1 T1S1\n"
                                       "[T0S1]\nReadonly=0\nShowTextTarget=1\nRightText=hus\nShowOkButton=1\n"
                                       "[T1S1]\nReadonly=1\nShowTextTarget=1\n"));
    main.setEditMode(false);
    main.widget().resize(400, 300);
    main.widget().show();
    // The keyboard focus checked below can go only to a window that is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&main.widget()));
    auto *previous = new controls::TRichEditWithLinks;
    // The frame marks the receiver: the previous field must lose it and the new one must get it.
    previous->setFrameShape(QFrame::Box);
    main.addObject(QStringLiteral("T9S1"), previous);
    main.setAnswerField(previous);
    auto *field = new controls::TRichEditWithLinks;
    field->setGeometry(30, 40, 120, 50);
    field->setPlainText(QStringLiteral("old"));
    field->hide();
    main.addObject(QStringLiteral("T0S1"), field);
    auto *readOnly = new controls::TRichEditWithLinks;
    readOnly->hide();
    main.addObject(QStringLiteral("T1S1"), readOnly);

    editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));

    EXPECT_EQ(main.AnswerField(), field);
    EXPECT_EQ(main.AnswerButtonsField(), field);
    EXPECT_EQ(previous->frameShape(), QFrame::NoFrame);
    EXPECT_NE(field->frameShape(), QFrame::NoFrame);
    // The text "old" set above is cleared when the field becomes the receiver.
    EXPECT_TRUE(field->toPlainText().isEmpty());
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_FALSE(main.pnlSletTekst()->isHidden());
    // The panel starts at the field's left edge, 30, and right under it: 40 + 50 = 90.
    EXPECT_EQ(main.pnlSletTekst()->pos(), QPoint(30, 90));
    EXPECT_FALSE(main.btnOkRightText()->isHidden());
    QTRY_COMPARE(QApplication::focusWidget(), field);

    // Hiding the receiver leaves the page without one, and its panel goes too.
    main.ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("Skjul"), QStringLiteral("T0S1"));
    editor::HideObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Skjul"));
    EXPECT_EQ(main.AnswerField(), nullptr);
    EXPECT_TRUE(main.pnlSletTekst()->isHidden());
}

TEST_F(ShowHide, TheAnswerPanelGoesUnderAReceiverThatLiesOnAPanelOfThePage)
{
    FakeMainWindow main(QStringLiteral("[Side1]\nVis=T0S1\n[T0S1]\nReadonly=0\nShowTextTarget=1\n"));
    main.setEditMode(false);
    main.widget().resize(400, 300);
    auto *holder = new QWidget(&main.widget());
    holder->setGeometry(100, 50, 250, 200);
    auto *field = new controls::TRichEditWithLinks;
    main.addObject(QStringLiteral("T0S1"), field);
    // Moved after addObject(), so that the field is registered as an object of the page while its
    // coordinates count from the holder.
    field->setParent(holder);
    field->setGeometry(30, 40, 120, 50);
    field->hide();

    editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));

    // The panel lies on the main window: under the field as the window sees it.
    EXPECT_EQ(main.pnlSletTekst()->pos(), QPoint(130, 140));
    EXPECT_FALSE(main.pnlSletTekst()->isHidden());
}

TEST_F(ShowHide, ShowAllPageObjectsAndStopGifAnimations)
{
    FakeMainWindow main;
    main.project().writeDataFile(QStringLiteral("billeder/GI0S1.gif"), test::redGif());
    auto *gif = new controls::TGif;
    gif->loadFromFile(main.project().dataFolder() + QStringLiteral("billeder/GI0S1.gif"));
    // Started here so that StopGifAnimations() has something to stop; showing the object must not
    // be what decides the last check.
    gif->setAnimate(true);
    gif->hide();
    main.addObject(QStringLiteral("GI0S1"), gif);
    QWidget *picture = main.addObject(QStringLiteral("B0S1"), colouredControl(Qt::red, {0, 0, 4, 4}));

    editor::ShowAllPageObjects();
    EXPECT_FALSE(gif->isHidden());
    EXPECT_FALSE(picture->isHidden());

    // The object factory reaches it through its neighbour services.
    editor::factoryNeighbours().StopGifAnimations();
    EXPECT_FALSE(gif->animate());
}

TEST_F(ShowHide, ATextPopUpTakesInputAfterASecondAndHandsItsTextToTheClipboard)
{
    FakeMainWindow main(QStringLiteral("[Side1]\nVis=T0S1\n[T0S1]\nShowPopUp=1\nScrollBar=0\nwidth=120\nheight=40\n"));
    main.project().writeDataFile(QStringLiteral("tekster/T0S1.txt"), test::rtfText(QStringLiteral("Hej verden")));
    main.setEditMode(false);
    // Set up before the pop-up opens, so that its wait for input runs on this clock.
    test::ManualClockScope clock;

    editor::ShowObjectsFromKey(QStringLiteral("Side1"), QStringLiteral("Vis"));
    ASSERT_EQ(test::popUpsOf(QStringLiteral("T0S1")).size(), 1);
    media::TfmPopUp *popUp = test::popUpsOf(QStringLiteral("T0S1")).first();
    controls::TRichEditWithLinks *text = popUp->RichEditWithLinks1;
    // trimmed() leaves out line breaks around the text, which do not matter here.
    EXPECT_EQ(text->toPlainText().trimmed(), QStringLiteral("Hej verden"));
    EXPECT_EQ(text->objectName(), QStringLiteral("T0S1"));
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(popUp->size(), QSize(120, 40));
    EXPECT_TRUE(popUp->Image21->isHidden());
    EXPECT_TRUE(popUp->Gif1->isHidden());

    // Emptied after the pop-up has opened, so the text found at the end can have come only when
    // the wait was over.
    QApplication::clipboard()->clear();
    // 999 and then 1 pin the limit to 1000 ms: still disabled one millisecond before it, enabled
    // when it is reached.
    clock.clock.advance(999);
    platform::fireDueTimers();
    EXPECT_FALSE(popUp->isEnabled());
    clock.clock.advance(1);
    platform::fireDueTimers();
    EXPECT_TRUE(popUp->isEnabled());
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), QStringLiteral("Hej verden"));
}
