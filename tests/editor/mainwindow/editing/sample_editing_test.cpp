// The sample project edited as a new author meets it: presses, drags, right clicks and keys
// sent to the editor's window as the platform sends them.

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/select_form.h"
#include "editor/events/status_form.h"
#include "editor/events/timeline_picker.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/mainwindow/opened_sample_fixture.h"
#include "platform/file_stamp.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <utility>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

// Places of the sample's first page (window coordinates).
const QPoint kCircle(660, 300);    // Q0S1, a round shape at 600, 240, 120 x 120
const QPoint kPicture(300, 250);   // B0S1, a picture at 40, 40, 320 x 240, beside the hotspot
const QPoint kTextField(580, 120); // T0S1, a text field at 400, 40, 360 x 160
const QPoint kHotspot(170, 160);   // Q1S1, a hotspot at 110, 100, 120 x 120 over the picture
const QPoint kEmptyPage(100, 450);

class SampleEditing : public test::OpenedProjectWindow
{
protected:
    void SetUp() override
    {
        OpenedProjectWindow::SetUp();
        ASSERT_TRUE(form->EditMode());
        ASSERT_EQ(form->CurrentPage(), 1);
    }
    void TearDown() override
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        for (const char *window : {"TfmTimeline", "TfmStatus"})
            if (QWidget *w = toolWindow(QLatin1String(window)))
                w->hide();
        if (TfmTransmitEvent *prompt = fmTransmitEvent())
            prompt->hide();
        OpenedProjectWindow::TearDown();
    }
    QWidget *object(const char *name) const
    {
        return form->findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
    QMenu *pageMenu() const { return form->findChild<QMenu *>(QStringLiteral("PopUpSide")); }
    core::IniDocument &project() { return form->ProjectIni(); }
};

// A press on a text field used to leave the mouse held by the field: every later press went
// to it, and right clicks showed no menu, until a page change freed it.
TEST_F(SampleEditing, EachPressSelectsWhatIsUnderThePointerAlsoAfterATextField)
{
    const struct
    {
        QPoint at;
        const char *name;
    } presses[] = {{kCircle, "Q0S1"}, {kPicture, "B0S1"}, {kTextField, "T0S1"}, {kCircle, "Q0S1"}, {kHotspot, "Q1S1"}};
    for (const auto &press : presses) {
        clickAt(press.at);
        EXPECT_EQ(form->SelectObject().Ctrl, object(press.name)) << press.name;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << press.name;
    }
    clickAt(kTextField);
    clickAt(kEmptyPage, Qt::RightButton);
    EXPECT_EQ(form->SelectObject().Ctrl, form->Siden());
    EXPECT_EQ(QApplication::activePopupWidget(), pageMenu());
    if (QWidget *popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The page menu used to be given to the page only when the start window closed, so a project
// opened from the command line had none.
TEST_F(SampleEditing, ThePageMenuOpensOnTheProjectOpenedFromTheCommandLine)
{
    ASSERT_NE(pageMenu(), nullptr);
    // Not where the test before right-clicked: the two presses would make a double click.
    clickAt(kEmptyPage - QPoint(0, 50), Qt::RightButton);
    EXPECT_EQ(QApplication::activePopupWidget(), pageMenu());
}

/// Black pixels on the outline of `r` (as the dotted frame is drawn) that lie outside every
/// control of the page: a frame left behind shows there.
int framePixelsOutsideObjects(const QImage &shot, const QRect &r, const QList<QRect> &objects)
{
    QList<QPoint> outline;
    const int right = r.left() + r.width() - 2;
    const int bottom = r.top() + r.height() - 2;
    for (int x = r.left(); x <= right; ++x)
        outline << QPoint(x, r.top()) << QPoint(x, bottom);
    for (int y = r.top(); y <= bottom; ++y)
        outline << QPoint(r.left(), y) << QPoint(right, y);
    int count = 0;
    for (const QPoint &p : std::as_const(outline)) {
        const bool covered = std::any_of(objects.begin(), objects.end(), [&](const QRect &o) { return o.contains(p); });
        if (!covered && shot.rect().contains(p) && shot.pixelColor(p) == QColor(Qt::black))
            ++count;
    }
    return count;
}

// The dotted frames of a drag and of each selection used to stay on the page, and the next
// page was drawn with the outlines of the previous page's objects.
TEST_F(SampleEditing, NoFrameOfThePreviousPageIsLeftOnTheNext)
{
    QList<QRect> pageOne;
    for (const char *name : {"B0S1", "T0S1", "Q0S1", "Q1S1", "K0S1"})
        pageOne << object(name)->geometry();
    clickAt(kPicture, Qt::LeftButton, QPoint(60, 40));
    const QRect moved = object("B0S1")->geometry();
    ASSERT_NE(moved, pageOne.first()) << "the drag moves the picture";
    pageOne << moved;
    clickAt(kCircle);
    clickAt(kTextField);
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    ASSERT_EQ(form->CurrentPage(), 2);

    QList<QRect> pageTwo;
    for (const char *name : {"B0S2", "B1S2", "T0S2", "K0S2"}) {
        ASSERT_NE(object(name), nullptr) << name;
        pageTwo << object(name)->geometry();
    }
    for (QWidget *arrow : {form->Frem(), form->Tilbage()})
        pageTwo << arrow->geometry();
    const QImage shot = form->grab().toImage();
    for (const QRect &r : std::as_const(pageOne))
        EXPECT_EQ(framePixelsOutsideObjects(shot, r, pageTwo), 0) << r.x() << "," << r.y();
}

// Showing a page wrote the unchanged project file at every page turn, which a full or pulled
// drive refused each time with the message that the work could not be saved.
TEST_F(SampleEditing, TurningThePagesOfAnUnchangedProjectWritesNothing)
{
    const QStringList files{copy() + QStringLiteral("Gaarden.qtb"), copy() + QStringLiteral("Gaarden/tekster/sn.qtt"),
                            copy() + QStringLiteral("Gaarden/tekster/st.qtt")};
    QList<platform::FileStamp> before;
    for (const QString &file : files)
        before << platform::fileStamp(file);
    ASSERT_NE(before.first(), platform::FileStamp());
    const std::pair<Qt::Key, int> turns[] = {{Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_PageDown, 2}};
    for (const auto &[key, page] : turns) {
        QTest::keyClick(form.get(), key);
        ASSERT_EQ(form->CurrentPage(), page);
    }
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(platform::fileStamp(files.at(i)), before.at(i)) << files.at(i).toStdString();
}

// Ctrl then Alt pressed one after the other used to miss the Alt: the second press came in an
// event at the address of the first, which the key filter took as handled.
TEST_F(SampleEditing, CtrlThenAltPressedInTurnHoldsFollowLinkMode)
{
    QWindow *window = form->windowHandle();
    QTest::keyPress(window, Qt::Key_Control);
    QTest::keyPress(window, Qt::Key_Alt, Qt::ControlModifier);
    EXPECT_TRUE(form->FollowLinkMode);
    QTest::keyRelease(window, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_FALSE(form->FollowLinkMode);
}

// F12 ran an empty command: the save-as dialog never opened.
TEST_F(SampleEditing, F12AsksForTheNewNameAndSwitchesToTheCopy)
{
    QTemporaryDir target;
    const QString chosen = target.path() + QStringLiteral("/Min gård.qtb");
    messages.answerSaveFile(chosen);
    test::ManualClockScope clock(1000000);
    test::WaitingClockDriver waits(100);
    QTest::keyClick(form.get(), Qt::Key_F12);
    const QStringList asked = messages.texts(core::ScriptedDialogService::Kind::SaveFile);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), copy());
    const QString saved = target.path() + QStringLiteral("/MinGård/MinGård.qtb");
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(form->ProjectFolder() + form->ProjectName() + form->ProjectExt(), saved);
    EXPECT_TRUE(QFileInfo::exists(target.path() + QStringLiteral("/MinGård/MinGård/billeder/B0S1.png")));
}

// Cancelling the dialog saves nothing and keeps the open project.
TEST_F(SampleEditing, F12CancelledKeepsTheProject)
{
    messages.answerSaveFile(std::nullopt);
    QTest::keyClick(form.get(), Qt::Key_F12);
    EXPECT_EQ(messages.texts(core::ScriptedDialogService::Kind::SaveFile).size(), 1);
    EXPECT_EQ(form->ProjectFolder(), copy());
    EXPECT_EQ(form->ProjectName(), QStringLiteral("Gaarden"));
}

// The timeline window was made but no key or command showed it.
TEST_F(SampleEditing, CtrlTShowsTheTimelineWindowInEditModeOnly)
{
    form->setEditMode(false);
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(fmTimeline()->isVisible());
    form->setEditMode(true);
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(fmTimeline()->isVisible());
}

// The copy of actions waited for a click on the receiving object that the mouse road never
// handed over: the prompt stayed and nothing was copied.
TEST_F(SampleEditing, CopiedActionsGoToTheObjectClickedWhileThePromptShows)
{
    ASSERT_EQ(project().readString(QStringLiteral("Q1S1"), QStringLiteral("MusKlikVis"), QString()).trimmed(),
              QStringLiteral("B1S1"));
    clickAt(kHotspot);
    ASSERT_EQ(form->SelectObject().Ctrl, object("Q1S1"));
    TfmStatus *actions = fmStatus();
    actions->show();
    auto *copyButton = actions->findChild<QAbstractButton *>(QStringLiteral("btnCopyEvents"));
    ASSERT_NE(copyButton, nullptr);
    // The button's own tab comes to the front, as the author would bring it.
    auto *tabs = actions->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    for (int i = 0; tabs && i < tabs->count() && !copyButton->isVisible(); ++i)
        tabs->setCurrentIndex(i);
    ASSERT_TRUE(copyButton->isVisible());
    QTest::mouseClick(copyButton, Qt::LeftButton);
    ASSERT_TRUE(fmTransmitEvent()->isVisible());

    clickAt(kCircle);
    EXPECT_FALSE(fmTransmitEvent()->isVisible());
    EXPECT_EQ(project().readString(QStringLiteral("Q0S1"), QStringLiteral("MusKlikVis"), QString()).trimmed(),
              QStringLiteral("B1S1"));
}

// The lock command's key was bound to nothing.
TEST_F(SampleEditing, CtrlShiftLLocksTheSelectedObject)
{
    clickAt(kCircle);
    ASSERT_TRUE(form->meSelectList().contains(QStringLiteral("Q0S1")));
    ASSERT_FALSE(project().readBool(QStringLiteral("Q0S1"), QStringLiteral("Locked"), false));
    QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(project().readBool(QStringLiteral("Q0S1"), QStringLiteral("Locked"), false));
}

// Shift in the main window starts a multi-selection, except while the target picker asks
// for one object: the window did not know the picker's single-choice panel.
TEST_F(SampleEditing, ShiftStartsNoMultiSelectionWhileThePickerAsksForOneObject)
{
    auto *picker = qobject_cast<TfmSelect *>(toolWindow(QStringLiteral("TfmSelect")));
    if (!picker)
        picker = fmSelect();
    ASSERT_NE(picker, nullptr);
    for (const bool single : {true, false}) {
        bool held = !single;
        QTimer::singleShot(0, form.get(), [&] {
            QTest::keyPress(form->windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
            held = form->MultiSelectHeld();
            picker->btnAnnullerClick();
        });
        picker->ExecuteSelectbox(single, 1);
        EXPECT_EQ(held, !single) << (single ? "single pick" : "multi pick");
        QTest::keyRelease(form->windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    }
}

} // namespace

namespace {

/// The sample with the picture file of B0S1 gone.
class SampleWithoutAPicture : public SampleEditing
{
protected:
    void prepareCopy() override
    {
        ASSERT_TRUE(QFile::remove(copy() + QStringLiteral("Gaarden/billeder/B0S1.png")));
    }
};

int pixelsOfColour(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// A picture object whose file was missing was built without a picture: invisible, and a
// press on its place went to the page, so it could not be found, moved or deleted.
TEST_F(SampleWithoutAPicture, TheObjectKeepsItsPlaceShowsTheMissingFileAndCanBeSelectedAndMoved)
{
    QWidget *picture = object("B0S1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), QRect(40, 40, 320, 240));
    EXPECT_TRUE(picture->isVisible());
    const QImage shot = picture->grab().toImage();
    // The dashed grey frame and a light ground where the picture would be.
    EXPECT_GT(pixelsOfColour(shot, QColor(0x80, 0x80, 0x80)), 320);
    EXPECT_GT(pixelsOfColour(shot, QColor(0xF0, 0xF0, 0xF0)), 320 * 240 / 2);
    for (const char *key : {"left", "top", "width", "height", "fileext"})
        EXPECT_EQ(project().readString(QStringLiteral("B0S1"), QLatin1String(key), QString()),
                  core::IniDocument(QStringLiteral(QUORELLE_SOURCE_DIR "/examples/Gaarden.qtb"))
                      .readString(QStringLiteral("B0S1"), QLatin1String(key), QString()))
            << key;

    clickAt(kPicture);
    EXPECT_EQ(form->SelectObject().Ctrl, picture);
    clickAt(kPicture, Qt::LeftButton, QPoint(0, 100));
    EXPECT_EQ(picture->geometry(), QRect(40, 140, 320, 240));
}

} // namespace

namespace {

// The sample's page buttons lay under the page-turn arrows.
TEST_F(SampleEditing, TheSamplesPageButtonsLieClearOfThePageTurnArrows)
{
    EXPECT_FALSE(object("K0S1")->geometry().intersects(form->Frem()->geometry()));
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    ASSERT_EQ(form->CurrentPage(), 2);
    EXPECT_FALSE(object("K0S2")->geometry().intersects(form->Tilbage()->geometry()));
}

} // namespace

namespace {

// The action editor opened over the page's top left corner.
TEST_F(SampleEditing, TheActionEditorOpensCentredOnTheDesktop)
{
    TfmStatus *actions = fmStatus();
    actions->show();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Within the window frame's few pixels, which are not known before the window shows.
    EXPECT_LE((actions->frameGeometry().center() - centre).manhattanLength(), 8)
        << actions->frameGeometry().x() << "," << actions->frameGeometry().y();
}

} // namespace

namespace {

// The window's tool buttons (Maxi, Mini) were raised over the grips of an object beneath
// them, so its top right grip could not be taken.
TEST_F(SampleEditing, TheGripOfAnObjectUnderTheToolButtonsTakesThePress)
{
    QWidget *tools = form->btnTools();
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(tools->isVisible());
    QWidget *field = object("T0S1");
    // The field's top right corner under the middle of the tool buttons.
    const QPoint corner = tools->geometry().center();
    field->move(corner.x() - field->width(), corner.y());
    clickAt(field->geometry().center());
    ASSERT_EQ(form->SelectObject().Ctrl, field);
    auto *grip = form->findChild<QWidget *>(QStringLiteral("shaB"), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(grip && grip->isVisible());
    ASSERT_TRUE(grip->geometry().intersects(tools->geometry()));
    // Some pixel of the grip is its own (the object's corner mark may lie on part of it).
    QPoint at(-1, -1);
    const QRect place = grip->geometry();
    for (int y = place.top(); y <= place.bottom() && at.x() < 0; ++y)
        for (int x = place.left(); x <= place.right() && at.x() < 0; ++x)
            if (form->childAt(QPoint(x, y)) == grip)
                at = QPoint(x, y);
    ASSERT_GE(at.x(), 0) << "the grip is covered";
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(GripDragActive());
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at);
}

} // namespace

namespace {

// The editor shows a speech bubble's stored picture at its stored size: the sample's
// pictures are drawn as the Viewer draws the bubbles (checked in the Viewer's sample test).
TEST_F(SampleEditing, TheSpeechBubbleShowsItsStoredPictureAtItsOwnSize)
{
    const QImage stored(copy() + QStringLiteral("Gaarden/billeder/B1S1.png"));
    ASSERT_FALSE(stored.isNull());
    QWidget *bubble = object("B1S1");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->size(), stored.size());
}

} // namespace
