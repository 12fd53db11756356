/*
 * Deletes objects, and once a whole page, from a small project and checks what is left in memory,
 * on disk and on the screen. The fixture loads page 4 first, because a deletion acts on the
 * selected control and its node. A test then adds files or scan entries, selects, deletes, and
 * reads the project back through doc() for the document in memory and onDisk() for the saved file.
 * The dialogs, neighbour services and undo store belong to shared test support, and their counters
 * and answers are part of what is checked.
 */
#include "editor/objects/object_deletion.h"

#include "controls/objects/image2.h"
#include "editor/common/object_selection.h"
#include "editor/common/scanning_services.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/objects/page_loader.h"
#include "editor/project/page_lists.h"
#include "factory_test_support.h"
#include "platform/timer.h"
#include "support/page_run_timer.h"

#include <QCoreApplication>
#include <QPointer>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

// Page 4 has four objects that refer to each other: the image is locked to the button, the text
// field is the page's TextTarget, and the button lists two drop targets. B2S40 is there because
// its name begins with B2S4, so a deletion matching by prefix alone would take it too.
const char *const kObjectDeletionPage = "[Side4]\n"
                          "Objstr=B2S4 T0S4 K0S4 B2S40\n"
                          "TextTarget=T0S4\n"
                          "[B2S4]\nleft=10\ntop=20\nwidth=30\nheight=40\nfileext=.png\nLockedToObjekt=K0S4\n"
                          "[LB2S4_1]\nLinkKlikVis=K0S4\n"
                          "[TBB2S4MK]\nText=hej\n"
                          "[T0S4]\nleft=50\ntop=60\nwidth=70\nheight=80\n"
                          "[K0S4]\nleft=90\ntop=100\nwidth=110\nheight=120\nDDTargets= B2S4 T0S4\n"
                          "[B2S40]\nfileext=.png\n"
                          "[Video4]\nAutostart=0\n";

class ObjectDeletion : public test::FactoryTest
{
protected:
    ObjectDeletion()
        : FactoryTest(kObjectDeletionPage)
    {
    }
    void SetUp() override
    {
        // The order matters: the base sets up the project, then the page number must be 4 before
        // the load, since the objects are listed under Side4.
        FactoryTest::SetUp();
        main.setCurrentPage(4);
        LoadPageObjects();
    }
    QString objstr4() { return doc().readString(QStringLiteral("Side4"), QStringLiteral("Objstr"), QStringLiteral("<none>")); }
    void touch(const QStringList &files)
    {
        // The content is a dummy, as the tests look just at whether a file exists.
        for (const QString &f : files)
            main.project().writeDataFile(f, "data");
    }
    void deleteObject(const QString &name)
    {
        // Deletion works on the current selection, so the name has to be selected first. A failed
        // assertion here leaves this helper alone, and the calling test carries on.
        ASSERT_TRUE(SelectObjectByName(name));
        DeleteSelectedObject();
    }
};

// Scanning services that hold nothing but the scan list, with scanning off and null timers, so a
// deletion can be seen to edit the list. They are registered while the struct lives and removed in
// its destructor.
struct DeletionScanning : ScanningServices
{
    DeletionScanning() { setScanning(this); }
    ~DeletionScanning() override { setScanning(nullptr); }
    int ScanMode() const override { return 0; }
    void setScanMode(int) override {}
    bool AutoScanOn() const override { return false; }
    void setScanStarted(bool) override {}
    bool disableScanning() const override { return false; }
    bool ScanActiveInProject() const override { return false; }
    void setScanActiveInProject(bool) override {}
    QStringList lbScanObject() const override { return list; }
    void setLbScanObject(const QStringList &names) override { list = names; }
    platform::Timer *tiSkanTilObjekt() const override { return nullptr; }
    platform::Timer *tiStartSkanning() const override { return nullptr; }
    platform::Timer *tiBlink() const override { return nullptr; }
    void setScanKey() override {}
    void LoadScanFrameSettings() override {}
    void ShowScanFrame(bool) override {}
    void BuildScanOrder(int, int) override {}
    QString GetShuffledCardName(const QString &name) override { return name; }
    void RestartScanning(bool) override {}
    QStringList list;
};

} // namespace

TEST_F(ObjectDeletion, AnImageTakesEveryFileAndSectionOfItsNameWithIt)
{
    // These cover the forms a file name can take around B2S4: several extensions in either letter
    // case, a suffix such as _V, MI or RT, a drop sound with _DD_, and the L and TB prefixes.
    const QStringList own = {
        QStringLiteral("billeder/B2S4.png"),  QStringLiteral("billeder/B2S4.BMP"), QStringLiteral("billeder/B2S4_V.gif"),
        QStringLiteral("lyd/B2S4.wav"),       QStringLiteral("lyd/B2S4MI.mp3"),    QStringLiteral("lyd/B2S4MU.wma"),
        QStringLiteral("lyd/B2S4SK.wav"),     QStringLiteral("lyd/B2S4RT.mp3"),    QStringLiteral("lyd/B2S4WT.wav"),
        QStringLiteral("lyd/B2S4.mid"),       QStringLiteral("lyd/B2S4_DD_Q9S4.wav"), QStringLiteral("lyd/LB2S4_1.wav"),
        QStringLiteral("tekster/B2S4.txt"),   QStringLiteral("tekster/TBB2S4MusKlik.txt"),
    };
    // Files of other objects whose names begin the same way stay.
    const QStringList others = {QStringLiteral("billeder/B2S40.png"), QStringLiteral("lyd/B2S40.wav"),
                                QStringLiteral("lyd/B2S40_DD_B2S4.wav"), QStringLiteral("lyd/LB2S40_1.wav")};
    touch(own + others);

    // One deletion has to reach files, sections, the page list, the selection and the undo
    // history, so all of them are checked after this single call.
    deleteObject(QStringLiteral("B2S4"));
    for (const QString &f : own)
        EXPECT_FALSE(exists(f)) << qPrintable(f);
    for (const QString &f : others)
        EXPECT_TRUE(exists(f)) << qPrintable(f);
    for (const char *section : {"B2S4", "LB2S4_1", "TBB2S4MK"})
        EXPECT_FALSE(onDisk().sectionExists(QLatin1String(section))) << section;
    // The longer name keeps its section as well as its files.
    EXPECT_TRUE(onDisk().sectionExists(QStringLiteral("B2S40")));
    EXPECT_EQ(onDisk().readString(QStringLiteral("Side4"), QStringLiteral("Objstr"), QString()),
              QStringLiteral("T0S4 K0S4 B2S40"));
    EXPECT_EQ(main.meObject(), (QStringList{QStringLiteral("T0S4"), QStringLiteral("K0S4"), QStringLiteral("B2S40")}));
    // The selection must not keep pointing at the control that was deleted.
    EXPECT_EQ(main.SelectObject().Ctrl, nullptr);
    QObject *found = nullptr;
    EXPECT_FALSE(FindMainFormControl(QStringLiteral("B2S4"), &found));
    // The whole deletion counts as one undo step, however many files and sections went.
    EXPECT_EQ(undoStore().history().size(), 1);
    EXPECT_EQ(main.closeMediaPlayerCalls, 1);
}

TEST_F(ObjectDeletion, AButtonTakesTheSoundsOfEveryDropTarget)
{
    // The button's DDTargets are B2S4 and T0S4, so its drop sounds are named K0S4_DD_ plus the
    // target. Both targets and four extensions are covered, and the folder must end up empty.
    touch({QStringLiteral("lyd/K0S4_DD_B2S4.wav"), QStringLiteral("lyd/K0S4_DD_B2S4.mp3"),
           QStringLiteral("lyd/K0S4_DD_T0S4.wma"), QStringLiteral("lyd/K0S4_DD_T0S4.mid")});
    deleteObject(QStringLiteral("K0S4"));
    EXPECT_TRUE(QDir(data(QStringLiteral("lyd"))).isEmpty());
    EXPECT_FALSE(onDisk().sectionExists(QStringLiteral("K0S4")));
}

TEST_F(ObjectDeletion, TheAnswerFieldTakesThePagesTextTarget)
{
    // Side4 names T0S4 as its TextTarget, and that key must not outlive the field.
    deleteObject(QStringLiteral("T0S4"));
    EXPECT_FALSE(onDisk().valueExists(QStringLiteral("Side4"), QStringLiteral("TextTarget")));
}

TEST_F(ObjectDeletion, TheLastObjectTakesObjstrAndTheScanListEntryGoes)
{
    // Must exist before the deletion, which reaches the scan list through the registered services.
    DeletionScanning scan;
    scan.list = {QStringLiteral("K0S4"), QStringLiteral("T0S4")};
    deleteObject(QStringLiteral("K0S4"));
    EXPECT_EQ(scan.list, QStringList{QStringLiteral("T0S4")});
    // The shortened list is also written to the page's section, together with a ScanType of
    // FreeStyle.
    EXPECT_EQ(onDisk().readString(QStringLiteral("Side4"), QStringLiteral("SkanObjstr"), QString()), QStringLiteral("T0S4"));
    EXPECT_EQ(onDisk().readString(QStringLiteral("Side4"), QStringLiteral("ScanType"), QString()), QStringLiteral("FreeStyle"));

    // K0S4 is already gone, so these three empty the page. The keys Objstr and SkanObjstr must
    // then be removed, not left with an empty value.
    for (const char *name : {"B2S4", "T0S4", "B2S40"})
        deleteObject(QLatin1String(name));
    EXPECT_TRUE(main.objectNodes().isEmpty());
    EXPECT_FALSE(onDisk().valueExists(QStringLiteral("Side4"), QStringLiteral("Objstr")));
    EXPECT_FALSE(onDisk().valueExists(QStringLiteral("Side4"), QStringLiteral("SkanObjstr")));
    EXPECT_TRUE(onDisk().sectionExists(QStringLiteral("Video4"))); // only the object "Video" owns it
}

TEST_F(ObjectDeletion, WhileARestoreRunsNoUndoEntryIsRecorded)
{
    // A store that is not idle is how a running restore looks. The deletion itself still goes
    // through, but it adds nothing to the history.
    undoStore().setUndoIdle(false);
    deleteObject(QStringLiteral("T0S4"));
    EXPECT_TRUE(undoStore().history().isEmpty());
    EXPECT_FALSE(doc().sectionExists(QStringLiteral("T0S4")));
}

TEST_F(ObjectDeletion, ThePageGoesOnlyAfterAYes)
{
    // Page 4 is the second of three pages, "Stalden".
    EditorPageList &pages = pageList();
    // Names and numbers are parallel lists: index 1 is "Stalden" in one and page 4 in the other.
    // The current page index has to agree with the page number 4 set in SetUp.
    pages.lists.names = QStringList{"Forside", "Stalden", "Slut"};
    pages.lists.numbers = QStringList{"1", "4", "1000000"};
    main.setCurrentPageIndex(1);
    const QByteArray before = main.project().projectFileBytes();
    // With the page itself selected, and not an object on it, DeleteSelection asks about deleting
    // the page.
    main.SelectObject().Ctrl = main.Siden();
    dialogs.answerQuestion(false);
    DeleteSelection();
    const auto asked = dialogs.shown();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, QStringLiteral("Bekræft sletning!!"));
    EXPECT_EQ(asked[0].text, QStringLiteral("Slet siden: Stalden ??  Det kan ikke fortrydes"));
    // After a No the project file is byte for byte the same, and the four objects and three pages
    // are still there.
    EXPECT_EQ(main.project().projectFileBytes(), before);
    EXPECT_EQ(main.objectNodes().size(), 4);
    EXPECT_EQ(pages.lists.numbers.size(), 3);

    // Yes runs the page list's own deletion: the page is left, then goes with its objects.
    platform::Timer *pageChange = test::pageRunTimer(EditorPagePlayer(), "tiSidelydSideskift");
    // Fetched before the deletion, so that the timer can be seen running afterwards.
    ASSERT_NE(pageChange, nullptr);
    touch({QStringLiteral("billeder/B2S4.png"), QStringLiteral("lyd/4BG.mp3")});
    dialogs.answerQuestion(true);
    DeleteSelection();
    EXPECT_EQ(main.CurrentPage(), 1);
    // Turning back shows the previous page through the page-change timer.
    EXPECT_TRUE(pageChange->isActive());
    // Number 4 leaves the number list, and its name leaves the names file, which is written with
    // CRLF line ends.
    EXPECT_EQ(pages.lists.numbers, (QStringList{"1", "1000000"}));
    QFile names(data(QStringLiteral("tekster/sn.qtt")));
    EXPECT_TRUE(names.open(QIODevice::ReadOnly));
    EXPECT_EQ(names.readAll(), QByteArray("Forside\r\nSlut\r\n"));
    // The page's own sections go along with those of its objects, Video4 included, which deleting
    // the objects one by one leaves behind.
    for (const char *section : {"Side4", "Video4", "B2S4", "T0S4", "K0S4", "B2S40"})
        EXPECT_FALSE(onDisk().sectionExists(QLatin1String(section))) << section;
    EXPECT_FALSE(exists(QStringLiteral("billeder/B2S4.png")));
    EXPECT_FALSE(exists(QStringLiteral("lyd/4BG.mp3")));
    EXPECT_EQ(neighbours.timelinesForgotten, 1);

    main.SelectObject().Ctrl = nullptr;
    const QByteArray after = main.project().projectFileBytes();
    DeleteSelection(); // nothing selected: nothing deleted
    EXPECT_EQ(main.project().projectFileBytes(), after);
    // Two questions in all, the No and the Yes: the call with nothing selected asked none.
    EXPECT_EQ(dialogs.shown().size(), 2);
    // The page list outlives this test, so it is emptied for the next one.
    pages = EditorPageList();
}

TEST_F(ObjectDeletion, ClearingThePageKeepsTheDocumentAndForgetsRunTimePlaces)
{
    const QByteArray before = main.project().projectFileBytes();
    // A guarded pointer turns null when the widget is destroyed, which is how the end of the test
    // can tell that it was freed.
    QPointer<QWidget> image = main.objectNodes().first()->AObject;
    image->move(500, 500); // an animation moved it
    // Run-time places are kept in the temporary ini, apart from the project document. Clearing the
    // page has to drop them, or the next showing could start from 500, 500.
    main.UserTempIni().writeInteger(QStringLiteral("B2S4"), QStringLiteral("left"), 500);
    main.UserTempIni().writeInteger(QStringLiteral("B2S4"), QStringLiteral("top"), 500);

    ClearPageObjects();
    EXPECT_TRUE(main.objectNodes().isEmpty());
    EXPECT_TRUE(main.meObject().isEmpty());
    EXPECT_EQ(main.detachedNodes(), 0);
    EXPECT_EQ(main.AnswerField(), nullptr); // the freed answer field is forgotten, not reached through
    EXPECT_FALSE(main.UserTempIni().valueExists(QStringLiteral("B2S4"), QStringLiteral("left")));
    EXPECT_EQ(neighbours.videoWindowClosed, 1);
    EXPECT_EQ(main.project().projectFileBytes(), before);
    QObject *found = nullptr;
    EXPECT_FALSE(FindMainFormControl(QStringLiteral("B2S4"), &found));
    // Deferred deletes wait for an event loop, which does not run here, so they are sent by hand
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(image.isNull());

    LoadPageObjects();
    ASSERT_EQ(main.objectNodes().size(), 4);
    // The move to 500, 500 never reached the document, so the image is rebuilt at its stored 10,
    // 20 with size 30 by 40.
    EXPECT_EQ(main.objectNodes().first()->AObject->geometry(), QRect(10, 20, 30, 40));
}

TEST_F(ObjectDeletion, NamesThatAreNoFileNamesDeleteNoFile)
{
    // A file outside the picture and sound folders, which a name with "../" in it could point to
    // once it is joined to a folder path.
    const QString outside = main.project().folder() + QStringLiteral("keep.png");
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    doc().writeString(QStringLiteral("../keep"), QStringLiteral("x"), QStringLiteral("1"));
    // The same kind of name can arrive as a drop target, which is also used to build sound file
    // names.
    doc().writeString(QStringLiteral("K0S4"), QStringLiteral("DDTargets"), QStringLiteral("../../keep"));
    DeleteObjectData(QStringLiteral("../keep"));
    DeleteObjectData(QStringLiteral("K0S4"));
    EXPECT_TRUE(QFileInfo::exists(outside));
    // The file is spared, but the section with that odd name is still removed from the document.
    EXPECT_FALSE(doc().sectionExists(QStringLiteral("../keep")));
}
