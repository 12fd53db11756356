/*
 * Checks the jukebox's text and number rules through tables of cases, with no player or window
 * involved. Link text is tested for its prefix and reduced to a folder, a stored place is parsed
 * and then fitted to the track count, and a tile page is worked out from its first track.
 */
#include "core/play/jukebox_rules.h"

#include <gtest/gtest.h>

using namespace quorelle;

TEST(JukeboxRules, LinksAndTheirFolderText)
{
    // Prefix and trailing "/s" match in either letter case and outer blanks go; text that is no
    // jukebox link comes back whole.
    const struct {
        const char *link;
        bool jukebox;
        const char *folder;
    } cases[] = {
        {"play:Musik/s", true, "Musik"},
        {"  PLAY:  Musik  ", true, "Musik"},
        {"play:Mine sange/S", true, "Mine sange"},
        {"play:/home/anna/Musik", true, "/home/anna/Musik"},
        {"play:/s", true, ""},
        {"play:", true, ""},
        {"shif:Musik", false, "shif:Musik"},
        {"plays:Musik", false, "plays:Musik"},
        {"xyz", false, "xyz"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(core::IsJukeboxLink(QString::fromUtf8(c.link)), c.jukebox) << c.link;
        EXPECT_EQ(core::JukeboxFolderText(QString::fromUtf8(c.link)), QString::fromUtf8(c.folder)) << c.link;
    }
}

TEST(JukeboxRules, StoredPlacesAndWherePlaybackResumes)
{
    // Playback resumes 5000 before the stored position, never below 0: 65000 gives 60000, 3000
    // gives 0. A malformed half, a negative position or a track outside 0..tracks-1 resets both
    // values.
    const struct {
        const char *stored;
        int tracks;
        int track;
        qint64 from;
    } cases[] = {
        {"0#3000", 10, 0, 0},      {"4#65000", 10, 4, 60000}, {"0#0", 10, 0, 0},          {"2#5000", 10, 2, 0},
        {"abc", 10, 0, 0},         {"-1#-5", 10, 0, 0},       {"1#-5", 10, 0, 0},          {"#", 10, 0, 0},
        {"3#1e5", 10, 0, 0},       {"10#9000", 10, 0, 0},     {"9#9000", 10, 9, 4000},     {"", 10, 0, 0},
        {"99999999999999999999#1", 10, 0, 0},
    };
    for (const auto &c : cases) {
        const core::JukeboxPlace place =
            core::JukeboxResumePlace(core::ParseJukeboxPlace(QString::fromUtf8(c.stored)), c.tracks);
        EXPECT_EQ(place.track, c.track) << c.stored;
        EXPECT_EQ(place.position, c.from) << c.stored;
    }
    // The position is stored unreduced, as the step back belongs to resuming.
    EXPECT_EQ(core::FormatJukeboxPlace({3, 65000}), QStringLiteral("3#65000"));
}

TEST(JukeboxRules, TilePagesAndTheirArrows)
{
    // Twenty tiles make a page, so 45 tracks from 20 end at 39 with both arrows; starting at 3
    // gives no previous arrow.
    const core::JukeboxGrid grid{4, 5};
    const struct {
        int first;
        int tracks;
        int last;
        bool previous;
        bool next;
    } cases[] = {
        {0, 20, 19, false, false}, {0, 21, 19, false, true}, {20, 21, 20, true, false},
        {0, 1, 0, false, false},   {20, 45, 39, true, true}, {3, 10, 9, false, false},
    };
    for (const auto &c : cases) {
        const core::JukeboxTilePage page = core::JukeboxTilePageFrom(c.first, c.tracks, grid);
        EXPECT_EQ(page.last, c.last) << c.first << "/" << c.tracks;
        EXPECT_EQ(page.previousPage, c.previous) << c.first << "/" << c.tracks;
        EXPECT_EQ(page.nextPage, c.next) << c.first << "/" << c.tracks;
    }
}
