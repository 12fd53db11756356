/*
 * Plays the memory game's rules and its choice pop-up against a host that logs what it is asked to
 * do, with a test clock in place of real time. A click goes through the host into the rules, the
 * rules call back into the host, and the resulting list of strings is compared with the expected
 * sequence. Delays are checked to the millisecond, since waits and timers follow the test clock.
 * The half-made pair lives outside the host, so it must be cleared between games. The pop-up tests
 * replace the modal loop with a runner that presses things and steps the clock.
 */
#include "media/play/memory_play.h"
#include "media/play/memory_popup.h"

#include "controls/objects/zel_button.h"
#include "controls/services/modal_runner.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace quorelle;

namespace {

/// A program playing the game: it records what the rules ask of it; its waits move the
/// test clock.
class RecordingMemoryHost : public media::MemoryPlayHost
{
public:
    RecordingMemoryHost(test::ManualClockScope &clock, bool apart) : m_clock(clock), m_apart(apart)
    {
        // The pop-up tests work out button sizes and positions from these 1000 by 700 pixels, so a
        // change here changes their expected numbers.
        window.resize(1000, 700);
        for (int frame = 0; frame < 3; ++frame) {
            for (int edge = 0; edge < 4; ++edge) {
                // The window owns the panels; the table holds plain pointers that stay valid for
                // as long as the host lives.
                auto *panel = new QWidget(&window);
                panel->hide();
                panels[frame][edge] = panel;
            }
        }
        timer.setInterval(1000);
        // Stopping in the handler makes the timer fire once per start instead of repeating each
        // second.
        QObject::connect(&timer, &platform::Timer::timeout, &timer, [this] { timer.stop(); });
    }

    // Cards stand in one line, 60 wide and 80 apart: the first at x 20, the second at 100. The
    // window owns them, and `cards` keeps the order in which they were added.
    QWidget *addCard(const QString &name, bool button)
    {
        // The cast gives both branches the same pointer type, which the conditional operator
        // needs.
        QWidget *card = button ? static_cast<QWidget *>(new controls::TZelbutton(&window)) : new QWidget(&window);
        card->setObjectName(name);
        card->setGeometry(20 + 80 * int(cards.size()), 100, 60, 60);
        card->show();
        cards.push_back({name, card});
        return card;
    }
    // Does what a program does on a mouse click: finds the card, makes it the selected control,
    // and enters the rules by the button or the picture route according to the widget's real
    // class. The name must belong to an added card, otherwise a null card is passed on.
    void click(const QString &name)
    {
        QWidget *card = nullptr;
        for (const auto &[n, c] : cards)
            card = n == name ? c : card;
        selected = card;
        if (qobject_cast<controls::TZelbutton *>(card))
            media::MemoryButtonClick(*this, card, name);
        else
            media::MemoryPictureClick(*this, card, name);
        // Three seconds pass after each click, so a timer started by it with that much or less
        // left comes due before the next click.
        m_clock.clock.advance(3000);
        platform::fireDueTimers();
    }
    // Asks for the hidden flag and not for visibility, because the host does not show its window
    // and a child of an unshown window is never visible. One panel is enough, as showCardFrame
    // switches all four together.
    bool frameShown(int frame) const { return !panels[frame][0]->isHidden(); }

    const core::IniDocument &projectIni() const override { return ini; }
    int currentPage() const override { return page; }
    // The path ends in a slash, so a relative file name can be put straight after it.
    QString dataFolder() const override { return folder.path() + QLatin1Char('/'); }
    bool closing() const override { return false; }
    bool inputBlocked(bool) const override { return false; }
    QWidget *selectedControl() const override { return selected; }
    bool pageSoundDone() const override { return pageSound; }
    bool objectSoundDone() const override { return objectSound; }
    bool firstCardsApart() const override { return m_apart; }
    bool cardSoundExists(const QString &name) const override { return soundCards.contains(name); }
    void playEventSound(const QString &event, const QString &object) override
    {
        // The object is added after a space when there is one: "sound MemoryRight" stands alone,
        // while a sound belonging to a card ends with the card's name. The expected lists depend
        // on this exact spelling.
        calls << (QStringLiteral("sound ") + event + (object.isEmpty() ? QString() : QLatin1Char(' ') + object));
    }
    int playingSoundRemainingMs() override { return remainingMs; }
    int answerSoundLengthMs(const QString &) override { return answerMs; }
    void stopEventSound() override {}
    void restoreBackgroundVolume() override {}
    platform::Timer *tiMemory() override { return &timer; }
    // Stands in for a blocking wait: the time is added up, the hook runs, and then the clock jumps
    // by the whole wait and due timers fire. The hook therefore sees the state at the start of the
    // wait, before a timer can change it.
    void waitWithMessages(int ms) override
    {
        waited += ms;
        if (duringWait) {
            // The hook is taken out and cleared before it is called, so a wait started from inside
            // it does not run it a second time. The explicit null is needed because a moved-from
            // function has no specified content.
            auto once = std::move(duringWait);
            duringWait = nullptr;
            once();
        }
        m_clock.clock.advance(quint64(ms));
        platform::fireDueTimers();
    }
    void startTimeline(const QString &name) override { calls << QStringLiteral("start ") + name; }
    void stopTimeline(const QString &name) override { calls << QStringLiteral("stop ") + name; }
    void changePageOnEvent(const QString &key) override { calls << QStringLiteral("page ") + key; }
    void showListedObjects(const QString &, const QString &key) override { calls << QStringLiteral("show ") + key; }
    void hideListedObjects(const QString &, const QString &key) override { calls << QStringLiteral("hide ") + key; }
    controls::HighlightBars cardFrame(int frame) override
    {
        return {panels[frame][0], panels[frame][1], panels[frame][2], panels[frame][3]};
    }
    void showCardFrame(int frame, bool visible) override
    {
        // All four sides change together; frameShown relies on that when it looks at the first
        // panel alone.
        for (QWidget *panel : panels[frame])
            panel->setVisible(visible);
    }
    void raiseScanFrame() override {}
    void showScanFrame(bool) override {}
    void placeButtonPicture(controls::TZelbutton *button, const QString &, int, bool cardBack) override
    {
        // The last argument decides between "back" and "face" in the log, so the tests can tell a
        // card turned away from one turned up.
        calls << (cardBack ? QStringLiteral("back ") : QStringLiteral("face ")) + button->objectName();
    }
    void showButtonAnimation(QWidget *button) override { calls << QStringLiteral("animate ") + button->objectName(); }
    void hideButtonAnimation(QWidget *) override {}
    void closePageVideos() override {}
    void afterRightPair() override { calls << QStringLiteral("gaze"); }
    QList<QPair<QString, QWidget *>> pageObjects() const override
    {
        QList<QPair<QString, QWidget *>> objects;
        for (const auto &[name, card] : cards)
            objects << qMakePair(name, card);
        return objects;
    }
    // The interface asks for a changeable window from a const method, hence the cast on the host's
    // own member.
    QWidget *mainWindow() const override { return const_cast<QWidget *>(&window); }
    bool english() const override { return false; }
    void showChoicePopup(QWidget *first, QWidget *second) override
    {
        // Records the two cards in the order given and opens nothing. The real pop-up is tested
        // further down by calling it directly.
        calls << QStringLiteral("popup %1 %2").arg(first->objectName(), second->objectName());
    }

    QTemporaryDir folder;
    core::IniDocument ini;
    QWidget window;
    QWidget *panels[3][4];
    std::vector<std::pair<QString, QWidget *>> cards;
    // Becomes null by itself if the selected card is deleted.
    QPointer<QWidget> selected;
    platform::Timer timer;
    QStringList calls;
    QStringList soundCards;
    int page = 1;
    // Both sounds count as finished unless a test says otherwise, so nothing holds up a click by
    // default.
    bool pageSound = true;
    bool objectSound = true;
    int remainingMs = 0;
    int answerMs = 0;
    // Total of the waits asked for, in milliseconds; a test sets it to 0 to measure a single
    // click.
    int waited = 0;
    // Runs once, at the start of the next wait, and is then gone.
    std::function<void()> duringWait;

private:
    // A reference, so the clock must outlive the host. Both fixtures see to this: the clock is a
    // fixture member, and the host is either local to a test or declared after the clock.
    test::ManualClockScope &m_clock;
    bool m_apart;
};

// One row of the rules table: the project keys to add, the cards to click in order, and the log
// that must come out.
struct PlayCase
{
    const char *name;
    const char *keys;      // added to the fixture project
    QStringList clicks;
    QStringList expected;  // the calls after the clicks, sounds of the card clicks left out
    bool pictures = false;
};

/// Cards K1..K4 (values 1 1 2 2, halves A B A B) and K5 (1A) on page 1, plus an ordinary
/// button B0 and a button with a page target of its own.
const char *const kMemoryPlayFixture =
    "[Side1]\nMemoryDelay=1000\nStartTimelineMemoryR=TidR\nStartTimelineMemoryW=TidW\n"
    "StartTimelineMemory=TidSlut\nMemoryVis=Q9S1\nGoToMemoryPage=4\n"
    "[K1S1]\nMemValue=1\nMemAorB=A\nCaption=En\n[K2S1]\nMemValue=1\nMemAorB=B\n"
    "[K3S1]\nMemValue=2\nMemAorB=A\n[K4S1]\nMemValue=2\nMemAorB=B\n[K5S1]\nMemValue=1\nMemAorB=A\n"
    "[B0S1]\nMemValue=0\n[B9S1]\nMemValue=3\nSkiftTil=5\n";

// Each test runs with both answers of firstCardsApart, since the parameter goes straight into the
// host. The expected results are the same for both, so a rule that differs between the two
// settings fails in one of the runs.
class MemoryPlay : public ::testing::TestWithParam<bool>
{
protected:
    // The pair is cleared on both sides of a test: before, so that no open card is inherited, and
    // after, so that no card of a destroyed window is left behind.
    void SetUp() override { media::ClearMemoryPair(); }
    void TearDown() override { media::ClearMemoryPair(); }
    // Builds a page with the fixture project plus `keys`. With `pictures` the five K cards are
    // plain widgets and so take the picture route in click.
    std::unique_ptr<RecordingMemoryHost> makeHost(const char *keys, bool pictures = false)
    {
        auto host = std::make_unique<RecordingMemoryHost>(clock, GetParam());
        // The extra keys must begin with their own section header, or they would land in the
        // fixture's last section, [B9S1]. A second [Side1] adds to the first: the open-cards case
        // sets MemoryOpenCards this way and still expects "start TidW" from the fixture's own
        // [Side1].
        host->ini.loadFromBytes(QByteArray(kMemoryPlayFixture) + keys);
        // The page's card back, which a wrong pair turns to.
        QDir(host->folder.path()).mkpath(QStringLiteral("billeder"));
        QImage back(8, 8, QImage::Format_RGB32);
        back.fill(Qt::blue);
        back.save(host->folder.filePath(QStringLiteral("billeder/MemoryBack1.png")));
        for (const char *name : {"K1S1", "K2S1", "K3S1", "K4S1", "K5S1"})
            host->addCard(QLatin1String(name), !pictures);
        // These two remain buttons even on a picture page, because neither is meant to take part
        // in a pair.
        host->addCard(QStringLiteral("B0S1"), true);
        host->addCard(QStringLiteral("B9S1"), true);
        return host;
    }
    // Leaves out the card click sounds and the "face" lines, so the rules table says nothing about
    // when a card is turned up. The "back" lines are kept, because turning back is part of the
    // rules.
    static QStringList gameCalls(const QStringList &calls)
    {
        QStringList seen;
        for (const QString &line : calls) {
            if (!line.startsWith(QLatin1String("sound MusKlik")) && !line.startsWith(QLatin1String("face ")))
                seen << line;
        }
        return seen;
    }

    test::ManualClockScope clock{5000};
};

// Runs the table with a new host for each row and compares the complete filtered log, so an extra
// call or a changed order fails as surely as a missing one.
TEST_P(MemoryPlay, RulesOfPlay)
{
    // What follows a right pair of button cards. The picture row spells out its own ending,
    // because pictures start a Right_ timeline and get no "gaze".
    const QStringList rightEnd = {"sound MemoryRight", "start TidR", "gaze", "page GoToMemoryPageMR"};
    const PlayCase cases[] = {
        {"an ordinary button animates on every click and plays nothing", "", {"B0S1", "B0S1"},
         {"animate B0S1", "animate B0S1"}},
        {"a card with a page target of its own gets nothing", "", {"B9S1"}, {}},
        {"the open first card clicked again does nothing", "", {"K1S1", "K1S1"}, {"animate K1S1"}},
        {"equal values with equal halves: wrong, yet the pop-up with MemPopup 1", "[Project]\nMemPopup=1\n",
         {"K1S1", "K5S1"},
         {"animate K1S1", "animate K5S1", "sound MemoryWrong", "start TidW", "popup K1S1 K5S1",
          "page GoToMemoryPageMW", "back K1S1", "back K5S1"}},
        {"a right pair", "", {"K1S1", "K2S1"}, QStringList{"animate K1S1", "animate K2S1"} + rightEnd},
        {"open cards stay face up after a wrong pair", "[Side1]\nMemoryOpenCards=1\n", {"K1S1", "K3S1"},
         {"animate K1S1", "animate K3S1", "sound MemoryWrong", "start TidW", "page GoToMemoryPageMW"}},
        {"the last pair finishes the game instead of the right-pair page change", "", {"K1S1", "K2S1", "K3S1", "K4S1"},
         QStringList{"animate K1S1", "animate K2S1"} + rightEnd
             + QStringList{"animate K3S1", "animate K4S1", "sound MemoryRight", "start TidR", "gaze",
                           "sound MemoryDone", "show MemoryVis", "page GoToMemoryPage", "start TidSlut"}},
        {"a right pair of pictures starts Right_<page>", "", {"K1S1", "K2S1"},
         {"sound MemoryRight", "start TidR", "start Right_1", "page GoToMemoryPageMR"}, true},
        {"a wrong pair of pictures starts Wrong_<page> and is never turned back", "", {"K1S1", "K3S1"},
         {"sound MemoryWrong", "start TidW", "start Wrong_1", "page GoToMemoryPageMW"}, true},
    };
    for (const PlayCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto host = makeHost(c.keys, c.pictures);
        // The row's name works as a switch here and in the frame check below, so renaming a row
        // also changes what is set up or expected. The fixture gives K5S1 the value 1 and B9S1 the
        // value 3; at 0 they no longer count, and the fourth click ends the game.
        if (QLatin1String(c.name).startsWith(QLatin1String("the last pair"))) {
            // Only K1..K4 are cards on this page.
            host->ini.writeString(QStringLiteral("K5S1"), QStringLiteral("MemValue"), QStringLiteral("0"));
            host->ini.writeString(QStringLiteral("B9S1"), QStringLiteral("MemValue"), QStringLiteral("0"));
        }
        // All clicks go to the same host, so the second click meets the pair as the first one left
        // it.
        for (const QString &name : c.clicks)
            host->click(name);
        EXPECT_EQ(gameCalls(host->calls), c.expected);
        // Only a first card left open keeps its frame.
        EXPECT_EQ(host->frameShown(1), QLatin1String(c.name).startsWith(QLatin1String("the open first card")));
        // No row leaves a second card waiting: two different cards are judged within the click,
        // after which both frames are gone.
        EXPECT_FALSE(host->frameShown(2));
        // The row that clicks K1S1 twice ends with a card still open. Without this the next row
        // would start with a card from a host that no longer exists.
        media::ClearMemoryPair();
    }
}

// The log is checked unfiltered, so the ignored click may not even play a click sound or turn the
// card. The second click shows that the same card works once the page sound has ended.
TEST_P(MemoryPlay, AosIgnoresCardsWhileThePageSoundPlays)
{
    auto host = makeHost("[Side1]\nAOS=1\n");
    host->pageSound = false;
    host->click(QStringLiteral("K1S1"));
    EXPECT_TRUE(host->calls.isEmpty());
    EXPECT_FALSE(host->frameShown(1));
    host->pageSound = true;
    host->click(QStringLiteral("K1S1"));
    EXPECT_TRUE(host->frameShown(1));
}

// K1S1 and K2S1 are the two halves of value 1 and would be a right pair. Clearing the pair between
// the clicks must make K2S1 a first card again.
TEST_P(MemoryPlay, APageChangeAfterTheFirstCardStartsAFreshPair)
{
    auto host = makeHost("");
    host->click(QStringLiteral("K1S1"));
    EXPECT_TRUE(host->frameShown(1));
    host->page = 2;
    host->page = 1;
    // The page shown again: its cards are made anew and the pair is forgotten.
    media::ClearMemoryPair();
    // The pair is cleared without the host being passed in, so the frame round K1S1 is hidden by
    // hand. If it stayed, the check for frame 1 would succeed without K2S1 having opened anything.
    host->showCardFrame(1, false);
    host->calls.clear();
    host->click(QStringLiteral("K2S1"));
    EXPECT_TRUE(host->frameShown(1)) << "K2 opens a new pair";
    EXPECT_FALSE(host->frameShown(2));
    EXPECT_FALSE(host->calls.contains(QStringLiteral("sound MemoryRight")));
}

TEST_P(MemoryPlay, WaitingForTheCardSoundSetsTheDelayFromWhatIsLeft)
{
    // A 2 s card sound 500 ms in: 1500 ms left and 100 ms more.
    auto host = makeHost("[Side1]\nMemWFSound=1\n");
    host->soundCards << QStringLiteral("K2S1");
    host->click(QStringLiteral("K1S1"));
    // Set after the first click, so that K1S1 opens undisturbed and the unfinished sound belongs
    // to the second card.
    host->objectSound = false;
    host->remainingMs = 1500;
    int seenInterval = 0;
    // The interval is read inside the wait, when the rules have just set it. The host starts with
    // 1000 and the fixture's MemoryDelay is 1000 too, so 1600 can only come from the sound's
    // remaining time.
    host->duringWait = [&] { seenInterval = host->timer.interval(); };
    host->click(QStringLiteral("K2S1"));
    EXPECT_EQ(seenInterval, 1600);
}

// Covers three kinds of unreadable data: a delay that is text, a card value that is text, and a
// card back file that is not an image.
TEST_P(MemoryPlay, BadStoredValuesFallBackWithoutHarm)
{
    auto host = makeHost("");
    host->ini.writeString(QStringLiteral("Side1"), QStringLiteral("MemoryDelay"), QStringLiteral("lang"));
    host->ini.writeString(QStringLiteral("K3S1"), QStringLiteral("MemValue"), QStringLiteral("kat"));
    host->click(QStringLiteral("K3S1"));
    EXPECT_FALSE(host->frameShown(1)) << "a text value is no card";
    host->click(QStringLiteral("K1S1"));
    // Waits of the earlier clicks are dropped, so the 2000 below belongs to the second card alone.
    // It also differs from the 1000 the fixture stores, which shows that the stored delay was not
    // used.
    host->waited = 0;
    host->click(QStringLiteral("K2S1"));
    EXPECT_EQ(host->waited, 2000) << "a text delay waits the default";

    // A back that is no picture still takes the face away.
    QFile junk(host->folder.filePath(QStringLiteral("billeder/MemoryBack1.png")));
    // Opening for writing empties the file, so nothing is left of the blue picture made in
    // makeHost.
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no picture");
    // Closing writes out the buffered bytes before the card back is read.
    junk.close();
    // K1S1 was added first and as a button, which makes the cast valid; on a picture page it would
    // not be.
    auto *card = static_cast<controls::TZelbutton *>(host->cards.front().second);
    QImage face(4, 4, QImage::Format_RGB32);
    face.fill(Qt::red);
    // The card gets a face and a caption first, as the checks for an empty card would otherwise
    // pass with nothing done.
    card->setButtonPng(face);
    card->setCaption(QStringLiteral("En"));
    media::SetMemoryCardBack(*host, card);
    EXPECT_TRUE(card->buttonPng().isNull());
    EXPECT_TRUE(card->caption().isEmpty());
}

// Both programs ask the host's own rule whether a card has a sound to wait for: a card's sound may
// be an MP3 or WMA as well as a WAV (the Viewer once looked for ".wav" alone and never waited).
TEST_P(MemoryPlay, ACardSoundOfEveryStoredKindIsWaitedFor)
{
    auto host = makeHost("");
    QDir(host->folder.path()).mkpath(QStringLiteral("lyd"));
    // The qualified name calls the base class version directly. An ordinary call would reach the
    // override, which looks in soundCards and not in the folder.
    const auto shared = [&](const QString &name) { return host->media::MemoryPlayHost::cardSoundExists(name); };
    for (const char *file : {"K1S1.wav", "K2S1.mp3", "K3S1.wma", "K4S1.ogg"})
    {
        // One byte is enough, since the question is whether the file exists and not whether it
        // plays. The file is closed at the end of each round.
        QFile sound(host->folder.filePath(QStringLiteral("lyd/") + QLatin1String(file)));
        ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
        sound.write("x");
    }
    EXPECT_TRUE(shared(QStringLiteral("K1S1")));
    EXPECT_TRUE(shared(QStringLiteral("K2S1")));
    EXPECT_TRUE(shared(QStringLiteral("K3S1")));
    EXPECT_FALSE(shared(QStringLiteral("K4S1"))) << "not a card-sound kind";
    EXPECT_FALSE(shared(QStringLiteral("K5S1")));
}

// Runs the whole suite twice and gives the runs readable names in place of 0 and 1. GoogleTest
// accepts only letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(BothPrograms, MemoryPlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("FirstCardsApart") : std::string("OneFirstCard");
                         });

// ---- The pop-up ----

class MemoryPopup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pop-up's settings live in a store shared by the whole process, so the section is
        // emptied before and after each test to bring back the defaults.
        settings.eraseSection(QStringLiteral("QTB"));
        host = std::make_unique<RecordingMemoryHost>(clock, false);
        host->ini.loadFromBytes(kMemoryPlayFixture);
        first = host->addCard(QStringLiteral("K1S1"), true);
        second = host->addCard(QStringLiteral("K2S1"), true);
        // addCard does not read the project, so the fixture's Caption has to be put on the button
        // by hand.
        static_cast<controls::TZelbutton *>(first)->setCaption(QStringLiteral("En"));
    }
    void TearDown() override
    {
        // Takes away the runner of the last showPopup, which refers to variables of a call that
        // has ended.
        controls::setModalRunner({});
        settings.eraseSection(QStringLiteral("QTB"));
    }
    /// Shows the pop-up; `drive` acts on it while it is open, then the clock runs until it
    /// closes itself or `limitMs` has passed (and the close box is used).
    int showPopup(const std::function<void(media::TfmMemoryPopUp &)> &drive, quint64 limitMs)
    {
        int openMs = -1;
        // The runner takes the place of the modal loop and captures this call's variables by
        // reference, so it must not be run after showPopup returns. Each call installs a new one.
        controls::setModalRunner([&](QDialog *dialog) {
            auto *popup = qobject_cast<media::TfmMemoryPopUp *>(dialog);
            dialog->show();
            if (drive)
                drive(*popup);
            quint64 passed = 0;
            while (dialog->isVisible() && passed < limitMs) {
                // The clock moves in steps of 5 ms, so results are multiples of 5 and a close is
                // noticed at the step in which it happens.
                clock.pass(5);
                passed += 5;
            }
            // Must be read before close(), after which the dialog is hidden in every case and
            // would look as if it had closed itself.
            openMs = dialog->isVisible() ? -1 : int(passed);
            dialog->close();
            return 0;
        });
        media::ShowMemoryChoicePopup(*host, first, second);
        return openMs;
    }

    core::SettingsStore &settings = core::SettingsIni();
    test::ManualClockScope clock{1000};
    // Declared after the clock and so destroyed before it. The host's window owns the two cards
    // below.
    std::unique_ptr<RecordingMemoryHost> host;
    QWidget *first = nullptr;
    QWidget *second = nullptr;
};

TEST_F(MemoryPopup, ButtonsAreNinetyPercentOfHalfTheWindowSideBySide)
{
    // Copied out while the pop-up is open, because its buttons are not to be used after showPopup
    // returns.
    QRect one, two;
    QString caption, title;
    showPopup([&](media::TfmMemoryPopUp &p) {
        one = p.btnMemory1->geometry();
        two = p.btnMemory2->geometry();
        caption = p.btnMemory1->caption();
        title = p.windowTitle();
    }, 0);
    EXPECT_EQ(one.size(), QSize(450, 450));
    EXPECT_EQ(two.size(), QSize(450, 450));
    EXPECT_EQ(one.topLeft(), QPoint(33, 125)); // (1000 - 900) div 3, (700 - 450) div 2
    // Left gap 33, first button 450, middle gap 33: the second button starts at x 516.
    EXPECT_EQ(two.left(), 33 + 33 + 450);
    EXPECT_EQ(caption, QStringLiteral("En")) << "the first chosen card on the left";
    EXPECT_EQ(title, QStringLiteral("Du valgte disse brikker"));
    EXPECT_EQ(media::MemoryPopupButtonSide(1001), 450) << "half is 500, 450 exactly";
    // Half of 1010 is 505, and 90 percent of that is 454.5. Rounding halves upwards would give
    // 455, so this fixes the rounding rule as well as the size.
    EXPECT_EQ(media::MemoryPopupButtonSide(1010), 454) << "454.5 to the even neighbour";
}

TEST_F(MemoryPopup, AutoCloseClosesAfterTheStoredSeconds)
{
    settings.writeBool(QStringLiteral("QTB"), QStringLiteral("MemPopupAutoClose"), true);
    EXPECT_EQ(showPopup({}, 20000), 5000) << "5 s by default";

    // The tick stored above is still in place, so the second showing differs in the delay alone.
    settings.writeString(QStringLiteral("QTB"), QStringLiteral("MemCloseDelay"), QStringLiteral("0"));
    EXPECT_EQ(showPopup({}, 20000), 3000) << "a stored 0 reads 3 s: the pop-up still closes";
}

TEST_F(MemoryPopup, UntickedTheGameWaitsForTheCloseBox)
{
    // Starts as true so that the test fails if the pop-up never opens and the value is never read.
    bool spinShown = true;
    EXPECT_EQ(showPopup([&](media::TfmMemoryPopUp &p) { spinShown = p.SpinEdit1->isVisible(); }, 60000), -1);
    EXPECT_FALSE(spinShown);
}

// Waiting for the title bar's close box shuts out a learner with a switch, a touch screen or
// the eyes: a press on a card, on the window or a switch's key closes the pop-up; the close
// settings still take their own clicks.
TEST_F(MemoryPopup, APressAnywhereClosesIt)
{
    struct Press
    {
        const char *what;
        std::function<void(media::TfmMemoryPopUp &)> press;
    };
    const Press presses[] = {
        {"a click on the first card", [](media::TfmMemoryPopUp &p) { QTest::mouseClick(p.btnMemory1, Qt::LeftButton); }},
        {"a click on the second card", [](media::TfmMemoryPopUp &p) { QTest::mouseClick(p.btnMemory2, Qt::LeftButton); }},
        {"a click beside the cards", [](media::TfmMemoryPopUp &p) { QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"a switch sending Space", [](media::TfmMemoryPopUp &p) { QTest::keyClick(&p, Qt::Key_Space); }},
        {"a switch sending Return", [](media::TfmMemoryPopUp &p) { QTest::keyClick(&p, Qt::Key_Return); }},
        {"a switch sending Down", [](media::TfmMemoryPopUp &p) { QTest::keyClick(&p, Qt::Key_Down); }},
    };
    for (const Press &press : presses) {
        SCOPED_TRACE(press.what);
        // 0 means the press itself closed the pop-up before the clock moved; -1 would mean it was
        // still open after a minute.
        EXPECT_EQ(showPopup(press.press, 60000), 0);
    }

    bool stillOpen = false;
    showPopup([&](media::TfmMemoryPopUp &p) {
        // Aims at the left end of the check box, at mid height, where the tick mark is. The limit
        // of 0 keeps the newly ticked auto-close from running out during the check.
        QTest::mouseClick(p.cbClose, Qt::LeftButton, {}, QPoint(5, p.cbClose->height() / 2));
        QTest::keyClick(&p, Qt::Key_Shift);
        stillOpen = p.isVisible();
    }, 0);
    EXPECT_TRUE(stillOpen) << "ticking the close box and a lone Shift close nothing";
}

TEST_F(MemoryPopup, TickingAndTheArrowsStoreTheSettingsNeverBelowThree)
{
    showPopup([](media::TfmMemoryPopUp &p) {
        QTest::mouseClick(p.cbClose, Qt::LeftButton, {}, QPoint(5, p.cbClose->height() / 2));
        // Ticking must bring out the seconds box, which stays hidden while the setting is off.
        EXPECT_TRUE(p.SpinEdit1->isVisible());
        p.SpinEdit1->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(p.SpinEdit1, Qt::Key_Down); // 5, 4, 3, then 2 asked for
        QTest::keyClick(p.SpinEdit1, Qt::Key_7);          // typing does nothing
        EXPECT_EQ(p.SpinEdit1->value(), 3);
    }, 0);
    // Read back from the store after the pop-up has closed. The fallbacks are false and an empty
    // text, so the checks pass only if both values were really written.
    EXPECT_TRUE(settings.readBool(QStringLiteral("QTB"), QStringLiteral("MemPopupAutoClose"), false));
    EXPECT_EQ(settings.readString(QStringLiteral("QTB"), QStringLiteral("MemCloseDelay"), QString()), QStringLiteral("3"));
}

} // namespace
