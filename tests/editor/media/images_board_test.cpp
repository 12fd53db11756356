// The image browser on the running editor: opened with Ctrl+B, folders listed through the
// picture dialog, the thumbnail cache reused and cleaned, tiles searched, stopped, deleted
// and dragged onto the page.

#include "editor/media/images_board.h"

#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/pictures/thumbnail_folder_cache.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/editing/picture_tools.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/properties/picture_properties.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// One small button is enough: the page must exist for the shortcut and the drop, and the tests
// count pictures from what is there at the start.
const char *kBoardPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=K1S1
[K1S1]
left=400
top=100
width=40
height=40
)";

// Runs the browser against a temporary picture folder of its own. A test fills the folder, opens
// the board, lists the folder through the picture dialog and then compares the tiles with the
// thumbnail files and their index on disk.
class ImagesBoard : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        openEditPage(QString::fromLatin1(kBoardPage), QStringLiteral("K1S1"), QSize(40, 40));
        // Modal windows would block the test, so they are answered with 0 and counted. The drag
        // hint shown after a listing is recognised by this count.
        editor::setModalRunner([this](QDialog *) {
            ++hints;
            return 0;
        });
        // The settings outlive a single test, so both are written here: the cache is switched on,
        // and the tile size is put at step 2, from which the expected thumbnail sizes follow.
        core::SettingsIni().writeBool(QStringLiteral("QTB/Temp"), QStringLiteral("QuickRedraw"), true);
        core::SettingsIni().writeInteger(QStringLiteral("QTB/Temp"), QStringLiteral("ThumbnailsSize"), 2);
        // Ends in a slash, so file names are simply appended to it. The board's listedFolder() has
        // the same form.
        folder = pictures.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        editor::setModalRunner({});
        // The board is deleted so that the next test gets a new one. Deleting null is allowed in
        // C++, which covers a test that never opened it.
        delete editor::existingImagesBoard();
        form.reset();
    }
    // The file format follows from the extension in the name. The fill colour is worked out from
    // the name, with a hue below 360.
    void picture(const QString &name, QSize size = QSize(400, 300))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(int(qHash(name) % 360), 200, 200));
        ASSERT_TRUE(image.save(folder + name)) << name.toStdString();
    }
    // Writes content that need not be a picture, for the files that should be refused or passed
    // over.
    void bytes(const QString &name, const QByteArray &content)
    {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    /// Ctrl+B on the page, then "Find mappe i Stifinder" and a file of the folder chosen.
    editor::TImagesBoard *openBoard()
    {
        // Qt delivers a shortcut only to the active window, so the form is made active before the
        // key is sent.
        QApplication::setActiveWindow(form.get());
        QTest::keyClick(form.get(), Qt::Key_B, Qt::ControlModifier);
        editor::TImagesBoard *board = editor::existingImagesBoard();
        // A soft check: the board is returned even if it is null, so callers assert on it before
        // they use it.
        EXPECT_TRUE(board && board->isVisible()) << "Ctrl+B shows the browser";
        return board;
    }
    void browse(editor::TImagesBoard *board, const QString &file)
    {
        // The dialog chooses a file, not a folder; the folder is taken from its path. The answer
        // has to wait in the script before the menu item opens the dialog.
        dialogs.answerOpenFile(folder + file);
        board->benMappe1->trigger();
    }
    // Lists again with another tile size. Moving the slider just picks the step; the redraw button
    // is what starts the listing.
    void relistAtStep(editor::TImagesBoard *board, int step)
    {
        board->Browserbilleder1->trigger();
        board->TrackBar1->setValue(step);
        QTest::mouseClick(board->btnGentegn, Qt::LeftButton);
    }
    // Gives the captions in tile order, so comparing with a list checks the sorting as well.
    QStringList captions(editor::TImagesBoard *board) const
    {
        QStringList names;
        for (controls::TZelbutton *tile : board->tiles())
            names << tile->caption();
        return names;
    }
    // Loads the index from disk on each call, so it shows what the last listing saved.
    core::IniDocument index() const { return core::IniDocument(folder + QStringLiteral("Qrel_Thumbs/thumb.ini")); }
    // The longer side of a cached thumbnail, read from the image without decoding all of it. A
    // missing or unreadable file has an invalid size, which gives -1.
    int cachedEdge(const QString &cacheName) const
    {
        const QSize size = QImageReader(folder + QStringLiteral("Qrel_Thumbs/") + cacheName).size();
        return std::max(size.width(), size.height());
    }

    core::ScopedScriptedDialogs dialogs;
    QTemporaryDir pictures;
    QString folder;
    int hints = 0;
};

TEST_F(ImagesBoard, CtrlBOutsideEditModeOnlySaysSo)
{
    form->setEditMode(false);
    QTest::keyClick(form.get(), Qt::Key_B, Qt::ControlModifier);
    // The exact list also shows that no second message appears.
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
    EXPECT_FALSE(editor::existingImagesBoard() && editor::existingImagesBoard()->isVisible());
}

TEST_F(ImagesBoard, CacheIsMadeAtTheLargestStepAndReused)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        picture(QLatin1String(name));
    editor::TImagesBoard *board = openBoard();
    ASSERT_TRUE(board);
    browse(board, QStringLiteral("a.jpg"));
    EXPECT_EQ(board->listedFolder(), folder);
    EXPECT_EQ(board->thumbnailsMade(), 3);
    // The index keeps the slider step its thumbnails were made at, not a size in pixels. Later
    // listings compare their own step with it.
    EXPECT_EQ(index().readInteger(QStringLiteral("Fileinfo"), QStringLiteral("thumbSize"), -1), 2);
    // The cache file for a .jpg picture is its name with j in front. The longer side of the
    // 400x300 picture comes down from 400 to 120 at step 2.
    EXPECT_EQ(cachedEdge(QStringLiteral("ja.jpg")), 120);
    EXPECT_EQ(hints, 1) << "the drag hint follows a listing";
    EXPECT_EQ(board->windowTitle(), QStringLiteral("Billed - Browser   Miniaturebilleder klar!!"));

    // A larger step makes every thumbnail again at 225 - 30 px.
    relistAtStep(board, 3);
    EXPECT_EQ(board->thumbnailsMade(), 3);
    EXPECT_EQ(cachedEdge(QStringLiteral("jb.jpg")), 195);
    EXPECT_EQ(index().readInteger(QStringLiteral("Fileinfo"), QStringLiteral("thumbSize"), -1), 3);
    EXPECT_EQ(board->tiles().first()->size(), QSize(225, 225));

    // A smaller step reuses them, scaled into the 83 px tiles' 43 px box.
    relistAtStep(board, 0);
    EXPECT_EQ(board->thumbnailsMade(), 0);
    const QImage shown = board->tiles().first()->buttonPng();
    EXPECT_EQ(std::max(shown.width(), shown.height()), 43);
    // The stored step stays at 3, because the files in the cache are still the large ones. Writing
    // 0 here would make the next larger listing redo work it already has.
    EXPECT_EQ(index().readInteger(QStringLiteral("Fileinfo"), QStringLiteral("thumbSize"), -1), 3);

    // A touched and a new picture are made again, and a lost cache file too; the rest
    // comes from the cache.
    QFile touched(folder + QStringLiteral("b.jpg"));
    // Qt sets a file time only on an open file, and ReadWrite opens it without emptying it. The 60
    // seconds ahead make the time differ clearly from the one in the index.
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    picture(QStringLiteral("d.jpg"));
    QFile::remove(folder + QStringLiteral("Qrel_Thumbs/jc.jpg"));
    QTest::mouseClick(board->btnUpdate, Qt::LeftButton);
    // Three are made: b.jpg for its new time, d.jpg because it is new and c.jpg for its lost cache
    // file. Only a.jpg is reused.
    EXPECT_EQ(board->thumbnailsMade(), 3);
    // A second update without changes makes none, so the first one also recorded what it made.
    QTest::mouseClick(board->btnUpdate, Qt::LeftButton);
    EXPECT_EQ(board->thumbnailsMade(), 0);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Qrel_Thumbs/jc.jpg")));
}

// Sticks from other systems hold a hidden "._name.jpg" beside each picture: every one was
// listed as a faulty picture. Two pictures whose names differ in case shared one index entry,
// so one of them was made again at every listing.
TEST_F(ImagesBoard, HiddenFilesAreLeftOutAndNamesDifferingInCaseKeepTheirOwnThumbnails)
{
    picture(QStringLiteral("photo.jpg"));
    // The two names are separate files only on a case-sensitive file system, which this test
    // depends on.
    picture(QStringLiteral("Photo.JPG"), QSize(300, 400));
    // The content is no picture, so if the file were listed at all it would turn up among the
    // faulty ones.
    bytes(QStringLiteral("._photo.jpg"), QByteArray(4096, '\x01'));
    editor::TImagesBoard *board = openBoard();
    ASSERT_TRUE(board);
    browse(board, QStringLiteral("photo.jpg"));
    EXPECT_EQ(captions(board).size(), 2);
    EXPECT_FALSE(captions(board).contains(QStringLiteral("._photo.jpg")));
    EXPECT_EQ(board->lbFaulty->count(), 0);
    EXPECT_EQ(board->thumbnailsMade(), 2);
    QTest::mouseClick(board->btnUpdate, Qt::LeftButton);
    EXPECT_EQ(board->thumbnailsMade(), 0) << "both come from the cache";
    // An extension other than lower-case .jpg is kept in the cache name: Photo.JPG is stored as J,
    // the full name and .jpg, while photo.jpg becomes jphoto.jpg.
    EXPECT_EQ(cachedEdge(QStringLiteral("JPhoto.JPG.jpg")), 120);
}

// photo.jpg and photo.JPG were cached in one file: whichever was made last showed on both
// tiles, and the other was made again at every listing.
TEST_F(ImagesBoard, NamesDifferingOnlyInTheExtensionsCaseShowTheirOwnPictures)
{
    // Paints the whole picture in one colour, so a tile shows by its colour which file its
    // thumbnail was made from. The format is named outright and does not depend on the extension's
    // case.
    const auto solid = [this](const QString &name, QColor colour) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(folder + name, "JPG")) << name.toStdString();
    };
    solid(QStringLiteral("photo.jpg"), Qt::red);
    solid(QStringLiteral("photo.JPG"), Qt::blue);
    editor::TImagesBoard *board = openBoard();
    ASSERT_TRUE(board);
    browse(board, QStringLiteral("photo.jpg"));
    // The first pass looks at the listing made by browse(), the second at the one started by the
    // click at the end of the first. The last click leads to the count checked after the loop.
    for (int listing = 0; listing < 2; ++listing) {
        SCOPED_TRACE(listing == 0 ? "made anew" : "from the cache");
        EXPECT_EQ(board->thumbnailsMade(), listing == 0 ? 2 : 0);
        ASSERT_EQ(board->tiles().size(), 2);
        for (controls::TZelbutton *tile : board->tiles()) {
            const QImage shown = tile->buttonPng();
            ASSERT_FALSE(shown.isNull()) << tile->caption().toStdString();
            // JPEG does not keep colours exactly and the thumbnail is scaled, so the centre pixel
            // is tested against limits, above 200 and below 60, instead of for equality.
            const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
            const bool small = tile->caption() == QLatin1String("photo.jpg");
            EXPECT_GT(small ? centre.red() : centre.blue(), 200) << tile->caption().toStdString();
            EXPECT_LT(small ? centre.blue() : centre.red(), 60) << tile->caption().toStdString();
        }
        QTest::mouseClick(board->btnUpdate, Qt::LeftButton);
    }
    EXPECT_EQ(board->thumbnailsMade(), 0);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Qrel_Thumbs/jphoto.jpg")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Qrel_Thumbs/Jphoto.JPG.jpg")));
    // Read through the index class itself, to show that two keys differing only in case both
    // survive the trip to disk.
    core::pictures::ThumbIndex entries;
    entries.load(folder + QStringLiteral("Qrel_Thumbs/thumb.ini"));
    EXPECT_TRUE(entries.contains(QStringLiteral("photo.jpg")) && entries.contains(QStringLiteral("photo.JPG")));
}

TEST_F(ImagesBoard, JpegThumbnailsAreCleanedAndTheCacheCanBeSwitchedOff)
{
    picture(QStringLiteral("photo.jpeg"));
    picture(QStringLiteral("keep.jpg"));
    editor::TImagesBoard *board = openBoard();
    ASSERT_TRUE(board);
    browse(board, QStringLiteral("keep.jpg"));
    // A .jpeg picture gets the prefix p, so photo.jpeg and photo.jpg do not meet in one cache
    // file.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Qrel_Thumbs/pphoto.jpg")));
    QFile::remove(folder + QStringLiteral("photo.jpeg"));
    QTest::mouseClick(board->btnUpdate, Qt::LeftButton);
    // When a picture has gone, the next listing removes its thumbnail file as well as its index
    // entry. Leaving either behind would let the two drift apart.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Qrel_Thumbs/pphoto.jpg")));
    EXPECT_FALSE(index().valueExists(QStringLiteral("Fileinfo"), QStringLiteral("photo.jpeg")));

    board->miSaveThumbnails->trigger();
    // The default is true, so false can only come from a value that the menu item stored.
    EXPECT_FALSE(core::SettingsIni().readBool(QStringLiteral("QTB/Temp"), QStringLiteral("QuickRedraw"), true));
    QTest::mouseClick(board->btnUpdate, Qt::LeftButton);
    // Switching the cache off removes nothing by itself here; the next listing takes the whole
    // cache folder away and still shows the picture.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Qrel_Thumbs")));
    EXPECT_EQ(captions(board), QStringList{QStringLiteral("keep.jpg")});
}

TEST_F(ImagesBoard, SearchSkipsAndFaultyFilesAreListedWhileTheListingGoesOn)
{
    // The mixed case checks that sorting ignores it: bobcat.png comes before Cat.jpg. The name
    // Screenshot.BMP is there to be passed over without a message.
    for (const char *name : {"Cat.jpg", "bobcat.png", "dog.jpg", "Screenshot.BMP"})
        picture(QLatin1String(name));
    // These three have a picture's extension but no usable picture: one is damaged, one is empty
    // and one is text. Listing must go on past them.
    bytes(QStringLiteral("broken.jpg"), QByteArray("\xff\xd8\xff\xe0") + QByteArray(300, '\x17'));
    bytes(QStringLiteral("empty.jpg"), QByteArray());
    bytes(QStringLiteral("notes.png"), "just some text, not a picture");
    editor::TImagesBoard *board = openBoard();
    ASSERT_TRUE(board);
    browse(board, QStringLiteral("dog.jpg"));
    EXPECT_EQ(captions(board), (QStringList{QStringLiteral("bobcat.png"), QStringLiteral("Cat.jpg"), QStringLiteral("dog.jpg")}));
    QStringList faulty = board->faultyFiles();
    // Sorted because the order in which faulty files are found is not what the test is about.
    faulty.sort();
    EXPECT_EQ(faulty, (QStringList{QStringLiteral("broken.jpg"), QStringLiteral("empty.jpg"), QStringLiteral("notes.png")}))
        << "Screenshot.BMP is neither shown nor faulty";
    EXPECT_TRUE(board->btnNB->isVisibleTo(board));

    // The search starts with Return and finds the text anywhere in the name, whatever its case:
    // "cat" matches bobcat.png and Cat.jpg.
    QTest::keyClicks(board->edSearch, QStringLiteral("cat"));
    QTest::keyClick(board->edSearch, Qt::Key_Return);
    EXPECT_EQ(captions(board), (QStringList{QStringLiteral("bobcat.png"), QStringLiteral("Cat.jpg")}));
}

TEST_F(ImagesBoard, StopEndsBeforeTheNextFile)
{
    for (int i = 0; i < 5; ++i)
        picture(QStringLiteral("p%1.jpg").arg(i));
    editor::TImagesBoard *board = openBoard();
    ASSERT_TRUE(board);
    // The author clicks "Stop browser" while the second file is being tiled.
    QObject::connect(board->ProgressBar1, &QProgressBar::valueChanged, board, [board](int value) {
        // With five files the bar moves 20 per file, so 40 belongs to the second. The slot runs
        // inside the listing itself, which makes the stop arrive halfway.
        if (value == 40)
            QTest::mouseClick(board->btnStopBrowser, Qt::LeftButton);
    });
    browse(board, QStringLiteral("p0.jpg"));
    // The second file had begun when the stop came, but it leaves no tile.
    EXPECT_EQ(captions(board), QStringList{QStringLiteral("p0.jpg")});
    // After a stop the board must be ready for use again: no longer browsing, and with its menu
    // enabled.
    EXPECT_FALSE(board->isBrowsing());
    EXPECT_TRUE(board->ben1->isEnabled());
}

TEST_F(ImagesBoard, DeletingAPictureKeepsTheOtherTilesFiles)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        picture(QLatin1String(name));
    editor::TImagesBoard *board = openBoard();
    ASSERT_TRUE(board);
    browse(board, QStringLiteral("a.jpg"));
    controls::TZelbutton *b = board->tiles().at(1);
    // The request for the context menu also tells the board which tile the menu commands are
    // about, so it has to come before the delete command.
    emit b->customContextMenuRequested(QPoint(5, 5));
    board->PopupMenu1->hide();
    dialogs.answerQuestion(true);
    board->Sletbilledet1->trigger();
    // Objects given to deleteLater() go when the event loop gets to them. Sending those events
    // here removes the deleted tile before the tiles are read again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.texts(Kind::Question), QStringList{QStringLiteral("Vil du slette Billedet?")});
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("b.jpg")));
    EXPECT_EQ(captions(board), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("c.jpg")}));
    // The tile of c.jpg has moved from position 2 to 1. Its file must move with it: a file looked
    // up by the old position would give the deleted b.jpg.
    const controls::TZelbutton *c = board->tiles().at(1);
    EXPECT_EQ(editor::pictureToolNeighbours().BoardThumbnailFile(c), folder + QStringLiteral("c.jpg"));
}

TEST_F(ImagesBoard, ADraggedTileBecomesAPictureOnThePage)
{
    picture(QStringLiteral("sun.jpg"), QSize(120, 90));
    editor::TImagesBoard *board = openBoard();
    ASSERT_TRUE(board);
    browse(board, QStringLiteral("sun.jpg"));
    controls::TZelbutton *tile = board->tiles().first();
    auto *page = qobject_cast<controls::TManyShape *>(form->Siden());
    ASSERT_TRUE(page);
    // Counts the picture controls anywhere on the form, so the test compares before and after and
    // does not rely on the page starting without one.
    const auto count = [this] { return form->findChildren<controls::TImage2 *>().size(); };
    const qsizetype before = count();
    // The offscreen platform runs no drag loop, so the page is handed the tile as the drag's
    // source the way a drop on it reports one; the rest is the landed drop of the page.
    bool accept = false;
    // The handler answers through the pointer. Starting from false means that a signal without a
    // handler counts as refused.
    emit page->dragOver(tile, QPoint(200, 250), &accept);
    EXPECT_TRUE(accept) << "a tile of the browser is taken as a drag over the page";
    emit page->dragDrop(tile, QPoint(200, 250));
    ASSERT_EQ(count(), before + 1) << "the tile's picture was inserted on the page";
    // The new picture is the selected object, and its top left corner is at the drop point.
    EXPECT_EQ(form->SelectObject().Ctrl->pos(), QPoint(200, 250));
    // Anything else dragged is not a tile.
    QLabel stranger;
    // Put back to false, or the true from the tile would still stand if the handler left the value
    // alone.
    accept = false;
    emit page->dragOver(&stranger, QPoint(10, 10), &accept);
    EXPECT_FALSE(accept);
}

TEST_F(ImagesBoard, InsertSizeSettingsAreOneChoiceAndReachThePictureFactory)
{
    editor::fmEgenskBillede(); // made at start-up in the program
    editor::TImagesBoard *board = openBoard();
    ASSERT_TRUE(board);
    board->Fastbilledstrrelse1->trigger();
    QTest::mouseClick(board->cbHeight, Qt::LeftButton);
    // This is a copy of the settings at this moment, so it is fetched again after each change
    // below.
    editor::PictureBoardSettings settings = editor::factoryNeighbours().pictureBoardSettings();
    EXPECT_TRUE(settings.fixedHeight);
    EXPECT_EQ(settings.height, 200);
    EXPECT_TRUE(board->seHeight->isEnabled());
    QTest::mouseClick(board->cbWidth, Qt::LeftButton);
    settings = editor::factoryNeighbours().pictureBoardSettings();
    // Choosing the width gives up the height: at most one of the size settings holds at a time.
    EXPECT_FALSE(settings.fixedHeight);
    EXPECT_TRUE(settings.fixedWidth);
    board->Indstcentreret1->trigger();
    settings = editor::factoryNeighbours().pictureBoardSettings();
    EXPECT_TRUE(settings.fitToPage);
    // Fitting to the page is the third choice in the same group, so it clears both fixed sizes.
    EXPECT_FALSE(settings.fixedWidth || settings.fixedHeight);
    // The picture window's "Tilpas nye til side" is the same setting.
    EXPECT_TRUE(editor::fmEgenskBillede()->cbTilpasTilSide->isChecked());
    // The setting works in both directions: clearing the box in the picture window also clears the
    // board's menu item.
    QTest::mouseClick(editor::fmEgenskBillede()->cbTilpasTilSide, Qt::LeftButton);
    EXPECT_FALSE(board->Indstcentreret1->isChecked());
}

} // namespace
