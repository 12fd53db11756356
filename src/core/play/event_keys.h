#pragma once

// The event keys: what a page, an object or a text link does on each trigger, stored in
// the project document. The names are not built uniformly from trigger and action words,
// so every reader and writer takes them from here; a key looked up under another name or
// in another section finds nothing.

#include "core/project/ini_names.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <iterator>
#include <optional>

namespace quorelle::core {

class IniDocument;

/// The kinds of section that hold event keys.
enum class EventSection {
    Object,  ///< the object's name
    Link,    ///< "L" + text field + "_" + link id
    Page,    ///< "Side" + page number
    Project, ///< "Project"
    Video,   ///< "Video" + page number
};

/// What the value of an event key holds.
enum class EventValue {
    ObjectList,   ///< names separated by blanks; missing, "" and "0" name none
    PageTarget,   ///< a page number or a special code; missing and 1234567 change nothing
    OtherProject, ///< another project's file, relative to this project's folder
    Boolean,      ///< "1" or "0"
    TimelineName, ///< missing and "0" name none
    VideoName,    ///< "1" is the object `Video`; missing, "" and "0" name none
    Integer,
    PointEvents,  ///< point event ids separated by blanks
    Text,
    LinkSetting,  ///< the object's or page's link and its companions
};

/// One event key. `key` is the stored name; in the drop keys "<t>" stands for the target
/// object and in the video-position keys "<tag>" for the selection's tag. `trigger` is the
/// trigger word, empty for the keys that belong to a show or hide target. `defaultValue` is
/// what a missing key reads as.
struct EventKeyRow
{
    const char *key;
    const char *trigger;
    EventSection section;
    EventValue value;
    const char *defaultValue;
};

/// The rows of one of the tables below, for walking them.
template <typename Row>
struct TableRows
{
    const Row *first;
    std::size_t count;
    const Row *begin() const { return first; }
    const Row *end() const { return first + count; }
};

/// The row of a table whose rows are named by a trigger word (`word`); nothing when none is.
template <typename Rows>
auto findByWord(const Rows &rows, const QString &word) -> decltype(&*std::begin(rows))
{
    for (const auto &row : rows) {
        if (word == QLatin1String(row.word))
            return &row;
    }
    return nullptr;
}

using EventKeyRows = TableRows<EventKeyRow>;

/// Every event key.
EventKeyRows eventKeyTable();

/// The row of a stored key name in a section kind (letter case ignored, as the project
/// document ignores it; a drop key matches its "DD_<t>_…" row for any target); nothing
/// for a key that section does not hold.
const EventKeyRow *findEventKey(const QString &key, EventSection section);

/// A key name with its "<t>" or "<tag>" filled in.
QString eventKeyName(const char *pattern, const QString &part);

// Special page codes of page targets and timeline page changes.
constexpr int kPageBack = 999999;           ///< the page visited before this one
constexpr int kPageNextInList = 999998;     ///< the next page of the page list
constexpr int kPagePreviousInList = 999997; ///< the previous page of the page list
constexpr int kPageClosing = 999996;        ///< the closing page with the end panel
constexpr int kPageAfterLastVisit = 999995; ///< the page after the page visited before
constexpr int kPageRandom = 999994;         ///< a random page of the random-page list
constexpr int kClosingListPage = 1000000;   ///< the closing page's number in the page list
constexpr int kNoTarget = 1234567;          ///< no page change
constexpr int kSubProjectTarget = -1;       ///< written with a sub-project link

namespace keys {

// Click on an object: object section.
inline constexpr QLatin1String MusKlikVis("MusKlikVis");
inline constexpr QLatin1String MusKlikSkjul("MusKlikSkjul");
inline constexpr QLatin1String SkiftTil("SkiftTil");
inline constexpr QLatin1String MK_2P("MK_2P");
inline constexpr QLatin1String AfslutMusKlik("AfslutMusKlik");
inline constexpr QLatin1String StartTimelineMusKlik("StartTimelineMusKlik");
inline constexpr QLatin1String StopTimelineMusKlik("StopTimelineMusKlik");
inline constexpr QLatin1String StartVideoMusKlik("StartVideoMusKlik");
// The link of an object or a page.
inline constexpr QLatin1String ExeFile("ExeFile");
inline constexpr QLatin1String ExecuteFromDest("ExecuteFromDest");
inline constexpr QLatin1String ExVideoIV("ExVideoIV");
inline constexpr QLatin1String DisplayOrder("DisplayOrder");
inline constexpr QLatin1String ShowThumbs("ShowThumbs");
inline constexpr QLatin1String KIS("KIS");
inline constexpr QLatin1String KISFav("KISFav");
inline constexpr QLatin1String KISLayout("KISLayout");
inline constexpr QLatin1String HideYTSearch("HideYTSearch");

// Click on a text link: link section, and the text field's own section.
inline constexpr QLatin1String LinkKlikVis("LinkKlikVis");
inline constexpr QLatin1String LinkKlikSkjul("LinkKlikSkjul");
inline constexpr QLatin1String LinkKlikSkiftTil("LinkKlikSkiftTil");
inline constexpr QLatin1String LinkKlik_2P("LinkKlik_2P");
inline constexpr QLatin1String AfslutLinkKlik("AfslutLinkKlik");
inline constexpr QLatin1String StartTimelineLinkKlik("StartTimelineLinkKlik");
inline constexpr QLatin1String StopTimelineLinkKlik("StopTimelineLinkKlik");
inline constexpr QLatin1String StartVideoLinkKlik("StartVideoLinkKlik");

// Mouse enters and leaves an object: object section.
inline constexpr QLatin1String MusIndVis("MusIndVis");
inline constexpr QLatin1String MusUdVis("MusUdVis");
inline constexpr QLatin1String MusIndSkjul("MusIndSkjul");
inline constexpr QLatin1String MusUdSkjul("MusUdSkjul");
inline constexpr QLatin1String MusIndSkiftTil("MusIndSkiftTil");
inline constexpr QLatin1String MusUdSkiftTil("MusUdSkiftTil");
inline constexpr QLatin1String MusInd_2P("MusInd_2P");
inline constexpr QLatin1String MusUd_2P("MusUd_2P");
inline constexpr QLatin1String AfslutMusInd("AfslutMusInd");
inline constexpr QLatin1String AfslutMusUd("AfslutMusUd");
inline constexpr QLatin1String StartTimelineMusInd("StartTimelineMusInd");
inline constexpr QLatin1String StartTimelineMusUd("StartTimelineMusUd");
inline constexpr QLatin1String StopTimelineMusInd("StopTimelineMusInd");
inline constexpr QLatin1String StopTimelineMusUd("StopTimelineMusUd");
inline constexpr QLatin1String StartVideoMusInd("StartVideoMusInd");
inline constexpr QLatin1String StartVideoMusUd("StartVideoMusUd");

// Page shown: page section.
inline constexpr QLatin1String SideVisVisObjekt("SideVisVisObjekt");
inline constexpr QLatin1String SideVisSkjulObjekt("SideVisSkjulObjekt");
inline constexpr QLatin1String SideVisSkiftTil("SideVisSkiftTil");
inline constexpr QLatin1String SideVis_2P("SideVis_2P");
inline constexpr QLatin1String AfslutSideVis("AfslutSideVis");
inline constexpr QLatin1String StartTimelineSideVis("StartTimelineSideVis");
inline constexpr QLatin1String StopTimelineSideVis("StopTimelineSideVis");
// Action ids of the page-shown show and hide lists (the lists themselves are the keys above).
inline constexpr QLatin1String SideVisVis("SideVisVis");
inline constexpr QLatin1String SideVisSkjul("SideVisSkjul");
inline constexpr QLatin1String AOS("AOS");

// Drop on a target: the dragged object's section; `Project` for the two drop settings.
inline constexpr QLatin1String DDTargets("DDTargets");
inline constexpr QLatin1String Dragable("Dragable");
inline constexpr QLatin1String JumpBack("JumpBack");
inline constexpr QLatin1String DDCenter("DDCenter");
inline constexpr QLatin1String LockOnDrop("LockOnDrop");
QString DD_Vis(const QString &target);
QString DD_Skjul(const QString &target);
QString DD_Sideskift(const QString &target);
QString DD_2P(const QString &target);
QString DD_Afslut(const QString &target);
QString DD_StartTimeline(const QString &target);
QString DD_StopTimeline(const QString &target);
QString DD_StartVideo(const QString &target);

// Score reached: page section; the video in `Video<n>`.
inline constexpr QLatin1String MaxPoint("MaxPoint");
inline constexpr QLatin1String ScoreOnlyOnce("ScoreOnlyOnce");
inline constexpr QLatin1String PEvents("PEvents");
inline constexpr QLatin1String OnScoreVis("OnScoreVis");
inline constexpr QLatin1String OnScoreSkjul("OnScoreSkjul");
inline constexpr QLatin1String OnScorePage("OnScorePage");
inline constexpr QLatin1String OnScore_2P("OnScore_2P");
inline constexpr QLatin1String AfslutOnScore("AfslutOnScore");
inline constexpr QLatin1String StartTimelineOnScore("StartTimelineOnScore");
inline constexpr QLatin1String StopTimelineOnScore("StopTimelineOnScore");
inline constexpr QLatin1String StartVideoOnScore("StartVideoOnScore");
// Counter buttons: "#" in the caption stands for the page's score or the pages visited.
inline constexpr QLatin1String PDisplay("PDisplay");
inline constexpr QLatin1String PgDisplay("PgDisplay");
// A button's face and its face under the mouse.
inline constexpr QLatin1String Color("Color");
inline constexpr QLatin1String MouseOverColor("MouseOverColor");

// Pages visited: `Project`.
inline constexpr QLatin1String PageVisitMax("PageVisitMax");
inline constexpr QLatin1String PageVisitedPage("PageVisitedPage");
inline constexpr QLatin1String PageVisited_2P("PageVisited_2P");
inline constexpr QLatin1String AfslutPageVisited("AfslutPageVisited");

// Text answer right or wrong: the text field's section ("Rigth" is the stored spelling).
inline constexpr QLatin1String RightText("RightText");
inline constexpr QLatin1String SuccesVis("SuccesVis");
inline constexpr QLatin1String SuccesSkjul("SuccesSkjul");
inline constexpr QLatin1String ErrorVis("ErrorVis");
inline constexpr QLatin1String ErrorSkjul("ErrorSkjul");
inline constexpr QLatin1String GoToRigthTextPage("GoToRigthTextPage");
inline constexpr QLatin1String GoToWrongTextPage("GoToWrongTextPage");
inline constexpr QLatin1String GoToRigthTextPage_2P("GoToRigthTextPage_2P");
inline constexpr QLatin1String GoToWrongTextPage_2P("GoToWrongTextPage_2P");
inline constexpr QLatin1String StartTimelineSucces("StartTimelineSucces");
inline constexpr QLatin1String StopTimelineSucces("StopTimelineSucces");
inline constexpr QLatin1String StartTimelineError("StartTimelineError");
inline constexpr QLatin1String StopTimelineError("StopTimelineError");

// Memory game: page section.
inline constexpr QLatin1String MemoryVis("MemoryVis");
inline constexpr QLatin1String MemorySkjul("MemorySkjul");
inline constexpr QLatin1String GoToMemoryPage("GoToMemoryPage");
inline constexpr QLatin1String GoToMemoryPageMR("GoToMemoryPageMR");
inline constexpr QLatin1String GoToMemoryPageMW("GoToMemoryPageMW");
inline constexpr QLatin1String GoToMemoryPage_2P("GoToMemoryPage_2P");
inline constexpr QLatin1String GoToMemoryPageMR_2P("GoToMemoryPageMR_2P");
inline constexpr QLatin1String GoToMemoryPageMW_2P("GoToMemoryPageMW_2P");
inline constexpr QLatin1String StartTimelineMemory("StartTimelineMemory");
inline constexpr QLatin1String StartTimelineMemoryR("StartTimelineMemoryR");
inline constexpr QLatin1String StartTimelineMemoryW("StartTimelineMemoryW");
inline constexpr QLatin1String StopTimelineMemory("StopTimelineMemory");
inline constexpr QLatin1String StopTimelineMemoryR("StopTimelineMemoryR");
inline constexpr QLatin1String StopTimelineMemoryW("StopTimelineMemoryW");

// Video position: the video object's section, named by the selection's tag.
QString VideoPosGoTo(const QString &tag);
QString VideoPos_2P(const QString &tag);

// Keys of a show or hide target, in the target's own section.
inline constexpr QLatin1String VisObjekt("VisObjekt");
inline constexpr QLatin1String ShowEffect("ShowEffect");
inline constexpr QLatin1String HideEffect("HideEffect");
inline constexpr QLatin1String ShowEffectTime("ShowEffectTime");
inline constexpr QLatin1String HideEffectTime("HideEffectTime");

// Settings store, section "QTB": the effect list opens by itself after a target pick.
inline constexpr QLatin1String ShowEffectsPanel("ShowEffectsPanel");
// Settings store, section "QTB": event sounds are recorded with the program's own recorder.
inline constexpr QLatin1String UseInter("UseInter");

} // namespace keys

// Readers. Each reads one key of one section of the project document.

/// The objects an object list names; none for a missing key, "" and "0".
QStringList readObjectList(const IniDocument &ini, const QString &section, const QString &key);

/// The page a page target names, `whenMissing` for a missing key or a value that is no
/// whole number. The special codes come back as stored; compare with `kNoTarget`.
int readPageTarget(const IniDocument &ini, const QString &section, const QString &key, int whenMissing);

/// True when a click of the object turns the page: its `LinkKlikSkiftTil` or `SkiftTil`
/// holds a target, that is neither of the two "not set" markers (1000000, 1234567).
bool HasClickPageTarget(const IniDocument &ini, const QString &section);

/// The other project of a `_2P` key, `whenMissing` when the key is absent.
QString readOtherProject(const IniDocument &ini, const QString &section, const QString &key,
                         const QString &whenMissing);

/// A Boolean event key; a missing key reads as its row's default (true for `VisObjekt`
/// and `ScoreOnlyOnce`, false for the others).
bool readEventFlag(const IniDocument &ini, const QString &section, const QString &key);

/// A timeline name; empty for a missing key and "0".
QString readTimelineName(const IniDocument &ini, const QString &section, const QString &key);

/// A video object's name: "1" is `Video`; empty for a missing key, "" and "0".
QString readVideoName(const IniDocument &ini, const QString &section, const QString &key);

// The trigger words of the page-change routine.

/// Whose section a page-change trigger reads.
enum class PageChangeSubject {
    ClickedObject,
    Link,          ///< the clicked link's section
    Page,          ///< `Side<n>` of the page shown
    Project,
    AnsweredField, ///< the answered text field
    DraggedObject, ///< keys name the drop target "<t>"
    VideoObject,   ///< keys name the selection's tag "<tag>"
    None,          ///< a fixed target, no keys
};

struct PageChangeTrigger
{
    const char *word;
    const char *targetKey;       ///< empty for a fixed target
    const char *otherProjectKey; ///< empty for a fixed target
    EventSection section;
    PageChangeSubject subject;
    int fixedTarget; ///< the code a trigger without keys goes to; 0 for the others
};

/// The row of a trigger word of the page-change routine; nothing for an unknown word.
const PageChangeTrigger *findPageChangeTrigger(const QString &word);

TableRows<PageChangeTrigger> pageChangeTriggers();

// The trigger words of the page-change writer (and the action editor's sound panel).

struct PageChangeWriter
{
    const char *word;
    const char *targetKey;
    const char *otherProjectKey;
    EventSection section;
    bool setsDragable; ///< a drop's page change also makes the object draggable
};

/// The row of a writer's trigger word; nothing for an unknown word.
const PageChangeWriter *findPageChangeWriter(const QString &word);

TableRows<PageChangeWriter> pageChangeWriters();

/// The key a show or hide writer's action id stands for: "SideVisVis" and "SideVisSkjul"
/// the page's `SideVisVisObjekt` and `SideVisSkjulObjekt`, "DragDropVis" and
/// "DragDropSkjul" the drop keys of `dropTarget`; every other id is the key itself.
QString showHideActionKey(const QString &actionId, const QString &dropTarget);

} // namespace quorelle::core
