#include "media/play/memory_play.h"

#include "controls/objects/zel_button.h"
#include "core/base/numbers.h"
#include "core/base/windows_color.h"
#include "core/files/picture_file_names.h"
#include "core/files/safe_names.h"
#include "core/play/event_keys.h"
#include "core/play/event_sounds.h"
#include "core/play/memory_rules.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "media/play/memory_popup.h"
#include "media/play/page_scanner.h"
#include "media/sound/event_sound_player.h"
#include "platform/timer.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <QtDebug>

#include <algorithm>
#include <limits>

namespace quorelle::media {

namespace {

/// One game at a time. The cards are held by guarded pointers: a page change inside a
/// judgement's waits frees them, and the judgement must then end instead of acting on them.
/// Slot 0 holds the first card, or the first button card where the program keeps the
/// first picture card apart in slot 1; the value is shared by both.
struct MemoryGameState
{
    bool open[2] = {false, false};
    QPointer<QWidget> card[2];
    QString name[2];
    int value = 0;
    int page = 0;
};

MemoryGameState &memoryGame()
{
    static MemoryGameState state;
    return state;
}

QString memoryPageSection(const MemoryPlayHost &host)
{
    return QStringLiteral("Side") + QString::number(host.currentPage());
}

/// A stored number the game reads; text is read as the default with a warning, as the
/// author can only have typed it by hand.
int readMemoryNumber(const core::IniDocument &ini, const QString &section, const QString &key, int fallback)
{
    const QString stored = ini.readString(section, key, QString()).trimmed();
    if (stored.isEmpty())
        return fallback;
    bool ok = false;
    const int value = stored.toInt(&ok);
    if (!ok) {
        qWarning("Memory game: %s of %s is no number (\"%s\"); %d is used", qPrintable(key), qPrintable(section),
                 qPrintable(stored), fallback);
        return fallback;
    }
    return value;
}

int cardValue(const MemoryPlayHost &host, const QString &name)
{
    return readMemoryNumber(host.projectIni(), name, QStringLiteral("MemValue"), 0);
}

void hideCardFrames(MemoryPlayHost &host)
{
    host.showCardFrame(2, false);
    host.showCardFrame(1, false);
}

int slotOf(const MemoryPlayHost &host, bool pictureCard)
{
    return host.firstCardsApart() && pictureCard ? 1 : 0;
}

/// The game belongs to the page it was started on: once its first card has left the page
/// (or another page shows), the open card is forgotten.
void forgetStaleMemoryGame(MemoryPlayHost &host)
{
    MemoryGameState &g = memoryGame();
    bool stale = g.page != host.currentPage();
    for (int slot : {0, 1}) {
        if (g.open[slot] && !g.card[slot])
            stale = true;
    }
    if ((g.open[0] || g.open[1]) && stale) {
        hideCardFrames(host);
        ClearMemoryPair();
    }
}

/// The checks both click events share; false when the click ends here.
bool memoryClickEntry(MemoryPlayHost &host, const QString &name, bool pictureCard)
{
    if (host.inputBlocked(pictureCard) || !host.selectedControl())
        return false;
    const core::IniDocument &ini = host.projectIni();
    if (ini.readBool(memoryPageSection(host), core::keys::AOS, false) && !host.pageSoundDone())
        return false;
    // A card never has a page-change target of its own.
    if (ini.readInteger(name, core::keys::SkiftTil, host.currentPage()) != host.currentPage())
        return false;
    forgetStaleMemoryGame(host);
    if (!host.editMode() && cardValue(host, name) != 0)
        host.playEventSound(QStringLiteral("MusKlik"), name);
    host.clearMouseDown();
    return true;
}

bool isOpenFirstCard(const MemoryPlayHost &host, const QString &name, bool pictureCard)
{
    const MemoryGameState &g = memoryGame();
    const int slot = slotOf(host, pictureCard);
    return g.open[slot] && g.name[slot] == name;
}

/// The cards of a judgement, looked up again after every wait.
struct MemoryJudgement
{
    MemoryPlayHost &host;
    QPointer<QWidget> first;
    QPointer<QWidget> second;
    QString firstName;
    int page = 0;
    QString secondName;

    /// True while both cards are still on the page the game started on. Otherwise the
    /// judgement is over: the frames go and the game starts afresh.
    bool cardsStillThere()
    {
        if (first && second && host.currentPage() == page)
            return true;
        if (!host.closing())
            hideCardFrames(host);
        ClearMemoryPair();
        return false;
    }

    /// After a wait: the program closing ends the judgement as well.
    bool stillJudging()
    {
        if (host.closing()) {
            ClearMemoryPair();
            return false;
        }
        return cardsStillThere();
    }

    bool wait(int ms)
    {
        while (ms > 0 && !host.closing()) {
            const int step = std::min(ms, 100);
            host.waitWithMessages(step);
            ms -= step;
        }
        return stillJudging();
    }

    /// Starts the delay timer and waits in 100 ms steps until it has stopped.
    bool waitOutDelay(int ms)
    {
        if (ms <= 0)
            return stillJudging();
        platform::Timer *timer = host.tiMemory();
        timer->setInterval(ms);
        timer->start();
        while (timer->isActive() && !host.closing())
            host.waitWithMessages(100);
        if (host.closing())
            timer->stop();
        return stillJudging();
    }
};

void runMemoryAnswerTimelines(MemoryPlayHost &host, bool right)
{
    const core::IniDocument &ini = host.projectIni();
    const QString page = memoryPageSection(host);
    const QString start = core::readTimelineName(
        ini, page, right ? core::keys::StartTimelineMemoryR : core::keys::StartTimelineMemoryW);
    if (!start.isEmpty())
        host.startTimeline(start);
    const QString stop =
        core::readTimelineName(ini, page, right ? core::keys::StopTimelineMemoryR : core::keys::StopTimelineMemoryW);
    if (!stop.isEmpty())
        host.stopTimeline(stop);
}

void restoreMemoryCardColours(MemoryPlayHost &host, QWidget *card)
{
    auto *button = qobject_cast<controls::TZelbutton *>(card);
    if (!button)
        return;
    const core::IniDocument &ini = host.projectIni();
    const QString name = card->objectName();
    button->setColor(ini.readInteger(name, QStringLiteral("Color"), core::clBtnFace));
    button->setColorOver(ini.readInteger(name, QStringLiteral("MouseOverColor"), core::clBtnFace));
}

/// With one switch the press on the second card paused scanning, and only that card's own
/// sound ending resumes it. A card without a sound would leave scanning paused for good, and
/// after a found pair with nothing on screen: its frame went with the cards.
void resumeScanningAfterJudgement(MemoryJudgement &j)
{
    MemoryPlayHost &host = j.host;
    PageScanner *scanner = host.pageScanner();
    if (!scanner || host.closing() || host.currentPage() != j.page || host.cardSoundExists(j.secondName))
        return;
    if (scanner->PausedForPress())
        scanner->ResumeScanningAfterSound();
}

/// Steps after the answer's wait: media stopped, the pair taken off the page or turned back.
void endMemoryJudgement(MemoryJudgement &j, bool right, bool buttonCards)
{
    MemoryPlayHost &host = j.host;
    host.stopEventSound();
    host.hideButtonAnimation(j.first);
    host.hideButtonAnimation(j.second);
    host.closePageVideos();
    // Closing the videos runs events too.
    if (!j.cardsStillThere())
        return;
    if (!host.closing()) {
        const core::IniDocument &ini = host.projectIni();
        if (right) {
            j.first->hide();
            j.second->hide();
            if (buttonCards) {
                restoreMemoryCardColours(host, j.first);
                restoreMemoryCardColours(host, j.second);
                host.afterRightPair();
            }
            host.showScanFrame(false);
            if (host.allPairsFound())
                host.finishMemoryGame();
            else
                host.changePageOnEvent(core::keys::GoToMemoryPageMR);
        } else {
            host.changePageOnEvent(core::keys::GoToMemoryPageMW);
            // The page change may have freed the cards already.
            if (buttonCards && j.first && j.second) {
                hideCardFrames(host);
                if (!ini.readBool(memoryPageSection(host), QStringLiteral("MemoryOpenCards"), false)) {
                    host.setMemoryCardBack(j.first);
                    host.setMemoryCardBack(j.second);
                }
                restoreMemoryCardColours(host, j.first);
                restoreMemoryCardColours(host, j.second);
            }
        }
    }
    hideCardFrames(host);
    ClearMemoryPair();
    host.restoreBackgroundVolume();
    resumeScanningAfterJudgement(j);
}

/// Opens the card as first card; true when it was the first.
bool openAsFirstMemoryCard(MemoryPlayHost &host, QWidget *card, const QString &name, int value, bool pictureCard)
{
    MemoryGameState &g = memoryGame();
    const int slot = slotOf(host, pictureCard);
    if (g.open[slot])
        return false;
    FrameMemoryCard(host, 1, card);
    g.open[slot] = true;
    g.card[slot] = card;
    g.name[slot] = name;
    g.value = value;
    g.page = host.currentPage();
    return true;
}

/// The face of a button card: its own picture (else none) and its caption.
void turnMemoryCardUp(MemoryPlayHost &host, controls::TZelbutton *button, const QString &name)
{
    const core::IniDocument &ini = host.projectIni();
    const QString face = core::safePathComponent(name)
                             ? core::pictures::FindBmpOrPng(host.dataFolder() + QStringLiteral("billeder/") + name)
                             : QStringLiteral("notfound");
    if (face != QLatin1String("notfound")) {
        const int margin = ini.readInteger(name, QStringLiteral("Margen"), core::roundHalfEven(button->width() / 20.0));
        host.placeButtonPicture(button, face, margin, false);
    } else {
        button->setButtonPng(QImage());
    }
    button->setCaption(ini.readString(name, QStringLiteral("Caption"), QString()));
}

} // namespace

MemoryPlayHost::~MemoryPlayHost() = default;

bool MemoryPlayHost::cardSoundExists(const QString &name) const
{
    return core::MemoryCardSoundExists(dataFolder() + QStringLiteral("lyd/") + name + QStringLiteral(".wav"));
}

int MemoryPlayHost::playingSoundRemainingMs()
{
    return PlayingSoundRemainingMs(eventSoundPlayer());
}

void MemoryPlayHost::stopEventSound()
{
    if (EventSoundPlayer *player = eventSoundPlayer())
        player->stop();
}

QWidget *MemoryPlayHost::namedControl(const QString &name) const
{
    QWidget *window = mainWindow();
    return window && !name.isEmpty() ? window->findChild<QWidget *>(name) : nullptr;
}

namespace {

/// The panels of the frames are named by edge and frame number; the scanning frame has none.
QWidget *framePanel(const MemoryPlayHost &host, const char *edge, int frame)
{
    return host.namedControl(QStringLiteral("shScanFelt") + QLatin1String(edge)
                             + (frame > 0 ? QString::number(frame) : QString()));
}

} // namespace

controls::HighlightBars MemoryPlayHost::cardFrame(int frame)
{
    return {framePanel(*this, "Top", frame), framePanel(*this, "Bottom", frame), framePanel(*this, "Left", frame),
            framePanel(*this, "Right", frame)};
}

void MemoryPlayHost::raiseScanFrame()
{
    for (const char *edge : {"Top", "Left", "Right", "Bottom"}) {
        if (QWidget *panel = framePanel(*this, edge, 0))
            panel->raise();
    }
}

void MemoryPlayHost::setMemoryCardBack(QWidget *button)
{
    media::SetMemoryCardBack(*this, button);
}

void MemoryPlayHost::showChoicePopup(QWidget *first, QWidget *second)
{
    ShowMemoryChoicePopup(*this, first, second);
}

void MemoryPlayHost::finishMemoryGame()
{
    media::FinishMemoryGame(*this);
}

bool MemoryPlayHost::allPairsFound()
{
    return media::AllMemoryCardsGone(*this);
}

QPoint MemoryPlayHost::pagePlace(int left, int top) const
{
    return {left, top};
}

void DealMemoryCards(MemoryPlayHost &host, int mode, core::IniDocument &userTemp, core::MemoryShuffle &lastDeal)
{
    const QList<QPair<QString, QWidget *>> objects = host.pageObjects();
    QStringList names;
    for (const auto &object : objects)
        names << object.first;
    const auto controlOf = [&objects](const QString &name) -> QWidget * {
        for (const auto &object : objects) {
            if (object.first == name)
                return object.second;
        }
        return nullptr;
    };
    const QList<core::MemoryCard> cards = core::ReadMemoryCards(host.projectIni(), names, [&](const QString &name) {
        return qobject_cast<controls::TZelbutton *>(controlOf(name)) != nullptr;
    });
    const core::MemoryShuffle deal = core::ShuffleMemoryCards(mode, cards);
    for (const core::MemoryCardMove &move : deal.moves) {
        if (QWidget *card = controlOf(move.name))
            card->move(host.pagePlace(move.left, move.top));
    }
    core::StoreMemoryShuffle(deal, userTemp, &core::SettingsIni());
    lastDeal = deal;
}

QString ShuffledCardName(const MemoryPlayHost &host, const QString &name, const core::MemoryShuffle &lastDeal)
{
    QStringList names;
    for (const auto &object : host.pageObjects())
        names << object.first;
    const int mode = host.projectIni().readInteger(memoryPageSection(host), QStringLiteral("BlendMemoryCards"), 1);
    return core::GetShuffledCardName(name, mode, lastDeal, &core::SettingsIni(), names, host.editMode());
}

int PlayingSoundRemainingMs(const EventSoundPlayer *player)
{
    if (!player || !player->isActive() || player->fileName().isEmpty())
        return 0;
    const qint64 length = core::GetSoundFileLength(player->fileName()).milliseconds;
    return int(std::clamp<qint64>(length - player->position(), 0, std::numeric_limits<int>::max()));
}

int SoundFileLengthMs(const QString &file)
{
    if (file.isEmpty())
        return 0;
    return int(std::clamp<qint64>(core::GetSoundFileLength(file).milliseconds, 0, std::numeric_limits<int>::max()));
}

bool MemoryTimerRunning(MemoryPlayHost &host)
{
    platform::Timer *timer = host.tiMemory();
    return timer && timer->isActive();
}

void ClearMemoryPair()
{
    memoryGame() = MemoryGameState();
}

void FrameMemoryCard(MemoryPlayHost &host, int frame, QWidget *control)
{
    if (!control)
        return;
    controls::PlaceCardFrame(host.cardFrame(frame), control->geometry());
    host.showCardFrame(frame, true);
    host.raiseScanFrame();
}

bool AllMemoryCardsGone(MemoryPlayHost &host)
{
    const core::IniDocument &ini = host.projectIni();
    for (const auto &[name, control] : host.pageObjects()) {
        if (control && !control->isHidden() && ini.readInteger(name, QStringLiteral("MemValue"), 0) != 0)
            return false;
    }
    return true;
}

void SetMemoryCardBack(MemoryPlayHost &host, QWidget *button)
{
    auto *card = qobject_cast<controls::TZelbutton *>(button);
    if (!card)
        return;
    const QString back = core::pictures::FindBmpOrPng(host.dataFolder() + QStringLiteral("billeder/MemoryBack")
                                                      + QString::number(host.currentPage()));
    // The face goes first: a back that is no picture must not leave the card face up.
    card->setButtonPng(QImage());
    if (back != QLatin1String("notfound"))
        host.placeButtonPicture(card, back, 0, true);
    card->setCaption(QString());
}

void FinishMemoryGame(MemoryPlayHost &host)
{
    const core::IniDocument &ini = host.projectIni();
    const QString page = memoryPageSection(host);
    if (ini.readBool(page, QStringLiteral("MemWFSound"), false)) {
        while (!host.objectSoundDone() && !host.closing())
            host.waitWithMessages(100);
        if (host.closing())
            return;
    }
    host.playEventSound(QStringLiteral("MemoryDone"), QString());
    for (const QLatin1String key : {core::keys::MemoryVis, QLatin1String("MemorySkjul")}) {
        const QString list = ini.readString(page, key, QString()).trimmed();
        if (list.isEmpty() || list == QLatin1String("0"))
            continue;
        if (key == core::keys::MemoryVis)
            host.showListedObjects(page, key);
        else
            host.hideListedObjects(page, key);
    }
    host.changePageOnEvent(core::keys::GoToMemoryPage);
    const QString start = core::readTimelineName(ini, page, core::keys::StartTimelineMemory);
    if (!start.isEmpty())
        host.startTimeline(start);
    const QString stop = core::readTimelineName(ini, page, core::keys::StopTimelineMemory);
    if (!stop.isEmpty())
        host.stopTimeline(stop);
}

void MemoryButtonClick(MemoryPlayHost &host, QWidget *card, const QString &name)
{
    auto *button = qobject_cast<controls::TZelbutton *>(card);
    if (!button || !memoryClickEntry(host, name, false))
        return;
    const int value = cardValue(host, name);
    if (value == 0)
        host.showButtonAnimation(button);
    if (isOpenFirstCard(host, name, false) || host.editMode() || MemoryTimerRunning(host) || value == 0)
        return;
    // A repeat of the click sound is dropped by the player while that sound plays.
    host.playEventSound(QStringLiteral("MusKlik"), name);
    turnMemoryCardUp(host, button, name);
    host.showButtonAnimation(button);

    if (openAsFirstMemoryCard(host, button, name, value, false))
        return;

    FrameMemoryCard(host, 2, button);
    const MemoryGameState g = memoryGame();
    MemoryJudgement j{host, g.card[0], button, g.name[0], g.page, name};
    const core::IniDocument &ini = host.projectIni();
    const QString page = memoryPageSection(host);
    const bool waitForSound = ini.readBool(page, QStringLiteral("MemWFSound"), false);
    const int memoryDelay = core::MemoryDelayMs(readMemoryNumber(ini, page, QStringLiteral("MemoryDelay"), 2000));
    int delay = memoryDelay;
    if (waitForSound && !host.objectSoundDone())
        delay = std::max(host.tiMemory()->interval(), host.playingSoundRemainingMs() + 100);
    const bool right = core::IsMemoryPair(g.value, ini.readString(g.name[0], QStringLiteral("MemAorB"), QString()),
                                          value, ini.readString(name, QStringLiteral("MemAorB"), QString()));

    if (waitForSound && host.cardSoundExists(name) && !j.waitOutDelay(delay))
        return;
    const QString answer = right ? QStringLiteral("MemoryRight") : QStringLiteral("MemoryWrong");
    host.playEventSound(answer, QString());
    runMemoryAnswerTimelines(host, right);

    const int memPopup = readMemoryNumber(ini, QStringLiteral("Project"), QStringLiteral("MemPopup"), 0);
    if (core::MemoryPopupWanted(memPopup, g.value == value)) {
        host.showChoicePopup(j.first, j.second);
        if (!j.stillJudging())
            return;
    } else {
        // The cards stay while the answer sounds; a sound of no known length leaves the
        // author's delay, not none.
        if (waitForSound) {
            const int length = host.answerSoundLengthMs(answer);
            delay = length > 0 ? length : memoryDelay;
        }
        if (!j.waitOutDelay(delay))
            return;
    }
    endMemoryJudgement(j, right, true);
}

void MemoryPictureClick(MemoryPlayHost &host, QWidget *card, const QString &name)
{
    if (!card || !memoryClickEntry(host, name, true))
        return;
    const int value = cardValue(host, name);
    if (isOpenFirstCard(host, name, true) || host.editMode() || MemoryTimerRunning(host) || value == 0)
        return;
    host.playEventSound(QStringLiteral("MusKlik"), name);

    if (openAsFirstMemoryCard(host, card, name, value, true))
        return;

    FrameMemoryCard(host, 2, card);
    const MemoryGameState g = memoryGame();
    const int slot = slotOf(host, true);
    MemoryJudgement j{host, g.card[slot], card, g.name[slot], g.page, name};
    const core::IniDocument &ini = host.projectIni();
    const QString page = memoryPageSection(host);
    const bool right =
        core::IsMemoryPair(g.value, ini.readString(g.name[slot], QStringLiteral("MemAorB"), QString()), value,
                           ini.readString(name, QStringLiteral("MemAorB"), QString()));

    if (ini.readBool(page, QStringLiteral("MemWFSound"), false)) {
        while (!host.objectSoundDone() && !host.closing())
            host.waitWithMessages(100);
        if (!j.stillJudging())
            return;
    }
    host.playEventSound(right ? QStringLiteral("MemoryRight") : QStringLiteral("MemoryWrong"), QString());
    runMemoryAnswerTimelines(host, right);
    host.startTimeline((right ? QStringLiteral("Right_") : QStringLiteral("Wrong_"))
                       + QString::number(host.currentPage()));

    // The timer outlives the wait by 200 ms, so clicks stay refused until the cards are gone.
    const int delay = core::MemoryDelayMs(readMemoryNumber(ini, page, QStringLiteral("MemoryDelay"), 2000));
    if (delay > 0) {
        host.tiMemory()->setInterval(delay);
        host.tiMemory()->start();
    }
    if (!j.wait(delay - 200))
        return;
    endMemoryJudgement(j, right, false);
}

} // namespace quorelle::media
