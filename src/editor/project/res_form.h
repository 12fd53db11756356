#pragma once

#include <QDialog>
#include <QLocale>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quorelle::editor {

/// The window-size dialog of a new project: the author picks an aspect ratio and a size,
/// or drags the dialog itself to a size; the dialog's own size when it closes becomes the
/// project's window size (`Projekt` `MainformWidth`/`MainformHeight`).
class TfmRes : public QDialog
{
    Q_OBJECT

public:
    explicit TfmRes(QWidget *parent = nullptr);

    /// Width ÷ height kept while the dialog is resized; -1 for "Andet" (any size).
    double WindowRatio = 4.0 / 3.0;

    /// The ending of `Label1` for a screen: " 4:3", " 16:10", " 16:9", " 5:3" on exact
    /// ratios, else " 1:" and height ÷ width with two decimals in the user's notation.
    static QString ScreenRatioText(const QSize &screen, const QLocale &locale = QLocale());

    QWidget *Panel1 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QList<QRadioButton *> ratioItems;
    QLabel *lbRatioInfo = nullptr;
    QCheckBox *cbStandardSize = nullptr;
    QWidget *epCustom = nullptr;
    QComboBox *ComboBoxRes = nullptr;
    QRadioButton *rbOptionalRes = nullptr;
    QRadioButton *rbCustomRes = nullptr;
    QSpinBox *seResWidth = nullptr;
    QSpinBox *seResHeight = nullptr;
    QLabel *lbNote = nullptr;
    QGroupBox *RadioGroup2 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *edValgtRes = nullptr;
    QPushButton *btnOK = nullptr;
    QWidget *pnlWindow = nullptr;

    void RadioGroup1Click();
    void ComboBoxResChange();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    void cbStandardSizeMouseUp();
    void rbActualResClick();
    void fillResolutions(int item);
    void layOutPanel();
    void centreOnScreen();

    bool m_closed = false;
};

/// Sets the window-size dialog's caption, labels, radio captions, the fifth ratio item and
/// the note in the interface language.
void TranslateResForm(TfmRes *form);

} // namespace quorelle::editor
