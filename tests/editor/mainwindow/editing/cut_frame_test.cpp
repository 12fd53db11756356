// The cut frame on a page of the real main window in edit mode: laid by a drag over a
// picture, held and dragged, cancelled, and cutting or copying the picture file's pixels.

#include "controls/objects/shape2.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "core/write_faults.h"
#include "editor/common/main_window_services.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/start_form.h"
#include "platform/timer.h"
#include "support/small_drive.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// B1S1 shows an 800 × 600 picture at 400 × 300.
const char *kCutFramePage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=B1S1
[B1S1]
left=50
top=60
width=400
height=300
fileext=.png
)";

/// Every pixel of the test picture tells where it lies.
QRgb patternAt(int x, int y)
{
    // Red and green hold the low bytes of x and y, blue their high parts in one nibble each. Pixel
    // 300, 40 becomes 44, 40, 16. The colours stay unique while both coordinates are below 4096,
    // well beyond 800 × 600.
    return qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256);
}

// The picture is shown at half size, so one window pixel stands for two file pixels. The tests
// lean on that factor when they turn a frame on the window into an area of the file.
class CutFrame : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        openDanishEditPage(QString::fromUtf8(kCutFramePage), QStringLiteral("B1S1"), {800, 600});
        // A failed ASSERT inside the helper returns from the helper alone, so SetUp has to stop
        // here itself before it touches the project or the form.
        if (HasFatalFailure())
            return;
        QImage pattern(800, 600, QImage::Format_RGB32);
        for (int y = 0; y < pattern.height(); ++y)
            for (int x = 0; x < pattern.width(); ++x)
                pattern.setPixel(x, y, patternAt(x, y));
        ASSERT_TRUE(pattern.save(pictureFile()));
        picture = form->findChild<QWidget *>(QStringLiteral("B1S1"));
        ASSERT_TRUE(picture);
        // The expected frames below are counted from this place: window coordinates are picture
        // coordinates plus 50, 60.
        ASSERT_EQ(picture->geometry(), QRect(50, 60, 400, 300));
        frame = form->findChild<controls::TShape2 *>(QStringLiteral("shCut"));
        ASSERT_TRUE(frame);
        // Whatever was shown while the page opened is dropped, so a test sees the messages of its
        // own steps.
        messages.reset();
    }
    void TearDown() override { closeEditPage(); }

    // The folder is joined without a separator, so `dataFolder()` has to end with one.
    QString pictureFile() const { return project->dataFolder() + QStringLiteral("billeder/B1S1.png"); }

    /// The picture window's area button, then a drag over the picture from `from` to `to`
    /// (picture coordinates).
    void layFrame(editor::PictureAreaPen pen, QPoint from, QPoint to)
    {
        editor::mainWindow()->StartPictureAreaMode(pen);
        QTest::mousePress(picture, Qt::LeftButton, {}, from);
        QTest::mouseMove(picture, to);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
        // Time is moved by hand: the clock goes ahead and the timers that have become due run
        // here, before the test looks at the frame.
        clock->clock.advance(1000);
        platform::fireDueTimers();
    }

    // Each history entry names a section of the undo document. An entry without the key still adds
    // an empty string, so the list is as long as the history and two lists can be compared
    // directly.
    QStringList undoTypes() const
    {
        QStringList types;
        for (const QString &entry : editor::undoStore().history())
            types << editor::UndoIni().readString(entry, QStringLiteral("UndoType"), QString());
        return types;
    }

    core::ScopedScriptedDialogs messages;
    // This and `frame` are found in the form's object tree and belong to it; they may not be used
    // after `closeEditPage()`.
    QWidget *picture = nullptr;
    controls::TShape2 *frame = nullptr;
};

TEST_F(CutFrame, IsAnEmptyHiddenFrameUntilAPictureIsDraggedOver)
{
    // `isHidden()` tells whether the frame itself was hidden, independent of whether the window
    // around it is on screen.
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(frame->brushStyle(), controls::bsClear);
    layFrame(editor::PictureAreaPen::Cut, {10, 20}, {110, 70});
    EXPECT_FALSE(frame->isHidden());
    // The drag from 10, 20 to 110, 70 is 100 × 50, and adding the picture's place 50, 60 puts the
    // corner at 60, 80.
    EXPECT_EQ(frame->geometry(), QRect(60, 80, 100, 50));
    EXPECT_EQ(frame->penStyle(), controls::psSolid);
    EXPECT_TRUE(form->CutAreaMode);
    EXPECT_FALSE(form->CopyAreaMode);
}

TEST_F(CutFrame, SolidFrameCutsThePictureDownToItsArea)
{
    layFrame(editor::PictureAreaPen::Cut, {10, 20}, {110, 70});
    // The point is the middle of the 100 × 50 frame, away from its edges, where a press resizes
    // instead.
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(50, 25));

    QImage cut(pictureFile());
    ASSERT_EQ(cut.size(), QSize(200, 100)) << "pixels 20, 40 to 220, 140 of the file";
    EXPECT_EQ(cut.pixel(0, 0), patternAt(20, 40));
    // The last pixel catches a cut that is one off or rescaled: 20 + 199 is 219 and 40 + 99 is
    // 139.
    EXPECT_EQ(cut.pixel(199, 99), patternAt(219, 139));
    // The object takes the frame's place, so the remaining pixels stay where they were on the page
    // and at the same half size.
    EXPECT_EQ(picture->geometry(), QRect(60, 80, 100, 50));
    core::IniDocument &ini = form->ProjectIni();
    // The default -1 makes a missing key fail the comparison.
    EXPECT_EQ(QRect(ini.readInteger(QStringLiteral("B1S1"), QStringLiteral("left"), -1),
                    ini.readInteger(QStringLiteral("B1S1"), QStringLiteral("top"), -1),
                    ini.readInteger(QStringLiteral("B1S1"), QStringLiteral("width"), -1),
                    ini.readInteger(QStringLiteral("B1S1"), QStringLiteral("height"), -1)),
              QRect(60, 80, 100, 50));
    EXPECT_TRUE(undoTypes().contains(QStringLiteral("Cut"))) << undoTypes().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(frame->isHidden());
    EXPECT_FALSE(form->CutAreaMode);
    EXPECT_FALSE(form->CopyAreaMode);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(CutFrame, ACutThatCannotBeWrittenLeavesThePictureItsKeysAndTheUndoHistory)
{
    // The execute bits stay on, since a folder without them cannot be entered and the picture
    // could not even be read.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const QString pictures = QFileInfo(pictureFile()).absolutePath();
    // Only the picture may not be written: the project file itself stays writable.
    for (const QString &folder : {project->folder(), project->dataFolder()})
        QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner | QFileDevice::WriteOther);
    QFile::setPermissions(pictures, readOnly);
    // The state is kept as raw bytes, so even a file encoded anew with the same pixels would count
    // as a change.
    const QByteArray pictureBefore = test::fileBytes(pictureFile());
    const QByteArray keysBefore = form->ProjectIni().toBytes();
    const QStringList undoBefore = undoTypes();

    // The cut is encoded in a temporary folder first, which is not what refuses here: one that
    // "nobody" may write too when the tests run as root.
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QFile::setPermissions(temporary.path(), readOnly | QFileDevice::WriteOwner | QFileDevice::WriteOther);
    const test::TemporaryFolderOn encodedThere(temporary.path());

    layFrame(editor::PictureAreaPen::Cut, {10, 20}, {110, 70});
    {
        // This lives in the inner block so that it covers the double click and is gone before the
        // folder gets its write permission back.
        test::FilePermissionsApply permissions;
        if (!permissions.active()) {
            // GTEST_SKIP returns from the test at once, so the folder must be made writable before
            // it or it would stay read-only.
            QFile::setPermissions(pictures, readOnly | QFileDevice::WriteOwner);
            GTEST_SKIP() << "file permissions cannot be made to apply here";
        }
        QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(50, 25));
    }
    QFile::setPermissions(pictures, readOnly | QFileDevice::WriteOwner);

    EXPECT_EQ(test::fileBytes(pictureFile()), pictureBefore);
    EXPECT_EQ(picture->geometry(), QRect(50, 60, 400, 300));
    EXPECT_EQ(form->ProjectIni().toBytes(), keysBefore);
    EXPECT_EQ(undoTypes(), undoBefore);
    // The frame goes away after a failed cut too, although nothing else has changed.
    EXPECT_TRUE(frame->isHidden());
    // The message says why: the folder refuses the write.
    EXPECT_EQ(messages.texts(Kind::Warning).join(QLatin1Char('|')).toStdString(),
              (QStringLiteral("Billedet kunne ikke gemmes: ") + pictureFile() + QStringLiteral("\n\nMappen må ikke skrives i."))
                  .toStdString());
}

TEST_F(CutFrame, DashedFrameAddsTheAreaAsANewPictureBesideIt)
{
    layFrame(editor::PictureAreaPen::CopyAsPicture, {10, 20}, {110, 70});
    EXPECT_EQ(frame->penStyle(), controls::psDash);
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(50, 25));

    EXPECT_EQ(QImage(pictureFile()).size(), QSize(800, 600)) << "the framed picture is unchanged";
    EXPECT_EQ(picture->geometry(), QRect(50, 60, 400, 300));
    ASSERT_EQ(form->meSelectList().size(), 1);
    // The new object's name is not fixed in advance. It is read from the selection, which holds
    // the copy alone once the area has been added.
    const QString name = form->meSelectList().first();
    ASSERT_NE(name, QStringLiteral("B1S1"));
    QWidget *copy = form->findChild<QWidget *>(name);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->geometry(), QRect(70, 90, 100, 50)) << "10 right of and below the frame";
    EXPECT_EQ(form->ProjectIni().readInteger(name, QStringLiteral("left"), -1), 70);
    EXPECT_EQ(form->ProjectIni().readInteger(name, QStringLiteral("top"), -1), 90);
    QImage copied(project->dataFolder() + QStringLiteral("billeder/") + name + QStringLiteral(".png"));
    ASSERT_EQ(copied.size(), QSize(200, 100));
    EXPECT_EQ(copied.pixel(0, 0), patternAt(20, 40));
    // The framed picture is not altered, so no "Cut" step may be recorded for it; other kinds of
    // step are left open here.
    EXPECT_FALSE(undoTypes().contains(QStringLiteral("Cut")));
    EXPECT_TRUE(frame->isHidden());
}

TEST_F(CutFrame, RightPressCancelsAndLeavesThePicture)
{
    layFrame(editor::PictureAreaPen::Cut, {10, 20}, {110, 70});
    QTest::mouseClick(frame, Qt::RightButton, {}, QPoint(50, 25));
    EXPECT_TRUE(frame->isHidden());
    // Both modes are checked, as either one left on would let the cancelled work live on.
    EXPECT_FALSE(form->CutAreaMode);
    EXPECT_FALSE(form->CopyAreaMode);
    EXPECT_EQ(QImage(pictureFile()).size(), QSize(800, 600));
    EXPECT_EQ(picture->geometry(), QRect(50, 60, 400, 300));
    EXPECT_FALSE(undoTypes().contains(QStringLiteral("Cut")));
}

TEST_F(CutFrame, LeftEdgeStopsAtThePictureWithTheRightEdgeKept)
{
    layFrame(editor::PictureAreaPen::Cut, {10, 20}, {110, 70});
    // A press 3 pixels from the left takes hold of that edge, not of the whole frame.
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(3, 25));
    // From 3 to -2 is 5 pixels to the left: the left edge goes from 60 to 55 and the width grows
    // to 105, keeping the right edge at 160.
    QTest::mouseMove(frame, QPoint(-2, 25));
    EXPECT_EQ(frame->geometry(), QRect(55, 80, 105, 50));
    // The point is relative to the frame, which now starts at 55. The pointer is therefore at 15
    // on the window, left of the picture, and the edge is held at the picture's 50.
    QTest::mouseMove(frame, QPoint(-40, 25));
    EXPECT_EQ(frame->geometry(), QRect(50, 80, 110, 50));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(-40, 25));
    EXPECT_FALSE(form->CutAreaMode) << "the release ends the area mode";
    EXPECT_FALSE(frame->isHidden());
}

TEST_F(CutFrame, PressCopiesTheFramedAreaToTheClipboard)
{
    layFrame(editor::PictureAreaPen::Cut, {10, 20}, {110, 70});
    // The clipboard is shared by the whole application, so it is emptied first; an image from an
    // earlier test could otherwise pass for this one.
    QApplication::clipboard()->clear();
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(50, 25));
    // The image is read while the button is still down: the press makes the copy, not the release.
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(200, 100));
    EXPECT_EQ(copied.pixel(0, 0), patternAt(20, 40));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(50, 25));

    auto *menu = form->findChild<QMenu *>(QStringLiteral("PopupCut"));
    ASSERT_TRUE(menu);
    // The item is looked up by its object name, which differs from the text shown to the user; the
    // text is checked on its own below.
    auto *item = menu->findChild<QAction *>(QStringLiteral("Kopieromrdetilklipbordet1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QString::fromUtf8("Kopier område til klipbordet"));
    QApplication::clipboard()->clear();
    item->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(200, 100));
}

TEST_F(CutFrame, WithoutASelectedPictureAsksForOne)
{
    layFrame(editor::PictureAreaPen::Cut, {10, 20}, {110, 70});
    // The selection is moved to the page itself after the frame is laid, so the double click finds
    // a frame but no picture.
    form->SelectObject().Ctrl = form->Siden();
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(50, 25));
    const QStringList shown = messages.texts(Kind::Information);
    ASSERT_FALSE(shown.isEmpty());
    // The number of messages is left open, but each one must be this text.
    for (const QString &text : shown)
        EXPECT_EQ(text, QString::fromUtf8("Klik først på et billede"));
    EXPECT_EQ(QImage(pictureFile()).size(), QSize(800, 600));
    EXPECT_FALSE(undoTypes().contains(QStringLiteral("Cut")));
}

} // namespace
