#include "core/base/random_source.h"
#include "core/play/memory_rules.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"

#include <QFile>
#include <QMap>
#include <QPoint>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace quorelle::core;

TEST(MemoryRules, PairNeedsEqualValuesAndDifferentHalves)
{
    struct Case
    {
        int v1;
        const char *h1;
        int v2;
        const char *h2;
        bool pair;
    };
    const Case cases[] = {
        {3, "A", 3, "B", true},
        {3, "A", 3, "A", false},   // equal values, same half: wrong
        {3, "A", 4, "B", false},
        {3, "", 3, "B", true},     // an empty half still differs from "B"
        {0, "A", 0, "B", false},   // 0 is no card (text in MemValue reads as 0)
        {1000000000, "A", 1000000000, "B", true},
        {1000000000, "A", 999999999, "B", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsMemoryPair(c.v1, QLatin1String(c.h1), c.v2, QLatin1String(c.h2)), c.pair)
            << c.v1 << c.h1 << " " << c.v2 << c.h2;
}

TEST(MemoryRules, PopupByMemPopupAndEqualValues)
{
    // {MemPopup, equal values, pop-up}
    const int cases[][3] = {{0, 1, 0}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 1, 0},
                            {2, 0, 1}, {3, 1, 1}, {3, 0, 1}, {4, 1, 0}, {-1, 0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(MemoryPopupWanted(c[0], c[1] != 0), c[2] != 0) << c[0] << " " << c[1];
}

TEST(MemoryRules, NegativeDelayWaitsNothing)
{
    EXPECT_EQ(MemoryDelayMs(-500), 0);
    EXPECT_EQ(MemoryDelayMs(0), 0);
    EXPECT_EQ(MemoryDelayMs(2000), 2000);
    EXPECT_EQ(MemoryDelayMs(std::numeric_limits<int>::min()), 0);
}

TEST(MemoryRules, OnlyTheButtonThatSwitchesTheCurrentStateShows)
{
    EXPECT_EQ(BlendButtonVisible(QStringLiteral("blend:no"), true), std::optional<bool>(true));
    EXPECT_EQ(BlendButtonVisible(QStringLiteral("blend:no"), false), std::optional<bool>(false));
    EXPECT_EQ(BlendButtonVisible(QStringLiteral("Blend:Yes"), true), std::optional<bool>(false));
    EXPECT_EQ(BlendButtonVisible(QStringLiteral("BLEND:YES"), false), std::optional<bool>(true));
    EXPECT_FALSE(BlendButtonVisible(QStringLiteral("blend"), true).has_value());
    EXPECT_FALSE(BlendButtonVisible(QString(), false).has_value());
}

TEST(MemoryRules, CardSoundIsFoundUnderAnyOfTheThreeExtensions)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/K1S1");
    EXPECT_FALSE(MemoryCardSoundExists(base + QStringLiteral(".wav")));
    for (const char *extension : {".mp3", ".wma", ".wav"}) {
        QFile file(base + QLatin1String(extension));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // The extension asked for does not matter: only the base is looked at.
        EXPECT_TRUE(MemoryCardSoundExists(base + QStringLiteral(".xyz"))) << extension;
        file.remove();
    }
    EXPECT_FALSE(MemoryCardSoundExists(QStringLiteral("abc")));
}

namespace {

/// A generator that gives the listed draws in turn (then 0), and is removed again.
struct ScriptedDraws
{
    explicit ScriptedDraws(std::vector<int> draws)
    {
        RandomSource::setGenerator([this, draws = std::move(draws)](int) {
            return next < draws.size() ? draws[next++] : 0;
        });
    }
    ~ScriptedDraws() { RandomSource::setGenerator({}); }
    size_t next = 0;
};

QList<MemoryCard> sixButtons()
{
    QList<MemoryCard> cards;
    for (int i = 1; i <= 6; ++i)
        cards << MemoryCard{QStringLiteral("K%1S1").arg(i), QLatin1String(i % 2 ? "A" : "B"), true, i * 100, i * 10};
    return cards;
}

QMap<QString, QPoint> placesOf(const MemoryShuffle &shuffle)
{
    QMap<QString, QPoint> places;
    for (const MemoryCardMove &move : shuffle.moves)
        places.insert(move.name, QPoint(move.left, move.top));
    return places;
}

} // namespace

TEST(MemoryShuffle, ShuffleLinesIsTheDrawnOrderAndZeroDrawsKeepIt)
{
    const QStringList lines = {"a", "b", "c", "d"};
    {
        ScriptedDraws zeros({});
        EXPECT_EQ(ShuffleLines(lines), lines);
    }
    ScriptedDraws draws({3, 0, 1, 0});
    EXPECT_EQ(ShuffleLines(lines), (QStringList{"d", "a", "c", "b"}));
}

TEST(MemoryShuffle, ModeOneDealsTheButtonsByTheDraws)
{
    // Draws 2, 0, 3, 1, 1, 0 over K1..K6 give the order K3 K1 K6 K4 K5 K2: each takes the
    // designed place of the card at its line in page order.
    ScriptedDraws draws({2, 0, 3, 1, 1, 0});
    const MemoryShuffle deal = ShuffleMemoryCards(1, sixButtons());
    EXPECT_EQ(deal.MemoA, (QStringList{"K3S1", "K1S1", "K6S1", "K4S1", "K5S1", "K2S1"}));
    EXPECT_EQ(deal.MemoryObjects, (QStringList{"K1S1", "K2S1", "K3S1", "K4S1", "K5S1", "K6S1"}));
    const QMap<QString, QPoint> places = placesOf(deal);
    EXPECT_EQ(places.value("K3S1"), QPoint(100, 10));
    EXPECT_EQ(places.value("K1S1"), QPoint(200, 20));
    EXPECT_EQ(places.value("K6S1"), QPoint(300, 30));
    EXPECT_EQ(places.value("K4S1"), QPoint(400, 40));
    EXPECT_EQ(places.value("K5S1"), QPoint(500, 50));
    EXPECT_EQ(places.value("K2S1"), QPoint(600, 60));
    // Scanning asks for the card in K1's place and gets K3.
    const QStringList page = deal.MemoryObjects;
    EXPECT_EQ(GetShuffledCardName("K1S1", 1, deal, nullptr, page), "K3S1");
    EXPECT_EQ(GetShuffledCardName("K1S1", 1, deal, nullptr, page, true), "K1S1") << "edit mode";
}

// The button cards used to be dealt over every card's place, so a button could land on a
// picture card (two cards on one place) and scanning was sent to pictures that never moved.
TEST(MemoryShuffle, ModeOneNeverPutsAButtonOnAPictureCard)
{
    QList<MemoryCard> cards = sixButtons();
    cards[1].isButton = false; // K2S1 is a picture card
    for (int first = 0; first < 5; ++first) {
        ScriptedDraws draws({first, first % 3, 1, 0, 0});
        const MemoryShuffle deal = ShuffleMemoryCards(1, cards);
        const QMap<QString, QPoint> places = placesOf(deal);
        EXPECT_FALSE(places.contains("K2S1")) << "the picture stays";
        EXPECT_EQ(places.size(), 5);
        for (const QPoint &place : places)
            EXPECT_NE(place, QPoint(200, 20)) << "no button on the picture's place";
        EXPECT_FALSE(deal.MemoryObjects.contains("K2S1"));
        EXPECT_EQ(GetShuffledCardName("K2S1", 1, deal, nullptr, QStringList{"K2S1"}), "K2S1");
    }
}

TEST(MemoryShuffle, ModesTwoToFourKeepHalvesAmongThemselvesAndWriteTheirPairs)
{
    struct Case
    {
        int mode;
        bool aMoves;
        bool bMoves;
    };
    for (const Case c : {Case{2, true, true}, Case{3, true, false}, Case{4, false, true}}) {
        SCOPED_TRACE(c.mode);
        // Reversing draws: the outer cards of each half swap places, the middle one stays.
        ScriptedDraws draws({2, 1, 0, 2, 1, 0});
        const QList<MemoryCard> cards = sixButtons();
        const MemoryShuffle deal = ShuffleMemoryCards(c.mode, cards);
        const QMap<QString, QPoint> places = placesOf(deal);
        for (const MemoryCard &card : cards) {
            const bool half = card.half == QLatin1String("A") ? c.aMoves : c.bMoves;
            EXPECT_EQ(places.contains(card.name), half) << qPrintable(card.name);
            if (!places.contains(card.name))
                continue;
            // It stands on the designed place of a card of its own half.
            bool sameHalf = false;
            for (const MemoryCard &other : cards)
                sameHalf |= QPoint(other.left, other.top) == places.value(card.name) && other.half == card.half;
            EXPECT_TRUE(sameHalf) << qPrintable(card.name);
        }
        // Each pair: the key is the card whose place it is, the value the card now there.
        for (const auto &[owner, now] : deal.placePairs) {
            const MemoryCard *ownerCard = nullptr;
            for (const MemoryCard &card : cards)
                ownerCard = card.name == owner ? &card : ownerCard;
            ASSERT_TRUE(ownerCard);
            EXPECT_EQ(places.value(now), QPoint(ownerCard->left, ownerCard->top)) << qPrintable(owner);
        }
    }
}

TEST(MemoryShuffle, StoredPlacesAndPairsAreWhatScanningReads)
{
    QTemporaryDir folder;
    SettingsStore settings(folder.filePath("settings.ini"));
    // A stale entry of an earlier run names a card that is not on this page.
    settings.writeString("QTB/Temp", "T1S1", "Q1S2");
    IniDocument temp;
    ScriptedDraws draws({2, 1, 0, 2, 1, 0});
    const MemoryShuffle deal = ShuffleMemoryCards(2, sixButtons());
    StoreMemoryShuffle(deal, temp, &settings);

    const QStringList page = {"K1S1", "K2S1", "K3S1", "K4S1", "K5S1", "K6S1", "T1S1"};
    for (const MemoryCardMove &move : deal.moves) {
        EXPECT_EQ(temp.readInteger(move.name, "left", -1), move.left);
        EXPECT_EQ(temp.readInteger(move.name, "top", -1), move.top);
    }
    // K1's place now holds K5 (the A cards reversed), K5's holds K1.
    EXPECT_EQ(settings.readString("QTB/Temp", "K1S1", QString()), "K5S1");
    EXPECT_EQ(GetShuffledCardName("K1S1", 2, deal, &settings, page), "K5S1");
    EXPECT_EQ(GetShuffledCardName("K3S1", 2, deal, &settings, page), "K3S1") << "the middle card stayed";
    EXPECT_EQ(GetShuffledCardName("T1S1", 2, deal, &settings, page), "T1S1") << "stale: the name itself";
    EXPECT_EQ(GetShuffledCardName("K2S1", 0, deal, &settings, page), "K2S1") << "mode 0";
}

TEST(MemoryShuffle, ModeZeroAndUnknownModesMoveNothing)
{
    for (int mode : {0, 5, 7, -1}) {
        const MemoryShuffle deal = ShuffleMemoryCards(mode, sixButtons());
        EXPECT_TRUE(deal.moves.isEmpty()) << mode;
        for (const MemoryCard &card : sixButtons())
            EXPECT_EQ(GetShuffledCardName(card.name, mode, deal, nullptr, {card.name}), card.name);
    }
}

TEST(MemoryShuffle, CardsAreReadInPageOrderWithTheirDesignedPlaces)
{
    IniDocument project;
    project.loadFromBytes("[B1S1]\nMemValue=2\nMemAorB=B\nleft=30\n"
                          "[B2S1]\nMemValue=0\n"
                          "[B3S1]\nMemValue=kat\n"
                          "[Q1S1]\nMemValue=-4\nMemAorB=C\ntop=7\n");
    const QList<MemoryCard> cards = ReadMemoryCards(project, {"Q1S1", "B3S1", "B2S1", "B1S1"},
                                                    [](const QString &name) { return name.startsWith('B'); });
    ASSERT_EQ(cards.size(), 2) << "0 and text are no cards";
    EXPECT_EQ(cards[0].name, "Q1S1");
    EXPECT_FALSE(cards[0].isButton);
    EXPECT_EQ(QPoint(cards[0].left, cards[0].top), QPoint(100, 7)) << "left defaults to 100";
    EXPECT_EQ(cards[1].name, "B1S1");
    EXPECT_EQ(QPoint(cards[1].left, cards[1].top), QPoint(30, 100));
}

TEST(MemoryShuffle, PopupCloseDelayNeverBelowThree)
{
    const struct
    {
        const char *stored;
        int seconds;
    } cases[] = {{"", 5}, {"5", 5}, {"3", 3}, {"2", 3}, {"0", 3}, {"-8", 3}, {"fem", 3}, {"12", 12}};
    for (const auto &c : cases)
        EXPECT_EQ(MemoryPopupCloseDelay(QLatin1String(c.stored)), c.seconds) << c.stored;
}
