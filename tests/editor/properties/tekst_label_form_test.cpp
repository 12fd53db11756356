// The speech-bubble and label window on the real main window: labels made from the tool
// window, edited through the window's controls, mirrored, converted to pictures, and the
// labels that copy the page drawn again.

#include "editor/properties/label_page_fixture.h"

#include "core/pictures/picture_import.h"
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/pages/page_design.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/tools/tools_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Compared word for word with the message box, so a change to the window's wording has to be made
// here too.
const QString kNoLabel = QStringLiteral("Klik først på et tekstfelt eller en \"etikette\"");

/// The frame the label window gives a text in its box at its width.
core::TextLabelFrame expectedFrame(const editor::TfmTekstLabel &window, const QString &text, bool framed)
{
    // The text wraps 20 pixels inside the box width, so a box of 240 gives lines of at most 220.
    // Font and width are read from the window at the moment of the call; a test therefore calls
    // this after the change whose result it measures, while the window still holds that label's
    // settings.
    const core::TextLabelLines lines = core::layOutTextLabel(text, window.boxFont(), window.boxSizeWidth() - 20);
    return core::textLabelFrame(lines, window.fontPoints(), framed);
}

// A file that cannot be opened gives "-", so a missing file does not pass for an empty one in a
// comparison.
QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("-");
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class LabelEditor : public test::LabelPage
{
};

} // namespace

TEST(LabelEditorWidth, TheTextAreaIsAtLeast220PixelsBesideThePanel)
{
    const struct
    {
        // `box` is the stored width at 96 pixels per inch, while `panel` is already in screen
        // pixels: 160 * 144 / 96 = 240. The least-width rule compares the unscaled box with the
        // scaled 220 less the panel. At 96 the limit is 60, so a box of 50 gives 220 + 160 = 380,
        // wider than the 310 a box of 150 gets.
        int box, ppi, panel, width;
    } cases[] = {
        {50, 96, 160, 380},  // less than 220 - 160: the least width
        {150, 96, 160, 310}, // the stored width and the panel
        {310, 96, 160, 470},
        {310, 144, 240, 705}, // scaled: 465 + 240
        {100, 144, 240, 390}, // 100 < 330 - 240 is false: 150 + 240
    };
    for (const auto &c : cases)
        EXPECT_EQ(editor::LabelEditorWidthFor(c.box, c.ppi, c.panel), c.width) << c.box << " at " << c.ppi;
}

TEST_F(LabelEditor, AClickOnALabelFillsTheWindowFromItsKeysAndText)
{
    open();
    // Written before the click, because selecting the label is what makes the window read its
    // keys. The value 50 lies under the limit of 60, which brings in the least width.
    ini().writeInteger(QStringLiteral("B1S1"), QStringLiteral("BoxSizeWidth"), 50);
    click("B1S1");
    EXPECT_EQ(window->Panel1->width(), 160 * form->PixelsPerInch() / 96);
    EXPECT_EQ(window->width(), editor::LabelEditorWidthFor(50, form->PixelsPerInch(), window->Panel1->width()));
    // The exact number holds only at 96 pixels per inch; the comparison above covers other screens
    // by going through the same function.
    if (form->PixelsPerInch() == 96)
        EXPECT_EQ(window->width(), 380);
    EXPECT_EQ(window->meTekstLabel->toPlainText(), QStringLiteral("Hej"));
    EXPECT_TRUE(window->rbBoxStyle->isChecked());
    EXPECT_FALSE(window->rbBubbleStyle->isChecked());
    // isHidden() asks for the button's own flag, so the answer holds even while the window around
    // it is not shown. isVisible() would be false then for every control.
    EXPECT_TRUE(window->btnVendboble1->isHidden()) << "only a bubble is mirrored";
    EXPECT_TRUE(window->btnCenter->isChecked()) << "the window's own default centres";
    EXPECT_EQ(window->fontName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(window->fontPoints(), 20);

    ini().writeInteger(QStringLiteral("B1S1"), QStringLiteral("BoxSizeWidth"), 150);
    // Selecting the other label in between makes the next click a new selection of B1S1, which
    // reads the width of 150 just stored.
    click("B2S1");
    click("B1S1");
    if (form->PixelsPerInch() == 96)
        EXPECT_EQ(window->width(), 310);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList());
}

TEST_F(LabelEditor, TheToolWindowMakesABoxLabelWithTheTextTextLabel)
{
    open();
    editor::TTools1 *tools = editor::Tools1();
    QTest::mouseClick(tools->btnTekstLabel, Qt::LeftButton);
    // The new label is found through the selection, since its name is chosen by the editor and not
    // known beforehand.
    QWidget *made = form->SelectObject().Ctrl;
    ASSERT_TRUE(made);
    const QString name = made->objectName();
    ASSERT_TRUE(name.startsWith(QLatin1Char('B'))) << name.toStdString();
    EXPECT_TRUE(window->isVisible()) << "the window opens beside the new label";

    // Kept in a variable because the calls below take a pointer into it, which would dangle if the
    // bytes were a temporary.
    const QByteArray n = name.toLatin1();
    const struct
    {
        const char *key;
        const char *value;
    } keys[] = {{"TransperantColor", "16711935"}, {"Transperant", "1"},   {"BubbelStyle", "0"},
                {"BoxStyle", "1"},                {"JustText", "0"},      {"LabelStyle", "0"},
                {"CopyBackgroundStyle", "0"},     {"CentreretTekst", "1"}, {"LabelFontSize", "20"},
                {"LabelFontName", "Tahoma"},      {"LabelFontColor", "0"}, {"LabelBackColor", "16777215"},
                {"fileext", ".png"}};
    for (const auto &k : keys)
        EXPECT_EQ(stored(n.constData(), k.key), QLatin1String(k.value)) << k.key;
    // Left out of the table because the value depends on the window's width and is no fixed
    // number.
    EXPECT_EQ(stored(n.constData(), "BoxSizeWidth").toInt(), window->boxSizeWidth());
    EXPECT_EQ(fileText(dataFile(QStringLiteral("tekster/") + name + QStringLiteral(".txt"))), QByteArray("Text label"));
    ASSERT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("billeder/") + name + QStringLiteral(".png"))));

    auto *label = qobject_cast<controls::TImage2 *>(made);
    ASSERT_TRUE(label);
    const core::TextLabelFrame frame = expectedFrame(*window, QStringLiteral("Text label"), true);
    EXPECT_EQ(label->picture().size(), frame.size);
    EXPECT_EQ(label->size(), frame.size);
    EXPECT_EQ(label->picture().pixel(0, 0), qRgb(0, 0, 0)) << "the box's outline";
    // Row 3 lies inside the outline and above the text, so the box's fill is seen here and no
    // letter can disturb the check.
    EXPECT_EQ(label->picture().pixel(frame.size.width() / 2, 3), qRgb(255, 255, 255));
    // Read back from disk, so the saved picture is checked as well as the one on the page: its
    // corner must be opaque.
    EXPECT_EQ(qAlpha(QImage(dataFile(QStringLiteral("billeder/") + name + QStringLiteral(".png"))).pixel(0, 0)), 255);
}

TEST_F(LabelEditor, TypingTheLooksTheFontAndTheMirrorDrawTheSelectedLabelAgain)
{
    open();
    click("B1S1");
    window->show();
    controls::TImage2 *label = image("B1S1");
    // Taken before typing, as the same label control is redrawn in place and its old width would
    // be lost.
    const int narrow = label->width();
    // Without this the keys would go in wherever the cursor stands; at the end they turn "Hej"
    // into "Hej med dig".
    window->meTekstLabel->moveCursor(QTextCursor::End);
    QTest::keyClicks(window->meTekstLabel, QStringLiteral(" med dig"));
    EXPECT_EQ(window->meTekstLabel->toPlainText(), QStringLiteral("Hej med dig"));
    // No save command is given: typing alone must have written the text file and redrawn the
    // label.
    EXPECT_EQ(fileText(dataFile(QStringLiteral("tekster/B1S1.txt"))), QByteArray("Hej med dig"));
    EXPECT_GT(label->width(), narrow);
    EXPECT_EQ(label->picture().size(), expectedFrame(*window, QStringLiteral("Hej med dig"), true).size);

    clickMark(window->rbBubbleStyle);
    // The looks exclude each other in the stored keys too: choosing the bubble sets its key to 1
    // and must put the box's key back to 0.
    EXPECT_EQ(stored("B1S1", "BubbelStyle"), QStringLiteral("1"));
    EXPECT_EQ(stored("B1S1", "BoxStyle"), QStringLiteral("0"));
    EXPECT_FALSE(window->rbBoxStyle->isChecked());
    EXPECT_FALSE(window->btnVendboble1->isHidden());

    // The mirror moves the tail from the lower left to the lower right.
    const QSize size = label->picture().size();
    // Checks the tail's geometry apart from any drawing. The tip is the lower right corner, and
    // the base lies at half the height, 115 / 2 = 57, a tenth and a sixth of the width in from the
    // right: 138 - 13.8 is about 124 and 138 - 23 = 115.
    const QList<QPoint> right = core::pictures::speechBubbleTail(QSize(138, 115), false);
    EXPECT_EQ(right, (QList<QPoint>{{138, 115}, {124, 57}, {115, 57}}));
    // A point on the tail's middle line. The tip is at the bottom and the base at half the height,
    // so a fifth of the height up is 0.4 of the way to the base, and x is 0.4 of the base's
    // middle. For 138 by 115: 0.4 * (13 + 23) / 2 = 7.2, so the point is (7, 92).
    const QPoint inTail(qRound(0.4 * (size.width() / 10 + size.width() / 6) / 2.0), size.height() - size.height() / 5);
    // The same point seen from the right edge, 138 - 1 - 7 = 130 for a width of 138. The picture
    // must be clear there while the tail is on the left.
    const QPoint mirrored(size.width() - 1 - inTail.x(), inTail.y());
    EXPECT_EQ(qAlpha(label->picture().pixel(inTail)), 255);
    EXPECT_EQ(qAlpha(label->picture().pixel(mirrored)), 0);
    QTest::mouseClick(window->btnVendboble1, Qt::LeftButton);
    EXPECT_EQ(stored("B1S1", "BubbleLeft"), QStringLiteral("0"));
    // The mirror draws with its own measure: the points are taken on the new picture.
    const QSize flipped = label->picture().size();
    const QPoint leftTail(qRound(0.4 * (flipped.width() / 10 + flipped.width() / 6) / 2.0),
                          flipped.height() - flipped.height() / 5);
    EXPECT_EQ(qAlpha(label->picture().pixel(flipped.width() - 1 - leftTail.x(), leftTail.y())), 255);
    EXPECT_EQ(qAlpha(label->picture().pixel(leftTail)), 0);

    clickMark(window->rbLabelStyle);
    EXPECT_EQ(stored("B1S1", "LabelStyle"), QStringLiteral("1"));
    // The plain label is measured without a frame, hence `false`, unlike the box measured earlier
    // in this test.
    EXPECT_EQ(label->picture().size(), expectedFrame(*window, QStringLiteral("Hej med dig"), false).size);
    EXPECT_TRUE(window->btnVendboble1->isHidden());

    QTest::mouseClick(window->btnLeft, Qt::LeftButton);
    EXPECT_EQ(stored("B1S1", "CentreretTekst"), QStringLiteral("0"));
    EXPECT_FALSE(window->btnCenter->isChecked());

    // The answer has to be queued before the click, because the dialog is opened and answered
    // within it.
    messages.answerFont(QFont(QStringLiteral("DejaVu Serif"), 30));
    QTest::mouseClick(window->ToolButton1, Qt::LeftButton);
    EXPECT_EQ(stored("B1S1", "LabelFontSize"), QStringLiteral("30"));
    EXPECT_EQ(stored("B1S1", "LabelFontName"), QStringLiteral("DejaVu Serif"));

    answerColourDialog(QColor(0, 0, 255));
    QTest::mouseClick(window->btnColor, Qt::LeftButton);
    // Colours are stored with blue in the highest of three bytes: 255 * 65536 = 16711680. Red
    // would be 255.
    EXPECT_EQ(stored("B1S1", "LabelBackColor"), QStringLiteral("16711680"));
    EXPECT_EQ(label->picture().pixel(1, 1), qRgb(0, 0, 255));

    clickMark(window->cbActivateTTT);
    EXPECT_EQ(stored("B1S1", "ZuzeRavaShowHide"), QStringLiteral("1"));
    EXPECT_EQ(messages.texts(Kind::Information), QStringList());
}

TEST_F(LabelEditor, CommandsWithoutASelectedLabelSaySoAndChangeNothing)
{
    open();
    // GI1S1 is an animation, so something is selected but it is no label, and the window's
    // commands must refuse it.
    click("GI1S1");
    window->show();
    const QString before = stored("B1S1", "BoxStyle");
    clickMark(window->rbBoxStyle);
    QTest::mouseClick(window->btnLeft, Qt::LeftButton);
    QTest::mouseClick(window->ToolButton1, Qt::LeftButton);
    QTest::mouseClick(window->SpeedButton2, Qt::LeftButton);
    // One message for each of the four clicks above, in the same wording, and nothing else.
    EXPECT_EQ(messages.texts(Kind::Information), QStringList(4, kNoLabel));
    EXPECT_FALSE(window->rbBoxStyle->isChecked()) << "the click changed no look";
    EXPECT_TRUE(window->btnCenter->isChecked());
    EXPECT_FALSE(window->btnLeft->isChecked());
    EXPECT_EQ(stored("B1S1", "BoxStyle"), before);
    EXPECT_EQ(messages.texts(Kind::Font), QStringList()) << "no font dialog";
    // Converting a label deletes its text file, so this shows that the refused conversion left the
    // file alone.
    EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("tekster/GI1S1.txt"))));
}

TEST_F(LabelEditor, CopyingLabelsTakeThePageBeneathAndAnAnimationIsPassedBy)
{
    open();
    controls::TImage2 *copy = image("B2S1");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->picture().pixel(0, 0), qRgb(0, 255, 0)) << "drawn over the green page when shown";
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("billeder/GI1S1.png")))) << "an animation is no label";

    // The page design changes: the label shows the new colour once refreshed.
    ini().writeInteger(QStringLiteral("Side1"), QStringLiteral("ForeColor"), 255);
    // The order matters: this puts the stored colour on the page, and the labels then copy the
    // page as it stands. Refreshed first, they would pick up the old green.
    editor::ApplyPageDesign();
    editor::RefreshBackgroundCopyLabels();
    EXPECT_EQ(copy->picture().pixel(0, 0), qRgb(255, 0, 0));
    // The refresh must rewrite the label's file as well, not just the picture on the page.
    EXPECT_EQ(QImage(dataFile(QStringLiteral("billeder/B2S1.png"))).pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("billeder/GI1S1.png"))));

    // Dragged in test mode it is clear; dropped, it takes the page again.
    ini().writeBool(QStringLiteral("B2S1"), QStringLiteral("Dragable"), true);
    form->setEditMode(false);
    // Draws the label as it looks while dragged, without a real drag; `true` asks for the clear
    // background.
    editor::RenderTextLabel(copy, true);
    EXPECT_EQ(qAlpha(copy->picture().pixel(0, 0)), 0);
    // A release with no press before it stands for the drop, which must draw the page's colour
    // into the label again.
    QTest::mouseRelease(copy, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(copy->picture().pixel(0, 0), qRgb(255, 0, 0));
}

// Redrawn over a new page design, a copying label keeps its selection points when it had
// them, and one without gets none.
TEST_F(LabelEditor, ACopyingLabelRedrawnKeepsItsSelectionPoints)
{
    open();
    controls::TImage2 *copy = image("B2S1");
    ASSERT_TRUE(copy);
    // Refreshed once while nothing is selected, to show that the redraw does not add points of its
    // own.
    editor::RefreshBackgroundCopyLabels();
    EXPECT_FALSE(form->HasSelectionPoints(copy));
    click("B2S1");
    ASSERT_TRUE(form->HasSelectionPoints(copy));
    ini().writeInteger(QStringLiteral("Side1"), QStringLiteral("ForeColor"), 255);
    editor::ApplyPageDesign();
    // The key changes when the picture is replaced. Without comparing it, the checks on the points
    // would also pass if the refresh had skipped the label.
    const qint64 drawn = copy->picture().cacheKey();
    editor::RefreshBackgroundCopyLabels();
    EXPECT_NE(copy->picture().cacheKey(), drawn) << "drawn again";
    EXPECT_TRUE(form->HasSelectionPoints(copy));
    EXPECT_TRUE(form->findChild<QWidget *>(QStringLiteral("SB2S1"))) << "its name label is there again";
}

// A click selects the copying label and draws it again: its corner points and the dotted
// frame of the click are on the page by then, but they are no part of the page beneath it.
TEST_F(LabelEditor, ASelectedCopyingLabelCopiesNoneOfItsOwnMarks)
{
    open();
    controls::TImage2 *copy = image("B2S1");
    ASSERT_TRUE(copy);
    const QImage unselected = copy->grab().toImage();
    ASSERT_EQ(unselected.pixel(0, 0), qRgb(0, 255, 0));

    click("B2S1");
    ASSERT_TRUE(form->HasSelectionPoints(copy));
    const QImage selected = copy->grab().toImage();
    // Stops the test on a size change, since the sample points below are worked out from the
    // selected picture and must lie in both.
    ASSERT_EQ(selected.size(), unselected.size());
    const int w = selected.width(), h = selected.height();
    // Samples along the edges and corners, where marks would show. The full comparison after it
    // covers every pixel, but a failure here names the spot.
    for (const QPoint corner : {QPoint(0, 0), QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(w - 3, 0), QPoint(0, h - 1),
                                QPoint(w - 1, h - 1), QPoint(w - 4, h - 4)})
        EXPECT_EQ(selected.pixel(corner), qRgb(0, 255, 0)) << "the page at " << corner.x() << "," << corner.y();
    EXPECT_EQ(selected, unselected) << "the same picture as before the click";
    // Images of different formats never compare equal, so both are brought to the same one before
    // their pixels are compared.
    EXPECT_EQ(QImage(dataFile(QStringLiteral("billeder/B2S1.png"))).convertToFormat(QImage::Format_RGB32),
              unselected.convertToFormat(QImage::Format_RGB32))
        << "and so is its file";
    EXPECT_TRUE(form->HasSelectionPoints(copy)) << "the points are back";
}

TEST_F(LabelEditor, ConvertingMakesAPlainPictureAndThePictureWindowComesNext)
{
    open();
    click("B1S1");
    window->show();
    // Counted before the command, so that the conversion can be shown to add exactly one undo
    // entry.
    const int entries = int(editor::undoStore().history().size());
    QTest::mouseClick(window->SpeedButton2, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("tekster/B1S1.txt"))));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(int(editor::undoStore().history().size()), entries + 1);
    EXPECT_TRUE(editor::undoStore().history().last().contains(QStringLiteral("ConvertLabelToImage")));
    EXPECT_TRUE(editor::IsImageSelected());
    EXPECT_FALSE(editor::IsLabelImageSelected()) << "the picture window is the one that fits it now";
    QWidget *pictureWindow = editor::toolWindow(QStringLiteral("TfmEgenskBillede"));
    ASSERT_TRUE(pictureWindow);
    EXPECT_TRUE(pictureWindow->isVisible());
}

TEST_F(LabelEditor, TheUsersWidthIsTheBoxWidthAndTheWindowIsAtLeast190Wide)
{
    open();
    click("B1S1");
    window->show();
    // Lets the events from showing the window run out first, so the resize below is handled as a
    // step of its own.
    QApplication::processEvents();
    // The box width is what remains beside the panel, so panel plus 240 must be stored as 240.
    window->resize(window->Panel1->width() + 240, window->height());
    QApplication::processEvents();
    EXPECT_EQ(stored("B1S1", "BoxSizeWidth"), QStringLiteral("240"));
    window->resize(100, window->height());
    QApplication::processEvents();
    // The 100 asked for is raised to 190, and the stored box width follows the width really taken:
    // 190 - 160 = 30 with a panel of 160.
    EXPECT_EQ(window->width(), 190);
    EXPECT_EQ(stored("B1S1", "BoxSizeWidth").toInt(), 190 - window->Panel1->width());
    // Sizes the program sets are not the user's.
    window->resizeByCode(500, window->height());
    // Still the value from the user's resize. Had the programmed 500 counted, 500 less the panel
    // would be stored.
    EXPECT_EQ(stored("B1S1", "BoxSizeWidth").toInt(), 190 - window->Panel1->width());
}

TEST_F(LabelEditor, DamagedSizesHugeOrBinaryTextsAndUnknownFontsGiveABoundedLabel)
{
    open();
    const struct
    {
        int box, size;
        // The binary text is built with an explicit length because it starts with a zero byte, at
        // which a plain C string would end.
        QByteArray text;
        const char *font;
    } cases[] = {
        // A box as wide as the widest picture, and apart a megabyte of text in a narrow one
        // (both together make a picture of the largest size, which only takes long to write).
        {1000000, 20, QByteArray("lang tekst"), "Ariel"},
        {310, 20, QByteArray("ord ").repeated(256 * 1024), "Ariel"},
        {-5, 0, QByteArray("\x00\x01\xff\xfe binary", 12), "NoSuchFontAtAll"},
        {310, 5000, QByteArray("Stor"), "Tahoma"},
    };
    controls::TImage2 *copy = image("B2S1");
    for (const auto &c : cases) {
        // Keys and text are written straight to the project, past the window's own limits, as a
        // damaged project would hold them. The refresh then has to read them and keep the picture
        // within bounds.
        ini().writeInteger(QStringLiteral("B2S1"), QStringLiteral("BoxSizeWidth"), c.box);
        ini().writeInteger(QStringLiteral("B2S1"), QStringLiteral("LabelFontSize"), c.size);
        ini().writeString(QStringLiteral("B2S1"), QStringLiteral("LabelFontName"), QLatin1String(c.font));
        project->writeDataFile(QStringLiteral("tekster/B2S1.txt"), c.text);
        editor::RefreshBackgroundCopyLabels();
        EXPECT_GT(copy->picture().width(), 0) << c.box;
        EXPECT_LE(copy->picture().width(), core::kMaxTextLabelSide) << c.box;
        EXPECT_LE(copy->picture().height(), core::kMaxTextLabelSide) << c.box;
    }
    // The window opens within its bounds on the damaged sizes.
    project->writeDataFile(QStringLiteral("tekster/B2S1.txt"), "kort");
    // The same sizes again, now with a short text, as this round is about the window and not the
    // picture.
    for (const auto &c : cases) {
        ini().writeInteger(QStringLiteral("B2S1"), QStringLiteral("BoxSizeWidth"), c.box);
        ini().writeInteger(QStringLiteral("B2S1"), QStringLiteral("LabelFontSize"), c.size);
        // Selected first, because the loading call takes no argument and works on the selected
        // object.
        ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B2S1")));
        editor::LoadTextLabelEditor();
        // The upper bound is the width the window gets for the largest box allowed, so 1000000
        // must have been cut down on loading.
        EXPECT_LE(window->width(), editor::LabelEditorWidthFor(core::kMaxBoxSizeWidth, form->PixelsPerInch(),
                                                               window->Panel1->width()));
        // The stored sizes 0 and 5000 fall outside the range at either end and must both come out
        // within it.
        EXPECT_GE(window->fontPoints(), 1);
        EXPECT_LE(window->fontPoints(), core::kMaxLabelFontSize);
    }
}

TEST_F(LabelEditor, APictureThatCannotBeWrittenIsReportedAndTheTextIsStillSaved)
{
    open();
    click("B1S1");
    // A folder in the picture's place: not even the superuser writes a file over it.
    const QString picture = dataFile(QStringLiteral("billeder/B1S1.png"));
    // Asserted, so the test also stops if no picture was there to begin with.
    ASSERT_TRUE(QFile::remove(picture));
    // The inner folder keeps the outer one from being empty, so it cannot simply be removed to
    // make room for the file.
    ASSERT_TRUE(QDir().mkpath(picture + QStringLiteral("/inside")));
    window->meTekstLabel->setPlainText(QStringLiteral("Ny tekst"));
    editor::SaveTextLabel(image("B1S1"));
    // Either kind of message will do, but there must be exactly one: the failure is neither silent
    // nor told twice.
    EXPECT_EQ(messages.texts(Kind::Information).size() + messages.texts(Kind::Warning).size(), 1);
    EXPECT_EQ(fileText(dataFile(QStringLiteral("tekster/B1S1.txt"))), QByteArray("Ny tekst"));
    EXPECT_EQ(image("B1S1")->picture().size(), expectedFrame(*window, QStringLiteral("Ny tekst"), true).size)
        << "the page shows the label all the same";
}

TEST_F(LabelEditor, CaptionsFollowTheLanguageAndTheWindowIsRegistered)
{
    open();
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmTekstLabel")), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Indsæt Taleboble/Tekst-etikette"));
    core::setUILanguage(core::Language::English);
    // The language is switched first, then the routine registered under the window's name puts the
    // new captions on its controls.
    EXPECT_TRUE(editor::RunCaptionRoutine(QStringLiteral("TfmTekstLabel")));
    EXPECT_EQ(window->btnInsert->text(), QStringLiteral("Insert new label"));
    EXPECT_EQ(window->btnVendboble1->text(), QStringLiteral("Mirror bubble"));
    EXPECT_EQ(window->miSymbols->text(), QStringLiteral("Symbols"));
    // The language is shared by the whole program, so going back to Danish also leaves it as later
    // tests expect. The checks above are EXPECTs, so a failed one does not keep the test from
    // getting here.
    core::setUILanguage(core::Language::Danish);
    EXPECT_TRUE(editor::RunCaptionRoutine(QStringLiteral("TfmTekstLabel")));
    EXPECT_EQ(window->rbBubbleStyle->text(), QStringLiteral("Boble"));
}
