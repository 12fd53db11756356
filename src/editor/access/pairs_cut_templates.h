#pragma once

#include "editor/access/task_template_panels.h"

class QCheckBox;
class QPushButton;
class QToolButton;

namespace quorelle::editor {

/// The panel `pnlMemory` ("Memoryspil"): the selected objects become memory pairs in the
/// order of selection on a page with open cards and feedback timelines; two lines lead to
/// the memory set-up window.
class TMemoryPairsPanel : public TemplatePanelBase
{
public:
    explicit TMemoryPairsPanel(TfmAutomation *form);

    TemplateCommandLabel *lbAssignMemoryValues = nullptr, *Label27 = nullptr;
    /// What the command makes, and where a game of cards face down is made.
    QLabel *lbOpenCards = nullptr;
    QPushButton *Button3 = nullptr;

    /// Edit mode only; outside it the command does nothing and says nothing, as an author
    /// trying it in test mode expects of a page-building command.
    void lbAssignMemoryValuesClick();
    /// "Giv samme værdi" of the memory window on the main window's selection.
    void Label27Click();
    /// Shows the memory window and closes the task-template window.
    void Button3Click();
};

/// The panel `pnlCutField` ("Udskær dele af billede"): red cut fields laid over a picture
/// become separate pictures (or buttons showing them) at the fields' places.
class TCutFieldPanel : public TemplatePanelBase
{
public:
    explicit TCutFieldPanel(TfmAutomation *form);

    TemplateCommandLabel *lbAddCutField = nullptr;
    QToolButton *SpeedButton12 = nullptr, *SpeedButton9 = nullptr, *SpeedButton5 = nullptr;
    QCheckBox *cbLock = nullptr, *cbRemoveOriginal = nullptr, *cbAdd2Buttons = nullptr;

    /// A new cut field over the remembered (or selected) picture, selected with its grips.
    void lbAddCutFieldClick();
    /// Cuts every cut field of the page out of the picture.
    void lbExecuteCutClick();

private:
    /// The remembered picture while it is still that object on the current page; it is
    /// forgotten once deleted, replaced or left with the page.
    QWidget *liveCutSource() const;
};

/// Adds the captions of both panels to the window's caption routine.
void AppendPairsCutPanelCaptions(CaptionTexts &texts);

} // namespace quorelle::editor
