#pragma once

#include "core/project/print_layout.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QPainter;
class QPrinter;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

/// The print window ("Print"): prints the current page or every page but the closing page,
/// one landscape sheet per page, as a picture 26 cm wide. The picture is the main window's
/// page as it shows, with picture objects drawn again from their files and text fields
/// drawn again from their rich text at their places, so the paper is sharper than the
/// screen. Printing goes through the system's print dialog, to a printer or a PDF file.
class TfmPrint : public QWidget
{
    Q_OBJECT

public:
    explicit TfmPrint(QWidget *parent = nullptr);
    ~TfmPrint() override;

    QLabel *Label3 = nullptr;
    QRadioButton *RadioButton1 = nullptr; ///< "Print denne side"
    QRadioButton *RadioButton2 = nullptr; ///< "Print alle sider"
    QCheckBox *cbHvidBaggrund = nullptr;  ///< white paper instead of the page background
    QCheckBox *cbPagename = nullptr;      ///< project title and page name above the page
    QPushButton *btnOkPrint = nullptr;
    QPushButton *btnAnnullerPrint = nullptr;
    QLabel *imgInfo = nullptr;
    QLabel *lbPrint = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    /// Closes the window one tick after a print.
    platform::Timer *Timer1 = nullptr;

    /// Set by "Afbryd"; read at the start of each page.
    bool PrintStopRequested = false;
    /// The page picture of the page being printed; empty between pages.
    QImage TempMainformBitmap;

    /// The waits of a page: before each page of "Print alle sider" (the page settles on the
    /// screen) and before the caption line. Events are processed either way, so "Afbryd"
    /// and the window's timer work between pages; tests and benchmarks set them to 0.
    struct Waits
    {
        int pageMs = 1000;
        int captionMs = 500;
    };
    void setWaits(Waits waits) { m_waits = waits; }

    /// The printer the print dialog sets up (landscape at every print).
    QPrinter &Printer();

    void btnOkPrintClick();
    void btnAnnullerPrintClick();
    void Timer1Timer();

    void PrintThisPage();
    void PrintAllPages();

    /// The window's caption routine (`TranslatePrintForm`).
    void TranslatePrintForm();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Job;

    bool runPrintDialog();
    void prepare();
    void undoPreparation();
    /// One sheet of the open job: the page picture, the pictures, the text fields and the
    /// caption line.
    void PrintCurrentPage(Job &job);
    void PrintPictureObjects(QPainter &canvas, const core::PrintPageLayout &layout);
    void PrintTextFields(QPainter &canvas, const core::PrintPageLayout &layout);
    void printCaptionLine(QPainter &canvas, const core::PrintPageLayout &layout);
    bool stillPrinting() const;

    std::unique_ptr<QPrinter> m_printer;
    Waits m_waits;
    bool m_printing = false;
    bool m_prepared = false;
};

/// The print window, made and registered as "TfmPrint" when none exists.
TfmPrint *fmPrint();

/// A text field's rich text drawn into a bitmap of `size` (`RenderTextFieldToCanvas`), laid
/// out at the main window's pixels per inch on the field's own background; empty for a
/// size of 0 or one too large to hold.
QImage RenderTextFieldToCanvas(QWidget *field, QSize size);

} // namespace quorelle::editor
