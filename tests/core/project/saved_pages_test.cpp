// The saved-pages depot without widgets: saving a page with its names freed of the page
// number, inserting it under another number (also beside a page's own objects), the names
// from files that must not lead out of the depot or the data folder, and the reads of the
// saved-pages window.

#include "core/project/saved_pages.h"

#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "support/test_project.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::test::TestProject;

namespace {

// Page 5 of project A: a text field T1S5 and a picture B2S5 with actions, links, drops,
// timelines and point events, and the page's media files.
const char *kProjectA = R"([Project]
Titel=Dyrene
[ScreenRes]
Width=1024
Height=768
[Projekt]
TotalScreen=1
[StandardSiden]
Bricks=1
[Side5]
Objstr=T1S5 B2S5
ForeColor=255
SideVisSkiftTil=12
SideVisVisObjekt=B2S5
PEvents=B2S5_MK _SV B2S5_T1S5 T1S5CWO Q9S4_MU junk T1S5_
TimelineStr=Tl1_5 Tl2_5
StartTimelineSideVis=Tl1_5
ScRows=2
SkanObjstr=
[Video5]
VideoFile=klip.mp4
[T1S5]
left=10
MusKlikVis=B2S5 Q9S4
MusIndVis=0
SkiftTil=12
Linkstr=
StartTimelineMusKlik=Tl1_5 Tl2_5 Tl3
DDTargets=B2S5
B2S5_Vis=B2S5
B2S5_Sideskift=12
B2S5_Afslut=1
[B2S5]
left=200
SkiftTil=999998
MusUdSkiftTil=999994
Linkstr=3_4
[LB2S5_3_4]
LinkKlikVis=T1S5
LinkKlikSkiftTil=7
StartTimelineLinkKlik=Tl2_5
[Tl1_5]
Eventstr=E1
[Tl1_5_E1]
EType=etShow
TimelineInfo=T1S5
[Tl2_5]
Eventstr=E2
[Tl2_5_E2]
EType=etTimeline
TimelineInfo=Tl1_5
)";

// Gives each test its own temporary home, a path for the depot inside it and a fresh project A
// whose page 5 is the one saved. SetUp only works out the depot path; the folder comes with the
// first successful save, and one test relies on the home being empty until then.
class SavedPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        depot = SavedPagesDepot(home.path() + QStringLiteral("/MQuorelle_Data/"));
        // Each file holds "A:" and its own relative path, so a copy found later under another name
        // still tells where it came from. Two of the 14 must stay behind when page 5 is saved:
        // lyd/35RS.wav belongs to row 3 while ScRows is 2, and lyd/7.mp3 belongs to page 7. Nine
        // of the files lie in lyd, the count a later test expects to find unchanged.
        for (const char *file : {"lyd/5.mp3", "lyd/5PO.mp3", "lyd/5MW.wma", "billeder/B2S5.png", "tekster/T1S5.txt",
                                 "billeder/B2S5.jpg", "lyd/Tl1_5_E1.wav", "lyd/15RS.wav", "lyd/35RS.wav",
                                 "lyd/T1S5_DD_B2S5.wav", "lyd/LB2S5_3_4.wav", "billeder/StandardbackImage.png",
                                 "billeder/Video5.mp4", "lyd/7.mp3"})
            a.writeDataFile(QLatin1String(file), QByteArray("A:") + file);
    }

    // Reads the project file anew on each call and saves page 5. A test that wants a different
    // result changes the files of project A on disk first and then calls this again.
    bool save(const QString &name = QStringLiteral("Quiz"))
    {
        const IniDocument project(a.projectFile());
        return SavePageToDepot(project, a.dataFolder(), a.name(), 5, depot, name);
    }
    // Reads the depot's settings file as it is at this moment, for example Pages/Quiz/Quiz.ini.
    // Changes made to the returned document reach the depot only through updateFile().
    IniDocument savedDoc(const QString &name = QStringLiteral("Quiz")) const
    {
        return IniDocument(depot + name + QLatin1Char('/') + name + QStringLiteral(".ini"));
    }
    // Lists the media files alone, without the settings file and without sub-folders. The order is
    // by name with capitals before small letters, so "Video.mp4" comes before "backImage.png" in
    // the expected lists.
    QStringList depotFiles(const QString &name = QStringLiteral("Quiz")) const
    {
        QStringList files = QDir(depot + name).entryList(QDir::Files, QDir::Name);
        files.removeAll(name + QStringLiteral(".ini"));
        return files;
    }

    QTemporaryDir home;
    QString depot;
    TestProject a{QString::fromUtf8(kProjectA), QStringLiteral("A")};
};

TEST_F(SavedPages, SavingFreesEveryNameOfThePageNumber)
{
    ASSERT_TRUE(save());
    const IniDocument s = savedDoc();
    struct Expected
    {
        const char *section, *key, *value; // value nullptr: the key is gone
    };
    // What belongs to page 5 loses the 5, in section names, in keys and in values: the key
    // B2S5_Vis with the value B2S5 becomes B2S_Vis with B2S. Jumps to pages of the source project
    // go, as SkiftTil=12 does, while SkiftTil=999998 stays. Lists treat strangers differently:
    // MusKlikVis keeps Q9S4, PEvents drops Q9S4_MU, and StartTimelineMusKlik drops Tl3 because it
    // has no page suffix. GDFillDirection stands nowhere in project A, so the save has to supply
    // it.
    const Expected cases[] = {
        {"Project", "Name", "Dyrene"},
        {"Original", "Sidetal", "5"},
        {"ScreenRes", "Width", "1024"},
        {"Projekt", "TotalScreen", "1"},
        {"Side", "Objstr", "T1S B2S"},
        {"Side", "ForeColor", "255"},
        {"Side", "Bricks", "1"}, // inherited from the standard page
        {"Side", "GDFillDirection", "1"},
        {"Side", "SideVisSkiftTil", nullptr},
        {"Side", "SideVisVisObjekt", "B2S"},
        {"Side", "SkanObjstr", nullptr},
        {"Side", "TimelineStr", "Tl1 Tl2"},
        {"Side", "StartTimelineSideVis", "Tl1"},
        // Tokens naming nothing of the page, and tokens without "_" or a target, are dropped.
        {"Side", "PEvents", "B2S_MK _SV B2S_T1S T1SCWO"},
        {"Video", "VideoFile", "klip.mp4"},
        {"T1S", "left", "10"},
        {"T1S", "MusKlikVis", "B2S Q9S4"},
        {"T1S", "MusIndVis", nullptr},
        {"T1S", "SkiftTil", nullptr},
        {"T1S", "Linkstr", nullptr},
        {"T1S", "StartTimelineMusKlik", "Tl1 Tl2"},
        {"T1S", "DDTargets", "B2S"},
        {"T1S", "B2S_Vis", "B2S"},
        {"T1S", "B2S_Afslut", "1"},
        {"T1S", "B2S_Sideskift", nullptr}, // page 12 of the source project
        {"T1S", "B2S5_Vis", nullptr},
        {"B2S", "SkiftTil", "999998"},
        {"B2S", "MusUdSkiftTil", nullptr},
        {"B2S", "Linkstr", "3_4"},
        {"LB2S_3_4", "LinkKlikVis", "T1S"},
        {"LB2S_3_4", "LinkKlikSkiftTil", nullptr},
        {"LB2S_3_4", "StartTimelineLinkKlik", "Tl2"},
        {"Tl1", "Eventstr", "E1"},
        {"Tl1_E1", "TimelineInfo", "T1S"},
        {"Tl2_E2", "TimelineInfo", "Tl1"},
    };
    for (const Expected &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        if (c.value)
            EXPECT_EQ(s.readString(QLatin1String(c.section), QLatin1String(c.key), QStringLiteral("<none>")),
                      QString::fromUtf8(c.value));
        else
            EXPECT_FALSE(s.valueExists(QLatin1String(c.section), QLatin1String(c.key)));
    }
    // The numbered sections must not be left beside the renamed ones.
    for (const char *gone : {"T1S5", "B2S5", "Side5", "Tl1_5"})
        EXPECT_FALSE(s.sectionExists(QLatin1String(gone))) << gone;

    // These are the 14 files of SetUp without the two that stay behind. Without its page number
    // 5.mp3 would have no name left, so it is stored as side.mp3. In 15RS.wav the row comes first
    // and the page second, which leaves 1RS.wav.
    EXPECT_EQ(depotFiles(), QStringList({"1RS.wav", "B2S.jpg", "B2S.png", "LB2S_3_4.wav", "MW.wma", "PO.mp3", "T1S.txt",
                                         "T1S_DD_B2S.wav", "Tl1_E1.wav", "Video.mp4", "backImage.png", "side.mp3"}));
    EXPECT_EQ(quorelle::test::fileBytes(depot + QStringLiteral("Quiz/side.mp3")), QByteArray("A:lyd/5.mp3"));
    // Page 5 has no background picture of its own, so the one of the standard page is saved in its
    // place, just as Bricks is inherited from [StandardSiden].
    EXPECT_EQ(quorelle::test::fileBytes(depot + QStringLiteral("Quiz/backImage.png")),
              QByteArray("A:billeder/StandardbackImage.png"));
    // Nothing is written into the source project.
    EXPECT_EQ(QDir(a.dataFolder() + QStringLiteral("lyd")).entryList(QDir::Files).size(), 9);
}

// Saving under a name already in the depot replaces the page. If the second save only copied over
// the first, the sound and the picture deleted from the project in between would live on in the
// depot and come back at the next insert.
TEST_F(SavedPages, ASecondSaveLeavesNoFileOfTheFirst)
{
    ASSERT_TRUE(save());
    QFile::remove(a.dataFolder() + QStringLiteral("lyd/5PO.mp3"));
    QFile::remove(a.dataFolder() + QStringLiteral("billeder/B2S5.png"));
    ASSERT_TRUE(save());
    EXPECT_FALSE(depotFiles().contains(QStringLiteral("PO.mp3")));
    EXPECT_FALSE(depotFiles().contains(QStringLiteral("B2S.png")));
    EXPECT_TRUE(depotFiles().contains(QStringLiteral("side.mp3")));
}

// A page without an Objstr must not end the save early, because its sounds hang on the page number
// and not on an object. The key is then left out of the saved page and not written empty. This
// project has no Titel either, so the name handed to the save is stored as the source.
TEST_F(SavedPages, APageWithoutObjectsKeepsItsSounds)
{
    TestProject empty(QStringLiteral("[Side7]\nForeColor=5\n"), QStringLiteral("E"));
    empty.writeDataFile(QStringLiteral("lyd/7BG.mp3"), "bg");
    const IniDocument project(empty.projectFile());
    ASSERT_TRUE(SavePageToDepot(project, empty.dataFolder(), empty.name(), 7, depot, QStringLiteral("Tom")));
    EXPECT_FALSE(savedDoc(QStringLiteral("Tom")).valueExists(QStringLiteral("Side"), QStringLiteral("Objstr")));
    EXPECT_EQ(depotFiles(QStringLiteral("Tom")), QStringList({"BG.mp3"}));
    EXPECT_EQ(savedDoc(QStringLiteral("Tom")).readString(QStringLiteral("Project"), QStringLiteral("Name"), QString()),
              QStringLiteral("E"));
}

TEST_F(SavedPages, NamesThatLeaveTheDepotAreRefused)
{
    const IniDocument project(a.projectFile());
    // Both kinds of slash, a drive prefix, an absolute path and ".." are refused on every
    // platform, though a backslash is an ordinary file name character on some. The empty name is
    // refused as well, since it would mean the depot folder itself.
    for (const QString &name : {QStringLiteral("../x"), QStringLiteral("..\\x"), home.path() + QStringLiteral("/abs"),
                                QStringLiteral("C:x"), QStringLiteral(".."), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(SavePageToDepot(project, a.dataFolder(), a.name(), 5, depot, name));
        IniDocument target(a.projectFile());
        // The insert has to refuse the same names as the save, because it builds its paths from
        // the name too. The temporary counters live until the end of this statement, which is as
        // long as the call needs them.
        EXPECT_FALSE(InsertSavedPage(target, a.dataFolder(), 9, depot, name, *std::make_unique<ObjectNameCounters>()));
    }
    // Not even the depot folder may have been made, so the refusal has to come before any folder
    // is created. Most of the names would lead to a place below this home, "../x" for example to
    // MQuorelle_Data/x, and would show up here.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The data folder may come with or without its last separator. The result ends in one in both
// cases, which the tests here need, as they append the page's name straight to the depot path.
TEST(SavedPagesDepot, OneSeparatorBeforePages)
{
    for (const char *data : {"/home/a/MQuorelle_Data/", "/home/a/MQuorelle_Data"})
        EXPECT_EQ(SavedPagesDepot(QString::fromLatin1(data)), QStringLiteral("/home/a/MQuorelle_Data/Pages/")) << data;
}

// Adds a target project B to a depot that already holds "Quiz". Tests insert that page into B, or
// into a project of their own, and read the result back from disk or from the open document.
class InsertedPages : public SavedPages
{
protected:
    void SetUp() override
    {
        // Has to come first: it sets the depot path and writes the media files that the save below
        // copies.
        SavedPages::SetUp();
        ASSERT_TRUE(save());
    }
    // The insert changes the document in memory, so updateFile() is needed before key(), which
    // reads the file again. A failing ASSERT leaves only this helper, and the calling test goes on
    // with its own checks.
    void insert(int page = 9)
    {
        IniDocument project(b.projectFile());
        ASSERT_TRUE(InsertSavedPage(project, b.dataFolder(), page, depot, QStringLiteral("Quiz"), counters));
        ASSERT_TRUE(project.updateFile());
    }
    QString key(const char *section, const char *k) const
    {
        return IniDocument(b.projectFile()).readString(QLatin1String(section), QLatin1String(k), QStringLiteral("<none>"));
    }
    QByteArray data(const char *relative) const
    {
        return quorelle::test::fileBytes(b.dataFolder() + QLatin1String(relative));
    }

    // Shared by all inserts of one test, so a second insert goes on from the state the first one
    // left.
    ObjectNameCounters counters;
    // Page 9 has a colour but no objects, so an insert treats it as a new page and the saved
    // page's ForeColor=255 replaces the 77.
    TestProject b{QStringLiteral("[Project]\nTitel=Andet\n[Side9]\nForeColor=77\n"), QStringLiteral("B")};
};

TEST_F(InsertedPages, ARoundTripGivesTheObjectsTheNewPageNumber)
{
    insert();
    struct Expected
    {
        const char *section, *key, *value;
    };
    // The number goes to a different place for each kind of name: T1S becomes T1S9, Tl1 becomes
    // Tl1_9, LB2S_3_4 becomes LB2S9_3_4, and the page event _SV becomes 9_SV. Within MusKlikVis it
    // is appended to each name, also to one that was never on the page, which is how Q9S4 turns
    // into Q9S49.
    const Expected cases[] = {
        {"Side9", "Objstr", "T1S9 B2S9"},
        {"Side9", "ForeColor", "255"}, // a new page takes the saved page's keys
        {"Side9", "SideVisVisObjekt", "B2S9"},
        {"Side9", "TimelineStr", "Tl1_9 Tl2_9"},
        {"Side9", "StartTimelineSideVis", "Tl1_9"},
        {"Side9", "PEvents", "B2S9_MK 9_SV B2S9_T1S9 T1S9CWO"},
        {"Side9", "Bricks", "1"},
        {"Video9", "VideoFile", "klip.mp4"},
        {"T1S9", "left", "10"},
        {"T1S9", "MusKlikVis", "B2S9 Q9S49"},
        {"T1S9", "StartTimelineMusKlik", "Tl1_9 Tl2_9"},
        {"T1S9", "DDTargets", "B2S9"},
        {"T1S9", "B2S9_Vis", "B2S9"},
        {"T1S9", "B2S9_Afslut", "1"},
        {"T1S9", "B2S_Vis", "<none>"},
        {"B2S9", "SkiftTil", "999998"},
        {"B2S9", "Linkstr", "3_4"},
        {"LB2S9_3_4", "LinkKlikVis", "T1S9"},
        {"LB2S9_3_4", "StartTimelineLinkKlik", "Tl2_9"},
        {"Tl1_9", "Eventstr", "E1"},
        {"Tl1_9_E1", "TimelineInfo", "T1S9"},
        {"Tl2_9_E2", "TimelineInfo", "Tl1_9"},
    };
    for (const Expected &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(key(c.section, c.key), QString::fromUtf8(c.value));
    }
    // The depot's names without a number, and its [Original] section, must not leak into the
    // project.
    for (const char *gone : {"T1S", "B2S", "Side", "Tl1", "Original", "LB2S_3_4"})
        EXPECT_FALSE(IniDocument(b.projectFile()).sectionExists(QLatin1String(gone))) << gone;
    // The bytes still carry the path in project A, so each row proves the whole way from page 5
    // through the depot to page 9. For 15RS.wav that is 15RS, then 1RS, then 19RS.
    const struct
    {
        const char *file, *from;
    } files[] = {
        {"lyd/9.mp3", "lyd/5.mp3"},           {"lyd/9PO.mp3", "lyd/5PO.mp3"},
        {"lyd/9MW.wma", "lyd/5MW.wma"},       {"billeder/B2S9.png", "billeder/B2S5.png"},
        {"tekster/T1S9.txt", "tekster/T1S5.txt"}, {"billeder/B2S9.jpg", "billeder/B2S5.jpg"},
        {"lyd/Tl1_9_E1.wav", "lyd/Tl1_5_E1.wav"}, {"lyd/19RS.wav", "lyd/15RS.wav"},
        {"lyd/T1S9_DD_B2S9.wav", "lyd/T1S5_DD_B2S5.wav"}, {"lyd/LB2S9_3_4.wav", "lyd/LB2S5_3_4.wav"},
        {"billeder/Video9.mp4", "billeder/Video5.mp4"}, {"billeder/backImage9.png", "billeder/StandardbackImage.png"},
    };
    for (const auto &f : files)
        EXPECT_EQ(data(f.file), QByteArray("A:") + f.from) << f.file;
    // Row 3 was never saved, so there is nothing to insert for it.
    EXPECT_TRUE(data("lyd/39RS.wav").isEmpty());
}

TEST_F(InsertedPages, MergingKeepsThePagesOwnObjectsAndRenamesTakenNames)
{
    // Here page 9 already has objects, so the insert merges. The page's own single values win,
    // lists are joined with the page's own names first, and a saved name that is taken gets a
    // fresh one: B2S becomes B0S9 and Tl1 becomes Tl12_9, while T1S and Tl2 are free and become
    // T1S9 and Tl2_9.
    TestProject withOwn(QStringLiteral("[Side9]\nObjstr=B2S9\nTimelineStr=Tl1_9\nForeColor=77\nSideVisVisObjekt=B2S9\n"
                                       "[B2S9]\nleft=1\n[Tl1_9]\nEventstr=\n"),
                        QStringLiteral("C"));
    withOwn.writeDataFile(QStringLiteral("lyd/9.mp3"), "own");
    IniDocument project(withOwn.projectFile());
    ASSERT_TRUE(InsertSavedPage(project, withOwn.dataFolder(), 9, depot, QStringLiteral("Quiz"), counters));
    // Reads the document in memory; this test never writes the project back to disk.
    auto k = [&project](const char *section, const char *key) {
        return project.readString(QLatin1String(section), QLatin1String(key), QStringLiteral("<none>"));
    };
    EXPECT_EQ(k("Side9", "Objstr"), QStringLiteral("B2S9 T1S9 B0S9"));
    EXPECT_EQ(k("Side9", "TimelineStr"), QStringLiteral("Tl1_9 Tl12_9 Tl2_9"));
    EXPECT_EQ(k("Side9", "ForeColor"), QStringLiteral("77"));
    EXPECT_EQ(k("Side9", "SideVisVisObjekt"), QStringLiteral("B2S9 B0S9"));
    EXPECT_EQ(k("Side9", "StartTimelineSideVis"), QStringLiteral("Tl12_9"));
    EXPECT_EQ(k("Side9", "PEvents"), QStringLiteral("B0S9_MK 9_SV B0S9_T1S9 T1S9CWO"));
    // The page's own B2S9 must stay untouched. It keeps left=1 and gets no Linkstr, since both
    // saved values belong to the renamed B0S9.
    EXPECT_EQ(k("B2S9", "left"), QStringLiteral("1"));
    EXPECT_EQ(k("B2S9", "Linkstr"), QStringLiteral("<none>"));
    EXPECT_EQ(k("B0S9", "left"), QStringLiteral("200"));
    EXPECT_EQ(k("LB0S9_3_4", "LinkKlikVis"), QStringLiteral("T1S9"));
    // Every reference among the saved objects has to follow the renaming, in values, in the key
    // B0S9_Vis and in file names. One left as B2S9 would silently point at the page's own picture
    // instead.
    EXPECT_EQ(k("T1S9", "MusKlikVis"), QStringLiteral("B0S9 Q9S49"));
    EXPECT_EQ(k("T1S9", "DDTargets"), QStringLiteral("B0S9"));
    EXPECT_EQ(k("T1S9", "B0S9_Vis"), QStringLiteral("B0S9"));
    EXPECT_EQ(k("T1S9", "StartTimelineMusKlik"), QStringLiteral("Tl12_9 Tl2_9"));
    EXPECT_EQ(k("Tl12_9_E1", "TimelineInfo"), QStringLiteral("T1S9"));
    EXPECT_EQ(k("Tl2_9_E2", "TimelineInfo"), QStringLiteral("Tl12_9"));
    EXPECT_EQ(k("Tl1_9", "Eventstr"), QString());
    const QString lyd = withOwn.dataFolder() + QStringLiteral("lyd/");
    EXPECT_EQ(quorelle::test::fileBytes(lyd + QStringLiteral("T1S9_DD_B0S9.wav")), QByteArray("A:lyd/T1S5_DD_B2S5.wav"));
    EXPECT_EQ(quorelle::test::fileBytes(lyd + QStringLiteral("Tl12_9_E1.wav")), QByteArray("A:lyd/Tl1_5_E1.wav"));
    // The saved side.mp3 would become 9.mp3, but the page has a sound of that name and keeps it.
    EXPECT_EQ(quorelle::test::fileBytes(lyd + QStringLiteral("9.mp3")), QByteArray("own"));
    EXPECT_EQ(quorelle::test::fileBytes(withOwn.dataFolder() + QStringLiteral("billeder/B0S9.png")),
              QByteArray("A:billeder/B2S5.png"));
}

TEST_F(InsertedPages, InsertingTwiceGivesTwoSets)
{
    insert();
    insert();
    const IniDocument project(b.projectFile());
    const QStringList objects =
        project.readString(QStringLiteral("Side9"), QStringLiteral("Objstr"), QString()).split(QLatin1Char(' '));
    // Has to stop the test on failure, because places 2 and 3 of the list are read below.
    ASSERT_EQ(objects.size(), 4);
    EXPECT_EQ(objects.mid(0, 2), QStringList({"T1S9", "B2S9"}));
    EXPECT_EQ(QSet<QString>(objects.cbegin(), objects.cend()).size(), 4);
    // Each set points at its own objects.
    const QString t2 = objects.at(2), b2 = objects.at(3);
    // The fresh names are read from Objstr and not written out, so the test asks only that the
    // second set is distinct and refers to itself.
    EXPECT_EQ(project.readString(t2, QStringLiteral("MusKlikVis"), QString()), b2 + QStringLiteral(" Q9S49"));
    EXPECT_EQ(project.readString(QStringLiteral("T1S9"), QStringLiteral("MusKlikVis"), QString()),
              QStringLiteral("B2S9 Q9S49"));
    // A taken timeline name gets a 2 before its page suffix: Tl1 gives Tl12_9 and Tl2 gives
    // Tl22_9.
    EXPECT_EQ(project.readString(QStringLiteral("Side9"), QStringLiteral("TimelineStr"), QString()),
              QStringLiteral("Tl1_9 Tl2_9 Tl12_9 Tl22_9"));
}

TEST_F(InsertedPages, SavedNamesThatLeadOutsideAreSkipped)
{
    IniDocument saved = savedDoc();
    // Good and bad names stand mixed in each list. A bad one is dropped alone, and the good ones
    // beside it are still inserted.
    saved.writeString(QStringLiteral("Side"), QStringLiteral("Objstr"), QStringLiteral("..\\..\\x ../y B2S /z"));
    saved.writeString(QStringLiteral("Side"), QStringLiteral("TimelineStr"), QStringLiteral("../t Tl1 a\\b"));
    saved.writeString(QStringLiteral("Tl1"), QStringLiteral("Eventstr"), QStringLiteral("../e E1"));
    saved.writeString(QStringLiteral("B2S"), QStringLiteral("Linkstr"), QStringLiteral("../l 3_4"));
    saved.writeString(QStringLiteral("B2S"), QStringLiteral("DDTargets"), QStringLiteral("../d"));
    saved.writeString(QStringLiteral("Side"), QStringLiteral("ScRows"), QStringLiteral("1000000000"));
    // The insert reads the settings file from the depot, so the changed names must be on disk
    // first.
    ASSERT_TRUE(saved.updateFile());
    QFile::copy(depot + QStringLiteral("Quiz/side.mp3"), depot + QStringLiteral("Quiz/..x.mp3"));

    // Taken before the insert, so that anything made beside the data folder shows up as a
    // difference.
    const QStringList before = QDir(b.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // A walk over a billion stored rows would not end: the watchdog's.
    insert();
    EXPECT_EQ(key("Side9", "Objstr"), QStringLiteral("B2S9"));
    EXPECT_EQ(key("Side9", "TimelineStr"), QStringLiteral("Tl1_9"));
    EXPECT_EQ(key("B2S9", "Linkstr"), QStringLiteral("3_4"));
    EXPECT_EQ(QDir(b.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(QDir(b.dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"billeder", "lyd", "tekster"}));
}

// A file or folder that is a link leading out of the depot or the data folder is neither
// read nor written through, at the save or at the insert; the rest of the page travels.
TEST_F(InsertedPages, LinksLeadingOutAreNotFollowed)
{
    // A second temporary folder, so that a link to it leads out of both the depot and the data
    // folder.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString secret = outside.filePath(QStringLiteral("secret.mp3"));
    {
        // The inner block closes the file, so its bytes are on disk before anything links to it.
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("secret");
    }
    // The save: the page's PO sound is a link to the outside file.
    QFile::remove(a.dataFolder() + QStringLiteral("lyd/5PO.mp3"));
    // The link can be made only once the real file of that name is removed.
    ASSERT_TRUE(QFile::link(secret, a.dataFolder() + QStringLiteral("lyd/5PO.mp3")));
    ASSERT_TRUE(save());
    EXPECT_FALSE(depotFiles().contains(QStringLiteral("PO.mp3")));
    EXPECT_TRUE(depotFiles().contains(QStringLiteral("side.mp3")));

    // The insert: a depot file links out, and the project's sound folder is a link out.
    QFile::remove(depot + QStringLiteral("Quiz/B2S.jpg"));
    ASSERT_TRUE(QFile::link(secret, depot + QStringLiteral("Quiz/B2S.jpg")));
    // The whole data folder goes so that lyd can come back as a link. The folder billeder is made
    // again as a real one, to show that the files beside the link still arrive.
    QDir(b.dataFolder()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(b.dataFolder() + QStringLiteral("billeder")));
    ASSERT_TRUE(QDir().mkpath(outside.filePath(QStringLiteral("lyd"))));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("lyd")), b.dataFolder() + QStringLiteral("lyd")));
    // The helper requires the insert to succeed, so files skipped because of a link must not make
    // it fail.
    insert();
    EXPECT_EQ(QDir(outside.filePath(QStringLiteral("lyd"))).entryList(QDir::Files), QStringList());
    EXPECT_EQ(data("billeder/B2S9.png"), QByteArray("A:billeder/B2S5.png"));
    EXPECT_FALSE(QFileInfo::exists(b.dataFolder() + QStringLiteral("billeder/B2S9.jpg")));
    // Only files are listed, so the sub-folder lyd made above does not count.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{QStringLiteral("secret.mp3")});
}

TEST_F(InsertedPages, JunkOrAMissingSettingsFileInsertsNothingHarmful)
{
    QFile junk(depot + QStringLiteral("Quiz/Quiz.ini"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    QByteArray bytes;
    // 7919 is odd, so the 4096 bytes hold each of the 256 values 16 times, NULs and line ends
    // among them.
    for (int i = 0; i < 4096; ++i)
        bytes += char((i * 7919) % 256);
    junk.write(bytes);
    junk.close();
    // A settings file that is there but unreadable as settings counts as a page with nothing in
    // it: the insert succeeds and the target's ForeColor stays. A page with no settings file, as
    // below, makes the insert return false.
    insert();
    EXPECT_EQ(key("Side9", "ForeColor"), QStringLiteral("77"));
    IniDocument project(b.projectFile());
    EXPECT_FALSE(InsertSavedPage(project, b.dataFolder(), 9, depot, QStringLiteral("Ingen"), counters));
}

TEST(SavedPageNames, ListOperations)
{
    // Two lists read in step: the name at one place in the first becomes the name at the same
    // place in the second.
    const PageObjectNames names{{"T1S5", "B2S5"}, {"T1S", "B2S"}};
    EXPECT_EQ(MapObjectName(QStringLiteral("B2S5"), names), QStringLiteral("B2S"));
    // Asked for a single name, an unknown one gives an empty string; in a list, as on the next
    // line, it is kept as it stands.
    EXPECT_EQ(MapObjectName(QStringLiteral("Q9S4"), names), QString());
    EXPECT_EQ(MapObjectNames(QStringLiteral("  B2S5   Q9S4 "), names), QStringLiteral("B2S Q9S4"));
    EXPECT_EQ(StripPageSuffixes(QStringLiteral("Tl1_5 Tl2_5")), QStringLiteral("Tl1 Tl2"));
    // A name without a page suffix is dropped from the list, not passed through.
    EXPECT_EQ(StripPageSuffixes(QStringLiteral("Tl1_5 Tl2")), QStringLiteral("Tl1"));
    EXPECT_EQ(AppendPageNumber(QStringLiteral("T1S B2S"), 7), QStringLiteral("T1S7 B2S7"));
    EXPECT_EQ(AppendPageSuffix(QStringLiteral("Tl1  Tl2"), 7), QStringLiteral("Tl1_7 Tl2_7"));
    EXPECT_EQ(AppendPageNumber(QString(), 7), QString());
    // A saved name that is taken on the page keeps the fresh name the insert gave it.
    EXPECT_EQ(AppendPageNumber(QStringLiteral("T1S B2S"), 9, {{QStringLiteral("B2S"), QStringLiteral("B0S9")}}),
              QStringLiteral("T1S9 B0S9"));
    // The name from the map is complete and used as it is; a suffix added again would give
    // Tl12_9_9.
    EXPECT_EQ(AppendPageSuffix(QStringLiteral("Tl1 Tl2"), 9, {{QStringLiteral("Tl1"), QStringLiteral("Tl12_9")}}),
              QStringLiteral("Tl12_9 Tl2_9"));
    // Only the digits after the S are the page number, so the 2 in GI2S7 stays.
    EXPECT_EQ(DepotObjectName(QStringLiteral("GI2S7")), QStringLiteral("GI2S"));
    EXPECT_EQ(DepotObjectName(QStringLiteral("T3S12")), QStringLiteral("T3S"));
    // The shape is checked before anything is cut off: "S5" has nothing before the S, "T1X5" has
    // no S, and "TTTT1S5" has too many letters in front.
    for (const char *bad : {"X12", "../S1", "S5", "T1X5", "TTTT1S5"})
        EXPECT_EQ(DepotObjectName(QLatin1String(bad)), QString()) << bad;
}

TEST(SavedPageNames, PointEventTokensBothWays)
{
    const PageObjectNames names{{"T1S5", "B2S5"}, {"T1S", "B2S"}};
    // Takes the place of the insert's own renaming, so the tokens are tested without a project.
    const auto inserted = [](const QString &s) { return s + QStringLiteral("9"); };
    const struct
    {
        const char *project, *saved, *back;
    } cases[] = {
        {"B2S5_MU", "B2S_MU", "B2S9_MU"}, {"B2S5_MK", "B2S_MK", "B2S9_MK"},   {"T1S5_MI", "T1S_MI", "T1S9_MI"},
        {"T1S5_RT", "T1S_RT", "T1S9_RT"}, {"_SV", "_SV", "9_SV"},            {"T1S5CWO", "T1SCWO", "T1S9CWO"},
        {"B2S5_T1S5", "B2S_T1S", "B2S9_T1S9"}, {"Q9S4_MU", "", ""},          {"B2S5", "", ""},
        {"B2S5_", "", ""},                {"", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.project);
        EXPECT_EQ(SavedPointEventToken(QLatin1String(c.project), names), QLatin1String(c.saved));
        // An empty saved token means the event was dropped at the save, so there is nothing to
        // bring back.
        if (*c.saved)
            EXPECT_EQ(InsertedPointEventToken(QLatin1String(c.saved), 9, inserted), QLatin1String(c.back));
    }
    // Tokens from a depot file are checked again on the way in. An event needs an object before
    // the "_", so "_MU" is refused although "_SV", which belongs to the page itself, is accepted.
    for (const char *bad : {"B2S", "_MU", "..\\x_MU", "B2S_", "x_y"})
        EXPECT_EQ(InsertedPointEventToken(QLatin1String(bad), 9, inserted), QString()) << bad;
}

TEST_F(SavedPages, TheWindowsReadsOfTheDepot)
{
    ASSERT_TRUE(save(QStringLiteral("Quiz")));
    // A folder without a settings file of its own name is no saved page, so Tom is missing from
    // the list below.
    QDir().mkpath(depot + QStringLiteral("Tom"));
    QDir().mkpath(depot + QStringLiteral("Anden"));
    QFile::copy(depot + QStringLiteral("Quiz/Quiz.ini"), depot + QStringLiteral("Anden/Anden.ini"));
    EXPECT_EQ(SavedPageNames(depot), QStringList({"Anden", "Quiz"}));

    EXPECT_EQ(ReadSavedPageInfo(depot, QStringLiteral("Quiz")).source, QStringLiteral("Dyrene"));
    EXPECT_EQ(ReadSavedPageInfo(depot, QStringLiteral("Quiz")).width, 1024);
    // With TotalScreen at 0 the size comes from the window keys and no longer from [ScreenRes]. No
    // window height is stored, so it falls back to 600 and not to the screen's 768.
    IniDocument windowed = savedDoc();
    windowed.writeInteger(QStringLiteral("Projekt"), QStringLiteral("TotalScreen"), 0);
    windowed.writeInteger(QStringLiteral("Projekt"), QStringLiteral("MainformWidth"), 640);
    ASSERT_TRUE(windowed.updateFile());
    EXPECT_EQ(ReadSavedPageInfo(depot, QStringLiteral("Quiz")).width, 640);
    EXPECT_EQ(ReadSavedPageInfo(depot, QStringLiteral("Quiz")).height, 600);
    // Without a settings file the result is an empty source and 800 by 600, so the caller gets a
    // usable size in any case.
    const SavedPageInfo missing = ReadSavedPageInfo(depot, QStringLiteral("Tom"));
    EXPECT_EQ(std::make_tuple(missing.source, missing.width, missing.height), std::make_tuple(QString(), 800, 600));
}

TEST_F(SavedPages, TakingASavedPageFileFromElsewhere)
{
    ASSERT_TRUE(save(QStringLiteral("Quiz")));
    // Inside its own depot folder nothing is copied.
    const QStringList before = depotFiles();
    // The folder is written "quiz" here although the depot has "Quiz", so the file is recognised
    // as the depot's own without regard to case.
    EXPECT_EQ(TakeSavedPageFile(depot + QStringLiteral("quiz/Quiz.ini"), depot), QStringLiteral("Quiz"));
    EXPECT_EQ(depotFiles(), before);

    QTemporaryDir elsewhere;
    const QString from = elsewhere.path() + QStringLiteral("/Ny/");
    QDir().mkpath(from + QStringLiteral("under"));
    QFile::copy(depot + QStringLiteral("Quiz/Quiz.ini"), from + QStringLiteral("Ny.ini"));
    QFile::copy(depot + QStringLiteral("Quiz/side.mp3"), from + QStringLiteral("side.mp3"));
    QFile::copy(depot + QStringLiteral("Quiz/side.mp3"), from + QStringLiteral("under/deep.mp3"));
    // The files lying beside the settings file come along, but sub-folders do not: under/deep.mp3
    // stays where it is.
    EXPECT_EQ(TakeSavedPageFile(from + QStringLiteral("Ny.ini"), depot), QStringLiteral("Ny"));
    EXPECT_EQ(QDir(depot + QStringLiteral("Ny")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"Ny.ini", "side.mp3"}));
    EXPECT_EQ(SavedPageNames(depot), QStringList({"Ny", "Quiz"}));
    // Only a settings file can stand for a page; a sound from the same folder gives no name.
    EXPECT_FALSE(TakeSavedPageFile(from + QStringLiteral("side.mp3"), depot));
}

TEST_F(SavedPages, TheInventoryListsFilesInPageOrder)
{
    a.writeDataFile(QStringLiteral("tekster/sn.qtt"), "x");
    a.writeDataFile(QStringLiteral("billeder/T1S5.jpg"), "x");
    const IniDocument project(a.projectFile());
    // The pages come in the order asked for, 7 before 5, after sn.qtt, which belongs to no page.
    // Within page 5 the page's own sounds come before the timelines and the objects, and the
    // background comes last. 15RS.wav is expected twice, so the list is not free of repeats.
    EXPECT_EQ(ProjectFileInventory(project, a.dataFolder(), {7, 5}),
              QStringList({"sn.qtt", "7.mp3", "Video5.mp4", "5.mp3", "5PO.mp3", "5MW.wma", "Tl1_5_E1.wav", "T1S5.txt",
                           "15RS.wav", "T1S5_DD_B2S5.wav", "B2S5.jpg", "B2S5.png", "LB2S5_3_4.wav",
                           "15RS.wav", "StandardbackImage.png"}))
        << "a text field owns no picture: billeder/T1S5.jpg is no file of the page";
}

TEST_F(InsertedPages, EveryFilmAVideoObjectCanHaveTravelsWithIt)
{
    // The endings the object factory stores a film under.
    for (const char *ending : {".mp4", ".avi", ".wmv", ".mpg", ".mov", ".webm", ".mts", ".ogv"}) {
        SCOPED_TRACE(ending);
        // One film takes the whole way for each ending, from page 2 of this project through the
        // depot to page 4 of project B.
        TestProject films{QStringLiteral("[Side2]\nObjstr=V1S2\n[V1S2]\next=") + QLatin1String(ending) + QLatin1Char('\n'),
                          QStringLiteral("F")};
        films.writeDataFile(QStringLiteral("billeder/V1S2") + QLatin1String(ending), "film");
        const IniDocument source(films.projectFile());
        ASSERT_TRUE(SavePageToDepot(source, films.dataFolder(), films.name(), 2, depot, QStringLiteral("Film")));
        EXPECT_TRUE(QFileInfo::exists(depot + QStringLiteral("Film/V1S") + QLatin1String(ending)));
        IniDocument project(b.projectFile());
        ASSERT_TRUE(InsertSavedPage(project, b.dataFolder(), 4, depot, QStringLiteral("Film"), counters));
        // The name is read from the page and not assumed, since the insert may give a fresh one.
        const QString film = project.readString(QStringLiteral("Side4"), QStringLiteral("Objstr"), QString()).trimmed();
        ASSERT_TRUE(film.startsWith(QLatin1Char('V'))) << film.toStdString();
        EXPECT_EQ(data(QStringLiteral("billeder/%1%2").arg(film, QLatin1String(ending)).toUtf8().constData()), "film");
        // Clears the way for the next ending. A film left here could satisfy a later check, and a
        // Side4 that kept its objects would make the next insert a merge, with two names in Objstr
        // where one is read.
        QDir(b.dataFolder() + QStringLiteral("billeder")).removeRecursively();
        project.eraseSection(QStringLiteral("Side4"));
        ASSERT_TRUE(project.updateFile());
    }
}

} // namespace

