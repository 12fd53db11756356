#pragma once

#include <functional>

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::editor {

/// Who runs one of the button window's shared commands: the window itself, or a
/// neighbouring window that reuses it (the video window pastes its frame into its linked
/// button, the crossword window types the caption, the action editor tests a video link).
enum class ButtonCommandOrigin { ButtonWindow, VideoWindow, CrosswordWindow, ActionEditor };

/// The button properties window "Rediger Knapper": caption, font, colours, bevel, picture,
/// click text actions, visibility and animation of the selected buttons. Every command
/// works on every button of the main window's selection list and writes the project at once.
class TfmButton : public QWidget
{
    Q_OBJECT

public:
    explicit TfmButton(QWidget *parent = nullptr);
    ~TfmButton() override;

    /// True while LoadButtonEditor fills the controls: their change handlers write nothing.
    bool updating = false;

    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr, *GroupBox4 = nullptr;
    QPlainTextEdit *edText = nullptr;
    QPushButton *btnFont = nullptr, *btnFontColor = nullptr, *btnPickFontColor = nullptr;
    QPushButton *btnAlignTop = nullptr, *btnAlignMiddle = nullptr, *btnAlignBottom = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLabel *shNormal = nullptr, *shMouseOver = nullptr;
    QPushButton *btnNormalColor = nullptr, *btnPickNormalColor = nullptr;
    QPushButton *btnMouseOverColor = nullptr, *btnPickMouseOverColor = nullptr;
    QCheckBox *cbSHBorder = nullptr, *cbVisible = nullptr, *cbPopup = nullptr;
    QCheckBox *cbTextSender = nullptr, *cbClearText = nullptr, *cbSpeak = nullptr, *cbSpell = nullptr;
    QPushButton *btnAddImage = nullptr, *btnPasteBtnImage = nullptr, *btnDeleteImage = nullptr;
    QPushButton *btnRotateLeft = nullptr, *btnRotateRight = nullptr;
    QLabel *lbMargen = nullptr;
    /// The button's click sound, when it has one.
    QLabel *lbSound = nullptr;
    QSpinBox *seMargen = nullptr;
    QPushButton *btnAlign = nullptr, *btnLinkMedia = nullptr;
    QPushButton *btnAddAnimation = nullptr, *btnDeleteAnimation = nullptr;
    controls::TZelbutton *btnAnimationPreview = nullptr;
    QCheckBox *cbVis = nullptr;

    /// Fills the window from the button and its keys, with `updating` set meanwhile.
    void LoadButtonEditor(controls::TZelbutton *button);
    /// The first frame of the button's billeder/<name>_V.gif on the preview button (edit
    /// mode only); no animation clears the preview.
    void ButtonAnimationPreview(controls::TZelbutton *button);

    /// The caption memo changed: with a button selected the lines become its `Caption`
    /// (edit mode only). Acts while the memo has the focus, or for the crossword window.
    void edTextChange(ButtonCommandOrigin origin);
    /// The mouse went down in the caption memo: the undo step of the caption to come.
    void edTextMouseDown();

    void btnFontClick();
    /// The caption colour: from the colour dialog, or with `picked` the colour a page pick
    /// left in it.
    void btnFontColorClick(bool picked = false);
    /// The caption's place: 2 top, 1 middle (stored as no key), 0 bottom.
    void AlignCaption(int alignV);
    void btnNormalColorClick(bool picked = false);
    void btnMouseOverColorClick(bool picked = false);
    /// The three pick buttons: a colour taken from the page, then its colour command.
    void PickFontColorFromPage();
    void PickNormalColorFromPage();
    void PickMouseOverColorFromPage();
    void cbSHBorderClick();
    void cbVisibleClick();
    void cbPopupClick();
    void cbTextSenderClick();
    void cbClearTextClick();
    void cbSpeakClick();
    void cbSpellClick();
    void cbVisClick();
    void btnAddImageClick();
    /// The clipboard's picture on the selected buttons; from the video window on the one
    /// button the selection names. Without a picture on the clipboard nothing changes.
    void btnPasteBtnImageClick(ButtonCommandOrigin origin);
    /// Deletes the selected buttons' pictures; only the window's own button runs it.
    void btnDeleteImageClick(ButtonCommandOrigin origin);
    /// A quarter turn of the selected buttons' pictures: counter-clockwise, or clockwise.
    void RotateImages(bool clockwise);
    void seMargenChange();
    void btnAlignClick();
    /// Runs the selected object's media link as a click would.
    void btnLinkMediaClick(ButtonCommandOrigin origin);
    void btnAddAnimationClick();
    void btnDeleteAnimationClick();

    /// The font dialog's colour (`FontDialog1`), which a page pick sets.
    void setFontDialogColor(const QColor &colour) { m_fontColor = colour; }

    /// The window's caption routine.
    void TranslateButtonForm();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<QColor> askColour(const QColor &initial, bool picked);
    void setSwatch(QLabel *swatch, const QColor &colour);
    void showSoundNote(const QString &name);
    void refillFromSelection();
    void writeFlagOnButtons(const QString &key, bool value, bool deleteWhenFalse);

    QFont m_fontDialogFont;
    QColor m_fontColor;
};

/// The routines of the windows above this folder that the default `ButtonFormNeighbours`
/// reach. Those windows include this folder, so they fill these slots instead of being
/// included: the main window installs them at start-up. An empty slot does nothing and
/// answers "no".
struct ButtonFormRoutines
{
    std::function<void(const QString &)> copyCaptionToCrossword;
};

/// The slots the windows fill; the default neighbours call through them.
ButtonFormRoutines &buttonFormRoutines();

/// What the button window asks of windows built elsewhere; the stand-in does nothing until
/// that window takes it over here.
class ButtonFormNeighbours
{
public:
    virtual ~ButtonFormNeighbours();
    /// The crossword window, when shown, types the same caption (its own update flag set).
    virtual void CopyCaptionToCrossword(const QString &text);
};
ButtonFormNeighbours &buttonFormNeighbours();

/// The button window, made and registered as "TfmButton" when none exists.
TfmButton *fmButton();
/// The button window when it exists, else none.
TfmButton *existingFmButton();

/// The window's client size at the screen's pixels per inch: 456 × 344 at 96.
QSize ButtonFormClientSize(int pixelsPerInch);

} // namespace quorelle::editor
