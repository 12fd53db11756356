// The page design window on the real main window: what each control writes into the project,
// what the page then shows, and the undo of it.

#include "controls/objects/many_shape.h"
#include "core/base/queued_messages.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/main_commands.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/pstyle_form.h"
#include "editor/project/side_design.h"
#include "editor/project/transition_chooser_answers.h"
#include "editor/tools/tools_window.h"
#include "media/windows/select_key_form.h"
#include "support/small_drive.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace quorelle;

namespace {

// The extra text of a test goes after this, so it may open [Side1] or [Siden] a second time. The
// tests rely on keys under such a repeated heading being read as part of the same section.
const char *kDesignTwoPages = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=2
[Side1]
Objstr=
[Side2]
Objstr=
)";

// Base for the tests of this window. It opens a two-page project on the main window, keeps the
// design window in `design`, and offers readers for three places a change can land: the project in
// memory, the saved file and the picture folder.
class PageDesignWindow : public test::EditPageFixture
{
protected:
    void open(const QString &extra = QString())
    {
        // The page is opened before the design window is fetched and its tab chosen, so the
        // controls have a current page to write to. The page section then in use is Side1.
        openEditPage(QString::fromLatin1(kDesignTwoPages) + extra, QStringLiteral("B1S1"), QSize(8, 6));
        design = editor::SideDesign();
        design->showTab(QStringLiteral("Baggrund"));
    }
    /// Opens the project, then gives page 1 the picture backImage1.png of `colour` and shows
    /// the page again.
    void openWithPagePicture(const QString &extra, QColor colour)
    {
        open(extra);
        // The picture can be written only once the project has a folder, which is after open(). By
        // then page 1 has already been shown without it, hence the second ShowPage, which makes
        // the shape and the window pick the file up.
        writePicture(QStringLiteral("backImage1.png"), colour);
        editor::projectNeighbours().ShowPage(1);
    }
    void TearDown() override
    {
        // A runner set by a test may hold references to that test's local variables, which are
        // gone by now, so it is taken out before anything else can open a dialog.
        editor::setModalRunner({});
        // The window lives on between tests otherwise, and would follow later tests' pages.
        delete editor::existingSideDesign();
    }

    QString page(int n, const char *key) const
    {
        // The fallback "-" tells a missing key from a stored one. A page without OneColor gives
        // "-", a page that turned it off gives "0", and the two mean different things because a
        // missing key is taken from StandardSiden.
        return form->ProjectIni().readString(QStringLiteral("Side") + QString::number(n), QLatin1String(key),
                                             QStringLiteral("-"));
    }
    QString standard(const char *key) const
    {
        return form->ProjectIni().readString(QStringLiteral("StandardSiden"), QLatin1String(key), QStringLiteral("-"));
    }
    /// The project file as saved on disk.
    core::IniDocument onDisk() const
    {
        core::IniDocument ini;
        // The file is parsed anew on each call, so the result holds what had been saved at that
        // moment and nothing that is only in memory. Fetch it again after each change.
        ini.loadFromBytes(project->projectFileBytes());
        return ini;
    }
    // Gives null when the page widget is not a TManyShape, and the callers use the result without
    // a check.
    controls::TManyShape *shape() const { return qobject_cast<controls::TManyShape *>(form->Siden()); }
    QString picture(const QString &name) const { return project->dataFolder() + QStringLiteral("billeder/") + name; }
    void writePicture(const QString &name, QColor colour) const
    {
        // One flat colour means that any single pixel identifies the picture, and PNG keeps it
        // exactly, so the tests can compare pixels for equality after the file has been copied or
        // moved.
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(colour);
        // A failed assertion here leaves only this helper. The test that called it is marked as
        // failed but runs on.
        ASSERT_TRUE(image.save(picture(name), "PNG"));
    }
    /// A click where the author clicks: a check box or radio button on its box, which is all
    /// of it that takes a click.
    void click(QAbstractButton *button)
    {
        const bool box = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(6, button->height() / 2) : button->rect().center());
    }
    /// The colour dialog answers OK with `colour`.
    void answerColour(QColor colour)
    {
        // The runner takes the place of showing a dialog modally, so nothing waits for a user. The
        // colour is captured by value because the runner is called long after this function has
        // returned. A dialog of another kind is accepted unchanged.
        editor::setModalRunner([colour](QDialog *shown) {
            if (auto *dialog = qobject_cast<QColorDialog *>(shown))
                dialog->setCurrentColor(colour);
            return int(QDialog::Accepted);
        });
    }

    editor::TSideDesign *design = nullptr;
};

} // namespace

// The values shown when neither the page nor StandardSiden says anything. Colours are stored with
// red in the lowest byte, so 0xC08000 is red 0, green 0x80 and blue 0xC0.
TEST_F(PageDesignWindow, AProjectWithoutDesignKeysShowsTheDefaults)
{
    open();
    EXPECT_EQ(shape()->foreColor(), 0xC08000);
    EXPECT_TRUE(design->cbOneColor->isChecked());
    // isHidden() asks whether the panel itself was hidden, while isVisible() would also be false
    // when only a parent is not shown, so these checks do not depend on which tab is in front.
    EXPECT_TRUE(design->pnl2farvet->isHidden());
    EXPECT_TRUE(design->pnlBagrund->isHidden());
    EXPECT_EQ(design->RadioButton1->text(), QStringLiteral("Neden"));
    EXPECT_TRUE(design->RadioButton1->isChecked());
    EXPECT_EQ(design->cbNoEffect->text(), QStringLiteral("Ingen sideskifts-effekt"));
    EXPECT_TRUE(design->cbNoEffect->isChecked());
    EXPECT_EQ(design->windowTitle(), QStringLiteral("Sidedesign"));
    EXPECT_EQ(design->PageControl1->tabText(1), QStringLiteral("Sideskift - effekt"));
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TSideDesign")), design);
}

// OneColor, TwoColor and Bricks are one choice spread over three keys, and the page has to store
// all three. If it wrote only TwoColor=1, the OneColor=1 of the standard would still reach the
// page through the missing key.
TEST_F(PageDesignWindow, TwoColoursOnAPageWritesItsOwnKindOverTheStandard)
{
    open(QStringLiteral("[StandardSiden]\nOneColor=1\n"));
    click(design->cb2Color);
    EXPECT_EQ(page(1, "OneColor"), QStringLiteral("0"));
    EXPECT_EQ(page(1, "TwoColor"), QStringLiteral("1"));
    EXPECT_EQ(page(1, "Bricks"), QStringLiteral("0"));
    EXPECT_EQ(onDisk().readString(QStringLiteral("Side1"), QStringLiteral("TwoColor"), QString()), QStringLiteral("1"));
    EXPECT_EQ(shape()->surfaceType(), controls::stGradientFill);
    EXPECT_FALSE(design->pnl2farvet->isHidden());
    EXPECT_FALSE(design->cbOneColor->isChecked());

    // A direction: "Oven" is 2 and puts the page colour at the top.
    click(design->RadioButton2);
    EXPECT_EQ(page(1, "GDFillDirection"), QStringLiteral("2"));
    EXPECT_EQ(shape()->fillDirection(), controls::gdUp);
    EXPECT_FALSE(design->RadioButton1->isChecked());
}

// With one colour the second colour is kept equal to the first, and with two colours each stands
// alone. The test changes the kind halfway and picks again, so GradientColor has to keep the first
// pick while ForeColor takes the second.
TEST_F(PageDesignWindow, APageColourWithOneColourAlsoSetsTheSecondColour)
{
    open();
    answerColour(QColor(0x12, 0x34, 0x56));
    click(design->btnPageColor);
    // The picked 0x12, 0x34, 0x56 is stored with the bytes turned round: 0x56 * 65536 + 0x34 * 256
    // + 0x12 = 5649426. In the same way pure blue below becomes 255 * 65536 = 16711680.
    EXPECT_EQ(page(1, "ForeColor"), QStringLiteral("5649426")); // 0x563412
    EXPECT_EQ(page(1, "GradientColor"), QStringLiteral("5649426"));
    EXPECT_EQ(shape()->foreColor(), 0x563412);
    // The list of used colours is a string in the program's settings, not in the project. The
    // blank in front of the number is part of the stored value.
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("UsedColors"), QString()),
              QStringLiteral(" 5649426"));

    // With two colours the second colour stays.
    click(design->cb2Color);
    answerColour(QColor(0, 0, 0xFF));
    click(design->btnPageColor);
    EXPECT_EQ(page(1, "ForeColor"), QStringLiteral("16711680"));
    EXPECT_EQ(page(1, "GradientColor"), QStringLiteral("5649426"));

    // A cancelled dialog changes nothing.
    editor::setModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    click(design->btnPageColor);
    EXPECT_EQ(page(1, "ForeColor"), QStringLiteral("16711680"));
}

// Keys and picture have to move together. The page gives up its own Bricks key and its file is
// renamed, after which both page 1 and page 2 get picture and kind from the standard.
TEST_F(PageDesignWindow, MakingAPicturePageTheStandardMovesItsPictureToTheStandard)
{
    openWithPagePicture(QStringLiteral("[StandardSiden]\n[Side1]\nBricks=1\nOneColor=0\n"), Qt::red);
    ASSERT_TRUE(design->cbBricks->isChecked());
    click(design->btnSetStandard);
    EXPECT_TRUE(QFile::exists(picture(QStringLiteral("StandardbackImage.png"))));
    EXPECT_FALSE(QFile::exists(picture(QStringLiteral("backImage1.png"))));
    EXPECT_EQ(standard("Bricks"), QStringLiteral("1"));
    EXPECT_EQ(page(1, "Bricks"), QStringLiteral("-"));
    // The pixel shows that the file under the new name really holds the page's red picture. That a
    // file exists would not prove it.
    EXPECT_EQ(QImage(picture(QStringLiteral("StandardbackImage.png"))).pixelColor(2, 2), QColor(Qt::red));

    // A page without keys of its own shows the standard picture.
    editor::projectNeighbours().ShowPage(2);
    EXPECT_EQ(shape()->surfaceType(), controls::stBrushImage);
    EXPECT_EQ(shape()->image().pixelColor(2, 2), QColor(Qt::red));
    EXPECT_TRUE(design->cbBricks->isChecked()) << "the window follows the page";
}

// A copy of the main window becomes the background of page 1. It has to be saved as a picture file
// and as a key on the page, since the shape's image is replaced as soon as another page is shown.
TEST_F(PageDesignWindow, AScreenCopySurvivesAPageChangeAndAReopening)
{
    open();
    click(design->btnFormImageAsBackground);
    EXPECT_TRUE(QFile::exists(picture(QStringLiteral("backImage1.png"))));
    EXPECT_EQ(onDisk().readString(QStringLiteral("Side1"), QStringLiteral("Bricks"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(design->isVisible()) << "the tool windows come back after the copy";
    const QSize copied = QImage(picture(QStringLiteral("backImage1.png"))).size();
    // The copy is as large as the whole main window and not just the page area, and the shape
    // later has to show it in that same size.
    EXPECT_EQ(copied, form->size());

    editor::projectNeighbours().ShowPage(2);
    // Page 2 has no keys of its own and the standard has no picture, so the picture must not stay
    // behind on the shape when the page changes.
    EXPECT_NE(shape()->surfaceType(), controls::stBrushImage);
    editor::projectNeighbours().ShowPage(1);
    EXPECT_EQ(shape()->surfaceType(), controls::stBrushImage);
    EXPECT_EQ(shape()->image().size(), copied);

    // Reading the project again and showing the page once more proves that the background comes
    // from the stored key and file and not from state left in the window.
    form->ReopenProjectIni();
    editor::projectNeighbours().ShowPage(1);
    EXPECT_EQ(shape()->surfaceType(), controls::stBrushImage);
}

// Going back to the standard removes the page's keys and its picture file. The undo therefore has
// to have kept the picture's content as well as the keys, because once the file is deleted there
// is nothing left on disk to restore it from.
TEST_F(PageDesignWindow, StandardColoursDeleteThePagePictureAndUndoBringsItBack)
{
    openWithPagePicture(QStringLiteral("[Side1]\nBricks=1\nOneColor=0\nForeColor=255\n"), Qt::blue);
    click(design->btnGivStandard);
    EXPECT_FALSE(QFile::exists(picture(QStringLiteral("backImage1.png"))));
    EXPECT_EQ(page(1, "Bricks"), QStringLiteral("-"));
    EXPECT_EQ(page(1, "ForeColor"), QStringLiteral("-"));
    EXPECT_TRUE(design->cbOneColor->isChecked());

    editor::UndoLast();
    ASSERT_TRUE(QFile::exists(picture(QStringLiteral("backImage1.png"))));
    EXPECT_EQ(QImage(picture(QStringLiteral("backImage1.png"))).pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(page(1, "Bricks"), QStringLiteral("1"));
    EXPECT_TRUE(design->cbBricks->isChecked());
}

// The new file must be recognised as a picture before the old one is touched. If the old picture
// were deleted first, a wrong choice would cost the page its background.
TEST_F(PageDesignWindow, AFileThatIsNoPictureChangesNothing)
{
    openWithPagePicture(QStringLiteral("[Side1]\nBricks=1\nOneColor=0\n"), Qt::blue);
    const QString notAPicture = project->writeDataFile(QStringLiteral("notes.png"), "no picture here");
    const QByteArray before = project->projectFileBytes();
    // The handler is called directly with a path, so no open dialog takes part in this half. The
    // second half goes through the button and a scripted answer.
    design->btnBaggrungImgClick(editor::BackgroundOrigin::MainWindow, notAPicture);
    EXPECT_TRUE(QFile::exists(picture(QStringLiteral("backImage1.png"))));
    EXPECT_EQ(QImage(picture(QStringLiteral("backImage1.png"))).pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(shape()->image().pixelColor(1, 1), QColor(Qt::blue));
    // Comparing the whole file catches any key written on the way, not just those of this page.
    EXPECT_EQ(project->projectFileBytes(), before);

    // A real picture from the window's own button replaces it, through the picture dialog.
    writePicture(QStringLiteral("green.png"), Qt::green);
    core::ScopedScriptedDialogs dialogs;
    dialogs.answerOpenFile(picture(QStringLiteral("green.png")));
    click(design->btnBaggrungImg);
    EXPECT_EQ(QImage(picture(QStringLiteral("backImage1.png"))).pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(form->LastOpenFolder(), project->dataFolder() + QStringLiteral("billeder/"));
}

// Both the program and the picture are paths that may hold blanks. The fake editor prints each
// argument in brackets on a line of its own, so a path split at a blank would show up as several
// lines instead of one.
TEST_F(PageDesignWindow, EditRunsThePictureEditorWithThePathAsOneArgument)
{
    openWithPagePicture(QStringLiteral("[Side1]\nBricks=1\nOneColor=0\n"), Qt::blue);
    // A fake editor in a folder with blanks writes down the arguments it got.
    QDir(project->folder()).mkpath(QStringLiteral("my tools"));
    const QString editorProgram = project->folder() + QStringLiteral("my tools/paint it");
    const QString argumentsFile = project->folder() + QStringLiteral("args.txt");
    {
        // The inner block closes the script before it is started. That flushes its text to disk,
        // and a file still open for writing cannot be run on Linux.
        QFile script(editorProgram);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > '" + argumentsFile.toUtf8() + "'\n");
    }
    QFile::setPermissions(editorProgram, QFile::permissions(editorProgram) | QFile::ExeOwner);
    core::SettingsIni().writeString(QStringLiteral("QTB/Temp"), QStringLiteral("Billededitor"), editorProgram);
    click(design->btnEdit);
    // The file is read straight after the click, so the test depends on the button's handler not
    // returning before the editor program has ended.
    QFile arguments(argumentsFile);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(arguments.readAll(), "[" + picture(QStringLiteral("backImage1.png")).toUtf8() + "]\n");

    // No editor to start: a message, nothing else.
    core::SettingsIni().writeString(QStringLiteral("QTB/Temp"), QStringLiteral("Billededitor"),
                                    project->folder() + QStringLiteral("missing editor"));
    core::ScopedScriptedDialogs dialogs;
    click(design->btnEdit);
    const QStringList said = dialogs.texts(core::ScriptedDialogService::Kind::Warning);
    // The count is asserted, not just expected, because first() below may not be called on an
    // empty list.
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().startsWith(QStringLiteral("Billedprogrammet kunne ikke startes: ")));

    // Without a page picture there is nothing to edit.
    QFile::remove(picture(QStringLiteral("backImage1.png")));
    dialogs.reset();
    click(design->btnEdit);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Der er ikke indsat noget baggrundsbillede")});
}

// Ticking the box stores the choice in StandardSiden and deletes the page's own effect keys.
// Unticking it does not bring them back: the page gets explicit zeros for PStyleNo, PStyleRandom
// and PStyleChoose, and the earlier PStyle=4 with speed 800 is gone.
TEST_F(PageDesignWindow, RandomEffectForAllPagesTwice)
{
    open(QStringLiteral("[Side1]\nPStyle=4\nPStyleSpeed=800\nPStyleNo=0\nPStyleChoose=1\n"));
    design->showTab(QStringLiteral("Sideskift - effekt"));
    click(design->cbAllRandom);
    EXPECT_TRUE(design->cbAllRandom->isChecked());
    EXPECT_FALSE(design->cbChooseEffect->isChecked());
    EXPECT_EQ(standard("PStyleAllRandom"), QStringLiteral("1"));
    for (const char *key : {"PStyle", "PStyleSpeed", "PStyleNo", "PStyleRandom", "PStyleChoose"})
        EXPECT_EQ(page(1, key), QStringLiteral("-")) << key;

    click(design->cbAllRandom);
    EXPECT_FALSE(design->cbAllRandom->isChecked());
    EXPECT_EQ(standard("PStyleAllRandom"), QStringLiteral("0"));
    for (const char *key : {"PStyleNo", "PStyleRandom", "PStyleChoose"})
        EXPECT_EQ(page(1, key), QStringLiteral("0")) << key;
}

// The click opens the chooser modally, and the runner plays the author inside it. With CheckBox1
// off the effect is stored on page 1 alone, which the last check confirms by finding no PStyle in
// the standard.
TEST_F(PageDesignWindow, ChosenEffectForThisPageOpensTheChooserOnThePage)
{
    open();
    QString caption;
    editor::setModalRunner([&](QDialog *shown) {
        // The runner is asked for each modal dialog, so anything other than the chooser is turned
        // down, and the checks on caption and keys then fail instead of a wrong dialog being used.
        auto *chooser = qobject_cast<editor::TfmPStyle *>(shown);
        if (!chooser)
            return int(QDialog::Rejected);
        caption = chooser->windowTitle();
        chooser->CheckBox1->setChecked(false);
        chooser->lbPStyleClick(5);
        return int(QDialog::Accepted);
    });
    click(design->cbChooseEffect);
    EXPECT_EQ(caption, QStringLiteral("Vælg effekt til sideskiftet"));
    EXPECT_EQ(page(1, "PStyleChoose"), QStringLiteral("1"));
    EXPECT_EQ(page(1, "PStyle"), QStringLiteral("5"));
    // The test never sets a speed, so 1000 is what the chooser stores for a page that had none.
    EXPECT_EQ(page(1, "PStyleSpeed"), QStringLiteral("1000"));
    EXPECT_EQ(standard("PStyle"), QStringLiteral("-"));
}

// The key goes to the page widget and not to the main window. It has to bring the hidden window
// back on its first tab and make the page itself the selected object.
TEST_F(PageDesignWindow, TheMainWindowReachesTheWindow)
{
    open();
    design->hide();
    QTest::keyClick(form->Siden(), Qt::Key_F10);
    EXPECT_TRUE(design->isVisible());
    EXPECT_EQ(design->PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->SelectObject().Ctrl, form->Siden());
}

// A number outside the range and a text are treated differently. Direction 5 is a number but
// belongs to none of the four buttons, so none is ticked, while "x" cannot be read as a number and
// gives the default direction 1.
TEST_F(PageDesignWindow, BadStoredValuesAreReadSafely)
{
    open(QStringLiteral("[Side1]\nTwoColor=1\nOneColor=0\nGDFillDirection=5\nForeColor=blue\n[Side2]\nTwoColor=1\n"
                        "OneColor=0\nGDFillDirection=x\nForeColor=99999999\n"));
    for (QRadioButton *button : {design->RadioButton1, design->RadioButton2, design->RadioButton3, design->RadioButton4})
        EXPECT_FALSE(button->isChecked()) << "no direction for 5";
    EXPECT_EQ(shape()->foreColor(), 0xC08000) << "a colour that is no number reads as the default";
    editor::projectNeighbours().ShowPage(2);
    EXPECT_TRUE(design->RadioButton1->isChecked()) << "text reads as the default 1";
}

// The button's click does not return until the pick has ended, so what ends it must be queued
// beforehand. The zero timer fires inside the event loop that runs during the wait.
TEST_F(PageDesignWindow, APickFromThePageSetsTheFrameColourAndAKeyReleaseEndsThePick)
{
    open();
    QWidget *page = form->Siden();
    const QString framePick = QStringLiteral("FrameColor");

    // A key released on the main window ends the wait: nothing is stored.
    QTimer::singleShot(0, form.get(), [&] {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &release);
    });
    click(design->SpeedButton1);
    EXPECT_FALSE(form->ColorPickMode);
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("Projekt"), framePick));

    // A release on the page takes the page's colour as the frame colour.
    QTimer::singleShot(0, form.get(), [&] {
        // The point lies on the bare page, which has the default colour 0xC08000 here, and this is
        // the value expected as the frame colour both in memory and on disk.
        QTest::mousePress(page, Qt::LeftButton, {}, {300, 400});
        QTest::mouseRelease(page, Qt::LeftButton, {}, {300, 400});
    });
    click(design->SpeedButton1);
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("Projekt"), framePick, -1), 0xC08000);
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Projekt"), framePick, -1), 0xC08000);
}

// ---- The tabs "Sideskiftpile", "Mus" and "Tastatur" ----

namespace {

// Adds to the base fixture readers for any section of the project, in memory and on disk, and a
// way to step spin edits. Comparing the two readers shows whether a change was saved or is only
// held in memory.
class ArrowsKeysAndMouse : public PageDesignWindow
{
protected:
    void openOn(const char *tab, const QString &extra = QString())
    {
        // Made before the project opens, as the program makes it at its start.
        editor::SideDesign();
        open(extra);
        design->showTab(QString::fromUtf8(tab));
    }
    QString key(const char *section, const char *name) const
    {
        return form->ProjectIni().readString(QLatin1String(section), QLatin1String(name), QStringLiteral("-"));
    }
    QString keyOnDisk(const char *section, const char *name) const
    {
        return onDisk().readString(QLatin1String(section), QLatin1String(name), QStringLiteral("-"));
    }
    /// The spin edit stepped with its arrow keys to `value`, as the author does.
    void stepTo(QSpinBox *spin, int value)
    {
        // Stepping by key makes the spin edit report each value on the way, where setValue would
        // jump straight to the last one. The limit of 200 presses ends the loop if a handler keeps
        // pushing the value back or a step passes over the target.
        spin->setFocus();
        for (int guard = 0; spin->value() != value && guard < 200; ++guard)
            QTest::keyClick(spin, spin->value() < value ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(spin->value(), value);
    }
};

} // namespace

// Page 1 has no page before it, so ticking the back arrow is refused: the box goes back and
// HideLeft=1 is stored. HideRight belongs to Side1 alone, which is why the forward arrow returns
// on page 2.
TEST_F(ArrowsKeysAndMouse, TheBackArrowCannotBeShownOnTheFirstPage)
{
    openOn("Sideskiftpile");
    ASSERT_FALSE(design->cbShowLeft->isChecked());
    click(design->cbShowLeft);
    EXPECT_FALSE(design->cbShowLeft->isChecked());
    EXPECT_EQ(keyOnDisk("Side1", "HideLeft"), QStringLiteral("1"));
    EXPECT_TRUE(form->Tilbage()->isHidden());

    // The forward arrow of this page only.
    click(design->cbShowRight);
    EXPECT_EQ(keyOnDisk("Side1", "HideRight"), QStringLiteral("1"));
    EXPECT_TRUE(form->Frem()->isHidden());
    editor::projectNeighbours().ShowPage(2);
    EXPECT_FALSE(form->Frem()->isHidden());
    EXPECT_TRUE(design->cbShowRight->isChecked());

    // Not showing both by default clears older keys and hides what a page does not show.
    click(design->cbShowAll);
    EXPECT_EQ(keyOnDisk("SideskiftPile", "ShowAllArrows"), QStringLiteral("0"));
    EXPECT_FALSE(design->cbShowRight->isChecked());
    EXPECT_TRUE(form->Frem()->isHidden());
}

// Each click changes the size by 10 and the buttons stop at 10, so 30 becomes 20, 10 and 10 again.
// Loading has a higher floor: the stored 10 is shown as 30, and the next larger size is counted
// from the shown 30, giving 40.
TEST_F(ArrowsKeysAndMouse, SmallerStopsAtTenAndAReopenedProjectShowsThirty)
{
    openOn("Sideskiftpile", QStringLiteral("[AB]\nsize=30\n"));
    ASSERT_EQ(form->Frem()->width(), 30);
    const int widths[] = {20, 10, 10};
    for (int width : widths) {
        click(design->btnPilMi);
        EXPECT_EQ(form->Frem()->width(), width);
        EXPECT_EQ(form->Tilbage()->width(), width);
    }
    EXPECT_EQ(keyOnDisk("AB", "size"), QStringLiteral("10"));

    editor::OpenProject(project->projectFile(), -1);
    EXPECT_EQ(form->Frem()->width(), 30);
    EXPECT_EQ(form->Tilbage()->width(), 30);

    click(design->btnPilSt);
    EXPECT_EQ(form->Frem()->width(), 40);
    EXPECT_EQ(keyOnDisk("AB", "size"), QStringLiteral("40"));
}

// A full drive does not take the new size, and the reopening of the project that follows the
// change must not read the older file over it: the size stays in the project, told, and is
// written once there is room.
TEST_F(ArrowsKeysAndMouse, AnArrowSizeAFullDriveDidNotTakeStaysInTheProject)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/small-drive");
    // The test needs a small drive of its own that it can fill. Where one cannot be mounted, the
    // test is skipped and not failed.
    test::SmallDrive drive(folder, "256k");
    if (!drive.mounted())
        GTEST_SKIP() << drive.whyNotMounted();
    {
        // The temporary folder points at the small drive only while the project is made. Files
        // created later by other code go to the usual place and are not hit when the drive is
        // full.
        test::TemporaryFolderOn temporary(folder);
        openOn("Sideskiftpile", QStringLiteral("[AB]\nsize=30\n"));
    }
    core::ScopedScriptedDialogs dialogs;
    drive.fill();
    click(design->btnPilSt);
    // The warning is not shown inside the click but from the event loop, so the loop has to run
    // once before the messages are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Frem()->width(), 40);
    EXPECT_EQ(key("AB", "size"), QStringLiteral("40"));
    EXPECT_EQ(keyOnDisk("AB", "size"), QStringLiteral("30"));
    const QStringList told = dialogs.texts(core::ScriptedDialogService::Kind::Warning);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("Der er ikke plads på drevet."))) << told.first().toStdString();

    drive.free();
    click(design->btnPilSt);
    // 50 and not 40 shows that the second click counted on from the unsaved 40 in memory, and not
    // from the 30 that was still in the file.
    EXPECT_EQ(keyOnDisk("AB", "size"), QStringLiteral("50"));
    // The main window is let go here because the local `drive` ends with the test body, before the
    // fixture's members do, and the project it has open lies on that drive.
    form.reset();
}

// A size from the file may be anything, so it is held between 30 and half the main window's width.
// Zero, a negative number and a text must still give a usable arrow with a picture on it.
TEST_F(ArrowsKeysAndMouse, ArrowSizesFromTheFileAreHeldToTheWindow)
{
    for (const char *size : {"0", "-40", "1000000", "tyve"}) {
        openOn("Sideskiftpile", QStringLiteral("[AB]\nsize=") + QLatin1String(size) + QLatin1Char('\n'));
        EXPECT_GE(form->Frem()->width(), 30) << size;
        // The upper limit itself never falls below 30. In a window 50 wide, half the width would
        // be 25, which is less than the smallest size allowed.
        EXPECT_LE(form->Frem()->width(), std::max(30, form->width() / 2)) << size;
        EXPECT_FALSE(qobject_cast<QLabel *>(form->Frem())->pixmap().isNull()) << size;
    }
}

// A click on a set writes right.png as it is and left.png as its mirror image, and stores
// SArrows=0 for picture arrows. SArrows=1 stands for drawn ones.
TEST_F(ArrowsKeysAndMouse, AnArrowSetBecomesTheProjectsArrowsMirroredOnTheLeft)
{
    openOn("Sideskiftpile");
    QLabel *set = design->findChild<QLabel *>(QStringLiteral("a3"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->pixmap().size(), QSize(25, 25));
    // setChecked() gives no clicked signal, so what depends on a real click does not happen here.
    // The group with the sets is therefore shown by hand before one of its labels is clicked.
    design->rbImageArrow->setChecked(true);
    design->gbImageArrows->show();
    QTest::mouseClick(set, Qt::LeftButton);
    const QImage right(picture(QStringLiteral("right.png")));
    const QImage left(picture(QStringLiteral("left.png")));
    ASSERT_FALSE(right.isNull());
    // Because `right` is known to be a real picture, this comparison also fails when left.png is
    // missing or unreadable.
    EXPECT_EQ(left, right.mirrored(true, false));
    EXPECT_EQ(keyOnDisk("Project", "SArrows"), QStringLiteral("0"));
    EXPECT_TRUE(design->rbImageArrow->isChecked());
    EXPECT_TRUE(design->gbColor->isHidden());

    // A set that is no picture leaves the pictures alone and still chooses picture arrows.
    design->arrowSetClick(QStringLiteral("a9"));
    EXPECT_EQ(QImage(picture(QStringLiteral("right.png"))), right);

    // Back to drawn arrows: the forward arrow is a triangle in the stored colour again.
    click(design->rbStandardArrow);
    EXPECT_EQ(keyOnDisk("Project", "SArrows"), QStringLiteral("1"));
    const QImage drawn = qobject_cast<QLabel *>(form->Frem())->pixmap().toImage();
    // A point a third of the way in at half height lies inside a triangle pointing right, for
    // example (10, 15) in an arrow of 30. The project stores no RColor, so the colour is the
    // default one.
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 3, drawn.height() / 2), QColor(0, 64, 128));
}

// A picture chosen from a file is first shown in a panel, scaled from 10 pixels high to 80.
// Leaving the tab closes the panel without an OK.
TEST_F(ArrowsKeysAndMouse, AnyPictureAsArrowsWaitsInThePanelForOk)
{
    openOn("Baggrund");
    writePicture(QStringLiteral("green.png"), Qt::green);
    core::ScopedScriptedDialogs dialogs;
    dialogs.answerOpenFile(picture(QStringLiteral("green.png")));
    design->showTab(QStringLiteral("Sideskiftpile"));
    design->rbImageArrow->setChecked(true);
    design->gbImageArrows->show();
    QTest::mouseClick(design->imgSelectArrow, Qt::LeftButton);
    EXPECT_TRUE(design->pnlImageArrows->isVisible());
    EXPECT_EQ(design->imgRight->pixmap().height(), 80);
    EXPECT_TRUE(design->rbImageArrow->isChecked());

    // A change of tab puts the panel away.
    design->showTab(QStringLiteral("Mus"));
    EXPECT_FALSE(design->pnlImageArrows->isVisible());
}

// The colours are stored with red lowest, so red is 255 and green is 255 * 256 = 65280. The
// forward arrow has to be redrawn by the same click, without a page change.
TEST_F(ArrowsKeysAndMouse, ArrowColoursAreStoredAndDrawnAtOnce)
{
    openOn("Sideskiftpile");
    answerColour(QColor(0xFF, 0, 0));
    click(design->btnRightColor);
    EXPECT_EQ(keyOnDisk("AB", "RColor"), QStringLiteral("255"));
    const QImage forward = qobject_cast<QLabel *>(form->Frem())->pixmap().toImage();
    EXPECT_EQ(forward.pixelColor(forward.width() / 3, forward.height() / 2), QColor(Qt::red));
    answerColour(QColor(0, 0xFF, 0));
    click(design->btnLeftColor);
    EXPECT_EQ(keyOnDisk("AB", "LColor"), QStringLiteral("65280"));
}

// The switch holds for one press only. Releasing the mouse sets the tag back to 0 and saves the
// arrow's position, even though the arrow was not dragged in between.
TEST_F(ArrowsKeysAndMouse, TheMoveSwitchLetsTheNextPressMoveTheArrowsAndIsCleared)
{
    openOn("Sideskiftpile");
    core::ScopedScriptedDialogs dialogs;
    QTest::mouseClick(design->lbMoveArrows, Qt::LeftButton);
    EXPECT_EQ(design->MoveArrowsTag(), 1);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information).value(0),
              QStringLiteral("Nu kan du flytte sideskiftspilene med musen.\n\nDu kan også bare holde CTRL nede."));
    EXPECT_EQ(form->Frem()->cursor().shape(), Qt::SizeAllCursor);

    QTest::mousePress(form->Tilbage(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(form->canMoveArrow);
    QTest::mouseRelease(form->Tilbage(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(design->MoveArrowsTag(), 0);
    EXPECT_EQ(keyOnDisk("Arrows", "Left"), QString::number(form->Tilbage()->x()));

    // Without the switch a press turns the page instead of moving the arrows.
    QTest::mousePress(form->Tilbage(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(form->canMoveArrow);
    QTest::mouseRelease(form->Tilbage(), Qt::LeftButton, {}, QPoint(5, 5));
}

// Danish is the language at the start, yet Page Up and Page Down keep their English names while
// the arrow keys and "Ingen" are translated.
TEST_F(ArrowsKeysAndMouse, AProjectWithoutKeysShowsTheDefaultKeyNames)
{
    openOn("Tastatur");
    EXPECT_EQ(design->edForward->text(), QStringLiteral("Page Down"));
    EXPECT_EQ(design->edBack->text(), QStringLiteral("Page Up"));
    EXPECT_EQ(design->edPageSound->text(), QStringLiteral("Ingen"));
    EXPECT_EQ(design->edScanMove->text(), QStringLiteral("Pil Op"));
    EXPECT_EQ(design->edScanClick->text(), QStringLiteral("Pil Ned"));
    EXPECT_EQ(design->lbSoundKey->text(), QStringLiteral("Afspil sidelyd"));

    core::setUILanguage(core::Language::English);
    // The names are turned into text when the settings are loaded, so a change of language shows
    // only after another load.
    design->LoadPageDesignSettings();
    EXPECT_EQ(design->edPageSound->text(), QStringLiteral("None"));
    EXPECT_EQ(design->edScanMove->text(), QStringLiteral("Up Arrow"));
    // The language belongs to the whole program and not to this window, so it is put back for the
    // tests that follow. The checks above do not stop the test on failure, so this line is still
    // reached.
    core::setUILanguage(core::Language::Danish);
}

// Numbers that stand for no key, such as -1, 255 and 300, leave the field empty instead of showing
// the default. Only text that is no number, like "abc", falls back to the default key.
TEST_F(ArrowsKeysAndMouse, StoredKeysThatAreNoKeysShowNoName)
{
    openOn("Tastatur", QStringLiteral("[Siden]\nMaxSidetal=2\nSideskiftFremTast=-1\nSideskiftTilbageTast=255\n"
                                      "SoundKey=300\nKanTastLyd=0\n[Project]\nScanMoveKey=abc\nScanClick=226\n"));
    EXPECT_EQ(design->edForward->text(), QString());
    EXPECT_EQ(design->edBack->text(), QString());
    EXPECT_EQ(design->edPageSound->text(), QString());
    EXPECT_EQ(design->edScanMove->text(), QStringLiteral("Pil Op")) << "text reads as the default";
    EXPECT_EQ(design->edScanClick->text(), QStringLiteral("<"));
    open(QStringLiteral("[Siden]\nMaxSidetal=2\nKanTastLyd=1\nSoundKey=65\n"));
    EXPECT_EQ(design->edPageSound->text(), QStringLiteral("None"));
}

// The forward key has its default, Page Down, because the project stores none. The picker must
// compare with that default too, or one key could be given to both directions.
TEST_F(ArrowsKeysAndMouse, TheKeyPickerSetsTheBackKeyAndRefusesTheForwardKey)
{
    openOn("Tastatur");
    core::ScopedScriptedDialogs dialogs;
    QString function;
    editor::setModalRunner([&](QDialog *shown) {
        auto *picker = qobject_cast<media::TfmselectKey *>(shown);
        if (!picker)
            return int(QDialog::Rejected);
        // The runner replaces the modal loop, so the picker has to be shown here to take keys and
        // clicks. Its result() then holds what the OK button set.
        shown->show();
        function = picker->lbFunction->text();
        QTest::keyClick(picker->edKey, Qt::Key_PageDown); // the forward key
        QTest::keyClick(picker->edKey, Qt::Key_Home);
        QTest::mouseClick(picker->btnOk, Qt::LeftButton);
        return picker->result();
    });
    click(design->btnBack);
    EXPECT_EQ(function, QStringLiteral("Sideskift (tilbage)"));
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Denne tast er allerede benyttet")});
    EXPECT_EQ(design->edBack->text(), QStringLiteral("Home"));
    EXPECT_EQ(keyOnDisk("Siden", "SideskiftTilbageTast"), QStringLiteral("36"));

    // Cancel stores nothing; the scan keys go to Project.
    editor::setModalRunner([](QDialog *shown) {
        auto *picker = qobject_cast<media::TfmselectKey *>(shown);
        QTest::keyClick(picker->edKey, Qt::Key_S);
        QTest::mouseClick(picker->btnAbort, Qt::LeftButton);
        return picker->result();
    });
    click(design->btnScanClick);
    EXPECT_EQ(design->edScanClick->text(), QStringLiteral("Pil Ned"));
    EXPECT_EQ(keyOnDisk("Project", "ScanClick"), QStringLiteral("-"));
}

TEST_F(ArrowsKeysAndMouse, KeyboardBoxesWriteTheirKeys)
{
    openOn("Tastatur");
    stepTo(design->seKeypressDelay, 200);
    EXPECT_EQ(keyOnDisk("Project", "keypressDelay"), QStringLiteral("200"));
    click(design->cbKanSideKlarLyd);
    EXPECT_EQ(keyOnDisk("Siden", "KanSideKlarLyd"), QStringLiteral("0"));
    // A click on the text label ticks the box beside it and stores its key, as a click on the box
    // itself would.
    QTest::mouseClick(design->Label14, Qt::LeftButton);
    EXPECT_TRUE(design->cbIgnoreHiddenArrows->isChecked());
    EXPECT_EQ(keyOnDisk("Siden", "IgnoreHiddenArrows"), QStringLiteral("1"));
}

// Only one of the two times can be in use, and setting one turns the other off. Off is shown as 0
// but stored differently: ClickDelay becomes 300 and HoldMouseDelay becomes 1, and the timers get
// these stored values.
TEST_F(ArrowsKeysAndMouse, TheTwoMouseTimesExcludeEachOther)
{
    openOn("Mus", QStringLiteral("[Projekt]\nClickDelay=600\n"));
    EXPECT_EQ(design->seClickDelay->value(), 600);
    EXPECT_EQ(design->seHoldMouseDelay->value(), 0);

    stepTo(design->seClickDelay, 0);
    EXPECT_EQ(keyOnDisk("Projekt", "ClickDelay"), QStringLiteral("300"));
    EXPECT_EQ(form->timers().tiClickDelay->interval(), 300);

    stepTo(design->seHoldMouseDelay, 500);
    EXPECT_EQ(keyOnDisk("Projekt", "HoldMouseDelay"), QStringLiteral("500"));
    EXPECT_EQ(form->timers().tiHoldMouseDelay->interval(), 500);
    // Stepping the hold time up leaves the click time off, in the box as 0 and in the file as 300.
    // Stepping the click time to 900 below then works the other way and turns the hold time off.
    EXPECT_EQ(design->seClickDelay->value(), 0);
    EXPECT_EQ(keyOnDisk("Projekt", "ClickDelay"), QStringLiteral("300"));

    stepTo(design->seClickDelay, 900);
    EXPECT_EQ(keyOnDisk("Projekt", "ClickDelay"), QStringLiteral("900"));
    EXPECT_EQ(design->seHoldMouseDelay->value(), 0);
    EXPECT_EQ(keyOnDisk("Projekt", "HoldMouseDelay"), QStringLiteral("1"));
    EXPECT_EQ(form->timers().tiHoldMouseDelay->interval(), 1);

    // The way back to 0 by hand has to store 1 just as the automatic switch-off does.
    stepTo(design->seHoldMouseDelay, 100);
    stepTo(design->seHoldMouseDelay, 0);
    EXPECT_EQ(keyOnDisk("Projekt", "HoldMouseDelay"), QStringLiteral("1"));
}

// Filling the boxes must not run what an edit by the author runs. In the second case both times
// are set, and if the load counted as an edit, filling in the hold time of 700 would turn the
// click time of 1200 off.
TEST_F(ArrowsKeysAndMouse, TheLoadFillsTheTimesWithoutWritingThem)
{
    const struct
    {
        // The sound delay is stored in milliseconds and shown in seconds, so 3000 gives 3. A
        // negative value gives 0, and a missing or unreadable one gives 1.
        const char *keys;
        int click;
        int hold;
        int sound;
    } cases[] = {
        {"ClickDelay=200\nHoldMouseDelay=1\n", 0, 0, 1},
        {"ClickDelay=1200\nHoldMouseDelay=700\n[Lyd]\nDelay=3000\n", 1200, 700, 3},
        {"ClickDelay=x\n[Lyd]\nDelay=-5000\n", 300, 0, 0},
        {"[Lyd]\nDelay=soon\n", 300, 0, 1},
    };
    for (const auto &c : cases) {
        openOn("Mus", QStringLiteral("[Projekt]\n") + QLatin1String(c.keys));
        const QByteArray before = project->projectFileBytes();
        EXPECT_EQ(design->seClickDelay->value(), c.click) << c.keys;
        EXPECT_EQ(design->seHoldMouseDelay->value(), c.hold) << c.keys;
        EXPECT_EQ(design->seLydDelay->value(), c.sound) << c.keys;
        editor::OpenProject(project->projectFile(), -1);
        EXPECT_EQ(project->projectFileBytes(), before) << c.keys;
    }
}

// "Projekt" and "Project" are two separate sections of the file, and each box writes to a fixed
// one of them. A key moved to the other section would no longer be found.
TEST_F(ArrowsKeysAndMouse, TheCursorIsWrittenAtOnceAndTheMouseBoxesWriteTheirKeys)
{
    openOn("Mus");
    EXPECT_TRUE(design->cbHandPoint->isChecked());
    click(design->cbBigRedCursor);
    EXPECT_EQ(keyOnDisk("Projekt", "ActiveCursor"), QStringLiteral("BigRed"));
    EXPECT_EQ(form->cursorMode(), 1);
    EXPECT_FALSE(design->cbHandPoint->isChecked());
    click(design->cbHandPoint);
    EXPECT_EQ(keyOnDisk("Projekt", "ActiveCursor"), QStringLiteral("Default"));
    EXPECT_EQ(form->cursorMode(), 0);
    EXPECT_EQ(form->Frem()->cursor().shape(), Qt::PointingHandCursor);

    click(design->cbDisable);
    // This ActiveCursor is the page's own key with the value 1, apart from the cursor name the
    // project stores under the same key. While it is set, the choice of the big red cursor is
    // disabled.
    EXPECT_EQ(keyOnDisk("Side1", "ActiveCursor"), QStringLiteral("1"));
    EXPECT_FALSE(design->cbBigRedCursor->isEnabled());
    click(design->cbCenter);
    EXPECT_EQ(keyOnDisk("Project", "CMouse"), QStringLiteral("1"));
    click(design->cbPagechangeOnClick);
    EXPECT_EQ(keyOnDisk("Project", "ExecuteOnMC"), QStringLiteral("1"));
    click(design->cbPagechangeOnClick);
    // Turning this box off deletes the key instead of storing 0.
    EXPECT_EQ(keyOnDisk("Project", "ExecuteOnMC"), QStringLiteral("-"));
}

// Ending the program after the last page and starting over exclude each other, so ticking either
// box deletes the other's key. Unticking AutoTerminate stores 0, while unticking cbNedarv deletes
// its key.
TEST_F(ArrowsKeysAndMouse, PageFlowBoxes)
{
    openOn("Sideskiftpile", QStringLiteral("[Projekt]\nReplay=1\n"));
    EXPECT_TRUE(design->cbGoToFirstPage->isChecked()) << "the page show ticks the boxes";
    click(design->cbAutoTerminate);
    EXPECT_EQ(keyOnDisk("Projekt", "AutoTerminate"), QStringLiteral("1"));
    EXPECT_EQ(keyOnDisk("Projekt", "Replay"), QStringLiteral("-"));
    EXPECT_FALSE(design->cbGoToFirstPage->isChecked());
    click(design->cbGoToFirstPage);
    EXPECT_EQ(keyOnDisk("Projekt", "AutoTerminate"), QStringLiteral("-"));
    EXPECT_FALSE(design->cbAutoTerminate->isChecked());
    click(design->cbAutoTerminate);
    click(design->cbAutoTerminate);
    EXPECT_EQ(keyOnDisk("Projekt", "AutoTerminate"), QStringLiteral("0"));
    EXPECT_EQ(keyOnDisk("Projekt", "Replay"), QStringLiteral("-"));

    click(design->cbNedarv);
    EXPECT_EQ(keyOnDisk("Projekt", "KvibButton"), QStringLiteral("1"));
    click(design->cbNedarv);
    EXPECT_EQ(keyOnDisk("Projekt", "KvibButton"), QStringLiteral("-"));
    click(design->cbTilladSideskiftVedSidelyd);
    EXPECT_EQ(keyOnDisk("Projekt", "AllowPConPS"), QStringLiteral("1"));
    click(design->cbAutoSkift);
    EXPECT_EQ(keyOnDisk("Projekt", "Autoskift"), QStringLiteral("1"));

    // One second is the default and is stored by deleting the key. Zero is a real choice and has
    // to be written, since a missing key would be read as 1 again.
    for (const auto &[seconds, stored] : {std::pair{3, "3000"}, std::pair{1, "-"}, std::pair{0, "0"}}) {
        stepTo(design->seLydDelay, seconds);
        EXPECT_EQ(keyOnDisk("Lyd", "Delay"), QLatin1String(stored)) << seconds;
    }

    // Another page shows the project's flow again.
    form->ProjectIni().writeBool(QStringLiteral("Projekt"), QStringLiteral("Autoskift"), false);
    form->ProjectIni().writeBool(QStringLiteral("Projekt"), QStringLiteral("AllowPConPS"), false);
    form->ProjectIni().writeBool(QStringLiteral("Projekt"), QStringLiteral("Replay"), true);
    editor::projectNeighbours().ShowPage(2);
    EXPECT_FALSE(design->cbAutoSkift->isChecked());
    EXPECT_FALSE(design->cbTilladSideskiftVedSidelyd->isChecked());
    EXPECT_TRUE(design->cbGoToFirstPage->isChecked());
}

// The command reaches the window through the main commands' hook and through the free function.
// Both have to bring up the right tab, and the first also has to show a hidden window.
TEST_F(ArrowsKeysAndMouse, TheKeyboardAndMouseCommandsOpenTheirTabs)
{
    open();
    design->hide();
    editor::mainCommandNeighbours().ShowPageDesignTab(QStringLiteral("Tastatur"));
    EXPECT_TRUE(design->isVisible());
    EXPECT_EQ(design->PageControl1->currentWidget(), design->TabSheet5);
    editor::ShowPageDesignTab(QStringLiteral("Mus"));
    EXPECT_EQ(design->PageControl1->currentWidget(), design->TabSheet4);
    EXPECT_EQ(design->PageControl1->tabText(4), QStringLiteral("Tastatur"));
}

// Undo has to delete the keys the page did not have before, not fill them with the old colours. A
// page given ForeColor=255 would look the same now but would no longer change when the standard
// does.
TEST_F(PageDesignWindow, UndoOfAColourLeavesThePageFollowingTheStandard)
{
    open(QStringLiteral("[StandardSiden]\nForeColor=255\nGradientColor=255\nTwoColor=1\nOneColor=0\nGDFillDirection=3\n"));
    const QByteArray before = project->projectFileBytes();
    answerColour(QColor(0x12, 0x34, 0x56));
    click(design->btnPageColor);
    ASSERT_EQ(page(1, "ForeColor"), QStringLiteral("5649426"));
    auto *undo = editor::Tools1()->findChild<QToolButton *>(QStringLiteral("btnUndo"));
    ASSERT_TRUE(undo);
    undo->click();
    for (const char *key : {"ForeColor", "GradientColor", "OneColor", "TwoColor", "Bricks", "GDFillDirection"})
        EXPECT_EQ(page(1, key), QStringLiteral("-")) << key << ": the page takes it from the standard again";
    // The saved file has to match byte for byte, so leftover keys or empty entries are caught as
    // well. The std::string form makes a mismatch readable in the output.
    EXPECT_EQ(project->projectFileBytes().toStdString(), before.toStdString());
}

// The click ticks the box before the chooser opens, so a cancel has to take back the box as well
// as the keys. The state of cbNoEffect is read beforehand and compared, not assumed.
TEST_F(PageDesignWindow, AnnullerInTheChooserGivesBackTheBoxesAndTheKeys)
{
    open(QStringLiteral("[Side1]\nPStyleNo=1\n"));
    design->showTab(QStringLiteral("Sideskift - effekt"));
    const QByteArray before = project->projectFileBytes();
    const bool noEffect = design->cbNoEffect->isChecked();
    test::cancelTransitionChooserAfterChanges();
    click(design->cbChooseEffect);
    EXPECT_FALSE(design->cbChooseEffect->isChecked());
    EXPECT_EQ(design->cbNoEffect->isChecked(), noEffect);
    EXPECT_EQ(page(1, "PStyleChoose"), QStringLiteral("-"));
    EXPECT_EQ(page(1, "PStyle"), QStringLiteral("-"));
    EXPECT_EQ(project->projectFileBytes().toStdString(), before.toStdString());
}

// A project file that can no longer be read (a pulled stick, its read access taken) is not
// read again as an empty project: the arrow size's reread keeps the document in memory and
// tells why, and once the stick is back the next command writes every page, not an empty
// project over the real one.
TEST_F(ArrowsKeysAndMouse, AProjectFileThatCannotBeReadAgainKeepsEveryPage)
{
    openOn("Sideskiftpile", QStringLiteral("[AB]\nsize=30\n"));
    const QString file = project->projectFile();
    const QString folder = QFileInfo(file).absolutePath();
    const QString away = folder + QStringLiteral("-ude");
    core::ScopedScriptedDialogs dialogs;
    // Renaming the folder makes the project's path vanish while the main window still has it open,
    // so both the save and the reread after the click fail.
    ASSERT_TRUE(QDir().rename(folder, away));
    click(design->btnPilSt);
    // The messages are held in a queue. They are shown here while the folder is still away, before
    // the test gives it its name back.
    core::ShowQueuedMessages();
    ASSERT_TRUE(QDir().rename(away, folder));

    const QStringList said = dialogs.texts(core::ScriptedDialogService::Kind::Warning);
    const QString told = QString::fromUtf8("Projektfilen kunne ikke læses og er ikke ændret: ") + file + QLatin1Char('\n');
    // Other warnings may come from the same click, so it is enough that one of them starts with
    // this text. The reason for the failure follows on the next line and is not compared.
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const QString &text) { return text.startsWith(told); }))
        << said.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(form->ProjectIni().sectionExists(QStringLiteral("Side2")));

    click(design->btnPilSt);
    EXPECT_TRUE(onDisk().sectionExists(QStringLiteral("Side2")));
    EXPECT_TRUE(onDisk().sectionExists(QStringLiteral("ScreenRes")));
    // The first click had raised the size from 30 to 40 in memory only. Reaching 50 here shows
    // that the value survived the failed reread and was saved with the rest.
    EXPECT_EQ(keyOnDisk("AB", "size"), QStringLiteral("50"));
}
