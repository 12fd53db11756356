#pragma once

#include "core/pictures/text_label.h"
#include "editor/objects/factory_neighbour_services.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;
class QAction;

namespace quorelle::editor {

// Speech bubbles, boxes and text labels are picture objects drawn from a short text: the
// picture billeder/NAME.png is what the page shows, the text file tekster/NAME.txt beside
// it is what makes the picture a label. The label window edits the text and the look of
// the selected label and draws its picture again after every change; it never holds a
// label of its own.

/// The label window's defaults of the keys whose default differs in the Viewer.
constexpr core::TextLabelDefaults kLabelEditorDefaults{true, 310};

/// A pick button's colour: the author clicks the page and the colour there is taken;
/// nothing when the pick ended otherwise (a key, `window` closed).
std::optional<QColor> ColorPickedFromPage(QWidget *window);

/// The window's width for a stored `BoxSizeWidth`: the text area at least 220 pixels at
/// 96 pixels per inch, else the stored width scaled; the left panel beside it.
int LabelEditorWidthFor(int boxSizeWidth, int ppi, int panelWidth);

/// The label window: the text box to the right of a left panel with the text and
/// background settings, the insert, mirror and convert commands and the menu "Symboler".
class TfmTekstLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TfmTekstLabel(QWidget *parent = nullptr);
    ~TfmTekstLabel() override;

    QMenuBar *MainMenu1 = nullptr;
    QAction *miSymbols = nullptr;
    QWidget *Panel1 = nullptr;
    QTextEdit *meTekstLabel = nullptr;
    /// Lays a stored text out at a given width (hidden).
    QTextEdit *reHidden = nullptr;
    QGroupBox *GroupBoxText = nullptr, *gbTaleBoble = nullptr, *GroupBox9 = nullptr;
    QToolButton *btnCenter = nullptr, *btnLeft = nullptr, *ToolButton1 = nullptr, *btnCopy = nullptr,
                *btnPaste = nullptr, *btnFontColor = nullptr, *btnPickFontColor = nullptr, *imgInfo = nullptr;
    QPushButton *btnInsert = nullptr, *btnVendboble1 = nullptr, *btnColor = nullptr, *SpeedButton1 = nullptr,
                *SpeedButton2 = nullptr;
    QCheckBox *cbActivateTTT = nullptr;
    QRadioButton *rbBubbleStyle = nullptr, *rbBoxStyle = nullptr, *rbLabelStyle = nullptr,
                 *rbCopyBackground = nullptr, *rbJustText = nullptr;
    /// The swatch of the colour last picked from the page.
    QLabel *Shape1 = nullptr;

    /// The text box's font, text colour and background colour.
    QFont boxFont() const;
    /// The font goes to the box; `storedName` is the name the label keeps (a project's
    /// "Tahoma" stays "Tahoma" though another family draws it), the font's family if empty.
    void setBoxFont(const QFont &font, const QString &storedName = QString());
    QString fontName() const { return m_fontName; }
    /// The box font's size in points, as the label stores it (the font is drawn in pixels
    /// at 96 pixels per inch, as both programs draw labels).
    int fontPoints() const;
    /// The box font sized in points (for the code that scales a label's font).
    QFont pointFont() const;
    /// The box's text, aligned as the centring button says.
    void setText(const QString &text);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &colour);
    QColor boxColor() const { return m_boxColor; }
    void setBoxColor(const QColor &colour);
    /// The look the radio buttons choose.
    core::TextLabelLooks looks() const;
    /// The width of the text area: the window's width less the left panel's.
    int boxSizeWidth() const;

    /// Sets the window's size with its own resize handling off (`codeResizeForm`).
    void resizeByCode(int width, int height);

    /// Creates a new label object from the window's text and look.
    void btnInsertClick();
    void TranslateTekstLabelForm();

    // The window's commands (clicks of its controls).
    void lookMouseUp(QRadioButton *look);
    void alignClick(bool centre);
    void ToolButton1Click();
    void btnColorClick(bool pickFromPage);
    void btnFontColorClick(bool pickFromPage);
    void btnCopyClick();
    void btnPasteClick();
    void btnVendboble1Click();
    void cbActivateTTTClick();
    void SpeedButton2Click();
    void miSymbolsClick();
    /// The text box's key release: the selected label drawn anew.
    void meTekstLabelKeyUp();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// True (with the message shown) when a label picture is selected.
    bool labelSelected() const;
    void saveSelected();
    /// A colour from the colour dialog or the page, applied to the selected label.
    void changeColour(bool pickFromPage, const QColor &current, void (TfmTekstLabel::*apply)(const QColor &));
    void userResized(int width);
    void layOut();
    /// Keeps the window high enough for the left panel's controls with their present
    /// captions; only the height changes, so the label's box width stays as stored.
    void fitPanelHeight();

    QString m_fontName;
    QColor m_fontColor = Qt::black;
    QColor m_boxColor = Qt::white;
    /// The width the program gave the window last; a resize to another is the user's.
    int m_codeWidth = -1;
};

/// The label window, made on first use and registered as "TfmTekstLabel".
TfmTekstLabel *fmTekstLabel();
/// The label window when it has been made, else none.
TfmTekstLabel *existingFmTekstLabel();

/// Fills the label window from the selected label picture or text field.
void LoadTextLabelEditor();
/// Prepares the label window for a new label: empty centred box, the box look, 20-point
/// black Tahoma on white, the window at its first size.
void ResetTextLabelEditor();
/// Draws the label picture of `image` from the window and stores its keys, its text file
/// and its geometry.
void SaveTextLabel(QWidget *image);
/// Draws a background-copying label again from its keys and text; `transparent` leaves the
/// ground clear (while the label is dragged). Other labels stay as they are.
void RenderTextLabel(QWidget *image, bool transparent);
/// Draws every background-copying label of the page again, over one picture of the page
/// taken with those labels hidden.
void RefreshBackgroundCopyLabels();

/// What the speech-bubble drawing of the object factory takes from the window.
LabelEditorLook CurrentLabelEditorLook();

} // namespace quorelle::editor
