#pragma once

#include "core/templates/feedback_timelines.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

class IniDocument;
class SettingsStore;

// The key sets of the hide-and-show and drag-and-drop task templates. Each template turns
// the author's selection (in the order of selection) and the hotspots, frames or buttons
// the window has just made for it into the keys the page run-time plays: click keys,
// drop keys, the page's point events and its maximum. Kept apart from the window so that
// what a command writes can be compared without widgets.

/// An object's stored place and size.
struct TaskRect
{
    int left = 100;
    int top = 100;
    int width = 100;
    int height = 100;

    bool operator==(const TaskRect &other) const
    {
        return left == other.left && top == other.top && width == other.width && height == other.height;
    }
};

/// The stored `left`, `top`, `width` and `height` of an object; a missing key, or one that
/// holds no number, reads as 100.
TaskRect StoredTaskRect(const IniDocument &project, const QString &object);

/// One key to write (or, with `erase`, to delete) in a section of the project document.
struct TaskKey
{
    QString section;
    QString key;
    QString value;
    bool erase = false;

    bool operator==(const TaskKey &other) const
    {
        return section == other.section && key == other.key && value == other.value && erase == other.erase;
    }
};

/// Where a generated hotspot, frame or button goes, and whether it goes behind every
/// other object of the page.
struct TaskPlacement
{
    QString name;
    TaskRect rect;
    bool toBack = false;
};

/// What one command does to the page: generated objects placed first, then the keys in
/// order; then, where asked, the 500 ms pause and the feedback timelines.
struct TaskPlan
{
    QList<TaskPlacement> placements;
    QList<TaskKey> keys;
    /// Generated hotspots whose click sound is the right-answer sound.
    QStringList rightSoundObjects;
    /// The pause with messages before the feedback timelines (or at the end).
    bool wait = false;
    /// The feedback timelines to generate; none: no generator run.
    std::optional<FeedbackChoice> feedback;

    /// The value the plan gives a key last, or nothing when it leaves the key alone or
    /// deletes it.
    std::optional<QString> value(const QString &section, const QString &key) const;
    /// True when the plan deletes the key (and writes it no more afterwards).
    bool erases(const QString &section, const QString &key) const;
};

/// Writes a plan's keys into the document, in order.
void ApplyTaskKeys(IniDocument &project, const QList<TaskKey> &keys);

// Hide and show on click.

enum class HideShowCommand {
    ShowOnRightClick,   ///< hidden objects appear when their hotspot or frame is clicked: right
    ShowOnWrongClick,   ///< the same, judged wrong and scoring nothing
    HideOnClickRight,   ///< objects vanish when clicked: right
    HideOnClickWrong,   ///< the same, wrong
    Toggle,             ///< object and hotspot take turns
    SeriesHidePrevious, ///< objects revealed one by one, each hiding the one before
    SeriesKeepPrevious, ///< the same, the earlier ones staying
};

struct HideShowInput
{
    int page = 0;
    /// The selected objects in the order of selection.
    QStringList selection;
    /// Their stored rectangles, one per selected object.
    QList<TaskRect> rects;
    /// The hotspots or frames made for them, one per selected object (none for the hide
    /// commands).
    QStringList generated;
    /// Show commands: the generated objects are frames, not hotspots.
    bool frames = false;
    /// `cbResponse`: feedback, points and the turn to the next page.
    bool response = true;
};

/// How many hotspots or frames a command needs for a selection of `selected` objects.
int HideShowGeneratedCount(HideShowCommand command, int selected);

TaskPlan HideShowPlan(HideShowCommand command, const HideShowInput &input);

// Drag and drop.

/// The page's point events as stored: blank-separated, runs of blanks and empty entries
/// dropped.
QStringList SplitPointEvents(const QString &stored);

/// The page keys that stay from before for the commands that add to them.
struct TaskPageScore
{
    QStringList events;
    int maxPoint = 0;
};

/// `PEvents` (split) and `MaxPoint` (default 0; text reads 0) of a page.
TaskPageScore StoredPageScore(const IniDocument &project, int page);

/// Every other selected object drops on the last one selected and vanishes into it. With
/// fewer than two objects the plan only waits.
TaskPlan SameTargetPlan(int page, const QStringList &selection, const TaskPageScore &before);

/// Each selected object scores only on the hotspot made on its own place.
TaskPlan OwnTargetPlan(int page, const QStringList &selection, const QList<TaskRect> &rects,
                       const QStringList &hotspots);

/// Each selected object scores on any of the hotspots made on the objects' places.
TaskPlan AnyTargetPlan(int page, const QStringList &selection, const QList<TaskRect> &rects,
                       const QStringList &hotspots, const TaskPageScore &before);

/// The look of the series' buttons, kept in the settings store under "QTB/AutButton".
struct TemplateButtonLook
{
    int fontColor = 0;
    /// As stored in a button's `FontSize`: points at 96 pixels per inch.
    int fontSize = 14;
    QString fontName = QStringLiteral("Arial");
    int fontCharset = 1;
    int fontStyle = 0;
    QString caption;
    int color = 0;
    bool showBorder = true;
    int mouseOverColor = 0;

    bool operator==(const TemplateButtonLook &other) const;
};

/// The look in the settings store; each key that is missing, or holds text where a number
/// belongs, reads as the given default's value.
TemplateButtonLook ReadTemplateButtonLook(const SettingsStore &settings, const TemplateButtonLook &defaults);
/// Stores the look under "QTB/AutButton"; false when the settings could not be written.
bool WriteTemplateButtonLook(SettingsStore &settings, const TemplateButtonLook &look);

struct DragSeriesSize
{
    int count = 4;
    int width = 100;
    int height = 100;
    int top = 200;
};

/// Why a series cannot be laid out on the page.
enum class DragSeriesProblem { None, TooWide, OffThePage };

/// The left of every item of the series centred on a page `pageWidth` wide, 10 pixels
/// apart; empty when the row is wider than the page.
QList<int> DragSeriesLefts(const DragSeriesSize &size, int pageWidth);

/// Whether the series fits: its row no wider than the page, its targets (above the
/// buttons, 20 pixels apart) not above the page and its buttons not below it.
DragSeriesProblem CheckDragSeries(const DragSeriesSize &size, int pageWidth, int pageHeight);

struct DragSeriesInput
{
    int page = 0;
    DragSeriesSize size;
    int pageWidth = 0;
    /// The targets and buttons made for the series, `size.count` of each.
    QStringList hotspots;
    QStringList buttons;
    TemplateButtonLook look;
    /// The page has the section of its first picture object "B0S<page>".
    bool firstPictureExists = false;
};

/// A row of draggable buttons under a row of targets; any button on any target scores.
TaskPlan DragSeriesPlan(const DragSeriesInput &input);

// Click and spell: one page per word or sentence, with a picture field, an answer field
// that knows the word, an on-screen keyboard whose keys type into it and, optionally, a
// hidden help button that shows the word. The run-time of the keys and the answer belongs
// to the page run-time; these are the places and keys the template gives them.

/// The keyboard of a spelling page. The author ticks one box; when several are ticked the
/// first of QWERTY, alphabetical, numbers and letters from the word wins.
enum class SpellKeyboard { None, Qwerty, Alphabetical, Numbers, FromWord };

SpellKeyboard ChosenSpellKeyboard(bool qwerty, bool alphabetical, bool numbers, bool fromWord);

/// One key of a spelling page's keyboard: its caption (a blank for the space bar) and its
/// place, or the case-switch key, which has no caption of its own.
struct SpellKey
{
    QString caption;
    TaskRect rect;
    bool swap = false;

    bool operator==(const SpellKey &other) const
    {
        return caption == other.caption && rect == other.rect && swap == other.swap;
    }
};

/// Where a spelling page's objects go before the page is centred, in creation order.
struct SpellPageLayout
{
    TaskRect picture;
    TaskRect answer;
    TaskRect help;
    /// The keyboard's keys; the swap key among them where the keyboard has one.
    QList<SpellKey> keys;
    /// How much smaller than the keyboard's own size the keys were made to fit the page
    /// (1: not at all); their captions' font goes with them.
    double keyFactor = 1.0;
    /// False where the page cannot hold the keys, even made smaller: the page is not made.
    bool keysFit = true;
};

/// The smallest a keyboard's keys are made to fit the page, of their own size: smaller
/// keys are hard to hit.
constexpr double kSpellSmallestKeys = 0.6;

/// The key size of a spelling keyboard at a project scale (85 at scale 1).
int SpellKeySize(double scale);
/// The gap between keys at a project scale (5 at scale 1, rounded up).
int SpellKeyGap(double scale);

/// The characters of a line that the letters-from-the-word keyboard gives keys: each
/// distinct character once, letter case kept, in order of first appearance, blanks too.
QStringList SpellWordCharacters(const QString &line);

/// The layout of one spelling page at a project scale on a page (the main window's client)
/// of `page` size. Every key lies on the page below the fields: the letters of the word
/// wrap into rows and the keyboard rises or is made smaller where the page needs it; where
/// even that is not enough, `keysFit` says so.
SpellPageLayout SpellPageLayoutFor(SpellKeyboard keyboard, const QString &line, double scale, QSize page);

/// The lines of the word box that become pages, last first (so the pages, each inserted
/// before the one made before it, end up in the order of the box), each trimmed. Empty
/// lines are passed by: their page would have an empty answer, judged right at once.
QStringList SpellLinesLastFirst(const QString &text);

/// The answer field's keys: it knows the line as its right answer and starts the page's
/// point timeline when the answer is right; `clientHeight` sets its text size.
QList<TaskKey> SpellAnswerFieldKeys(const QString &field, const TaskRect &rect, const QString &answer, int page,
                                    int clientHeight);
/// The hidden help button that shows the line when the picture field is clicked.
QList<TaskKey> SpellHelpButtonKeys(const QString &button, const QString &line);
/// A keyboard key that sends its character to the page's text target. The keys of the
/// letters-from-the-word keyboard are shuffled on the page and so are not locked.
QList<TaskKey> SpellKeyboardKeyKeys(const QString &key, const QString &character, bool locked);
/// The key that switches the letter keys between capitals and small letters; `margin`
/// around its picture.
QList<TaskKey> SpellSwapKeyKeys(const QString &button, int margin);
/// The page's own keys: the text target, the help button shown by a click on the picture
/// (none: no help button), and the letter keys that change places when the page opens.
QList<TaskKey> SpellPageKeys(int page, const QString &answerField, const QString &pictureField,
                             const QString &helpButton, const QStringList &shuffledKeys);

} // namespace quorelle::core

namespace quorelle::core {

// Memory pairs and cut fields: the keys the memory-pairs template writes for the author's
// selection, and the picture file of the object the cutting template cuts from.

/// What the memory-pairs template writes: the pair keys of the selection, the page's
/// memory keys, the pause and the memory variant of the feedback timelines.
struct MemoryPairsPlan
{
    TaskPlan plan;
    /// The last selected object when the count is odd: it gets no pair value (a lone A
    /// half could never be matched, so the game could not be finished); empty otherwise.
    QString unpaired;
};

/// The selection (in the order of selection) becomes pairs 1, 2, ...: the first of two
/// objects the A half, the second the B half. The page becomes a memory page with open
/// cards, A cards shuffled among A cards and B among B, 1500 ms to see a pair, and the
/// point timeline started when every pair is found.
MemoryPairsPlan MemoryPairsTemplatePlan(int page, const QStringList &selection);

/// The stem of the page's right-pair sound in `lyd`: "<page>MR".
QString MemoryRightPairSoundStem(int page);

/// A picture object's stored `fileext` when it is an extension (a dot and one to nine
/// letters or digits); anything else, a missing key included, reads ".bmp" so that no
/// stored text can lead the picture's path elsewhere.
QString CutSourceExtension(const QString &stored);

} // namespace quorelle::core
