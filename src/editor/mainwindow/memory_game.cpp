/*
 * Runs a pairs game on a page: the first click opens a card and stores it in one shared state, the
 * second compares the two, plays the answer and hides a right pair. Two click functions, one for
 * buttons and one for other objects, share the entry checks and the ending. Their waits let
 * messages run, so the page can change or the cards be freed meanwhile; Judgement checks for that
 * before the work goes on. The tiMemory timer measures delays and also refuses clicks while it
 * runs.
 */
#include "editor/mainwindow/memory_game.h"

#include "controls/highlight_bars.h"
#include "controls/zel_button.h"
#include "core/event_keys.h"
#include "core/event_sounds.h"
#include "core/ini_document.h"
#include "core/memory_rules.h"
#include "core/pictures/picture_file_names.h"
#include "core/windows_color.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/object_selection.h"
#include "editor/common/page_runtime_routines.h"
#include "editor/common/scanning_services.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/event_sounds.h"
#include "editor/mainwindow/main_form.h"
#include "editor/mainwindow/outline_frame.h"
#include "editor/mainwindow/page_mouse.h"
#include "editor/objects/button_image.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/page_object_controls.h"
#include "media/event_sound_player.h"
#include "media/event_sound_rule.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorelle::editor {

namespace {

// Not owned. Null means the built-in defaults are used.
MemoryGameNeighbours *installedMemoryGameNeighbours = nullptr;

/// One game at a time. The cards are held by guarded pointers: a page change inside a
/// judgement's waits frees them, and the judgement must then end instead of acting on them.
struct GameState
{
    // Kept apart from the pointer, which turns null when the card is freed. A set flag with a null
    // pointer is how forgetStaleGame recognises a lost game.
    bool firstCardOpen = false;
    QPointer<QWidget> firstCard;
    QString firstName;
    int firstValue = 0;
    int page = 0;
};

GameState &game()
{
    static GameState state;
    return state;
}

QString memoryGamePageSection(const MainWindowServices &w)
{
    return QStringLiteral("Side") + QString::number(w.CurrentPage());
}

void drawCardFrame(QWidget *control, const QString &suffix)
{
    if (!control)
        return;
    const QString stem = QStringLiteral("shScanFelt");
    // The suffix picks one of two sets of bars, such as shScanFeltTop1 for the first card and
    // shScanFeltTop2 for the second.
    const controls::HighlightBars bars{MainFormWidget(stem + QStringLiteral("Top") + suffix),
                                       MainFormWidget(stem + QStringLiteral("Bottom") + suffix),
                                       MainFormWidget(stem + QStringLiteral("Left") + suffix),
                                       MainFormWidget(stem + QStringLiteral("Right") + suffix)};
    controls::PlaceCardFrame(bars, control->geometry());
    if (suffix == QLatin1String("1"))
        ShowFirstScanFieldFrame(true);
    else
        ShowSecondScanFieldFrame(true);
    // These names carry no suffix, so they are a third set of bars. Raising them last keeps them
    // above the card frame just shown.
    for (const char *edge : {"Top", "Left", "Right", "Bottom"}) {
        if (QWidget *panel = MainFormWidget(stem + QLatin1String(edge)))
            panel->raise();
    }
}

void hideFrames()
{
    ShowFirstScanFieldFrame(false);
    ShowSecondScanFieldFrame(false);
}

void clearGame()
{
    game() = GameState();
}

/// The game state belongs to the page it was started on: once its first card has left the
/// page (or another page shows), the open card is forgotten.
void forgetStaleGame(const MainWindowServices &w)
{
    GameState &g = game();
    // Either sign is enough: the first card was freed, or another page is showing while the card
    // still exists.
    if (g.firstCardOpen && (!g.firstCard || g.page != w.CurrentPage())) {
        hideFrames();
        clearGame();
    }
}

/// The checks both click events share; false when the click ends here.
bool passesCommonEntry(TMainForm &form, const QString &name)
{
    if (IsInputBlocked() || !form.SelectObject().Ctrl || form.SelectObject().Ctrl == form.Siden())
        return false;
    const core::IniDocument &ini = form.ProjectIni();
    const QString page = memoryGamePageSection(form);
    if (ini.readBool(page, core::keys::AOS, false) && !SoundFree().PageSoundFree)
        return false;
    // An object set to lead to another page takes no part in the game. A missing key reads as the
    // current page, so it passes.
    if (ini.readInteger(name, core::keys::SkiftTil, form.CurrentPage()) != form.CurrentPage())
        return false;
    // Must come before the name test at the end, or a card left open on another page could refuse
    // a click on a card of the same name here.
    forgetStaleGame(form);
    if (!form.EditMode() && ini.readInteger(name, QStringLiteral("MemValue"), 0) != 0)
        PlayEventSound(QStringLiteral("MusKlik"), name);
    setTestDragActive(false);
    const GameState &g = game();
    // A second click on the open card ends here, so a card is never compared with itself.
    return !(g.firstCardOpen && g.firstName == name);
}

/// The cards of a judgement, looked up again after every wait.
struct Judgement
{
    TMainForm &form;
    QPointer<QWidget> first;
    QPointer<QWidget> second;
    int page = 0;

    /// True while both cards are still on the page the game started on. Otherwise the
    /// judgement is over: the frames go and the game starts afresh.
    bool cardsStillThere()
    {
        if (first && second && form.CurrentPage() == page)
            return true;
        // The frames are left alone while the program closes; the stored game is dropped in either
        // case.
        if (!form.Closing())
            hideFrames();
        clearGame();
        return false;
    }

    /// After a wait: the program closing ends the judgement as well.
    bool stillJudging()
    {
        if (form.Closing()) {
            clearGame();
            return false;
        }
        return cardsStillThere();
    }

    /// Waits with messages until the time has passed or the program is closing.
    bool wait(int ms)
    {
        MemoryGameNeighbours &n = memoryGameNeighbours();
        // Waits in slices so that closing is noticed within about 100 ms: 250 becomes 100, 100 and
        // 50. Zero or a negative time skips the loop and goes straight to the check.
        while (ms > 0 && !form.Closing()) {
            const int step = std::min(ms, 100);
            n.WaitWithMessages(step);
            ms -= step;
        }
        return stillJudging();
    }

    /// Starts the delay timer and waits in 100 ms steps until it has stopped.
    bool waitOutDelay(int ms)
    {
        if (ms <= 0)
            return stillJudging();
        platform::Timer *timer = memoryGameNeighbours().tiMemory();
        timer->setInterval(ms);
        timer->start();
        // The timer stops itself on its first timeout, which ends this loop. While it runs,
        // delayTimerRunning makes both click functions refuse new cards.
        while (timer->isActive() && !form.Closing())
            memoryGameNeighbours().WaitWithMessages(100);
        // The loop may have ended because of closing, with the timer still running, so it is
        // stopped here.
        if (form.Closing())
            timer->stop();
        return stillJudging();
    }
};

void runAnswerTimelines(const core::IniDocument &ini, const QString &page, bool right)
{
    ClickNeighbourServices &click = clickNeighbours();
    // The page has separate keys for right and wrong answers. An empty name means no timeline, and
    // starting comes before stopping.
    const QString start = core::readTimelineName(
        ini, page, right ? core::keys::StartTimelineMemoryR : core::keys::StartTimelineMemoryW);
    if (!start.isEmpty())
        click.StartTimeline(start);
    const QString stop =
        core::readTimelineName(ini, page, right ? core::keys::StopTimelineMemoryR : core::keys::StopTimelineMemoryW);
    if (!stop.isEmpty())
        click.StopTimeline(stop);
}

void hideAnimationPanel(QWidget *card)
{
    if (PMyObject node = ObjectNodeOf(card)) {
        if (node->MultiFunctionPanel)
            node->MultiFunctionPanel->hide();
    }
}

void restoreButtonColours(const core::IniDocument &ini, QWidget *card)
{
    // Cards that are not buttons have no such colours and are passed over.
    auto *button = qobject_cast<controls::TZelbutton *>(card);
    if (!button)
        return;
    const QString name = card->objectName();
    const core::WinColor face = ini.readInteger(name, QStringLiteral("Color"), core::clBtnFace);
    button->setColor(face);
    button->setColorOver(ini.readInteger(name, QStringLiteral("MouseOverColor"), core::clBtnFace));
}

/// Steps after the answer's wait: media stopped, the pair taken off the page or turned back.
void endJudgement(Judgement &j, bool right, bool buttonCards)
{
    TMainForm &form = j.form;
    if (media::EventSoundPlayer *player = form.MediaPlayer1())
        player->stop();
    hideAnimationPanel(j.first);
    hideAnimationPanel(j.second);
    form.CloseAllPageVideos();
    // Closing the videos runs events too.
    if (!j.cardsStillThere())
        return;
    if (!form.Closing()) {
        const core::IniDocument &ini = form.ProjectIni();
        if (right) {
            // The pair must be hidden before AllMemoryPairsFound is asked, because it counts every
            // visible card as not yet found.
            j.first->hide();
            j.second->hide();
            if (buttonCards) {
                restoreButtonColours(ini, j.first);
                restoreButtonColours(ini, j.second);
            }
            if (ScanningServices *scan = scanning())
                scan->ShowScanFrame(false);
            if (AllMemoryPairsFound())
                memoryGameNeighbours().FinishMemoryGame();
            else
                clickNeighbours().ChangePageOnEvent(core::keys::GoToMemoryPageMR);
        } else {
            clickNeighbours().ChangePageOnEvent(core::keys::GoToMemoryPageMW);
            if (buttonCards) {
                hideFrames();
                // With open cards set for the page, a wrong pair keeps its faces showing;
                // otherwise both get their backs again. Only the button colours are restored in
                // both cases.
                if (!ini.readBool(memoryGamePageSection(form), QStringLiteral("MemoryOpenCards"), false)) {
                    memoryGameNeighbours().SetMemoryCardBack(j.first);
                    memoryGameNeighbours().SetMemoryCardBack(j.second);
                }
                restoreButtonColours(ini, j.first);
                restoreButtonColours(ini, j.second);
            }
        }
    }
    hideFrames();
    clearGame();
    RestoreBackgroundVolume();
}

/// Opens the card as first card; true when it was the first.
bool openAsFirstCard(TMainForm &form, QWidget *card, const QString &name, int value)
{
    GameState &g = game();
    // False tells the caller that this click is the second card and must be judged. Nothing has
    // been changed in that case.
    if (g.firstCardOpen)
        return false;
    DrawFirstCardFrame(card);
    g.firstCardOpen = true;
    g.firstCard = card;
    g.firstName = name;
    g.firstValue = value;
    // The page is stored with the card, so later checks can tell whether the player has left it.
    g.page = form.CurrentPage();
    return true;
}

bool delayTimerRunning()
{
    return memoryGameNeighbours().tiMemory()->isActive();
}

} // namespace

MemoryGameNeighbours::~MemoryGameNeighbours() = default;
// The empty defaults let the game run with nothing installed: cards keep their faces, no choice
// appears and the end of the game has no extra effect.
void MemoryGameNeighbours::SetMemoryCardBack(QWidget *) {}
void MemoryGameNeighbours::ShowMemoryChoicePopup(QWidget *, QWidget *) {}
void MemoryGameNeighbours::FinishMemoryGame() {}
int MemoryGameNeighbours::PlayingSoundRemainingMs() { return 0; }
int MemoryGameNeighbours::AnswerSoundLengthMs(const QString &kind)
{
    const qint64 length = core::GetSoundFileLength(EventSoundFile(kind, QString())).milliseconds;
    // Limits the 64-bit length to what an int can hold and turns a negative one into 0.
    // Button1Click takes 0 as no known length.
    return int(std::clamp<qint64>(length, 0, std::numeric_limits<int>::max()));
}
// A negative time becomes 0 first; cast directly to an unsigned number, -1 would mean a wait of
// about 49 days.
void MemoryGameNeighbours::WaitWithMessages(int ms) { platform::WaitWithMessages(quint32(std::max(ms, 0))); }

platform::Timer *MemoryGameNeighbours::tiMemory()
{
    // Made on the first call and then shared by all callers for the rest of the run, so one card
    // delay is active at a time.
    static platform::Timer *timer = [] {
        auto *t = new platform::Timer;
        t->setObjectName(QStringLiteral("tiMemory"));
        // Stopping on the first timeout makes it run once per start. Without this, waitOutDelay
        // would never end by itself.
        QObject::connect(t, &platform::Timer::timeout, t, [t] { t->stop(); });
        return t;
    }();
    return timer;
}

MemoryGameNeighbours &memoryGameNeighbours()
{
    // Used whenever no other object is installed, so callers always get a valid reference.
    static MemoryGameNeighbours memoryGameStandIns;
    return installedMemoryGameNeighbours ? *installedMemoryGameNeighbours : memoryGameStandIns;
}

void setMemoryGameNeighbours(MemoryGameNeighbours *neighbours)
{
    // The caller keeps ownership and must pass null before destroying the object.
    installedMemoryGameNeighbours = neighbours;
}

void DrawFirstCardFrame(QWidget *control)
{
    drawCardFrame(control, QStringLiteral("1"));
}

void DrawSecondCardFrame(QWidget *control)
{
    drawCardFrame(control, QStringLiteral("2"));
}

bool MemoryCardSoundExists(const QString &path)
{
    return core::MemoryCardSoundExists(path);
}

bool AllMemoryPairsFound()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    const core::IniDocument &ini = w->ProjectIni();
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        // A found pair is recognised only by being hidden. Objects without a card value do not
        // count, so a page with no cards gives true.
        if (node->AObject && ini.readInteger(node->Navn, QStringLiteral("MemValue"), 0) != 0
            && node->AObject->isVisible())
            return false;
    }
    return true;
}

void ShowBlendButtons()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->EditMode() || w->Closing())
        return;
    const core::IniDocument &ini = w->ProjectIni();
    const bool doBlend = ini.readBool(QStringLiteral("Project"), QStringLiteral("DoBlend"), true);
    // Showing or hiding a control can run events, so closing is checked again before each object.
    for (PMyObject node = w->FirstObject(); node && !w->Closing(); node = node->PNext) {
        if (!node->AObject)
            continue;
        const std::optional<bool> visible =
            core::BlendButtonVisible(ini.readString(node->Navn, QStringLiteral("Function"), QString()), doBlend);
        // No value means the object's function is not one this rule covers, and its visibility
        // stays as it is.
        if (visible)
            node->AObject->setVisible(*visible);
    }
}

void Button1Click(TMainForm &form, QWidget *sender)
{
    PMyObject node = ObjectNodeOf(sender);
    auto *button = node ? qobject_cast<controls::TZelbutton *>(node->AObject) : nullptr;
    if (!button)
        return;
    const QString name = node->Navn;
    if (!passesCommonEntry(form, name))
        return;
    const core::IniDocument &ini = form.ProjectIni();
    const QString page = memoryGamePageSection(form);
    const int value = ini.readInteger(name, QStringLiteral("MemValue"), 0);
    // A button without a card value only plays its animation, and the next check ends the click.
    // In edit mode it does so as well.
    if (value == 0)
        pageNeighbours().ShowButtonAnimation(button);
    if (form.EditMode() || delayTimerRunning() || value == 0)
        return;
    PlayEventSound(QStringLiteral("MusKlik"), name);

    // Face up: the card's own picture (else none), its caption and its animation.
    const QString face = core::pictures::FindBmpOrPng(form.DataFolder() + QStringLiteral("billeder/") + name);
    if (face != QLatin1String("notfound")) {
        // The default margin is a twentieth of the width, rounded: a button 150 wide gives 7.5 and
        // so 8.
        const int margin = ini.readInteger(name, QStringLiteral("Margen"), int(std::lround(button->width() / 20.0)));
        PlaceButtonImage(false, face, button, margin);
    } else {
        // An empty image removes the picture the card showed before, such as its back.
        button->setButtonPng(QImage());
    }
    button->setCaption(ini.readString(name, QStringLiteral("Caption"), QString()));
    pageNeighbours().ShowButtonAnimation(button);

    if (openAsFirstCard(form, button, name, value))
        return;

    DrawSecondCardFrame(button);
    MemoryGameNeighbours &n = memoryGameNeighbours();
    // A copy, because the waits below let other events run that may clear the shared state. The
    // judgement keeps working with the values it began with.
    const GameState g = game();
    Judgement j{form, g.firstCard, button, g.page};
    const bool waitForSound = ini.readBool(page, QStringLiteral("MemWFSound"), false);
    const int memoryDelay = core::MemoryDelayMs(ini.readInteger(page, QStringLiteral("MemoryDelay"), 2000));
    int delay = memoryDelay;
    // While a click sound still plays, the delay covers what is left of it plus 100 ms, but is
    // never shorter than the timer's interval. With 1200 ms left and an interval of 500 it becomes
    // 1300.
    if (waitForSound && !SoundFree().MouseSoundFree)
        delay = std::max(n.tiMemory()->interval(), n.PlayingSoundRemainingMs() + 100);
    const QString firstHalf = ini.readString(g.firstName, QStringLiteral("MemAorB"), QString());
    const QString secondHalf = ini.readString(name, QStringLiteral("MemAorB"), QString());
    const bool right = core::IsMemoryPair(g.firstValue, firstHalf, value, secondHalf);

    // The wait happens only when the page asks for it and the second card has a sound file of its
    // own. A false result means the judgement has already been cleaned up, so nothing more may be
    // done.
    if (waitForSound
        && MemoryCardSoundExists(form.DataFolder() + QStringLiteral("lyd/") + name + QStringLiteral(".wav"))
        && !j.waitOutDelay(delay))
        return;
    const QString answer = right ? QStringLiteral("MemoryRight") : QStringLiteral("MemoryWrong");
    PlayEventSound(answer, QString());
    runAnswerTimelines(ini, page, right);

    const int memPopup = ini.readInteger(QStringLiteral("Project"), QStringLiteral("MemPopup"), 0);
    // The choice depends on equal values alone, while the answer above also takes the two halves
    // into account.
    if (core::MemoryPopupWanted(memPopup, g.firstValue == value)) {
        // The choice takes the place of the timed wait. The cards may be gone when it returns, so
        // they are checked before going on.
        n.ShowMemoryChoicePopup(j.first, j.second);
        if (!j.cardsStillThere())
            return;
    } else {
        // The cards stay while the answer sounds; a sound of no known length leaves the
        // author's delay, not none.
        if (waitForSound) {
            // A 3500 ms answer sound keeps the cards for 3500 ms; a length of 0 falls back to the
            // page's own delay.
            const int length = n.AnswerSoundLengthMs(answer);
            delay = length > 0 ? length : memoryDelay;
        }
        if (!j.waitOutDelay(delay))
            return;
    }
    endJudgement(j, right, true);
}

void ZelObject1Click(TMainForm &form, QWidget *sender)
{
    PMyObject node = ObjectNodeOf(sender);
    if (!node || !node->AObject)
        return;
    QWidget *card = node->AObject;
    const QString name = node->Navn;
    if (!passesCommonEntry(form, name))
        return;
    const core::IniDocument &ini = form.ProjectIni();
    const QString page = memoryGamePageSection(form);
    const int value = ini.readInteger(name, QStringLiteral("MemValue"), 0);
    // Clicks are also refused while an earlier pair's delay still runs.
    if (form.EditMode() || delayTimerRunning() || value == 0)
        return;
    PlayEventSound(QStringLiteral("MusKlik"), name);

    if (openAsFirstCard(form, card, name, value))
        return;

    DrawSecondCardFrame(card);
    MemoryGameNeighbours &n = memoryGameNeighbours();
    const GameState g = game();
    Judgement j{form, g.firstCard, card, g.page};
    const QString firstHalf = ini.readString(g.firstName, QStringLiteral("MemAorB"), QString());
    const QString secondHalf = ini.readString(name, QStringLiteral("MemAorB"), QString());
    const bool right = core::IsMemoryPair(g.firstValue, firstHalf, value, secondHalf);

    if (ini.readBool(page, QStringLiteral("MemWFSound"), false)) {
        // Waits for the flag itself rather than for a computed time, so the click sound has to be
        // reported as finished before the answer comes.
        while (!SoundFree().MouseSoundFree && !form.Closing())
            n.WaitWithMessages(100);
        if (!j.stillJudging())
            return;
    }
    PlayEventSound(right ? QStringLiteral("MemoryRight") : QStringLiteral("MemoryWrong"), QString());
    runAnswerTimelines(ini, page, right);
    // A timeline is also looked for by a fixed name: a right answer on page 4 starts Right_4, a
    // wrong one Wrong_4.
    clickNeighbours().StartTimeline((right ? QStringLiteral("Right_") : QStringLiteral("Wrong_"))
                                    + QString::number(form.CurrentPage()));

    // The timer outlives the wait by 200 ms, so clicks stay refused until the cards are gone.
    const int delay = core::MemoryDelayMs(ini.readInteger(page, QStringLiteral("MemoryDelay"), 2000));
    if (delay > 0) {
        n.tiMemory()->setInterval(delay);
        n.tiMemory()->start();
    }
    // With a delay of 2000 this waits 1800 ms and the timer stops at 2000. A delay of 200 or less
    // gives no wait at all.
    if (!j.wait(delay - 200))
        return;
    // False leaves out the card backs and button colours, which these objects do not have.
    endJudgement(j, right, false);
}

// The click events the object builders give every button, picture, GIF and shape.
void PageMouseHandlers::Button1Click(QWidget *c)
{
    // The namespace is needed, because inside the class the plain name would find this method
    // instead of the free function.
    editor::Button1Click(m_form, c);
}

void PageMouseHandlers::ZelObject1Click(QWidget *c)
{
    editor::ZelObject1Click(m_form, c);
}

} // namespace quorelle::editor
