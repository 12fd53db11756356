/*
 * Checks the menu that lists a video's start position and bookmarks, and the rule that turns
 * background sound down while a video plays. The menu tests write project keys, build the menu and
 * compare it with one text line per item, so order, captions and ticks are checked together. The
 * play state test feeds state numbers to a host that logs its calls. The UI language is shared by
 * the whole program, so the fixture sets it around every menu test.
 */
#include "media/video/video_bookmark_menu.h"

#include "core/project/ini_document.h"
#include "core/text/ui_language.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

const QString kVideo = QStringLiteral("Video1");

class VideoBookmarkMenu : public ::testing::Test
{
protected:
    // Danish is set on both sides: before, because the expected captions are Danish, and after,
    // because EnglishTexts leaves English behind even when an expectation in it fails.
    void SetUp() override { core::setUILanguage(core::Language::Danish); }
    void TearDown() override { core::setUILanguage(core::Language::Danish); }

    /// Name, caption and tick of every item, in menu order.
    static QStringList describe(const QMenu &menu)
    {
        // An item reads "name|caption", with "|x" added when ticked, so a wrong tick fails the
        // same comparison as a wrong caption.
        QStringList lines;
        for (const QAction *item : menu.actions())
            lines << item->objectName() + QLatin1Char('|') + item->text() + (item->isChecked() ? QStringLiteral("|x") : QString());
        return lines;
    }

    core::IniDocument project;
    QMenu menu;
};

TEST_F(VideoBookmarkMenu, StartPositionIsNotRepeatedAndUntitledBookmarksGetTheDefaultTitle)
{
    // 75 seconds stands in both keys but yields one item, sp75 at 1:15; 130 has no title of its
    // own and gets the default one at 2:10.
    project.writeString(kVideo, QStringLiteral("wStartPos"), QStringLiteral("75"));
    project.writeString(kVideo, QStringLiteral("wBookmarks"), QStringLiteral(" 75 130"));

    media::BuildVideoBookmarkMenu(menu, project, kVideo, 0.0, {});

    EXPECT_EQ(describe(menu), (QStringList{QStringLiteral("sp75|Startpos:  1:15"), QStringLiteral("wb130|Bogmærke:  2:10")}));
}

TEST_F(VideoBookmarkMenu, OldItemsGoLeadingItemsComeFirstAndTheCurrentBookmarkIsTicked)
{
    // The entries "x" and "-3" give no item, and 13 stays before 5: the list's order is kept, not
    // sorted.
    project.writeString(kVideo, QStringLiteral("wBookmarks"), QStringLiteral(" 13 5 x -3"));
    project.writeString(kVideo, QStringLiteral("13"), QStringLiteral("Intro"));
    menu.addAction(QStringLiteral("old"));
    auto *define = new QAction(QStringLiteral("Definer startpunkt"), &menu);
    define->setObjectName(QStringLiteral("miDefStartpoint"));
    QStringList jumped;
    media::VideoBookmarkMenuItems items;
    items.leading = {define};
    items.owner = QVariant::fromValue(42);
    items.jump = [&jumped](QAction *item) { jumped << item->objectName() + QLatin1Char('/') + item->data().toString(); };

    // Position 12.6 ticks the bookmark at 13, so the match allows for fractions of a second.
    media::BuildVideoBookmarkMenu(menu, project, kVideo, 12.6, items);

    EXPECT_EQ(describe(menu), (QStringList{QStringLiteral("miDefStartpoint|Definer startpunkt"),
                                           QStringLiteral("wb13|Intro:  0:13 (nuværende position)|x"),
                                           QStringLiteral("wb5|Bogmærke:  0:05")}));
    // Index 2 is wb5, after the leading item and wb13. The log "wb5/42" shows that the item
    // carries the owner as its data when jump receives it.
    menu.actions().at(2)->trigger();
    EXPECT_EQ(jumped, QStringList{QStringLiteral("wb5/42")});
}

TEST_F(VideoBookmarkMenu, EnglishTexts)
{
    core::setUILanguage(core::Language::English);
    project.writeString(kVideo, QStringLiteral("wBookmarks"), QStringLiteral(" 130"));

    // Here the position lies just above the bookmark: 130.2 still counts as 130.
    media::BuildVideoBookmarkMenu(menu, project, kVideo, 130.2, {});

    EXPECT_EQ(describe(menu), QStringList{QStringLiteral("wb130|Bookmark:  2:10 (current position)|x")});
}

TEST_F(VideoBookmarkMenu, NoStartPositionWhenMissingOrNoNumber)
{
    EXPECT_FALSE(media::videoStartPosition(project, kVideo));
    project.writeString(kVideo, QStringLiteral("wStartPos"), QStringLiteral("n/a"));
    EXPECT_FALSE(media::videoStartPosition(project, kVideo));
    media::BuildVideoBookmarkMenu(menu, project, kVideo, 0.0, {});
    EXPECT_TRUE(menu.actions().isEmpty());
}

// Answers the rule's three questions from plain fields and logs the two volume orders, so a case
// can also prove that nothing was ordered.
class FakePlayStateHost : public media::VideoPlayStateHost
{
public:
    bool BackgroundPlayerCreated() const override { return background; }
    bool IsNoVideoPlaying() const override { return noVideoPlaying; }
    bool MainPlayerPlaying() const override { return mainPlaying; }
    void LowerBackgroundVolume() override { calls << QStringLiteral("lower"); }
    void RestoreBackgroundVolume() override { calls << QStringLiteral("restore"); }

    bool background = true;
    bool noVideoPlaying = true;
    bool mainPlaying = false;
    QStringList calls;
};

TEST(VideoPlayState, BackgroundLoweredWhilePlayingAndRestoredWhenAllIsSilent)
{
    const struct
    {
        // An empty expectation means no call at all. State 3 lowers the volume if a background
        // player exists; 1, 2 and 10 restore it, but just when no video plays and the main player
        // is silent too.
        int state;
        bool background, noVideoPlaying, mainPlaying;
        const char *expected;
    } cases[] = {
        {3, true, false, false, "lower"},
        {3, false, false, false, ""},
        {1, true, true, false, "restore"},
        {2, true, true, false, "restore"},
        {10, true, true, false, "restore"},
        {2, true, false, false, ""}, // another video still plays
        {2, true, true, true, ""},   // the window's own player sounds
        {1, false, true, false, ""},
        {8, true, true, false, ""}, // media ended: not one of the rule's states
    };
    for (const auto &c : cases) {
        // A new host for each case keeps one case's calls out of the next one's log.
        FakePlayStateHost host;
        host.background = c.background;
        host.noVideoPlaying = c.noVideoPlaying;
        host.mainPlaying = c.mainPlaying;
        media::VideoPlayStateChanged(host, c.state);
        EXPECT_EQ(host.calls.join(QLatin1Char(',')), QString::fromLatin1(c.expected)) << "state " << c.state;
    }
}

} // namespace
