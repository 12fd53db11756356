/*
 * Checks how the stem of a sound's name is put together from the kind of event, the object's name
 * and the place it happens in. Object sounds are the name plus a suffix, page sounds are built
 * round the page number, and a kind without a stem gives an empty string. Names that contain path
 * parts give an empty stem as well.
 */
#include "core/project/event_sound_names.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(EventSoundStems, FollowTheNamingTable)
{
    // Page, row and line block have different numbers so that the stems show which went where:
    // 24RS is row 2 before page 4, and 4SLD3 is page 4 with line block 3.
    EventSoundPlace place;
    place.page = 4;
    place.row = 2;
    place.lineBlock = 3;
    place.dropTarget = QStringLiteral("Q2S1");
    const struct
    {
        const char *kind;
        const char *name;
        const char *stem;
    } cases[] = {
        {"MusKlik", "B3S1", "B3S1"},
        {"LinkKlik", "LT1S1_7", "LT1S1_7"},
        {"OnVideoPos", "B3S1", "B3S1"},
        {"MusInd", "B3S1", "B3S1MI"},
        {"MusUd", "B3S1", "B3S1MU"},
        {"Skanne", "B3S1", "B3S1SK"},
        {"RowSound", "", "24RS"},
        {"RightText", "T1S4", "T1S4RT"},
        {"WrongText", "T1S4", "T1S4WT"},
        {"DragDrop", "B3S1", "B3S1_DD_Q2S1"},
        {"SideVis", "", "4"},
        {"Background", "", "4BG"},
        {"OnScore", "", "4PO"},
        {"PageVisited", "", "PV"},
        {"MemoryDone", "", "4MD"},
        {"MemoryRight", "", "4MR"},
        {"MemoryWrong", "", "4MW"},
        {"FremMusInd", "", "Frem4"},
        {"TilbageMusInd", "", "Tilbage4"},
        {"SLineD", "", "4SLD3"},
        {"Timeline", "Tl1_3", "Tl1_3"},
        {"Caption", "Hund", ""},
        {"AutomationSounds", "/x/y.wav", ""},
        {"Klik", "B3S1", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(eventSoundStem(QLatin1String(c.kind), QLatin1String(c.name), place), QLatin1String(c.stem));
    }
}

// An empty suffix and no suffix are different answers: MusKlik uses the object's bare name, while
// DragDrop and SideVis do not belong to these sounds and give no value.
TEST(EventSoundStems, SuffixesOfTheObjectsOwnSounds)
{
    const QStringList own = objectEventSoundSuffixes();
    EXPECT_EQ(QSet<QString>(own.begin(), own.end()),
              (QSet<QString>{QString(), QStringLiteral("MI"), QStringLiteral("MU"), QStringLiteral("SK"),
                             QStringLiteral("RT"), QStringLiteral("WT")}));
    // The set above ignores order and repeats, so the size is what rules out a suffix listed
    // twice.
    EXPECT_EQ(own.size(), 6);

    EXPECT_EQ(eventSoundSuffix(QStringLiteral("MusKlik")), QString());
    EXPECT_EQ(eventSoundSuffix(QStringLiteral("Skanne")), QStringLiteral("SK"));
    EXPECT_EQ(eventSoundSuffix(QStringLiteral("MusUd")), QStringLiteral("MU"));
    EXPECT_FALSE(eventSoundSuffix(QStringLiteral("DragDrop")));
    EXPECT_FALSE(eventSoundSuffix(QStringLiteral("SideVis")));
}

// Both parts of a stem are checked. First a good object name meets a bad drop target, then bad
// names are tried with MusKlik, which does not use the target. Slashes of either kind, ".." and a
// drive colon are refused outright, not cleaned into some other name.
TEST(EventSoundStems, CraftedNamesMakeNoStem)
{
    EventSoundPlace place;
    place.dropTarget = QStringLiteral("../Q2S1");
    EXPECT_EQ(eventSoundStem(QStringLiteral("DragDrop"), QStringLiteral("B3S1"), place), QString());
    for (const char *name : {"..", "../B1S2", "a/B1S2", "a\\B1S2", "/tmp/B1S2", "C:B1S2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(eventSoundStem(QStringLiteral("MusKlik"), QLatin1String(name), place), QString());
    }
}
