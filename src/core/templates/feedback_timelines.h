#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quorelle::core {

class IniDocument;

// The feedback timelines the task templates give a judged page: "Right_<page>" flashes the
// right symbol and plays the right sound, "Wrong_<page>" the same with the wrong symbol and
// sound, and "Point_<page>" shows the right symbol, plays the right sound and turns to the
// next page. Written in the timelines' stored form, so the timeline window lists them and
// both programs play them.

/// Which of the three feedback timelines a template asks for.
enum class FeedbackTimeline { Right, Wrong, Point };

/// The memory game plays its own pair sounds, so its timelines have no sound events and
/// its point timeline turns the page at once.
enum class FeedbackVariant { Normal, Memory };

struct FeedbackChoice
{
    bool right = true;
    bool wrong = true;
    bool point = true;
    FeedbackVariant variant = FeedbackVariant::Normal;

    bool enabled(FeedbackTimeline timeline) const;
};

/// "Right_5", "Wrong_5", "Point_5".
QString FeedbackTimelineName(FeedbackTimeline timeline, int page);

/// The event whose sound a timeline plays ("E2" for right and wrong, "E1" for point).
QString FeedbackSoundEvent(FeedbackTimeline timeline);

/// The stem of a timeline's sound file in `lyd`: "Right_5_E2", "Wrong_5_E2", "Point_5_E1".
QString FeedbackSoundStem(FeedbackTimeline timeline, int page);

/// True for a file of `lyd` that is a feedback timeline's own sound: Right_<n>_E2,
/// Wrong_<n>_E2 or Point_<n>_E1 with ".wav", ".mp3" or ".wma", letter case ignored. The
/// timelines given choose which kinds count.
bool IsFeedbackSoundFile(const QString &fileName, const QList<FeedbackTimeline> &timelines);

/// One event of a feedback timeline as written into its section.
struct FeedbackEventRow
{
    QString event;    ///< "E0" ... "E3"
    QString type;     ///< `EType`
    QString info;     ///< `TimelineInfo`
    int left = 1;     ///< `Left`
    int width = 0;    ///< `Width`
    int top = 0;      ///< `Top`
};

/// What the generator puts into the timelines besides the page: the symbol pictures'
/// object names and the file names (with extension) of the chosen sounds.
struct FeedbackMaterial
{
    QString rightSymbol;
    QString wrongSymbol;
    QString rightSound;
    QString wrongSound;
};

/// The events one timeline gets for the choice, in event order; only events that are
/// written are listed.
QList<FeedbackEventRow> FeedbackEventRows(FeedbackTimeline timeline, const FeedbackChoice &choice,
                                          const FeedbackMaterial &material);

/// The page's timeline list with the three feedback names taken out (the author's own
/// timelines keep their order, a name listed twice is kept once) and the enabled ones added
/// in the order right, wrong, point.
QStringList FeedbackTimelineList(const QStringList &listed, int page, const FeedbackChoice &choice);

/// Writes the keys of the enabled timelines of `page`: [Side<page>] `TimelineStr`, each
/// timeline's `Eventstr` naming the events written and every event's section with
/// `ActivePage` = page.
void WriteFeedbackTimelines(IniDocument &project, int page, const FeedbackChoice &choice,
                            const FeedbackMaterial &material);

} // namespace quorelle::core
