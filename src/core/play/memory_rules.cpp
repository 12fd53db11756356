/*
 * Decides how a memory game pairs, deals and reveals its cards. ReadMemoryCards collects the cards
 * of a page, ShuffleMemoryCards works out their new places without touching any file, and
 * StoreMemoryShuffle writes the coordinates and, for modes 2 to 4, the place pairs.
 * GetShuffledCardName then tells which card now stands at a given card's old place, from the last
 * deal's lists in mode 1 and from the stored pairs otherwise, so modes 2 to 4 need the pairs
 * stored first.
 */
#include "core/play/memory_rules.h"

#include "core/base/random_source.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"

#include <QFileInfo>
#include <QHash>

namespace quorelle::core {

// A value of 0 marks no card, as in ReadMemoryCards, so two zeros never match; the halves must
// differ, which keeps a card from pairing with itself.
bool IsMemoryPair(int firstValue, const QString &firstHalf, int secondValue, const QString &secondHalf)
{
    return firstValue != 0 && firstValue == secondValue && firstHalf != secondHalf;
}

bool MemoryPopupWanted(int memPopup, bool valuesEqual)
{
    switch (memPopup) {
    case 1:
        return valuesEqual;
    case 2:
        return !valuesEqual;
    case 3:
        return true;
    default:
        return false;
    }
}

int MemoryDelayMs(int stored)
{
    return stored < 0 ? 0 : stored;
}

// Any function other than the two blend codes gives nullopt, which leaves visibility undecided
// rather than hidden.
std::optional<bool> BlendButtonVisible(const QString &function, bool doBlend)
{
    const QString code = function.toLower();
    if (code == QLatin1String("blend:no"))
        return doBlend;
    if (code == QLatin1String("blend:yes"))
        return !doBlend;
    return std::nullopt;
}

bool MemoryCardSoundExists(const QString &path)
{
    if (path.size() < 4)
        return false;
    // Takes the last four characters for an extension such as ".wav" and tries the three types on
    // the rest, so "cat.wav" also counts when only cat.mp3 is there.
    const QString base = path.left(path.size() - 4);
    for (const char *extension : {".mp3", ".wav", ".wma"}) {
        if (QFileInfo(base + QLatin1String(extension)).isFile())
            return true;
    }
    return false;
}

QStringList ShuffleLines(QStringList lines)
{
    QStringList shuffled;
    shuffled.reserve(lines.size());
    // Each draw removes its line, so the bound shrinks with the list and every line, duplicates
    // included, comes out exactly once.
    while (!lines.isEmpty())
        shuffled << lines.takeAt(RandomSource::bounded(int(lines.size())));
    return shuffled;
}

QList<MemoryCard> ReadMemoryCards(const IniDocument &project, const QStringList &pageObjects,
                                  const std::function<bool(const QString &)> &isButton)
{
    QList<MemoryCard> cards;
    for (const QString &name : pageObjects) {
        if (name.isEmpty() || project.readInteger(name, QStringLiteral("MemValue"), 0) == 0)
            continue;
        MemoryCard card;
        card.name = name;
        card.half = project.readString(name, QStringLiteral("MemAorB"), QString());
        card.isButton = isButton && isButton(name);
        card.left = project.readInteger(name, QStringLiteral("left"), 100);
        card.top = project.readInteger(name, QStringLiteral("top"), 100);
        cards << card;
    }
    return cards;
}

namespace {

/// Deals the cards of one group among their own places. Mode 1 keeps the memory window's
/// lists: the card at line i of the shuffled list (`MemoA`) takes the place of the card at
/// line i of the page-order list (`MemoryObjects`). Modes 2 to 4 go the other way round: the
/// card at line i of the page order takes the place of the card at line i of the shuffled
/// list, which is the key of its "QTB/Temp" pair.
void dealMemoryGroup(const QList<const MemoryCard *> &group, MemoryShuffle &out, bool keepPairs)
{
    QStringList names;
    QHash<QString, const MemoryCard *> byName;
    for (const MemoryCard *card : group) {
        names << card->name;
        byName.insert(card->name, card);
    }
    const QStringList shuffled = ShuffleLines(names);
    for (int i = 0; i < names.size(); ++i) {
        const QString &mover = keepPairs ? names.at(i) : shuffled.at(i);
        const MemoryCard *place = byName.value(keepPairs ? shuffled.at(i) : names.at(i));
        out.moves << MemoryCardMove{mover, place->left, place->top};
        // With names x, y, z shuffled to y, z, x, card x moves to y's place and the pair is (y,
        // x): asked for y, GetShuffledCardName returns x.
        if (keepPairs)
            out.placePairs << qMakePair(shuffled.at(i), names.at(i));
    }
    if (!keepPairs) {
        out.MemoryObjects = names;
        out.MemoA = shuffled;
    }
}

} // namespace

MemoryShuffle ShuffleMemoryCards(int mode, const QList<MemoryCard> &cards)
{
    MemoryShuffle out;
    if (mode < 1 || mode > 4)
        return out;
    out.mode = mode;
    if (mode == 1) {
        QList<const MemoryCard *> buttons;
        for (const MemoryCard &card : cards) {
            if (card.isButton)
                buttons << &card;
        }
        dealMemoryGroup(buttons, out, false);
        return out;
    }
    // The halves are dealt separately, so an A card only lands on an A place. Mode 2 deals both,
    // mode 3 only A and mode 4 only B; cards with another half stay put.
    for (const char *half : {"A", "B"}) {
        if ((mode == 3 && QLatin1String(half) == QLatin1String("B"))
            || (mode == 4 && QLatin1String(half) == QLatin1String("A")))
            continue;
        QList<const MemoryCard *> group;
        for (const MemoryCard &card : cards) {
            if (card.isButton && !card.name.isEmpty() && card.half == QLatin1String(half))
                group << &card;
        }
        dealMemoryGroup(group, out, true);
    }
    return out;
}

void StoreMemoryShuffle(const MemoryShuffle &shuffle, IniDocument &userTemp, SettingsStore *settings)
{
    for (const MemoryCardMove &move : shuffle.moves) {
        userTemp.writeInteger(move.name, QStringLiteral("left"), move.left);
        userTemp.writeInteger(move.name, QStringLiteral("top"), move.top);
    }
    if (!settings)
        return;
    for (const auto &pair : shuffle.placePairs) {
        // A pair already stored with the same value is not written again.
        if (settings->readString(QStringLiteral("QTB/Temp"), pair.first, QString()) == pair.second)
            continue;
        (void)settings->writeString(QStringLiteral("QTB/Temp"), pair.first, pair.second);
    }
}

QString GetShuffledCardName(const QString &name, int mode, const MemoryShuffle &lastDeal,
                            const SettingsStore *settings, const QStringList &pageObjects, bool editMode)
{
    if (editMode || mode < 1 || mode > 4)
        return name;
    QString mapped = name;
    if (mode == 1) {
        const qsizetype line = lastDeal.MemoryObjects.indexOf(name);
        if (line >= 0 && line < lastDeal.MemoA.size())
            mapped = lastDeal.MemoA.at(line);
    } else if (settings) {
        mapped = settings->readString(QStringLiteral("QTB/Temp"), name, name);
    }
    // A stored pair can name an object that is not on this page; the card's own name is then the
    // answer.
    return pageObjects.contains(mapped) ? mapped : name;
}

int MemoryPopupCloseDelay(const QString &stored)
{
    if (stored.trimmed().isEmpty())
        return 5;
    bool ok = false;
    const int seconds = stored.trimmed().toInt(&ok);
    // Blank text gave 5 above, while unreadable text and anything below 3 give 3: "2" becomes 3,
    // "10" stays 10.
    return ok && seconds >= 3 ? seconds : 3;
}

} // namespace quorelle::core
