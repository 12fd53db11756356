#pragma once

#include <functional>

#include <QString>

#include <optional>

namespace quorelle::editor {

/// The routines of the windows above this folder that the default `ShowPageNeighbours`
/// reach. Those windows include this folder, so they fill these slots instead of being
/// included: the main window installs them at start-up. An empty slot does nothing and
/// answers "no".
struct ShowPageRoutines
{
    std::function<void()> clearDragState;
    std::function<void()> loadAutoScanSetting;
    std::function<void()> restartObjectAnimation;
    std::function<void()> setPageToolButtons;
    std::function<void()> setupLineReader;
    std::function<bool(int)> countLeftPageVisit;
    std::function<void(int, int)> showPointCounters;
    std::function<void(bool)> setPointNoteVisible;
    std::function<void()> executePageLink;
    std::function<void()> stopAllTimelines;
    std::function<void()> clearTimelineEventList;
    std::function<bool()> timelineTestRunning;
    std::function<void()> clearTurnedMemoryCards;
    std::function<void()> listPageTimelines;
    std::function<void(const QString &)> startTimeline;
    std::function<void(const QString &)> stopTimeline;
    std::function<void()> updateCrosswordButtons;
    std::function<void()> loadMemorySettings;
    std::function<void(int)> showMemoryBack;
};

/// The slots the windows fill; the default neighbours call through them.
ShowPageRoutines &showPageRoutines();

/// What showing a page and changing page call of other subsystems: visit counting,
/// drag state, timelines, the sound recorder, memory game, line reader, shuffle buttons,
/// the action editor, page insertion, the page design and page list windows and the tool
/// windows' buttons. The defaults call the routines that are built and, for the others,
/// do nothing and answer "no" until their subsystem is built.
class ShowPageNeighbours
{
public:
    virtual ~ShowPageNeighbours();

    /// Test mode: counts the visit of the page being left; true when the page-visit actions
    /// it ran ended the test.
    virtual bool CountLeftPageVisit(int page);
    /// True while the sound recorder records.
    virtual bool SoundRecorderRecording();
    /// The test-mode drag state is forgotten.
    virtual void ClearDragState();
    /// Every running timeline stops and its event timers are freed.
    virtual void StopAllTimelines();
    /// The timeline editor's event list is emptied.
    virtual void ClearTimelineEventList();
    /// The switch-scanning run-time state goes back to its start.
    virtual void ResetScanningState();
    /// The object record buttons are reset.
    virtual void ResetRecordButtons();
    /// The memory game's settings of the page shown are loaded.
    virtual void LoadMemorySettings();
    /// The object animation starts from its first step.
    virtual void RestartObjectAnimation();
    /// The page's shuffle buttons shown or hidden.
    virtual void ShowShuffleButtons();
    /// The backdrop window takes the page's colour.
    virtual void SetBackdropColor(int color);
    /// The action editor's caption; the text is already translated.
    virtual void SetActionEditorCaption(const QString &caption);
    /// The action editor's box for an existing background sound.
    virtual void SetBackgroundSoundExists(bool exists);
    /// The page list window selects a line.
    virtual void SelectPageListLine(int line);
    /// Test mode: the objects of `SideVisVisObjekt` shown and those of `SideVisSkjulObjekt`
    /// hidden, each with its effect.
    virtual void ShowPageShownObjects(int page);
    /// The counting buttons show the points and the page visits.
    virtual void ShowPointCounters(int points, int visits);
    /// The action editor's note that the page has fewer point events than its maximum.
    virtual void SetPointNoteVisible(bool visible);
    /// True while the timeline editor's test switches to test mode.
    virtual bool TimelineTestRunning();
    /// Starts or stops a timeline by name.
    virtual void StartTimeline(const QString &name);
    virtual void StopTimeline(const QString &name);
    /// The timeline editor lists the page's timelines; the memory game's turned cards are
    /// forgotten.
    virtual void ListPageTimelines();
    virtual void ClearTurnedMemoryCards();
    /// Test mode: the page's own link runs.
    virtual void ExecutePageLink();
    /// The memory window's background for the page, while that window shows.
    virtual void ShowMemoryBack(int page);
    /// Edit mode: the action editor shows the page, the recorder lists the page's "SideVis"
    /// event and the crossword buttons are updated.
    virtual void ShowPageInActionEditor();
    virtual void FillRecorderEvents(const QString &event);
    virtual void UpdateCrosswordButtons();
    /// The line reader is set up for the page.
    virtual void SetupLineReader();
    /// Labels copying the page background are drawn again.
    virtual void RefreshBackgroundCopyLabels();
    /// The tool window's object and page buttons after a page show.
    virtual void SetPageToolButtons();
    /// The scanning windows take the project's automatic-scanning setting.
    virtual void LoadAutoScanSetting();
    /// The page design window's boxes for `AutoTerminate`, `Replay`, `AllowPConPS` and
    /// `Autoskift`.
    virtual void ShowPageDesignFlags(bool autoTerminate, bool replay, bool allowPConPS, bool autoskift);
    /// Ends the test through the mode switch.
    virtual void EndTest();
    /// The insert-page dialog proposing `name` with the choice of an existing page; the
    /// number of the page inserted (and shown), nothing when none was.
    virtual std::optional<int> InsertNewPage(const QString &name);
};

ShowPageNeighbours &showPageNeighbours();
/// Installs the neighbours (the caller keeps ownership); nullptr restores the stand-ins.
void setShowPageNeighbours(ShowPageNeighbours *neighbours);

} // namespace quorelle::editor
