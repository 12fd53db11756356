/*
 * Keeps the events of the timeline being edited in one list shared by the whole program and
 * mirrors changes to the project document: a section for each event and one stored string with the
 * names in order. Time is held as pixels, so an event's left edge is its start and the list's
 * order is the order of play. A change of place goes in three steps: move in the list, save the
 * place, sort. Hints and warning marks are not stored; DrawEventLabels works them out again from
 * the list and the document.
 */
#include "editor/events/timelines/timeline_event_list.h"

#include "controls/objects/windows_media_player2.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/write_report.h"
#include "core/play/event_keys.h"
#include "core/play/event_sounds.h"
#include "core/play/transitions/transition_effects.h"
#include "core/project/ini_document.h"
#include "core/project/timeline_store.h"
#include "core/text/translate.h"
#include "editor/common/language/transition_names.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace quorelle::editor {

namespace {

struct EventListState
{
    // Loading appends in the stored order and SortTimelineEvent moves a single entry, so the list
    // is sorted by Left as long as each change of place is followed by a sort.
    QList<TMyEvent> events;
    int nameCounter = 0; // never reset while the program runs
    // Both widths grow through SizeTimelineRuler and are not lowered when an event is removed or
    // moved to the left.
    int timelineEnd = 0;
    int rulerWidth = 0;
};

EventListState &list()
{
    static EventListState s;
    return s;
}

constexpr int kPerSecond = core::kTimelinePixelsPerSecond;

/// An effect's name in the interface's language, as the effect list shows it; a number the
/// list does not hold reads as the plain switch, as it plays.
QString effectNameShown(int effect)
{
    const QStringList names = TransitionNames();
    return names.value(core::checkedTransitionEffect(effect), names.value(0));
}

// Gives the first match or -1. The index holds until the list is next changed, so callers look it
// up again after a sort or a removal.
qsizetype indexOf(const QString &event)
{
    const QList<TMyEvent> &events = list().events;
    for (qsizetype i = 0; i < events.size(); ++i)
        if (events.at(i).Name == event)
            return i;
    return -1;
}

core::IniDocument *project()
{
    MainWindowServices *w = mainWindow();
    return w ? &w->ProjectIni() : nullptr;
}

/// The project file is written after each change; a failed write is told, and the whole
/// document is written again at the next change.
void writeProject(core::IniDocument &ini)
{
    core::ReportWrite(ini.updateFile());
}

int pixels(double ms)
{
    // Rounds to the nearest pixel: 1000 ms gives 30, 2500 ms gives 75, and 50 ms is 1.5 pixels and
    // gives 2.
    return int(std::lround(ms * kPerSecond / 1000.0));
}

/// The three sound copies of an event; none when the names could reach outside `lyd`.
QStringList soundCopies(const QString &timeline, const QString &event)
{
    MainWindowServices *w = mainWindow();
    if (!w || !core::IsStorableTimelineName(timeline) || !core::IsStorableTimelineName(event))
        return {};
    // The folder is joined without a separator, so DataFolder has to end with one. The three paths
    // differ in their extension alone, which AddTimelineEvent relies on when it cuts off the last
    // four characters.
    const QString stem = w->DataFolder() + QStringLiteral("lyd/") + core::TimelineEventSection(timeline, event);
    return {stem + QStringLiteral(".wav"), stem + QStringLiteral(".wma"), stem + QStringLiteral(".mp3")};
}

QString pageTargetText(const QString &info)
{
    bool ok = false;
    const int code = info.toInt(&ok);
    const struct
    {
        int code;
        const char *name;
    } specials[] = {
        {core::kPageBack, "#Sidst besøgte"},        {core::kPageNextInList, "#Frem"},
        {core::kPagePreviousInList, "#Tilbage"},    {core::kPageClosing, "Slut"},
        {core::kPageAfterLastVisit, "#Sidste + 1"}, {core::kPageRandom, "#Tilfældig"},
    };
    // The table is searched after a successful conversion only, since toInt gives 0 for text that
    // is no number. A plain page number is shown as it is, and other text passes through
    // unchanged.
    if (ok)
        for (const auto &s : specials)
            if (s.code == code)
                return QString::fromUtf8(s.name);
    return ok ? QString::number(code) : info;
}

bool isShowHide(const QString &type)
{
    return type == QLatin1String("etShow") || type == QLatin1String("etHide");
}

// These two end the page's run, so DrawEventLabels crosses out what follows them and lets them cut
// off a sound.
bool isStop(const QString &type)
{
    return type == QLatin1String("etClose") || type == QLatin1String("etPageChange");
}

} // namespace

const QList<TMyEvent> &TimelineEvents()
{
    return list().events;
}

int TimelineEnd()
{
    return list().timelineEnd;
}

int TimelineRulerWidth()
{
    return list().rulerWidth;
}

int TimelineEventRow(const QString &eventType)
{
    // Each group has a row of its own, 21 pixels apart: show and hide at 21, sound at 42, page
    // change, link and close at 63, timelines and videos at 84. Another type gets 30.
    const QStringList rows[] = {
        {QStringLiteral("etShow"), QStringLiteral("etHide")},
        {QStringLiteral("etSound")},
        {QStringLiteral("etPageChange"), QStringLiteral("etLink"), QStringLiteral("etClose")},
        {QStringLiteral("etTimeline"), QStringLiteral("etStopTimeline"), QStringLiteral("etStartVideo"),
         QStringLiteral("etStartNewVideo")},
    };
    for (int row = 0; row < 4; ++row)
        if (rows[row].contains(eventType))
            return 21 + 21 * row;
    return 30;
}

bool AddTimelineEvent(const QString &eventType, const QString &info, const QString &timeline,
                      const QString &otherProject)
{
    core::IniDocument *ini = project();
    if (!ini || timeline.isEmpty()) {
        core::dialogs().information(core::TranslateText("Opret eller vælg først en tidslinie"));
        return false;
    }
    EventListState &s = list();
    // Counts up to the first free number: with E0 and E1 in the list the new event becomes E2. The
    // search sees the loaded list alone, so the timeline's events must be loaded before one is
    // added, or a stored section could be written over.
    QString name = QStringLiteral("E%1").arg(s.nameCounter);
    while (indexOf(name) >= 0)
        name = QStringLiteral("E%1").arg(++s.nameCounter);
    const QString section = core::TimelineEventSection(timeline, name);

    TMyEvent e;
    e.Name = name;
    e.EventType = eventType;
    int seconds = 0;
    if (eventType == QLatin1String("etSound")) {
        // The sound is copied before anything is stored: an event whose sound is missing
        // would play nothing without saying so.
        const QStringList copies = soundCopies(timeline, name);
        // The first copy ends in ".wav"; those four characters give way to the source's own
        // extension, so "ding.mp3" is stored with ".mp3".
        const QString target = copies.isEmpty() ? QString()
                                                : copies.first().chopped(4) + QLatin1Char('.') + QFileInfo(info).suffix();
        // QFile::copy refuses to write over an existing file, and a read-only one may resist
        // removal, so an old copy is made writable and removed first.
        if (!target.isEmpty() && QFile::exists(target)) {
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
            QFile::remove(target);
        }
        if (target.isEmpty() || !QFile::copy(info, target)) {
            core::dialogs().warning(core::TranslateText("Lyden kan ikke kopieres til projektet: ") + info);
            return false;
        }
        seconds = core::GetSoundFileLength(target).seconds;
    }

    // The event must be in the list before its place is saved, because SaveTimelineEventPlace
    // looks it up by name. The reference to it is good until the sort below moves the entries.
    s.events.append(e);
    TMyEvent &added = s.events.last();
    ini->writeString(section, QStringLiteral("EType"), eventType);
    if (eventType == QLatin1String("etSound")) {
        // The length is kept before the picture gets its least width: a sound of 0 whole seconds
        // has RealLength 0 but is drawn 15 pixels wide.
        added.Width = seconds * kPerSecond;
        added.RealLength = added.Width;
        // Stored as "ding.mp3 - 12 sec."; the timeline window later takes the file's extension
        // from the part before " - ", so the two must change together.
        ini->writeString(section, QStringLiteral("TimelineInfo"),
                         QFileInfo(info).fileName() + QStringLiteral(" - ") + QString::number(added.Width / kPerSecond)
                             + QStringLiteral(" sec."));
        added.Width = std::max(added.Width, 15);
    } else if (eventType == QLatin1String("etStartNewVideo")) {
        // The player's present duration is stored in the object's own section before
        // VideoTrackLength is asked. When no such player is found on the page, the value already
        // in the document is used.
        QObject *found = nullptr;
        if (FindMainFormControl(info, &found)) {
            if (auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(found))
                ini->writeInteger(info, QStringLiteral("TrackLength"), core::roundHalfEven(video->duration()));
        }
        added.RealLength = core::VideoTrackLength(*ini, info) * kPerSecond;
        added.Width = std::max(added.RealLength, 29);
        ini->writeString(section, QStringLiteral("TimelineInfo"), info);
    } else if (eventType == QLatin1String("etPageChange")) {
        // The key is removed rather than left alone, since a reader takes a missing key as an
        // empty name, meaning this project.
        if (otherProject.isEmpty())
            ini->deleteKey(section, QStringLiteral("TimelineInfo_2P"));
        else
            ini->writeString(section, QStringLiteral("TimelineInfo_2P"), otherProject);
        ini->writeString(section, QStringLiteral("TimelineInfo"), info);
    } else {
        ini->writeString(section, QStringLiteral("TimelineInfo"), info);
    }
    ini->writeInteger(section, QStringLiteral("ActivePage"), mainWindow()->CurrentPage());
    // Pixel 31 is second 1 plus one pixel, the same offset the window uses when it turns typed
    // seconds into a place.
    added.Left = 31;
    added.Top = TimelineEventRow(eventType);
    SaveTimelineEventPlace(name, timeline);
    // Needed besides the sort, which returns without writing when the list holds a single event.
    WriteTimelineEventList(timeline);
    SortTimelineEvent(name, timeline);
    SizeTimelineRuler();
    return true;
}

void LoadTimelineEvents(const QString &timeline, bool listOnly)
{
    core::IniDocument *ini = project();
    if (!ini)
        return;
    // The list is not emptied here, so a caller that wants this timeline alone clears it first, as
    // EditTimeline does. Every event loaded also writes the stored names again, which are complete
    // once the last one is in.
    for (const QString &event : core::TimelineEventNames(*ini, timeline))
        LoadTimelineEvent(event, timeline, listOnly);
}

void LoadTimelineEvent(const QString &event, const QString &timeline, bool listOnly)
{
    core::IniDocument *ini = project();
    if (!ini)
        return;
    TMyEvent e;
    e.Name = event;
    list().events.append(e);
    WriteTimelineEventList(timeline);
    // Such an entry has a name and the struct's defaults; its EventType stays empty.
    if (listOnly)
        return;
    TMyEvent &loaded = list().events.last();
    const QString section = core::TimelineEventSection(timeline, event);
    loaded.EventType = ini->readString(section, QStringLiteral("EType"), QStringLiteral("etNone"));
    loaded.Width = ini->readInteger(section, QStringLiteral("Width"), 29);
    loaded.Left = ini->readInteger(section, QStringLiteral("Left"), 31);
    loaded.Top = ini->readInteger(section, QStringLiteral("Top"), 30);
    const QString &type = loaded.EventType;
    const int effect = ini->readInteger(section, QStringLiteral("Effect"), 0);
    const bool video = type == QLatin1String("etStartVideo") || type == QLatin1String("etStartNewVideo");
    // The event's TimelineInfo names the video object, whose section holds the length in seconds;
    // 25 is taken when none is stored, giving 750 pixels. For other types the value is not used.
    const int trackLength =
        ini->readInteger(ini->readString(section, QStringLiteral("TimelineInfo"), QString()), QStringLiteral("TrackLength"), 25);
    // With an effect the picture's width shows how long the effect takes, whatever width was
    // stored: a show event of 2000 ms becomes 60 pixels. With effect 0 the stored width stays.
    if (type == QLatin1String("etShow") && effect != 0)
        loaded.Width = pixels(ini->readInteger(section, QStringLiteral("EffectTime"), 1000));
    else if (type == QLatin1String("etHide") && effect != 0)
        loaded.Width = pixels(ini->readInteger(section, QStringLiteral("EffectTime"), 5000));
    else if (video)
        loaded.Width = trackLength * kPerSecond;
    loaded.Width = std::max(loaded.Width, 30);

    if (type == QLatin1String("etSound"))
        loaded.RealLength = loaded.Width;
    else if (isShowHide(type))
        loaded.RealLength = effect == 0 ? -1 : pixels(ini->readInteger(section, QStringLiteral("EffectTime"), 1000));
    else if (video)
        loaded.RealLength = trackLength * kPerSecond;
    else
        loaded.RealLength = -1;
    SizeTimelineRuler();
}

void SaveTimelineEventPlace(const QString &event, const QString &timeline, int scrollLeft)
{
    core::IniDocument *ini = project();
    const qsizetype i = indexOf(event);
    if (!ini || i < 0)
        return;
    const TMyEvent &e = list().events.at(i);
    const QString section = core::TimelineEventSection(timeline, event);
    ini->writeInteger(section, QStringLiteral("Width"), e.Width);
    // For a Left measured in a scrolled view the scroll position is added; the default 0 suits
    // places measured on the axis itself.
    ini->writeInteger(section, QStringLiteral("Left"), e.Left + scrollLeft);
    ini->writeInteger(section, QStringLiteral("Top"), e.Top);
    writeProject(*ini);
}

// Touches the list alone: the new place is lost unless SaveTimelineEventPlace follows. A negative
// top keeps the row.
void MoveTimelineEvent(const QString &event, int left, int top)
{
    const qsizetype i = indexOf(event);
    if (i < 0)
        return;
    list().events[i].Left = left;
    if (top >= 0)
        list().events[i].Top = top;
}

// Assumes the other events are already in order. With starts 31, 91 and 151, an event moved to 91
// goes in before the one already there, and one moved to 200 goes last.
void SortTimelineEvent(const QString &event, const QString &timeline)
{
    QList<TMyEvent> &events = list().events;
    const qsizetype i = indexOf(event);
    if (events.size() < 2 || i < 0)
        return;
    const TMyEvent moved = events.takeAt(i);
    // Before the first event that starts at the same time or later.
    const auto place = std::find_if(events.begin(), events.end(), [&](const TMyEvent &e) { return e.Left >= moved.Left; });
    events.insert(place, moved);
    WriteTimelineEventList(timeline);
    SizeTimelineRuler();
}

// The stored order is the list's order, so this has to come after a sort, not before.
void WriteTimelineEventList(const QString &timeline)
{
    core::IniDocument *ini = project();
    if (!ini || timeline.isEmpty())
        return;
    QStringList names;
    for (const TMyEvent &e : std::as_const(list().events))
        names << e.Name;
    core::WriteTimelineEventNames(*ini, timeline, names);
    writeProject(*ini);
}

// Leaves the timeline's stored name list as it was; a caller that removes a single event writes it
// afterwards, as DeleteSelectedEvent does.
void RemoveTimelineEvent(const QString &event, bool erase, const QString &timeline)
{
    const qsizetype i = indexOf(event);
    if (i < 0)
        return;
    list().events.removeAt(i);
    core::IniDocument *ini = project();
    if (erase && ini) {
        const QString section = core::TimelineEventSection(timeline, event);
        // The type is read from the document, since an entry loaded by name only has none, and
        // this must happen before the section is erased.
        if (ini->readString(section, QStringLiteral("EType"), QStringLiteral("etNone")) == QLatin1String("etSound"))
            for (const QString &file : soundCopies(timeline, event))
                QFile::remove(file);
        ini->eraseSection(section);
        writeProject(*ini);
    }
}

void ClearTimelineEvents(bool erase, const QString &timeline)
{
    QList<TMyEvent> &events = list().events;
    while (!events.isEmpty())
        RemoveTimelineEvent(events.last().Name, erase, timeline);
    core::IniDocument *ini = project();
    if (erase && ini && !timeline.isEmpty()) {
        ini->eraseSection(timeline);
        writeProject(*ini);
    }
}

// Goes through the events once in order of start and carries what earlier events mean for later
// ones, so an unsorted list would give wrong marks. Later checks replace the third hint line of
// earlier ones; standing after a page change or a close comes last and wins.
void DrawEventLabels(const QString &timeline, const QStringList &pageObjects, const QStringList &pageTimelines)
{
    core::IniDocument *ini = project();
    if (!ini)
        return;
    QList<TMyEvent> &events = list().events;
    // The stretch of axis in which effects run; -1 lies before every event, so the first effect
    // opens a new stretch.
    int windowStart = -1;
    int windowEnd = -1;
    bool afterStop = false;
    bool warnNext = false;
    for (qsizetype i = 0; i < events.size(); ++i) {
        TMyEvent &e = events[i];
        const QString section = core::TimelineEventSection(timeline, e.Name);
        const QString info = ini->readString(section, QStringLiteral("TimelineInfo"), QString());
        const QString &type = e.EventType;
        e.WarningMark = false;
        e.BlueCross = false;
        e.CutFrom = -1;

        QString first;
        if (type == QLatin1String("etShow"))
            first = core::TranslateText("Vis objekt: ") + info;
        else if (type == QLatin1String("etHide"))
            first = core::TranslateText("Skjul objekt: ") + info;
        else if (type == QLatin1String("etPageChange"))
            first = core::TranslateText("Sideskift til: ") + pageTargetText(info);
        else if (type == QLatin1String("etSound"))
            first = core::TranslateText("Afspil lyd: ") + (info.isEmpty() ? QStringLiteral("test") : info);
        else if (type == QLatin1String("etLink"))
            first = core::TranslateText("Link til: ") + info;
        else if (type == QLatin1String("etClose"))
            first = core::TranslateText("Luk projektet.");
        else if (type == QLatin1String("etTimeline"))
            first = core::TranslateText("Start tidslinie: ") + info;
        else if (type == QLatin1String("etStopTimeline"))
            first = core::TranslateText("Stop tidslinie: ") + info;
        else if (type == QLatin1String("etStartVideo"))
            first = core::TranslateText("Start video");
        else if (type == QLatin1String("etStartNewVideo"))
            first = core::TranslateText("Start video: ") + info;

        QString second;
        const int effectTime = ini->readInteger(section, QStringLiteral("EffectTime"), 0);
        if (isShowHide(type))
            second = core::TranslateText("Effekt: ")
                     + effectNameShown(ini->readInteger(section, QStringLiteral("Effect"), 0))
                     + QLatin1Char('\n') + core::TranslateText("Effekttid: ") + QString::number(effectTime) + QStringLiteral(" ms");
        else if (type == QLatin1String("etSound"))
            second = core::TranslateText("Varighed: ") + QString::number(e.RealLength / double(kPerSecond)) + QStringLiteral(" sec\n");

        bool effectWarning = warnNext;
        if (isShowHide(type) && effectTime != 0) {
            const int end = e.Left + pixels(effectTime);
            // Overlapping effects join into one stretch. A show at 31 lasting 2000 ms covers 31 to
            // 91; a hide at 61 lasting 3000 ms stretches that to 151, and an event at 100 is then
            // warned about. An effect that starts after the end opens a new stretch.
            if (windowEnd < e.Left) {
                windowStart = e.Left;
                windowEnd = end;
            } else if (e.Left >= windowStart) {
                windowEnd = std::max(windowEnd, end);
            }
        }
        if (e.Left > windowStart && e.Left < windowEnd)
            effectWarning = true;

        QString third;
        if (type == QLatin1String("etTimeline") && i + 1 < events.size())
            third = core::TranslateText("Efterfølgende hændelser kan\nblive forstyrret af hændelser\ni denne tidslinie");
        if (effectWarning) {
            e.WarningMark = true;
            third = core::TranslateText("NB!! Et andet objekt er ved at blive skjult eller vist med en effekt.") + QLatin1Char('\n')
                    + core::TranslateText("Denne hændelse startes først, når det er afsluttet.");
        }
        if (type == QLatin1String("etSound")) {
            // The whole list is searched, though just sounds, page changes and closes can cut a
            // sound. Both bounds are strict, so an event starting at the same pixel does not
            // count.
            for (const TMyEvent &other : std::as_const(events)) {
                if (&other == &e || !(other.EventType == QLatin1String("etSound") || isStop(other.EventType)))
                    continue;
                if (other.Left > e.Left && other.Left < e.Left + e.Width) {
                    // The nearest cut is kept: for a sound at 31 and 300 pixels wide, a page
                    // change at 121 gives 90, and another sound at 181 does not change that.
                    e.CutFrom = e.CutFrom < 0 ? other.Left - e.Left : std::min(e.CutFrom, other.Left - e.Left);
                    third = core::TranslateText("Lyden afbrydes af anden hændelse");
                }
            }
        }
        if ((type == QLatin1String("etTimeline") || type == QLatin1String("etStopTimeline"))
            && !pageTimelines.contains(info)) {
            e.WarningMark = true;
            third = core::TranslateText("Denne tidslinie er blevet slettet");
        }
        if (isShowHide(type)) {
            // Spaces are taken out before the lookup, so the stored text may have them while the
            // page's names do not.
            QString name = info;
            name.remove(QLatin1Char(' '));
            if (!pageObjects.contains(name)) {
                e.WarningMark = true;
                third = type == QLatin1String("etHide") ? core::TranslateText("Det objekt der skulle skjules eksisterer ikke længere")
                                                        : core::TranslateText("Det objekt der skulle vises eksisterer ikke længere");
            }
        }
        if (afterStop) {
            e.BlueCross = true;
            third = core::TranslateText("NB!! Hændelsen ligger efter et \"sideskift\"") + QLatin1Char('\n')
                    + core::TranslateText("eller \"lukning\" og udføres derfor ikke!");
        }
        // Set after the check above, so the stopping event itself gets no cross, but one sorted
        // behind it at the same pixel does.
        if (isStop(type))
            afterStop = true;
        // Adds the case the stretch test leaves out: a following event that starts at the very
        // pixel where this effect starts.
        warnNext = isShowHide(type) && e.RealLength != -1 && i + 1 < events.size()
                   && events.at(i + 1).Left < e.Left + e.RealLength;
        // Trimming removes the line breaks left by empty parts at the end; a lone first line stays
        // one line.
        e.Hint = (first + QLatin1Char('\n') + second + QLatin1Char('\n') + third).trimmed();
    }
}

void SizeTimelineRuler(int clientWidth)
{
    EventListState &s = list();
    // An event at 301 that is 60 wide puts the end at 361 and the ruler at 461, leaving 100 pixels
    // of free axis behind it. The play line stops once it has passed the end.
    for (const TMyEvent &e : std::as_const(s.events)) {
        s.timelineEnd = std::max(s.timelineEnd, e.Left + e.Width);
        s.rulerWidth = std::max(s.rulerWidth, e.Left + e.Width + 100);
    }
    s.rulerWidth = std::max(s.rulerWidth, clientWidth);
}

} // namespace quorelle::editor
