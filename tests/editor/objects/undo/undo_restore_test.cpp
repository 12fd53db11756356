/*
 * Drives the editor's undo from outside: a test sets up a small project in a FakeMainWindow,
 * records an entry with AddUndoEntry(), makes the change itself and calls UndoLast(). Two
 * table-driven tests compare snapshots of the project file and data folder taken before and after,
 * while others look at the restored controls, an empty history and the message for a vanished
 * object; the label refit is tested without undo. The entry has to be recorded before the change,
 * since the change destroys the state it must keep. The undo folder and undoStore() outlive a
 * single window, so both are cleared before each test and each table row.
 */
#include "editor/objects/undo/undo_restore.h"

#include "controls/objects/image2.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/project/ini_document.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/fake_main_window.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/png_bytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

/// The project file and every file of the data folder, byte for byte.
std::map<QString, QByteArray> snapshot(const FakeMainWindow &window)
{
    std::map<QString, QByteArray> files;
    // The project file gets a key in angle brackets, which sets it apart from the relative paths
    // used as keys for the data files.
    files[QStringLiteral("<project>")] = window.project().projectFileBytes();
    const QString data = window.project().dataFolder();
    QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // Cutting off the data folder leaves keys such as "lyd/1.wav". An added or missing file
        // therefore changes the map just as different content does, and the sorted map makes the
        // result independent of the iterator's order.
        files[path.mid(data.size())] = file.readAll();
    }
    return files;
}

// Turns a snapshot into text so that a failed comparison prints readable content. Each entry takes
// one line because newlines become bars: a project file of "[B1S1]\nleft=3\n" reads "<project>:
// [B1S1]|left=3|".
QString describe(const std::map<QString, QByteArray> &files)
{
    QString text;
    for (const auto &[name, bytes] : files)
        text += name + QStringLiteral(": ") + QString::fromUtf8(bytes).replace(QLatin1Char('\n'), QLatin1Char('|')) + QLatin1Char('\n');
    return text;
}

// The relative name is appended directly to the data folder, so it is given without a leading
// slash. The result of the removal is ignored; a file that does not exist passes silently.
void removeData(const FakeMainWindow &window, const char *relative)
{
    QFile::remove(window.project().dataFolder() + QLatin1String(relative));
}

class UndoRestoreTest : public ::testing::Test
{
protected:
    // Clears both halves of the undo state, the files on disk and the store in memory. Leftovers
    // in either could add entries to the next history and upset the checks for an empty one.
    void SetUp() override
    {
        QDir(core::GetUndoFolder()).removeRecursively();
        undoStore().reset();
    }
};

/// One undoable change: the project before it, the objects on the page, the change itself.
struct ChangeCase
{
    // Passed to AddUndoEntry() as the kind of change; it also forms the middle of the section name
    // looked up in UndoIni() afterwards.
    const char *type;
    // Empty when the change concerns no single object. The first letter decides which control is
    // put on the page.
    const char *object;
    // Project file content the window starts with.
    const char *ini;
    // Data files that exist before the change, keyed by their path relative to the data folder. An
    // empty map means that a file written by the change has to disappear again on undo.
    std::map<QString, QByteArray> files;
    // Runs after the undo entry is recorded and works directly on the window's project, without
    // going through the editor's own commands.
    std::function<void(FakeMainWindow &)> change;
};

} // namespace

TEST_F(UndoRestoreTest, UndoPutsProjectFileAndDataFolderBackByteForByte)
{
    const QByteArray rtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hej med dig\\par}");
    const std::vector<ChangeCase> cases = {
        {"SideLyd", "", "", {{QStringLiteral("lyd/1.wav"), "old page sound"}},
         [](FakeMainWindow &w) {
             removeData(w, "lyd/1.wav");
             // The sound changes its extension, so undo has two jobs: bring back 1.wav and remove
             // 1.mp3. Restoring the old file alone would leave both and fail the comparison.
             w.project().writeDataFile(QStringLiteral("lyd/1.mp3"), "new");
         }},
        {"FremSkanLyd", "Frem", "", {},
         [](FakeMainWindow &w) { w.project().writeDataFile(QStringLiteral("lyd/Frem1.wav"), "added"); }},
        {"TilbageSkanLyd", "Tilbage", "", {{QStringLiteral("lyd/Tilbage1.mp3"), "old"}},
         [](FakeMainWindow &w) { w.project().writeDataFile(QStringLiteral("lyd/Tilbage1.mp3"), "new"); }},
        {"MusKlikLyd", "B1S1", "", {{QStringLiteral("lyd/B1S1.mp3"), "old click"}},
         [](FakeMainWindow &w) {
             removeData(w, "lyd/B1S1.mp3");
             w.project().writeDataFile(QStringLiteral("lyd/B1S1.wav"), "new click");
         }},
        {"MusIndLyd", "B1S1", "", {{QStringLiteral("lyd/B1S1MI.wav"), "old"}},
         [](FakeMainWindow &w) { w.project().writeDataFile(QStringLiteral("lyd/B1S1MI.wav"), "new"); }},
        {"MusUdLyd", "B1S1", "", {},
         [](FakeMainWindow &w) { w.project().writeDataFile(QStringLiteral("lyd/B1S1MU.wma"), "new"); }},
        {"SkanneLyd", "B1S1", "", {{QStringLiteral("lyd/B1S1SK.mp3"), "old"}},
         [](FakeMainWindow &w) { removeData(w, "lyd/B1S1SK.mp3"); }},
        // Targets, show/hide lists and links the change added go again.
        {"SkiftSideSkift", "B1S1", "[B1S1]\nleft=3\nSkiftTil=5\n", {},
         [](FakeMainWindow &w) {
             // SkiftTil had the value 5 and must return to it, whereas MusIndSkiftTil did not
             // exist and must vanish as a key; an empty value left behind would still differ from
             // the earlier file.
             w.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("SkiftTil"), QStringLiteral("7"));
             w.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("MusIndSkiftTil"), QStringLiteral("3"));
         }},
        {"SkiftSkjulVis", "B1S1", "[B1S1]\nMusKlikVis=B2S1\n", {},
         [](FakeMainWindow &w) {
             w.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("MusKlikVis"), QStringLiteral("B3S1"));
             w.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("MusIndSkjul"), QStringLiteral("B2S1"));
         }},
        {"SkiftExecuteFile", "B1S1", "[B1S1]\nleft=3\n", {},
         [](FakeMainWindow &w) {
             // Neither key exists beforehand, so undo must delete both. The next row starts with
             // both keys present and needs the old values x.doc and 1 written back instead.
             w.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"), QStringLiteral("a.pdf"));
             w.ProjectIni().writeBool(QStringLiteral("B1S1"), QStringLiteral("ExecuteFromDest"), false);
         }},
        {"SkiftExecuteFile", "B1S1", "[B1S1]\nExeFile=x.doc\nExecuteFromDest=1\n", {},
         [](FakeMainWindow &w) {
             w.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"), QStringLiteral("a.pdf"));
             w.ProjectIni().writeBool(QStringLiteral("B1S1"), QStringLiteral("ExecuteFromDest"), false);
         }},
        {"SkiftSideDesign", "", "[Side1]\nOneColor=0\nTwoColor=0\nBricks=0\nGDFillDirection=2\n", {},
         [](FakeMainWindow &w) {
             // Combines a changed key, 2 to 4, with a background file that was not there before.
             // Undo has to reset the first and delete the second.
             w.ProjectIni().writeInteger(QStringLiteral("Side1"), QStringLiteral("GDFillDirection"), 4);
             w.project().writeDataFile(QStringLiteral("billeder/backImage1.png"), "new background");
         }},
        {"SkiftSideDesign", "", "[Side1]\nOneColor=0\nTwoColor=0\nBricks=0\nGDFillDirection=1\n",
         {{QStringLiteral("billeder/backImage1.bmp"), "old background"}},
         [](FakeMainWindow &w) {
             // Here only the background changes, from bmp to png; the old file must return and the
             // new one must go, while the design keys stay as they were.
             removeData(w, "billeder/backImage1.bmp");
             w.project().writeDataFile(QStringLiteral("billeder/backImage1.png"), "new background");
         }},
        {"ConvertLabelToImage", "B1S1", "", {{QStringLiteral("tekster/B1S1.txt"), "label text"}},
         [](FakeMainWindow &w) { removeData(w, "tekster/B1S1.txt"); }},
        {"AddButtonImage", "K1S1", "", {},
         [](FakeMainWindow &w) { w.project().writeDataFile(QStringLiteral("billeder/K1S1.png"), test::pngBytes(8, 6, Qt::red)); }},
        {"EditText", "T1S1", "[T1S1]\nleft=1\n", {{QStringLiteral("tekster/T1S1.txt"), rtf}},
         [](FakeMainWindow &w) {
             // Text and links change together: the old RTF comes back and the newly added Linkstr
             // is removed. The following row is the reverse, where the change deletes Linkstr and
             // undo must write 0_3 again.
             w.project().writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 Farvel\\par}");
             w.ProjectIni().writeString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QStringLiteral("0_3"));
         }},
        {"EditText", "T1S1", "[T1S1]\nLinkstr=0_3\n", {{QStringLiteral("tekster/T1S1.txt"), rtf}},
         [](FakeMainWindow &w) {
             w.project().writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 Farvel\\par}");
             w.ProjectIni().deleteKey(QStringLiteral("T1S1"), QStringLiteral("Linkstr"));
         }},
        {"LoadTextfile", "T1S1", "", {},
         [](FakeMainWindow &w) { w.project().writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 Ny\\par}"); }},
        {"Transperant", "B1S1", "[B1S1]\nTransperantColor=255\nTransperant=1\n", {},
         [](FakeMainWindow &w) {
             w.ProjectIni().writeInteger(QStringLiteral("B1S1"), QStringLiteral("TransperantColor"), 0);
             w.ProjectIni().writeBool(QStringLiteral("B1S1"), QStringLiteral("Transperant"), false);
         }},
    };

    for (const ChangeCase &c : cases) {
        // GoogleTest calls SetUp() once per test, not once per row, so the loop calls it itself to
        // give each row an empty history.
        SetUp();
        FakeMainWindow window(QString::fromLatin1(c.ini));
        const QString object = QLatin1String(c.object);
        // Only the first letter counts. "Tilbage" therefore also gets a rich edit and is selected
        // below, while "Frem" and the empty name get no control and no selection.
        if (object.startsWith(QLatin1Char('T')))
            window.addObject(object, new controls::TRichEditWithLinks);
        else if (object.startsWith(QLatin1Char('K')))
            window.addObject(object, new controls::TZelbutton);
        else if (object.startsWith(QLatin1Char('B')))
            window.addObject(object, new controls::TImage2);
        for (const auto &[path, bytes] : c.files)
            window.project().writeDataFile(path, bytes);
        // Writes the starting keys out before the first snapshot, so that the later comparison
        // shows only what the change and the undo did.
        ASSERT_TRUE(window.ProjectIni().updateFile());
        const auto before = snapshot(window);

        window.SelectObject().Ctrl = nullptr;
        if (object.startsWith(QLatin1Char('T')) || object.startsWith(QLatin1Char('K')) || object == QLatin1String("B1S1"))
            SelectObjectByName(object);
        // Must come before the change: afterwards the old files and keys are gone and there would
        // be nothing left to record.
        AddUndoEntry(QLatin1String(c.type), object);
        c.change(window);
        ASSERT_TRUE(window.ProjectIni().updateFile());
        // Guards against a row whose change has no effect; it would pass the comparison below even
        // if undo did nothing.
        ASSERT_NE(describe(snapshot(window)), describe(before)) << c.type << ": the change changed something";

        UndoLast();
        // The test does not call updateFile() after UndoLast(), so the restore itself must leave
        // the project file in its earlier state.
        EXPECT_EQ(describe(snapshot(window)), describe(before)) << c.type << " " << c.ini;
        EXPECT_TRUE(undoStore().history().isEmpty()) << c.type;
        // The entry must be gone from the undo file too, not just from the history in memory. For
        // the first row the section is "0-SideLyd-1".
        EXPECT_FALSE(UndoIni().sectionExists(QStringLiteral("0-") + QLatin1String(c.type) + QStringLiteral("-1")));
        EXPECT_TRUE(UndoIdle());
    }
}

TEST_F(UndoRestoreTest, RestoredControlsShowTheEarlierState)
{
    FakeMainWindow window;
    auto *field = new controls::TRichEditWithLinks;
    window.addObject(QStringLiteral("T1S1"), field);
    window.project().writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 Hej\\par}");
    AddUndoEntry(QStringLiteral("LoadTextfile"), QStringLiteral("T1S1"));
    window.project().writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 Farvel\\par}");
    // The file write above is done behind the control's back, so the new text is set by hand. A
    // restore that brought back only the file would leave "Farvel" in the field.
    field->setPlainText(QStringLiteral("Farvel"));
    UndoLast();
    // Trimmed because the closing \par may leave an empty line at the end of the text.
    EXPECT_EQ(field->toPlainText().trimmed(), QStringLiteral("Hej"));
    EXPECT_EQ(window.SelectObject().Ctrl, nullptr) << "the restore ends with no selection";

    auto *button = new controls::TZelbutton;
    button->resize(100, 100);
    window.addObject(QStringLiteral("K1S1"), button);
    window.project().writeDataFile(QStringLiteral("billeder/K1S1.png"), test::pngBytes(8, 6, Qt::red));
    AddUndoEntry(QStringLiteral("DeleteButtonImage"), QStringLiteral("K1S1"));
    // Only the file is deleted, and the test never lays a picture on the button itself. The
    // picture checked below has to come from the restore.
    removeData(window, "billeder/K1S1.png");
    UndoLast();
    EXPECT_TRUE(QFile::exists(window.project().dataFolder() + QStringLiteral("billeder/K1S1.png")));
    EXPECT_FALSE(button->buttonPng().isNull()) << "the picture is laid on the button again";
}

TEST_F(UndoRestoreTest, EmptyOrMissingHistoryDoesNothing)
{
    FakeMainWindow window;
    // Undo on a fresh store has to return before it touches the page, which the count of deselect
    // calls shows.
    UndoLast();
    EXPECT_TRUE(UndoIdle());
    EXPECT_EQ(window.deselectAllCalls, 0) << "no history file: nothing happens";

    AddUndoEntry(QStringLiteral("LinkKlikLyd"), QString());
    UndoLast();
    EXPECT_TRUE(undoStore().history().isEmpty()) << "an entry without a restore is consumed";
    // Unlike the first call, this one meets a history that has been used and emptied again.
    UndoLast();
    EXPECT_TRUE(UndoIdle());
}

TEST_F(UndoRestoreTest, ObjectThatLeftThePageIsReported)
{
    FakeMainWindow window;
    // Collects the messages shown during the test so that their kind and text can be checked
    // below.
    core::ScopedScriptedDialogs dialogs;
    window.addObject(QStringLiteral("B1S1"));
    window.project().writeDataFile(QStringLiteral("tekster/B1S1.txt"), "label");
    AddUndoEntry(QStringLiteral("ConvertLabelToImage"), QStringLiteral("B1S1"));
    removeData(window, "tekster/B1S1.txt");
    // The object leaves after the entry is recorded and before the undo, so the entry names
    // something no longer on the page.
    window.removeObject(QStringLiteral("B1S1"));
    UndoLast();
    // Comparing the whole list demands exactly one information message; a second one would fail as
    // well.
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information), QStringList{objectGoneMessage()});
    // The recorded label text is not written back when its object is gone, yet the entry is used
    // up, so another undo does not meet it again.
    EXPECT_FALSE(QFile::exists(window.project().dataFolder() + QStringLiteral("tekster/B1S1.txt")));
    EXPECT_TRUE(undoStore().history().isEmpty());
    EXPECT_TRUE(UndoIdle());
}

TEST_F(UndoRestoreTest, RefitTextLabelSizesTheLabelEditorToTheWidestLine)
{
    FakeMainWindow window;
    // Stands in for the neighbouring editor windows and notes which object's label is saved. It
    // registers itself on construction and withdraws in the destructor, so the global pointer does
    // not outlive this local object, even when an assertion ends the test early.
    struct Neighbours : EditorWindowNeighbours
    {
        Neighbours() { setEditorWindowNeighbours(this); }
        ~Neighbours() override { setEditorWindowNeighbours(nullptr); }
        void SaveTextLabel(QWidget *image) override { saved << image->objectName(); }
        QStringList saved;
    } neighbours;
    QWidget editorWindow;
    auto *panel = new QWidget(&editorWindow);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->resize(40, 10);
    auto *text = new QTextEdit(&editorWindow);
    text->setObjectName(QStringLiteral("meTekstLabel"));
    // RefitTextLabel() receives none of these widgets as arguments. The window is made available
    // through the registry, and its children carry the object names set above.
    registerToolWindow(QStringLiteral("TfmTekstLabel"), &editorWindow);
    auto *balloon = new QLabel(&window.widget());
    balloon->setObjectName(QStringLiteral("lbBalloon"));

    // Two lines of different length, the second with an escaped æ (\'e6). Measuring the first
    // line, or the undecoded RTF, would give another width than the one expected below.
    window.project().writeDataFile(QStringLiteral("tekster/B1S1.txt"), "{\\rtf1\\ansi Kort\\par Meget meget l\\'e6ngere linje\\par}");
    ASSERT_TRUE(SelectObjectByName(QString(), window.addObject(QStringLiteral("B1S1"))));
    RefitTextLabel(30, 100);
    QFont font = text->font();
    EXPECT_EQ(font.pointSize(), 30);
    EXPECT_EQ(balloon->font().pointSize(), 30);
    // Measured with the font the refit has just set, so the expected width follows the fonts of
    // the machine. If the line measures 300 pixels, the window must be 530 wide.
    const int widest = QFontMetrics(font).horizontalAdvance(QStringLiteral("Meget meget længere linje"));
    EXPECT_EQ(editorWindow.width(), widest + 230);
    EXPECT_EQ(text->toPlainText().trimmed(), QStringLiteral("Kort\nMeget meget længere linje"));
    // The refit must save the label exactly once, for the selected object.
    EXPECT_EQ(neighbours.saved, QStringList{QStringLiteral("B1S1")});
    // editorWindow is a local variable, so its registration is dropped before it is destroyed.
    clearToolWindows();
}

// Two changes of one object, then two undos: each undo brings back the state before its own
// change, also when the page's history was read back from its file between the undos.
TEST_F(UndoRestoreTest, TwoChangesOfOneObjectAreUndoneStepByStep)
{
    // Like ChangeCase, but with two successive changes, which gives three states to tell apart:
    // original, between and final.
    struct TwoChanges
    {
        const char *type;
        const char *object;
        const char *ini;
        std::map<QString, QByteArray> files;
        std::function<void(FakeMainWindow &)> first;
        std::function<void(FakeMainWindow &)> second;
    };
    const auto write = [](const char *path, const char *bytes) {
        // Captures by copy because path and bytes are parameters that are gone when the row
        // finally runs. The copied pointers stay valid as they point to string literals.
        return [=](FakeMainWindow &w) { w.project().writeDataFile(QLatin1String(path), bytes); };
    };
    // The section is fixed to B1S1, so this helper fits only rows about that object.
    const auto setKey = [](const char *key, const char *value) {
        return [=](FakeMainWindow &w) {
            w.ProjectIni().writeString(QStringLiteral("B1S1"), QLatin1String(key), QLatin1String(value));
        };
    };
    const std::vector<TwoChanges> cases = {
        {"MusKlikLyd", "B1S1", "", {{QStringLiteral("lyd/B1S1.mp3"), "first"}},
         [](FakeMainWindow &w) {
             // The first change swaps mp3 for wav and the second overwrites the wav. The first
             // undo must bring back "second" in the wav; the next must restore the mp3 with
             // "first" and remove the wav.
             removeData(w, "lyd/B1S1.mp3");
             w.project().writeDataFile(QStringLiteral("lyd/B1S1.wav"), "second");
         },
         write("lyd/B1S1.wav", "third")},
        {"EditText", "T1S1", "[T1S1]\nleft=1\n", {{QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 En\\par}"}},
         [](FakeMainWindow &w) {
             w.project().writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 To\\par}");
             // Linkstr goes from absent to 0_2 to 0_3, so the first undo restores a value and the
             // second deletes the key.
             w.ProjectIni().writeString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QStringLiteral("0_2"));
         },
         [](FakeMainWindow &w) {
             w.project().writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 Tre\\par}");
             w.ProjectIni().writeString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QStringLiteral("0_3"));
         }},
        {"SkiftSideSkift", "B1S1", "[B1S1]\nleft=3\n", {}, setKey("SkiftTil", "5"), setKey("SkiftTil", "6")},
        {"SkiftSkjulVis", "B1S1", "[B1S1]\nleft=3\n", {}, setKey("MusKlikVis", "B2S1"),
         setKey("MusKlikVis", "B2S1 B3S1")},
        {"Transperant", "B1S1", "[B1S1]\nTransperantColor=65280\nTransperant=1\n", {}, setKey("TransperantColor", "255"),
         setKey("TransperantColor", "0")},
        {"SkiftSideDesign", "", "[Side1]\nOneColor=0\nTwoColor=0\nBricks=0\nGDFillDirection=1\n",
         {{QStringLiteral("billeder/backImage1.bmp"), "first"}},
         [](FakeMainWindow &w) {
             removeData(w, "billeder/backImage1.bmp");
             w.project().writeDataFile(QStringLiteral("billeder/backImage1.png"), "second");
         },
         write("billeder/backImage1.png", "third")},
    };

    for (const TwoChanges &c : cases) {
        SetUp();
        FakeMainWindow window(QString::fromLatin1(c.ini));
        const QString object = QLatin1String(c.object);
        if (object.startsWith(QLatin1Char('T')))
            window.addObject(object, new controls::TRichEditWithLinks);
        else if (object.startsWith(QLatin1Char('B')))
            window.addObject(object, new controls::TImage2);
        for (const auto &[path, bytes] : c.files)
            window.project().writeDataFile(path, bytes);
        ASSERT_TRUE(window.ProjectIni().updateFile());
        const auto original = snapshot(window);

        // Performs one complete step: select, record, change, write out. The selection is renewed
        // for each step. A failing assertion in here leaves only the lambda, not the test around
        // it.
        const auto change = [&](const std::function<void(FakeMainWindow &)> &apply) {
            window.SelectObject().Ctrl = nullptr;
            if (!object.isEmpty())
                SelectObjectByName(object);
            AddUndoEntry(QLatin1String(c.type), object);
            apply(window);
            ASSERT_TRUE(window.ProjectIni().updateFile());
        };
        change(c.first);
        // The state after the first change is the target of the first undo, not the original.
        const auto between = snapshot(window);
        change(c.second);
        // If the second change had no effect, the first undo could not be told from one that does
        // nothing.
        ASSERT_NE(describe(snapshot(window)), describe(between)) << c.type;

        UndoLast();
        EXPECT_EQ(describe(snapshot(window)), describe(between)) << c.type << ": first undo";
        // The page is left and shown again: its history comes back from its file.
        undoStore().clearHistory();
        undoStore().loadHistory(1);
        // One entry must remain. Two would mean that the first undo had not removed its entry from
        // the file; none would leave the second undo without anything to restore.
        ASSERT_EQ(undoStore().history().size(), 1) << c.type;
        UndoLast();
        EXPECT_EQ(describe(snapshot(window)), describe(original)) << c.type << ": second undo";
        EXPECT_TRUE(undoStore().history().isEmpty()) << c.type;
        UndoLast(); // nothing left: changes nothing
        EXPECT_EQ(describe(snapshot(window)), describe(original)) << c.type << ": undo on an empty history";
        EXPECT_TRUE(UndoIdle());
    }
}
