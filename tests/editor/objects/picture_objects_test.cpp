/*
 * Checks what creating, pasting, replacing and converting pictures does to a page and its project.
 * A source picture goes into a create call, which stores a file under billeder/ by the object's
 * name, records its extension and selects the new object; the tests then read the selection, the
 * stored file, the project data and the undo history. Since each creation moves the selection, a
 * test that makes two objects must take the first one's name or pointer before it makes the
 * second. Refused input must give a warning and leave the project's bytes as they were.
 */
#include "editor/objects/picture_objects.h"

#include "controls/objects/image2.h"
#include "controls/objects/rich_edit_with_links.h"
#include "core/pictures/image_dimensions.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_picture.h"
#include "core/text/ui_language.h"
#include "editor/common/object_selection.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/page_loader.h"
#include "factory_test_support.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

using namespace quorelle;
using namespace quorelle::editor;
using Kind = quorelle::core::ScriptedDialogService::Kind;

namespace {

class PictureObjects : public test::FactoryTest
{
protected:
    // Reads what the last create call left selected. qobject_cast gives null when the selected
    // control is of another class, so the text field test asserts the pointer before it reads the
    // size.
    controls::TImage2 *selectedImage() { return qobject_cast<controls::TImage2 *>(main.SelectObject().Ctrl); }
    // Builds the path from the extension that the project holds at this moment. After a
    // replacement that turns .png into .jpg the same name gives another path, so a test that needs
    // the old file must keep the string from before. Without a fileext the path ends after the
    // name.
    QString storedFile(const QString &name)
    {
        return data(QStringLiteral("billeder/") + name + doc().readString(name, QStringLiteral("fileext"), QString()));
    }
};

} // namespace

TEST_F(PictureObjects, ImportRuleChoosesTheExtensionAndLimitsTheSize)
{
    // 3000 x 2000 shrinks by 0.75 to 2250 x 1500. The panorama shrinks too, by about 0.9186 to
    // 9186 x 367, although it is only 400 high, so the height alone does not decide. The two
    // smaller pictures keep their size. A .bmp source is stored as .png, and .jpeg becomes .jpg.
    const struct {
        const char *file;
        int w, h;
        const char *format;
        const char *ext;
        QSize stored;
    } cases[] = {
        {"foto.jpg", 3000, 2000, "JPG", ".jpg", QSize(2250, 1500)},
        {"tegning.bmp", 1000, 800, "BMP", ".png", QSize(1000, 800)},
        {"foto.jpeg", 40, 30, "JPG", ".jpg", QSize(40, 30)},
        {"panorama.png", 10000, 400, "PNG", ".png", QSize(9186, 367)}, // never enlarged
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(CreateImageObject(picture(QLatin1String(c.file), c.w, c.h, c.format), false, false)) << c.file;
        const QString name = selectedImage()->objectName();
        EXPECT_EQ(doc().readString(name, QStringLiteral("fileext"), QString()), QLatin1String(c.ext));
        // The size is read from the stored file and not from the control, which may be shown
        // smaller than its file.
        EXPECT_EQ(core::pictures::GetImageDimensions(storedFile(name)), c.stored) << c.file;
    }
    // The rows share one page, so their objects add up, with one undo step for each creation.
    EXPECT_EQ(main.objectNodes().size(), 4);
    EXPECT_EQ(undoStore().history().size(), 4);
}

TEST_F(PictureObjects, NewImageStandsAtATenthAndAQuarterOfTheWindow)
{
    // The expected place follows from this size: 1200 / 10 = 120 from the left and 800 / 4 = 200
    // from the top. The 400 x 300 picture is shown 200 high, and 400 * 200 / 300 = 266.7 rounds to
    // a width of 267.
    main.widget().resize(1200, 800);
    ASSERT_TRUE(CreateImageObject(picture(QStringLiteral("p.png"), 400, 300), false, false));
    controls::TImage2 *image = selectedImage();
    EXPECT_EQ(image->geometry(), QRect(120, 200, 267, 200));
    // A child counts as visible only while its window is, so a window that is not shown must not
    // fail the check.
    EXPECT_TRUE(image->isVisible() || !main.widget().isVisible());
    const QString name = image->objectName();
    EXPECT_EQ(onDisk().readInteger(name, QStringLiteral("width"), 0), 267);
    EXPECT_EQ(objstr(), name);

    // skipStore: no geometry stored.
    ASSERT_TRUE(CreateImageObject(picture(QStringLiteral("q.png"), 40, 30), true, false));
    EXPECT_FALSE(doc().valueExists(selectedImage()->objectName(), QStringLiteral("width")));

    // Clearing and loading builds the controls anew from the project, so the same geometry shows
    // that place and size were both saved. The first node is still the first picture: loading
    // keeps the order of creation.
    ClearPageObjects();
    LoadPageObjects();
    EXPECT_EQ(main.objectNodes().first()->AObject->geometry(), QRect(120, 200, 267, 200));
}

// Pictures inserted one after the other lie side by side, a new row under the first when the
// page is too narrow: none hides another, and none needs a drag to be seen.
TEST_F(PictureObjects, PicturesInsertedInARowLieSideBySide)
{
    // Each picture stands 10 pixels to the right of the one before: 120 + 267 + 10 = 397, then
    // 674. A fourth at 951 would end at 1218, past the width of 1200, so it goes back to 120 and
    // down to 200 + 200 + 10 = 410.
    main.widget().resize(1200, 800);
    QList<QRect> placed;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(CreateImageObject(picture(QStringLiteral("p%1.png").arg(i), 400, 300), false, false));
        placed << selectedImage()->geometry();
    }
    EXPECT_EQ(placed, (QList<QRect>{QRect(120, 200, 267, 200), QRect(397, 200, 267, 200), QRect(674, 200, 267, 200),
                                    QRect(120, 410, 267, 200), QRect(397, 410, 267, 200)}));
    for (int a = 0; a < placed.size(); ++a)
        for (int b = a + 1; b < placed.size(); ++b)
            EXPECT_FALSE(placed[a].intersects(placed[b])) << a << " and " << b;
    // The lists of the page's objects name each picture by the file it came from.
    const QString last = selectedImage()->objectName();
    EXPECT_EQ(ObjectListLabel(last), last + QStringLiteral(" Billede p4.png"));
}

// A speech bubble is a picture with a text of its own: the lists name it a bubble and show its
// text, in the author's language; a plain picture beside it keeps its file name.
TEST_F(PictureObjects, TheListsNameABubbleByItsOwnText)
{
    // Both objects are made in the same way. What makes the second a bubble for the lists is the
    // text file written below under its name.
    ASSERT_TRUE(CreateImageObject(picture(QStringLiteral("cow.png"), 40, 30), false, false));
    const QString plain = selectedImage()->objectName();
    ASSERT_TRUE(CreateImageObject(picture(QStringLiteral("label.png"), 40, 30), false, false));
    const QString bubble = selectedImage()->objectName();
    QFile text(data(QStringLiteral("tekster/") + bubble + QStringLiteral(".txt")));
    // QFile::open() creates no folders, so the folder for the text has to be there first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(text).path()));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The label is expected to show the first of the two lines only.
    text.write("Moo! Welcome!\nSecond line");
    text.close();
    const struct
    {
        core::Language language;
        const char *bubble;
        const char *plain;
    } cases[] = {
        {core::Language::Danish, " Taleboble \"Moo! Welcome!\"", " Billede cow.png"},
        {core::Language::English, " Bubble \"Moo! Welcome!\"", " Picture cow.png"},
    };
    for (const auto &c : cases) {
        core::setUILanguage(c.language);
        EXPECT_EQ(ObjectListLabel(bubble), bubble + QLatin1String(c.bubble));
        EXPECT_EQ(ObjectListLabel(plain), plain + QLatin1String(c.plain));
    }
    // The language outlives the test, and other tests expect Danish labels without setting it. The
    // loop above uses EXPECT because a failing ASSERT would leave the function before this line.
    core::setUILanguage(core::Language::Danish);
}

TEST_F(PictureObjects, ReplacingThePictureKeepsTheHeightAndDropsTheOldFile)
{
    ASSERT_TRUE(CreateImageObject(picture(QStringLiteral("old.bmp"), 300, 150), false, false));
    controls::TImage2 *image = selectedImage();
    const QString name = image->objectName();
    // Kept before the replacement, because storedFile() follows the extension and will then give
    // the new path.
    const QString oldFile = storedFile(name);
    ASSERT_TRUE(QFileInfo::exists(oldFile));
    ASSERT_EQ(image->height(), 150);

    // The height of 150 stays and the width follows the new picture's shape: 150 * 90 / 90 = 150,
    // down from 300. The extension goes from .png to .jpg, so the new file does not overwrite the
    // old one, which has to be removed for itself.
    ReplaceImageObjectFile(image, picture(QStringLiteral("new.jpg"), 90, 90, "JPG"));
    EXPECT_EQ(image->size(), QSize(150, 150));
    EXPECT_FALSE(QFileInfo::exists(oldFile));
    EXPECT_TRUE(storedFile(name).endsWith(QStringLiteral(".jpg")));
    EXPECT_TRUE(QFileInfo::exists(storedFile(name)));
    EXPECT_EQ(onDisk().readInteger(name, QStringLiteral("width"), 0), 150);
}

// The new picture must be in place before the old one goes: when it cannot take its
// place (here a folder holds its name), the object keeps its picture and says so.
TEST_F(PictureObjects, AReplacementThatCannotBePutInPlaceKeepsTheOldPicture)
{
    ASSERT_TRUE(CreateImageObject(picture(QStringLiteral("old.jpg"), 60, 30, "JPG"), false, false));
    controls::TImage2 *image = selectedImage();
    const QString name = image->objectName();
    const QString oldFile = storedFile(name);
    // The two pictures must differ in extension here. Otherwise the folder made below would not
    // stand in the new file's way.
    ASSERT_TRUE(oldFile.endsWith(QStringLiteral(".jpg")));
    QFile old(oldFile);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The content is kept, so that an old file which was overwritten is noticed as well as one
    // that is gone.
    const QByteArray oldBytes = old.readAll();
    old.close();
    // The folder takes the very path that the new .png needs, so no file can be put there.
    ASSERT_TRUE(QDir().mkpath(data(QStringLiteral("billeder/") + name + QStringLiteral(".png"))));

    ReplaceImageObjectFile(image, picture(QStringLiteral("new.png"), 40, 40));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), oldBytes);
    EXPECT_EQ(doc().readString(name, QStringLiteral("fileext"), QString()), QStringLiteral(".jpg"));
    EXPECT_EQ(dialogs.texts(Kind::Warning).size(), 1);
    // QDir::Files leaves the blocking folder out of the list, so a temporary file left behind
    // would show up here.
    EXPECT_EQ(QDir(data(QStringLiteral("billeder"))).entryList(QDir::Files), QStringList{name + QStringLiteral(".jpg")});

    // Of the same extension, the new file takes the old one's place and nothing is left aside.
    ReplaceImageObjectFile(image, picture(QStringLiteral("other.jpg"), 30, 30, "JPG"));
    EXPECT_EQ(QDir(data(QStringLiteral("billeder"))).entryList(QDir::Files), QStringList{name + QStringLiteral(".jpg")});
    // Path and extension are the same as before, so only the size of 30 x 30 tells that the
    // content is the new picture's.
    EXPECT_EQ(core::pictures::GetImageDimensions(storedFile(name)), QSize(30, 30));
}

TEST_F(PictureObjects, BadSourcesChangeNothing)
{
    const QByteArray before = main.project().projectFileBytes();
    EXPECT_FALSE(CreateImageObject(sources.filePath(QStringLiteral("missing.png")), false, false));
    // The names end like pictures but the contents are none, so the refusal has to come from
    // reading the file and not from its extension.
    EXPECT_FALSE(CreateImageObject(file(QStringLiteral("notes.png"), "this is no picture"), false, false));
    // The space ends the last hex escape. A digit or a letter from a to f right after it would be
    // read as part of the escape.
    EXPECT_FALSE(CreateImageObject(file(QStringLiteral("drawing.wmf"), "\xd7\xcd\xc6\x9a nonsense"), false, false));
    const QStringList warnings = dialogs.texts(Kind::Warning);
    // An ASSERT, because the list is indexed just below.
    ASSERT_EQ(warnings.size(), 3);
    EXPECT_EQ(warnings[0], QStringLiteral("Billedfilen eksisterer ikke!!!"));
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("notes.png")));
    EXPECT_EQ(main.project().projectFileBytes(), before);
    EXPECT_TRUE(main.objectNodes().isEmpty());
    EXPECT_TRUE(undoStore().history().isEmpty());

    // An existing image keeps its picture when the new one is no picture.
    ASSERT_TRUE(CreateImageObject(picture(QStringLiteral("ok.png"), 20, 10), false, false));
    controls::TImage2 *image = selectedImage();
    // Taken anew, since the successful creation has changed the project.
    const QByteArray afterCreate = main.project().projectFileBytes();
    const QString kept = storedFile(image->objectName());
    // Accepting the .jpg would have changed the object's fileext, so equal project bytes also show
    // that the object still points to its .png.
    ReplaceImageObjectFile(image, file(QStringLiteral("broken.jpg"), "no jpeg"));
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_EQ(main.project().projectFileBytes(), afterCreate);
}

TEST_F(PictureObjects, AReadOnlyProjectGetsAMessageAndNoObject)
{
    blockPictureFolder();
    // Taken after the folder is blocked, so the comparison covers the failed creation alone.
    const QByteArray before = main.project().projectFileBytes();
    EXPECT_FALSE(CreateImageObject(picture(QStringLiteral("p.png"), 40, 30), false, false));
    EXPECT_EQ(dialogs.texts(Kind::Warning).size(), 1);
    EXPECT_TRUE(main.objectNodes().isEmpty());
    EXPECT_EQ(main.project().projectFileBytes(), before);
    EXPECT_TRUE(undoStore().history().isEmpty());
}

TEST_F(PictureObjects, PasteLeavesNoTemporaryFileAndRefusesAHugePicture)
{
    QImage copied(64, 48, QImage::Format_RGB32);
    copied.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(copied);
    ASSERT_TRUE(PasteClipboardImageObject());
    const QString name = selectedImage()->objectName();
    // The folder must hold the object's own file and nothing more; an intermediate file left there
    // would make the list longer.
    EXPECT_EQ(QDir(data(QStringLiteral("billeder"))).entryList(QDir::Files), QStringList{name + QStringLiteral(".png")});
    EXPECT_FALSE(doc().valueExists(name, QStringLiteral("width"))); // pasting skips the store

    const QByteArray before = main.project().projectFileBytes();
    // One bit a pixel keeps these 400 million pixels at about 50 MB; with 32 bits each they would
    // need 1.6 GB.
    QImage huge(20000, 20000, QImage::Format_Mono);
    // QImage is null when its memory cannot be had, and the paste would then be refused for
    // another reason than the size.
    ASSERT_FALSE(huge.isNull());
    huge.fill(0);
    QGuiApplication::clipboard()->setImage(huge);
    EXPECT_FALSE(PasteClipboardImageObject());
    EXPECT_EQ(dialogs.texts(Kind::Warning).size(), 1);
    EXPECT_EQ(main.objectNodes().size(), 1);
    EXPECT_EQ(main.project().projectFileBytes(), before);
    // The clipboard belongs to the whole application, so a later test would otherwise start with
    // the huge picture on it.
    QGuiApplication::clipboard()->clear();
}

TEST_F(PictureObjects, TextFieldBecomesAPictureOfItsOwnSize)
{
    auto *field = static_cast<controls::TRichEditWithLinks *>(
        main.addObject(QStringLiteral("T0S1"), new controls::TRichEditWithLinks));
    field->resize(120, 60);
    field->setPlainText(QStringLiteral("Hej"));
    QPalette palette = field->palette();
    // Yellow cannot be mistaken for a white background that was left unfilled.
    palette.setColor(QPalette::Base, QColor(255, 255, 0));
    field->setPalette(palette);

    ASSERT_TRUE(ConvertTextFieldToImage(field));
    controls::TImage2 *image = selectedImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(120, 60));
    QImage stored(storedFile(image->objectName()));
    ASSERT_FALSE(stored.isNull());
    // The picture is 60 high, so y = 59 is its bottom row and the pixel its lower-left corner.
    EXPECT_EQ(stored.pixelColor(0, 59), QColor(255, 255, 0)); // the flood-filled background
    EXPECT_EQ(QDir(data(QStringLiteral("billeder"))).entryList(QDir::Files).size(), 1);

    // Only white is filled: a highlight that covers the lower-left corner keeps its colour.
    auto *marked = static_cast<controls::TRichEditWithLinks *>(
        main.addObject(QStringLiteral("T1S1"), new controls::TRichEditWithLinks));
    // The field is only 16 high, while 30pt type is about 40 pixels high at 96 dpi, so the black
    // highlight reaches the bottom row, which is read below at y = 15.
    marked->resize(120, 16);
    marked->setPalette(palette);
    marked->setHtml(QStringLiteral("<span style=\"background-color:#000000; font-size:30pt\">MMMM</span>"));
    ASSERT_TRUE(ConvertTextFieldToImage(marked));
    ASSERT_TRUE(selectedImage());
    QImage highlighted(storedFile(selectedImage()->objectName()));
    ASSERT_FALSE(highlighted.isNull());
    EXPECT_EQ(highlighted.pixelColor(0, 15), QColor(0, 0, 0));
}

TEST_F(PictureObjects, LabelsAreEmptyPngImagesAtOneHundred)
{
    QWidget *label = CreateLabelObject();
    ASSERT_TRUE(label);
    const QString name = label->objectName();
    EXPECT_TRUE(name.startsWith(QLatin1Char('B')));
    EXPECT_EQ(label->pos(), QPoint(100, 100));
    // The defaults passed here and below, an empty text and 0, differ from the expected values, so
    // a key that was not written fails the check.
    EXPECT_EQ(onDisk().readString(name, QStringLiteral("fileext"), QString()), QStringLiteral(".png"));
    EXPECT_EQ(onDisk().readInteger(name, QStringLiteral("left"), 0), 100);
    EXPECT_EQ(objstr(), name);
    // Drops what was recorded while the label was made, so the list afterwards tells of the click
    // alone.
    main.clearHandlerCalls();
    emit static_cast<controls::TImage2 *>(label)->click();
    EXPECT_TRUE(main.handlerCalls().isEmpty()); // no click until the page is next loaded
}

TEST_F(PictureObjects, FlippingABubbleTwiceRestoresItsSide)
{
    QWidget *label = CreateLabelObject();
    const QString name = label->objectName();
    // The bubble is drawn around this text, so it must be there before the first flip; its width
    // gives the expected picture size.
    main.project().writeDataFile(QStringLiteral("tekster/") + name + QStringLiteral(".txt"), "Hej med dig");
    // A picture of the same object in another format, which the flip has to clear away so that the
    // .png alone remains.
    main.project().writeDataFile(QStringLiteral("billeder/") + name + QStringLiteral(".bmp"), "old");
    neighbours.look.font = QFont(QStringLiteral("DejaVu Sans"), 12);

    FlipSpeechBubble();
    // The default is the opposite of the expected value, here and after the second flip, so a
    // missing key cannot pass.
    EXPECT_FALSE(onDisk().readBool(name, QStringLiteral("BubbleLeft"), true));
    EXPECT_FALSE(exists(QStringLiteral("billeder/") + name + QStringLiteral(".bmp")));
    QImage right(data(QStringLiteral("billeder/") + name + QStringLiteral(".png")));
    ASSERT_FALSE(right.isNull());
    const QFontMetrics metrics(neighbours.look.font);
    // Example: a text 80 wide in a font 15 high gives 80 * 1.08 = 86.4, rounded to 86, plus 50 =
    // 136 wide, and 2 * 15 * 1.2 = 36 high.
    EXPECT_EQ(right.size(), QSize(qRound(metrics.horizontalAdvance(QStringLiteral("Hej med dig")) * 1.08) + 50,
                                  qRound(2 * metrics.height() * 1.2)));
    EXPECT_EQ(static_cast<controls::TImage2 *>(label)->size(), right.size());
    // The tail's tip is drawn in the lower right corner; the other corner stays magenta,
    // which the shown picture makes transparent.
    const int w = right.width();
    const int h = right.height();
    EXPECT_EQ(right.pixelColor(0, h - 1), QColor(255, 0, 255));
    EXPECT_NE(right.pixelColor(w - 2, h - 2), QColor(255, 0, 255));
    // The stored file has opaque magenta at this corner, while the control's copy must have alpha
    // 0 there.
    EXPECT_EQ(qAlpha(static_cast<controls::TImage2 *>(label)->picture().pixel(0, h - 1)), 0);

    FlipSpeechBubble();
    EXPECT_TRUE(onDisk().readBool(name, QStringLiteral("BubbleLeft"), false));
    // Loaded again from disk, because the flip writes the new picture under the same name.
    QImage left(data(QStringLiteral("billeder/") + name + QStringLiteral(".png")));
    EXPECT_NE(left.pixelColor(1, h - 2), QColor(255, 0, 255));
    EXPECT_EQ(left.pixelColor(w - 1, h - 1), QColor(255, 0, 255));

    // Not a bubble: nothing happens.
    doc().writeBool(name, QStringLiteral("BubbelStyle"), false);
    FlipSpeechBubble();
    EXPECT_TRUE(doc().readBool(name, QStringLiteral("BubbleLeft"), false));
}

// A picture made in memory (a puzzle piece, a cut-out, a template's picture) is stored
// straight from memory: the stored file and the object are the very ones that a PNG file of
// the picture taken through the import makes, scaled down where the import scales.
TEST_F(PictureObjects, APictureFromMemoryIsStoredAsItsPngFileWouldBe)
{
    namespace pic = core::pictures;
    // The formula gives the same pixels in every run and neighbours that differ, so a shifted or
    // mirrored copy is noticed. Pixel (10, 20) gets red 90, green 30 and blue 200, with alpha 70
    // where alpha is asked for and 255 otherwise.
    const auto pattern = [](int width, int height, bool alpha) {
        QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgba((x * 7 + y) % 256, (x ^ y) % 256, (x * y) % 253, alpha ? (x + 3 * y) % 256 : 255));
        return alpha ? pic::PngPicture::fromImageWithAlpha(image) : pic::PngPicture::fromBitmap(image);
    };
    // In the last row the height falls from 1700 to 1500, and 2200 * 1500 / 1700 = 1941.2 gives
    // the width of 1941.
    const struct {
        const char *what;
        pic::PngPicture png;
        QSize stored;
    } cases[] = {
        {"rgb", pattern(401, 299, false), QSize(401, 299)},
        {"rgba", pattern(300, 200, true), QSize(300, 200)},
        {"rgb above the import limit", pattern(2200, 1700, false), QSize(1941, 1500)},
    };
    QTemporaryDir scratch;
    for (const auto &c : cases) {
        ASSERT_TRUE(CreateImageObjectFromPng(c.png, QStringLiteral(".png"))) << c.what;
        controls::TImage2 *fromMemory = selectedImage();
        const QString viaMemory = storedFile(fromMemory->objectName());
        // Each round writes the same scratch name again, which the objects do not notice, as they
        // have their own stored files.
        const QString file = scratch.filePath(QStringLiteral("p.png"));
        ASSERT_TRUE(pic::SavePngByExtension(c.png, file).ok());
        ASSERT_TRUE(CreateImageObject(file, false, false)) << c.what;
        controls::TImage2 *fromFile = selectedImage();
        const QString viaFile = storedFile(fromFile->objectName());
        // With equal paths the comparison below would read one file twice and pass whatever it
        // held.
        ASSERT_NE(viaMemory, viaFile);
        EXPECT_EQ(core::pictures::GetImageDimensions(viaMemory), c.stored) << c.what;
        QFile a(viaMemory);
        QFile b(viaFile);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Equal bytes ask for more than equal pixels: both ways must scale and encode alike.
        EXPECT_TRUE(a.readAll() == b.readAll()) << c.what << ": the stored files differ";
        // Same size; the second steps off the first, as every new object does.
        EXPECT_EQ(fromMemory->size(), fromFile->size()) << c.what;
        EXPECT_EQ(fromMemory->picture(), fromFile->picture()) << c.what << ": the object shows another picture";
        EXPECT_EQ(onDisk().readInteger(fromMemory->objectName(), QStringLiteral("width"), 0),
                  onDisk().readInteger(fromFile->objectName(), QStringLiteral("width"), 0));
    }
    // A picture handed over as its pixels (a puzzle's pieces and board) likewise, whatever
    // its format.
    const auto pixels = [](int width, int height, QImage::Format format) {
        // RGB32 and RGB888 have no room for alpha, so the fourth value counts for the two ARGB
        // formats only. Pixel (10, 20) is given red 70, green 30, blue 200 and alpha 40.
        QImage image(width, height, format);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgba((x * 5 + y) % 256, (x | y) % 256, (x * y) % 251, (2 * x + y) % 256));
        return image;
    };
    const struct {
        const char *what;
        QImage image;
    } pixelCases[] = {
        {"32-bit rgb above the import limit", pixels(2300, 1600, QImage::Format_RGB32)},
        {"straight argb", pixels(120, 90, QImage::Format_ARGB32)},
        {"premultiplied argb", pixels(64, 48, QImage::Format_ARGB32_Premultiplied)},
        {"24-bit", pixels(70, 50, QImage::Format_RGB888)},
    };
    for (const auto &c : pixelCases) {
        ASSERT_TRUE(CreateImageObjectFromPngPixels(c.image)) << c.what;
        controls::TImage2 *fromPixels = selectedImage();
        const QString viaPixels = storedFile(fromPixels->objectName());
        const QString file = scratch.filePath(QStringLiteral("px.png"));
        // The reference file must be made as the format asks: with alpha where the image has a
        // channel for it, and as a plain bitmap otherwise.
        ASSERT_TRUE(pic::SavePngByExtension(c.image.hasAlphaChannel() ? pic::PngPicture::fromImageWithAlpha(c.image)
                                                                       : pic::PngPicture::fromBitmap(c.image),
                                            file)
                        .ok());
        ASSERT_TRUE(CreateImageObject(file, false, false)) << c.what;
        controls::TImage2 *fromFile = selectedImage();
        QFile a(viaPixels);
        QFile b(storedFile(fromFile->objectName()));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_TRUE(a.readAll() == b.readAll()) << c.what << ": the stored files differ";
        EXPECT_EQ(fromPixels->size(), fromFile->size()) << c.what;
        EXPECT_EQ(fromPixels->picture(), fromFile->picture()) << c.what << ": the object shows another picture";
    }
    // A drawn bitmap (the puzzle's board) likewise.
    QImage board(640, 480, QImage::Format_RGB32);
    board.fill(QColor(200, 180, 90));
    ASSERT_TRUE(CreateImageObjectFromBitmap(board, QStringLiteral(".png")));
    // Taken now, because the import below moves the selection to its own object.
    const QString boardViaMemory = storedFile(selectedImage()->objectName());
    const QString boardFile = scratch.filePath(QStringLiteral("board.png"));
    ASSERT_TRUE(pic::SavePngByExtension(pic::PngPicture::fromBitmap(board), boardFile).ok());
    ASSERT_TRUE(CreateImageObject(boardFile, false, false));
    QFile a(boardViaMemory);
    QFile b(storedFile(selectedImage()->objectName()));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll()) << "the stored boards differ";
    // Holds for the whole test: neither way may have warned in any round.
    EXPECT_TRUE(dialogs.texts(Kind::Warning).isEmpty());
}
