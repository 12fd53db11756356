#pragma once

#include "core/pictures/png_picture.h"
#include "core/templates/feedback_timelines.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace quorelle::editor {

class THideShowPanel;
class TDragDropPanel;
class TSpellPanel;
class TMemoryPairsPanel;
class TCutFieldPanel;

/// The task-template window ("Auto-funktioner"): the list of templates that build a whole
/// task on the current page, each with its panel and a short explanation, and the settings
/// every template shares: the right and wrong sound effects and symbols. The templates give
/// their feedback through the three timelines `lbAddRightWrongTimelinesDblClick` writes.
class TfmAutomation : public QWidget
{
    Q_OBJECT

public:
    explicit TfmAutomation(QWidget *parent = nullptr);
    ~TfmAutomation() override;

    QListWidget *ListBox1 = nullptr;
    QPlainTextEdit *meInfo = nullptr;
    QToolButton *SpeedButton15 = nullptr;
    QFrame *pnlKlikStav = nullptr, *pnlHideShow = nullptr, *pnlExecute = nullptr, *pnlTimelines = nullptr,
           *pnlMemory = nullptr, *pnlDragDrop = nullptr, *pnlCutField = nullptr;
    /// The click-and-spell template's word box (its template fills the panel around it).
    QPlainTextEdit *meClickWrite = nullptr;
    QPushButton *btnCrossword = nullptr, *btnPuzzle = nullptr;
    QGroupBox *GroupBox7 = nullptr, *GroupBox1 = nullptr;
    QLineEdit *edRightSound = nullptr, *edWrongSound = nullptr;
    QToolButton *btnRightSound = nullptr, *btnWrongSound = nullptr;
    QLabel *Label23 = nullptr, *Label24 = nullptr, *Label15 = nullptr, *Label16 = nullptr;
    QLabel *imgRight = nullptr, *imgWrong = nullptr;
    /// Which feedback timelines the next generator run writes; hidden, the templates set them.
    QCheckBox *cbRightTimeline = nullptr, *cbWrongTimeline = nullptr, *cbPointTimeline = nullptr;
    /// The commands of the panels `pnlHideShow` and `pnlDragDrop`.
    THideShowPanel *HideShow = nullptr;
    TDragDropPanel *DragDrop = nullptr;
    /// The commands of the panel `pnlKlikStav`.
    TSpellPanel *ClickSpell = nullptr;
    /// The commands of the panels `pnlMemory` and `pnlCutField`.
    TMemoryPairsPanel *MemoryPairs = nullptr;
    TCutFieldPanel *CutField = nullptr;
    /// The picture the image-cutting template cuts from; none when it is gone.
    QPointer<QWidget> CutSourceImage;

    /// How long the generator lets the page settle after showing it (500 ms).
    int FeedbackSettleMs = 500;

    /// The symbols the feedback timelines put on a page that has none.
    const core::pictures::PngPicture &rightSymbol() const { return m_rightSymbol; }
    const core::pictures::PngPicture &wrongSymbol() const { return m_wrongSymbol; }

    void FormCreate();
    void FormShow();
    /// Shows one panel (none: all hidden) below the info box; the list grows with it.
    void ShowTemplatePanel(QFrame *panel);
    void ListBox1MouseUp();
    void btnCrosswordClick();
    void btnPuzzleClick();
    /// Replaces the right (`right`) or wrong symbol by a picture the author chooses.
    void imgRightDblClick(bool right);
    /// Plays the sound of the right or wrong box.
    void edMemRightSoundClick(bool right);
    /// Lets the author choose the right or wrong sound in the sound browser.
    void edRightSoundDblClick(bool right);
    void Label23Click();
    void Label24Click();
    void Label15Click();
    void Label16Click();
    void SpeedButton15Click();

    /// Writes the page's feedback timelines as the three check boxes ask, with their symbol
    /// pictures and sounds, writes the project file once and shows the page again.
    void lbAddRightWrongTimelinesDblClick(core::FeedbackVariant variant = core::FeedbackVariant::Normal);

    /// Replaces the project's right (and point) or wrong feedback sounds by the chosen one.
    void ReplaceProjectFeedbackSounds(bool right);

    /// The caption routine (`TranslateAutomationForm`).
    void TranslateAutomationForm();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QFrame *makeTemplatePanel(const char *name, int height);
    void makeSoundPanel();
    void fitToContent();
    int creationClientHeight() const;
    QString placeSymbolPicture(bool right);
    QString soundProblem(const QString &path) const;

    core::pictures::PngPicture m_rightSymbol;
    core::pictures::PngPicture m_wrongSymbol;
};

/// The task-template window, made (hidden) and registered as "TfmAutomation" when none exists.
TfmAutomation *fmAutomation();
/// The window when it exists, else none.
TfmAutomation *existingFmAutomation();
/// Centres the window over the main window and shows it.
void ShowAutomationWindow();

/// The last picture object of the page (in page order) whose section has `key` = true
/// (`imgRight`, `imgWrong`); empty when there is none. Other objects are passed by.
QString FindSymbolPicture(const QString &key);

/// The sound browser as the window opens it: the chosen path, or nothing when cancelled.
/// Tests put a fake in its place; empty: the real browser.
void setAutomationSoundChooser(std::function<std::optional<QString>()> chooser);
/// The puzzle maker for the selected picture; empty: the tool window's entry "Puzzle1"
/// when it has one.
void setAutomationPuzzleLauncher(std::function<void()> launcher);

} // namespace quorelle::editor
