// The button window on a page of the real main window in edit mode: filled by a press on a
// button, its commands clicked on the selected buttons, and the pictures laid on buttons by
// files, pastes, drops, the link panel and the dotted cut frame, each with its undo entry.

#include "controls/objects/shape2.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/base/windows_color.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/picture_fixtures.h"
#include "core/pictures/png_picture.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/main_window_services.h"
#include "editor/common/pictures/picture_optimiser.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/link_panel.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/editing/drop_files.h"
#include "editor/objects/button_image.h"
#include "editor/objects/undo/fm_undo.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/start_form.h"
#include "editor/properties/button_form.h"
#include "editor/properties/picture_properties.h"
#include "platform/timer.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <QCheckBox>
#include <QGroupBox>
#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Two 100 × 50 buttons, the second with its own mouse-over colour, and a 200 × 100 picture
// shown at its own size.
const char *kButtonPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=K1S1 K2S1 B1S1
[K1S1]
left=20
top=20
width=100
height=50
Caption=Ja~ ~Nej~
[K2S1]
left=20
top=100
width=100
height=50
MouseOverColor=255
[B1S1]
left=300
top=300
width=200
height=100
fileext=.png
)";

// The exact Danish text the window's commands show, as an information message, when the selection
// holds no button. The double click on the dotted frame uses the same words, so a change of
// wording has to be made in one place here.
const QString kNoButton = QStringLiteral("Klik først på en knap");

// GoogleTest builds a new fixture for each test, so a test starts with its own scripted dialogs
// and looked-up pointers. The objects are fetched by the section names of the page above, K1S1,
// K2S1 and B1S1; renaming a section there breaks the lookups.
class ButtonWindow : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        // The page is opened before the picture file is rewritten below. The widget therefore goes
        // on showing what it loaded, while code that reads the file finds the two halves.
        openDanishEditPage(QString::fromUtf8(kButtonPage), QStringLiteral("B1S1"), {200, 100});
        // An ASSERT that fails inside the helper returns from the helper alone, so the failure has
        // to be asked for here before the page is used.
        if (HasFatalFailure())
            return;
        // The picture's left half is green, its right half blue.
        QImage halves(200, 100, QImage::Format_RGB32);
        // Two clearly different halves show which part of the picture a copy took: columns 0 to 99
        // are green, 100 to 199 blue.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                halves.setPixel(x, y, x < 100 ? qRgb(0, 200, 0) : qRgb(0, 0, 200));
        // Overwrites the file the page has already loaded. The dotted frame test relies on the new
        // pixels, the colour pick test on the old ones still being shown.
        ASSERT_TRUE(halves.save(billeder(QStringLiteral("B1S1.png"))));
        window = editor::fmButton();
        ASSERT_TRUE(window);
        // The three objects are children of the form and belong to it, so the fixture keeps plain
        // pointers and deletes nothing. A name that is not found gives null, which the assertion
        // below catches.
        k1 = form->findChild<controls::TZelbutton *>(QStringLiteral("K1S1"));
        k2 = form->findChild<controls::TZelbutton *>(QStringLiteral("K2S1"));
        picture = form->findChild<QWidget *>(QStringLiteral("B1S1"));
        ASSERT_TRUE(k1 && k2 && picture);
        // Done last, so that undo entries or messages from opening the page are not counted as the
        // test's own.
        editor::undoStore().reset();
        messages.reset();
    }
    // GoogleTest runs this even after a fatal failure in SetUp, and window is then still null if
    // the page did not open.
    void TearDown() override { closeEditPage(window); }

    // Full path of a file in the data folder's picture directory. A button's picture lies there
    // under the button's own name, K1S1.png for K1S1, and its animation as K1S1_V with the ending
    // of its type.
    QString billeder(const QString &file) const { return project->dataFolder() + QStringLiteral("billeder/") + file; }

    /// The main window's selection list holds `names`; the first is the current selection.
    void select(const QStringList &names)
    {
        // List and current object are set separately because commands may use either. Naming B1S1
        // first gives a current object that is no button while buttons are still in the list. No
        // mouse press is sent, so this does not go through the path that clickObject tests.
        form->setMeSelectList(names);
        form->SelectObject().Ctrl = form->findChild<QWidget *>(names.value(0));
        form->SelectObject().sTag.clear();
    }

    /// A press and release of the left button on a page object, as the author clicks it.
    void clickObject(QWidget *object, QPoint at = QPoint(5, 5))
    {
        QTest::mousePress(object, Qt::LeftButton, {}, at);
        QTest::mouseRelease(object, Qt::LeftButton, {}, at);
        // Timers run on the test's own clock, so what the click has scheduled within the next 1000
        // is run here and now, with no real waiting and no dependence on the machine's speed.
        clock->clock.advance(1000);
        platform::fireDueTimers();
    }

    QStringList undoTypes() const
    {
        // Each history entry is the name of a section in the undo ini, and its type is read from
        // there. An entry without a type adds an empty string instead of being left out, so a
        // comparison of the list still notices it.
        QStringList types;
        for (const QString &entry : editor::undoStore().history())
            types << editor::UndoIni().readString(entry, QStringLiteral("UndoType"), QString());
        return types;
    }

    QString key(const QString &section, const QString &name) const
    {
        return form->ProjectIni().readString(section, name, QStringLiteral("<none>"));
    }

    /// The colour dialog answers with `colour` when a command opens it.
    static void answerColourDialog(const QColor &colour)
    {
        // The runner is handed the dialog in place of a user. The colour is captured by value
        // because the runner is called after this function has returned.
        editor::setModalRunner([colour](QDialog *dialog) {
            // Dialogs of another kind are accepted with whatever they already hold.
            if (auto *colours = qobject_cast<QColorDialog *>(dialog))
                colours->setCurrentColor(colour);
            return int(QDialog::Accepted);
        });
    }

    // Collects the messages shown and holds the answers given in advance. An answer has to be set
    // before the click that asks for it, because the dialog runs inside that click.
    core::ScopedScriptedDialogs messages;
    editor::TfmButton *window = nullptr;
    controls::TZelbutton *k1 = nullptr;
    controls::TZelbutton *k2 = nullptr;
    QWidget *picture = nullptr;
};

// Covers the window's scaling and the filling from the project's keys, first with stored values
// and then with defaults.
TEST_F(ButtonWindow, IsRegisteredAtItsSizeAndAPressOnAButtonFillsIt)
{
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmButton")), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Rediger Knapper"));
    // The size follows the screen's dots per inch: 144 is one and a half times 96, so 456 × 344
    // becomes 684 × 516.
    EXPECT_EQ(editor::ButtonFormClientSize(96), QSize(456, 344));
    EXPECT_EQ(editor::ButtonFormClientSize(144), QSize(684, 516));
    // The caption group is the client width less 7, its memo less 30.
    window->resize(500, 344);
    // The widths are read after the window is shown and its events are handled, since a hidden
    // widget's resize event is held back until then.
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->GroupBox1->width(), 493);
    EXPECT_EQ(window->edText->width(), 470);

    // The keys are written after the page was opened, so the press has to read them from the
    // project and not from the button's state at loading.
    form->ProjectIni().writeBool(QStringLiteral("K1S1"), QStringLiteral("SendText"), true);
    form->ProjectIni().writeInteger(QStringLiteral("K1S1"), QStringLiteral("Margen"), 7);
    clickObject(k1);
    // The mark ~ ends a line and a line of one space stands for an empty one: "Ja~ ~Nej~" gives
    // Ja, an empty line and Nej.
    EXPECT_EQ(window->edText->toPlainText(), QStringLiteral("Ja\n\nNej"));
    EXPECT_TRUE(window->cbTextSender->isChecked());
    EXPECT_TRUE(window->cbSHBorder->isChecked()) << "SHBorder defaults to true";
    EXPECT_TRUE(window->cbVisible->isChecked());
    EXPECT_EQ(window->seMargen->value(), 7);
    // The flag has to be down again once the window is filled.
    EXPECT_FALSE(window->updating);

    clickObject(k2);
    EXPECT_TRUE(window->edText->toPlainText().isEmpty());
    // K2S1 is 100 wide, so its default is 5. The box held 7 from K1S1, so this also shows that a
    // value from the previous button is not left behind.
    EXPECT_EQ(window->seMargen->value(), 5) << "a twentieth of the width without Margen";
}

// The reverse of the filling above: lines typed in the memo go back to the stored form, in the
// project and on the button alike.
TEST_F(ButtonWindow, TypedLinesBecomeTheCaptionWithItsUndoStep)
{
    window->show();
    clickObject(k2);
    // Keyboard focus needs an active window, so this comes before the memo is given focus.
    QApplication::setActiveWindow(window);
    QTest::mouseClick(window->edText->viewport(), Qt::LeftButton);
    window->edText->setFocus();
    ASSERT_TRUE(window->edText->hasFocus());
    QTest::keyClicks(window->edText, QStringLiteral("Ja"));
    QTest::keyClick(window->edText, Qt::Key_Return);
    QTest::keyClick(window->edText, Qt::Key_Return);
    QTest::keyClicks(window->edText, QStringLiteral("Nej"));
    // Ja, Return, Return, Nej makes three lines. The empty middle one is written as a space
    // between the marks, which is how loading recognises it.
    EXPECT_EQ(key(QStringLiteral("K2S1"), QStringLiteral("Caption")), QStringLiteral("Ja~ ~Nej~"));
    EXPECT_EQ(k2->caption(), QStringLiteral("Ja~ ~Nej~"));
    // Seven keystrokes leave a single undo entry, so one undo covers the typing as a whole.
    EXPECT_EQ(undoTypes(), QStringList{QStringLiteral("ButtonCaption")});

    // Outside edit mode the caption is not stored.
    form->setEditMode(false);
    // The memo still accepts the key outside edit mode; it is the storing that must not happen.
    QTest::keyClicks(window->edText, QStringLiteral("!"));
    EXPECT_EQ(key(QStringLiteral("K2S1"), QStringLiteral("Caption")), QStringLiteral("Ja~ ~Nej~"));
}

TEST_F(ButtonWindow, AlignmentButtonsPlaceTheCaptionAndMiddleDeletesTheKey)
{
    select({QStringLiteral("K1S1"), QStringLiteral("K2S1")});
    // The stored numbers do not follow the order on the page: 2 is top and 0 is bottom. Middle is
    // the default and is stored by having no key. It comes last so that there is a key left by
    // bottom to delete.
    const struct {
        QPushButton *button;
        const char *stored;
        controls::TAlignTextET alignment;
    } cases[] = {
        {window->btnAlignTop, "2", controls::atTop},
        {window->btnAlignBottom, "0", controls::atBottom},
        {window->btnAlignMiddle, "<none>", controls::atMiddle},
    };
    for (const auto &c : cases) {
        QTest::mouseClick(c.button, Qt::LeftButton);
        for (controls::TZelbutton *b : {k1, k2}) {
            EXPECT_EQ(key(b->objectName(), QStringLiteral("TAlignV")), QLatin1String(c.stored));
            EXPECT_EQ(b->textAlignment(), c.alignment);
        }
    }
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ButtonWindow, ColourCommandsChangeOnlyTheSelectedButtons)
{
    // The picture comes first and so is the current object. The commands have to find the buttons
    // through the list, not through the current object.
    select({QStringLiteral("B1S1"), QStringLiteral("K1S1"), QStringLiteral("K2S1")});
    answerColourDialog(QColor(0, 0, 255));
    QTest::mouseClick(window->btnNormalColor, Qt::LeftButton);

    // Windows colour numbers keep red in the lowest byte, so red is 255 and blue is 255 × 65536 =
    // 16711680. The project stores them as decimal text.
    const QString blue = QString::number(core::colorToWindows(QColor(0, 0, 255)));
    EXPECT_EQ(key(QStringLiteral("K1S1"), QStringLiteral("Color")), blue);
    EXPECT_EQ(key(QStringLiteral("K2S1"), QStringLiteral("Color")), blue);
    // K1S1's mouse-over colour read as the system face: it follows the new face.
    EXPECT_EQ(key(QStringLiteral("K1S1"), QStringLiteral("MouseOverColor")), blue);
    EXPECT_EQ(k1->colorOver(), core::colorToWindows(QColor(0, 0, 255)));
    // K2S1 has a mouse-over colour of its own in the page, so a new face colour must leave it
    // alone.
    EXPECT_EQ(key(QStringLiteral("K2S1"), QStringLiteral("MouseOverColor")), QStringLiteral("255"));
    EXPECT_EQ(k2->colorOver(), 255);
    EXPECT_EQ(key(QStringLiteral("B1S1"), QStringLiteral("Color")), QStringLiteral("<none>"));
    // One entry for each changed button, and none for the picture that was selected with them.
    EXPECT_EQ(undoTypes(), (QStringList{QStringLiteral("FarveButton"), QStringLiteral("FarveButton")}));
    EXPECT_EQ(form->SelectObject().Ctrl, picture) << "the selection the command found stays";

    answerColourDialog(QColor(255, 0, 0));
    QTest::mouseClick(window->btnMouseOverColor, Qt::LeftButton);
    EXPECT_EQ(key(QStringLiteral("K2S1"), QStringLiteral("MouseOverColor")), QStringLiteral("255"));
    // Red is 255, which K2S1 held already, so it is K1S1 that shows the new colour arriving: its
    // mouse-over colour was blue until this command.
    EXPECT_EQ(k1->colorDown(), 255);
    EXPECT_EQ(key(QStringLiteral("B1S1"), QStringLiteral("MouseOverColor")), QStringLiteral("<none>"));

    answerColourDialog(QColor(0, 255, 0));
    QTest::mouseClick(window->btnFontColor, Qt::LeftButton);
    EXPECT_EQ(k1->fontColor(), core::colorToWindows(QColor(0, 255, 0)));
    EXPECT_EQ(key(QStringLiteral("K2S1"), QStringLiteral("FontColor")),
              QString::number(core::colorToWindows(QColor(0, 255, 0))));
    EXPECT_EQ(key(QStringLiteral("B1S1"), QStringLiteral("FontColor")), QStringLiteral("<none>"));
    // A picture among the selected objects is passed over without a message as long as a button is
    // selected too.
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ButtonWindow, WithoutAButtonTheCommandsSayClickAButtonFirst)
{
    select({QStringLiteral("B1S1")});
    // The colour dialog is set to accept, so a command that went ahead without a button would get
    // a colour to store, and the checks after the loop would find it.
    answerColourDialog(QColor(0, 0, 255));
    for (QPushButton *command : {window->btnNormalColor, window->btnMouseOverColor, window->btnFontColor,
                                 window->btnFont, window->btnDeleteImage, window->btnAddImage,
                                 window->btnAddAnimation, window->btnAlignTop}) {
        // Emptied for each command, so that the list compared below holds this command's message
        // alone, exactly once.
        messages.reset();
        QTest::mouseClick(command, Qt::LeftButton);
        EXPECT_EQ(messages.texts(Kind::Information), QStringList{kNoButton}) << command->objectName().toStdString();
    }
    EXPECT_TRUE(undoTypes().isEmpty());
    EXPECT_EQ(key(QStringLiteral("B1S1"), QStringLiteral("Color")), QStringLiteral("<none>"));
}

TEST_F(ButtonWindow, RotationTurnsThePictureAndReplacesTheOldBitmap)
{
    // The button starts with a BMP picture. Turning it stores a PNG and removes the BMP, so two
    // pictures are not left under the same button name.
    QImage wide(100, 50, QImage::Format_RGB32);
    wide.fill(Qt::yellow);
    // One marked corner shows the direction of the turn, which the size alone cannot: both quarter
    // turns give 50 × 100.
    wide.setPixel(0, 0, qRgb(255, 0, 0));
    ASSERT_TRUE(wide.save(billeder(QStringLiteral("K1S1.bmp")), "BMP"));
    select({QStringLiteral("K1S1")});

    QTest::mouseClick(window->btnRotateRight, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(billeder(QStringLiteral("K1S1.bmp"))));
    QImage turned(billeder(QStringLiteral("K1S1.png")));
    ASSERT_EQ(turned.size(), QSize(50, 100));
    // A quarter turn clockwise takes the top-left corner to the top right.
    EXPECT_EQ(qRed(turned.pixel(49, 0)), 255);
    // Yellow also has red at 255, so it is the missing green that proves this is the marked pixel.
    EXPECT_EQ(qGreen(turned.pixel(49, 0)), 0);

    // Works on the PNG stored by the first turn, so the two turns together must bring back the
    // original size and corner.
    QTest::mouseClick(window->btnRotateLeft, Qt::LeftButton);
    QImage back(billeder(QStringLiteral("K1S1.png")));
    ASSERT_EQ(back.size(), QSize(100, 50));
    EXPECT_EQ(qGreen(back.pixel(0, 0)), 0) << "the red corner is back where it was";
    EXPECT_FALSE(k1->buttonPng().isNull());
}

TEST_F(ButtonWindow, TheMarginCannotPassTheSmallerSide)
{
    clickObject(k1);
    select({QStringLiteral("K1S1")});
    // The box's own maximum is lifted out of the way, so the limit that takes effect is the one
    // the window sets from the button's size.
    window->seMargen->setMaximum(10000);
    window->seMargen->setValue(80);
    // The button is 100 × 50 and the smaller side decides, so 80 becomes 50. The limited number is
    // also what is stored.
    EXPECT_EQ(window->seMargen->value(), 50);
    EXPECT_EQ(key(QStringLiteral("K1S1"), QStringLiteral("Margen")), QStringLiteral("50"));
    window->seMargen->stepDown();
    EXPECT_EQ(key(QStringLiteral("K1S1"), QStringLiteral("Margen")), QStringLiteral("49"));
    // A stored margin beyond the button (or below 0) shows as the nearest one allowed.
    for (const char *stored : {"900", "-4"}) {
        form->ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("Margen"), QLatin1String(stored));
        // Setting the box above stored its value, so loading, which sets the same box, has to hold
        // that back. Otherwise merely looking at a button would change the project: 900 would be
        // written over with 50, and -4 with 0.
        window->LoadButtonEditor(k1);
        EXPECT_GE(window->seMargen->value(), 0);
        EXPECT_LE(window->seMargen->value(), 50);
        EXPECT_EQ(key(QStringLiteral("K1S1"), QStringLiteral("Margen")), QLatin1String(stored)) << "loading writes nothing";
    }
}

TEST_F(ButtonWindow, ACaptionOfOnlyMarksAndAnOddAlignmentLoadQuietly)
{
    // Ten thousand marks mean ten thousand empty lines. The memo is to end up empty, not filled
    // with blank lines.
    form->ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("Caption"), QString(10000, QLatin1Char('~')));
    k1->setCaption(QString(10000, QLatin1Char('~')));
    // The alignment buttons store 2, 0 or no key, so 7 is a value the window itself does not
    // write.
    form->ProjectIni().writeInteger(QStringLiteral("K1S1"), QStringLiteral("TAlignV"), 7);
    window->LoadButtonEditor(k1);
    EXPECT_TRUE(window->edText->toPlainText().isEmpty());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ButtonWindow, PasteTakesOnlyAPictureFromTheClipboard)
{
    select({QStringLiteral("K1S1"), QStringLiteral("K2S1")});
    QApplication::clipboard()->setText(QStringLiteral("no picture"));
    QTest::mouseClick(window->btnPasteBtnImage, Qt::LeftButton);
    auto *junk = new QMimeData;
    junk->setData(QStringLiteral("application/octet-stream"), QByteArray(1024 * 1024, 'x'));
    // The clipboard takes over the QMimeData object, so the test must not delete it.
    QApplication::clipboard()->setMimeData(junk);
    QTest::mouseClick(window->btnPasteBtnImage, Qt::LeftButton);
    EXPECT_TRUE(undoTypes().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(billeder(QStringLiteral("K1S1.png"))));

    QImage pasted(40, 20, QImage::Format_RGB32);
    pasted.fill(Qt::magenta);
    QApplication::clipboard()->setImage(pasted);
    QTest::mouseClick(window->btnPasteBtnImage, Qt::LeftButton);
    // One paste lays the picture on both selected buttons, each with its own file and undo entry.
    EXPECT_EQ(undoTypes(), (QStringList{QStringLiteral("AddButtonImage"), QStringLiteral("AddButtonImage")}));
    EXPECT_EQ(QImage(billeder(QStringLiteral("K2S1.png"))).size(), QSize(40, 20));
    EXPECT_FALSE(k1->buttonPng().isNull());

    // The delete button of the window takes both away, each with its own undo step.
    QTest::mouseClick(window->btnDeleteImage, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(billeder(QStringLiteral("K1S1.png"))));
    EXPECT_TRUE(k2->buttonPng().isNull());
    // The first two entries are the pastes, so the deletions start at the third.
    EXPECT_EQ(undoTypes().mid(2), (QStringList{QStringLiteral("DeleteButtonImage"), QStringLiteral("DeleteButtonImage")}));
    // Another window's call of the delete does nothing.
    QApplication::clipboard()->setImage(pasted);
    // Puts the pictures back, so there is a file whose survival can be checked after the call that
    // must do nothing.
    QTest::mouseClick(window->btnPasteBtnImage, Qt::LeftButton);
    window->btnDeleteImageClick(editor::ButtonCommandOrigin::VideoWindow);
    EXPECT_TRUE(QFileInfo::exists(billeder(QStringLiteral("K1S1.png"))));
}

TEST_F(ButtonWindow, AGifKeepsItsTransparentColourTransparent)
{
    // Palette: 0 white (the transparent one), 1 black.
    test::GifFrame frame;
    frame.width = 2;
    frame.height = 2;
    // Row by row: the top row is white, black and the bottom row black, white. So pixel (0, 0)
    // must come out transparent and (1, 0) opaque.
    frame.indexes = {0, 1, 1, 0};
    frame.transparentIndex = 0;
    const QString gif = project->folder() + QStringLiteral("star.gif");
    QFile out(gif);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(test::gifBytes(2, 2, {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0)}, {frame}));
    // Closed before it is used, so that the buffered bytes are in the file when the button's code
    // opens it.
    out.close();
    ASSERT_TRUE(editor::AddButtonImageFromFile(k1, gif));
    const QImage stored(billeder(QStringLiteral("K1S1.png")));
    ASSERT_EQ(stored.size(), QSize(2, 2));
    EXPECT_EQ(qAlpha(stored.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(stored.pixel(1, 0)), 255);
    EXPECT_EQ(undoTypes(), QStringList{QStringLiteral("AddButtonImage")});
}

TEST_F(ButtonWindow, AnUnreadablePictureLeavesTheButtonAsItWas)
{
    QImage old(30, 30, QImage::Format_RGB32);
    old.fill(Qt::cyan);
    ASSERT_TRUE(old.save(billeder(QStringLiteral("K1S1.png"))));
    // The whole file is compared, so even a rewrite with the same picture in other bytes would be
    // noticed.
    const QByteArray before = test::fileBytes(billeder(QStringLiteral("K1S1.png")));
    // The ending says JPEG but the content is text, so it is the decoding that has to refuse it.
    const QString notAPicture = project->writeDataFile(QStringLiteral("broken.jpg"), "this is no picture");
    EXPECT_FALSE(editor::AddButtonImageFromFile(k1, notAPicture));
    // An empty picture takes the other way in, without a file. It is refused with a warning as
    // well, which makes the two warnings counted below.
    EXPECT_FALSE(editor::AddButtonImageFromPng(k1, core::pictures::PngPicture()));
    EXPECT_EQ(test::fileBytes(billeder(QStringLiteral("K1S1.png"))), before);
    EXPECT_TRUE(undoTypes().isEmpty());
    EXPECT_EQ(messages.texts(Kind::Warning).size(), 2);
    // The busy state must also end on the ways out that fail.
    EXPECT_FALSE(editor::ButtonPictureBusy());
}

TEST_F(ButtonWindow, LargePicturesAreStoredWithinThePixelLimitNeverEnlarged)
{
    // 2001 × 1080 is 1080 pixels more than 2000 × 1080 = 2,160,000, the size that is kept
    // unchanged at the end of this test.
    QImage large(2001, 1080, QImage::Format_RGB32);
    large.fill(Qt::gray);
    const QString file = project->folder() + QStringLiteral("large.png");
    ASSERT_TRUE(large.save(file));
    ASSERT_TRUE(editor::AddButtonImageFromFile(k1, file));
    // 1200 high would enlarge it: it shrinks to the limit instead.
    EXPECT_EQ(QImage(billeder(QStringLiteral("K1S1.png"))).size(), QSize(2000, 1079));
    // The picture laid on the button keeps its proportions inside the margin.
    // 100 × 50 less the margin of 5 once: 45 high, 83 wide.
    EXPECT_EQ(key(QStringLiteral("K1S1"), QStringLiteral("Imgheight")), QStringLiteral("45"));
    // The height is the tighter side: 45 × 2000 / 1079 is 83.4, rounded to 83, which fits in the
    // 95 left of the width.
    EXPECT_EQ(key(QStringLiteral("K1S1"), QStringLiteral("Imgwidth")), QStringLiteral("83"));

    large = QImage(2000, 1080, QImage::Format_RGB32);
    large.fill(Qt::gray);
    ASSERT_TRUE(editor::AddButtonImageFromPng(k2, core::pictures::PngPicture::fromBitmap(large)));
    EXPECT_EQ(QImage(billeder(QStringLiteral("K2S1.png"))).size(), QSize(2000, 1080));
}

// A photo is laid from the pixels just stored, not read back: the button shows what a
// laying from the stored file shows, with the same laid size recorded.
TEST_F(ButtonWindow, APhotoIsLaidAsItsStoredFileWouldBe)
{
    // 2400 × 1600 is 3,840,000 pixels. Three quarters of each side gives 1800 × 1200 = 2,160,000,
    // the same number of pixels as 2000 × 1080.
    QImage photo(2400, 1600, QImage::Format_RGB32);
    // The colours change across the whole picture, because a flat one would look the same however
    // it was scaled.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x / 10 & 255, y / 7 & 255, (x + y) / 16 & 255));
    const QString file = project->folder() + QStringLiteral("photo.jpg");
    ASSERT_TRUE(photo.save(file, "JPEG", 90));
    ASSERT_TRUE(editor::AddButtonImageFromFile(k1, file));
    EXPECT_EQ(QImage(billeder(QStringLiteral("K1S1.png"))).size(), QSize(1800, 1200));
    // The picture and both sizes are taken before the second laying, which replaces the button's
    // picture and may write the keys again.
    const QImage laid = k1->buttonPng();
    const QString width = key(QStringLiteral("K1S1"), QStringLiteral("Imgwidth"));
    const QString height = key(QStringLiteral("K1S1"), QStringLiteral("Imgheight"));
    editor::PlaceButtonImage(false, billeder(QStringLiteral("K1S1.png")), k1, editor::ButtonPictureMargin(k1));
    EXPECT_EQ(laid, k1->buttonPng());
    // The height is 45 as before, and 45 × 1800 / 1200 = 67.5 is rounded up to 68.
    EXPECT_EQ(QStringList({width, height}), QStringList({QStringLiteral("68"), QStringLiteral("45")}));
    // The second laying adds no entry, so the undo step belongs to adding the picture and not to
    // laying it.
    EXPECT_EQ(undoTypes(), QStringList{QStringLiteral("AddButtonImage")});
}

TEST_F(ButtonWindow, DroppedAndLinkPanelPicturesRecordTheirUndoEntry)
{
    QImage small(60, 30, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    const QString file = project->folder() + QStringLiteral("dropped.png");
    ASSERT_TRUE(small.save(file));
    // Nothing is selected here: both ways in are given their button as an argument. The drop point
    // is in the coordinates of the button's parent, as geometry() is.
    editor::ExecuteDropFile(file, k1, k1->geometry().center());
    EXPECT_TRUE(QFileInfo::exists(billeder(QStringLiteral("K1S1.png"))));
    editor::linkPanelNeighbours().AddButtonImageFromFile(k2, file);
    EXPECT_TRUE(QFileInfo::exists(billeder(QStringLiteral("K2S1.png"))));
    EXPECT_EQ(undoTypes(), (QStringList{QStringLiteral("AddButtonImage"), QStringLiteral("AddButtonImage")}));
}

TEST_F(ButtonWindow, AYesToTheAnimationQuestionReplacesAllFiveFiles)
{
    for (const char *ending : {"_V.gif", "_V.avi", "_V.wmv", "_V.mpg", "_V.mpeg"})
        project->writeDataFile(QStringLiteral("billeder/K1S1") + QLatin1String(ending), "old");
    test::GifFrame frame;
    frame.width = 2;
    frame.height = 2;
    frame.indexes = {1, 1, 1, 1};
    frame.control = false;
    const QByteArray gifData = test::gifBytes(2, 2, {qRgb(0, 0, 0), qRgb(200, 0, 0), 0, 0}, {frame});
    // The ending is in capitals, yet the file is accepted and stored with the lower-case ending
    // that the window looks for.
    const QString chosen = project->folder() + QStringLiteral("Dance.GIF");
    QFile out(chosen);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(gifData);
    out.close();

    // Makes sure the old files really exist, so that their absence later means they were deleted.
    ASSERT_TRUE(QFileInfo::exists(billeder(QStringLiteral("K1S1_V.mpeg"))));
    clickObject(k1);
    ASSERT_EQ(form->SelectObject().Ctrl, k1);
    EXPECT_TRUE(window->btnDeleteAnimation->isEnabled());
    // The delete button goes by the file being there, the preview by its content, so a broken
    // animation can still be removed.
    EXPECT_TRUE(window->btnAnimationPreview->buttonPng().isNull()) << "the old _V.gif is no GIF";
    messages.answerQuestion(true);
    messages.answerOpenFile(chosen);
    QTest::mouseClick(window->btnAddAnimation, Qt::LeftButton);

    // The question about the old animation comes first, then the choice of file.
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Der er indsat en animation i denne knap.  Skal den slettes?? "));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Skal animation slettes??"));
    for (const char *ending : {"_V.avi", "_V.wmv", "_V.mpg", "_V.mpeg"})
        EXPECT_FALSE(QFileInfo::exists(billeder(QStringLiteral("K1S1") + QLatin1String(ending)))) << ending;
    // The file is copied byte for byte, not decoded and written again, which could lose frames or
    // timing.
    EXPECT_EQ(test::fileBytes(billeder(QStringLiteral("K1S1_V.gif"))), gifData);
    EXPECT_TRUE(window->btnDeleteAnimation->isEnabled());
    EXPECT_FALSE(window->btnAnimationPreview->buttonPng().isNull()) << "the preview shows the first frame";

    // Deleting asks its own question and clears the preview.
    messages.reset();
    messages.answerQuestion(true);
    QTest::mouseClick(window->btnDeleteAnimation, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Question), QStringList{QStringLiteral("Skal animationen slettes??")});
    EXPECT_FALSE(QFileInfo::exists(billeder(QStringLiteral("K1S1_V.gif"))));
    EXPECT_FALSE(window->btnDeleteAnimation->isEnabled());
    EXPECT_TRUE(window->btnAnimationPreview->buttonPng().isNull());
}

TEST_F(ButtonWindow, AnAnimationMustHaveOneOfTheFiveEndings)
{
    select({QStringLiteral("K1S1")});
    // The path is relative to the data folder, so the file lands beside it and is not mistaken for
    // a stored picture.
    const QString other = project->writeDataFile(QStringLiteral("../film.exe"), "MZ");
    messages.answerOpenFile(other);
    QTest::mouseClick(window->btnAddAnimation, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Warning).size(), 1);
    // The pattern has no ending, so a copy stored as K1S1_V.exe would be found too.
    EXPECT_TRUE(QDir(project->dataFolder() + QStringLiteral("billeder")).entryList({QStringLiteral("K1S1_V*")}).isEmpty());
}

TEST_F(ButtonWindow, TheDottedFrameCopiesItsAreaToThePressedButton)
{
    // The picture window's third area button, then the dotted frame over the picture's left
    // half, dragged up to beyond its corner (a point of 0, 0 would be the widget's centre to
    // the test events).
    QTest::mouseClick(editor::fmEgenskBillede()->btnCopyToButton, Qt::LeftButton);
    // The points are the picture's own. It lies at (300, 300), so the drag runs from (400, 400) to
    // beyond its corner and is held at the picture's edge: a frame of 100 × 100 at (300, 300).
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(picture, QPoint(-5, -5));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(-5, -5));
    clock->clock.advance(1000);
    platform::fireDueTimers();
    auto *frame = form->findChild<controls::TShape2 *>(QStringLiteral("shCut"));
    ASSERT_TRUE(frame && frame->isVisible());
    ASSERT_EQ(frame->penStyle(), controls::psDot);
    ASSERT_EQ(frame->geometry(), QRect(300, 300, 100, 100));

    // No button pressed yet: the message, and the frame stays for one.
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{kNoButton});
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), QRect(300, 300, 100, 100));
    EXPECT_TRUE(undoTypes().isEmpty());

    const QRect laid = frame->geometry();
    // While the frame is up, a press on a button names it as the target instead of selecting it.
    clickObject(k1);
    EXPECT_EQ(form->SelectObject().Ctrl, picture) << "the press leaves the picture selected";
    EXPECT_EQ(picture->geometry(), QRect(300, 300, 200, 100));
    EXPECT_EQ(frame->geometry(), laid);
    EXPECT_TRUE(frame->isVisible());
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(frame->isVisible());
    const QImage copied(billeder(QStringLiteral("K1S1.png")));
    ASSERT_EQ(copied.size(), QSize(100, 100));
    // Column 99 is the last green one, so a copy shifted by a single pixel would show blue. Green
    // also proves that the pixels come from the file, as the page still shows the picture it
    // loaded.
    EXPECT_EQ(copied.pixel(99, 50), qRgb(0, 200, 0)) << "the left, green half only";
    ASSERT_FALSE(k1->buttonPng().isNull());
    EXPECT_EQ(undoTypes(), QStringList{QStringLiteral("AddButtonImage")});

    // Ctrl+Z in the history window takes the picture back off the button.
    editor::TfmUndo *history = editor::fmUndo();
    history->show();
    QApplication::setActiveWindow(history);
    QTest::keyClick(history, Qt::Key_Z, Qt::ControlModifier);
    // The button had no picture before, so undoing removes the file as well as the picture shown.
    EXPECT_TRUE(k1->buttonPng().isNull());
    EXPECT_FALSE(QFileInfo::exists(billeder(QStringLiteral("K1S1.png"))));
    history->hide();
}

TEST_F(ButtonWindow, APickFromThePageColoursTheSelectedButtons)
{
    window->show();
    select({QStringLiteral("K1S1"), QStringLiteral("K2S1")});
    // While the pick waits, a click on the picture: the page shows it as it was loaded, red
    // (its file was rewritten after), and the shown colour is what a pick takes.
    QTimer::singleShot(0, form.get(), [this] {
        // Queued before the pick starts, because the click on the pick button does not return
        // until a colour is chosen. The timer fires while that click is waiting.
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(20, 30));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(20, 30));
    });
    QTest::mouseClick(window->btnPickNormalColor, Qt::LeftButton);
    const core::WinColor red = core::colorToWindows(QColor(255, 0, 0));
    // The file is green at this point, since 20 lies in the left half, so red can only come from
    // what is shown on the page.
    EXPECT_EQ(k1->color(), red);
    EXPECT_EQ(key(QStringLiteral("K2S1"), QStringLiteral("Color")), QString::number(red));
    EXPECT_EQ(form->SelectObject().Ctrl, k1) << "the click on the picture only picked";
    EXPECT_FALSE(form->ColorPickMode);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ButtonWindow, EscapeCancelsTheDottedFrame)
{
    // Starts the mode directly, without the picture window's button, as the way into it is not
    // what is tested here.
    editor::mainWindow()->StartPictureAreaMode(editor::PictureAreaPen::CopyToButton);
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(picture, QPoint(60, 60));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(60, 60));
    auto *frame = form->findChild<controls::TShape2 *>(QStringLiteral("shCut"));
    ASSERT_TRUE(frame->isVisible());
    // Names a target first, so that Escape has both a frame and a chosen button to drop.
    clickObject(k1);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    // The target must go with the frame, or a later frame would start with a button the author did
    // not press for it.
    EXPECT_FALSE(form->CopyToButtonTarget);
    EXPECT_FALSE(QFileInfo::exists(billeder(QStringLiteral("K1S1.png"))));
}

} // namespace
