#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::editor {

class ActionButton;

/// The text-field window ("Tekstfelt"): five tabs of settings that make the selected text
/// field a writing task, an answer box, a word source or receiver, a reading aid or a
/// pop-up. Every command writes the field's section (or the page's or the project's) at
/// once and fills the window again from the project file, so it always shows what is stored.
class TFmTekst : public QWidget
{
    Q_OBJECT

public:
    explicit TFmTekst(QWidget *parent = nullptr);
    ~TFmTekst() override;

    /// True while LoadTextFieldPanel sets the controls: their handlers write nothing.
    bool updating = false;

    QTabWidget *PageControl1 = nullptr;
    // "Farve og format"
    QToolButton *BackColor = nullptr, *btnMemoPickColor = nullptr, *btnEditText = nullptr, *ToolButton6 = nullptr;
    QCheckBox *cbVisible = nullptr, *cbSkriveBeskyt = nullptr, *cbSletVedLuk = nullptr, *cbScrollbar = nullptr,
              *cbBorder2 = nullptr;
    QLabel *lbKonverter = nullptr, *Label1 = nullptr;
    // "Tekstmodtager"
    QCheckBox *cbTextTarget = nullptr, *cbTextTargetShow = nullptr, *cbBorder = nullptr, *cbSpaces = nullptr,
              *cbIndsaetForan = nullptr, *cbTextSender = nullptr, *cbDblClick = nullptr, *cbSingleClick = nullptr;
    // "Rigtig tekst"
    QPushButton *btnRightText = nullptr;
    QLabel *lbRightText = nullptr;
    QCheckBox *cbAcceptOnlyRight = nullptr;
    ActionButton *btnShowRT = nullptr, *btnHideRT = nullptr, *btnShowWT = nullptr, *btnHideWT = nullptr;
    QToolButton *btnShowEffektRT = nullptr, *btnHideEffektRT = nullptr, *btnShowEffektWT = nullptr,
                *btnHideEffektWT = nullptr;
    ActionButton *btnStartTimelineSuc = nullptr, *btnStartTimelineWr = nullptr;
    QLabel *imgStartTimelineSuc = nullptr, *imgStartTimelineWr = nullptr;
    ActionButton *btnLydRT = nullptr, *btnLydWT = nullptr;
    QLabel *imgLydRT = nullptr, *imgLydWT = nullptr;
    ActionButton *PageChangeRT = nullptr, *PageChangeWT = nullptr;
    QToolButton *btnRandomPagesRT = nullptr, *btnRandomPagesWT = nullptr;
    QCheckBox *cbShowOkButton = nullptr, *cbExecuteRightOnButton = nullptr, *cbExecuteWrongOnButton = nullptr,
              *cbShowDeleteTextButton = nullptr, *cbSendTextOnRight = nullptr, *cbAlternativTekst = nullptr,
              *cbRightTextLydEx = nullptr, *cbWrongTextLydEx = nullptr;
    QLineEdit *edAlternativText = nullptr;
    QWidget *epLydpanel = nullptr;
    QLabel *lbRightTextSound = nullptr;
    QPushButton *btnOptagLyd = nullptr, *btnHentLyd = nullptr, *btnSletLyd = nullptr, *btnLukLyd = nullptr;
    // "Speech"
    QRadioButton *rbDefault = nullptr, *rbExtern = nullptr;
    QToolButton *btnSpeechSettings = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QCheckBox *cbZuzeRava = nullptr, *cbSpeechSV = nullptr, *cbSpeakOneWord = nullptr, *cbSpeakAllText = nullptr;
    // "Diverse"
    QCheckBox *cbShowInPopup = nullptr, *cbCloseOnPageChange = nullptr, *cbSLD = nullptr;
    QPushButton *btnPopUpEffect = nullptr;
    // Outside the tabs
    QCheckBox *cbStartVital = nullptr, *cbStartCDOrd = nullptr;
    QToolButton *btnInfo = nullptr, *btnInfo2 = nullptr, *btnInfo3 = nullptr, *btnInfo4 = nullptr;

    /// Fills the window from the selected field, the page and the project.
    void LoadTextFieldPanel();
    /// Writes the selected field's font (`stFontColor`, `stFontSize`, `stFontCharset`,
    /// `stFontStyle`, `stFontName`) and the project file.
    void StoreTextFieldFont();
    /// "Definer": the field's lines, each followed by a blank, become its right answer.
    void btnRightTextClick();
    /// Opens the in-place editor on `field` (none: the selected field), waits until it is
    /// closed and gives the edited text back to the field.
    void btnEditTextClick(controls::TRichEditWithLinks *field = nullptr);

    // Handlers of the window's controls.
    void cbTextTargetClick();
    void cbTextTargetShowClick();
    void PageChangeClick(bool right);
    void LydClick(bool right);
    void btnOptagLydClick();
    void btnHentLydClick();
    void btnSletLydClick();
    void cbShowOkButtonClick();
    void cbExecuteRightOnButtonClick();
    void cbExecuteWrongOnButtonClick();
    void SendTextClick(QCheckBox *clicked);
    void edAlternativTextChange();
    void cbShowInPopupClick();
    void cbSLDClick();
    void btnPopUpEffectClick();
    void SpeechChoiceClick(bool external);
    void cbStartVitalClick();
    void cbStartCDOrdClick();
    void SpeakClick(QCheckBox *clicked);
    void cbSpeechSVClick();
    void cbZuzeRavaClick();
    void cbSkriveBeskytClick();
    void cbSletVedLukClick();
    void cbScrollbarClick();
    void cbBorder2Click();
    void cbVisibleClick();
    /// The simple edit-mode writers of one key of the field's section.
    void WriteFieldFlag(QCheckBox *box, const QString &key, bool refill, bool deleteWhenFalse = false);
    void ClickModeClick(QCheckBox *clicked);
    /// The background colour: from the colour dialog, or with `picked` the page's colour.
    void BackColorClick(bool picked = false);
    void btnMemoPickColorClick();
    /// The rich edit and radio buttons of the speech tab follow the project's choice.
    void ShowSpeechChoice(bool external);

    /// The font dialog's colour, which a page pick sets.
    void setFontDialogColor(const QColor &colour) { m_fontColor = colour; }
    QFont fontDialogFont() const { return m_font; }

    void TranslateTekstForm();

    // ---- Conversions and function buttons ----
    /// "Speech": the reading buttons, the spelling button and "Indsæt som billede".
    QLabel *lbAddSpeakAll = nullptr, *lbAddSpeakBtn = nullptr, *lbAddSpellButtonClick = nullptr;
    QCheckBox *cbAsImage = nullptr;
    /// "Diverse": the paste buttons.
    QLabel *btnTextPaste = nullptr, *btnDropboxPaste = nullptr;
    /// The built-in pictures the function buttons carry.
    QLabel *imgSpeak = nullptr, *imgPaste = nullptr, *imgDropbox = nullptr;
    /// "Oplæs alle tekstfelter": a button (or picture) that reads every field aloud.
    void btnAddSpeakAllClick();
    /// "Oplæs tekstfeltet": one that reads the selected field aloud.
    void btnAddSpeakBtnClick();
    /// "Indsæt stavefelt": the page's spelling button.
    void btnAddSpellButtonClick();
    /// "Indsæt tekst fra klipbordet" / "Indsæt tekst fra Dropbox" into the selected field.
    void lbTextPasteClick();
    void btnDropboxPasteClick();
    /// "Konverter til billede": the selected field becomes a picture of itself.
    void lbKonverterClick();
    /// "Konverter til knap": every selected field becomes a button with its lines.
    void Label1Click();
    /// The texts of the conversion and function-button commands.
    void TranslateFunctionButtons();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void tabChanged(int index);
    void fillPageTarget(ActionButton *panel, QToolButton *random, const QString &key);
    bool fieldForCommand(bool putBack = false, QCheckBox *box = nullptr);
    void refill();
    QString soundEvent() const;
    void makeFunctionButtons();
    void addReadingButton(bool oneField);
    void addPasteButton(bool dropbox);

    QFont m_font;
    QColor m_fontColor;
    QColor m_backColor;
};

/// The text-field window, made and registered as "TFmTekst" when none exists.
TFmTekst *FmTekst();
/// The text-field window when it exists, else none.
TFmTekst *existingFmTekst();

/// The selected text field's control; none when no text field is selected.
controls::TRichEditWithLinks *SelectedTextFieldControl();

/// Draws `text` on the PNG file in "Comic Sans MS" 16 points, bold, black, centred across:
/// above the middle for `place` -1, below it for 1, else in the middle; saves the file.
void DrawButtonCaptionOnPicture(const QString &file, const QString &text, int place);

/// The page control's height for a tab at the window's pixels per inch: 145, 225, 317,
/// 185 and 185 at 96.
int TekstTabHeight(int tab, int pixelsPerInch);

/// The caption of a page-target panel for a stored target: the special targets' names, a
/// page's name from the page list, or the file name of another project.
QString PageTargetCaption(int stored, const QString &otherProject);

} // namespace quorelle::editor
