// The picture window "Rediger billeder" on the real main window in edit mode: its buttons
// pressed on a selected picture change the picture file and the object's keys, each with its
// undo step first; the flood fill is finished by a click on the page; the outside editor is
// a script of ours; the resize hint asks before files shrink.

#include "controls/objects/shape2.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/editing/picture_tools.h"
#include "editor/media/hint_panels.h"
#include "editor/objects/undo/undo_restore.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/properties/picture_properties.h"
#include "support/program_path.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// One picture, B1S1, alone on the page. Its 200 × 100 place is the default size in givePicture,
// which writes other sizes over these two keys when a test needs the file and the shown picture to
// differ.
const char *kPicturePage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=B1S1
[B1S1]
left=100
top=100
width=200
height=100
fileext=.png
)";

// Tests run in the same order: givePicture puts a file on the page and selects it, a button of
// `window` is pressed, and the outcome is read back through stored() for the file, key() for the
// object's section and undoTypes() for the undo steps. `messages` answers and records the message
// boxes in place of a user.
class PictureWindow : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        openDanishEditPage(QString::fromUtf8(kPicturePage), QStringLiteral("B1S1"), {200, 100});
        // A failed ASSERT inside the helper returns only from the helper, so SetUp has to stop
        // here itself before it asks for the window.
        if (HasFatalFailure())
            return;
        window = editor::fmEgenskBillede();
        // Tests compare the whole list of messages, so whatever was said while the page opened
        // must be gone first.
        messages.reset();
    }
    void TearDown() override { closeEditPage(); }

    QString pictureFile() const { return project->dataFolder() + QStringLiteral("billeder/B1S1.png"); }

    /// Writes the picture file, shows the page again and selects the picture by a click.
    void givePicture(const QImage &image, QSize shown = {200, 100})
    {
        // The file and the two size keys must be in place before ShowPage, which builds the page
        // from them. `shown` may differ from the file's own size: a 400 × 200 file with {200, 100}
        // is a picture shown at half size.
        ASSERT_TRUE(image.save(pictureFile()));
        form->ProjectIni().writeInteger(QStringLiteral("B1S1"), QStringLiteral("width"), shown.width());
        form->ProjectIni().writeInteger(QStringLiteral("B1S1"), QStringLiteral("height"), shown.height());
        editor::projectNeighbours().ShowPage(1);
        // The picture is looked up again after each ShowPage, because a pointer from an earlier
        // showing need not hold any more.
        picture = form->findChild<QWidget *>(QStringLiteral("B1S1"));
        ASSERT_TRUE(picture);
        QTest::mouseClick(picture, Qt::LeftButton, {}, {5, 5});
        // Moves the manual clock past the double-click time, so that the next click on the picture
        // counts as a new single click.
        clock->pass(1000);
        ASSERT_EQ(form->SelectObject().Ctrl, picture);
        ASSERT_EQ(form->meSelectList(), QStringList{QStringLiteral("B1S1")});
    }
    // Reads the file from disk at each call, so a test sees what a command really saved and not a
    // picture held in memory. A file that cannot be read gives a null image.
    QImage stored() const { return QImage(pictureFile()); }
    // The fallback of -1 is no possible width or height, so a missing key cannot pass for a real
    // value.
    int key(const char *name, int fallback = -1) const
    {
        return form->ProjectIni().readInteger(QStringLiteral("B1S1"), QLatin1String(name), fallback);
    }
    // Gives one entry for each step in the store's history, in its order. A step without an
    // UndoType gives an empty string and still counts in the list.
    QStringList undoTypes() const
    {
        QStringList types;
        for (const QString &entry : editor::undoStore().history())
            types << editor::UndoIni().readString(entry, QStringLiteral("UndoType"), QString());
        return types;
    }

    core::ScopedScriptedDialogs messages;
    // Not owned here: fmEgenskBillede() hands it out, and it keeps its state from one picture to
    // the next.
    editor::TfmEgenskBillede *window = nullptr;
    // Null until givePicture has run, and set anew by each call of it.
    QWidget *picture = nullptr;
};

// The format has no alpha channel, so pixels compare equal to plain opaque colours after the trip
// through a PNG file, which loses nothing.
QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST_F(PictureWindow, IsRegisteredAndTakesPickedColoursIntoBothSwatches)
{
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmEgenskBillede")), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Rediger billeder"));
    // Colour numbers hold red in the lowest byte: 1 + 2 × 256 + 3 × 65536 gives 0x030201, the
    // reverse of the way Qt writes RGB.
    editor::toolWindowHooks(QStringLiteral("TfmEgenskBillede")).takePickedColor(QColor(1, 2, 3));
    EXPECT_EQ(window->shFrame->brushColor(), 0x030201);
    EXPECT_EQ(window->shFloodFill->brushColor(), 0x030201);
}

TEST_F(PictureWindow, AQuarterTurnSwapsWidthAndHeightAHalfTurnKeepsThem)
{
    givePicture(solid({200, 100}, Qt::red));
    QTest::mouseClick(window->btnRotateRight, Qt::LeftButton);
    EXPECT_EQ(key("width"), 100);
    EXPECT_EQ(key("height"), 200);
    EXPECT_EQ(picture->size(), QSize(100, 200));
    EXPECT_EQ(stored().size(), QSize(100, 200));
    // The half turn starts from the already turned 100 × 200 picture, so a command that swapped
    // the sides by mistake would bring back 200 × 100.
    QTest::mouseClick(window->btnRotate180, Qt::LeftButton);
    EXPECT_EQ(key("width"), 100);
    EXPECT_EQ(key("height"), 200);
    EXPECT_EQ(undoTypes().count(QStringLiteral("Cut")), 2);
    // Two steps were stored, one for each turn, so two restores are needed: the first takes back
    // the half turn and leaves 100 × 200, the second brings back 200 × 100.
    editor::RestoreLastUndoEntry();
    editor::RestoreLastUndoEntry();
    EXPECT_EQ(stored().size(), QSize(200, 100));
}

TEST_F(PictureWindow, TwoClicksOnLighterAddFortyAndUndoTakesOneBack)
{
    givePicture(solid({200, 100}, QColor(0, 100, 250)));
    QTest::mouseClick(window->btnLighter, Qt::LeftButton);
    QTest::mouseClick(window->btnLighter, Qt::LeftButton);
    // Each click adds 20 to each channel and stops at 255: 0 and 100 become 40 and 140, while 250
    // would become 290 and is held at 255.
    EXPECT_EQ(stored().pixelColor(10, 10), QColor(40, 140, 255));
    // The main window's progress bar must be hidden again when the work is done.
    EXPECT_TRUE(form->ProgressBar1()->isHidden());
    editor::RestoreLastUndoEntry();
    EXPECT_EQ(stored().pixelColor(10, 10), QColor(20, 120, 255));
    // The picture is selected again after the undo, since the brightness buttons work on the
    // selected object.
    QTest::mouseClick(picture, Qt::LeftButton, {}, {5, 5});
    clock->pass(1000);
    QTest::mouseClick(window->btnDarker, Qt::LeftButton);
    // Darker takes 20 from the file as it now stands, (20, 120, 255). Blue ends at 235 and not at
    // 230, because what was cut off at 255 is lost.
    EXPECT_EQ(stored().pixelColor(10, 10), QColor(0, 100, 235));
}

TEST_F(PictureWindow, ANewPictureStartsTheBrightnessStepAgainFromZero)
{
    givePicture(solid({200, 100}, QColor(0, 100, 200)));
    const int before = window->BrightnessStep; // the window outlives the pictures it served
    QTest::mouseClick(window->btnLighter, Qt::LeftButton);
    QTest::mouseClick(window->btnLighter, Qt::LeftButton);
    // Compared with the value at the start and not with a fixed 40, since the step may already be
    // something else when the test begins.
    EXPECT_EQ(window->BrightnessStep, before + 40);
    const QString other = project->dataFolder() + QStringLiteral("other.png");
    ASSERT_TRUE(solid({100, 100}, Qt::green).save(other));
    // The answer has to be laid ready before the click, because the button asks for a file at
    // once.
    messages.answerOpenFile(other);
    QTest::mouseClick(window->btnNewFile, Qt::LeftButton);
    // Exact green also shows that the old brightness was not carried over: 40 more would have made
    // it (40, 255, 40).
    EXPECT_EQ(stored().pixelColor(10, 10), QColor(Qt::green)) << "the picture was replaced";
    EXPECT_EQ(window->BrightnessStep, 0);
}

TEST_F(PictureWindow, WithNoPictureProgramInstalledEditSaysNoneIsChosenAndOpensTheChoice)
{
    givePicture(solid({200, 100}, Qt::red));
    // An empty folder as the whole program path means that no picture program can be found,
    // whatever is installed on the machine running the test.
    const QString empty = project->folder() + QStringLiteral("no-programs");
    ASSERT_TRUE(QDir().mkpath(empty));
    test::ScopedProgramPath path({empty});
    // A program chosen earlier would be used without a question, so the stored choice has to go as
    // well.
    core::SettingsIni().deleteKey(QStringLiteral("QTB/Temp"), QStringLiteral("Billededitor"));
    QStringList shownDialogs;
    // Takes the place of running a dialog: it notes the class name and answers with Rejected, so
    // nothing is chosen. The name comes from Qt's meta object and therefore carries its
    // namespaces.
    editor::setModalRunner([&](QDialog *dialog) {
        shownDialogs << dialog->metaObject()->className();
        return int(QDialog::Rejected);
    });
    for (QPushButton *button : {window->btnEdit, window->btnEditPaint}) {
        messages.reset();
        shownDialogs.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Der er ikke valgt redigeringsprogram!!")});
        EXPECT_TRUE(messages.texts(Kind::Warning).isEmpty()) << "no attempt to start a program";
        EXPECT_EQ(shownDialogs, QStringList{QStringLiteral("quorelle::editor::TfmEditor")});
        EXPECT_TRUE(button->isEnabled());
    }
    // With no program started the picture is untouched, so no undo step may have been stored for
    // it either.
    EXPECT_FALSE(undoTypes().contains(QStringLiteral("Cut")));
}

TEST_F(PictureWindow, ContrastLeavesWhiteAndTakes128To115)
{
    QImage image = solid({200, 100}, QColor(128, 128, 128));
    // A single white pixel in the grey picture lets one press of the button check both values: 128
    // goes down to 115 while 255 stays.
    image.setPixelColor(150, 50, Qt::white);
    givePicture(image);
    QTest::mouseClick(window->btnContrast, Qt::LeftButton);
    const QImage after = stored();
    EXPECT_EQ(after.pixelColor(0, 0), QColor(115, 115, 115));
    EXPECT_EQ(after.pixelColor(150, 50), QColor(Qt::white));
    EXPECT_TRUE(undoTypes().contains(QStringLiteral("Cut")));
}

TEST_F(PictureWindow, CommandsOnOnePictureSayWhenNoneIsSelected)
{
    givePicture(solid({200, 100}, Qt::red));
    // Only the main window's selection is cleared; the picture and its file stay on the page, so
    // the last check can show that the file was left alone.
    form->SelectObject().Ctrl = nullptr;
    for (QPushButton *button : {window->btnLighter, window->btnDarker, window->btnContrast})
        QTest::mouseClick(button, Qt::LeftButton);
    // One message for each of the three buttons and nothing besides, as the whole list is
    // compared.
    EXPECT_EQ(messages.texts(Kind::Information), QStringList(3, QStringLiteral("Klik først på et billede")));
    EXPECT_EQ(stored().pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(PictureWindow, AShadowOfWidthOneUsesTwoAndWidthZeroDoesNothing)
{
    givePicture(solid({200, 100}, Qt::red));
    window->rbShadow->click();
    // Choosing the shadow puts its own suggested width, 14, in the box. The edge suggests 5 in the
    // next test, so a width must be set after the radio button is clicked, not before.
    EXPECT_EQ(window->seFrameWidth->value(), 14);
    window->seFrameWidth->setValue(0);
    QTest::mouseClick(window->btnFrame, Qt::LeftButton);
    EXPECT_EQ(stored().size(), QSize(200, 100));
    window->seFrameWidth->setValue(1);
    QTest::mouseClick(window->btnFrame, Qt::LeftButton);
    // A shadow makes the picture larger: the width of 1 is raised to 2, which gives 200 + 2 by 100
    // + 2. The file, the shown control and the stored width must all follow.
    EXPECT_EQ(stored().size(), QSize(202, 102));
    EXPECT_EQ(picture->size(), QSize(202, 102));
    EXPECT_EQ(key("width"), 202);
}

TEST_F(PictureWindow, AnEdgeFramesThePictureInTheDialogColour)
{
    givePicture(solid({200, 100}, Qt::red));
    // The frame takes its colour from the main window's colour dialog, so the colour is set there
    // and no dialog is opened.
    form->ColorDialog1()->setCurrentColor(Qt::blue);
    window->rbEdge->click();
    EXPECT_EQ(window->seFrameWidth->value(), 5);
    QTest::mouseClick(window->btnFrame, Qt::LeftButton);
    const QImage after = stored();
    // The edge is drawn over the picture's own border and the size stays. With a width of 5 the
    // point (0, 50) lies in the left edge, while (100, 50) in the middle keeps its red.
    EXPECT_EQ(after.size(), QSize(200, 100));
    EXPECT_EQ(after.pixelColor(0, 50), QColor(Qt::blue));
    EXPECT_EQ(after.pixelColor(100, 50), QColor(Qt::red));
}

TEST_F(PictureWindow, TransparencyOnWritesTheCornerColourAndOffDeletesTheKey)
{
    QImage image = solid({200, 100}, Qt::red);
    // The colour is taken from this one pixel, second from the left in the bottom row. The rest is
    // red, so a sample from any other point would give another number.
    image.setPixelColor(1, 99, QColor(10, 20, 30));
    givePicture(image);
    window->cbTransperant->click();
    EXPECT_TRUE(form->ProjectIni().readBool(QStringLiteral("B1S1"), QStringLiteral("Transperant"), false));
    // Red in the lowest byte again: 30, 20 and 10 are 1E, 14 and 0A, read from blue to red.
    EXPECT_EQ(key("TransperantColor"), 0x1E140A);
    EXPECT_EQ(window->shTransparent->brushColor(), 0x1E140A);
    window->cbTransperant->click();
    // Off means that the key is gone, not that it holds false.
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("B1S1"), QStringLiteral("Transperant")));
    // One step for switching on and one for switching off.
    EXPECT_EQ(undoTypes().count(QStringLiteral("Transperant")), 2);
}

TEST_F(PictureWindow, AStoredTransparentColourOfTextFallsBackToThePicturesOwn)
{
    QImage image = solid({200, 100}, Qt::red);
    image.setPixelColor(1, 99, QColor(10, 20, 30));
    givePicture(image);
    // Text where a colour number belongs cannot be used, so the colour must come from the
    // picture's pixel (1, 99), just as when no colour is stored.
    form->ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("TransperantColor"), QStringLiteral("lyseblå"));
    window->cbTransperant->click();
    EXPECT_EQ(key("TransperantColor"), 0x1E140A);
}

TEST_F(PictureWindow, AFloodFillOnAPictureShownAtHalfSizeFillsFromTwiceTheClickPoint)
{
    // Left half red, right half blue. Shown at half size, the click at (150, 50) means (300, 100)
    // in the file and lies in the blue; taken unscaled it would lie in the red and fill the wrong
    // half.
    QImage image = solid({400, 200}, Qt::red);
    for (int y = 0; y < 200; ++y)
        for (int x = 200; x < 400; ++x)
            image.setPixelColor(x, y, Qt::blue);
    givePicture(image, {200, 100});
    form->ColorDialog1()->setCurrentColor(Qt::green);
    // The button changes nothing in the picture yet. It only turns the mode on, and the next click
    // on the picture does the fill and turns the mode off again.
    QTest::mouseClick(window->btnFloodFill, Qt::LeftButton);
    EXPECT_TRUE(form->FloodFillMode);
    QTest::mouseClick(picture, Qt::LeftButton, {}, {150, 50});
    EXPECT_FALSE(form->FloodFillMode);
    const QImage after = stored();
    // The far corner shows that the fill spread through the whole blue half, and (10, 10) that it
    // stopped at the red.
    EXPECT_EQ(after.pixelColor(399, 199), QColor(Qt::green));
    EXPECT_EQ(after.pixelColor(10, 10), QColor(Qt::red));
    editor::RestoreLastUndoEntry();
    EXPECT_EQ(stored().pixelColor(399, 199), QColor(Qt::blue));
}

TEST_F(PictureWindow, TheOutsideEditorsNewProportionsShowAtTheOldHeight)
{
    givePicture(solid({200, 100}, Qt::red));
    const QString wide = project->folder() + QStringLiteral("wide.png");
    ASSERT_TRUE(solid({300, 100}, Qt::blue).save(wide));
    const QString script = project->folder() + QStringLiteral("fake-editor.sh");
    {
        // The inner block closes the file before the script is run; until then the text may not be
        // on disk, and a file open for writing may be refused as a program.
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script copies the wide picture over the file named by its first argument, as a user
        // would who saves under the same name. Only %1 is filled in here; $1 is left for the
        // shell.
        file.write(QStringLiteral("#!/bin/sh\ncp '%1' \"$1\"\n").arg(wide).toUtf8());
    }
    // Without the owner's execute right the script could not be started, which is the case the
    // next test relies on.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    core::SettingsIni().writeString(QStringLiteral("QTB/Temp"), QStringLiteral("Billededitor"), script);
    QTest::mouseClick(window->btnEdit, Qt::LeftButton);
    // The height is kept and the width follows the new file: 300 / 100 × 100 gives 300.
    EXPECT_EQ(picture->height(), 100);
    EXPECT_EQ(picture->width(), 300);
    EXPECT_EQ(key("width"), 300);
    // A child never counts as visible while its window is hidden, so the picture is asked for only
    // when the main window itself is on screen.
    EXPECT_TRUE(picture->isVisible() || !form->isVisible());
    EXPECT_TRUE(window->btnEdit->isEnabled());
    EXPECT_TRUE(undoTypes().contains(QStringLiteral("Cut")));
}

TEST_F(PictureWindow, AnEditorThatCannotStartSaysSoAndGivesTheButtonsBack)
{
    givePicture(solid({200, 100}, Qt::red));
    const QString notRunnable = project->folder() + QStringLiteral("not-a-program.sh");
    {
        QFile file(notRunnable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text is a proper script, but the file never gets the execute right.
        file.write("#!/bin/sh\n");
    }
    // Three ways for a start to fail: a folder, a file that may not be executed and a path where
    // nothing lies. Each must give exactly one warning, hence the reset on each round.
    for (const QString &program : {project->folder(), notRunnable, project->folder() + QStringLiteral("missing")}) {
        messages.reset();
        core::SettingsIni().writeString(QStringLiteral("QTB/Temp"), QStringLiteral("Billededitor"), program);
        QTest::mouseClick(window->btnEdit, Qt::LeftButton);
        const QStringList warnings = messages.texts(Kind::Warning);
        ASSERT_EQ(warnings.size(), 1) << program.toStdString();
        EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("Billedprogrammet kunne ikke startes:")));
        EXPECT_TRUE(window->btnEdit->isEnabled());
        EXPECT_TRUE(window->btnEditPaint->isEnabled());
        EXPECT_EQ(picture->size(), QSize(200, 100));
    }
}

TEST_F(PictureWindow, TheEditorNeedsEditMode)
{
    givePicture(solid({200, 100}, Qt::red));
    form->setEditMode(false);
    QTest::mouseClick(window->btnEdit, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
}

TEST_F(PictureWindow, FitToThePageAsksForAPictureOrAVideo)
{
    givePicture(solid({200, 100}, Qt::red));
    // The page itself is selected, which is neither a picture nor a video.
    form->SelectObject().Ctrl = form->Siden();
    QTest::mouseClick(window->btnTilpasTilSide, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Klik først på et billede eller en video")});
    core::setUILanguage(core::Language::English);
    QTest::mouseClick(window->btnTilpasTilSide, Qt::LeftButton);
    // The messages were not reset after the Danish one, so the English one is the last in the
    // list.
    EXPECT_EQ(messages.texts(Kind::Information).last(), QStringLiteral("First click a picture or a video"));
}

// Every row of the first tab is named in the author's language: the fill row read "Fyld" with
// English chosen.
TEST_F(PictureWindow, EveryRowOfTheEditTabIsNamedInTheChosenLanguage)
{
    const struct
    {
        core::Language language;
        QStringList rows;
    } cases[] = {
        {core::Language::Danish,
         {"Roter", "Spejl", "Lysstyrke", "Beskær/Kopier", "Fyld", "Synlig", "Rediger i Editor", "Gennemsigtig farve",
          "Skift billede", "Opdel"}},
        {core::Language::English,
         {"Rotate", "Mirror", "Brightness", "Crop/Copy", "Fill", "Visible", "Edit in editor", "Transparent colour",
          "Change picture", "Split"}},
    };
    auto *tab = window->findChild<QWidget *>(QStringLiteral("TabSheet1"));
    ASSERT_TRUE(tab);
    for (const auto &c : cases) {
        core::setUILanguage(c.language);
        // The language must be set before this call, which writes the captions in the language
        // then in force.
        window->TranslateEgenskBilledeForm();
        // The rows' names as the grid lays them out, top to bottom.
        auto *grid = qobject_cast<QGridLayout *>(tab->layout());
        ASSERT_TRUE(grid);
        // Rows without a label in the first column are skipped, so the list holds just the names,
        // and a missing, extra or misplaced row makes it differ.
        QStringList shown;
        for (int row = 0; row < grid->rowCount(); ++row)
            if (QLayoutItem *item = grid->itemAtPosition(row, 0))
                if (auto *label = qobject_cast<QLabel *>(item->widget()))
                    shown << label->text();
        EXPECT_EQ(shown, c.rows);
    }
    // The language and the window's captions are set back, since other tests here expect Danish
    // texts.
    core::setUILanguage(core::Language::Danish);
    window->TranslateEgenskBilledeForm();
}

TEST_F(PictureWindow, FitToThePageKeepsTheMarginOfTheArrangeTab)
{
    givePicture(solid({200, 100}, Qt::red));
    // With the margin taken off there is room for 700 × 500. A picture twice as wide as high would
    // need 1000 for the full height, so the width decides.
    window->seMargen->setValue(50);
    QTest::mouseClick(window->btnTilpasTilSide, Qt::LeftButton);
    // 800 × 600 less twice the margin, at the picture's proportions.
    EXPECT_EQ(picture->size(), QSize(700, 350));
}

TEST_F(PictureWindow, ResizeShrinksTheFileAfterTheHintSaysGoOn)
{
    // The file may stay up to 1536 / 600 times the shown size.
    givePicture(solid({1200, 600}, Qt::red), {200, 100});
    int asked = 0;
    editor::setModalRunner([&](QDialog *dialog) {
        ++asked;
        auto *info = qobject_cast<editor::TfmInfo *>(dialog);
        // isVisibleTo asks whether the panel would show once the dialog does, so it holds whether
        // or not the dialog is on screen.
        EXPECT_TRUE(info && info->pnlResize->isVisibleTo(info) && !info->pnlBrowse->isVisibleTo(info));
        if (info)
            info->SpeedButton1->click();
        // The click on the button has already set the dialog's result; it is passed on as if the
        // dialog had been run.
        return dialog->result();
    });
    QTest::mouseClick(window->btnResize, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    // At 200 wide the limit is 200 × 1536 / 600 = 512, so a file of 1200 is well above it. The
    // test asks only that the file became smaller.
    EXPECT_LT(stored().width(), 1200);
}

// ---- the hint panels ---------------------------------------------------------------------

class HintPanels : public PictureWindow
{
protected:
    // A missing key reads as true: a hint is shown until it has been turned off.
    bool setting(const char *key) { return core::SettingsIni().readBool(QStringLiteral("QTB"), QLatin1String(key), true); }
    /// Runs the next hint with `act` on its window.
    void answerWith(std::function<void(editor::TfmInfo &)> act)
    {
        // `act` is copied into the runner, which is called long after this function has returned.
        // `shown` counts on through later calls of answerWith, and counts other dialogs too,
        // though `act` is run only on a hint window.
        editor::setModalRunner([this, act](QDialog *dialog) {
            ++shown;
            auto *info = qobject_cast<editor::TfmInfo *>(dialog);
            if (info)
                act(*info);
            return dialog->result();
        });
    }
    int shown = 0;
};

TEST_F(HintPanels, OkWithTheDragBoxTickedTurnsTheHintOffUntickedKeepsIt)
{
    // The drag hint's box starts ticked, so OK alone turns the hint off.
    answerWith([](editor::TfmInfo &info) { info.SpeedButton4->click(); });
    editor::BrowseInfoUser();
    EXPECT_FALSE(setting("BrowseInfoUser"));
    // The hint is now off, so the second call must return without reaching the runner and the
    // count stays at 1.
    editor::BrowseInfoUser();
    EXPECT_EQ(shown, 1);

    core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("BrowseInfoUser"), true);
    answerWith([](editor::TfmInfo &info) {
        // A click on the ticked box takes the tick away, and OK then leaves the setting on.
        info.cbBrowser->click();
        info.SpeedButton4->click();
    });
    editor::BrowseInfoUser();
    EXPECT_TRUE(setting("BrowseInfoUser"));
}

TEST_F(HintPanels, TheCloseBoxCancelsTheResize)
{
    answerWith([](editor::TfmInfo &info) { info.close(); });
    // Closing the window counts as Cancel, and with no tick made the question is asked again next
    // time.
    EXPECT_FALSE(editor::ResizeAskUser());
    EXPECT_TRUE(setting("ResizeAskUser"));
}

TEST_F(HintPanels, TickedAndCancelStopsThisResizeAndLaterOnesGoOnWithoutAsking)
{
    givePicture(solid({1200, 600}, Qt::red), {200, 100});
    answerWith([](editor::TfmInfo &info) {
        // Unlike the drag hint's box, this one starts empty, so the click sets the tick. The tick
        // is stored even though the answer is Cancel.
        info.cbResize->click();
        info.SpeedButton2->click();
    });
    QTest::mouseClick(window->btnResize, Qt::LeftButton);
    EXPECT_EQ(stored().width(), 1200);
    EXPECT_FALSE(setting("ResizeAskUser"));
    QTest::mouseClick(picture, Qt::LeftButton, {}, {5, 5});
    clock->pass(1000);
    QTest::mouseClick(window->btnResize, Qt::LeftButton);
    // Still the one question from the first press: the second resize went straight on and shrank
    // the file.
    EXPECT_EQ(shown, 1);
    EXPECT_LT(stored().width(), 1200);
}

TEST_F(HintPanels, TheMainWindowsResizeOfAButtonPictureAsksThroughTheHint)
{
    givePicture(solid({200, 100}, Qt::red));
    // A plain widget stands in for the button, as only its object name and its being selected are
    // set up here. The main window is its parent and deletes it.
    auto *button = new QWidget(form.get());
    button->setObjectName(QStringLiteral("K1S1"));
    form->SelectObject().Ctrl = button;
    answerWith([](editor::TfmInfo &info) { info.SpeedButton2->click(); });
    editor::Resizebilledet2Click(*form);
    EXPECT_EQ(shown, 1);
    // Cancel without a tick stops the resize but keeps the question for later.
    EXPECT_TRUE(setting("ResizeAskUser"));
}

TEST_F(HintPanels, CaptionsFollowTheLanguage)
{
    editor::TfmInfo info(editor::TfmInfo::Panel::Resize);
    EXPECT_EQ(info.SpeedButton1->text(), QStringLiteral("Fortsæt"));
    EXPECT_EQ(info.cbResize->text(), QStringLiteral("Vis ikke denne besked mere."));
    core::setUILanguage(core::Language::English);
    info.TranslateInfoForm();
    EXPECT_EQ(info.SpeedButton1->text(), QStringLiteral("Next"));
    EXPECT_EQ(info.SpeedButton2->text(), QStringLiteral("Cancel"));
    // The dialog was made for the resize panel, yet the other panel's box must be translated too.
    EXPECT_EQ(info.cbBrowser->text(), QStringLiteral("Do not show this message anymore."));
}

} // namespace
