/*
 * Prints the page shown, or every page but the closing one, on landscape sheets from a small tool
 * window. OK shows the print dialog, prepares the page, opens one Job on the shared printer and
 * draws each page in layers: the screen picture, then pictures from their files, then text fields,
 * then an optional caption line. Preparation has to be undone after printing, and m_prepared lets
 * the end of printing, "Afbryd" and closing all ask for that. The waits and event passes let
 * clicks through, so m_printing blocks a second start and PrintStopRequested carries a stop to the
 * page loop. TempMainformBitmap holds the page picture while its sheet is drawn.
 */
#include "editor/project/print_form.h"

#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/safe_names.h"
#include "core/help/context_help.h"
#include "core/pictures/picture_files.h"
#include "core/project/ini_document.h"
#include "core/text/font_substitution.h"
#include "core/text/render_rich_text.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/project/page_lists.h"
#include "editor/project/print_preparation.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// A QPointer turns null when the window is destroyed, so fmPrint() then makes a new one instead of
// returning a dead pointer.
QPointer<TfmPrint> printFormInstance;

/// A text field larger than this on either side is not drawn again (its bitmap would not
/// fit in memory); the page picture shows it as the screen does.
constexpr int kLargestTextFieldSide = 8192;

/// The project title as the caption line and the job of all pages name it.
QString printProjectTitle(MainWindowServices &w)
{
    // The project's name stands in where its file has no title.
    return w.ProjectIni().readString(QStringLiteral("Project"), QStringLiteral("Titel"), w.ProjectName());
}

// Asked anew at each call, so in a run over all pages the status line and the caption follow the
// page just shown.
QString printPageName()
{
    return callIfFilled(toolWindowRoutines().shownPageName);
}

/// An object's stored place and size in page pixels (100 where a key is absent).
struct PrintObjectBox
{
    int left, top, width, height;
};

PrintObjectBox printObjectBox(const core::IniDocument &ini, const QString &name)
{
    auto key = [&](const char *k) { return ini.readInteger(name, QLatin1String(k), 100); };
    return {key("left"), key("top"), key("width"), key("height")};
}

// Turns a box in page pixels into printer pixels with the page's own layout, so that an object
// drawn again lands on its image in the page picture.
QRect printTarget(const core::PrintPageLayout &layout, const PrintObjectBox &box)
{
    return core::ObjectPrintRect(layout, box.left, box.top, box.width, box.height);
}

} // namespace

/// One print job: opened on the printer with a title, a new sheet for every page after the
/// first, and ended when it goes, whatever happened while printing.
class TfmPrint::Job
{
public:
    Job(QPrinter &printer, const QString &title) : m_printer(printer)
    {
        // The document name has to be set before begin(), which starts the job on the printer.
        m_printer.setDocName(title);
        m_open = m_painter.begin(&m_printer);
    }
    ~Job()
    {
        // A painter that did not begin must not be ended. Ending here closes the document, so a
        // Job's scope decides when the output is complete.
        if (m_open)
            m_painter.end();
    }
    Job(const Job &) = delete;
    Job &operator=(const Job &) = delete;

    bool isOpen() const { return m_open; }
    QPrinter &printer() { return m_printer; }
    /// The canvas for the next page: a new sheet unless it is the first.
    QPainter &nextSheet()
    {
        // begin() has already opened the first sheet, so the count before the increment decides:
        // the first call sees 0 and adds none, the second sees 1 and calls newPage().
        if (m_sheets++ > 0)
            m_printer.newPage();
        return m_painter;
    }

private:
    QPrinter &m_printer;
    QPainter m_painter;
    bool m_open = false;
    int m_sheets = 0;
};

TfmPrint::TfmPrint(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    // The object names given to the controls below are the keys of the caption table in
    // TranslatePrintForm(); rename one and its entry there must follow.
    setObjectName(QStringLiteral("fmPrint"));
    setWindowTitle(QStringLiteral("Print"));
    auto *layout = new QVBoxLayout(this);

    auto *title = new QHBoxLayout;
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont big = Label3->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label3->setFont(big);
    title->addWidget(Label3, 1);
    imgInfo = new QLabel(this);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    imgInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    imgInfo->setCursor(Qt::PointingHandCursor);
    imgInfo->installEventFilter(this);
    title->addWidget(imgInfo);
    layout->addLayout(title);

    RadioButton1 = new QRadioButton(this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    cbHvidBaggrund = new QCheckBox(this);
    cbHvidBaggrund->setObjectName(QStringLiteral("cbHvidBaggrund"));
    cbHvidBaggrund->setChecked(true);
    cbPagename = new QCheckBox(this);
    cbPagename->setObjectName(QStringLiteral("cbPagename"));
    for (QWidget *choice : {static_cast<QWidget *>(RadioButton1), static_cast<QWidget *>(RadioButton2),
                            static_cast<QWidget *>(cbHvidBaggrund), static_cast<QWidget *>(cbPagename)})
        layout->addWidget(choice);

    lbPrint = new QLabel(this);
    lbPrint->setObjectName(QStringLiteral("lbPrint"));
    lbPrint->hide();
    layout->addWidget(lbPrint);
    ProgressBar2 = new QProgressBar(this);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    // Percent, matching the value PrintAllPages() works out for each page.
    ProgressBar2->setRange(0, 100);
    ProgressBar2->hide();
    layout->addWidget(ProgressBar2);

    auto *buttons = new QHBoxLayout;
    btnOkPrint = new QPushButton(QStringLiteral("OK"), this);
    btnOkPrint->setObjectName(QStringLiteral("btnOkPrint"));
    btnAnnullerPrint = new QPushButton(this);
    btnAnnullerPrint->setObjectName(QStringLiteral("btnAnnullerPrint"));
    buttons->addStretch(1);
    buttons->addWidget(btnOkPrint);
    buttons->addWidget(btnAnnullerPrint);
    layout->addLayout(buttons);

    Timer1 = new platform::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The time a closing message such as "Siden er sendt til printer" stays readable before
    // Timer1Timer() closes the window.
    Timer1->setInterval(1000);

    connect(btnOkPrint, &QPushButton::clicked, this, &TfmPrint::btnOkPrintClick);
    connect(btnAnnullerPrint, &QPushButton::clicked, this, &TfmPrint::btnAnnullerPrintClick);
    connect(Timer1, &platform::Timer::timeout, this, &TfmPrint::Timer1Timer);
    // Most controls were made without text and get it here, so this comes after the last of them
    // exists.
    TranslatePrintForm();
    resize(320, 240);
}

TfmPrint::~TfmPrint() = default;

QPrinter &TfmPrint::Printer()
{
    // Made on first use: asking the system for its printers can take a moment.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The same printer serves later prints, so choices made in its dialog carry over to the next
    // one, apart from the orientation, which runPrintDialog() sets again.
    return *m_printer;
}

void TfmPrint::TranslatePrintForm()
{
    using P = CaptionProperty;
    // Danish texts first, then the English ones, with the same controls in both. An empty name
    // means the window itself. The doubled ampersand shows as a single one, because Qt takes a
    // lone one as the mark of a shortcut letter.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Print")},
            {QStringLiteral("Label3"), P::Caption, QStringLiteral("Print projektet")},
            {QStringLiteral("RadioButton1"), P::Caption, QStringLiteral("Print denne side")},
            {QStringLiteral("RadioButton2"), P::Caption, QStringLiteral("Print alle sider")},
            {QStringLiteral("btnOkPrint"), P::Caption, QStringLiteral("OK")},
            {QStringLiteral("btnAnnullerPrint"), P::Caption, QStringLiteral("Afbryd")},
            {QStringLiteral("cbHvidBaggrund"), P::Caption, QStringLiteral("Udprint med hvid baggrund")},
            {QStringLiteral("cbPagename"), P::Caption, QStringLiteral("Udskriv projekt && sidenavn")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Print")},
            {QStringLiteral("Label3"), P::Caption, QStringLiteral("Print the project")},
            {QStringLiteral("RadioButton1"), P::Caption, QStringLiteral("Print this page")},
            {QStringLiteral("RadioButton2"), P::Caption, QStringLiteral("Print all pages")},
            {QStringLiteral("btnOkPrint"), P::Caption, QStringLiteral("OK")},
            {QStringLiteral("btnAnnullerPrint"), P::Caption, QStringLiteral("Abort")},
            {QStringLiteral("cbHvidBaggrund"), P::Caption, QStringLiteral("Use white background")},
            {QStringLiteral("cbPagename"), P::Caption, QStringLiteral("Include project name && page name")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

void TfmPrint::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Sets the captions again at each showing, so the window does not come up with texts from an
    // earlier language.
    TranslatePrintForm();
}

void TfmPrint::closeEvent(QCloseEvent *event)
{
    // Closed while pages are still to come: the rest is left out, as with "Afbryd".
    if (m_printing)
        PrintStopRequested = true;
    undoPreparation();
    QWidget::closeEvent(event);
}

void TfmPrint::keyPressEvent(QKeyEvent *event)
{
    // Keys pressed while this window has the focus go to the main window's own key handling, and
    // are not passed to QWidget.
    if (MainWindowServices *w = mainWindow())
        w->FormKeyDown(event);
}

void TfmPrint::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyUp(event);
}

bool TfmPrint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgInfo && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        core::ShowContextHelp(QStringLiteral("20"));
    // The click is not swallowed: the label still receives the event after the help has been asked
    // for.
    return QWidget::eventFilter(watched, event);
}

void TfmPrint::btnOkPrintClick()
{
    // The waits of a print let clicks through; a second print cannot start inside one.
    if (m_printing)
        return;
    // Cleared here and not at the end of a print, so a stop from an earlier run cannot end this
    // one before its first page.
    PrintStopRequested = false;
    lbPrint->setText(core::TranslateText("Starter udprintning"));
    lbPrint->show();
    if (MainWindowServices *w = mainWindow())
        w->DeselectAllObjects();
    if (RadioButton1->isChecked())
        PrintThisPage();
    else
        PrintAllPages();
}

void TfmPrint::btnAnnullerPrintClick()
{
    // Sets the stop flag before closing. The page loop reads it before each page, so a page
    // already under way is finished and the ones after it are left out.
    lbPrint->setText(core::TranslateText("Printning afbrudt"));
    PrintStopRequested = true;
    undoPreparation();
    close();
}

void TfmPrint::Timer1Timer()
{
    // Stopped first, so that one start leads to one close.
    Timer1->stop();
    close();
}

bool TfmPrint::runPrintDialog()
{
    QPrinter &printer = Printer();
    // Set before the dialog opens, so landscape is what it proposes; the author can still change
    // it there, since the dialog works on this same printer.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    return ShowModal(&dialog) == QDialog::Accepted;
}

void TfmPrint::prepare()
{
    lbPrint->setText(core::TranslateText("Klargør projekt til printning"));
    // Marked before the call, so an undo asked for from here on is carried out.
    m_prepared = true;
    PreparePageForPrint(true, cbHvidBaggrund->isChecked());
}

void TfmPrint::undoPreparation()
{
    // "Afbryd" and the end of printing both undo it; whichever comes second finds it undone.
    if (!m_prepared)
        return;
    // Cleared before the call, so an undo that arrives during it returns at the check above.
    m_prepared = false;
    PreparePageForPrint(false);
}

bool TfmPrint::stillPrinting() const
{
    MainWindowServices *w = mainWindow();
    // False as well when the main window is gone or closing, since the pages to come would have to
    // be shown in it.
    return !PrintStopRequested && w && !w->Closing();
}

void TfmPrint::PrintThisPage()
{
    MainWindowServices *w = mainWindow();
    if (!w || !runPrintDialog())
        return;
    // Set after the dialog was accepted: a cancelled dialog returns with nothing prepared and
    // nothing to undo.
    m_printing = true;
    prepare();
    bool printed = false;
    {
        // The inner scope ends the job, and with it the document, before the preparation is undone
        // and the result is told.
        Job job(Printer(), printPageName());
        printed = job.isOpen();
        if (printed)
            PrintCurrentPage(job);
    }
    undoPreparation();
    m_printing = false;
    if (!printed) {
        lbPrint->setText(core::TranslateText("Printeren kunne ikke startes"));
        core::dialogs().information(lbPrint->text());
        return;
    }
    lbPrint->setText(core::TranslateText("Siden er sendt til printer"));
    Timer1->start();
}

void TfmPrint::PrintAllPages()
{
    MainWindowServices *w = mainWindow();
    if (!w || !runPrintDialog())
        return;
    // Events handled during the run may destroy this window, so after each wait this pointer is
    // tested before a member is touched.
    QPointer<TfmPrint> self(this);
    m_printing = true;
    ProgressBar2->setValue(0);
    setCurrentPageIndex(-1);
    prepare();
    // A copy: the list may change while events are handled, and the loop keeps the lines and the
    // count it started with.
    const core::PageListFiles lines = pageList().lists;
    const int n = int(lines.names.size());
    bool opened = true;
    {
        // One job with a sheet per page: a job per page would leave a PDF file holding
        // only the last page.
        Job job(Printer(), printProjectTitle(*w));
        opened = job.isOpen();
        for (int k = 1; opened && k < n; ++k) {
            // The clicks of the wait before are handled before the page starts.
            QCoreApplication::processEvents();
            if (!self)
                return;
            if (!stillPrinting()) {
                // Leaves through the code after the loop, so the job is ended and the preparation
                // undone as after a full run; the timer then closes the window.
                Timer1->start();
                break;
            }
            const std::optional<int> page = lines.numberAt(k - 1);
            // A line whose number cannot be read has no page to show; it gets no sheet and the run
            // goes on.
            if (!page)
                continue;
            // List index and page number are set together before ShowPage(), which takes no page
            // of its own.
            setCurrentPageIndex(k - 1);
            w->setCurrentPage(*page);
            w->ShowPage();
            // prepare() ran once, before the loop; this follows each ShowPage() so that the new
            // page is made ready before its picture is taken.
            KeepPagePreparedForPrint(cbHvidBaggrund->isChecked());
            // Negative waits count as 0: cast to quint32, -1 would become a wait of about 49 days.
            platform::WaitWithMessages(quint32(std::max(0, m_waits.pageMs)));
            if (!self)
                return;
            ProgressBar2->show();
            // Share of the pages to print: with 5 lines, k = 1 gives 25 and k = 4 gives 100. The
            // loop runs only when n is at least 2, so the divisor is not 0.
            ProgressBar2->setValue(core::roundHalfEven(100.0 * k / (n - 1)));
            PrintCurrentPage(job);
        }
    }
    if (!self)
        return;
    undoPreparation();
    m_printing = false;
    if (!opened) {
        lbPrint->setText(core::TranslateText("Printeren kunne ikke startes"));
        core::dialogs().information(lbPrint->text());
        return;
    }
    // Keeps the "Printning afbrudt" text that the stop button has set.
    if (PrintStopRequested)
        return;
    lbPrint->setText(core::TranslateText("Alle sider er sendt til printer"));
    Timer1->start();
}

void TfmPrint::PrintCurrentPage(Job &job)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // After a stop the label already says so, and the page being finished must not write over it.
    if (!PrintStopRequested)
        lbPrint->setText(core::TranslateText("Sender \"") + printPageName() + core::TranslateText("\" til printer"));
    // Taken before the event pass below, so a click handled there cannot change the page image
    // that goes on this sheet. The same image gives the layout its size and see-through pictures
    // their pixels.
    TempMainformBitmap = w->PagePicture().convertToFormat(QImage::Format_RGB888);
    QCoreApplication::processEvents();
    if (!mainWindow())
        return;

    QPrinter &printer = job.printer();
    QWidget *form = w->Form();
    // Gets both the picture's size and the form's, which differ on a scaled screen: the image is
    // in picture pixels, the stored object boxes in form pixels.
    const core::PrintPageLayout layout = core::PagePrintLayout(
        printer.width(), printer.height(), printer.logicalDpiX(), printer.logicalDpiY(), TempMainformBitmap.size(), form->size());
    // The sheet is taken before the layout is tested, so a page with an empty layout comes out as
    // a blank sheet and the later pages keep their places.
    QPainter &canvas = job.nextSheet();
    if (!layout.isEmpty()) {
        canvas.save();
        canvas.setRenderHint(QPainter::SmoothPixmapTransform);
        canvas.drawImage(layout.rect(), TempMainformBitmap);
        // Objects reaching beyond the page are cut at its edge, as the screen cuts them.
        canvas.setClipRect(layout.rect());
        // Both go over the page image, pictures first: where a picture and a text field overlap,
        // the text field ends on top.
        PrintPictureObjects(canvas, layout);
        PrintTextFields(canvas, layout);
        // Lifts the clip to the page area too; the caption line lies above that area and would be
        // cut away.
        canvas.restore();
        platform::WaitWithMessages(quint32(std::max(0, m_waits.captionMs)));
        if (cbPagename->isChecked())
            printCaptionLine(canvas, layout);
    }
    // Frees the page picture now; it would otherwise stay in memory until the next print.
    TempMainformBitmap = QImage();
}

// Draws each picture again from its file, so it prints with the file's own detail and not the
// screen's. Whatever is skipped here remains visible in the page image beneath. The order of
// meObject() decides which of two overlapping pictures is on top.
void TfmPrint::PrintPictureObjects(QPainter &canvas, const core::PrintPageLayout &layout)
{
    MainWindowServices *w = mainWindow();
    const core::IniDocument &ini = w->ProjectIni();
    const QString pictures = w->DataFolder() + QStringLiteral("billeder");
    const QSize client = w->Form()->size();
    // The page picture may have more pixels than the client area on a scaled screen.
    const double px = client.width() > 0 ? double(TempMainformBitmap.width()) / client.width() : 1.0;
    // Page picture pixels per form pixel, 1.0 where the form has no size to divide by. With a form
    // 1000 wide and a picture 1500 wide, px is 1.5, and a box at left 100 with width 200 is read
    // from 150 with width 300.
    const double py = client.height() > 0 ? double(TempMainformBitmap.height()) / client.height() : 1.0;
    for (const QString &name : w->meObject()) {
        if (!IsImageName(name))
            continue;
        const PrintObjectBox box = printObjectBox(ini, name);
        const QRect target = printTarget(layout, box);
        if (target.isEmpty()) {
            qWarning("Print: picture %s has no size and is left out", qUtf8Printable(name));
            continue;
        }
        // The key is spelled as the project data has it; with another spelling the read would give
        // false and the picture would print opaque.
        if (ini.readBool(name, QStringLiteral("Transperant"), false)) {
            // A see-through picture prints as the screen shows it over the page.
            const QRectF source(box.left * px, box.top * py, box.width * px, box.height * py);
            canvas.drawImage(QRectF(target), TempMainformBitmap, source);
            continue;
        }
        const QString ext = ini.readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp"));
        // No path and an unreadable file are handled alike below: the object is skipped with a
        // warning.
        const std::optional<QString> file = core::safeChildPath(pictures, name + ext);
        core::pictures::Bitmap bitmap;
        if (!file || !core::pictures::LoadPictureAsBitmap(*file, bitmap) || bitmap.image.isNull()) {
            // The screen image shows through where the file cannot be drawn.
            qWarning("Print: the picture of %s cannot be read and is left out", qUtf8Printable(name));
            continue;
        }
        // Stretches the whole picture to the target, whatever its own proportions are.
        canvas.drawImage(target, bitmap.image);
    }
}

void TfmPrint::PrintTextFields(QPainter &canvas, const core::PrintPageLayout &layout)
{
    MainWindowServices *w = mainWindow();
    const core::IniDocument &ini = w->ProjectIni();
    // Walks the main window's linked objects, so a later field in the chain is drawn over an
    // earlier one.
    for (PMyObject o = w->FirstObject(); o; o = o->PNext) {
        if (!IsTextFieldName(o->Navn))
            continue;
        const PrintObjectBox box = printObjectBox(ini, o->Navn);
        const QRect target = printTarget(layout, box);
        // Rendered at the stored size in page pixels; drawImage() below then scales the result to
        // the printer's rectangle.
        const QImage field = RenderTextFieldToCanvas(o->AObject, QSize(box.width, box.height));
        if (target.isEmpty() || field.isNull()) {
            qWarning("Print: text field %s cannot be drawn again and is left as shown", qUtf8Printable(o->Navn));
            continue;
        }
        canvas.drawImage(target, field);
    }
}

void TfmPrint::printCaptionLine(QPainter &canvas, const core::PrintPageLayout &layout)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const QString caption = printProjectTitle(*w) + QStringLiteral("  -  ") + printPageName();
    canvas.save();
    QFont font(core::substituteFontFamily(QStringLiteral("ariel")));
    font.setPointSize(10);
    canvas.setFont(font);
    canvas.setPen(Qt::black);
    canvas.setBackgroundMode(Qt::TransparentMode);
    // The line takes the 100 printer pixels just above the page image: with the image's top at 300
    // it fills 200 to 300.
    const int top = layout.top - 100;
    canvas.drawText(QRect(layout.left, top, layout.right - layout.left, 100), Qt::AlignLeft | Qt::AlignTop,
                    caption);
    canvas.restore();
}

QImage RenderTextFieldToCanvas(QWidget *field, QSize size)
{
    auto *edit = qobject_cast<QTextEdit *>(field);
    MainWindowServices *w = mainWindow();
    // Gives a null image for an object that is no QTextEdit, for an empty size and for a side
    // above the limit; 8192 itself still passes. At four bytes a pixel, a field of that size on
    // both sides takes 256 MB.
    if (!edit || !w || size.width() <= 0 || size.height() <= 0 || size.width() > kLargestTextFieldSide
        || size.height() > kLargestTextFieldSide)
        return QImage();
    QImage bitmap(size, QImage::Format_RGB32);
    // The field prints opaque over the page, on the background it shows on the screen.
    const QColor base = edit->palette().color(QPalette::Base);
    // The format keeps no alpha, so a background that is at all see-through becomes white. A new
    // QImage holds undefined pixels, so the fill must come before the text.
    bitmap.fill(base.alpha() == 255 ? base : QColor(Qt::white));
    QPainter canvas(&bitmap);
    canvas.setClipRect(bitmap.rect());
    core::RenderRichEditToCanvas(*edit->document(), canvas, w->PixelsPerInch());
    return bitmap;
}

TfmPrint *fmPrint()
{
    if (!printFormInstance) {
        printFormInstance = new TfmPrint;
        TfmPrint *form = printFormInstance;
        // Registered once for each window made, so a change of language can reach it while it is
        // open.
        registerCaptionRoutine(QStringLiteral("TfmPrint"), form, [form] { form->TranslatePrintForm(); });
    }
    // Done at every call, not just when the window is made, so the registry entry is renewed
    // whenever someone asks for the window.
    keepToolWindowRegistered(QStringLiteral("TfmPrint"), printFormInstance);
    return printFormInstance;
}

} // namespace quorelle::editor
