/*
 * Holds the constant tables of event keys and page-change trigger words, and the functions that
 * look up, build and read those keys. A key name, either a constant or a pattern filled in by
 * eventKeyName, goes with a section name to a reader, which asks the IniDocument and turns markers
 * such as "0" into an empty result. findEventKey works the other way, from a stored name back to
 * its table row. Nothing changes between calls, so they need no particular order.
 */
#include "core/play/event_keys.h"

#include "core/project/ini_document.h"

#include <iterator>

namespace quorelle::core {

namespace {

using S = EventSection;
using V = EventValue;

// The text form of kNoTarget, needed because a row's default is stored as text. The two must
// change together, or the table would show a default that HasClickPageTarget takes for a real
// page.
constexpr const char *kNoTargetText = "1234567";

// Takes the stored name from the constant of the same name in keys, so table and readers cannot
// drift apart in spelling. The row keeps only the pointer, which works because each constant wraps
// a terminated string literal.
#define ROW(key, trigger, section, value, def) {keys::key.data(), trigger, section, value, def}
// Takes the key as a literal, since a name with a place holder has no constant in keys. The same
// pattern text is repeated in the DD_ and VideoPos functions below and must stay equal to it.
#define PATTERN(key, trigger, section, value, def) {key, trigger, section, value, def}

// A key is identified by name and section together: ExeFile stands here once for an object and
// once for a page, under different triggers. Lookups walk the rows from the top and stop at the
// first match, so a second row with the same name and section would not be reached by them.
const EventKeyRow kRows[] = {
    // Click on an object.
    ROW(MusKlikVis, "MusKlik", S::Object, V::ObjectList, ""),
    ROW(MusKlikSkjul, "MusKlik", S::Object, V::ObjectList, ""),
    ROW(SkiftTil, "MusKlik", S::Object, V::PageTarget, kNoTargetText),
    ROW(MK_2P, "MusKlik", S::Object, V::OtherProject, ""),
    ROW(AfslutMusKlik, "MusKlik", S::Object, V::Boolean, "0"),
    ROW(StartTimelineMusKlik, "MusKlik", S::Object, V::TimelineName, "0"),
    ROW(StopTimelineMusKlik, "MusKlik", S::Object, V::TimelineName, "0"),
    ROW(StartVideoMusKlik, "MusKlik", S::Object, V::VideoName, "0"),
    ROW(ExeFile, "MusKlik", S::Object, V::LinkSetting, "xyz"),
    ROW(ExecuteFromDest, "MusKlik", S::Object, V::LinkSetting, ""),
    ROW(ExVideoIV, "MusKlik", S::Object, V::LinkSetting, ""),
    ROW(DisplayOrder, "MusKlik", S::Object, V::LinkSetting, ""),
    ROW(ShowThumbs, "MusKlik", S::Object, V::LinkSetting, ""),
    ROW(KIS, "MusKlik", S::Object, V::LinkSetting, ""),
    ROW(KISFav, "MusKlik", S::Object, V::LinkSetting, ""),
    ROW(KISLayout, "MusKlik", S::Object, V::LinkSetting, ""),
    ROW(HideYTSearch, "MusKlik", S::Object, V::LinkSetting, ""),

    // Click on a text link: the lists and the page change per link, the rest per field.
    ROW(LinkKlikVis, "LinkKlik", S::Link, V::ObjectList, ""),
    ROW(LinkKlikSkjul, "LinkKlik", S::Link, V::ObjectList, ""),
    ROW(LinkKlikSkiftTil, "LinkKlik", S::Link, V::PageTarget, kNoTargetText),
    ROW(LinkKlik_2P, "LinkKlik", S::Link, V::OtherProject, ""),
    ROW(AfslutLinkKlik, "LinkKlik", S::Object, V::Boolean, "0"),
    ROW(StartTimelineLinkKlik, "LinkKlik", S::Object, V::TimelineName, "0"),
    ROW(StopTimelineLinkKlik, "LinkKlik", S::Object, V::TimelineName, "0"),
    ROW(StartVideoLinkKlik, "LinkKlik", S::Object, V::VideoName, "0"),

    // Mouse enters and leaves.
    ROW(MusIndVis, "MusInd", S::Object, V::ObjectList, ""),
    ROW(MusIndSkjul, "MusInd", S::Object, V::ObjectList, ""),
    ROW(MusIndSkiftTil, "MusInd", S::Object, V::PageTarget, kNoTargetText),
    ROW(MusInd_2P, "MusInd", S::Object, V::OtherProject, ""),
    ROW(AfslutMusInd, "MusInd", S::Object, V::Boolean, "0"),
    ROW(StartTimelineMusInd, "MusInd", S::Object, V::TimelineName, "0"),
    ROW(StopTimelineMusInd, "MusInd", S::Object, V::TimelineName, "0"),
    ROW(StartVideoMusInd, "MusInd", S::Object, V::VideoName, "0"),
    ROW(MusUdVis, "MusUd", S::Object, V::ObjectList, ""),
    ROW(MusUdSkjul, "MusUd", S::Object, V::ObjectList, ""),
    ROW(MusUdSkiftTil, "MusUd", S::Object, V::PageTarget, kNoTargetText),
    ROW(MusUd_2P, "MusUd", S::Object, V::OtherProject, ""),
    ROW(AfslutMusUd, "MusUd", S::Object, V::Boolean, "0"),
    ROW(StartTimelineMusUd, "MusUd", S::Object, V::TimelineName, "0"),
    ROW(StopTimelineMusUd, "MusUd", S::Object, V::TimelineName, "0"),
    ROW(StartVideoMusUd, "MusUd", S::Object, V::VideoName, "0"),

    // Page shown.
    ROW(SideVisVisObjekt, "SideVis", S::Page, V::ObjectList, ""),
    ROW(SideVisSkjulObjekt, "SideVis", S::Page, V::ObjectList, ""),
    ROW(SideVisSkiftTil, "SideVis", S::Page, V::PageTarget, kNoTargetText),
    ROW(SideVis_2P, "SideVis", S::Page, V::OtherProject, ""),
    ROW(AfslutSideVis, "SideVis", S::Page, V::Boolean, "0"),
    ROW(StartTimelineSideVis, "SideVis", S::Page, V::TimelineName, "0"),
    ROW(StopTimelineSideVis, "SideVis", S::Page, V::TimelineName, "0"),
    ROW(ExeFile, "SideVis", S::Page, V::LinkSetting, "xyz"),
    ROW(ExecuteFromDest, "SideVis", S::Page, V::LinkSetting, ""),
    ROW(ExVideoIV, "SideVis", S::Page, V::LinkSetting, ""),
    ROW(DisplayOrder, "SideVis", S::Page, V::LinkSetting, ""),
    ROW(ShowThumbs, "SideVis", S::Page, V::LinkSetting, ""),
    ROW(KIS, "SideVis", S::Page, V::LinkSetting, ""),
    ROW(KISFav, "SideVis", S::Page, V::LinkSetting, ""),
    ROW(KISLayout, "SideVis", S::Page, V::LinkSetting, ""),
    ROW(HideYTSearch, "SideVis", S::Page, V::LinkSetting, ""),
    ROW(AOS, "SideVis", S::Page, V::Boolean, "0"),

    // Drop on a target.
    ROW(DDTargets, "DragDrop", S::Object, V::ObjectList, ""),
    ROW(Dragable, "DragDrop", S::Object, V::Boolean, "0"),
    ROW(JumpBack, "DragDrop", S::Object, V::Boolean, "0"),
    PATTERN("DD_<t>_Vis", "DragDrop", S::Object, V::ObjectList, ""),
    PATTERN("DD_<t>_Skjul", "DragDrop", S::Object, V::ObjectList, ""),
    PATTERN("DD_<t>_Sideskift", "DragDrop", S::Object, V::PageTarget, kNoTargetText),
    PATTERN("DD_<t>_2P", "DragDrop", S::Object, V::OtherProject, ""),
    PATTERN("DD_<t>_Afslut", "DragDrop", S::Object, V::Boolean, "0"),
    PATTERN("DD_<t>_StartTimeline", "DragDrop", S::Object, V::TimelineName, "0"),
    PATTERN("DD_<t>_StopTimeline", "DragDrop", S::Object, V::TimelineName, "0"),
    PATTERN("DD_<t>_StartVideo", "DragDrop", S::Object, V::VideoName, "0"),
    ROW(DDCenter, "DragDrop", S::Project, V::Boolean, "0"),
    ROW(LockOnDrop, "DragDrop", S::Project, V::Boolean, "0"),

    // Score reached.
    ROW(MaxPoint, "OnScore", S::Page, V::Integer, "0"),
    ROW(ScoreOnlyOnce, "OnScore", S::Page, V::Boolean, "1"),
    ROW(PEvents, "OnScore", S::Page, V::PointEvents, ""),
    ROW(OnScoreVis, "OnScore", S::Page, V::ObjectList, ""),
    ROW(OnScoreSkjul, "OnScore", S::Page, V::ObjectList, ""),
    ROW(OnScorePage, "OnScore", S::Page, V::PageTarget, kNoTargetText),
    ROW(OnScore_2P, "OnScore", S::Page, V::OtherProject, ""),
    ROW(AfslutOnScore, "OnScore", S::Page, V::Boolean, "0"),
    ROW(StartTimelineOnScore, "OnScore", S::Page, V::TimelineName, "0"),
    ROW(StopTimelineOnScore, "OnScore", S::Page, V::TimelineName, "0"),
    ROW(StartVideoOnScore, "OnScore", S::Video, V::VideoName, "0"),

    // Pages visited.
    ROW(PageVisitMax, "PageVisited", S::Project, V::Integer, "0"),
    ROW(PageVisitedPage, "PageVisited", S::Project, V::PageTarget, kNoTargetText),
    ROW(PageVisited_2P, "PageVisited", S::Project, V::OtherProject, ""),
    ROW(AfslutPageVisited, "PageVisited", S::Project, V::Boolean, "0"),

    // Text answers.
    ROW(RightText, "Succes", S::Object, V::Text, "xyzv"),
    ROW(SuccesVis, "Succes", S::Object, V::ObjectList, ""),
    ROW(SuccesSkjul, "Succes", S::Object, V::ObjectList, ""),
    ROW(GoToRigthTextPage, "Succes", S::Object, V::PageTarget, kNoTargetText),
    ROW(GoToRigthTextPage_2P, "Succes", S::Object, V::OtherProject, ""),
    ROW(StartTimelineSucces, "Succes", S::Object, V::TimelineName, "0"),
    ROW(StopTimelineSucces, "Succes", S::Object, V::TimelineName, "0"),
    ROW(ErrorVis, "Error", S::Object, V::ObjectList, ""),
    ROW(ErrorSkjul, "Error", S::Object, V::ObjectList, ""),
    ROW(GoToWrongTextPage, "Error", S::Object, V::PageTarget, kNoTargetText),
    ROW(GoToWrongTextPage_2P, "Error", S::Object, V::OtherProject, ""),
    ROW(StartTimelineError, "Error", S::Object, V::TimelineName, "0"),
    ROW(StopTimelineError, "Error", S::Object, V::TimelineName, "0"),

    // Memory game.
    ROW(MemoryVis, "Memory", S::Page, V::ObjectList, ""),
    ROW(MemorySkjul, "Memory", S::Page, V::ObjectList, ""),
    ROW(GoToMemoryPage, "Memory", S::Page, V::PageTarget, kNoTargetText),
    ROW(GoToMemoryPageMR, "Memory", S::Page, V::PageTarget, kNoTargetText),
    ROW(GoToMemoryPageMW, "Memory", S::Page, V::PageTarget, kNoTargetText),
    ROW(GoToMemoryPage_2P, "Memory", S::Page, V::OtherProject, ""),
    ROW(GoToMemoryPageMR_2P, "Memory", S::Page, V::OtherProject, ""),
    ROW(GoToMemoryPageMW_2P, "Memory", S::Page, V::OtherProject, ""),
    ROW(StartTimelineMemory, "Memory", S::Page, V::TimelineName, "0"),
    ROW(StartTimelineMemoryR, "Memory", S::Page, V::TimelineName, "0"),
    ROW(StartTimelineMemoryW, "Memory", S::Page, V::TimelineName, "0"),
    ROW(StopTimelineMemory, "Memory", S::Page, V::TimelineName, "0"),
    ROW(StopTimelineMemoryR, "Memory", S::Page, V::TimelineName, "0"),
    ROW(StopTimelineMemoryW, "Memory", S::Page, V::TimelineName, "0"),

    // Video position.
    PATTERN("<tag>GoTo", "OnVideoPos", S::Object, V::PageTarget, kNoTargetText),
    PATTERN("<tag>_2P", "OnVideoPos", S::Object, V::OtherProject, ""),

    // The target of a show or hide action.
    ROW(VisObjekt, "", S::Object, V::Boolean, "1"),
    ROW(ShowEffect, "", S::Object, V::Integer, "0"),
    ROW(HideEffect, "", S::Object, V::Integer, "0"),
    ROW(ShowEffectTime, "", S::Object, V::Integer, "1000"),
    ROW(HideEffectTime, "", S::Object, V::Integer, "1000"),
};

#undef ROW
#undef PATTERN

// The word is what callers pass and often differs from the key it leads to: "ObjektKlikSideskift"
// reads SkiftTil. Keys with "<t>" or "<tag>" must go through eventKeyName before they are read.
// GoBackPage has no keys at all and carries its page code in the last column.
const PageChangeTrigger kPageChangeTriggers[] = {
    {"ObjektKlikSideskift", "SkiftTil", "MK_2P", S::Object, PageChangeSubject::ClickedObject, 0},
    {"LinkKlikSideskift", "LinkKlikSkiftTil", "LinkKlik_2P", S::Link, PageChangeSubject::Link, 0},
    {"MusIndSideskift", "MusIndSkiftTil", "MusInd_2P", S::Object, PageChangeSubject::ClickedObject, 0},
    {"MusUdSideskift", "MusUdSkiftTil", "MusUd_2P", S::Object, PageChangeSubject::ClickedObject, 0},
    {"SideVisSkiftTil", "SideVisSkiftTil", "SideVis_2P", S::Page, PageChangeSubject::Page, 0},
    {"OnScore", "OnScorePage", "OnScore_2P", S::Page, PageChangeSubject::Page, 0},
    {"PageVisited", "PageVisitedPage", "PageVisited_2P", S::Project, PageChangeSubject::Project, 0},
    {"GoToSuccesPage", "GoToRigthTextPage", "GoToRigthTextPage_2P", S::Object, PageChangeSubject::AnsweredField, 0},
    {"GoToErrorPage", "GoToWrongTextPage", "GoToWrongTextPage_2P", S::Object, PageChangeSubject::AnsweredField, 0},
    {"GoToMemoryPage", "GoToMemoryPage", "GoToMemoryPage_2P", S::Page, PageChangeSubject::Page, 0},
    {"GoToMemoryPageMR", "GoToMemoryPageMR", "GoToMemoryPageMR_2P", S::Page, PageChangeSubject::Page, 0},
    {"GoToMemoryPageMW", "GoToMemoryPageMW", "GoToMemoryPageMW_2P", S::Page, PageChangeSubject::Page, 0},
    {"DragDrop", "DD_<t>_Sideskift", "DD_<t>_2P", S::Object, PageChangeSubject::DraggedObject, 0},
    {"OnVideoPos", "<tag>GoTo", "<tag>_2P", S::Object, PageChangeSubject::VideoObject, 0},
    {"GoBackPage", "", "", S::Project, PageChangeSubject::None, kPageBack},
};

// These words are not the ones of the table above: a click is "MusKlik" here and
// "ObjektKlikSideskift" there, though both rows name the same two keys. Keys that change in one
// table must change in the other, or a written page change would not be found again.
const PageChangeWriter kPageChangeWriters[] = {
    {"MusKlik", "SkiftTil", "MK_2P", S::Object, false},
    {"LinkKlik", "LinkKlikSkiftTil", "LinkKlik_2P", S::Link, false},
    {"MusInd", "MusIndSkiftTil", "MusInd_2P", S::Object, false},
    {"MusUd", "MusUdSkiftTil", "MusUd_2P", S::Object, false},
    {"SideVis", "SideVisSkiftTil", "SideVis_2P", S::Page, false},
    {"DragDrop", "DD_<t>_Sideskift", "DD_<t>_2P", S::Object, true},
    {"OnScore", "OnScorePage", "OnScore_2P", S::Page, false},
    {"PageVisited", "PageVisitedPage", "PageVisited_2P", S::Project, false},
};

// A drop key "DD_<target>_<action>" matches its row for any non-empty target.
bool matchesDropPattern(const QString &key, const QLatin1String pattern)
{
    // The fixed start is compared apart from the pattern, whose own text goes on with "<t>".
    const QLatin1String prefix("DD_");
    // sizeof counts the terminating zero, hence the - 1: six characters are cut, so "DD_<t>_Vis"
    // leaves "_Vis".
    const QLatin1String suffix = pattern.mid(qsizetype(sizeof("DD_<t>") - 1));
    // The length test comes to more than an empty-target check. "DD_Vis" starts with "DD_" and
    // ends with "_Vis" by sharing the underscore, but its 6 characters are not more than 3 + 4.
    // "DD_Box_Vis" has 10 and matches; a target may itself contain underscores.
    return key.size() > prefix.size() + suffix.size() && key.startsWith(prefix, Qt::CaseInsensitive)
        && key.endsWith(suffix, Qt::CaseInsensitive);
}

// A video-position key "<tag><suffix>" names the clicked link's section, "L" + field + "_" + id.
bool matchesTagPattern(const QString &key, const QLatin1String pattern)
{
    // Five characters are cut here, leaving "GoTo" or "_2P".
    const QLatin1String suffix = pattern.mid(qsizetype(sizeof("<tag>") - 1));
    // A key that is just the suffix has an empty tag and is refused; past this test the
    // subtraction below gives at least 1.
    if (key.size() <= suffix.size() || !key.endsWith(suffix, Qt::CaseInsensitive))
        return false;
    // A view into key without a copy, valid as long as key is. "LText1_3GoTo" gives the tag
    // "LText1_3".
    const QStringView tag = QStringView(key).left(key.size() - suffix.size());
    // The underscore keeps other keys with the same ending out: "LinkKlik_2P" leaves "LinkKlik",
    // which starts with L but has no underscore. "L_" is too short, "L_1" is the shortest form
    // that passes.
    return tag.size() > 2 && tag.startsWith(QLatin1Char('L'), Qt::CaseInsensitive) && tag.contains(QLatin1Char('_'));
}

} // namespace

EventKeyRows eventKeyTable()
{
    // Hands out a pointer and a count, not a copy; the array lives as long as the program, so the
    // view may be kept.
    return {kRows, std::size(kRows)};
}

const EventKeyRow *findEventKey(const QString &key, EventSection section)
{
    for (const EventKeyRow &row : kRows) {
        // Tested before the name, so that a name listed for several section kinds yields the row
        // of the kind asked for: ExeFile gives the "SideVis" row for Page and the "MusKlik" row
        // for Object.
        if (row.section != section)
            continue;
        const QLatin1String name(row.key);
        // The row's own text decides how it is compared: a place holder at its start selects a
        // pattern test, anything else needs the whole name to agree. DDTargets starts with "DD"
        // but not with "DD_<t>", so it is compared whole.
        const bool found = name.startsWith(QLatin1String("DD_<t>")) ? matchesDropPattern(key, name)
            : name.startsWith(QLatin1String("<tag>"))               ? matchesTagPattern(key, name)
                                                                    : key.compare(name, Qt::CaseInsensitive) == 0;
        // The pointer refers into the static table; callers must not free it.
        if (found)
            return &row;
    }
    return nullptr;
}

QString eventKeyName(const char *pattern, const QString &part)
{
    // One place holder per pattern, filled once: a part that itself holds "<t>" stays as it is.
    QString name = QLatin1String(pattern);
    // Returns from inside the loop after the first holder found, so the inserted part is not
    // searched again.
    for (const QLatin1String holder : {QLatin1String("<tag>"), QLatin1String("<t>")}) {
        const qsizetype at = name.indexOf(holder);
        // Zero counts as found, because "<tag>GoTo" has its holder at the very start.
        if (at >= 0)
            return name.replace(at, holder.size(), part);
    }
    // A pattern without a place holder comes back unchanged and part is ignored.
    return name;
}

namespace keys {

// The target is not checked in these functions. An empty one gives "DD__Vis", which findEventKey
// does not accept as a drop key.
QString DD_Vis(const QString &target) { return eventKeyName("DD_<t>_Vis", target); }
QString DD_Skjul(const QString &target) { return eventKeyName("DD_<t>_Skjul", target); }
QString DD_Sideskift(const QString &target) { return eventKeyName("DD_<t>_Sideskift", target); }
QString DD_2P(const QString &target) { return eventKeyName("DD_<t>_2P", target); }
QString DD_Afslut(const QString &target) { return eventKeyName("DD_<t>_Afslut", target); }
QString DD_StartTimeline(const QString &target) { return eventKeyName("DD_<t>_StartTimeline", target); }
QString DD_StopTimeline(const QString &target) { return eventKeyName("DD_<t>_StopTimeline", target); }
QString DD_StartVideo(const QString &target) { return eventKeyName("DD_<t>_StartVideo", target); }
// The tag is put in front as it is, so it must already be the full form matchesTagPattern expects,
// such as "LText1_3", for findEventKey to recognise the result.
QString VideoPosGoTo(const QString &tag) { return eventKeyName("<tag>GoTo", tag); }
QString VideoPos_2P(const QString &tag) { return eventKeyName("<tag>_2P", tag); }

} // namespace keys

QStringList readObjectList(const IniDocument &ini, const QString &section, const QString &key)
{
    // Trimming lets " 0 " count as the marker "0" in the next test.
    const QString value = ini.readString(section, key, QString()).trimmed();
    // Only a value that is "0" as a whole names nothing; in "0 Box" the "0" stays in the list as a
    // name.
    if (value == QLatin1String("0"))
        return {};
    // Skipping empty parts turns an empty value into an empty list and lets doubled blanks pass.
    // Only the blank separates: a tab between two names would leave them as one.
    return value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

int readPageTarget(const IniDocument &ini, const QString &section, const QString &key, int whenMissing)
{
    // The fallback is the caller's, not the table's 1234567, so each caller decides how a missing
    // key is told from a stored one.
    return ini.readInteger(section, key, whenMissing);
}

bool HasClickPageTarget(const IniDocument &ini, const QString &section)
{
    // Either key is enough; an unset link target does not end the search, it moves on to SkiftTil.
    for (const QLatin1String key : {keys::LinkKlikSkiftTil, keys::SkiftTil}) {
        // With the marker 1000000 as fallback, a missing key fails the next test just like a
        // stored marker.
        const int target = readPageTarget(ini, section, key, kClosingListPage);
        // Every other number counts as a target, including special codes such as 999999 and the -1
        // of a sub-project link.
        if (target != kClosingListPage && target != kNoTarget)
            return true;
    }
    return false;
}

QString readOtherProject(const IniDocument &ini, const QString &section, const QString &key,
                         const QString &whenMissing)
{
    // The stored file name comes back as it is, still relative and not checked for existence.
    return ini.readString(section, key, whenMissing);
}

bool readEventFlag(const IniDocument &ini, const QString &section, const QString &key)
{
    // Stays false for a name that equals no Boolean row. That covers filled-in drop keys:
    // "DD_Box_Afslut" does not equal "DD_<t>_Afslut", and false agrees with that row's "0".
    bool standard = false;
    // The section plays no part here, as its kind is not known from the name passed in. A Boolean
    // key listed under two section kinds would therefore need the same default in both rows.
    for (const EventKeyRow &row : kRows) {
        if (row.value == EventValue::Boolean && key.compare(QLatin1String(row.key), Qt::CaseInsensitive) == 0) {
            // Default texts become a bool here: "1" is true, and any other text is false.
            standard = QLatin1String(row.defaultValue) == QLatin1String("1");
            break;
        }
    }
    return ini.readBool(section, key, standard);
}

QString readTimelineName(const IniDocument &ini, const QString &section, const QString &key)
{
    // The empty fallback makes a missing key and an empty value look the same to the caller.
    const QString name = ini.readString(section, key, QString());
    // The value is not trimmed, so only the exact text "0" is the marker.
    return name == QLatin1String("0") ? QString() : name;
}

QString readVideoName(const IniDocument &ini, const QString &section, const QString &key)
{
    const QString name = ini.readString(section, key, QString());
    if (name == QLatin1String("0"))
        return QString();
    // "1" is replaced by the object name "Video", so callers get a name in either case and need
    // not know the short form.
    return name == QLatin1String("1") ? QStringLiteral("Video") : name;
}

const PageChangeTrigger *findPageChangeTrigger(const QString &word)
{
    // Words are compared exactly, letter case included, unlike the key names in findEventKey.
    return findByWord(kPageChangeTriggers, word);
}

TableRows<PageChangeTrigger> pageChangeTriggers()
{
    // Shares the static array without copying, in the order the rows are written above.
    return {kPageChangeTriggers, std::size(kPageChangeTriggers)};
}

const PageChangeWriter *findPageChangeWriter(const QString &word)
{
    // "OnScore", "PageVisited" and "DragDrop" occur in both tables, so the wrong finder can still
    // succeed with them, while "MusKlik" is known only here.
    return findByWord(kPageChangeWriters, word);
}

TableRows<PageChangeWriter> pageChangeWriters()
{
    return {kPageChangeWriters, std::size(kPageChangeWriters)};
}

QString showHideActionKey(const QString &actionId, const QString &dropTarget)
{
    // The id "SideVisVis" is not itself a stored key; used unchanged, it would address a key that
    // has no row in the table.
    if (actionId == keys::SideVisVis)
        return keys::SideVisVisObjekt;
    if (actionId == keys::SideVisSkjul)
        return keys::SideVisSkjulObjekt;
    // Only the two drop ids use dropTarget; for the others it may be empty.
    if (actionId == QLatin1String("DragDropVis"))
        return keys::DD_Vis(dropTarget);
    if (actionId == QLatin1String("DragDropSkjul"))
        return keys::DD_Skjul(dropTarget);
    // Ids such as "MusKlikVis" already equal their key. An unknown id passes through unchecked as
    // well.
    return actionId;
}

} // namespace quorelle::core
