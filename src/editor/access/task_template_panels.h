#pragma once

#include "core/templates/task_templates.h"

#include <QLabel>
#include <QObject>
#include <QStringList>

#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QSpinBox;
class QToolButton;

namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::editor {

class TfmAutomation;
class MainWindowServices;
struct CaptionTexts;

/// A line of a template panel that runs its command when clicked.
class TemplateCommandLabel : public QLabel
{
public:
    explicit TemplateCommandLabel(QWidget *parent, const char *name);
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

/// What every template command of the two panels shares: the selection it works on and the
/// objects it makes.
class TemplatePanelBase : public QObject
{
public:
    explicit TemplatePanelBase(TfmAutomation *form);

    /// The pause of the commands that wait with messages (500 ms).
    int TemplateWaitMs = 500;

protected:
    /// The selection in order, without names that are no object of the page (or no safe
    /// name) and without repeats; those passed by are named in a warning.
    QStringList checkedSelection() const;
    /// Hotspots (or frames) made on the current page, one per name wanted; their names.
    QStringList makeShapes(int count, bool frames, QList<QWidget *> &made);
    /// Puts the generated objects in place and writes their keys, then the plan's keys.
    void applyPlan(const core::TaskPlan &plan, const QList<QWidget *> &made);
    /// The feedback timelines the plan asks for, through the window's generator.
    void runFeedback(const core::TaskPlan &plan);
    void waitWithMessages() const;
    /// The main window when it is in edit mode; otherwise none, after saying so.
    MainWindowServices *editingWindow() const;

    TfmAutomation *m_form;
};

/// The panel `pnlHideShow` ("Skjul/Vis ved klik"): objects shown by a right or wrong click
/// on their hotspot or frame, objects that hide themselves, a series revealed step by step
/// and toggles.
class THideShowPanel : public TemplatePanelBase
{
public:
    explicit THideShowPanel(TfmAutomation *form);

    QGroupBox *GroupBox6 = nullptr, *GroupBox8 = nullptr, *GroupBox2 = nullptr;
    TemplateCommandLabel *lbClickShowRightHotspot = nullptr, *lbClickShowRightShape = nullptr,
                         *lbClickShowWrongHotspot = nullptr, *lbClickShowWrongShape = nullptr, *lbToggle = nullptr,
                         *lbClickHideSelfRight = nullptr, *lbClickHideSelfWrong = nullptr, *lbVisSerieHide = nullptr,
                         *lbVisSerieKeep = nullptr, *Label9 = nullptr;
    QCheckBox *cbResponse = nullptr;
    QToolButton *SpeedButton13 = nullptr, *SpeedButton4 = nullptr;

    /// Runs one command on the main window's selection.
    void RunHideShowCommand(core::HideShowCommand command, bool frames = false);
    /// Chooses "Lyde" in the template list, as a click and a mouse-up on `Label9` do.
    void Label9Click();
};

/// The panel `pnlDragDrop` ("Træk og slip objekter"): sorting on one target, matching on
/// own or any target, and a ready series of draggable buttons under their targets.
class TDragDropPanel : public TemplatePanelBase
{
public:
    explicit TDragDropPanel(TfmAutomation *form);

    QGroupBox *GroupBox3 = nullptr, *GroupBox4 = nullptr, *Panel1 = nullptr;
    QLabel *Label4 = nullptr, *Label11 = nullptr, *Label32 = nullptr, *Label29 = nullptr, *Label31 = nullptr;
    TemplateCommandLabel *Label14 = nullptr, *Label10 = nullptr, *Label12 = nullptr, *lbDropOnCertainObject = nullptr,
                         *lbDropOnArbitrary = nullptr, *Label28 = nullptr;
    QLabel *lbCount = nullptr, *lbWidth = nullptr, *lbHeight = nullptr, *lbTop = nullptr;
    QSpinBox *seCount = nullptr, *seWidth = nullptr, *seHeight = nullptr, *seTop = nullptr;
    controls::TZelbutton *ZelButton1 = nullptr;
    QToolButton *SpeedButton8 = nullptr, *SpeedButton14 = nullptr, *SpeedButton3 = nullptr;

    void Label14Click();
    void Label10Click();
    void Label12Click();
    void lbDropOnCertainObjectClick();
    void lbDropOnArbitraryClick();
    void SpeedButton3Click();
    void ZelButton1Click();
    /// The sample button from the settings store, its own look as the defaults.
    void FormCreate();
    /// The sample's caption in the chosen language, unless the author read in her own.
    void TranslateSample();

    /// The sample button's look as the series gives it to its buttons.
    core::TemplateButtonLook sampleLook() const;

private:
    void showSampleLook(const core::TemplateButtonLook &look);
    void runTargetCommand(bool ownTarget);
};

/// Adds the captions of both panels to the window's caption routine.
void AppendTaskTemplatePanelCaptions(CaptionTexts &texts);

/// The tool window's shuffle-set command ("Vælg objekter") that `Label10` runs; empty: the
/// tool window's entry "Vlgobjekter1" when it has one.
void setAutomationShuffleSetCommand(std::function<void()> command);

/// The address of the worked drag-and-drop example `Label12` opens; empty while the
/// maker's web address is not set.
QString DragDropExampleAddress();

} // namespace quorelle::editor
