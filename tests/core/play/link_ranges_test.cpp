#include "core/play/link_ranges.h"

#include "core/files/write_report.h"
#include "core/project/ini_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

/// Counts the warnings logged while it lives.
class WarningCount
{
public:
    WarningCount() { m_previous = qInstallMessageHandler(&WarningCount::handler); count() = 0; }
    ~WarningCount() { qInstallMessageHandler(m_previous); }
    static int &count()
    {
        static int n = 0;
        return n;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &)
    {
        if (type == QtWarningMsg)
            ++count();
    }
    QtMessageHandler m_previous = nullptr;
};

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
}

} // namespace

// Stored lists come from files that may have been edited by hand: one bad entry must not
// cost the field its other links, and none may reach outside the text.
TEST(LinkRanges, BadStoredEntriesAreSkippedWithAWarning)
{
    struct Case
    {
        const char *stored;
        QStringList kept;
        int warnings;
    };
    const Case cases[] = {
        {"0_3 4_5", {"0_3", "4_5"}, 0},
        {"  0_3   4_5 ", {"0_3", "4_5"}, 0},
        {"5_", {}, 1},
        {"_3", {}, 1},
        {"a_b", {}, 1},
        {"-1_2", {}, 1},
        {"2_-1", {}, 1},
        {"2_0", {}, 1},
        {"1_2_3", {}, 1},
        {"+1_2", {}, 1},
        {"7_3", {"7_3"}, 0},   // ends on the text's last character
        {"8_3", {}, 1},        // one past it
        {"10_1", {}, 1},
        {"2147483647_1", {}, 1},
        {"0_5 3_4 5_2", {"0_5", "5_2"}, 1}, // the second shares characters with the first
        {"0_3 3_2", {"0_3", "3_2"}, 0},     // ranges that only touch are both kept
        {"0_3 x 4_2", {"0_3", "4_2"}, 1},
    };
    for (const Case &c : cases) {
        WarningCount warnings;
        EXPECT_EQ(ParseLinkstr(QLatin1String(c.stored), 10, QStringLiteral("T1S1")), c.kept) << c.stored;
        EXPECT_EQ(WarningCount::count(), c.warnings) << c.stored;
    }
}

TEST(LinkRanges, PositionSearchIncludesBothEndsAndPrefersTheFirstEntry)
{
    const QStringList links{QStringLiteral("30_2"), QStringLiteral("10_5"), QStringLiteral("15_3")};
    EXPECT_EQ(FindLinkAtPosition(links, 15), QStringLiteral("10_5"));
    EXPECT_EQ(FindLinkAtPosition(links, 10), QStringLiteral("10_5"));
    EXPECT_EQ(FindLinkAtPosition(links, 16), QStringLiteral("15_3"));
    EXPECT_EQ(FindLinkAtPosition(links, 32), QStringLiteral("30_2"));
    EXPECT_EQ(FindLinkAtPosition(links, 9), QString());
    EXPECT_EQ(FindLinkAtPosition({}, 0), QString());
}

// An edit replaced [a, b) of a 40-character text, leaving `newLength` characters.
TEST(LinkRanges, RangesMoveWithTheEdit)
{
    struct Case
    {
        const char *what;
        QStringList before;
        int a, b, newLength;
        QStringList after;
    };
    const Case cases[] = {
        {"typed before", {"10_5", "2_3"}, 6, 6, 41, {"11_5", "2_3"}},
        {"typed right at the start", {"10_5"}, 10, 10, 41, {"11_5"}},
        {"Backspace before", {"10_5"}, 5, 5, 39, {"9_5"}},
        {"Backspace right at the start", {"10_5"}, 10, 10, 39, {"9_5"}},
        {"typed inside", {"10_5"}, 12, 12, 41, {"10_6"}},
        {"typed at the end", {"10_5"}, 15, 15, 41, {"10_6"}},
        {"Backspace inside", {"10_5"}, 12, 12, 39, {"10_4"}},
        {"Backspace to zero", {"10_1", "20_2"}, 11, 11, 39, {"19_2"}},
        {"pasted inside", {"10_5"}, 12, 12, 44, {"10_9"}},
        {"replaced across the end", {"10_5", "20_2"}, 12, 17, 36, {"10_5", "16_2"}},
        {"edit after the end", {"10_5"}, 20, 20, 41, {"10_5"}},
        {"selection exactly the link deleted", {"10_5"}, 10, 15, 35, {}},
        {"selection over the whole link deleted", {"10_5", "30_2"}, 8, 17, 31, {"21_2"}},
        {"selection over the whole link typed over", {"10_5"}, 8, 17, 32, {}},
        {"selection into the link deleted", {"10_5"}, 8, 12, 36, {"8_4"}},
        {"same length", {"10_5"}, 12, 13, 40, {"10_5"}},
    };
    for (const Case &c : cases) {
        LinkEditSnapshot edit;
        edit.ready = false;
        edit.a = c.a;
        edit.b = c.b;
        edit.length = 40;
        const ShiftedLinks shifted = ShiftLinkRanges(c.before, edit, c.newLength);
        EXPECT_EQ(shifted.entries, c.after) << c.what;
        EXPECT_EQ(shifted.changed, c.before != c.after) << c.what;
    }
}

// Renaming 10_1 to 11_1 before 11_1 has moved on would pour one link's actions into the other.
TEST(LinkRanges, RenamesNeverLandOnANameStillToMove)
{
    LinkEditSnapshot edit;
    edit.a = edit.b = 0;
    edit.length = 40;
    ShiftedLinks right = ShiftLinkRanges({"10_1", "12_1", "11_1"}, edit, 41);
    ASSERT_EQ(right.renamed.size(), 3);
    EXPECT_EQ(right.renamed[0].from, QStringLiteral("12_1"));
    EXPECT_EQ(right.renamed[1].from, QStringLiteral("11_1"));
    EXPECT_EQ(right.renamed[2].from, QStringLiteral("10_1"));
    EXPECT_EQ(right.renamed[2].to, QStringLiteral("11_1"));

    ShiftedLinks left = ShiftLinkRanges({"12_1", "11_1", "10_1"}, edit, 39);
    ASSERT_EQ(left.renamed.size(), 3);
    EXPECT_EQ(left.renamed[0].from, QStringLiteral("10_1"));
    EXPECT_EQ(left.renamed[2].from, QStringLiteral("12_1"));
}

TEST(LinkRanges, StoringWritesTheListOrDeletesTheKey)
{
    QTemporaryDir dir;
    IniDocument project;
    project.setFilePath(dir.filePath(QStringLiteral("Prove.qtb")));
    project.loadFromBytes("[T1S1]\r\nLinkstr=0_3\r\nleft=5\r\n");

    StoreTextFieldLinks(project, QStringLiteral("T1S1"), {QStringLiteral("4_2"), QStringLiteral("0_3")});
    EXPECT_EQ(IniDocument(project.filePath()).readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()),
              QStringLiteral("4_2 0_3"));

    StoreTextFieldLinks(project, QStringLiteral("T1S1"), {});
    const IniDocument onDisk(project.filePath());
    EXPECT_FALSE(onDisk.valueExists(QStringLiteral("T1S1"), QStringLiteral("Linkstr")));
    EXPECT_EQ(onDisk.readString(QStringLiteral("T1S1"), QStringLiteral("left"), QString()), QStringLiteral("5"));
}

TEST(LinkRanges, MovingASectionTakesItsKeysAndSounds)
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/Prove/");
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("lyd")));
    IniDocument project;
    project.setFilePath(dir.filePath(QStringLiteral("Prove.qtb")));
    project.loadFromBytes("[LT1S1_10_5]\r\nLinkKlikVis=B1S1\r\nSkiftTil=3\r\n");
    touch(data + QStringLiteral("lyd/LT1S1_10_5.wav"));
    touch(data + QStringLiteral("lyd/LT1S1_10_5.mp3"));
    QFile::setPermissions(data + QStringLiteral("lyd/LT1S1_10_5.mp3"), QFileDevice::ReadOwner);

    MoveObjectSectionAndSounds(project, data, QStringLiteral("LT1S1_10_5"), QStringLiteral("LT1S1_11_5"));

    const IniDocument onDisk(project.filePath());
    EXPECT_FALSE(onDisk.sectionExists(QStringLiteral("LT1S1_10_5")));
    EXPECT_EQ(onDisk.readString(QStringLiteral("LT1S1_11_5"), QStringLiteral("LinkKlikVis"), QString()),
              QStringLiteral("B1S1"));
    EXPECT_EQ(onDisk.readString(QStringLiteral("LT1S1_11_5"), QStringLiteral("SkiftTil"), QString()), QStringLiteral("3"));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_11_5.wav")));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_11_5.mp3")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_10_5.wav")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_11_5.wma")));

    // A link without a section of its own still takes its sounds along.
    MoveObjectSectionAndSounds(project, data, QStringLiteral("LT1S1_11_5"), QStringLiteral("LT1S1_12_5"));
    MoveObjectSectionAndSounds(project, data, QStringLiteral("LT1S1_99_1"), QStringLiteral("LT1S1_98_1"));
    EXPECT_FALSE(project.sectionExists(QStringLiteral("LT1S1_98_1")));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_12_5.wav")));

    // Names from the file never lead the rename out of `lyd`.
    touch(data + QStringLiteral("lyd/x.wav"));
    MoveObjectSectionAndSounds(project, data, QStringLiteral("x"), QStringLiteral("../x"));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("lyd/x.wav")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("x.wav")));
}

// A key typed before two neighbouring links renames both; each keeps its own actions and
// sounds, also a sound whose name differs in letter case.
TEST(LinkRanges, ShiftedNeighboursKeepTheirOwnSectionsAndSounds)
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/Prove/");
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("lyd")));
    IniDocument project;
    project.setFilePath(dir.filePath(QStringLiteral("Prove.qtb")));
    project.loadFromBytes("[LT1S1_10_1]\r\nSkiftTil=1\r\n[LT1S1_11_1]\r\nSkiftTil=2\r\n");
    touch(data + QStringLiteral("lyd/lt1s1_10_1.WAV"));
    touch(data + QStringLiteral("lyd/LT1S1_11_1.wav"));
    LinkEditSnapshot edit;
    edit.length = 40;
    const ShiftedLinks shifted = ShiftLinkRanges({"10_1", "11_1"}, edit, 41);
    QList<SectionRename> renames;
    for (const LinkRename &r : shifted.renamed)
        renames.append({LinkSectionName(QStringLiteral("T1S1"), r.from), LinkSectionName(QStringLiteral("T1S1"), r.to)});

    MoveObjectSectionsAndSounds(project, data, renames);

    const IniDocument onDisk(project.filePath());
    EXPECT_FALSE(onDisk.sectionExists(QStringLiteral("LT1S1_10_1")));
    EXPECT_EQ(onDisk.readString(QStringLiteral("LT1S1_11_1"), QStringLiteral("SkiftTil"), QString()), QStringLiteral("1"));
    EXPECT_EQ(onDisk.readString(QStringLiteral("LT1S1_12_1"), QStringLiteral("SkiftTil"), QString()), QStringLiteral("2"));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_11_1.wav")));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_12_1.wav")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("lyd/lt1s1_10_1.WAV")));
}

// Both ends count: a link that only touches the new range joins it, one a character away
// does not.
TEST(LinkRanges, OverlapCountsTouchingEnds)
{
    struct Case
    {
        int start, length, b, n;
        bool overlaps;
    } const cases[] = {
        {10, 5, 12, 8, true},  // the range's start lies in the link
        {10, 5, 5, 6, true},   // the range's end lies in the link
        {10, 5, 0, 40, true},  // the link lies inside
        {10, 5, 11, 2, true},  // the range lies inside the link
        {10, 5, 15, 3, true},  // touches the link's end
        {10, 5, 3, 7, true},   // touches its start
        {10, 5, 16, 3, false}, // one past its end
        {10, 5, 0, 9, false},  // ends before it
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinkOverlapsRange(LinkRange{c.start, c.length}, c.b, c.n), c.overlaps)
            << c.start << "_" << c.length << " against " << c.b << "+" << c.n;
}

// A merge must not half-happen: with two links in the selection the author is told and
// nothing moves; with one, the new link covers both.
TEST(LinkRanges, MergePlanWidensOverExactlyOneLink)
{
    const QStringList list{QStringLiteral("10_5"), QStringLiteral("30_2")};
    const LinkMergePlan one = PlanLinkMerge(list, 12, 8);
    EXPECT_EQ(one.overlapping, 1);
    EXPECT_EQ(one.merged, QStringLiteral("10_5"));
    EXPECT_EQ(LinkEntry(one.widened.start, one.widened.length), QStringLiteral("10_10"));

    const LinkMergePlan two = PlanLinkMerge(list, 12, 20);
    EXPECT_EQ(two.overlapping, 2);
    EXPECT_TRUE(two.merged.isEmpty());

    const LinkMergePlan none = PlanLinkMerge(list, 20, 3);
    EXPECT_EQ(none.overlapping, 0);
    EXPECT_EQ(LinkEntry(none.widened.start, none.widened.length), QStringLiteral("20_3"));

    // Entries that are no ranges ("5_", "_3", "a_b") are neither counted nor merged.
    const QStringList bad{QStringLiteral("5_"), QStringLiteral("_3"), QStringLiteral("a_b"), QStringLiteral("10_5")};
    EXPECT_EQ(PlanLinkMerge(bad, 0, 100).overlapping, 1);
    EXPECT_EQ(LinksOverlappingRange(bad, 0, 100), QStringList{QStringLiteral("10_5")});
}

// The project file's write that moves a link's section fails (a pulled stick): its sound keeps
// the name the file on the disk still gives it. Once the write is made, the sound follows; a
// write given up leaves both as they were; a copy saved elsewhere takes the move along.
TEST(LinkRanges, ALinksSoundMovesOnlyOnceTheProjectFileHoldsItsMovedSection)
{
    enum class Then { WrittenLater, GivenUp, SavedElsewhere };
    for (const Then then : {Then::WrittenLater, Then::GivenUp, Then::SavedElsewhere}) {
        SCOPED_TRACE(int(then));
        ResetWriteFailures();
        QTemporaryDir dir;
        const QString data = dir.path() + QStringLiteral("/Prove/");
        const QString copy = dir.path() + QStringLiteral("/Kopi/");
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("lyd")));
        ASSERT_TRUE(QDir().mkpath(copy + QStringLiteral("lyd")));
        touch(data + QStringLiteral("lyd/LT1S1_10_5.wav"));
        touch(copy + QStringLiteral("lyd/LT1S1_10_5.wav"));
        // The file's own folder is out; the data folder is still there.
        const QString stick = dir.path() + QStringLiteral("/stik");
        IniDocument project;
        project.setFilePath(stick + QStringLiteral("/Prove.qtb"));
        project.loadFromBytes("[LT1S1_10_5]\r\nSkiftTil=3\r\n");

        MoveObjectSectionsAndSounds(project, data, {{QStringLiteral("LT1S1_10_5"), QStringLiteral("LT1S1_11_5")}});
        EXPECT_TRUE(project.sectionExists(QStringLiteral("LT1S1_11_5")));
        EXPECT_TRUE(HasPendingWrites(project.filePath()));
        EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_10_5.wav")));
        EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_11_5.wav")));

        ASSERT_TRUE(QDir().mkpath(stick));
        if (then == Then::WrittenLater) {
            EXPECT_TRUE(RetryPendingWrites());
            EXPECT_TRUE(IniDocument(project.filePath()).sectionExists(QStringLiteral("LT1S1_11_5")));
            EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_11_5.wav")));
            EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_10_5.wav")));
        } else if (then == Then::GivenUp) {
            ForgetPendingWrites(project.filePath());
            EXPECT_TRUE(RetryPendingWrites());
            EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_10_5.wav")));
            EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_11_5.wav")));
        } else {
            MakeWaitingStepsIn(project.filePath(), data, copy);
            EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("lyd/LT1S1_11_5.wav")));
            EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("lyd/LT1S1_10_5.wav")));
            EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("lyd/LT1S1_10_5.wav"))) << "the old place's file is not written yet";
        }
        ResetWriteFailures();
    }
}
