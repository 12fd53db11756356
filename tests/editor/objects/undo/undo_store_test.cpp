/*
 * Exercises the undo store through the same calls an edit makes: a fake main window holds a small
 * project, AddUndoEntry records the state before a change, and the checks read back what was
 * recorded. Each record has three parts that share one entry name: a line in the page's history, a
 * section in UndoIni() and, for some types, file copies in the undo folder. The store is a shared
 * object behind undoStore(), so the fixture empties it and the folder before each test. Within a
 * test the calls build on each other, because an entry's number depends on the entries still in
 * the history.
 */
#include "editor/objects/undo/undo_store.h"

#include "core/files/folders.h"
#include "editor/common/main_window_services.h"
#include "editor/fake_main_window.h"
#include "editor/objects/page_loader.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

// Returns an empty array both for a file that cannot be opened and for an empty one, so callers
// compare against non-empty content to prove that a copy exists.
QByteArray undoStoreReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// A fresh undo folder and store for every test, as opening a project gives.
class UndoStoreTest : public ::testing::Test
{
protected:
    // Both halves are needed: the folder holds history files and copies on disk, while reset()
    // deals with the store object that outlives a single test. Leftover files would upset the
    // tests that list or count the folder's contents.
    void SetUp() override
    {
        QDir(quorelle::core::GetUndoFolder()).removeRecursively();
        undoStore().reset();
    }

    // Joins without a separator, so it relies on GetUndoFolder() ending in a slash.
    static QString undoFile(const QString &name) { return quorelle::core::GetUndoFolder() + name; }
    // The "<missing>" default keeps a key that was not written apart from one stored with an empty
    // value; MusUdSkjul, for instance, is expected to be present and empty.
    static QString entryValue(const QString &entry, const char *key)
    {
        return UndoIni().readString(entry, QLatin1String(key), QStringLiteral("<missing>"));
    }
};

// The two described objects are deliberately uneven. B0S7 carries a size, a picture extension and
// link keys, while T0S7 has only Linkstr, so the same undo type can be tested with stored values
// on one and with defaults on the other. K0S7 is listed in Objstr but has no section.
const char *const kUndoStoreProject = "[Side7]\n"
                             "Objstr=B0S7 T0S7 K0S7\n"
                             "[B0S7]\n"
                             "width=320\nheight=-5\nleft=12\ntop=34\nfileext=.png\n"
                             "SkiftTil=4\n"
                             "ExeFile=notes.pdf\nExecuteFromDest=0\n"
                             "MusKlikVis=T0S7\n"
                             "[T0S7]\n"
                             "Linkstr=L1 L2\n";

} // namespace

TEST_F(UndoStoreTest, EntriesAreNumberedPerPageAndAFreedNumberIsReused)
{
    FakeMainWindow main(QString::fromLatin1(kUndoStoreProject));
    main.setCurrentPage(7);
    // An entry name is number, type and page joined by hyphens, so the first entry on page 7
    // becomes 0-NytObjekt-7.
    AddUndoEntry(QStringLiteral("NytObjekt"), QStringLiteral("B0S7"));
    AddUndoEntry(QStringLiteral("MoveSizeObject"), QString());
    EXPECT_EQ(undoStore().history(), (QStringList{"0-NytObjekt-7", "1-MoveSizeObject-7"}));
    // The file has one entry per line, and each line ends in CR LF, the last one included.
    EXPECT_EQ(undoStoreReadFile(UndoStore::historyFilePath(7)), QByteArray("0-NytObjekt-7\r\n1-MoveSizeObject-7\r\n"));

    // Dropping 1-MoveSizeObject-7 leaves one entry, so the next one is numbered 1 again, whatever
    // its type.
    undoStore().removeLastHistoryEntry();
    AddUndoEntry(QStringLiteral("SideLyd"), QString());
    EXPECT_EQ(undoStore().history().last(), QStringLiteral("1-SideLyd-7"));
    EXPECT_EQ(entryValue(QStringLiteral("1-SideLyd-7"), "sidetal"), QStringLiteral("7"));
    EXPECT_EQ(entryValue(QStringLiteral("1-SideLyd-7"), "UndoType"), QStringLiteral("SideLyd"));

    // Each page keeps its own history file; showing a page reads it back.
    undoStore().clearHistory();
    // The history was cleared first, so numbering on page 3 starts at 0.
    main.setCurrentPage(3);
    AddUndoEntry(QStringLiteral("SideLyd"), QString());
    EXPECT_EQ(undoStore().history(), QStringList{"0-SideLyd-3"});
    // Loading replaces the list in memory: the entry of page 3 is gone from it. The result also
    // shows that clearHistory() left page 7's file on disk, and that the file follows removals,
    // since it holds 1-SideLyd-7 and not the removed 1-MoveSizeObject-7.
    undoStore().loadHistory(7);
    EXPECT_EQ(undoStore().history(), (QStringList{"0-NytObjekt-7", "1-SideLyd-7"}));
}

TEST_F(UndoStoreTest, EachTypeStoresItsKeysWithTheirDefaults)
{
    FakeMainWindow main(QString::fromLatin1(kUndoStoreProject));
    main.setCurrentPage(7);
    // Each row names a type, an object and only the keys of interest, so a key left out of a row
    // is not checked. Paired rows show value against default: SkiftBillede gives width 320 for
    // B0S7, which stores it, and 100 for T0S7, which does not.
    const struct {
        const char *type;
        const char *object;
        QList<QPair<const char *, const char *>> keys; // "<missing>" = not written
    } cases[] = {
        {"SkiftSideSkift", "T0S7", {{"Name", "T0S7"}, {"SkiftTil", "1000000"}, {"MusIndSkiftTil", "1000000"}, {"MusUdSkiftTil", "1000000"}}},
        {"SkiftSideSkift", "B0S7", {{"SkiftTil", "4"}, {"MusUdSkiftTil", "1000000"}}},
        {"SkiftExecuteFile", "T0S7", {{"Name", "T0S7"}, {"ExeFile", "<missing>"}, {"ExecuteFromDest", "<missing>"}}},
        {"SkiftExecuteFile", "B0S7", {{"ExeFile", "notes.pdf"}, {"ExecuteFromDest", "0"}}},
        {"EditText", "B0S7", {{"Name", "B0S7"}, {"Linkstr", "<missing>"}}},
        {"EditText", "T0S7", {{"Linkstr", "L1 L2"}}},
        {"SkiftSkjulVis", "B0S7", {{"MusKlikVis", "T0S7"}, {"MusUdSkjul", ""}}},
        {"SkiftBillede", "B0S7", {{"width", "320"}, {"height", "-5"}, {"fileext", ".png"}}},
        {"SkiftBillede", "T0S7", {{"width", "100"}, {"top", "100"}, {"fileext", ".bmp"}}},
        {"LinkKlikLyd", "B0S7", {{"Name", "<missing>"}}},
        {"SkiftSideDesign", "", {{"GDFillDirection", "1"}, {"OneColor", "0"}, {"Name", "<missing>"}}},
    };
    for (const auto &c : cases) {
        // The history grows through the loop, so each row gets its own number and rows of the same
        // type do not share a section.
        AddUndoEntry(QLatin1String(c.type), QLatin1String(c.object));
        const QString entry = undoStore().history().last();
        for (const auto &key : c.keys)
            EXPECT_EQ(entryValue(entry, key.first), QLatin1String(key.second))
                << c.type << " " << c.object << " " << key.first;
    }
}

TEST_F(UndoStoreTest, SelectionTypesReadTheSelectedControl)
{
    FakeMainWindow main(QString::fromLatin1(kUndoStoreProject));
    main.setCurrentPage(7);
    QWidget *image = main.addObject(QStringLiteral("B0S7"));
    // These numbers differ from the project's section on purpose, so a check can tell which of the
    // two an entry was read from.
    image->setGeometry(5, 6, 70, 80);

    // Moving the page itself keeps nothing but the type.
    main.SelectObject().Ctrl = main.Siden();
    AddUndoEntry(QStringLiteral("MoveSizeObject"), QString());
    EXPECT_EQ(UndoIni().readSection(undoStore().history().last()), (QStringList{"sidetal", "UndoType"}));

    main.SelectObject().Ctrl = image;
    AddUndoEntry(QStringLiteral("MoveSizeObject"), QString());
    // The comparison covers the order of the keys as well as their names.
    EXPECT_EQ(UndoIni().readSection(undoStore().history().last()),
              (QStringList{"sidetal", "UndoType", "width", "height", "top", "left", "Name"}));
    // 6 is the widget's own top; the project section says 34.
    EXPECT_EQ(entryValue(undoStore().history().last(), "top"), QStringLiteral("6"));

    // For this type the name passed in has no effect: the entry names the selected control.
    AddUndoEntry(QStringLiteral("Transperant"), QStringLiteral("ignored"));
    EXPECT_EQ(entryValue(undoStore().history().last(), "Name"), QStringLiteral("B0S7"));
    // The project has no TransperantColor key, so this is the default, stored as the decimal text
    // 16711935.
    EXPECT_EQ(entryValue(undoStore().history().last(), "TransperantColor"), QString::number(0xFF00FF));
}

TEST_F(UndoStoreTest, FilesAreCopiedUnderTheEntryName)
{
    FakeMainWindow main(QString::fromLatin1(kUndoStoreProject));
    main.setCurrentPage(7);
    const auto &project = main.project();
    project.writeDataFile(QStringLiteral("billeder/backImage7.bmp"), "back");
    // The upper-case extension must still be found on a case-sensitive file system, and the copy
    // gets it in lower case.
    project.writeDataFile(QStringLiteral("lyd/7.MP3"), "page sound"); // made on Windows
    project.writeDataFile(QStringLiteral("lyd/K0S7MI.wav"), "mouse in");
    project.writeDataFile(QStringLiteral("billeder/B0S7.png"), "picture");

    AddUndoEntry(QStringLiteral("SideLyd"), QString());
    AddUndoEntry(QStringLiteral("MusIndLyd"), QStringLiteral("K0S7"));
    AddUndoEntry(QStringLiteral("SkiftSideDesign"), QString());
    AddUndoEntry(QStringLiteral("SkiftBillede"), QStringLiteral("B0S7"));
    // An edited picture is the selected one, copied under its own extension.
    main.SelectObject().Ctrl = main.addObject(QStringLiteral("B0S7"));
    // With the name ignored, the selection leads to B0S7, whose fileext of .png decides the
    // extension of the copy.
    AddUndoEntry(QStringLiteral("Cut"), QStringLiteral("ignored"));

    EXPECT_EQ(undoStoreReadFile(undoFile(QStringLiteral("0-SideLyd-7Sidelyd.mp3"))), QByteArray("page sound"));
    EXPECT_FALSE(QFile::exists(undoFile(QStringLiteral("0-SideLyd-7Sidelyd.wav"))));
    EXPECT_EQ(undoStoreReadFile(undoFile(QStringLiteral("1-MusIndLyd-7MI.wav"))), QByteArray("mouse in"));
    // The 77 is not a page number: the entry name 2-SkiftSideDesign-7 is followed directly by
    // 7backimage.bmp.
    EXPECT_EQ(undoStoreReadFile(undoFile(QStringLiteral("2-SkiftSideDesign-77backimage.bmp"))), QByteArray("back"));
    EXPECT_EQ(undoStoreReadFile(undoFile(QStringLiteral("3-SkiftBillede-7.png"))), QByteArray("picture"));
    EXPECT_EQ(undoStoreReadFile(undoFile(QStringLiteral("4-Cut-7.png"))), QByteArray("picture"));
    // Five entries with one copy each, plus the history file of page 7, make six; a stray extra
    // copy would fail here.
    EXPECT_EQ(QDir(quorelle::core::GetUndoFolder()).entryList(QDir::Files).size(), 6); // + history file
}

// An entry name comes round again after an undo. The new entry must describe the state
// before the new change: keys and copies of the undone entry may not leak into it.
TEST_F(UndoStoreTest, AReusedEntryNameReplacesTheOldKeysAndCopies)
{
    FakeMainWindow main(QString::fromLatin1(kUndoStoreProject));
    main.setCurrentPage(7);
    const auto &project = main.project();
    project.writeDataFile(QStringLiteral("tekster/T0S7.txt"), "first text");
    AddUndoEntry(QStringLiteral("EditText"), QStringLiteral("T0S7"));
    EXPECT_EQ(entryValue(QStringLiteral("0-EditText-7"), "Linkstr"), QStringLiteral("L1 L2"));

    undoStore().removeLastHistoryEntry(); // undone; its copy stays behind
    // With the key gone from the project, merging into the old section instead of replacing it
    // would leave "L1 L2" behind.
    main.ProjectIni().deleteKey(QStringLiteral("T0S7"), QStringLiteral("Linkstr"));
    project.writeDataFile(QStringLiteral("tekster/T0S7.txt"), "second text");
    // The history is empty again, so this entry is once more 0-EditText-7.
    AddUndoEntry(QStringLiteral("EditText"), QStringLiteral("T0S7"));

    EXPECT_EQ(entryValue(QStringLiteral("0-EditText-7"), "Linkstr"), QStringLiteral("<missing>"));
    EXPECT_EQ(undoStoreReadFile(undoFile(QStringLiteral("0-EditText-7.txt"))), QByteArray("second text"));

    // A file that existed for the old entry but not for the new one leaves no stale copy.
    project.writeDataFile(QStringLiteral("billeder/K0S7.bmp"), "bmp");
    project.writeDataFile(QStringLiteral("billeder/K0S7.png"), "png");
    // Number 1, because 0-EditText-7 is still in the history; the second recording below reuses
    // the same name.
    AddUndoEntry(QStringLiteral("DeleteButtonImage"), QStringLiteral("K0S7"));
    undoStore().removeLastHistoryEntry();
    QFile::remove(project.dataFolder() + QStringLiteral("billeder/K0S7.png"));
    AddUndoEntry(QStringLiteral("DeleteButtonImage"), QStringLiteral("K0S7"));
    EXPECT_TRUE(QFile::exists(undoFile(QStringLiteral("1-DeleteButtonImage-7.bmp"))));
    EXPECT_FALSE(QFile::exists(undoFile(QStringLiteral("1-DeleteButtonImage-7.png"))));
}

// Object names and extensions come from the project file, which travels between people.
TEST_F(UndoStoreTest, NamesFromTheFileNeverReachOutsideTheFolders)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\n[B0S1]\nfileext=/../../../escaped\n"));
    const auto &project = main.project();
    // EditText copies tekster/<name>.txt, so the name ../secret would resolve to
    // tekster/../secret.txt, which is this file. It has to exist, or the test would pass merely
    // because there was nothing to copy.
    project.writeDataFile(QStringLiteral("secret.txt"), "secret");
    project.writeDataFile(QStringLiteral("billeder/B0S1"), "picture");
    QWidget *image = main.addObject(QStringLiteral("B0S1"));
    main.SelectObject().Ctrl = image;

    AddUndoEntry(QStringLiteral("EditText"), QStringLiteral("../secret"));
    AddUndoEntry(QStringLiteral("Cut"), QString());
    // Both entries are recorded, but the only file in the folder is the history of page 1.
    EXPECT_EQ(QDir(quorelle::core::GetUndoFolder()).entryList(QDir::Files), QStringList{"1.txt"});
    EXPECT_FALSE(QFile::exists(quorelle::core::GetAppDataFolder() + QStringLiteral("escaped")));
}

TEST_F(UndoStoreTest, RecordingWritesTheProjectFileAndSectionsCopyBothWays)
{
    FakeMainWindow main(QString::fromLatin1(kUndoStoreProject));
    main.setCurrentPage(7);
    // Changes the open project's settings; the next check finds the change in the project file's
    // bytes after an entry has been recorded.
    main.ProjectIni().writeString(QStringLiteral("B0S7"), QStringLiteral("Caption"), QStringLiteral("changed"));
    AddUndoEntry(QStringLiteral("NytObjekt"), QStringLiteral("B0S7"));
    EXPECT_TRUE(main.project().projectFileBytes().contains("Caption=changed"));

    // The section name is chosen by hand, with no history entry behind it: these copy functions
    // work on sections alone.
    CopyProjectSectionToUndo(QStringLiteral("B0S7"), QStringLiteral("0-SletObjekt-7"));
    // Erased between the two copies so that the values compared below can only have come back from
    // the undo section.
    main.ProjectIni().eraseSection(QStringLiteral("B0S7"));
    CopyUndoSectionToProject(QStringLiteral("0-SletObjekt-7"), QStringLiteral("B0S7"));
    // Keys return in their original order, with Caption last because it was added last.
    EXPECT_EQ(main.ProjectIni().readSectionValues(QStringLiteral("B0S7")),
              (QStringList{"width=320", "height=-5", "left=12", "top=34", "fileext=.png", "SkiftTil=4",
                           "ExeFile=notes.pdf", "ExecuteFromDest=0", "MusKlikVis=T0S7", "Caption=changed"}));
}

TEST_F(UndoStoreTest, ColourEntriesReadTheControlsAsTheyAre)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=K0S1 Q0S1 T0S1\n"
                                            "[K0S1]\nCaption=Start\nColor=255\nFontName=Arial\nFontSize=12\n"
                                            "FontStyle=3\n"
                                            "[Q0S1]\nAShape=1\nSShape=8\nBRColor=65280\nPColor=16711680\n"
                                            "[T0S1]\nColor=12345\nFontColorOver=7\n"));
    // Builds the list that FirstObject() starts, so it has to run before the first select().
    LoadPageObjects();
    // Walks the page's object list by name. An unknown name leaves the earlier selection in place
    // without any failure.
    const auto select = [&](const char *name) {
        for (PMyObject node = main.FirstObject(); node; node = node->PNext)
            if (node->Navn == QLatin1String(name))
                main.SelectObject().Ctrl = node->AObject;
    };
    const auto last = [] { return undoStore().history().last(); };

    select("K0S1");
    AddUndoEntry(QStringLiteral("FarveButton"), QString());
    EXPECT_EQ(entryValue(last(), "Name"), QStringLiteral("K0S1"));
    EXPECT_EQ(entryValue(last(), "BackColor"), QStringLiteral("255"));
    // The project gives no MouseOverColor for K0S1, and the entry then holds the same 255 as its
    // Color.
    EXPECT_EQ(entryValue(last(), "MouseOverColor"), QStringLiteral("255"));
    EXPECT_EQ(entryValue(last(), "FontName"), QStringLiteral("Arial"));
    EXPECT_EQ(entryValue(last(), "FontSize"), QStringLiteral("12"));
    EXPECT_EQ(entryValue(last(), "FontStyle"), QStringLiteral("3"));
    EXPECT_EQ(entryValue(last(), "Caption"), QStringLiteral("Start"));

    select("Q0S1");
    AddUndoEntry(QStringLiteral("FarveShape"), QString());
    EXPECT_EQ(entryValue(last(), "BRColor"), QStringLiteral("65280"));
    EXPECT_EQ(entryValue(last(), "PColor"), QStringLiteral("16711680"));
    EXPECT_EQ(entryValue(last(), "SShape"), QStringLiteral("8"));
    // A shape is no button: a button entry then keeps only what it can know.
    AddUndoEntry(QStringLiteral("ButtonCaption"), QString());
    // Q0S1 is still the selected control here, so the name is known but no caption is written.
    EXPECT_EQ(UndoIni().readSection(last()), (QStringList{"sidetal", "UndoType", "Name"}));

    select("T0S1");
    AddUndoEntry(QStringLiteral("FarveTekstfelt"), QString());
    // BackColor in the entry comes from the project's Color key, whereas FontColorOver keeps its
    // name.
    EXPECT_EQ(entryValue(last(), "BackColor"), QStringLiteral("12345"));
    EXPECT_EQ(entryValue(last(), "FontColorOver"), QStringLiteral("7"));
}
