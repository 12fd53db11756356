#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::editor {

/// The choosers and recorders the timeline window opens, built by other subsystems: the
/// object picker, the page-change target picker, the timeline picker, the sound browser,
/// the sound recorder, the effect chooser and the random-page window. Until each is built
/// its stand-in chooses nothing.
class TimelineFormNeighbours
{
public:
    virtual ~TimelineFormNeighbours();

    /// The object picker in "show/hide" or "video" mode: the picked names.
    virtual std::optional<QString> PickObjects(const QString &mode, const QString &prompt);
    /// A page-change target: its code and, for a page of another project, that project's
    /// file (empty for this project).
    struct PageTarget
    {
        QString code;
        QString otherProject;
    };
    /// The page-change target picker, modal: the target on OK.
    virtual std::optional<PageTarget> PickPageTarget();
    /// The timeline picker offering `names`: the chosen name.
    virtual std::optional<QString> PickTimeline(const QStringList &names);
    /// The sound browser: the chosen sound file.
    virtual std::optional<QString> ChooseSoundFile();
    /// Records a sound of the event kind "Timeline" into `file`.
    virtual void RecordEventSound(const QString &file);
    /// The effect chooser for the event section: the effect index and its time in ms.
    struct Effect
    {
        int effect = 0;
        int time = 0;
    };
    virtual std::optional<Effect> ChooseEffect(const QString &section);
    /// The random-page window, shown when the random target needs its list.
    virtual void ShowRandomPageWindow();
};

TimelineFormNeighbours &timelineFormNeighbours();

} // namespace quorelle::editor
