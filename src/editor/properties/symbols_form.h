#pragma once

#include <QColor>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::editor {

/// The symbol picker: the keys of a keyboard in a symbol font; a click picks one and
/// "Indsæt" puts it on the page as a new label drawn by the label window.
class TfmSymbols : public QWidget
{
    Q_OBJECT

public:
    explicit TfmSymbols(QWidget *parent = nullptr);
    ~TfmSymbols() override;

    controls::TRichEditWithLinks *reSymbols = nullptr;
    QTextEdit *reSelSymbol = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
    QPushButton *btnColor = nullptr, *btnPickColor = nullptr, *SpeedButton2 = nullptr;
    QRadioButton *rbLabelStyle = nullptr, *rbJustText = nullptr;
    QToolButton *ToolButton1 = nullptr, *btnFontColor = nullptr, *btnPickFontColor = nullptr, *imgInfo = nullptr;

    /// The symbol font the table is shown in ("Wingdings 2" at first).
    QString symbolFont() const { return m_symbolFont; }
    /// Shows the table in another symbol font (the font box's choice).
    void ComboBox1Change(const QString &fontName);
    /// The key under a point of the table's viewport becomes the picked symbol.
    void reSymbolsMouseDown(const QPoint &at);
    /// Inserts the picked symbol as a new label.
    void SpeedButton2Click();
    void ToolButton1Click();
    void btnColorClick(bool pickFromPage);
    void btnFontColorClick(bool pickFromPage);
    void TranslateSymbolsForm();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPicked(const QString &symbol);
    void setPickedColors(const QColor &background, const QColor &text);

    QString m_symbolFont;
    QColor m_background = Qt::white;
    QColor m_textColor = Qt::black;
};

/// The symbol picker, made on first use and registered as "TfmSymbols".
TfmSymbols *fmSymbols();

} // namespace quorelle::editor
