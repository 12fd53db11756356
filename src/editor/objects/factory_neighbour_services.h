#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace quorelle::editor {

/// What the label editor offers the speech-bubble drawing: its font and text colour, its
/// background colour and whether its centring button is down.
struct LabelEditorLook
{
    QFont font;
    QColor fontColor = Qt::black;
    QColor background = Qt::white;
    bool centred = false;
};

/// The picture board's insert settings ("Tilpas billeder til side", "Højde", "Bredde").
struct PictureBoardSettings
{
    bool fitToPage = false;
    bool fixedHeight = false;
    int height = 0;
    bool fixedWidth = false;
    int width = 0;
};

/// The routines of the windows above this folder that the factory neighbours reach. Those
/// windows include the objects, so they fill these slots instead of being included: the main
/// window installs them at start-up. An empty slot does nothing and answers "no".
struct FactoryRoutines
{
    std::function<bool()> crosswordCreating;
    std::function<LabelEditorLook()> labelEditorLook;
    std::function<void(QWidget *image)> fitImageToPage;
    std::function<void()> resetPictureBrightnessStep;
    std::function<PictureBoardSettings()> pictureBoardSettings;
    std::function<void()> forgetCurrentTimeline;
    std::function<void()> forgetSingleLineDisplay;
    std::function<void()> saveFreeStyleScanList;
    std::function<void(int page)> deletePage;
    std::function<bool()> pageHasLineReader;
    std::function<void(bool fit)> setPictureEditorFitToPage;
    /// The history window, the hidden parent that video players wait in (made on first use).
    std::function<QWidget *()> hiddenParent;
    /// The undo history that objects record into: false while a restore runs (`UndoIdle`),
    /// one entry before a change (`AddUndoEntry`), and the newest entry dropped when the
    /// change it promised did not come.
    std::function<bool()> undoIdle;
    std::function<void(const QString &undoType, const QString &objectName)> addUndoEntry;
    std::function<void()> removeLastUndoHistoryEntry;
    /// Runs `change` as one undo step of `undoType` that keeps `keptSections` (`UndoStep`);
    /// a change that answers false is restored at once and leaves no entry behind.
    std::function<bool(const QString &undoType, const QStringList &keptSections, const std::function<bool()> &change)>
        runUndoStep;
    /// Keeps the data folder's file as it is now in the open step (`keepDataFile`).
    std::function<void(const QString &folder, const QString &fileName)> keepUndoDataFile;
};

/// The slots the windows fill; the default neighbours call through them.
FactoryRoutines &factoryRoutines();

/// The routines of neighbouring windows that the object factory, the picture commands and
/// the delete commands call: the label and picture editors, the picture board, the
/// crossword maker, the sound recorder, the timeline editor and the video window. Tests
/// install their own to watch or stop a call; the defaults call the routines filled in
/// `factoryRoutines()`.
class FactoryNeighbourServices
{
public:
    virtual ~FactoryNeighbourServices();

    /// True while the crossword maker builds a crossword page (`IsCreating`).
    virtual bool CrosswordCreating();
    /// The label editor stores its text as tekster/NAME.txt of the image and draws the label.
    virtual void SaveTextLabel(QWidget *image);
    /// The label editor's text of a bubble (loaded from its text file) and its look.
    virtual LabelEditorLook labelEditorLook();
    /// The picture editor's "Tilpas til Side" on the selected image.
    virtual void FitImageToPage(QWidget *image);
    /// Resets the picture editor's brightness step (an image got a new picture).
    virtual void ResetPictureBrightnessStep();
    /// The picture board's insert settings.
    virtual PictureBoardSettings pictureBoardSettings();
    /// Stops the event-sound recorder's player or recording.
    virtual void StopSoundRecorder();
    /// Stops the animation of every GIF of the page.
    virtual void StopGifAnimations();
    /// The timeline editor: removes its current timeline's events from the editor (the
    /// section stays), forgets the timeline and resets its caption.
    virtual void ForgetCurrentTimeline();
    /// Closes the video window when it exists and is visible.
    virtual void CloseVideoWindow();
    /// Forgets the single-line display field `SLDfelt` and hides its panel.
    virtual void ForgetSingleLineDisplay();
    /// The main window's selection points: frees every object's, gives one control its own.
    virtual void DeselectAllObjects() {}
    virtual void CreateSelectionPoints(QWidget *control) { Q_UNUSED(control); }
    /// Gives the image the natural size of its picture ("natsize") and stores it.
    virtual void GiveNaturalSize(QWidget *image);
    /// Stores the scanning window's free-style scan list (an object left it).
    virtual void SaveFreeStyleScanList();
    /// Deletes a page with everything it owns, as the page list's delete does from
    /// elsewhere (the page shown is left first).
    virtual void DeletePage(int page);
    /// True when the page shown has a line-reader field.
    virtual bool PageHasLineReader();
    /// The picture editor's "Tilpas til side" box follows the picture board's choice.
    virtual void SetPictureEditorFitToPage(bool fit);
};

FactoryNeighbourServices &factoryNeighbours();
/// Installs the services (the caller keeps ownership); nullptr restores the stand-ins.
void setFactoryNeighbours(FactoryNeighbourServices *services);

} // namespace quorelle::editor
