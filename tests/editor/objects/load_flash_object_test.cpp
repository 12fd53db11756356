/*
 * Tests how LoadFlashObject turns a movie object of the page into a player widget, and when it
 * tells the user about SWF. The movie files are written into the fake project first, since the
 * builder looks for them when it is called with the object's name; the player is then found by
 * that name among the main window's children. Whether the notice has been given is remembered
 * across calls, so each test resets it before loading.
 */
#include "controls/moviehost/flash_player_control2.h"
#include "controls/moviehost/mpv_movie_engine.h"
#include "core/base/scripted_dialog_service.h"
#include "core/moviehost/swf_test_movies.h"
#include "editor/fake_main_window.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/swf_notice.h"

#include <gtest/gtest.h>

using namespace quorelle;
using controls::TFlashPlayerControl2;

namespace {

const char *kLoadFlashObjectProject = "[F1S1]\nleft=30\ntop=40\nwidth=160\nheight=120\n"
                       "[F2S1]\nleft=5\ntop=5\nwidth=80\nheight=60\n";

QByteArray swf()
{
    return test::swfMovie(false, test::swfBody(0, 11000, 0, 8000, 12 << 8, 2));
}

// Gives null when no player of that name was built, which is how the tests see that an object was
// skipped.
TFlashPlayerControl2 *built(test::FakeMainWindow &w, const QString &name)
{
    return w.widget().findChild<TFlashPlayerControl2 *>(name);
}

} // namespace

TEST(LoadFlashObject, BuildsTheMoviePlayerAndTellsOnceThatSwfIsAStill)
{
    core::ScopedScriptedDialogs dialogs;
    editor::resetSwfNotice();
    test::FakeMainWindow w(QString::fromLatin1(kLoadFlashObjectProject));
    w.project().writeDataFile(QStringLiteral("billeder/F1S1.swf"), swf());
    // The ending in capitals must be found too, even where file names are case-sensitive.
    w.project().writeDataFile(QStringLiteral("billeder/F2S1.SWF"), swf());

    editor::LoadFlashObject(QStringLiteral("F1S1"));
    // A second SWF in the same run: without it, the count of one notice below would prove nothing.
    editor::LoadFlashObject(QStringLiteral("F2S1"));
    TFlashPlayerControl2 *c = built(w, QStringLiteral("F1S1"));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(built(w, QStringLiteral("F2S1")), nullptr);
    EXPECT_EQ(c->geometry(), QRect(30, 40, 160, 120));
    EXPECT_TRUE(c->IsFlashAviable());
    EXPECT_FALSE(c->Menu());
    EXPECT_FALSE(c->IsFlv());
    EXPECT_EQ(c->ReadyState(), 4);
    // The cast is unchecked and relies on the builder having given the player an mpv engine.
    EXPECT_TRUE(static_cast<controls::MpvMovieEngine *>(c->Engine())->ShowsPlaceholder());
    EXPECT_EQ(c->BindHost().DataFolder(), w.DataFolder());
    EXPECT_EQ(w.objectNodes().size(), 2);

    // One notice for the run, and it asks the user to install nothing.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(dialogs.shown()[0].text.contains(QStringLiteral("install"), Qt::CaseInsensitive));
}

TEST(LoadFlashObject, PrefersTheVideoAndSkipsAnObjectWithoutMovie)
{
    core::ScopedScriptedDialogs dialogs;
    editor::resetSwfNotice();
    test::FakeMainWindow w(QString::fromLatin1(kLoadFlashObjectProject));
    w.project().writeDataFile(QStringLiteral("billeder/F1S1.swf"), swf());
    // F1S1 now has both kinds of file, so the builder has to choose, while F2S1 has none.
    w.project().writeDataFile(QStringLiteral("billeder/F1S1.flv"), QByteArray("FLV\x01"));

    editor::LoadFlashObject(QStringLiteral("F1S1"));
    editor::LoadFlashObject(QStringLiteral("F2S1"));
    TFlashPlayerControl2 *c = built(w, QStringLiteral("F1S1"));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsFlv());
    EXPECT_TRUE(c->Movie().endsWith(QStringLiteral("F1S1.flv")));
    EXPECT_EQ(built(w, QStringLiteral("F2S1")), nullptr);
    // The SWF passed over in favour of the video gives no notice, and neither does the object
    // without a movie.
    EXPECT_TRUE(dialogs.shown().empty());
}
