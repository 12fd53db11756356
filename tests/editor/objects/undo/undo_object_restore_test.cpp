/*
 * Runs undo from end to end on a loaded page: an object is deleted or changed, UndoLast() is
 * called, and the controls, the project file and the data folder are compared with what they were.
 * A restored object may get a new name, so the deletion tests find it by comparing the page's
 * object list before and after the undo. The change tests compare whole files byte for byte
 * instead, which requires the page to be written in its stored form before the first snapshot. An
 * undo entry has to be recorded before its change, since it holds the old state.
 */
#include "editor/objects/undo/undo_restore.h"

#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/zel_button.h"
#include "editor/common/object_selection.h"
#include "editor/objects/factory_test_support.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/page_loader.h"
#include "editor/objects/shape_type_map.h"

#include <QDirIterator>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

// Page 4 with one image, text field and button, two shapes and a video. Q0S4 has no AShape key and
// is the hotspot, while Q1S4 has AShape=1 and its own colours. B2S4 has a link section and an
// OriginalName that differs from its name, so both can be followed through a restore.
const char *const kUndoObjectRestorePage = "[Side4]\n"
                          "Objstr=B2S4 T0S4 K0S4 Q0S4 Q1S4 V0S4\n"
                          "TextTarget=T0S4\n"
                          "[B2S4]\nleft=10\ntop=20\nwidth=30\nheight=40\nfileext=.png\nOriginalName=B9S4\n"
                          "[LB2S4_1]\nLinkKlikVis=K0S4\n"
                          "[T0S4]\nleft=50\ntop=60\nwidth=70\nheight=80\nLinkstr=0_3\nFontColorOver=0\n"
                          "[K0S4]\nleft=90\ntop=100\nwidth=110\nheight=120\nCaption=Hej\nColor=255\nMouseOverColor=255\nDDTargets=B2S4\n"
                          "[Q0S4]\nleft=5\ntop=6\nwidth=70\nheight=80\n"
                          "[Q1S4]\nAShape=1\nleft=15\ntop=16\nwidth=40\nheight=50\nPColor=255\nBRColor=65280\nSShape=3\n"
                          "[V0S4]\nleft=1\ntop=2\nwidth=64\nheight=48\n";

// Loads the page above for each test and supplies the helpers for deleting an object, finding the
// restored one and comparing files.
class UndoObjectRestore : public test::FactoryTest
{
protected:
    UndoObjectRestore()
        : FactoryTest(kUndoObjectRestorePage)
    {
    }
    void SetUp() override
    {
        FactoryTest::SetUp();
        // The current page has to be set before loading, since the project has objects for page 4
        // only.
        main.setCurrentPage(4);
        LoadPageObjects();
    }
    // The deletion records its own undo entry, so callers go straight on to UndoLast(). A failed
    // ASSERT here leaves only this helper, not the test that called it.
    void deleteObject(const QString &name)
    {
        ASSERT_TRUE(SelectObjectByName(name));
        DeleteSelectedObject();
    }
    /// The one object on the page that was not there before.
    QString newObject(const QStringList &before)
    {
        // Take `before` after the deletion and before the undo. The restored object then counts as
        // new even if it gets its old name back. With nothing added, the check fails and value(0)
        // gives an empty string.
        QStringList added = main.meObject();
        for (const QString &name : before)
            added.removeAll(name);
        EXPECT_EQ(added.size(), 1) << qPrintable(added.join(QLatin1Char(' ')));
        return added.value(0);
    }
    QByteArray read(const QString &relative) const
    {
        QFile f(data(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Maps each file under the data folder to its full contents, with the project file under the
    // key <project>. Two equal snapshots therefore mean the same set of files with the same bytes.
    std::map<QString, QByteArray> snapshot() const
    {
        std::map<QString, QByteArray> files;
        files[QStringLiteral("<project>")] = main.project().projectFileBytes();
        QDirIterator it(main.project().dataFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            files[path] = f.readAll();
        }
        return files;
    }
};

/// What the caption editor stores.
void storeCaption(QWidget *c)
{
    auto *button = qobject_cast<controls::TZelbutton *>(c);
    mainWindow()->ProjectIni().writeString(c->objectName(), QStringLiteral("Caption"), button->caption());
    WriteButtonObjectKeys(c);
}

} // namespace

TEST_F(UndoObjectRestore, DeletedButtonComesBackWithItsKeysFilesSoundsAndHistory)
{
    // The picture is written after the page was loaded, so the control does not show it yet; the
    // undo has to find the file and lay it on the new button.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(data(QStringLiteral("billeder/K0S4.png")));
    main.project().writeDataFile(QStringLiteral("lyd/K0S4.wav"), "click");
    main.project().writeDataFile(QStringLiteral("lyd/K0S4_DD_B2S4.wav"), "drop");
    // Three entries older than the deletion refer to K0S4. They stay in the history after the undo
    // and must follow the button to its new name.
    AddUndoEntry(QStringLiteral("MusKlikLyd"), QStringLiteral("K0S4"));
    AddUndoEntry(QStringLiteral("SkiftSideSkift"), QStringLiteral("K0S4"));
    AddUndoEntry(QStringLiteral("SkiftSkjulVis"), QStringLiteral("K0S4"));
    deleteObject(QStringLiteral("K0S4"));
    const QStringList before = main.meObject();
    // The sound has to be gone from the data folder first, or finding it after the undo would
    // prove nothing.
    ASSERT_FALSE(exists(QStringLiteral("lyd/K0S4.wav")));

    UndoLast();
    const QString fresh = newObject(before);
    ASSERT_TRUE(fresh.startsWith(QLatin1Char('K')));
    QObject *found = nullptr;
    ASSERT_TRUE(FindMainFormControl(fresh, &found));
    auto *button = qobject_cast<controls::TZelbutton *>(found);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->caption(), QStringLiteral("Hej"));
    EXPECT_EQ(button->color(), 255);
    EXPECT_EQ(button->geometry(), QRect(90, 100, 110, 120));
    EXPECT_FALSE(button->buttonPng().isNull()) << "the picture is laid again from the restored .png";
    EXPECT_TRUE(exists(QStringLiteral("billeder/") + fresh + QStringLiteral(".png")));
    EXPECT_EQ(read(QStringLiteral("lyd/") + fresh + QStringLiteral(".wav")), QByteArray("click"));
    EXPECT_EQ(read(QStringLiteral("lyd/") + fresh + QStringLiteral("_DD_B2S4.wav")), QByteArray("drop"));
    // Read from the project file on disk, so this also shows that the undo saved its result. The
    // keys in the loop belong to the undo entry; K0S4 had no OriginalName of its own.
    const core::IniDocument disk = onDisk();
    for (const char *key : {"sidetal", "UndoType", "Name", "OriginalName"})
        EXPECT_FALSE(disk.valueExists(fresh, QLatin1String(key))) << key;
    // The target is another object, so its name must not be changed along with the button's.
    EXPECT_EQ(disk.readString(fresh, QStringLiteral("DDTargets"), QString()), QStringLiteral("B2S4"));
    // The three older entries now name the new button and can be undone on it.
    for (const QString &entry : undoStore().history())
        EXPECT_EQ(UndoIni().readString(entry, QStringLiteral("Name"), QString()), fresh) << qPrintable(entry);
    EXPECT_TRUE(UndoIdle());
}

TEST_F(UndoObjectRestore, DeletedTextFieldBecomesTheTextReceiverAgain)
{
    // Compared byte for byte below, so the restore has to put the stored file back and not a text
    // written anew by the field.
    const QByteArray rtf("{\\rtf1\\ansi Hej med dig\\par}");
    main.project().writeDataFile(QStringLiteral("tekster/T0S4.txt"), rtf);
    deleteObject(QStringLiteral("T0S4"));
    const QStringList before = main.meObject();
    ASSERT_FALSE(exists(QStringLiteral("tekster/T0S4.txt")));
    UndoLast();
    const QString fresh = newObject(before);
    ASSERT_TRUE(fresh.startsWith(QLatin1Char('T')));
    // The page's TextTarget has to name the restored field; the old name would leave the page
    // without its receiver.
    EXPECT_EQ(onDisk().readString(QStringLiteral("Side4"), QStringLiteral("TextTarget"), QString()), fresh);
    EXPECT_EQ(read(QStringLiteral("tekster/") + fresh + QStringLiteral(".txt")), rtf);
    EXPECT_EQ(onDisk().readString(fresh, QStringLiteral("Linkstr"), QString()), QStringLiteral("0_3"));
    // IsTextTarget is how the undo entry remembers the role. On the page the role is stored in
    // TextTarget, so the key must not reach the field's section.
    EXPECT_FALSE(onDisk().valueExists(fresh, QStringLiteral("IsTextTarget")));
}

// Both objects are TManyShape controls with names in Q, so the restore has to tell a hotspot from
// a drawn shape by the stored keys.
TEST_F(UndoObjectRestore, DeletedHotspotAndShapeComeBackAsTheyWere)
{
    deleteObject(QStringLiteral("Q0S4"));
    const QStringList before = main.meObject();
    UndoLast();
    const QString hotspot = newObject(before);
    QObject *found = nullptr;
    ASSERT_TRUE(FindMainFormControl(hotspot, &found));
    auto *h = qobject_cast<controls::TManyShape *>(found);
    ASSERT_TRUE(h);
    // Q0S4 stores only its position and size. The dash-dot outline, its colour and the transparent
    // surface are the hotspot's fixed look.
    EXPECT_EQ(h->outlineStyle(), controls::psDashDot);
    EXPECT_EQ(h->outlineColor(), 0x0080FF);
    EXPECT_EQ(h->surfaceType(), controls::stBrushTransparent);
    EXPECT_EQ(h->geometry(), QRect(5, 6, 70, 80));

    deleteObject(QStringLiteral("Q1S4"));
    // The list is taken again here, because the restored hotspot is already on the page and must
    // not count as the new object.
    const QStringList withHotspot = main.meObject();
    UndoLast();
    const QString shape = newObject(withHotspot);
    ASSERT_TRUE(FindMainFormControl(shape, &found));
    auto *s = qobject_cast<controls::TManyShape *>(found);
    ASSERT_TRUE(s);
    // The stored keys map as PColor=255 to the outline, BRColor=65280 to the surface and SShape=3
    // to the shape through SShapeToShapeType.
    EXPECT_EQ(s->outlineColor(), 255);
    EXPECT_EQ(s->backColor(), 65280);
    EXPECT_EQ(s->shape(), SShapeToShapeType(3));
    EXPECT_EQ(s->surfaceType(), controls::stBrushOpaque);
}

// The section says fileext=.png, and that decides which of the two files is the object's picture.
TEST_F(UndoObjectRestore, DeletedImageComesBackAsOneObjectFromItsOwnPicture)
{
    // A stray .jpg of the same name must not become a second object.
    picture(QStringLiteral("own.png"), 30, 40, "PNG");
    QFile::copy(sources.filePath(QStringLiteral("own.png")), data(QStringLiteral("billeder/B2S4.png")));
    main.project().writeDataFile(QStringLiteral("billeder/B2S4.jpg"), "stray");
    main.project().writeDataFile(QStringLiteral("lyd/LB2S4_1.wav"), "link sound");
    deleteObject(QStringLiteral("B2S4"));
    const QStringList before = main.meObject();
    UndoLast();
    // newObject() expects exactly one addition, so an object made from the stray .jpg would fail
    // here.
    const QString fresh = newObject(before);
    ASSERT_TRUE(fresh.startsWith(QLatin1Char('B')));
    const core::IniDocument disk = onDisk();
    EXPECT_EQ(disk.readString(fresh, QStringLiteral("fileext"), QString()), QStringLiteral(".png"));
    EXPECT_EQ(disk.readString(fresh, QStringLiteral("OriginalName"), QString()), QStringLiteral("B9S4"))
        << "the object's own OriginalName is put back";
    EXPECT_EQ(disk.readString(QStringLiteral("L") + fresh + QStringLiteral("_1"), QStringLiteral("LinkKlikVis"), QString()),
              QStringLiteral("K0S4"));
    // The link's sound is named after its section, so LB2S4_1.wav has to follow the section to the
    // new name.
    EXPECT_EQ(read(QStringLiteral("lyd/L") + fresh + QStringLiteral("_1.wav")), QByteArray("link sound"));
    EXPECT_TRUE(QDir(core::GetUndoFolder()).entryList({QStringLiteral("*SletObjekt*")}, QDir::Files).isEmpty())
        << "no copy of the entry is left behind";
}

TEST_F(UndoObjectRestore, DeletedVideoComesBackWithItsMovie)
{
    const QString clip = makeClip(sources.filePath(QStringLiteral("clip.mts")));
    if (clip.isEmpty())
        GTEST_SKIP() << "ffmpeg cannot make a clip here";
    QFile::copy(clip, data(QStringLiteral("billeder/V0S4.mts")));
    // SetUp() loaded the page before the movie existed, and a video without a movie has no node.
    // Loading again gives deleteObject() something to select.
    ClearPageObjects();
    LoadPageObjects();
    deleteObject(QStringLiteral("V0S4"));
    const QStringList before = main.meObject();
    // The movie is moved to the undo folder, not copied, so the undo has to bring back the same
    // file.
    ASSERT_FALSE(exists(QStringLiteral("billeder/V0S4.mts")));
    UndoLast();
    const QString fresh = newObject(before);
    ASSERT_TRUE(fresh.startsWith(QLatin1Char('V')));
    EXPECT_TRUE(exists(QStringLiteral("billeder/") + fresh + QStringLiteral(".mts")));
}

// An undo that cannot make its object must still finish: the page stays as it was, the entry
// leaves the history and undo is idle again, so the next one is not blocked.
TEST_F(UndoObjectRestore, DeletedGifWithoutItsCopyMakesNothing)
{
    // Only the section exists. There is no .gif in the data folder, so the entry is recorded
    // without a copy to restore from.
    main.ProjectIni().writeString(QStringLiteral("G0S4"), QStringLiteral("left"), QStringLiteral("3"));
    AddUndoEntry(QStringLiteral("SletObjekt"), QStringLiteral("G0S4"));
    const QStringList before = main.meObject();
    UndoLast();
    EXPECT_EQ(main.meObject(), before);
    EXPECT_TRUE(undoStore().history().isEmpty());
    EXPECT_TRUE(UndoIdle());
}

// Runs one change of each listed type through the object writers, undoes it and expects the
// project file and the data folder to have their old bytes. The cases share one page, so a case
// that is not fully undone also disturbs those after it.
TEST_F(UndoObjectRestore, WriterChangesAreUndoneByteForByte)
{
    struct Case
    {
        const char *type;
        const char *object;
        // Receives the control named by `object`. With an empty `object` it gets null, and the
        // change has to record its own undo entry.
        std::function<void(QWidget *)> change;
    };
    const Case cases[] = {
        {"MoveSizeObject", "Q0S4",
         [](QWidget *c) {
             c->setGeometry(200, 210, 20, 30);
             WriteShapeObjectKeys(c);
         }},
        {"MoveSizeObject", "K0S4",
         [](QWidget *c) {
             c->setGeometry(300, 310, 40, 50);
             WriteButtonObjectKeys(c);
         }},
        {"FarveShape", "Q1S4",
         [](QWidget *c) {
             auto *s = qobject_cast<controls::TManyShape *>(c);
             s->setBackColor(0x123456);
             s->setOutlineColor(0x654321);
             // Shape 8 differs from the stored 3, so SShape changes as well as both colours.
             s->setShape(SShapeToShapeType(8));
             WriteShapeObjectKeys(c);
         }},
        {"ButtonCaption", "K0S4",
         [](QWidget *c) {
             qobject_cast<controls::TZelbutton *>(c)->setCaption(QStringLiteral("Farvel"));
             storeCaption(c);
         }},
        {"FarveButton", "K0S4",
         [](QWidget *c) {
             auto *b = qobject_cast<controls::TZelbutton *>(c);
             b->setColor(0x00FF00);
             b->setCaption(QStringLiteral("Ny"));
             storeCaption(c);
         }},
        {"NytObjekt", "", [](QWidget *) { CreateShapeObject(true); }},
        {"SkiftBillede", "B2S4",
         [this](QWidget *c) {
             // The extension changes with the picture. The undo has to bring back B2S4.png and
             // also remove B2S4.jpg, which did not exist before.
             QFile::remove(data(QStringLiteral("billeder/B2S4.png")));
             QFile::copy(picture(QStringLiteral("other.jpg"), 50, 20), data(QStringLiteral("billeder/B2S4.jpg")));
             mainWindow()->ProjectIni().writeString(QStringLiteral("B2S4"), QStringLiteral("fileext"), QStringLiteral(".jpg"));
             c->setGeometry(1, 2, 50, 20);
             WriteImageObjectKeys(c);
         }},
        {"Cut", "B2S4",
         [this](QWidget *c) {
             // The name and extension stay the same here, so only the bytes show whether the old
             // picture came back.
             QFile::remove(data(QStringLiteral("billeder/B2S4.png")));
             QFile::copy(picture(QStringLiteral("cut.png"), 10, 10, "PNG"), data(QStringLiteral("billeder/B2S4.png")));
             c->resize(10, 10);
             WriteImageObjectKeys(c);
         }},
        {"FarveTekstfelt", "T0S4",
         [](QWidget *c) {
             QPalette palette = c->palette();
             palette.setColor(QPalette::Base, Qt::yellow);
             c->setPalette(palette);
             // The section starts with FontColorOver=0, so both the background and this key have
             // to be put back.
             mainWindow()->ProjectIni().writeInteger(QStringLiteral("T0S4"), QStringLiteral("FontColorOver"), 255);
             WriteTextFieldColor();
         }},
    };
    QFile::copy(picture(QStringLiteral("own.png"), 30, 40, "PNG"), data(QStringLiteral("billeder/B2S4.png")));
    for (const Case &c : cases) {
        // Each case starts without old copies or entries, so its own entry is the one that
        // UndoLast() takes.
        QDir(core::GetUndoFolder()).removeRecursively();
        undoStore().reset();
        QWidget *control = nullptr;
        if (*c.object) {
            QObject *found = nullptr;
            ASSERT_TRUE(FindMainFormControl(QLatin1String(c.object), &found));
            control = qobject_cast<QWidget *>(found);
            // The keys as the writers store them, before the change.
            ASSERT_TRUE(SelectObjectByName(QLatin1String(c.object)));
            // The first letter of the name picks the writer; Q, the remaining kind in the table,
            // goes to the shape writer. Writing the keys now puts the section in its stored form,
            // so the comparison sees the change and not a first-time rewrite of the handwritten
            // page.
            const QChar kind = QLatin1String(c.object).front();
            if (kind == QLatin1Char('K'))
                WriteButtonObjectKeys(control);
            else if (kind == QLatin1Char('B'))
                WriteImageObjectKeys(control);
            else if (kind == QLatin1Char('T')) {
                WriteTextFieldObjectKeys(control);
                WriteTextFieldColor();
            } else
                WriteShapeObjectKeys(control);
        }
        // The page's object list as the factory and the deletion write it (the video without
        // a movie has no node, so the rebuilt list leaves it out).
        RebuildObjectNameList();
        WritePageObjectList();
        WriteProjectFile();
        // Taken once the list and the project file are written. Any earlier, and those writes
        // would show up as differences that the undo cannot remove.
        const auto before = snapshot();
        // Recorded before the change, while the old keys and files are still there to copy.
        if (*c.object)
            AddUndoEntry(QLatin1String(c.type), QLatin1String(c.object));
        c.change(control);
        WriteProjectFile();
        // A change that altered nothing would make the comparison after the undo pass without
        // testing it.
        ASSERT_NE(snapshot(), before) << c.type;
        UndoLast();
        const auto after = snapshot();
        // Going file by file names the one that differs. A missing file is compared as <gone>,
        // which fails with a readable text where at() would throw.
        for (const auto &[file, bytes] : before)
            EXPECT_EQ((after.count(file) ? after.at(file) : QByteArray("<gone>")).toStdString(), bytes.toStdString())
                << c.type << " " << c.object << " " << qPrintable(file);
        // The loop covers just the files that existed before, so a file the undo left behind shows
        // only in the count.
        EXPECT_EQ(after.size(), before.size()) << c.type;
        EXPECT_TRUE(UndoIdle());
    }
}

TEST_F(UndoObjectRestore, EditedGifIsPutBackByteForByte)
{
    ASSERT_TRUE(CreateGifObject(gifFile(QStringLiteral("one.gif"))));
    QWidget *gif = main.SelectObject().Ctrl;
    const QString name = gif->objectName();
    // Stores the keys as the writer does, so that the later rewrite differs from the snapshot by
    // the edit alone.
    WriteGifObjectKeys(gif);
    // Drops what creating the gif recorded, leaving the edit as the single entry to undo.
    QDir(core::GetUndoFolder()).removeRecursively();
    undoStore().reset();
    const auto before = snapshot();

    AddUndoEntry(QStringLiteral("CutGif"), name);
    QFile::remove(data(QStringLiteral("billeder/") + name + QStringLiteral(".gif")));
    // The new contents take the same file name, so the undo has to overwrite this file with its
    // copy.
    main.project().writeDataFile(QStringLiteral("billeder/") + name + QStringLiteral(".gif"), "GIF89a edited");
    gif->setGeometry(7, 8, 9, 10);
    WriteGifObjectKeys(gif);
    ASSERT_NE(snapshot(), before);
    UndoLast();
    EXPECT_EQ(snapshot(), before);
}

// A deleted button whose name a new button took: undoing the new button's changes and
// creation, then the deletion, brings back the deleted button with its own keys and sound.
TEST_F(UndoObjectRestore, DeletionIsUndoneAfterAnotherObjectTookTheName)
{
    main.project().writeDataFile(QStringLiteral("lyd/K0S4.wav"), "old click");
    deleteObject(QStringLiteral("K0S4"));
    const QStringList before = main.meObject();

    // Creating the button adds an undo entry too. Together with the deletion and the sound entry
    // below, that makes the three counted further down.
    CreateButtonObject(100, 100, true);
    const QString taker = newObject(before);
    ASSERT_FALSE(taker.isEmpty());
    // Recorded while the new button has no sound, so undoing it has to take "new click" away
    // again.
    AddUndoEntry(QStringLiteral("MusKlikLyd"), taker);
    main.project().writeDataFile(QStringLiteral("lyd/") + taker + QStringLiteral(".wav"), "new click");
    main.ProjectIni().writeString(taker, QStringLiteral("Caption"), QStringLiteral("Ny"));
    ASSERT_EQ(undoStore().history().size(), 3) << qPrintable(undoStore().history().join(QLatin1Char(' ')));

    // The newest goes first: the sound entry, then the creation. The deletion is left for the
    // third call.
    UndoLast();
    UndoLast();
    EXPECT_EQ(main.meObject(), before) << "the new button is gone";
    UndoLast();
    const QString fresh = newObject(before);
    ASSERT_TRUE(fresh.startsWith(QLatin1Char('K')));
    // "old click" and the caption Hej belong to the deleted button; "new click" or Ny here would
    // mean that the two had been mixed up.
    EXPECT_EQ(read(QStringLiteral("lyd/") + fresh + QStringLiteral(".wav")), QByteArray("old click"));
    EXPECT_EQ(onDisk().readString(fresh, QStringLiteral("Caption"), QString()), QStringLiteral("Hej"));
    EXPECT_TRUE(undoStore().history().isEmpty());
    EXPECT_TRUE(UndoIdle());
}

// Undoing a button's colour change or its deletion keeps the stored font size at every
// screen density (14 came back as 11 at 120 pixels per inch; 13 as 14 at 108).
TEST_F(UndoObjectRestore, ButtonFontSizeSurvivesUndoAtEveryDensity)
{
    // Not constant, because each restored deletion may give the button a new name that the next
    // round has to use.
    QString name = QStringLiteral("K0S4");
    for (int ppi : {96, 108, 120, 144, 168}) {
        for (int size : {13, 14}) {
            SCOPED_TRACE(testing::Message() << size << " at " << ppi << " pixels per inch");
            main.setPixelsPerInch(ppi);
            doc().writeInteger(name, QStringLiteral("FontColor"), 0);
            doc().writeInteger(name, QStringLiteral("FontSize"), size);
            doc().writeString(name, QStringLiteral("FontName"), QStringLiteral("Arial"));
            doc().writeInteger(name, QStringLiteral("FontCharset"), 1);
            doc().writeInteger(name, QStringLiteral("FontStyle"), 1);
            // The button takes its font while loading, so it has to be loaded again for the new
            // density and size to apply.
            ClearPageObjects();
            LoadPageObjects();
            undoStore().reset();
            WriteProjectFile();
            const QByteArray before = main.project().projectFileBytes();

            ASSERT_TRUE(SelectObjectByName(name));
            auto *button = qobject_cast<controls::TZelbutton *>(main.SelectObject().Ctrl);
            ASSERT_TRUE(button);
            AddUndoEntry(QStringLiteral("FarveButton"), name);
            button->setColor(0x00FF00);
            QFont font = button->font();
            // The size changes together with the colour, so the undo has to restore FontSize as
            // well as Color.
            font.setPointSize(30);
            button->setFont(font);
            doc().writeInteger(name, QStringLiteral("Color"), 0x00FF00);
            WriteButtonObjectKeys(button);
            ASSERT_NE(main.project().projectFileBytes(), before);
            UndoLast();
            EXPECT_EQ(main.project().projectFileBytes().toStdString(), before.toStdString()) << "colour change undone";

            // Read after the colour change was undone, so these are the original keys under the
            // old name.
            const core::IniDocument old = onDisk();
            deleteObject(name);
            const QStringList without = main.meObject();
            UndoLast();
            const QString fresh = newObject(without);
            ASSERT_TRUE(fresh.startsWith(QLatin1Char('K')));
            const core::IniDocument disk = onDisk();
            for (const QString &key : old.readSection(name))
                EXPECT_EQ(disk.readString(fresh, key, QStringLiteral("<none>")), old.readString(name, key, QString()))
                    << "deletion undone: " << qPrintable(key);
            name = fresh;
        }
    }
}

// A deleted text field gets its background back from its own key `Color`.
TEST_F(UndoObjectRestore, DeletedTextFieldKeepsItsBackground)
{
    // The low byte of a stored colour is red, so 255 has to appear as QColor(255, 0, 0) in the
    // palette below.
    doc().writeInteger(QStringLiteral("T0S4"), QStringLiteral("Color"), 255);
    ClearPageObjects();
    LoadPageObjects();
    WriteProjectFile();
    deleteObject(QStringLiteral("T0S4"));
    const QStringList before = main.meObject();
    UndoLast();
    const QString fresh = newObject(before);
    ASSERT_TRUE(fresh.startsWith(QLatin1Char('T')));
    // The default of -1 tells a missing key from a stored colour.
    EXPECT_EQ(onDisk().readInteger(fresh, QStringLiteral("Color"), -1), 255);
    QObject *found = nullptr;
    ASSERT_TRUE(FindMainFormControl(fresh, &found));
    EXPECT_EQ(qobject_cast<QWidget *>(found)->palette().color(QPalette::Base), QColor(255, 0, 0));
}

// A deleted image whose picture was a bitmap or a TIFF comes back through the import, which
// stores it as a PNG: `fileext` names that file, and the picture shows.
TEST_F(UndoObjectRestore, DeletedImageNamesThePictureItCameBackAs)
{
    QString name = QStringLiteral("B2S4");
    const struct
    {
        const char *ext;
        const char *format;
    } cases[] = {{".bmp", "BMP"}, {".tif", "TIFF"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ext);
        // In the second round the restored picture is a .png under the current name. It is removed
        // so that the .tif is the only picture there.
        QFile::remove(data(QStringLiteral("billeder/") + name + QStringLiteral(".png")));
        ASSERT_TRUE(QFile::copy(picture(QStringLiteral("own") + QLatin1String(c.ext), 30, 40, c.format),
                                data(QStringLiteral("billeder/") + name + QLatin1String(c.ext))));
        // The key has to name the file just copied, since the page is loaded and the deletion
        // recorded from it.
        doc().writeString(name, QStringLiteral("fileext"), QLatin1String(c.ext));
        ClearPageObjects();
        LoadPageObjects();
        deleteObject(name);
        const QStringList before = main.meObject();
        UndoLast();
        const QString fresh = newObject(before);
        ASSERT_TRUE(fresh.startsWith(QLatin1Char('B')));
        const QString ext = onDisk().readString(fresh, QStringLiteral("fileext"), QString());
        EXPECT_EQ(ext, QStringLiteral(".png"));
        // The key and the file have to agree; a fileext still set to .bmp would name a picture
        // that was not stored.
        EXPECT_TRUE(exists(QStringLiteral("billeder/") + fresh + ext));
        QObject *found = nullptr;
        ASSERT_TRUE(FindMainFormControl(fresh, &found));
        auto *image = qobject_cast<controls::TImage2 *>(found);
        ASSERT_TRUE(image);
        // A size of 30 by 40 shows that the picture was really read, not just that a file exists.
        EXPECT_EQ(image->picture().size(), QSize(30, 40));
        name = fresh;
    }
}
