/*
 * Works out what a task template writes into a project before anything is written. The plan
 * functions take names, places and the page, and fill a TaskPlan with ordered keys, placements and
 * the feedback timelines wanted; ApplyTaskKeys then carries a key list over to the project. All
 * key lists are built through TaskKeyList, and their order counts, since a later entry for the
 * same key overrides an earlier one. The spelling functions lay out a page within its size and
 * give the keys for its parts one at a time. The look of the template buttons is kept in the
 * settings instead, apart from the plans.
 */
#include "core/templates/task_templates.h"

#include "core/base/numbers.h"
#include "core/base/project_scale.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"

#include <QPoint>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorelle::core {

namespace {

// Shared by the reader and the writer of the button look, so that both address the same section.
const QString kTemplateLookSection = QStringLiteral("QTB/AutButton");

QString taskBool(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString taskRightTimeline(int page)
{
    return FeedbackTimelineName(FeedbackTimeline::Right, page);
}

QString taskPointTimeline(int page)
{
    return FeedbackTimelineName(FeedbackTimeline::Point, page);
}

/// Collects a plan's keys in the order the command writes them.
class TaskKeyList
{
public:
    // Keeps a reference and no list of its own: what is set here lands directly in the caller's
    // list, which therefore has to outlive this object.
    explicit TaskKeyList(QList<TaskKey> &keys) : m_keys(keys) {}
    // Appends without looking for an earlier entry of the same key, so a key set twice is in the
    // list twice and the later one decides.
    void set(const QString &section, const QString &key, const QString &value)
    {
        m_keys.append({section, key, value, false});
    }
    void setBool(const QString &section, const QString &key, bool value) { set(section, key, taskBool(value)); }
    void setInt(const QString &section, const QString &key, int value) { set(section, key, QString::number(value)); }
    // An erase is an entry of its own and takes its turn among the writes: a set that follows it
    // brings the key back.
    void erase(const QString &section, const QString &key) { m_keys.append({section, key, QString(), true}); }
    void rect(const QString &section, const TaskRect &r)
    {
        setInt(section, QStringLiteral("left"), r.left);
        setInt(section, QStringLiteral("top"), r.top);
        setInt(section, QStringLiteral("height"), r.height);
        setInt(section, QStringLiteral("width"), r.width);
    }

private:
    QList<TaskKey> &m_keys;
};

/// The page keys of a judged task: its point events, their number and the point
/// timeline that turns the page once all have scored.
void taskScoreKeys(TaskKeyList &out, int page, const QStringList &events, int maxPoint)
{
    const QString side = pageSection(page);
    // Joined with blanks, the form SplitPointEvents takes apart again, so an event name must not
    // hold a blank itself.
    out.set(side, keys::PEvents, events.join(QLatin1Char(' ')));
    out.setInt(side, keys::MaxPoint, maxPoint);
    out.set(side, keys::StartTimelineOnScore, taskPointTimeline(page));
}

// Both keys go to the project's section and not to the page's, so they are not bound to the page
// the task is made on.
void taskDropSettings(TaskKeyList &out)
{
    out.setBool(QStringLiteral("Project"), keys::LockOnDrop, true);
    out.setBool(QStringLiteral("Project"), keys::DDCenter, true);
}

/// Appends the events not listed yet; returns how many were added. Each event scores once
/// per visit, so an event listed twice would raise the maximum past what can be reached.
int appendNewTaskEvents(QStringList &events, const QStringList &added)
{
    QSet<QString> listed(events.cbegin(), events.cend());
    int count = 0;
    for (const QString &event : added) {
        if (listed.contains(event))
            continue;
        // The set grows along with the list, so a name that comes twice in `added` is counted once
        // as well: [A_T] with A_T, B_T and B_T added returns 1.
        listed.insert(event);
        events << event;
        ++count;
    }
    return count;
}

// For tasks in which no step starts the wrong timeline: the series of hotspots and the drag tasks.
// Right and point stay on through the defaults of FeedbackChoice.
FeedbackChoice rightAndPointFeedback()
{
    FeedbackChoice choice;
    choice.wrong = false;
    return choice;
}

// Gives a default rectangle when there are fewer rectangles than objects. Only the upper end is
// checked, so the index must not be negative.
TaskRect taskRectAt(const QList<TaskRect> &rects, int index)
{
    return index < rects.size() ? rects[index] : TaskRect();
}

} // namespace

// Answers what the plan would leave in the key once applied, so the whole list is read and the
// last match wins: set "1", then erase gives nothing, erase, then set "1" gives "1". Nothing is
// also the answer for a key the plan doesn't touch; erases() tells the two apart.
std::optional<QString> TaskPlan::value(const QString &section, const QString &key) const
{
    std::optional<QString> found;
    for (const TaskKey &k : keys) {
        if (k.section.compare(section, Qt::CaseInsensitive) != 0 || k.key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        if (k.erase)
            found.reset();
        else
            found = k.value;
    }
    return found;
}

// Goes by the last match like value(), so a key that is erased and then set again doesn't count as
// erased.
bool TaskPlan::erases(const QString &section, const QString &key) const
{
    bool erased = false;
    for (const TaskKey &k : keys)
        if (k.section.compare(section, Qt::CaseInsensitive) == 0 && k.key.compare(key, Qt::CaseInsensitive) == 0)
            erased = k.erase;
    return erased;
}

// Each of the four keys has its own fallback of 100, so an object with only its place stored still
// gets a size.
TaskRect StoredTaskRect(const IniDocument &project, const QString &object)
{
    TaskRect r;
    r.left = project.readInteger(object, QStringLiteral("left"), 100);
    r.top = project.readInteger(object, QStringLiteral("top"), 100);
    r.width = project.readInteger(object, QStringLiteral("width"), 100);
    r.height = project.readInteger(object, QStringLiteral("height"), 100);
    return r;
}

// Runs strictly from front to back, which is what makes value() and erases() right about the
// outcome.
void ApplyTaskKeys(IniDocument &project, const QList<TaskKey> &keys)
{
    for (const TaskKey &k : keys) {
        if (k.erase)
            project.deleteKey(k.section, k.key);
        else
            project.writeString(k.section, k.key, k.value);
    }
}

// How many new objects a command needs names for before HideShowPlan is called. The two hide
// commands make the selected objects themselves the thing to click; the others lay one hotspot or
// frame per selected object.
int HideShowGeneratedCount(HideShowCommand command, int selected)
{
    switch (command) {
    case HideShowCommand::HideOnClickRight:
    case HideShowCommand::HideOnClickWrong:
        return 0;
    default:
        return selected;
    }
}

// Builds the plan for one command from the selection, whose order pairs each object with the
// generated name and the rectangle of the same index. The click commands for right also write the
// page's score keys; those for wrong, the toggle and the two series leave the page's points alone.
TaskPlan HideShowPlan(HideShowCommand command, const HideShowInput &in)
{
    TaskPlan plan;
    TaskKeyList out(plan.keys);
    const int n = in.selection.size();
    const QString right = taskRightTimeline(in.page);
    const QString wrong = FeedbackTimelineName(FeedbackTimeline::Wrong, in.page);
    const QString locked = QStringLiteral("Locked");
    // A missing name comes back empty instead of reading past the list, so the caller has to
    // supply as many names as HideShowGeneratedCount says.
    const auto generated = [&in](int k) { return in.generated.value(k); };

    switch (command) {
    case HideShowCommand::ShowOnRightClick:
    case HideShowCommand::ShowOnWrongClick: {
        const bool judgedRight = command == HideShowCommand::ShowOnRightClick;
        QStringList events;
        for (int k = 0; k < n; ++k) {
            const QString &object = in.selection[k];
            const QString made = generated(k);
            // A frame is drawn: behind the object it shows, or it would cover it.
            plan.placements.append({made, taskRectAt(in.rects, k), in.frames});
            // A right click uses the hotspot up by letting it hide itself. For a wrong click this
            // key isn't written, so the plan doesn't take the hotspot away.
            if (judgedRight)
                out.set(made, keys::MusKlikSkjul, made);
            out.set(made, keys::MusKlikVis, object);
            if (in.response)
                out.set(made, keys::StartTimelineMusKlik, judgedRight ? right : wrong);
            out.setBool(made, locked, true);
            // The object starts out hidden, as the click on its hotspot is what shows it.
            out.setBool(object, keys::VisObjekt, false);
            out.setBool(object, locked, true);
            // The event carries the name of the thing that is clicked, here the hotspot; in the
            // hide commands below it is the object itself.
            events << made + QStringLiteral("_MK");
        }
        // One point per selected object. The page's earlier point events are replaced, not added
        // to.
        if (judgedRight)
            taskScoreKeys(out, in.page, events, n);
        plan.wait = !judgedRight;
        plan.feedback = FeedbackChoice();
        break;
    }
    case HideShowCommand::HideOnClickRight:
    case HideShowCommand::HideOnClickWrong: {
        const bool judgedRight = command == HideShowCommand::HideOnClickRight;
        QStringList events;
        for (const QString &object : in.selection) {
            // An earlier command may have left the object hidden at the start, and then there
            // would be nothing to click. Erasing the key takes that state away.
            out.erase(object, keys::VisObjekt);
            out.set(object, keys::MusKlikSkjul, object);
            if (in.response)
                out.set(object, keys::StartTimelineMusKlik, judgedRight ? right : wrong);
            out.setBool(object, locked, true);
            events << object + QStringLiteral("_MK");
        }
        if (judgedRight)
            taskScoreKeys(out, in.page, events, n);
        plan.wait = true;
        plan.feedback = FeedbackChoice();
        break;
    }
    // Object and frame take turns: each one's click hides itself and shows the other. The frame is
    // visible at first and the object hidden, so the two are never set to start in the same state.
    // No timeline is started by these clicks.
    case HideShowCommand::Toggle:
        for (int k = 0; k < n; ++k) {
            const QString &object = in.selection[k];
            const QString made = generated(k);
            // Always placed behind the object, whatever in.frames says, because both share the
            // same rectangle.
            plan.placements.append({made, taskRectAt(in.rects, k), true});
            out.set(made, keys::MusKlikSkjul, made);
            out.set(made, keys::MusKlikVis, object);
            out.setBool(made, keys::VisObjekt, true);
            out.setBool(made, locked, true);
            out.set(object, keys::MusKlikSkjul, object);
            out.set(object, keys::MusKlikVis, made);
            out.setBool(object, keys::VisObjekt, false);
            out.setBool(object, locked, true);
        }
        break;
    case HideShowCommand::SeriesHidePrevious:
    case HideShowCommand::SeriesKeepPrevious: {
        const bool hidePrevious = command == HideShowCommand::SeriesHidePrevious;
        // Only the first hotspot is there when the page opens; each click reveals the
        // object under it and the next hotspot.
        for (int k = 0; k < n; ++k) {
            const QString made = generated(k);
            plan.placements.append({made, taskRectAt(in.rects, k), false});
            if (k > 0)
                out.setBool(made, keys::VisObjekt, false);
            out.setBool(in.selection[k], keys::VisObjekt, false);
            out.setBool(in.selection[k], locked, true);
            out.setBool(made, locked, true);
        }
        // Links the hotspots into a chain. With objects A, B, C and hotspots H1, H2, H3, a click
        // on H1 shows "A H2", one on H2 shows "B H3" and one on H3 shows "C". Where the previous
        // object is to go, H2 hides "H2 A" and H3 hides "H3 B".
        for (int k = 0; k < n; ++k) {
            const QString made = generated(k);
            // The last hotspot has no successor to reveal. Its click ends the series, so with
            // response it starts the point timeline, which turns the page, in place of the right
            // one.
            if (k < n - 1) {
                out.set(made, keys::MusKlikVis, in.selection[k] + QLatin1Char(' ') + generated(k + 1));
                if (in.response)
                    out.set(made, keys::StartTimelineMusKlik, right);
            } else {
                out.set(made, keys::MusKlikVis, in.selection[k]);
                // Without response the author chose no points and no page change: a point
                // timeline left from an earlier run must not turn the page.
                if (in.response)
                    out.set(made, keys::StartTimelineMusKlik, taskPointTimeline(in.page));
            }
            // The first hotspot has no object before it and hides only itself in both commands.
            if (hidePrevious && k > 0)
                out.set(made, keys::MusKlikSkjul, made + QLatin1Char(' ') + in.selection[k - 1]);
            else
                out.set(made, keys::MusKlikSkjul, made);
            // Without response no timeline is started by the click, so the hotspots are handed
            // back by name for the right sound.
            if (!in.response)
                plan.rightSoundObjects << made;
        }
        plan.wait = true;
        // Without response no hotspot refers to a timeline, so the plan's feedback is left as it
        // was constructed.
        if (in.response)
            plan.feedback = rightAndPointFeedback();
        break;
    }
    }
    return plan;
}

// Skipping empty parts matters for a page without points: an empty string would otherwise split
// into one event with an empty name. Doubled blanks are harmless for the same reason.
QStringList SplitPointEvents(const QString &stored)
{
    return stored.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Reads what a page has scored so far, to be handed to SameTargetPlan or AnyTargetPlan as
// `before`. A page without these keys counts as no events and a maximum of 0.
TaskPageScore StoredPageScore(const IniDocument &project, int page)
{
    TaskPageScore score;
    const QString side = pageSection(page);
    score.events = SplitPointEvents(project.readString(side, keys::PEvents, QString()));
    score.maxPoint = project.readInteger(side, keys::MaxPoint, 0);
    return score;
}

// Makes the object selected last the target of all the others, so the order of selection decides.
// Points are added to those the page already has, which lets several targets be made on one page
// by running the command once for each.
TaskPlan SameTargetPlan(int page, const QStringList &selection, const TaskPageScore &before)
{
    TaskPlan plan;
    plan.wait = true;
    // A target needs at least one object to be dragged to it; with fewer than two selected the
    // plan holds no keys and leaves the page as it is.
    if (selection.size() < 2)
        return plan;
    TaskKeyList out(plan.keys);
    const QString target = selection.last();
    QStringList added;
    for (int k = 0; k < selection.size() - 1; ++k) {
        const QString &object = selection[k];
        out.set(object, keys::DDTargets, target);
        // The dropped object hides itself on the target. The key's name contains the target, so
        // the setting belongs to this pair only.
        out.set(object, keys::DD_Skjul(target), object);
        out.set(object, keys::DD_StartTimeline(target), taskRightTimeline(page));
        out.setBool(object, keys::Dragable, true);
        added << object + QLatin1Char('_') + target;
    }
    QStringList events = before.events;
    // Only events that are new raise the maximum. A page with A_T, B_T and 2 points gets 4 from
    // dropping C and D on T; running the same selection once more adds nothing and the maximum
    // stays 4.
    const int count = appendNewTaskEvents(events, added);
    taskScoreKeys(out, page, events, before.maxPoint + count);
    taskDropSettings(out);
    plan.feedback = rightAndPointFeedback();
    return plan;
}

// Gives each object a hotspot of its own where the object lies now, and that hotspot is its only
// target. Unlike SameTargetPlan it takes no earlier score, so the page's events and maximum are
// written anew with one point per object.
TaskPlan OwnTargetPlan(int page, const QStringList &selection, const QList<TaskRect> &rects,
                       const QStringList &hotspots)
{
    TaskPlan plan;
    TaskKeyList out(plan.keys);
    QStringList events;
    for (int k = 0; k < selection.size(); ++k) {
        const QString &object = selection[k];
        const QString hotspot = hotspots.value(k);
        plan.placements.append({hotspot, taskRectAt(rects, k), false});
        out.set(object, keys::DD_StartTimeline(hotspot), taskRightTimeline(page));
        out.set(object, keys::DDTargets, hotspot);
        out.setBool(object, keys::Dragable, true);
        events << object + QLatin1Char('_') + hotspot;
    }
    taskDropSettings(out);
    taskScoreKeys(out, page, events, selection.size());
    plan.wait = true;
    plan.feedback = rightAndPointFeedback();
    return plan;
}

// Lays a hotspot on the place of each object and lets every object go to every hotspot. All pairs
// are therefore listed as events: three objects give nine events, while the maximum is three, one
// for each object.
TaskPlan AnyTargetPlan(int page, const QStringList &selection, const QList<TaskRect> &rects,
                       const QStringList &hotspots, const TaskPageScore &before)
{
    TaskPlan plan;
    TaskKeyList out(plan.keys);
    const QString right = taskRightTimeline(page);
    // Names beyond the selection are cut off, since a hotspot without a placement must not turn up
    // among the targets.
    const QStringList made = hotspots.mid(0, selection.size());
    for (int k = 0; k < selection.size(); ++k) {
        const QString &object = selection[k];
        plan.placements.append({made.value(k), taskRectAt(rects, k), false});
        out.set(object, keys::DD_StartTimeline(made.value(k)), right);
        out.setBool(object, keys::Dragable, true);
        out.setBool(object, keys::JumpBack, true);
    }
    QStringList added;
    added.reserve(selection.size() * made.size());
    for (const QString &object : selection)
        for (const QString &hotspot : made)
            added << object + QLatin1Char('_') + hotspot;
    QStringList events = before.events;
    // The number of added events isn't needed here, because the maximum follows the number of
    // objects and not the number of pairs.
    appendNewTaskEvents(events, added);
    const QString targets = made.join(QLatin1Char(' '));
    for (const QString &object : selection) {
        out.set(object, keys::DDTargets, targets);
        // Each object needs this key for each hotspot. The one for its own hotspot is already in
        // the list with the same value, so repeating it changes nothing.
        for (const QString &hotspot : made)
            out.set(object, keys::DD_StartTimeline(hotspot), right);
    }
    taskDropSettings(out);
    taskScoreKeys(out, page, events, selection.size());
    plan.wait = true;
    plan.feedback = rightAndPointFeedback();
    return plan;
}

// Compares each field by hand, so a field added to the look has to be added here too, or two looks
// differing only in it would count as equal.
bool TemplateButtonLook::operator==(const TemplateButtonLook &o) const
{
    return fontColor == o.fontColor && fontSize == o.fontSize && fontName == o.fontName &&
           fontCharset == o.fontCharset && fontStyle == o.fontStyle && caption == o.caption && color == o.color &&
           showBorder == o.showBorder && mouseOverColor == o.mouseOverColor;
}

// Each value falls back to the one in `d` by itself, so a partly filled section still gives a
// complete look.
TemplateButtonLook ReadTemplateButtonLook(const SettingsStore &settings, const TemplateButtonLook &d)
{
    const QString &s = kTemplateLookSection;
    TemplateButtonLook look;
    look.fontColor = settings.readInteger(s, QStringLiteral("FontColor"), d.fontColor);
    look.fontSize = settings.readInteger(s, QStringLiteral("FontSize"), d.fontSize);
    // A stored size of 0 or less can't be shown, so it is treated as if it were missing. The font
    // name below is handled alike when only blanks are left of it; the caption is taken as stored,
    // because an empty one is a valid choice.
    if (look.fontSize <= 0)
        look.fontSize = d.fontSize;
    look.fontName = settings.readString(s, QStringLiteral("FontName"), d.fontName).trimmed();
    if (look.fontName.isEmpty())
        look.fontName = d.fontName;
    look.fontCharset = settings.readInteger(s, QStringLiteral("FontCharset"), d.fontCharset);
    look.fontStyle = settings.readInteger(s, QStringLiteral("FontStyle"), d.fontStyle);
    look.caption = settings.readString(s, QStringLiteral("Caption"), d.caption);
    look.color = settings.readInteger(s, QStringLiteral("Color"), d.color);
    look.showBorder = settings.readBool(s, QStringLiteral("ShowBorder"), d.showBorder);
    look.mouseOverColor = settings.readInteger(s, QStringLiteral("MouseOverColor"), d.mouseOverColor);
    return look;
}

bool WriteTemplateButtonLook(SettingsStore &settings, const TemplateButtonLook &look)
{
    const QString &s = kTemplateLookSection;
    bool ok = true;
    // `&=` doesn't stop at the first failure: the remaining values are still written, and the
    // result is true only when every write succeeded.
    ok &= settings.writeInteger(s, QStringLiteral("FontColor"), look.fontColor);
    ok &= settings.writeInteger(s, QStringLiteral("FontSize"), look.fontSize);
    ok &= settings.writeString(s, QStringLiteral("FontName"), look.fontName);
    ok &= settings.writeInteger(s, QStringLiteral("FontCharset"), look.fontCharset);
    ok &= settings.writeInteger(s, QStringLiteral("FontStyle"), look.fontStyle);
    ok &= settings.writeInteger(s, QStringLiteral("Color"), look.color);
    ok &= settings.writeBool(s, QStringLiteral("ShowBorder"), look.showBorder);
    ok &= settings.writeString(s, QStringLiteral("Caption"), look.caption);
    ok &= settings.writeInteger(s, QStringLiteral("MouseOverColor"), look.mouseOverColor);
    return ok;
}

// The left edges of a centred row with 10 pixels between neighbours. Three objects of 100 make a
// row of 320; on a page of 1024 it starts at 352, giving 352, 462 and 572. An empty list means
// there is no row: count or width below 1, or a row wider than the page.
QList<int> DragSeriesLefts(const DragSeriesSize &size, int pageWidth)
{
    if (size.count < 1 || size.width < 1)
        return {};
    // Counted in 64 bits, so that a huge count times width can't wrap around and pass the
    // comparison with the page.
    const qint64 row = qint64(size.count) * size.width + qint64(size.count - 1) * 10;
    if (row > pageWidth)
        return {};
    const int start = int((pageWidth - row) / 2);
    QList<int> lefts;
    lefts.reserve(size.count);
    for (int k = 0; k < size.count; ++k)
        lefts << start + (size.width + 10) * k;
    return lefts;
}

// Asks for the width first, so a count or width below 1 is also reported as TooWide. Then both
// rows must lie on the page, the hotspots standing their height plus 20 above the buttons: with a
// height of 80 the top has to be at least 100.
DragSeriesProblem CheckDragSeries(const DragSeriesSize &size, int pageWidth, int pageHeight)
{
    if (DragSeriesLefts(size, pageWidth).isEmpty())
        return DragSeriesProblem::TooWide;
    if (size.height < 1 || size.top - size.height - 20 < 0 || qint64(size.top) + size.height > pageHeight)
        return DragSeriesProblem::OffThePage;
    return DragSeriesProblem::None;
}

// Makes a row of buttons to drag and a row of hotspots above it, where each button may go to each
// hotspot. CheckDragSeries should have passed first: for a row that doesn't fit there are no left
// edges and no objects, but the page's score keys would still be written, with a maximum of 0.
TaskPlan DragSeriesPlan(const DragSeriesInput &in)
{
    TaskPlan plan;
    TaskKeyList out(plan.keys);
    const QList<int> lefts = DragSeriesLefts(in.size, in.pageWidth);
    // The shortest of the three lists sets the length, so the loops below can index all of them
    // without a check.
    const int n = std::min({int(lefts.size()), int(in.hotspots.size()), int(in.buttons.size())});
    const int w = in.size.width;
    const int h = in.size.height;
    const QString right = taskRightTimeline(in.page);
    const QStringList hotspots = in.hotspots.mid(0, n);
    for (int k = 0; k < n; ++k) {
        // Straight above its button: same left edge and size, with 20 pixels between the two rows.
        const TaskRect target{lefts[k], in.size.top - h - 20, w, h};
        plan.placements.append({hotspots[k], target, false});
        out.rect(hotspots[k], target);
    }
    const QString targets = hotspots.join(QLatin1Char(' '));
    QStringList events;
    events.reserve(n * n);
    for (int k = 0; k < n; ++k) {
        const QString &button = in.buttons[k];
        const TaskRect place{lefts[k], in.size.top, w, h};
        plan.placements.append({button, place, false});
        out.set(button, keys::DDTargets, targets);
        out.setBool(button, keys::Dragable, true);
        out.setBool(button, QStringLiteral("SHBorder"), in.look.showBorder);
        out.setInt(button, QStringLiteral("FontColor"), in.look.fontColor);
        out.setInt(button, QStringLiteral("FontSize"), in.look.fontSize);
        out.set(button, QStringLiteral("FontName"), in.look.fontName);
        out.setInt(button, QStringLiteral("FontCharset"), in.look.fontCharset);
        out.setInt(button, QStringLiteral("FontStyle"), in.look.fontStyle);
        out.set(button, QStringLiteral("Caption"), in.look.caption);
        out.rect(button, place);
        out.setInt(button, keys::Color, in.look.color);
        out.setInt(button, QStringLiteral("ColorOver"), in.look.mouseOverColor);
        // The page loaders read a button's mouse-over face from this key only.
        out.setInt(button, keys::MouseOverColor, in.look.mouseOverColor);
        out.setBool(button, QStringLiteral("Locked"), true);
        for (const QString &hotspot : hotspots) {
            // The hotspot a button is dropped on hides itself, so it is used up. That is why n
            // buttons can score n points at most, though n times n events are listed: four buttons
            // give 16 events and a maximum of 4.
            out.set(button, keys::DD_Skjul(hotspot), hotspot);
            out.set(button, keys::DD_StartTimeline(hotspot), right);
            events << button + QLatin1Char('_') + hotspot;
        }
    }
    taskDropSettings(out);
    taskScoreKeys(out, in.page, events, n);
    // Locked only if the object is there, since writing the key would otherwise create a section
    // for an object that doesn't exist.
    if (in.firstPictureExists)
        out.setBool(QStringLiteral("B0S") + QString::number(in.page), QStringLiteral("Locked"), true);
    plan.wait = true;
    plan.feedback = rightAndPointFeedback();
    return plan;
}

// Click and spell.

namespace {

/// A square key of the spelling keyboards.
SpellKey spellSquareKey(const QString &caption, int left, int top, int size)
{
    return SpellKey{caption, TaskRect{left, top, size, size}, false};
}

// Has no character of its own. The last member marks it, so it isn't mistaken for a letter key
// with an empty caption.
SpellKey spellSwapKey(int left, int top, int size)
{
    return SpellKey{QString(), TaskRect{left, top, size, size}, true};
}

/// One character of a keyboard row written as text ("ÆØÅ" holds no pair of code units).
QStringList spellRow(const char16_t *characters)
{
    QStringList row;
    for (const QChar c : QString::fromUtf16(characters))
        row << QString(c);
    return row;
}

// Places the keys by counting whole keys and gaps from the left edge of the page. With keys of 85
// and gaps of 5 the three rows start at 5, 30 and 70, and the second key of the first row stands
// at 2 gaps plus 1 key, which is 95.
void spellQwertyKeys(QList<SpellKey> &keys, double scale)
{
    const int p = SpellKeySize(scale);
    const int g = SpellKeyGap(scale);
    const int y = scaleToProject(scale, 415, false);
    // Each row starts further right by whole gaps, as a real keyboard's rows are staggered.
    const struct
    {
        const char16_t *characters;
        int firstGaps;
        int top;
    } rows[] = {{u"QWERTYUIOPÅ", 1, y}, {u"ASDFGHJKLÆØ", 6, y + g + p}, {u"ZXCVBNM", 14, y + 2 * (g + p)}};
    for (const auto &row : rows) {
        const QStringList characters = spellRow(row.characters);
        for (int i = 0; i < characters.size(); ++i)
            keys << spellSquareKey(characters.at(i), (row.firstGaps + i) * g + i * p, row.top, p);
    }
    // The space bar has a width and height of its own, scaled from 520 and 50, and forms the
    // fourth row.
    keys << SpellKey{QStringLiteral(" "),
                     TaskRect{19 * g + 2 * p, y + 3 * (g + p), scaleToProject(scale, 520, false),
                              scaleToProject(scale, 50, false)},
                     false};
    // The eighth place of the bottom row, right after M: the row's 14 gaps at the start and 7 more
    // for the letters before it.
    keys << spellSwapKey(21 * g + 7 * p, y + 2 * (g + p), p);
}

// Four rows of eight keys; the blank fills up the last row, which has only seven other characters.
void spellAlphabeticalKeys(QList<SpellKey> &keys, double scale)
{
    const int p = SpellKeySize(scale);
    const int d = p + SpellKeyGap(scale);
    const int x0 = scaleToProject(scale, 149, false);
    const int y = scaleToProject(scale, 375, false);
    const QStringList rows[] = {spellRow(u"ABCDEFGH"), spellRow(u"IJKLMNOP"), spellRow(u"QRSTUVWX"),
                                spellRow(u"YZÆØÅ.,") << QStringLiteral(" ")};
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; i < rows[r].size(); ++i)
            keys << spellSquareKey(rows[r].at(i), x0 + i * d, y + r * d, p);
        // The swap key takes the ninth place of the first row and so comes right after H in the
        // list, not at its end. Whoever goes through the keys must tell it by its mark and not by
        // its position.
        if (r == 0)
            keys << spellSwapKey(x0 + 8 * d, y, p);
    }
}

// Two rows of five without a swap key, 0 to 4 above 5 to 9: the 7 goes to column 2 of row 1, both
// counted from 0.
void spellNumberKeys(QList<SpellKey> &keys, double scale)
{
    const int p = SpellKeySize(scale);
    const int d = p + SpellKeyGap(scale);
    const int x0 = scaleToProject(scale, 302, false);
    const int y = scaleToProject(scale, 450, false);
    for (int n = 0; n < 10; ++n)
        keys << spellSquareKey(QString::number(n), x0 + (n % 5) * d, y + (n / 5) * d, p);
}

/// The letters of the word in rows of `size` keys: as many a row as the page holds between
/// margins of 50, the rows as even as they can be and each centred under the first; the
/// swap key at the left below the last row. A word that fits one row stands as one row.
QList<SpellKey> spellWordKeys(const QStringList &characters, int size, int top, int pageWidth)
{
    constexpr int margin = 50;
    constexpr int gap = 5;
    const int step = size + gap;
    const int room = std::max(size, pageWidth - 2 * margin);
    // The gap is added to the room because no gap follows the last key. On a page 1024 wide with
    // keys of 85 the room is 924, and 929 / 90 gives 10 keys a row.
    const int perRow = std::max(1, (room + gap) / step);
    const int count = int(characters.size());
    // Both divisions round up. Twelve letters at ten a row need two rows, and two rows make six
    // columns, so they stand as 6 and 6 and not as 10 and 2.
    const int rows = std::max(1, (count + perRow - 1) / perRow);
    const int columns = (count + rows - 1) / rows;
    QList<SpellKey> keys;
    for (int k = 0; k < count; ++k) {
        const int row = k / std::max(1, columns);
        const int inRow = std::min(columns, count - row * columns);
        // Half a step for each missing key: with eleven letters in rows of 6 and 5 and a step of
        // 90, the second row is moved in by 45.
        const int indent = (columns - inRow) * step / 2;
        keys << spellSquareKey(characters.at(k), margin + indent + (k % std::max(1, columns)) * step, top + row * step,
                               size);
    }
    keys << spellSwapKey(margin, top + rows * step, size);
    return keys;
}

TaskRect spellKeysBounds(const QList<SpellKey> &keys)
{
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();
    for (const SpellKey &key : keys) {
        left = std::min(left, key.rect.left);
        top = std::min(top, key.rect.top);
        right = std::max(right, key.rect.left + key.rect.width);
        bottom = std::max(bottom, key.rect.top + key.rect.height);
    }
    // Without keys the start values are still in place, and subtracting them would overflow, so an
    // empty list gets an empty rectangle.
    return keys.isEmpty() ? TaskRect{0, 0, 0, 0} : TaskRect{left, top, right - left, bottom - top};
}

// The right and bottom edges lie one past the last pixel, so a keyboard may end exactly at the
// page's width or height.
bool spellKeysOnPage(const QList<SpellKey> &keys, QSize page, int highestTop)
{
    const TaskRect all = spellKeysBounds(keys);
    return all.left >= 0 && all.top >= highestTop && all.left + all.width <= page.width() &&
           all.top + all.height <= page.height();
}

/// The keyboard as one piece within the page: lifted, no higher than `highestTop`, and
/// where that is not enough made smaller about its top middle, down to `smallest` of its
/// size. The factor it was made smaller by, or nothing where the page cannot hold it.
std::optional<double> fitSpellKeys(QList<SpellKey> &keys, QSize page, int highestTop, double smallest)
{
    // Taking the smaller of the two tops lets a keyboard that already starts above `highestTop`
    // stay where it is. An empty keyboard fits any page.
    if (keys.isEmpty() || spellKeysOnPage(keys, page, std::min(highestTop, spellKeysBounds(keys).top)))
        return 1.0;
    const TaskRect all = spellKeysBounds(keys);
    const int lowest = std::min(highestTop, all.top);
    const double middle = all.left + all.width / 2.0;
    // Counted in whole per cent and rounded up, so that no step goes below `smallest`. A
    // `smallest` of 1.0 leaves only step 100, and then the keys may be lifted but not made
    // smaller.
    const int lowestStep = std::clamp(int(std::ceil(smallest * 100)), 1, 100);
    for (int step = 100; step >= lowestStep; --step) {
        const double f = step / 100.0;
        // Starts from the unchanged keys at every step, so rounding errors don't add up. Steps run
        // downwards, so the first that fits is the largest, and `keys` is written only then; when
        // none fits, the caller's list is as it was.
        QList<SpellKey> scaled = keys;
        for (SpellKey &key : scaled) {
            const TaskRect &r = key.rect;
            // Across, the distance from the middle is scaled; downwards, the distance from the
            // top. At a factor of 0.5 and a middle of 500, a key at 300 moves to 400. No side
            // shrinks below 1.
            key.rect = TaskRect{int(std::lround(middle + (r.left - middle) * f)), int(std::lround(all.top + (r.top - all.top) * f)),
                                std::max(1, int(std::lround(r.width * f))), std::max(1, int(std::lround(r.height * f)))};
        }
        const TaskRect bounds = spellKeysBounds(scaled);
        // Only as far as the keyboard hangs over the bottom edge: ending at 820 on a page 768 high
        // it is lifted by 52. Whether that brings it up into the fields is found out by the check
        // that follows.
        const int lift = std::max(0, bounds.top + bounds.height - page.height());
        for (SpellKey &key : scaled)
            key.rect.top -= lift;
        if (spellKeysOnPage(scaled, page, lowest)) {
            keys = scaled;
            return f;
        }
    }
    return std::nullopt;
}

} // namespace

// The order of the checks settles it when several choices are set: qwerty comes before
// alphabetical, then numbers, then the word.
SpellKeyboard ChosenSpellKeyboard(bool qwerty, bool alphabetical, bool numbers, bool fromWord)
{
    if (qwerty)
        return SpellKeyboard::Qwerty;
    if (alphabetical)
        return SpellKeyboard::Alphabetical;
    if (numbers)
        return SpellKeyboard::Numbers;
    if (fromWord)
        return SpellKeyboard::FromWord;
    return SpellKeyboard::None;
}

// The full key size for all keyboards; the sizes tried for a word's letters start from it too.
int SpellKeySize(double scale)
{
    return scaleToProject(scale, 85, false);
}

int SpellKeyGap(double scale)
{
    return scaleToProject(scale, 5, true);
}

// Keeps the order of first appearance and tells capitals from small letters: "banana" gives b, a,
// n and "Anna" gives A, n, a. Blanks count as characters as well.
QStringList SpellWordCharacters(const QString &line)
{
    QStringList characters;
    QSet<char32_t> seen;
    // By code point, so that a character outside the basic plane stays one key.
    for (const char32_t c : line.toUcs4()) {
        if (seen.contains(c))
            continue;
        seen.insert(c);
        characters << QString::fromUcs4(&c, 1);
    }
    return characters;
}

// Places the picture, the answer and the help field first, since the lowest of them limits how far
// the keyboard may be lifted, then lays the keyboard and fits it to the page. The caller has to
// look at keysFit: when it is false, the keys in the layout don't fit the page.
SpellPageLayout SpellPageLayoutFor(SpellKeyboard keyboard, const QString &line, double scale, QSize page)
{
    const auto s = [scale](int value) { return scaleToProject(scale, value, false); };
    SpellPageLayout layout;
    const bool alphabetical = keyboard == SpellKeyboard::Alphabetical;
    layout.picture = alphabetical ? TaskRect{s(60), s(60), s(275), s(275)} : TaskRect{s(60), s(40), s(322), s(339)};
    layout.answer = alphabetical ? TaskRect{s(400), s(100), s(565), s(105)} : TaskRect{s(423), s(135), s(566), s(105)};
    const QPoint help = alphabetical                           ? QPoint(s(430), s(240))
                        : keyboard == SpellKeyboard::FromWord ? QPoint(s(465), s(280))
                                                               : QPoint(s(460), s(290));
    layout.help = TaskRect{help.x(), help.y(), s(500), s(60)};
    // The keyboard may rise up to the fields above it, never over them; where it was laid
    // higher than that already, it stays.
    int highestTop = 0;
    // In unscaled numbers the qwerty page's picture ends lowest, at 40 + 339 = 379, so with a gap
    // of 5 its keys may rise to 384.
    for (const TaskRect &field : {layout.picture, layout.answer, layout.help})
        highestTop = std::max(highestTop, field.top + field.height + SpellKeyGap(scale));
    switch (keyboard) {
    case SpellKeyboard::Qwerty:
        spellQwertyKeys(layout.keys, scale);
        break;
    case SpellKeyboard::Alphabetical:
        spellAlphabeticalKeys(layout.keys, scale);
        break;
    case SpellKeyboard::Numbers:
        spellNumberKeys(layout.keys, scale);
        break;
    case SpellKeyboard::FromWord: {
        // Rows wrap within the page; where they are too many for it, smaller keys give more
        // of them a row.
        const QStringList characters = SpellWordCharacters(line);
        const int p = SpellKeySize(scale);
        // The first row starts somewhat below the middle: at 452 on a page 768 high.
        const int top = roundHalfEven(page.height() / 1.7);
        for (int size = p; size >= int(std::ceil(p * kSpellSmallestKeys)); --size) {
            layout.keys = spellWordKeys(characters, size, top, page.width());
            // With 1.0 the keys may only be lifted here. Making them smaller is left to the loop,
            // because it lays the rows anew for each size, which scaling a finished keyboard would
            // not do.
            if (fitSpellKeys(layout.keys, page, highestTop, 1.0)) {
                layout.keyFactor = double(size) / p;
                return layout;
            }
        }
        layout.keysFit = false;
        return layout;
    }
    // Leaves the list empty, which fitSpellKeys takes as fitting, so the layout has only its three
    // fields and a factor of 1.
    case SpellKeyboard::None:
        break;
    }
    if (const std::optional<double> f = fitSpellKeys(layout.keys, page, highestTop, kSpellSmallestKeys))
        layout.keyFactor = *f;
    else
        layout.keysFit = false;
    return layout;
}

// Splits a text into trimmed lines without the empty ones and returns them from the last to the
// first: "cat", an empty line and "dog" give dog, cat.
QStringList SpellLinesLastFirst(const QString &text)
{
    QStringList lines;
    // Works on a copy, as replace() changes the string it is called on. Besides the usual line
    // ends, the Unicode line and paragraph separators also part lines.
    const QStringList all = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                .split(QRegularExpression(QStringLiteral("[\r\n\u2029\u2028]")));
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        const QString line = all.at(i).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QList<TaskKey> SpellAnswerFieldKeys(const QString &field, const TaskRect &rect, const QString &answer, int page,
                                    int clientHeight)
{
    QList<TaskKey> keys;
    TaskKeyList out(keys);
    out.setBool(field, QStringLiteral("ShowBackSpace"), false);
    out.rect(field, rect);
    out.setBool(field, QStringLiteral("SletTekst"), true);
    out.setBool(field, QStringLiteral("Readonly"), false);
    out.setBool(field, QStringLiteral("ShowOkButton"), false);
    out.setBool(field, QStringLiteral("ExecuteOnlyRightOnOkButton"), false);
    out.setBool(field, QStringLiteral("ShowDeleteTextButton"), false);
    out.setBool(field, QStringLiteral("SendText"), false);
    out.setBool(field, QStringLiteral("AddSpace"), false);
    out.setBool(field, QStringLiteral("AcceptOR"), true);
    out.set(field, QStringLiteral("stAlignment"), QStringLiteral("taCenter"));
    // The text grows with the window: a client height of 768 gives a size of 55.
    out.setInt(field, QStringLiteral("stFontSize"), roundHalfEven(clientHeight / 14.0));
    out.set(field, QStringLiteral("RightText"), answer);
    // Names the page's point timeline, so the plan for the page has to have that timeline written
    // as well.
    out.set(field, QStringLiteral("StartTimelineSucces"), taskPointTimeline(page));
    out.setBool(field, QStringLiteral("Locked"), true);
    return keys;
}

// The button holds the word to be spelled and starts out hidden. SpellPageKeys ties it to the
// picture, whose click shows it.
QList<TaskKey> SpellHelpButtonKeys(const QString &button, const QString &line)
{
    QList<TaskKey> keys;
    TaskKeyList out(keys);
    out.set(button, QStringLiteral("Caption"), line);
    out.setBool(button, QStringLiteral("VisObjekt"), false);
    out.setInt(button, QStringLiteral("Color"), 16777215);
    out.setInt(button, QStringLiteral("MouseOverColor"), 16777215);
    out.setBool(button, QStringLiteral("Locked"), true);
    return keys;
}

QList<TaskKey> SpellKeyboardKeyKeys(const QString &key, const QString &character, bool locked)
{
    QList<TaskKey> keys;
    TaskKeyList out(keys);
    // The caption's "~" ends its one line, so a blank key keeps its blank.
    out.set(key, QStringLiteral("Caption"), character + QLatin1Char('~'));
    // Written only when wanted; a false leaves a stored lock as it is and doesn't clear it.
    if (locked)
        out.setBool(key, QStringLiteral("Locked"), true);
    out.setBool(key, QStringLiteral("SendText"), true);
    out.setBool(key, QStringLiteral("AKey"), true);
    return keys;
}

// Sets no caption, in contrast to the keys for characters. The value of `KB_Button` is what makes
// the button the swap key.
QList<TaskKey> SpellSwapKeyKeys(const QString &button, int margin)
{
    QList<TaskKey> keys;
    TaskKeyList out(keys);
    out.setInt(button, QStringLiteral("Margen"), margin);
    out.setInt(button, QStringLiteral("TAlignV"), 0);
    out.setInt(button, QStringLiteral("FontSize"), 8);
    out.setBool(button, QStringLiteral("Locked"), true);
    out.set(button, QStringLiteral("KB_Button"), QStringLiteral("key:swap"));
    return keys;
}

// Ties the finished parts of a page together by name, so the names must be those the objects
// really got. An empty help button or an empty list of keys writes nothing, and what is stored
// under that key stays.
QList<TaskKey> SpellPageKeys(int page, const QString &answerField, const QString &pictureField,
                             const QString &helpButton, const QStringList &shuffledKeys)
{
    QList<TaskKey> keys;
    TaskKeyList out(keys);
    out.set(pageSection(page), QStringLiteral("TextTarget"), answerField);
    if (!helpButton.isEmpty())
        out.set(pictureField, QStringLiteral("MusKlikVis"), helpButton);
    if (!shuffledKeys.isEmpty())
        out.set(pageSection(page), QStringLiteral("BLObjects"), shuffledKeys.join(QLatin1Char(' ')));
    return keys;
}

} // namespace quorelle::core

namespace quorelle::core {

// Makes pairs of objects that follow each other in the selection, so the order of selecting
// decides who belongs together. Five objects give 1A, 1B, 2A and 2B, and the fifth is reported as
// unpaired for the caller to deal with.
MemoryPairsPlan MemoryPairsTemplatePlan(int page, const QStringList &selection)
{
    MemoryPairsPlan result;
    TaskKeyList keys(result.plan.keys);
    // Rounded down to an even number, so the loop below never gives out an A without its B.
    const qsizetype paired = selection.size() - selection.size() % 2;
    for (qsizetype i = 0; i < paired; ++i) {
        keys.setInt(selection[i], QStringLiteral("MemValue"), int(i / 2 + 1));
        keys.set(selection[i], QStringLiteral("MemAorB"), i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B"));
    }
    if (paired < selection.size()) {
        // A value left from an earlier run would still make it a card without a partner.
        result.unpaired = selection.last();
        keys.erase(result.unpaired, QStringLiteral("MemValue"));
        keys.erase(result.unpaired, QStringLiteral("MemAorB"));
    }
    const QString section = QStringLiteral("Side") + QString::number(page);
    keys.setBool(section, QStringLiteral("MemoryPage"), true);
    keys.setBool(section, QStringLiteral("MemoryOpenCards"), true);
    // The memory page names the point timeline under a key of its own and writes no point events
    // or maximum.
    keys.set(section, QStringLiteral("StartTimelineMemory"), taskPointTimeline(page));
    keys.setInt(section, QStringLiteral("BlendMemoryCards"), 2);
    keys.setInt(section, QStringLiteral("MemoryDelay"), 1500);
    result.plan.wait = true;
    FeedbackChoice choice;
    // All three timelines stay enabled, but in the variant without sound events, as the pair
    // sounds come from the game itself.
    choice.variant = FeedbackVariant::Memory;
    result.plan.feedback = choice;
    return result;
}

// The stem only, without an extension: "5MR" for page 5.
QString MemoryRightPairSoundStem(int page)
{
    return QString::number(page) + QStringLiteral("MR");
}

// The whole string has to be a dot and one to nine letters or digits. ".png" is returned as it is,
// while "png", ".tar.gz" and an empty string all give ".bmp".
QString CutSourceExtension(const QString &stored)
{
    static const QRegularExpression extension(QRegularExpression::anchoredPattern(QStringLiteral("\\.[A-Za-z0-9]{1,9}")));
    return extension.match(stored).hasMatch() ? stored : QStringLiteral(".bmp");
}

} // namespace quorelle::core
