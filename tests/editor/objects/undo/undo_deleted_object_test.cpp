/*
 * Follows a deleted object from its recording in the undo folder to its return under another name.
 * AddUndoEntry with SletObjekt copies or moves the object's keys and media to names that begin
 * with the entry name, and RestoreObjectSection puts them back with the new object's name in place
 * of the old one. The tests carry out the deletion themselves between those two calls, because
 * recording has to see the object while it still exists. The undo folder and the undo store are
 * shared between tests, so the fixture empties both first.
 */
#include "editor/objects/undo/undo_deleted_object.h"

#include "core/files/folders.h"
#include "core/project/ini_document.h"
#include "editor/fake_main_window.h"
#include "editor/objects/undo/undo_store.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

class DeletedObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copies are found by entry name, and numbering starts at 0 again after the reset, so
        // files of an earlier test could pass for copies of this one.
        QDir(core::GetUndoFolder()).removeRecursively();
        undoStore().reset();
    }
    static bool inUndo(const QString &name) { return QFile::exists(core::GetUndoFolder() + name); }
};

QByteArray undoDeletedObjectReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(DeletedObjectTest, TextFieldIsKeptWithSoundsLinksAndTextTarget)
{
    // T1S1 carries an OriginalName of its own, T0S1, which collides with the key of that name in
    // the recording and has to survive it.
    FakeMainWindow window(QStringLiteral("[Side1]\nTextTarget=T1S1\n"
                                         "[T1S1]\nleft=5\nLinkstr=0_3\nOriginalName=T0S1\n"
                                         "[LT1S1_a]\nLinkKlikSkiftTil=4\n[B2S1]\nleft=1\n"));
    const test::TestProject &p = window.project();
    p.writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 Hej\\par}");
    p.writeDataFile(QStringLiteral("lyd/T1S1.wav"), "click");
    p.writeDataFile(QStringLiteral("lyd/T1S1SK.mid"), "scan");
    // The drop sound's name holds two objects: T1S1 is replaced on restore, while the target B2S1
    // in the suffix has to stay.
    p.writeDataFile(QStringLiteral("lyd/T1S1_DD_B2S1.mp3"), "drop");
    p.writeDataFile(QStringLiteral("lyd/LT1S1_a.wav"), "link");
    p.writeDataFile(QStringLiteral("lyd/B2S1.wav"), "other object");

    // These three get the numbers 0 to 2 and the deletion gets 3. Two of them name T1S1 and one
    // names B2S1, so the renaming at the end can be checked both ways.
    AddUndoEntry(QStringLiteral("MusKlikLyd"), QStringLiteral("T1S1"));
    AddUndoEntry(QStringLiteral("MusKlikLyd"), QStringLiteral("B2S1"));
    AddUndoEntry(QStringLiteral("SkiftSideSkift"), QStringLiteral("T1S1"));
    AddUndoEntry(QStringLiteral("SletObjekt"), QStringLiteral("T1S1"));
    const QString entry = QStringLiteral("3-SletObjekt-1");
    const core::IniDocument &undo = UndoIni();
    EXPECT_EQ(undo.readString(entry, QStringLiteral("left"), QString()), QStringLiteral("5"));
    EXPECT_EQ(undo.readString(entry, QStringLiteral("Name"), QString()), QStringLiteral("T1S1"));
    // In the entry this key holds the name of the deleted object, not the T0S1 from the object's
    // section.
    EXPECT_EQ(undo.readString(entry, QStringLiteral("OriginalName"), QString()), QStringLiteral("T1S1"));
    EXPECT_TRUE(undo.readBool(entry, QStringLiteral("IsTextTarget"), false));
    // The text goes from the data folder once its copy is safe in the undo folder.
    EXPECT_TRUE(inUndo(entry + QStringLiteral(".txt")));
    EXPECT_FALSE(QFile::exists(p.dataFolder() + QStringLiteral("tekster/T1S1.txt")));
    for (const char *suffix : {".wav", "SK.mid", "_DD_B2S1.mp3"})
        EXPECT_TRUE(inUndo(entry + QLatin1String(suffix))) << suffix;

    // The deletion itself takes the section, the link section and the sounds.
    core::IniDocument &doc = window.ProjectIni();
    // This comes after the recording, which needs the sections and sounds. It also means that
    // whatever is found under T7S1 below can only come from the undo data.
    doc.eraseSection(QStringLiteral("T1S1"));
    doc.eraseSection(QStringLiteral("LT1S1_a"));
    for (const char *file : {"lyd/T1S1.wav", "lyd/T1S1SK.mid", "lyd/T1S1_DD_B2S1.mp3", "lyd/LT1S1_a.wav"})
        QFile::remove(p.dataFolder() + QLatin1String(file));

    // A copy of page 12's entry of the same number is not this entry's.
    QFile other(core::GetUndoFolder() + QStringLiteral("3-SletObjekt-12.wav"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    // The object returns as T7S1, so 3-SletObjekt-1SK.mid has to become T7S1SK.mid, and the link
    // section LT1S1_a has to become LT7S1_a.
    RestoreObjectSection(entry, QStringLiteral("T7S1"));
    EXPECT_TRUE(inUndo(QStringLiteral("3-SletObjekt-12.wav")));
    // Matching on the bare prefix 3-SletObjekt-1 would also take 3-SletObjekt-12.wav, leave 2.wav
    // as its suffix and create T7S12.wav.
    EXPECT_FALSE(QFile::exists(p.dataFolder() + QStringLiteral("lyd/T7S12.wav")));
    EXPECT_EQ(doc.readSection(QStringLiteral("T7S1")),
              (QStringList{QStringLiteral("left"), QStringLiteral("Linkstr"), QStringLiteral("OriginalName")}))
        << "the recording's own keys stay out of the object's section";
    // The object's own value is back, although the entry used the same key for T1S1.
    EXPECT_EQ(doc.readString(QStringLiteral("T7S1"), QStringLiteral("OriginalName"), QString()), QStringLiteral("T0S1"));
    EXPECT_EQ(doc.readString(QStringLiteral("LT7S1_a"), QStringLiteral("LinkKlikSkiftTil"), QString()), QStringLiteral("4"));
    EXPECT_EQ(undoDeletedObjectReadFile(p.dataFolder() + QStringLiteral("lyd/T7S1.wav")), QByteArray("click"));
    EXPECT_EQ(undoDeletedObjectReadFile(p.dataFolder() + QStringLiteral("lyd/T7S1SK.mid")), QByteArray("scan"));
    EXPECT_EQ(undoDeletedObjectReadFile(p.dataFolder() + QStringLiteral("lyd/T7S1_DD_B2S1.mp3")), QByteArray("drop"));
    EXPECT_EQ(undoDeletedObjectReadFile(p.dataFolder() + QStringLiteral("lyd/LT7S1_a.wav")), QByteArray("link"));
    // The copy leaves the undo folder on restore, so it cannot turn up again under a reused entry
    // name.
    EXPECT_FALSE(inUndo(entry + QStringLiteral(".wav")));

    // The older entries that named the deleted object now name the new one.
    EXPECT_EQ(undo.readString(QStringLiteral("0-MusKlikLyd-1"), QStringLiteral("Name"), QString()), QStringLiteral("T7S1"));
    EXPECT_EQ(undo.readString(QStringLiteral("2-SkiftSideSkift-1"), QStringLiteral("Name"), QString()),
              QStringLiteral("T7S1"));
    // Renaming goes by the recorded name, so an entry about another object keeps its own.
    EXPECT_EQ(undo.readString(QStringLiteral("1-MusKlikLyd-1"), QStringLiteral("Name"), QString()), QStringLiteral("B2S1"));
}

// Which files are recorded depends on the kind of object, and a kind can have more than one: a
// picture and an animation for K1S1, a picture and a text for B1S1.
TEST_F(DeletedObjectTest, MediaByKind)
{
    FakeMainWindow window(QStringLiteral("[V1S1]\nleft=1\n[K1S1]\nleft=2\n[B1S1]\nleft=3\n"));
    const test::TestProject &p = window.project();
    p.writeDataFile(QStringLiteral("billeder/V1S1.mts"), "movie");
    p.writeDataFile(QStringLiteral("billeder/K1S1.png"), "button picture");
    p.writeDataFile(QStringLiteral("billeder/K1S1_V.gif"), "button animation");
    p.writeDataFile(QStringLiteral("billeder/B1S1.jpg"), "picture");
    p.writeDataFile(QStringLiteral("tekster/B1S1.txt"), "bubble");

    AddUndoEntry(QStringLiteral("SletObjekt"), QStringLiteral("V1S1"));
    EXPECT_TRUE(inUndo(QStringLiteral("0-SletObjekt-1.mts")));
    EXPECT_FALSE(QFile::exists(p.dataFolder() + QStringLiteral("billeder/V1S1.mts"))) << "a video's movie is moved";

    AddUndoEntry(QStringLiteral("SletObjekt"), QStringLiteral("K1S1"));
    EXPECT_TRUE(inUndo(QStringLiteral("1-SletObjekt-1.png")));
    // The _V suffix is kept after the entry name, which keeps the animation apart from the
    // button's picture.
    EXPECT_TRUE(inUndo(QStringLiteral("1-SletObjekt-1_V.gif")));

    AddUndoEntry(QStringLiteral("SletObjekt"), QStringLiteral("B1S1"));
    EXPECT_TRUE(inUndo(QStringLiteral("2-SletObjekt-1.jpg")));
    EXPECT_TRUE(inUndo(QStringLiteral("2-SletObjekt-1.txt")));
    EXPECT_TRUE(QFile::exists(p.dataFolder() + QStringLiteral("tekster/B1S1.txt"))) << "copied, the deletion removes it";
}

// A deletion whose undo ended early (its object could not be made again) leaves sound copies
// and link sections behind. When its entry name comes round again for another object, the
// undo of the new deletion must bring back that object as it was, not the older one's extras.
TEST_F(DeletedObjectTest, AReusedEntryNameTakesNothingFromTheOlderDeletion)
{
    FakeMainWindow window(QStringLiteral("[G0S1]\nleft=1\n[LG0S1_a]\nLinkKlikSkiftTil=4\n[Q0S1]\nleft=2\n"));
    const test::TestProject &p = window.project();
    p.writeDataFile(QStringLiteral("lyd/G0S1.wav"), "gif click");
    p.writeDataFile(QStringLiteral("lyd/G0S1MU.mp3"), "gif mouse out");
    p.writeDataFile(QStringLiteral("lyd/LG0S1_a.wav"), "gif link");
    const QString entry = QStringLiteral("0-SletObjekt-1");

    AddUndoEntry(QStringLiteral("SletObjekt"), QStringLiteral("G0S1"));
    // Without this copy in place the checks at the end would pass even if nothing were cleared.
    ASSERT_TRUE(inUndo(entry + QStringLiteral(".wav")));
    // The undo that could not make the object again: the entry goes, its copies stay.
    undoStore().removeLastHistoryEntry();
    // With the history empty and the section gone, the next deletion on this page is numbered 0
    // again and gets the same entry name.
    UndoIni().eraseSection(entry);

    // Q0S1 has neither sounds nor links, so any that come back with it must be left over from
    // G0S1.
    AddUndoEntry(QStringLiteral("SletObjekt"), QStringLiteral("Q0S1"));
    window.ProjectIni().eraseSection(QStringLiteral("Q0S1"));
    RestoreObjectSection(entry, QStringLiteral("Q5S1"));

    core::IniDocument &doc = window.ProjectIni();
    EXPECT_EQ(doc.readString(QStringLiteral("Q5S1"), QStringLiteral("left"), QString()), QStringLiteral("2"));
    // Left in place, LG0S1_a would come back as LQ5S1_a and G0S1MU.mp3 as Q5S1MU.mp3.
    EXPECT_FALSE(doc.readSections().contains(QStringLiteral("LQ5S1_a")));
    for (const char *file : {"lyd/Q5S1.wav", "lyd/Q5S1MU.mp3", "lyd/LQ5S1_a.wav"})
        EXPECT_FALSE(QFile::exists(p.dataFolder() + QLatin1String(file))) << file;
}
