// The picture tools of the object menus on a page of the real main window: JPEG to PNG,
// video stills, shrinking a button's picture, the video options, loading a text file, and
// pictures dropped from the picture board.

#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/common/object_selection.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/editing/picture_tools.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/text_field_content.h"
#include "editor/objects/undo/undo_store.h"
#include "support/tiny_video.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Three objects stand on page 1: picture B1S1, button K1S1 and text field T1S1. B1S1 names .jpg as
// its file type, but no picture comes with this text, so a test that needs one saves it first. The
// page's own ShowControls=0 is there so that the video test can see it disappear.
const char *kPictureToolsPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=B1S1 K1S1 T1S1
ShowControls=0
[B1S1]
left=100
top=100
width=200
height=100
fileext=.jpg
[K1S1]
left=400
top=100
width=40
height=40
[T1S1]
left=400
top=300
width=200
height=100
)";

/// The picture board and the info window as a test drives them.
struct Board : editor::PictureToolNeighbours
{
    // The one widget that counts as a board thumbnail, compared by address. While it is null, no
    // drag source is taken for one.
    QObject *thumbnail = nullptr;
    // Handed out as the thumbnail's picture file whatever source is asked about, so a test sets it
    // just before the drop it is meant for.
    QString file;
    bool making = false;
    int asked = 0;
    // The answer to the shrink question. It stays false unless a test sets it, so a question that
    // is asked is also refused.
    bool proceed = false;
    bool tickDontAsk = false;
    // The null test comes first because a drag may have no source object. Without it, a null
    // source would match a thumbnail that is still null.
    bool IsBoardThumbnail(const QObject *source) override { return source && source == thumbnail; }
    QString BoardThumbnailFile(const QObject *) override { return file; }
    bool BoardMakingThumbnails() override { return making; }
    // Counts the question, hands back the tick through the reference and returns the answer. The
    // tick is passed on even when the answer is no, so "do not ask again" can be tested apart from
    // the shrinking.
    bool AskShrinkButtonPicture(bool &dontAskAgain) override
    {
        ++asked;
        dontAskAgain = tickDontAsk;
        return proceed;
    }
};

// Drives the object menus of a real main window, while the board and the message boxes are played
// by the two members at the end. A test selects an object, triggers a menu item by its object
// name, then compares the files, the keys and the messages shown.
class PictureTools : public test::EditPageFixture
{
protected:
    // The board is registered before the page opens, so the window never runs without it. The
    // shrink and thumbnail tests use K1S1.png without making it first, so they depend on the 400
    // by 400 size passed here for K1S1.
    void SetUp() override
    {
        editor::setPictureToolNeighbours(&board);
        openEditPage(QString::fromLatin1(kPictureToolsPage), QStringLiteral("K1S1"), QSize(400, 400));
    }
    // The registered pointer is to a member of this fixture and would dangle once the test object
    // is gone, so it is taken back here. The window goes after that, while the project is still
    // there.
    void TearDown() override
    {
        editor::setPictureToolNeighbours(nullptr);
        form.reset();
    }
    // Gives null when the page has no widget of that name. Tests that cast the result check it
    // before use.
    QWidget *control(const char *name) { return form->findChild<QWidget *>(QLatin1String(name)); }
    // Looks the item up by object name, not by its shown text. The result is null for an unknown
    // name, and most callers trigger it straight away, so a renamed menu item has to be renamed
    // here too.
    QAction *item(QMenu *menu, const char *name) { return menu->findChild<QAction *>(QLatin1String(name)); }
    QString picture(const QString &file) const { return project->dataFolder() + QStringLiteral("billeder/") + file; }
    // Parses the project file's bytes anew on each call, so it shows what has been written out.
    // form->ProjectIni() shows the window's own copy, which may hold keys that are not saved yet;
    // the tests pick one or the other on purpose.
    core::IniDocument stored() const
    {
        core::IniDocument doc;
        doc.loadFromBytes(project->projectFileBytes());
        return doc;
    }
    // A failed ASSERT leaves only this helper. The test that called it runs on, with the failure
    // recorded.
    void select(const char *name) { ASSERT_TRUE(editor::SelectObjectByName(QLatin1String(name))); }

    Board board;
    core::ScopedScriptedDialogs dialogs;
};

TEST_F(PictureTools, JpegBecomesPngOnlyOnceThePngIsInPlace)
{
    // Width and height differ, so a conversion that swapped them would fail the size check below.
    QImage jpeg(30, 20, QImage::Format_RGB32);
    jpeg.fill(Qt::blue);
    ASSERT_TRUE(jpeg.save(picture(QStringLiteral("B1S1.jpg")), "JPG"));
    select("B1S1");
    item(form->PopupMenuImage(), "ConvertJPG2PNG")->trigger();

    EXPECT_FALSE(QFile::exists(picture(QStringLiteral("B1S1.jpg"))));
    // Decoding the new file, rather than just finding it, shows that the picture survived and that
    // the JPEG was not removed in exchange for a broken file.
    const QImage png = QImageReader(picture(QStringLiteral("B1S1.png"))).read();
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(30, 20));
    // Read from the project file on disk: the new file type must be saved along with the picture,
    // or the next opening would look for a .jpg that no longer exists.
    EXPECT_EQ(stored().readString(QStringLiteral("B1S1"), QStringLiteral("fileext"), QString()), QStringLiteral(".png"));
    EXPECT_EQ(control("B1S1")->toolTip(), QStringLiteral("Objektnavn: B1S1, Filtype: png"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(PictureTools, JpegToPngInTestModeChangesNoFileAndNoKey)
{
    QImage jpeg(30, 20, QImage::Format_RGB32);
    jpeg.fill(Qt::blue);
    ASSERT_TRUE(jpeg.save(picture(QStringLiteral("B1S1.jpg")), "JPG"));
    // The whole file is kept for a byte comparison, so a change to some other key is caught as
    // well.
    const QByteArray before = project->projectFileBytes();
    // Selected while still in edit mode, so the refusal that follows is due to the mode and not to
    // a missing selection.
    select("B1S1");
    form->setEditMode(false);
    item(form->PopupMenuImage(), "ConvertJPG2PNG")->trigger();
    EXPECT_TRUE(QFile::exists(picture(QStringLiteral("B1S1.jpg"))));
    EXPECT_FALSE(QFile::exists(picture(QStringLiteral("B1S1.png"))));
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("B1S1"), QStringLiteral("fileext"), QString()),
              QStringLiteral(".jpg"));
    EXPECT_EQ(project->projectFileBytes(), before);
    EXPECT_EQ(dialogs.texts(Kind::Information),
              QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
}

// The key fileext still says .jpg while the only file is a .bmp. The message therefore has to come
// from looking for the file itself, not from trusting the key.
TEST_F(PictureTools, PictureWithoutAJpegGetsAMessageAndStaysAsItIs)
{
    const QString bmp = picture(QStringLiteral("B1S1.bmp"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(bmp, "BMP"));
    QFile file(bmp);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed so that the conversion meets no open handle, and so that the same QFile can be opened
    // again from the start below.
    file.close();
    select("B1S1");
    item(form->PopupMenuImage(), "ConvertJPG2PNG")->trigger();

    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Billedet er ikke gemt som en jpg-fil.")});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFile::exists(picture(QStringLiteral("B1S1.png"))));
    EXPECT_EQ(stored().readString(QStringLiteral("B1S1"), QStringLiteral("fileext"), QString()), QStringLiteral(".jpg"));
}

TEST_F(PictureTools, ShrinkingAButtonPictureAsksUnlessTheUserSaidNotTo)
{
    // With the question turned off the picture is shrunk at once. The board would have answered
    // no, so a smaller file also proves that it was not consulted.
    core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("ResizeAskUser"), false);
    select("K1S1");
    item(form->PopupMenuButton(), "Resizebilledet2")->trigger();
    EXPECT_EQ(board.asked, 0);
    // Only an upper and a lower limit are checked: smaller than the 400 pixels it had, and still a
    // readable picture. An unreadable file gives an invalid size, whose height is below 0.
    const QSize shrunk = QImageReader(picture(QStringLiteral("K1S1.png"))).size();
    EXPECT_LT(shrunk.height(), 400);
    EXPECT_GT(shrunk.height(), 0);

    // Asked, refused: the file stays; "do not ask again" is remembered.
    core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("ResizeAskUser"), true);
    // The first half has already shrunk the file, so a fresh 400 by 400 picture is put back.
    // Otherwise an unchanged size would prove nothing.
    QImage big(400, 400, QImage::Format_RGB32);
    big.fill(Qt::red);
    ASSERT_TRUE(big.save(picture(QStringLiteral("K1S1.png"))));
    // Ticked while proceed is still false: the choice not to be asked again must be saved even
    // though the shrinking itself is refused.
    board.tickDontAsk = true;
    item(form->PopupMenuButton(), "Resizebilledet2")->trigger();
    EXPECT_EQ(board.asked, 1);
    EXPECT_EQ(QImageReader(picture(QStringLiteral("K1S1.png"))).size(), QSize(400, 400));
    // The fallback is true, so a missing key would fail here. The test passes only if false was
    // really written.
    EXPECT_FALSE(core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("ResizeAskUser"), true));
}

TEST_F(PictureTools, ShowControlsTogglesTheObjectKeyAndDropsThePageKey)
{
    // The window owns the player as its parent. It is not listed in Objstr, so it is selected by
    // pointer with an empty name.
    auto *player = new controls::TWindowsMediaPlayer2(form.get());
    player->setObjectName(QStringLiteral("V1S1"));
    player->setGeometry(100, 300, 160, 120);
    ASSERT_TRUE(editor::SelectObjectByName(QString(), player));
    QAction *showControls = item(form->PopupMenuVideo(), "ShowControl1");
    ASSERT_TRUE(showControls);
    // Starts from hidden controls, so the first trigger turns them on and the second turns them
    // off again.
    form->ProjectIni().writeBool(QStringLiteral("V1S1"), QStringLiteral("ShowControls"), false);

    showControls->trigger(); // now ticked: the controls show, which is the default
    EXPECT_TRUE(showControls->isChecked());
    // Showing is the default, so the key is removed instead of being written as 1.
    EXPECT_FALSE(stored().valueExists(QStringLiteral("V1S1"), QStringLiteral("ShowControls")));
    // The page text began with ShowControls=0 in Side1. Toggling one video must clear that
    // page-wide key too.
    EXPECT_FALSE(stored().valueExists(QStringLiteral("Side1"), QStringLiteral("ShowControls")));

    showControls->trigger();
    EXPECT_FALSE(showControls->isChecked());
    // Hiding differs from the default, so this time the key is written, as 0.
    EXPECT_EQ(stored().readString(QStringLiteral("V1S1"), QStringLiteral("ShowControls"), QString()), QStringLiteral("0"));
}

TEST_F(PictureTools, RecordButtonMarkGoesToTheSelectedPicturesOnly)
{
    select("B1S1");
    // A mixed selection: K1S1 is a button and must be passed over. G1S1 has no section in the page
    // text, yet it is marked like B1S1.
    form->setMeSelectList({QStringLiteral("B1S1"), QStringLiteral("K1S1"), QStringLiteral("G1S1")});
    QAction *rec = item(form->PopupMenuImage(), "ShowRecAtImage");
    rec->trigger();
    // A reference to the live document, so the last check sees what the second trigger wrote
    // without fetching it again.
    const core::IniDocument &ini = form->ProjectIni();
    EXPECT_TRUE(ini.readBool(QStringLiteral("B1S1"), QStringLiteral("showRecButtonsImg"), false));
    EXPECT_TRUE(ini.readBool(QStringLiteral("G1S1"), QStringLiteral("showRecButtonsImg"), false));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("K1S1"), QStringLiteral("showRecButtonsImg")));
    rec->trigger();
    // Read with true as the fallback, so the mark must be stored as false; a key that was merely
    // missing would fail.
    EXPECT_FALSE(ini.readBool(QStringLiteral("B1S1"), QStringLiteral("showRecButtonsImg"), true));
}

TEST_F(PictureTools, TextFileLoadsInTahomaTenAndRichTextKeepsItsFonts)
{
    auto *field = qobject_cast<QTextEdit *>(control("T1S1"));
    ASSERT_TRUE(field);
    QTemporaryDir dir;
    // The file is closed when the local QFile goes out of scope, so the bytes are on disk before
    // the path is used.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // The upper-case suffix checks that the file type is recognised whatever its case. The line
    // ending \r\n has to arrive as a single line break in the field.
    const QString txt = write("plain.TXT", "Hej med dig\r\nlinje to");
    // RTF gives font sizes in half points, so \fs40 is the 20 points expected below.
    const QString rtf = write("fancy.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs40 Stor tekst\\par}");
    const QString fake = write("fake.rtf", "bare tekst, ikke rtf");
    // An entry in Linkstr names the section holding that link: 0_3 on T1S1 belongs to LT1S1_0_3.
    // Loading new text must remove both, or a link would be left pointing into text that is gone.
    form->ProjectIni().writeString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QStringLiteral("0_3"));
    form->ProjectIni().writeString(QStringLiteral("LT1S1_0_3"), QStringLiteral("Link"), QStringLiteral("x"));
    select("T1S1");
    QAction *load = item(form->PopupMenuText(), "Indlstekstfil1");

    // The answer is set before the trigger, because the file dialog is opened and answered while
    // the trigger runs.
    dialogs.answerOpenFile(txt);
    load->trigger();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Hej med dig\nlinje to"));
    // The last of the two lines is looked at, so a font set on the first paragraph alone would not
    // pass.
    const QFont plain = QTextCursor(field->document()->lastBlock()).charFormat().font();
    EXPECT_EQ(plain.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(plain.pointSize(), 10);
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("T1S1"), QStringLiteral("Linkstr")));
    EXPECT_FALSE(form->ProjectIni().sectionExists(QStringLiteral("LT1S1_0_3")));

    dialogs.answerOpenFile(rtf);
    load->trigger();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Stor tekst"));
    QTextCursor cursor(field->document()->firstBlock());
    // charFormat() describes the character before the cursor, so the cursor is moved past the
    // first letter.
    cursor.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(cursor.charFormat().font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(cursor.charFormat().font().pointSize(), 20);
    EXPECT_TRUE(dialogs.texts(Kind::Information).isEmpty());

    // The suffix promises rich text but the content lacks the RTF opening. It must be reported,
    // not loaded as plain text.
    dialogs.answerOpenFile(fake);
    load->trigger();
    EXPECT_EQ(dialogs.texts(Kind::Information),
              QStringList{QStringLiteral("Tekstfilen kunne ikke indlæses.\nDet skyldes sandsynligvis at dokumentet "
                                         "indeholder grafiske elementer.")});
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Stor tekst")) << "a file that cannot be read changes nothing";
}

TEST_F(PictureTools, ATextFileIsReadBeforeTheFieldChangesAndUndoGivesBackTextAndLinks)
{
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(control("T1S1"));
    ASSERT_TRUE(field);
    // Typed in edit mode, the text is kept in tekster/T1S1.txt at once.
    field->setPlainText(QStringLiteral("Hej med dig"));
    ASSERT_TRUE(editor::SaveTextFieldContent(field).ok());
    core::IniDocument &ini = form->ProjectIni();
    ini.writeString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QStringLiteral("0_3 8_3"));
    ini.writeString(QStringLiteral("LT1S1_0_3"), QStringLiteral("SkiftTil"), QStringLiteral("2"));
    ini.writeString(QStringLiteral("LT1S1_8_3"), QStringLiteral("MusKlikVis"), QStringLiteral("B1S1"));
    // Written out now, because the checks below compare the project file on disk as well as the
    // live document.
    ASSERT_TRUE(ini.updateFile().ok());
    // Takes either document, so the same three keys can be checked in the window's copy and in the
    // saved file.
    const auto linksAsBefore = [&](const core::IniDocument &doc) {
        EXPECT_EQ(doc.readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()), QStringLiteral("0_3 8_3"));
        EXPECT_EQ(doc.readString(QStringLiteral("LT1S1_0_3"), QStringLiteral("SkiftTil"), QString()), QStringLiteral("2"));
        EXPECT_EQ(doc.readString(QStringLiteral("LT1S1_8_3"), QStringLiteral("MusKlikVis"), QString()),
                  QStringLiteral("B1S1"));
    };
    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("fake.rtf"));
    {
        QFile file(fake);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bare tekst, ikke rtf");
    }
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    {
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Ny tekst");
    }
    select("T1S1");
    ASSERT_EQ(field->toPlainText(), QStringLiteral("Hej med dig"));
    QAction *load = item(form->PopupMenuText(), "Indlstekstfil1");
    // Counted before the failed loads. A load that changes nothing must not leave an undo entry,
    // or the next undo would seem to do nothing.
    const int undoEntries = int(editor::undoStore().history().size());
    // Two ways to fail: a file that does not exist, and one that opens but is not the rich text
    // its suffix says.
    for (const QString &unreadable : {dir.filePath(QStringLiteral("missing.txt")), fake}) {
        SCOPED_TRACE(unreadable.toStdString());
        dialogs.answerOpenFile(unreadable);
        load->trigger();
        EXPECT_EQ(field->toPlainText(), QStringLiteral("Hej med dig"));
        linksAsBefore(ini);
        linksAsBefore(stored());
        EXPECT_EQ(int(editor::undoStore().history().size()), undoEntries);
    }
    // One message for each unreadable file, so neither failure is silent and neither is told
    // twice.
    EXPECT_EQ(dialogs.texts(Kind::Information).size(), 2);

    dialogs.answerOpenFile(good);
    load->trigger();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Ny tekst"));
    EXPECT_FALSE(stored().valueExists(QStringLiteral("T1S1"), QStringLiteral("Linkstr")));
    EXPECT_FALSE(stored().sectionExists(QStringLiteral("LT1S1_0_3")));
    // A single undo has to bring back the text and both links together, in the live document and
    // in the saved file.
    editor::UndoLast();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Hej med dig"));
    linksAsBefore(ini);
    linksAsBefore(stored());
}

TEST_F(PictureTools, ThumbnailOnAButtonBecomesItsPictureAndMakesNoObject)
{
    QLabel thumbnail;
    board.thumbnail = &thumbnail;
    board.file = picture(QStringLiteral("K1S1.png"));
    auto *button = qobject_cast<controls::TZelbutton *>(control("K1S1"));
    ASSERT_TRUE(button);
    // The button's picture is emptied first, so a picture found after the drop can only have come
    // from the thumbnail.
    button->setButtonPng(QImage());
    // Picture objects are counted before the drop, because the same drop on a text field or on the
    // page would add one.
    const qsizetype objects = form->findChildren<controls::TImage2 *>().size();

    bool accepted = false;
    emit button->dragOver(nullptr, QPoint(5, 5), &accepted);
    EXPECT_FALSE(accepted) << "only board thumbnails are taken";
    emit button->dragOver(&thumbnail, QPoint(5, 5), &accepted);
    EXPECT_TRUE(accepted);
    // The drop is signalled directly, without a real mouse drag, so only the connected handlers
    // are tested.
    emit button->dragDrop(&thumbnail, QPoint(5, 5));

    EXPECT_FALSE(button->buttonPng().isNull());
    EXPECT_EQ(form->findChildren<controls::TImage2 *>().size(), objects);
}

TEST_F(PictureTools, ThumbnailElsewhereIsDroppedAsAFileOrExplained)
{
    QLabel thumbnail;
    board.thumbnail = &thumbnail;
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(control("T1S1"));
    auto *page = qobject_cast<controls::TManyShape *>(form->Siden());
    ASSERT_TRUE(field && page);
    const auto pictures = [this] { return form->findChildren<controls::TImage2 *>().size(); };
    const qsizetype before = pictures();

    // The board is still making its pictures, so the drop is put off with a message. The flag is
    // cleared before the next drop so that the second refusal has its own cause, a path with no
    // file behind it.
    board.making = true;
    emit field->dragDrop(&thumbnail, QPoint());
    board.making = false;
    board.file = picture(QStringLiteral("gone.png"));
    emit page->dragDrop(&thumbnail, QPoint());
    EXPECT_EQ(dialogs.texts(Kind::Information),
              (QStringList{QStringLiteral("Vent men billederne dannes"), QStringLiteral("Billedfilen er blevet slettet")}));
    EXPECT_EQ(pictures(), before);

    // Dropped as a file from the desktop would be: a picture on a text field or on the
    // page becomes a new picture object with its corner at the drop point.
    board.file = picture(QStringLiteral("K1S1.png"));
    emit field->dragDrop(&thumbnail, QPoint(3, 4));
    ASSERT_EQ(pictures(), before + 1);
    // The drop point is relative to the field, so the field's own corner is added. With the field
    // at 400, 300 as in the page text, the picture lands at 403, 304.
    EXPECT_EQ(form->SelectObject().Ctrl->pos(), field->geometry().topLeft() + QPoint(3, 4));
    emit page->dragDrop(&thumbnail, QPoint(50, 60));
    ASSERT_EQ(pictures(), before + 2);
    // A drop on the page itself is already in page coordinates, so nothing is added.
    EXPECT_EQ(form->SelectObject().Ctrl->pos(), QPoint(50, 60));
}

/// The main window on page 1 in edit mode with one playing video, wired as pages wire it.
class VideoStills : public ::testing::Test
{
protected:
    // The clip is written and closed before the player opens it, and the handlers are attached
    // before the address is set. Loading goes on in the background, so the set-up waits up to five
    // seconds for a first frame; without one there is no still to take.
    void SetUp() override
    {
        QFile file(media.filePath(QStringLiteral("clip.avi")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::MjpegAviBytes(64, 48, 30));
        file.close();
        form = test::OpenMainFormOnPage1(programData.path(), project.projectFile());
        form->setEditMode(true);
        player = new controls::TWindowsMediaPlayer2(form.get());
        player->setObjectName(QStringLiteral("V1S1"));
        player->setGeometry(200, 150, 160, 184);
        player->setMute(true);
        editor::AttachVideoHandlers(player);
        player->show();
        player->setURL(file.fileName());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player->currentFrame().isNull(); }, 5000));
        ASSERT_TRUE(editor::SelectObjectByName(QString(), player));
    }
    // Destroys the window, and the player with it, while the clip and the project folder still
    // exist.
    void TearDown() override { form.reset(); }
    QAction *item(const char *name) { return form->PopupMenuVideo()->findChild<QAction *>(QLatin1String(name)); }

    QTemporaryDir media;
    QTemporaryDir programData;
    test::TestProject project{QStringLiteral("[Siden]\nMaxSidetal=1\n[Side1]\nObjstr=V1S1\n")};
    std::unique_ptr<editor::TMainForm> form;
    // Owned by the window as its child, so it must not be used after the window is reset.
    controls::TWindowsMediaPlayer2 *player = nullptr;
    core::ScopedScriptedDialogs dialogs;
};

TEST_F(VideoStills, StillToClipboardLeavesOutTheControlBarOnlyWhenItShows)
{
    struct Case
    {
        const char *mode;
        QSize still;
    };
    // The player is 160 by 184. In mode "full" the control bar takes the lowest 64 pixels, leaving
    // a still of 160 by 120; in mode "none" there is no bar and the whole 184 is kept.
    for (const Case &c : {Case{"full", QSize(160, 120)}, Case{"none", QSize(160, 184)}}) {
        player->setUiMode(QLatin1String(c.mode));
        // Emptied in each round, so a copy that failed could not pass on the picture left from the
        // round before.
        QGuiApplication::clipboard()->clear();
        item("Udtrkbilledetilklipbordet1")->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), c.still) << c.mode;
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The still holds the picture the player shows, not the ground behind its picture window.
    player->pause();
    // Waits until playing has really stopped. Otherwise the clip could move on between reading the
    // frame and taking the still, and the two colours would belong to different frames.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->playState() != controls::wmppsPlaying; }, 5000));
    // The middle of the 64 by 48 frame.
    const QColor shown = player->currentFrame().pixelColor(32, 24);
    item("Udtrkbilledetilklipbordet1")->trigger();
    // The middle of the 160 by 184 still, since the last round of the loop left the player in mode
    // "none".
    const QColor still = QGuiApplication::clipboard()->image().pixelColor(80, 92);
    // Each colour channel may differ by up to 12, because the still shows the frame scaled up to
    // the player's size.
    for (const auto &[a, b] : {std::pair{shown.red(), still.red()}, {shown.green(), still.green()}, {shown.blue(), still.blue()}})
        EXPECT_NEAR(a, b, 12) << shown.name().toStdString() << " " << still.name().toStdString();
}

TEST_F(VideoStills, StillAsAPictureLandsUpAndLeftOfTheVideoWhichStaysSelected)
{
    player->setUiMode(QStringLiteral("full"));
    item("Udtrkbilledefravideo1")->trigger();
    controls::TImage2 *still = nullptr;
    // The new picture's name is not known beforehand, so it is found by the leading B of picture
    // objects.
    for (auto *image : form->findChildren<controls::TImage2 *>())
        if (image->objectName().startsWith(QLatin1Char('B')))
            still = image;
    ASSERT_TRUE(still);
    // The corner is 20 pixels up and left of the video: 200 - 20 = 180 and 150 - 20 = 130. The
    // height is 120 because the control bar is left out in mode "full".
    EXPECT_EQ(still->geometry(), QRect(180, 130, 160, 120));
    EXPECT_EQ(form->ProjectIni().readString(still->objectName(), QStringLiteral("fileext"), QString()), QStringLiteral(".jpg"));
    EXPECT_EQ(form->SelectObject().Ctrl, player);
}

TEST_F(VideoStills, VideoOptionsNaturalSizeFullscreenAndVersion)
{
    // The natural size can be set only once the clip's own width is known, which may come later
    // than the first frame.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->imageSourceWidth() > 0; }, 5000));
    item("Givnaturligstrrelse2")->trigger();
    // The clip's 64 by 48 plus 65 pixels of height beyond the picture, so 113 in all, and the same
    // number must reach the height key.
    EXPECT_EQ(player->size(), QSize(64, 48 + 65));
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("V1S1"), QStringLiteral("height"), 0), 113);

    QAction *fullscreen = item("Indlsifuldskrm1");
    fullscreen->trigger();
    EXPECT_TRUE(form->ProjectIni().readBool(QStringLiteral("V1S1"), QStringLiteral("SFullscreen"), false));
    form->setEditMode(false);
    fullscreen->trigger();
    // A checkable QAction flips its mark before its handler runs, so a refusal has to set the mark
    // back.
    EXPECT_TRUE(fullscreen->isChecked()) << "a refused toggle keeps its mark";
    EXPECT_TRUE(form->ProjectIni().readBool(QStringLiteral("V1S1"), QStringLiteral("SFullscreen"), false));

    // Outside edit mode too, and only a report: no other player is advised.
    item("WMPVersion")->trigger();
    const QStringList shown = dialogs.texts(Kind::Information);
    // The first message is the refusal of the full-screen toggle above; the second is the version
    // report.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Denne version af Windows Mediaplayer er: libmpv "))) << shown[1].toStdString();
}

TEST_F(VideoStills, RefusalsOutsideEditModeAndWithoutAVideo)
{
    // The video is still selected here, so only the mode can cause the first refusal. Next, edit
    // mode is back on but the page is selected, so the second message can only be about the
    // missing video.
    form->setEditMode(false);
    item("Udtrkbilledetilklipbordet1")->trigger();
    form->setEditMode(true);
    ASSERT_TRUE(editor::SelectObjectByName(QString(), form->Siden()));
    item("Udtrkbilledetilklipbordet1")->trigger();
    EXPECT_EQ(dialogs.texts(Kind::Information),
              (QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\""), QStringLiteral("Marker først videoen")}));
}

} // namespace
