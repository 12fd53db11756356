// The picture choice strip on the real main window: pictures and GIFs clicked on the pages
// are picked into the strip, shown on the picked-pictures page, arranged, copied to a new
// page, removed again, and the strip is closed.

#include "editor/events/page_display_fixture.h"

#include "controls/objects/image2.h"
#include "core/files/folders.h"
#include "core/pictures/picture_fixtures.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/common/language/language_switch.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/picture_choice.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/open_main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_neighbours.h"
#include "platform/timer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace quorelle::test {
namespace {

using editor::ChoiceThumb;
using editor::TfmValg;
using PictureChoiceKind = core::ScriptedDialogService::Kind;

// Page 1 holds ten 400 × 300 pictures, B3S1 transparent in pure green; page 2 a GIF and a
// 600 × 300 picture with a sound.
QString projectText()
{
    QString ini = QStringLiteral("[ScreenRes]\nHeight=600\nWidth=800\n[Siden]\nMaxSidetal=2\n[Side1]\nObjstr=");
    for (int i = 1; i <= 10; ++i)
        ini += QStringLiteral("B%1S1 ").arg(i);
    ini += QStringLiteral("\n");
    // Lays the objects out in two rows of five. For i = 7 the left edge is 10 + 6 % 5 * 60 = 70
    // and the top is 100. Steps of 60 keep the 40 wide objects apart, so a click hits just one.
    for (int i = 1; i <= 10; ++i)
        ini += QStringLiteral("[B%1S1]\nleft=%2\ntop=%3\nwidth=40\nheight=30\nfileext=.png\n")
                   .arg(i)
                   .arg(10 + (i - 1) % 5 * 60)
                   .arg(i <= 5 ? 10 : 100);
    // Appended after the loop, so both keys fall into the section written last. 65280 is 0x00FF00,
    // the pure green that SetUp fills picture 10 with.
    ini += QStringLiteral("Transperant=1\nTransperantColor=65280\n"); // B10S1, the last
    ini += QStringLiteral("[Side2]\nObjstr=G1S2 B1S2 \n"
                          "[G1S2]\nleft=10\ntop=10\nwidth=40\nheight=20\n"
                          "[B1S2]\nleft=100\ntop=10\nwidth=60\nheight=30\nfileext=.png\n");
    return ini;
}

QByteArray gif(int width, int height)
{
    GifFrame frame;
    frame.width = width;
    frame.height = height;
    // Every pixel has index 1, the second colour of the palette below, which is green. The palette
    // has four entries, as a GIF colour table needs a power of two.
    frame.indexes.assign(size_t(width * height), 1);
    frame.control = false;
    return gifBytes(width, height, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)}, {frame});
}

class PictureChoice : public PageDisplay
{
protected:
    void SetUp() override
    {
        PageDisplay::SetUp();
        // The strip's width is limited by the screen, so a fixed value keeps the expected widths
        // the same on every machine.
        editor::setChoiceScreenWidth(1920);
        // The divisor outlives a test: the one that arranges the page leaves it at 3, and the
        // sizes expected there start from 4.
        editor::setChoiceSizeDivisor(4);
        // The copies live in the application's data folder, not in the project, so a broken-off
        // run can have left some behind.
        QDir(core::GetAppDataFolder() + QStringLiteral("Temp10000")).removeRecursively();
        project = std::make_unique<TestProject>(projectText());
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\nAnden\r\nSlut\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n1000000\r\n");
        // Makes the folder. QImage::save() does not create one, and the pictures below would
        // silently not be written.
        project->writeDataFile(QStringLiteral("billeder/.keep"), "");
        for (int i = 1; i <= 10; ++i) {
            // The file is ten times as large as the object on the page, which is 40 x 30. A size
            // in a test thus tells whether it was taken from the file or from the object.
            QImage picture(400, 300, QImage::Format_RGB32);
            picture.fill(i == 10 ? Qt::green : Qt::red);
            picture.save(project->dataFolder() + QStringLiteral("billeder/B%1S1.png").arg(i));
        }
        QImage wide(600, 300, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        wide.save(project->dataFolder() + QStringLiteral("billeder/B1S2.png"));
        project->writeDataFile(QStringLiteral("billeder/G1S2.gif"), gif(40, 20));
        project->writeDataFile(QStringLiteral("lyd/B1S2.wav"), "RIFF");
        form = StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<ManualClockScope>(1000000);
        waits = std::make_unique<WaitingClockDriver>(10);
        form->resize(800, 600);
        // Pictures are picked by clicks in test mode. The tests that copy to a new page switch to
        // edit mode themselves.
        form->setEditMode(false);
        show(1);
    }
    void TearDown() override
    {
        // Goes before the base class takes down the main window. Deleting null is harmless for a
        // test that never opened the strip.
        delete editor::fmValg();
        editor::setChoiceScreenWidth(0);
        // The recorders are local to their tests and already gone here, so the pointer to them
        // must not stay for the next test.
        editor::setPictureChoiceNeighbours(nullptr);
        PageDisplay::TearDown();
    }

    // The menu command switches the strip on and off, so this opens it only while it is hidden; a
    // second call in the same state would hide it.
    TfmValg *openStrip()
    {
        editor::MainMenuItem(form.get(), "Billedvalg1")->trigger();
        TfmValg *strip = editor::fmValg();
        EXPECT_TRUE(strip && strip->isVisible());
        return strip;
    }
    // Null when the page on show has no such object.
    QWidget *object(const QString &name) const { return form->findChild<QWidget *>(name); }
    /// A click on a page object, as the author makes it.
    void click(const QString &name)
    {
        QWidget *control = object(name);
        // Ends this helper only, not the calling test, which goes on with the failure recorded.
        ASSERT_TRUE(control) << name.toStdString();
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(2, 2));
        pass(400);
    }
    QStringList thumbNames(TfmValg *strip) const
    {
        QStringList names;
        for (ChoiceThumb *thumb : strip->thumbs())
            names << thumb->objectName();
        return names;
    }
    QString temp(const QString &file) const { return TfmValg::Temp10000() + file; }
    QString dataFile(const QString &file) const { return project->dataFolder() + file; }
    QByteArray pictureList() const
    {
        QFile file(temp(QStringLiteral("Picturelist.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    void doubleClick(QWidget *thumb)
    {
        // A double click removes the thumbnail, so the pointer is not to be used after this call.
        QTest::mouseDClick(thumb, Qt::LeftButton, {}, QPoint(2, 2));
        pass(60);
    }
};

// A pick leaves traces in several places, all under the object's name with 10000 added: a
// thumbnail, a copy in the project's pictures folder, a copy in Temp10000 with a line in its list,
// and an object on page 10000. The second click on B1S1 must add none of them again.
TEST_F(PictureChoice, ClickedPicturesArePickedOnceWithTheirCopiesAndKeys)
{
    TfmValg *strip = openStrip();
    ASSERT_TRUE(strip);
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmValg")), strip);
    EXPECT_EQ(strip->windowTitle(), QStringLiteral("Billedvalg - Klik på billeder i projektet for at vælge"));
    EXPECT_FALSE(strip->miSlideshow->isEnabled());

    click(QStringLiteral("B1S1"));
    click(QStringLiteral("B1S1"));
    EXPECT_EQ(thumbNames(strip), QStringList({"B1S110000"}));
    ChoiceThumb *thumb = strip->thumbs().value(0);
    ASSERT_TRUE(thumb);
    // Thumbnails are 60 high and keep the file's proportions: 400 x 300 gives 60 / 0.75 = 80. The
    // strip's width counts 3 more for each thumbnail, hence 83.
    EXPECT_EQ(thumb->size(), QSize(80, 60));
    EXPECT_EQ(thumb->toolTip(), QStringLiteral("Dobbeltklik for at slette"));
    EXPECT_EQ(strip->ChoiceStripWidth, 83);
    EXPECT_TRUE(strip->miSlideshow->isEnabled());

    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("billeder/B1S110000.png"))));
    EXPECT_TRUE(QFile::exists(temp(QStringLiteral("B1S110000.png"))));
    EXPECT_EQ(pictureList(), QByteArray("B1S110000.png\r\n"));
    // The keys reach the project file on disk.
    core::IniDocument onDisk;
    onDisk.loadFromBytes(project->projectFileBytes());
    EXPECT_EQ(onDisk.readString(QStringLiteral("Side10000"), QStringLiteral("Objstr"), QString()).trimmed(),
              QStringLiteral("B1S110000"));
    EXPECT_EQ(onDisk.readString(QStringLiteral("B1S110000"), QStringLiteral("fileext"), QString()), QStringLiteral(".png"));
    // The object's width on the page, not the file's 400.
    EXPECT_EQ(onDisk.readInteger(QStringLiteral("B1S110000"), QStringLiteral("width"), 0), 40);
    // B1S1 has no such key in the project text; the pick gives its copy one.
    EXPECT_EQ(onDisk.readInteger(QStringLiteral("B1S110000"), QStringLiteral("TransperantColor"), 0), 16711935);
}

TEST_F(PictureChoice, TransparentPictureLosesItsColourInTheThumbnail)
{
    TfmValg *strip = openStrip();
    click(QStringLiteral("B10S1"));
    ChoiceThumb *thumb = strip->thumbs().value(0);
    ASSERT_TRUE(thumb);
    const QImage shown = thumb->pixmap().toImage();
    // The middle of the 80 x 60 thumbnail. The whole picture is in the transparent colour, so
    // nothing of it may be left there.
    EXPECT_EQ(qAlpha(shown.pixel(40, 30)), 0);
}

TEST_F(PictureChoice, StripWidthFollowsThePicks)
{
    TfmValg *strip = openStrip();
    for (int i = 1; i <= 5; ++i)
        click(QStringLiteral("B%1S1").arg(i));
    // Five times 83. This is below the 500 up to which the window keeps its least width of 600;
    // ten thumbnails give 830, and the window becomes 10 wider than that.
    EXPECT_EQ(strip->ChoiceStripWidth, 415);
    EXPECT_EQ(strip->width(), 600);
    for (int i = 6; i <= 10; ++i)
        click(QStringLiteral("B%1S1").arg(i));
    EXPECT_EQ(strip->ChoiceStripWidth, 830);
    EXPECT_EQ(strip->width(), 840);
    // The tenth thumbnail starts at 9 x 83 = 747. Scrolling moves the inner widget to the left, so
    // the same shift is taken off on both sides and the check holds at any scroll position.
    EXPECT_EQ(strip->thumbs().value(9)->x() + strip->ScrollBox1->widget()->x(),
              747 - strip->ScrollBox1->horizontalScrollBar()->value());

    struct Case
    {
        // Pins both borders. 500 still gives 600, while 501 gives 511. The screen is compared with
        // the strip and not with the window: 1920 on 1920 gives 1930, and from 1921 on the
        // screen's width is used.
        int strip, screen, window;
    } cases[] = {{0, 1920, 600}, {500, 1920, 600}, {501, 1920, 511}, {830, 800, 800}, {1920, 1920, 1930}, {1921, 1920, 1920}};
    for (const Case &c : cases)
        EXPECT_EQ(editor::ChoiceWindowWidth(c.strip, c.screen), c.window) << c.strip << " on " << c.screen;
}

// A GIF has two names after the pick. Its first frame becomes an ordinary picture object,
// BG1S210000 with a .png file in the project, while Temp10000 and the list keep the GIF itself as
// G1S210000.gif. Removal starts from the first name and has to find the files of both.
TEST_F(PictureChoice, GifIsPickedByItsFirstFrameAndRemovedByItsOwnName)
{
    TfmValg *strip = openStrip();
    show(2);
    click(QStringLiteral("G1S2"));
    click(QStringLiteral("B1S2"));
    EXPECT_EQ(thumbNames(strip), QStringList({"BG1S210000", "B1S210000"}));
    // The GIF is 40 x 20, so it is enlarged: 60 high at a ratio of 0.5 gives 120 wide.
    EXPECT_EQ(strip->thumbs().value(0)->width(), 120);
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("billeder/BG1S210000.png"))));
    EXPECT_TRUE(QFile::exists(temp(QStringLiteral("G1S210000.gif"))));
    // The sound of a picked picture is copied along with it, under the same new name.
    EXPECT_TRUE(QFile::exists(temp(QStringLiteral("B1S210000.wav"))));
    EXPECT_EQ(pictureList(), QByteArray("G1S210000.gif\r\nB1S210000.png\r\n"));
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("BG1S210000"), QStringLiteral("fileext"), QString()),
              QStringLiteral(".png"));

    doubleClick(strip->thumbs().value(0));
    EXPECT_EQ(thumbNames(strip), QStringList({"B1S210000"}));
    // The remaining thumbnail moves up to the start, and the strip shrinks from 246 to 123.
    EXPECT_EQ(strip->thumbs().value(0)->x(), 0);
    EXPECT_EQ(strip->ChoiceStripWidth, 123);
    EXPECT_EQ(pictureList(), QByteArray("B1S210000.png\r\n"));
    EXPECT_FALSE(QFile::exists(temp(QStringLiteral("G1S210000.gif"))));
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("billeder/BG1S210000.png"))));
    EXPECT_FALSE(form->ProjectIni().sectionExists(QStringLiteral("BG1S210000")));
    // Trimmed because the object list is kept with a space after each name.
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("Side10000"), QStringLiteral("Objstr"), QString()).trimmed(),
              QStringLiteral("B1S210000"));
}

TEST_F(PictureChoice, PickedPicturesPageIsArrangedAndLeftForThePageBefore)
{
    TfmValg *strip = openStrip();
    click(QStringLiteral("B1S1"));
    click(QStringLiteral("B2S1"));
    // The pictures were picked on page 1, but the page shown when the command runs is the one to
    // come back to.
    show(2);
    strip->VisSide1->trigger();
    EXPECT_EQ(form->CurrentPage(), 10000);
    EXPECT_EQ(core::SettingsIni().readInteger(QStringLiteral("QTB"), QStringLiteral("LastSelectPage"), 0), 2);
    EXPECT_TRUE(strip->Retur1->isVisible());
    EXPECT_FALSE(strip->VisSide1->isVisible());
    EXPECT_TRUE(strip->Print1->isVisible());
    EXPECT_EQ(strip->windowTitle(), QStringLiteral("Billedvalg - Arranger de valgte billeder før udprintning!!"));

    // The window's outer height over divisor 4 is the pictures' height; they stand side by
    // side from (W/15, H/8) and are then centred in the client area.
    const int W = form->frameGeometry().width();
    const int H = form->frameGeometry().height();
    QWidget *first = object(QStringLiteral("B1S110000"));
    QWidget *second = object(QStringLiteral("B2S110000"));
    ASSERT_TRUE(first && second);
    // Whole-number division, as in the expected positions. With W = 800, H = 600 and no frame:
    // height 150, width 200, right = 53 + 200 + 5 + 200 = 458, dx = (800 - 511) / 2 = 144, so the
    // first picture stands at x = 197. Downwards, dy = (600 - 300) / 2 = 150 puts it at y = 225.
    const int height = H / 4;
    const int width = qRound(height / 0.75);
    EXPECT_EQ(first->size(), QSize(width, height));
    const int right = W / 15 + width + 5 + width;
    const int dx = (form->width() - (right + W / 15)) / 2;
    const int dy = (form->height() - (H / 8 + height + H / 8)) / 2;
    EXPECT_EQ(first->pos(), QPoint(W / 15 + dx, H / 8 + dy));
    EXPECT_EQ(second->pos(), QPoint(W / 15 + width + 5 + dx, H / 8 + dy));
    // The new place is also written to the project and not just given to the control.
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("B1S110000"), QStringLiteral("left"), 0), W / 15 + dx);

    // Nothing is picked while the page shows.
    click(QStringLiteral("B1S110000"));
    EXPECT_EQ(strip->thumbs().size(), 2);

    // Enlarging lowers the divisor: 4 goes to 3, then to 2, and the third step stays at 2, so a
    // picture never exceeds half the window's height.
    strip->Strre1->trigger();
    strip->Strre1->trigger();
    strip->Strre1->trigger();
    EXPECT_EQ(editor::ChoiceSizeDivisor(), 2);
    EXPECT_EQ(object(QStringLiteral("B1S110000"))->height(), H / 2);
    strip->Mindre1->trigger();
    EXPECT_EQ(editor::ChoiceSizeDivisor(), 3);

    // Closed while page 10000 is still on show. The strip has to leave that page before its
    // objects go, and the stored page number is used up by the return.
    strip->close();
    EXPECT_EQ(form->CurrentPage(), 2);
    EXPECT_FALSE(form->ProjectIni().sectionExists(QStringLiteral("Side10000")));
    EXPECT_FALSE(form->ProjectIni().sectionExists(QStringLiteral("B1S110000")));
    EXPECT_FALSE(core::SettingsIni().valueExists(QStringLiteral("QTB"), QStringLiteral("LastSelectPage")));
    // The choice stays until the strip shows again.
    EXPECT_EQ(strip->thumbs().size(), 2);
    EXPECT_TRUE(QFile::exists(temp(QStringLiteral("B1S110000.png"))));
}

TEST_F(PictureChoice, ReturnWithAStoredPageThatIsGoneShowsTheFirstPage)
{
    TfmValg *strip = openStrip();
    click(QStringLiteral("B1S1"));
    strip->VisSide1->trigger();
    ASSERT_EQ(form->CurrentPage(), 10000);
    // Written after VisSide1, which stores a page number itself and would overwrite this one. The
    // project has two pages, so 77 names none.
    core::SettingsIni().writeInteger(QStringLiteral("QTB"), QStringLiteral("LastSelectPage"), 77);
    strip->Retur1->trigger();
    EXPECT_EQ(form->CurrentPage(), 1);
    EXPECT_FALSE(strip->Retur1->isVisible());
    EXPECT_TRUE(strip->VisSide1->isVisible());
    EXPECT_EQ(strip->windowTitle(), QStringLiteral("Billedvalg - Klik på billeder i projektet for at vælge"));
}

TEST_F(PictureChoice, ShowingStartsAnEmptyChoiceAndClearsWhatARunLeft)
{
    // A run that ended with the strip open left its page, its copies and a damaged list.
    form->ProjectIni().writeString(QStringLiteral("Side10000"), QStringLiteral("Objstr"), QStringLiteral("B1S110000 "));
    form->ProjectIni().writeString(QStringLiteral("B1S110000"), QStringLiteral("fileext"), QStringLiteral(".png"));
    QFile::copy(dataFile(QStringLiteral("billeder/B1S1.png")), dataFile(QStringLiteral("billeder/B1S110000.png")));
    QDir().mkpath(TfmValg::Temp10000());
    QFile junk(temp(QStringLiteral("Picturelist.txt")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The length is given because the first byte is zero and would otherwise end the text. 13
    // bytes reach just past the "x", so the last line has no line end, and the list also has an
    // empty line and a name with folder parts.
    junk.write(QByteArray("\x00\xff\r\n\r\n../../x\r\n", 13));
    junk.close();

    TfmValg *strip = openStrip();
    EXPECT_FALSE(form->ProjectIni().sectionExists(QStringLiteral("Side10000")));
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("billeder/B1S110000.png"))));
    EXPECT_FALSE(QDir(TfmValg::Temp10000()).exists());
    // No list at all, which is not the same as an empty one; the first pick makes it, together
    // with the folder.
    EXPECT_FALSE(strip->SelectedImagesStringlist.has_value());

    click(QStringLiteral("B1S1"));
    EXPECT_EQ(pictureList(), QByteArray("B1S110000.png\r\n"));
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("billeder/B1S110000.png"))));

    // The menu command hides the strip; showing it again starts empty.
    editor::MainMenuItem(form.get(), "Billedvalg1")->trigger();
    EXPECT_FALSE(strip->isVisible());
    // Hiding keeps the picks. They are dropped only when the strip is shown again.
    EXPECT_EQ(strip->thumbs().size(), 1);
    editor::MainMenuItem(form.get(), "Billedvalg1")->trigger();
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(strip->thumbs().isEmpty());
    EXPECT_EQ(strip->ChoiceStripWidth, 0);
}

TEST_F(PictureChoice, SletAltEmptiesTheChoiceAndItsPage)
{
    TfmValg *strip = openStrip();
    click(QStringLiteral("B1S1"));
    show(2);
    strip->VisSide1->trigger();
    // Run from the picked-pictures page itself, so the command has to go back to page 2 as well as
    // delete the page.
    strip->SletAlt1->trigger();
    EXPECT_EQ(form->CurrentPage(), 2);
    EXPECT_TRUE(strip->thumbs().isEmpty());
    EXPECT_FALSE(strip->SelectedImagesStringlist.has_value());
    EXPECT_FALSE(QDir(TfmValg::Temp10000()).exists());
    EXPECT_FALSE(form->ProjectIni().sectionExists(QStringLiteral("Side10000")));
    EXPECT_EQ(strip->width(), 600);
}

// Takes the place of the slideshow, the printing, the copy and the paste. It does none of them but
// notes each call in order, so a test can check what the strip asked for and when.
struct RecordingChoiceNeighbours : editor::PictureChoiceNeighbours
{
    QStringList calls;
    // What the copy claims to have taken. A test empties it to play a copy that took nothing.
    QStringList copied{QStringLiteral("B1S110000")};
    void ShowSlideshow(const QString &folder, const QStringList &pictures) override
    {
        // The folder is noted as 1 or 0 for being Temp10000, because its path differs between
        // machines.
        calls << QStringLiteral("slideshow %1 %2").arg(folder == TfmValg::Temp10000()).arg(pictures.join(','));
    }
    void PrintPage() override { calls << QStringLiteral("print"); }
    QStringList CopySelectedObjects() override
    {
        calls << QStringLiteral("copy");
        return copied;
    }
    void PasteCopiedObjects(const QStringList &objects) override
    {
        // The page is read at the moment of the call, which proves that the new page is already on
        // show when the paste starts.
        calls << QStringLiteral("paste %1 on %2").arg(objects.join(',')).arg(editor::mainWindow()->CurrentPage());
    }
};

TEST_F(PictureChoice, CopyToNewPageHandsTheCopiedObjectsToThePaste)
{
    RecordingChoiceNeighbours neighbours;
    editor::setPictureChoiceNeighbours(&neighbours);
    TfmValg *strip = openStrip();
    click(QStringLiteral("B1S1"));
    strip->miSlideshow->trigger();
    EXPECT_EQ(neighbours.calls, QStringList({"slideshow 1 B1S110000.png"}));
    neighbours.calls.clear();

    strip->VisSide1->trigger();
    // Still in test mode, where the command only gives its message and asks neither for a name nor
    // for a copy.
    strip->Kopiertilside1->trigger();
    EXPECT_EQ(messages.texts(PictureChoiceKind::Information),
              QStringList({QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")}));
    EXPECT_TRUE(neighbours.calls.isEmpty());

    form->setEditMode(true);
    messages.answerInput(QStringLiteral("Udvalgte"));
    strip->Kopiertilside1->trigger();
    // The new page goes in before the closing entry "Slut", which makes it page 3.
    EXPECT_EQ(editor::pageList().lists.names, QStringList({"Forside", "Anden", "Udvalgte", "Slut"}));
    EXPECT_EQ(form->CurrentPage(), 3);
    // The order matters: the copy is taken while the picked pictures are still on show, and the
    // paste follows on the new page.
    EXPECT_EQ(neighbours.calls, QStringList({"copy", "paste B1S110000 on 3"}));
    EXPECT_FALSE(strip->Retur1->isVisible());

    neighbours.calls.clear();
    // Goes back to page 10000, which still has its picture after the copy, and prints from there.
    strip->VisSide1->trigger();
    strip->Print1->trigger();
    EXPECT_EQ(neighbours.calls, QStringList({"print"}));
}

// Runs without a recorder, so the real copy and paste do the work.
TEST_F(PictureChoice, CopyToNewPagePastesCopiesOfThePickedPictures)
{
    TfmValg *strip = openStrip();
    click(QStringLiteral("B1S1"));
    strip->VisSide1->trigger();
    form->setEditMode(true);
    messages.answerInput(QStringLiteral("Udvalgte"));
    strip->Kopiertilside1->trigger();
    ASSERT_EQ(form->CurrentPage(), 3);
    const QStringList copies = form->ProjectIni()
                                   .readString(QStringLiteral("Side3"), QStringLiteral("Objstr"), QString())
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().startsWith(QLatin1Char('B')));
    // The copy points back to the picked object on page 10000, not to B1S1 on page 1.
    EXPECT_EQ(form->ProjectIni().readString(copies.first(), QStringLiteral("OriginalName"), QString()),
              QStringLiteral("B1S110000"));
}

TEST_F(PictureChoice, CopyOfAnEmptyPageOnlySaysSo)
{
    RecordingChoiceNeighbours neighbours;
    editor::setPictureChoiceNeighbours(&neighbours);
    TfmValg *strip = openStrip();
    form->setEditMode(true);
    strip->VisSide1->trigger();
    ASSERT_EQ(form->CurrentPage(), 10000);
    strip->Kopiertilside1->trigger();
    EXPECT_EQ(messages.texts(PictureChoiceKind::Information), QStringList({QStringLiteral("Der er intet at kopiere!!")}));
    // With nothing on the page the copy is not even asked for. CopyThatTakesNothingInsertsNoPage
    // covers the other case, where there is an object but the copy returns none.
    EXPECT_TRUE(neighbours.calls.isEmpty());
    EXPECT_EQ(editor::pageList().lists.names, QStringList({"Forside", "Anden", "Slut"}));
}

// The command used to insert an empty page "Udvalgte": the copy and the paste did nothing,
// and a cancelled name question inserted the page all the same.
TEST_F(PictureChoice, CopyAllToNewPageCopiesThePickedPicturesOntoIt)
{
    TfmValg *strip = openStrip();
    click(QStringLiteral("B1S1"));
    strip->VisSide1->trigger();
    form->setEditMode(true);
    const QStringList picked = form->meObject();
    ASSERT_EQ(picked.size(), 1);

    // nullopt cancels the question for the name. The page list and the page on show then have to
    // be as before, which also lets the second attempt start from page 10000.
    messages.answerInput(std::nullopt);
    strip->Kopiertilside1->trigger();
    EXPECT_EQ(editor::pageList().lists.names, QStringList({"Forside", "Anden", "Slut"}));
    EXPECT_EQ(form->CurrentPage(), 10000);

    messages.answerInput(QStringLiteral("Udvalgte"));
    strip->Kopiertilside1->trigger();
    EXPECT_EQ(editor::pageList().lists.names, QStringList({"Forside", "Anden", "Udvalgte", "Slut"}));
    EXPECT_EQ(form->CurrentPage(), 3);
    ASSERT_EQ(form->meObject().size(), 1) << "the picked picture is on the new page";
    const QString copy = form->meObject().first();
    // The pasted object is named for its new page, number 3, and no longer ends in 10000.
    EXPECT_TRUE(copy.endsWith(QLatin1String("S3"))) << copy.toStdString();
    EXPECT_NE(object(copy), nullptr);
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("Side3"), QStringLiteral("Objstr"), QString()).trimmed(), copy);
}

// A copy that took nothing would leave an empty page under the name asked for.
TEST_F(PictureChoice, CopyThatTakesNothingInsertsNoPage)
{
    RecordingChoiceNeighbours neighbours;
    neighbours.copied.clear();
    editor::setPictureChoiceNeighbours(&neighbours);
    TfmValg *strip = openStrip();
    click(QStringLiteral("B1S1"));
    strip->VisSide1->trigger();
    form->setEditMode(true);
    // No answer is queued: the copy is tried before a name is asked for, so the command ends with
    // its message.
    strip->Kopiertilside1->trigger();
    EXPECT_EQ(messages.texts(PictureChoiceKind::Information), QStringList({QStringLiteral("Der er intet at kopiere!!")}));
    EXPECT_TRUE(messages.texts(PictureChoiceKind::Input).isEmpty()) << "no name is asked for";
    EXPECT_EQ(editor::pageList().lists.names, QStringList({"Forside", "Anden", "Slut"}));
    EXPECT_EQ(form->CurrentPage(), 10000);
}

TEST_F(PictureChoice, ProjectStartShowsTheStripWhenAsked)
{
    form->ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("Billedvalg"), true);
    // Saved before the form goes, since the second start reads the project from its file.
    ASSERT_TRUE(form->ProjectIni().updateFile());
    // The first form is destroyed before the next is made, so that two main windows never exist
    // together.
    form.reset();
    form = StartMainFormOn(project->projectFile());
    ASSERT_TRUE(form->ProjectIniOpen());
    ASSERT_TRUE(editor::fmValg());
    EXPECT_TRUE(editor::fmValg()->isVisible());
    EXPECT_TRUE(editor::fmValg()->Visvedprojektstart1->isChecked());
    // The entry is checked at this point, so triggering it turns the setting off.
    editor::fmValg()->Visvedprojektstart1->trigger();
    EXPECT_FALSE(form->ProjectIni().readBool(QStringLiteral("Project"), QStringLiteral("Billedvalg"), true));

    // The shutdown closes the strip and its page goes with it.
    click(QStringLiteral("B1S1"));
    editor::fmValg()->VisSide1->trigger();
    // Quits while page 10000 is on show. The file is read afresh afterwards, because it is not
    // enough for the page to be gone from memory.
    form->ConfirmQuit(false);
    EXPECT_FALSE(editor::fmValg()->isVisible());
    core::IniDocument onDisk;
    onDisk.loadFromBytes(project->projectFileBytes());
    EXPECT_FALSE(onDisk.sectionExists(QStringLiteral("Side10000")));
}

TEST_F(PictureChoice, LanguageSwitchTranslatesTheStrip)
{
    TfmValg *strip = openStrip();
    // Switched while the strip is open, so the texts of the existing window and its menus have to
    // change in place.
    editor::SetLanguage(1);
    EXPECT_EQ(strip->windowTitle(), QStringLiteral("Picture choice - Click pictures in the project to select them"));
    EXPECT_EQ(strip->miSlideshow->text(), QStringLiteral("Show as slideshow  "));
    EXPECT_EQ(strip->Kopiertilside1->text(), QStringLiteral("Copy all to new page"));
    // Checks the way back too, and leaves Danish set for the tests that follow.
    editor::SetLanguage(0);
    EXPECT_EQ(strip->windowTitle(), QStringLiteral("Billedvalg - Klik på billeder i projektet for at vælge"));
    // The spaces at the end belong to the caption in both languages.
    EXPECT_EQ(strip->miSlideshow->text(), QStringLiteral("Vis som billedserie  "));
    EXPECT_EQ(strip->Diverse1->title(), QStringLiteral("Arranger  "));
}

} // namespace
} // namespace quorelle::test
