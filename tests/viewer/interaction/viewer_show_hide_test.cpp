#include "viewer/viewer_windows_fixture.h"

#include "core/text/rtf/rich_text_file.h"
#include "media/windows/popup_window.h"
#include "platform/timer.h"
#include "support/folder_files.h"
#include "support/manual_clock_scope.h"
#include "support/pop_up_windows.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <memory>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

const char *const kViewerShowHideProject = R"([Project]
btnOkRightText.Width=60
btnOkRightText.Color=255
[Side1]
Objstr=B0S1 B1S1 B2S1 B3S1 B4S1 T1S1
Vis=B0S1
Klik=B2S1
Effect=5
EffectTime=5000
VisT=T1S1
SkjulT=T1S1
[TL_E1]
TimelineInfo=B2S1
Effect=3
EffectTime=1500
[B0S1]
ShowPopUp=1
VisObjekt=0
fileext=.png
left=100
top=60
width=50
height=40
[B1S1]
ShowPopUp=1
CloseOnPageChange=0
fileext=.png
[B2S1]
VisObjekt=0
fileext=.png
left=10
top=10
width=40
height=30
ShowEffect=3
ShowEffectTime=2000
[B3S1]
fileext=.png
[B4S1]
fileext=.png
[T1S1]
VisObjekt=0
Readonly=0
ShowTextTarget=1
RightText=svar
left=40
top=60
width=200
height=50
[Side2]
Objstr=
)";

class ViewerShowHide : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        InstallViewerShowHide();
        openWithPageList(project, "Et\r\nTo\r\n", "1\r\n2\r\n");
        project.writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 svar }");
        writePictures(project, {"B0S1", "B1S1", "B2S1", "B3S1", "B4S1"});
    }

    void TearDown() override
    {
        media::ClosePopUpsOnPageChange(core::IniDocument(), true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ViewerWindowsTest::TearDown();
    }

    TestProject project{QString::fromLatin1(kViewerShowHideProject)};
};

} // namespace

TEST_F(ViewerShowHide, AHiddenPopUpObjectOpensFromAShowListAtItsScaledPlace)
{
    goToPage(1);
    EXPECT_TRUE(quorelle::test::popUpsOf(QStringLiteral("B0S1")).isEmpty()) << "hidden at the start: no window at the page load";
    EXPECT_EQ(quorelle::test::popUpsOf(QStringLiteral("B1S1")).size(), 1);
    ASSERT_NE(FindViewerObject(QStringLiteral("B0S1")), nullptr) << "built on the page instead";

    viewerState().ProjectScale = 0.5;
    pageBehaviours().ShowListedObjects(QStringLiteral("Side1"), QStringLiteral("Vis"));
    ASSERT_EQ(quorelle::test::popUpsOf(QStringLiteral("B0S1")).size(), 1);
    media::TfmPopUp *popUp = quorelle::test::popUpsOf(QStringLiteral("B0S1")).first();
    EXPECT_EQ(popUp->pos(), form->pos() + QPoint(50, 30));
    EXPECT_EQ(popUp->size(), QSize(50, 40)) << "a picture keeps its stored size";

    // Shown again: the same window.
    pageBehaviours().ShowListedObjects(QStringLiteral("Side1"), QStringLiteral("Vis"));
    EXPECT_EQ(quorelle::test::popUpsOf(QStringLiteral("B0S1")).size(), 1);

    // The page change closes the windows of objects that close with their page.
    goToPage(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(quorelle::test::popUpsOf(QStringLiteral("B0S1")).isEmpty());
    EXPECT_EQ(quorelle::test::popUpsOf(QStringLiteral("B1S1")).size(), 1);
}

/// Runs a show list while a ticker moves the test clock on, and answers how long the
/// clock ran.
quint64 runWithTicking(quorelle::test::ManualClockScope &clock, const std::function<void()> &run)
{
    const quint64 before = clock.clock.milliseconds();
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        clock.clock.advance(100);
        platform::fireDueTimers();
    });
    ticker.start();
    run();
    ticker.stop();
    return clock.clock.milliseconds() - before;
}

TEST_F(ViewerShowHide, AListRunsTheObjectsOwnEffectATimelineTheEventsEffect)
{
    goToPage(1);
    TMyObject *node = FindViewerObject(QStringLiteral("B2S1"));
    ASSERT_NE(node, nullptr);
    QPointer<QWidget> object = node->AObject;
    ASSERT_TRUE(object->isHidden());
    quorelle::test::ManualClockScope clock;

    // The page's list: B2S1's own show effect 3 for 2000 ms, not the section's 5000 ms.
    const quint64 listRun = runWithTicking(clock, [] { ShowListedObjects(QStringLiteral("Side1"), QStringLiteral("Klik")); });
    EXPECT_FALSE(object->isHidden());
    EXPECT_GE(listRun, 2000u);
    EXPECT_LT(listRun, 2300u);

    // The timeline event's list: the event's own effect for 1500 ms.
    object->hide();
    const quint64 timelineRun =
        runWithTicking(clock, [] { ShowListedObjects(QStringLiteral("TL_E1"), QStringLiteral("TimelineInfo")); });
    EXPECT_FALSE(object->isHidden());
    EXPECT_GE(timelineRun, 1500u);
    EXPECT_LT(timelineRun, 1800u);
}

TEST_F(ViewerShowHide, ReadOpensNoPopUpForAnObjectHiddenAtTheStartShowDoes)
{
    goToPage(1);
    // The pop-up's controls get the main window's mouse handlers through the hook.
    QStringList attached;
    pageBehaviours().AttachPopUpHandlers = [&](media::TfmPopUp *popUp) { attached << popUp->lbName->text(); };
    struct Case
    {
        const char *name;
        const char *mode;
        bool shown;
    };
    const Case cases[] = {
        {"B0S1", "read", false}, // VisObjekt=0: built on the page instead
        {"B0S1", "show", true},  // a show ignores VisObjekt
        {"B1S1", "read", true},  // visible at the start: its window is open already
        {"B2S1", "show", false}, // no ShowPopUp
    };
    for (const Case &c : cases) {
        const QString name = QLatin1String(c.name);
        media::ClosePopUpOf(QStringLiteral("B0S1"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(pageBehaviours().ShowViewerObjectPopUp(name, QLatin1String(c.mode)), c.shown) << c.name << " " << c.mode;
        EXPECT_EQ(quorelle::test::popUpsOf(name).size(), c.shown ? 1 : 0) << c.name << " " << c.mode;
    }
    EXPECT_EQ(attached, QStringList{QStringLiteral("B0S1")}) << "one new window";
}

TEST_F(ViewerShowHide, APopUpOfAnyStoredSizeFitsTheScreen)
{
    for (const int size : {1000000000, -5}) {
        SCOPED_TRACE(size);
        media::ClosePopUpOf(QStringLiteral("B0S1"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        viewerState().ProjectIni.writeInteger(QStringLiteral("B0S1"), QStringLiteral("width"), size);
        viewerState().ProjectIni.writeInteger(QStringLiteral("B0S1"), QStringLiteral("height"), size);
        goToPage(1);
        ASSERT_TRUE(pageBehaviours().ShowViewerObjectPopUp(QStringLiteral("B0S1"), QStringLiteral("show")));
        ASSERT_EQ(quorelle::test::popUpsOf(QStringLiteral("B0S1")).size(), 1);
        const QWidget *popUp = quorelle::test::popUpsOf(QStringLiteral("B0S1")).first();
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        EXPECT_LE(popUp->width(), screen.width());
        EXPECT_LE(popUp->height(), screen.height());
        EXPECT_GE(popUp->width(), 1);
        EXPECT_GE(popUp->height(), 1);
    }
    media::ClosePopUpOf(QStringLiteral("B0S1"));
}

TEST_F(ViewerShowHide, APageChangeDuringTheShowDelayEndsTheShowQuietly)
{
    viewerState().ProjectIni.writeInteger(QStringLiteral("B2S1"), QStringLiteral("ShowDelay"), 1);
    goToPage(1);
    QPointer<QWidget> object = FindViewerObject(QStringLiteral("B2S1"))->AObject;
    quorelle::test::ManualClockScope clock;
    bool leaving = false;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        clock.clock.advance(100);
        // Half-way through the delay the page is left and its objects freed (from a timer
        // of its own: the page change waits for events, this ticker among them).
        if (clock.clock.milliseconds() >= 2500 && !leaving) {
            leaving = true;
            QTimer::singleShot(0, [this] { goToPage(2); });
        }
        platform::fireDueTimers();
    });
    ticker.start();
    ShowListedObjects(QStringLiteral("Side1"), QStringLiteral("Klik"));
    ticker.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viewerState().CurrentPage, 2);
    EXPECT_EQ(FindViewerObject(QStringLiteral("B2S1")), nullptr);
    EXPECT_TRUE(object.isNull());
}

TEST_F(ViewerShowHide, AShowDelayIsBoundedAndEndsWhenTheClosingBegins)
{
    struct Case
    {
        const char *what;
        quint64 step;      ///< test-clock milliseconds per real tick
        quint64 closingAt; ///< when the closing begins; 0: never
        quint64 latest;    ///< the wait has ended by then
    } cases[] = {
        // The bounds allow a few ticks past the mark: a loaded machine may run the ticker more
        // than once before the wait looks at the clock again.
        {"a mistyped delay of 50 minutes waits ten", 60000, 0, 780000},
        {"the closing ends the wait", 100, 3000, 3500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Fifty minutes, as the field's milliseconds an earlier editor stored unconverted.
        viewerState().ProjectIni.writeInteger(QStringLiteral("B2S1"), QStringLiteral("ShowDelay"), 3000000);
        goToPage(1);
        quorelle::test::ManualClockScope clock;
        QTimer ticker;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            clock.clock.advance(c.step);
            if (c.closingAt && clock.clock.milliseconds() >= c.closingAt)
                viewerState().Closing = true;
            platform::fireDueTimers();
        });
        ticker.start();
        ShowListedObjects(QStringLiteral("Side1"), QStringLiteral("Klik"));
        ticker.stop();
        EXPECT_LE(clock.clock.milliseconds(), c.latest);
        viewerState().Closing = false;
    }
}

TEST_F(ViewerShowHide, AHideListOfTenThousandNamesGoesOnPastNamesThatFail)
{
    goToPage(1);
    QPointer<QWidget> first = FindViewerObject(QStringLiteral("B3S1"))->AObject;
    QPointer<QWidget> last = FindViewerObject(QStringLiteral("B4S1"))->AObject;
    ASSERT_FALSE(first->isHidden());
    ASSERT_FALSE(last->isHidden());
    QStringList names{QStringLiteral("B3S1")};
    for (int i = 0; i < 9998; ++i)
        names << QStringLiteral("X%1S1").arg(i);
    names << QStringLiteral("B4S1");
    viewerState().ProjectIni.writeString(QStringLiteral("Side1"), QStringLiteral("Skjul"), names.join(QLatin1Char(' ')));

    pageBehaviours().HideListedObjects(QStringLiteral("Side1"), QStringLiteral("Skjul"));
    EXPECT_TRUE(first->isHidden());
    EXPECT_TRUE(last->isHidden()) << "the names not on the page end nothing";
}

TEST_F(ViewerShowHide, AShownWritableFieldTakesAnswersWithThePanelBelowIt)
{
    viewerState().ProjectScale = 1;
    goToPage(1);
    form->show();
    auto *field = FindViewerObject(QStringLiteral("T1S1"))->AObject.data();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isHidden());
    QWidget *panel = form->pnlSletTekst();
    ASSERT_TRUE(panel->isHidden());

    pageBehaviours().ShowListedObjects(QStringLiteral("Side1"), QStringLiteral("VisT"));
    EXPECT_EQ(ViewerTextTarget(), field);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->pos(), field->mapTo(form.get(), QPoint(0, field->height())));
    EXPECT_FALSE(form->btnOkRightText()->isHidden()) << "a right text is set";

    // Without a right text the OK button stays away.
    viewerState().ProjectIni.deleteKey(QStringLiteral("T1S1"), QStringLiteral("RightText"));
    pageBehaviours().ShowListedObjects(QStringLiteral("Side1"), QStringLiteral("VisT"));
    EXPECT_TRUE(form->btnOkRightText()->isHidden());

    pageBehaviours().HideListedObjects(QStringLiteral("Side1"), QStringLiteral("SkjulT"));
    EXPECT_TRUE(field->isHidden());
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(ViewerTextTarget(), nullptr);
}

TEST_F(ViewerShowHide, TheFirstStartLaysOutTheAnswerButtonsFromTheProject)
{
    QPushButton *ok = form->btnOkRightText(), *erase = form->btnSletTekst(), *backspace = form->btnBackspace();
    for (QPushButton *b : {ok, erase, backspace})
        b->setGeometry(300, 0, 10, 40);
    viewerState().CurrentPage = 1;
    StartViewerSession();
    EXPECT_EQ(ok->geometry(), QRect(0, 0, 60, 40));
    EXPECT_EQ(erase->geometry(), QRect(60, 0, 60, 40));
    EXPECT_EQ(backspace->geometry(), QRect(120, 0, 60, 40));
    EXPECT_EQ(ok->palette().color(QPalette::Button), QColor(Qt::red));
    EXPECT_EQ(ok->font().pointSize(), 20);
}

namespace {

// A page of every field the learner may write in, each with text in its file: the page's
// answer field (its text the right answer), a "slet ved luk" field, a field in an older
// project's font and a field shown from the page's show list as the receiving field.
const char *const kFieldsToWriteIn = R"([Side1]
Objstr=T1S1 T2S1 T3S1 T4S1
TextTarget=T1S1
SideVisVisObjekt=T4S1
[T1S1]
Readonly=0
RightText=ko 
left=10
top=10
width=200
height=60
[T2S1]
Readonly=0
SletTekst=1
left=220
top=10
width=200
height=60
[T3S1]
Readonly=0
FontName=Times New Roman
FontSize=26
left=10
top=100
width=200
height=60
[T4S1]
Readonly=0
ShowTextTarget=1
VisObjekt=0
left=220
top=100
width=200
height=60
[Side2]
Objstr=
)";

class ViewerShowsFieldsToWriteIn : public viewer::test::ViewerWindowsTest
{
};

} // namespace

// Showing a page, leaving it and showing it again, nothing typed, writes no file: the shown
// receiving field's emptying is the program's, not the learner's, and the texts not shown
// stay as they are in their files, byte for byte, the project file too.
TEST_F(ViewerShowsFieldsToWriteIn, ShowingThePageWritesNoFile)
{
    TestProject project{QString::fromLatin1(kFieldsToWriteIn)};
    for (const char *name : {"T1S1", "T2S1", "T3S1", "T4S1"})
        project.writeDataFile(QStringLiteral("tekster/%1.txt").arg(QLatin1String(name)),
                              name == QByteArray("T1S1") ? QByteArray("ko") : QByteArray("Gemt af ") + name);
    const QMap<QString, QByteArray> before = quorelle::test::folderSnapshot(project.folder());
    withoutTransitions();
    ASSERT_NO_FATAL_FAILURE(showFirstPage(project));
    auto *shown = FindViewerObject(QStringLiteral("T4S1"));
    ASSERT_NE(shown, nullptr);
    ASSERT_FALSE(shown->AObject->isHidden()) << "shown from the page's show list";
    EXPECT_EQ(ViewerTextTarget(), shown->AObject.data());
    goToPage(2);
    goToPage(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(quorelle::test::folderSnapshot(project.folder()), before);

    // What the learner types there is theirs, and is kept.
    shown = FindViewerObject(QStringLiteral("T4S1"));
    ASSERT_NE(shown, nullptr);
    QTest::keyClick(shown->AObject.data(), Qt::Key_A);
    QCoreApplication::processEvents();
    QTextDocument typed;
    ASSERT_TRUE(core::loadRichTextFile(project.dataFolder() + QStringLiteral("tekster/T4S1.txt"), &typed));
    EXPECT_EQ(typed.toPlainText(), QStringLiteral("a"));
}
