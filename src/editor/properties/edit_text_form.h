#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QWidget>

class QComboBox;
class QTextDocument;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::editor {

/// The in-place editor of a text field's formatted text: a darkened picture of the main
/// window laid over its client area, a rich-edit box on the field's own rectangle and a
/// small toolbar panel above the box that the author may drag. "OK" or a click on the
/// picture closes it; the launcher then gives the text back to the field.
class TfmEditText : public QWidget
{
    Q_OBJECT

public:
    explicit TfmEditText(QWidget *parent = nullptr);
    ~TfmEditText() override;

    /// True while the window sets its own controls; the format commands do nothing then.
    bool FUpdating = false;
    /// The name of the text field being edited.
    QString editedObj;

    QLabel *Image1 = nullptr;
    controls::TRichEditWithLinks *RichEditWithLinks1 = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *btnOK = nullptr;
    QToolBar *ToolBar1 = nullptr, *StandardToolBar = nullptr;
    QToolButton *btnLoadFile = nullptr, *CutButton = nullptr, *CopyButton = nullptr, *PasteButton = nullptr,
                *UndoButton = nullptr, *LeftAlign = nullptr, *CenterAlign = nullptr, *RightAlign = nullptr,
                *MargenDown = nullptr, *MargenUp = nullptr, *ToolButton1 = nullptr, *ToolButton3 = nullptr,
                *BoldButton = nullptr, *ItalicButton = nullptr, *UnderlineButton = nullptr,
                *BulletsButton = nullptr, *FontColor = nullptr, *SelBackColor = nullptr;
    QComboBox *FontName = nullptr;
    QSpinBox *edFontSize = nullptr;

    /// The attributes the format commands act on: none while FUpdating is set (false);
    /// else the selection's when it holds a character, otherwise the box's own.
    bool CurrText(QTextCharFormat &format) const;
    /// Gives the current attributes link style (underline, blue) or takes it away (the
    /// window's font colour, no underline).
    void SetHyperlinkColor(bool Hyperlink);
    /// Pastes the clipboard into the box, wrapped in the field's key handling.
    void PasteButtonClick();

    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderlineButtonClick();
    void FontNameChange();
    void edFontSizeChange();
    void FontColorClick();
    void SelBackColorClick();
    void AlignClick(Qt::Alignment alignment);
    void BulletsButtonClick();
    void MargenClick(int step);
    void CutButtonClick();
    void CopyButtonClick();
    void UndoButtonClick();
    void btnLoadFileClick();
    /// "Indsæt hyperlink": makes the selection a link of the field (merging one it touches).
    void ToolButton1Click();
    /// Removes every link the selection touches.
    void ToolButton3Click();
    /// Sets the buttons from the selection's attributes.
    void SelectionChange();

    /// Shows the darkened `picture`, the box on `fieldRect` (in this window's coordinates)
    /// and the panel above it.
    void Prepare(const QImage &picture, const QRect &fieldRect);

    void TranslateEditTextForm();

signals:
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFormat(const QTextCharFormat &format);
    void toggleStyle(QToolButton *button, void (QFont::*set)(bool));
    void afterFormat(bool storeFont);
    QPoint m_dragFrom;
    bool m_dragging = false;
};

/// The in-place editor, made and registered as "TfmEditText" on the first call, on the
/// main window; none without one.
TfmEditText *fmEditText();

/// Puts the edited text into the field, saves it to its text file and marks its links.
void GiveEditedTextBack(const QTextDocument *edited, controls::TRichEditWithLinks *field);

/// Opens the in-place editor on `field` (none: the selected field), runs events until it
/// is closed, the program closes or the field leaves the page, and gives the text back to
/// the field named `editedObj` with its links marked. `tekstWindow` is hidden meanwhile.
void EditTextInPlace(controls::TRichEditWithLinks *field, QWidget *tekstWindow);

} // namespace quorelle::editor
