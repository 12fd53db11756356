// The print window on the real main window: printed to a PDF file through the print dialog,
// the file then rendered back to pixels and counted in pages with the PDF tools.

#include "controls/objects/image2.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/print_layout.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/picture_choice.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/project/page_lists.h"
#include "editor/project/print_form.h"
#include "editor/tools/tools_window.h"
#include "platform/timer.h"
#include "support/test_environment.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace quorelle;

namespace {

// Page 1 is red, with an opaque picture (blue in its file), a see-through picture, a green
// shape, a hotspot and a text field; pages 2 to 4 are plain. The page list has 5 lines.
const char *kPrintProject = R"([Project]
Titel=Dyrene
[ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=4
[StandardSiden]
OneColor=1
ForeColor=255
[Side1]
Objstr=B0S1 B1S1 Q0S1 Q1S1 T0S1
[B0S1]
left=100
top=50
width=200
height=100
fileext=.png
[B1S1]
left=400
top=50
width=100
height=100
fileext=.png
Transperant=1
[Q0S1]
AShape=1
left=100
top=300
width=100
height=100
SShape=0
BRColor=65280
PColor=65280
[Q1S1]
left=300
top=300
width=100
height=100
[T0S1]
left=500
top=300
width=200
height=150
[Side2]
Objstr=
[Side3]
Objstr=
[Side4]
Objstr=
)";

/// The RGB of a pixel of the rendered sheet, tolerant of the PDF renderer's smoothing.
bool near(QColor got, QColor want, int tolerance = 40)
{
    return std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance
           && std::abs(got.blue() - want.blue()) <= tolerance;
}

class PrintWindow : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pdfFolder.isValid());
        project = std::make_unique<test::TestProject>(QString::fromLatin1(kPrintProject));
        project->writeDataFile(QStringLiteral("billeder/.keep"), "");
        QImage blue(20, 10, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        ASSERT_TRUE(blue.save(picture(QStringLiteral("B0S1.png"))));
        QImage yellow(10, 10, QImage::Format_RGB32);
        yellow.fill(Qt::yellow);
        ASSERT_TRUE(yellow.save(picture(QStringLiteral("B1S1.png"))));
        project->writeDataFile(QStringLiteral("tekster/T0S1.txt"),
                               "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs96 MMMM MMMM}");
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Side1\r\nSide2\r\nSide3\r\nSide4\r\nSlut\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n3\r\n4\r\n1000000\r\n");
        startEditPage();
        if (HasFatalFailure())
            return;
        // The see-through picture's file changes after it is shown: the print must show the
        // screen's yellow, not the file's magenta.
        QImage magenta(10, 10, QImage::Format_RGB32);
        magenta.fill(Qt::magenta);
        ASSERT_TRUE(magenta.save(picture(QStringLiteral("B1S1.png"))));

        tools = editor::Tools1();
        print = editor::fmPrint();
        print->setWaits({0, 0});
        print->hide();
        print->cbPagename->setChecked(false);
        pdf = pdfFolder.filePath(QStringLiteral("print.pdf"));
    }
    void TearDown() override
    {
        editor::setModalRunner({});
        // The window outlives the test: its closing after a print would otherwise come due
        // in the next test, whose clock takes over what was left of it.
        if (print) {
            print->Timer1->stop();
            print->hide();
        }
    }

    QString picture(const QString &name) const { return project->dataFolder() + QStringLiteral("billeder/") + name; }

    /// The print dialog answers OK with A4 at 300 dots per inch into the test's PDF file.
    void acceptDialogToPdf()
    {
        editor::setModalRunner([this](QDialog *shown) {
            dialogs << shown->objectName();
            auto *dialog = qobject_cast<QPrintDialog *>(shown);
            if (!dialog)
                return int(QDialog::Rejected);
            QPrinter *printer = dialog->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setResolution(300);
            printer->setPageSize(QPageSize(QPageSize::A4));
            return int(QDialog::Accepted);
        });
    }
    void click(QAbstractButton *button)
    {
        const bool box = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(6, button->height() / 2) : button->rect().center());
    }
    /// Opens the window from the tool window's button and prints with the choices made.
    void printWith(bool allPages, bool whiteBackground)
    {
        click(tools->btnPrint);
        ASSERT_TRUE(print->isVisible());
        click(allPages ? print->RadioButton2 : print->RadioButton1);
        if (print->cbHvidBaggrund->isChecked() != whiteBackground)
            click(print->cbHvidBaggrund);
        acceptDialogToPdf();
        click(print->btnOkPrint);
    }

    int pdfPages() const
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        if (!info.waitForFinished(quorelle::test::untilHangMs()))
            return -1;
        for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Pages:")))
                return line.mid(6).trimmed().toInt();
        return -1;
    }
    /// The first sheet at `dpi` dots per inch.
    QImage sheet(int dpi = 30) const
    {
        const QString base = pdfFolder.filePath(QStringLiteral("sheet"));
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), pdf, base});
        if (!render.waitForFinished(quorelle::test::untilHangMs()))
            return QImage();
        return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }
    /// Where the page picture lies on a sheet rendered at `dpi`.
    core::PrintPageLayout layoutOnSheet() const
    {
        QPrinter &printer = print->Printer();
        return core::PagePrintLayout(printer.width(), printer.height(), printer.logicalDpiX(), printer.logicalDpiY(), QSize(800, 600),
                                     QSize(800, 600));
    }
    /// A point of the page (in page pixels) on the sheet rendered at `dpi`.
    QPoint onSheet(QPointF pagePoint, int dpi = 30) const
    {
        const core::PrintPageLayout layout = layoutOnSheet();
        const QPoint origin = print->Printer().pageLayout().paintRectPixels(300).topLeft();
        const double scale = dpi / 300.0;
        return QPoint(int((origin.x() + layout.left + pagePoint.x() * layout.sx) * scale),
                      int((origin.y() + layout.top + pagePoint.y() * layout.sy) * scale));
    }
    QColor at(const QImage &image, QPointF pagePoint) const { return image.pixelColor(onSheet(pagePoint)); }
    /// Pixels of a page rectangle (inset a little) far from `colour`.
    int pixelsOtherThan(const QImage &image, QRectF pageRect, QColor colour) const
    {
        const QRect r(onSheet(pageRect.topLeft()) + QPoint(2, 2), onSheet(pageRect.bottomRight()) - QPoint(2, 2));
        int other = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                other += near(image.pixelColor(x, y), colour) ? 0 : 1;
        return other;
    }

    /// Connections to the window, which outlives the test, end with the test.
    QObject testScope;
    QTemporaryDir pdfFolder;
    QString pdf;
    QStringList dialogs;
    editor::TTools1 *tools = nullptr;
    editor::TfmPrint *print = nullptr;
    core::ScopedScriptedDialogs messages;
};

} // namespace

TEST_F(PrintWindow, ThePrintCommandOpensTheWindowOnThisPageWithAWhiteBackground)
{
    print->RadioButton2->setChecked(true);
    print->cbHvidBaggrund->setChecked(false);
    print->ProgressBar2->show();
    click(tools->btnPrint);
    EXPECT_TRUE(print->isVisible());
    EXPECT_TRUE(print->RadioButton1->isChecked());
    EXPECT_FALSE(print->RadioButton2->isChecked());
    EXPECT_TRUE(print->cbHvidBaggrund->isChecked());
    EXPECT_EQ(print->RadioButton2->text(), QStringLiteral("Print alle sider (4)"));
    EXPECT_TRUE(print->ProgressBar2->isHidden());
    EXPECT_TRUE(print->lbPrint->isHidden());
    EXPECT_EQ(print->windowTitle(), QStringLiteral("Print"));
    EXPECT_EQ(print->cbPagename->text(), QStringLiteral("Udskriv projekt && sidenavn"));
    EXPECT_EQ(print->btnAnnullerPrint->text(), QStringLiteral("Afbryd"));
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmPrint")), print);
}

TEST_F(PrintWindow, CtrlPAndThePictureStripsPrintOpenIt)
{
    tools->show();
    QVERIFY2(QTest::qWaitForWindowExposed(tools), "tool window shown");
    QTest::keyClick(tools, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(print->isVisible()) << "Ctrl+P of the tool window";
    print->hide();
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(print->isVisible()) << "Ctrl+P of the main window";
    print->hide();
    editor::pictureChoiceNeighbours().PrintPage();
    EXPECT_TRUE(print->isVisible()) << "the strip's Print";
}

TEST_F(PrintWindow, ThisPagePrintsOneLandscapeSheetWithPicturesRedrawnAndNoEditorMarks)
{
    const QColor before = form->palette().color(QPalette::Window);
    ASSERT_TRUE(form->btnTools()->isVisible());
    printWith(false, true);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("PrintDialog1")});
    ASSERT_EQ(pdfPages(), 1);
    const QImage image = sheet();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), image.height()) << "landscape";

    EXPECT_TRUE(near(at(image, {200, 100}), Qt::blue)) << "the opaque picture from its file";
    EXPECT_TRUE(near(at(image, {450, 100}), Qt::yellow)) << "the see-through picture as the screen shows it";
    EXPECT_TRUE(near(at(image, {150, 350}), Qt::green)) << "shapes are printed";
    // The page area is white: no page colour, no hotspot outline, arrows or grips.
    EXPECT_TRUE(near(at(image, {20, 20}), Qt::white));
    EXPECT_EQ(pixelsOtherThan(image, {300, 300, 100, 100}, Qt::white), 0) << "the hotspot";
    EXPECT_EQ(pixelsOtherThan(image, {0, 470, 100, 130}, Qt::white), 0) << "the back arrow's corner";
    EXPECT_EQ(pixelsOtherThan(image, {700, 470, 100, 130}, Qt::white), 0) << "the forward arrow's corner";
    EXPECT_GT(pixelsOtherThan(image, {500, 300, 200, 150}, Qt::white), 20) << "the text field's letters";
    // Above the page picture nothing is written without the caption box.
    EXPECT_EQ(pixelsOtherThan(image, {0, -28, 800, 26}, Qt::white), 0);

    EXPECT_EQ(print->lbPrint->text(), QStringLiteral("Siden er sendt til printer"));
    EXPECT_TRUE(form->Frem()->isVisible() || form->Tilbage()->isVisible()) << "the arrows come back";
    EXPECT_EQ(form->palette().color(QPalette::Window), before);
    EXPECT_TRUE(form->Siden()->isVisible());
    EXPECT_TRUE(form->btnTools()->isVisible()) << "the Maxi/Mini panel comes back";
    EXPECT_TRUE(print->isVisible());
    clock->pass(1000);
    EXPECT_FALSE(print->isVisible()) << "the window closes itself one tick after a print";
}

TEST_F(PrintWindow, WithoutTheWhiteBoxThePageColourIsPrintedAndTheCaptionGoesAbove)
{
    const QColor before = form->palette().color(QPalette::Window);
    click(tools->btnPrint);
    click(print->cbPagename);
    print->hide();
    printWith(false, false);
    ASSERT_EQ(pdfPages(), 1);
    const QImage image = sheet(60);
    auto at60 = [&](QPointF p) { return image.pixelColor(onSheet(p, 60)); };
    EXPECT_TRUE(near(at60({20, 20}), Qt::red));
    EXPECT_TRUE(near(at60({200, 100}), Qt::blue));
    // The caption line is written in the band a third of an inch high above the page picture.
    const QPoint topLeft = onSheet({0, 0}, 60);
    int dark = 0;
    for (int y = topLeft.y() - 20; y < topLeft.y() - 2; ++y)
        for (int x = topLeft.x(); x < topLeft.x() + 300; ++x)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 10);
    EXPECT_EQ(form->palette().color(QPalette::Window), before);
}

TEST_F(PrintWindow, AllPagesPrintsASheetPerPageButTheClosingPage)
{
    QList<int> progress;
    QObject::connect(print->ProgressBar2, &QProgressBar::valueChanged, &testScope, [&progress, this](int v) {
        if (print->ProgressBar2->isVisible())
            progress << v;
    });
    printWith(true, true);
    EXPECT_EQ(pdfPages(), 4);
    EXPECT_EQ(progress, (QList<int>{25, 50, 75, 100}));
    EXPECT_EQ(print->lbPrint->text(), QStringLiteral("Alle sider er sendt til printer"));
    EXPECT_EQ(form->CurrentPage(), 4) << "the editor stays on the last page printed";
    clock->pass(1000);
    EXPECT_FALSE(print->isVisible());
}

TEST_F(PrintWindow, AllPagesOfAProjectWithOnePagePrintsThatPage)
{
    project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Side1\r\nSlut\r\n");
    project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n1000000\r\n");
    editor::LoadPageLists();
    QList<int> progress;
    QObject::connect(print->ProgressBar2, &QProgressBar::valueChanged, &testScope, [&progress, this](int v) {
        if (print->ProgressBar2->isVisible())
            progress << v;
    });
    printWith(true, true);
    EXPECT_EQ(pdfPages(), 1);
    EXPECT_EQ(progress, QList<int>{100});
}

TEST_F(PrintWindow, AbortAfterTheFirstPageStopsAndRestoresTheEditor)
{
    const QColor before = form->palette().color(QPalette::Window);
    editor::ShowMainToolWindow();
    // "Afbryd" is pressed while the first page goes to the printer.
    QObject::connect(print->ProgressBar2, &QProgressBar::valueChanged, &testScope, [this](int v) {
        if (v == 25)
            QTimer::singleShot(0, print, [this] { click(print->btnAnnullerPrint); });
    });
    printWith(true, true);
    EXPECT_EQ(pdfPages(), 1);
    EXPECT_FALSE(print->isVisible());
    EXPECT_EQ(print->lbPrint->text(), QStringLiteral("Printning afbrudt"));
    EXPECT_EQ(form->palette().color(QPalette::Window), before);
    EXPECT_TRUE(tools->isVisible()) << "the tool windows come back";
    EXPECT_TRUE(form->Siden()->isVisible());
    EXPECT_EQ(form->CurrentPage(), 1);
}

TEST_F(PrintWindow, ACancelledDialogPrintsNothingAndLeavesTheWindowOpen)
{
    click(tools->btnPrint);
    editor::setModalRunner([this](QDialog *shown) {
        dialogs << shown->objectName();
        return int(QDialog::Rejected);
    });
    click(print->btnOkPrint);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("PrintDialog1")});
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(print->isVisible());
    clock->pass(2000);
    EXPECT_TRUE(print->isVisible());
    EXPECT_TRUE(form->Siden()->isVisible());
}

TEST_F(PrintWindow, AbortBeforePrintingOnlyClosesTheWindow)
{
    const QColor before = form->palette().color(QPalette::Window);
    editor::ShowMainToolWindow();
    click(tools->btnPrint);
    click(print->btnAnnullerPrint);
    EXPECT_FALSE(print->isVisible());
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(form->palette().color(QPalette::Window), before);
}

TEST_F(PrintWindow, ObjectsWithBadStoredValuesAreLeftOutAndTheRestPrints)
{
    core::IniDocument &ini = form->ProjectIni();
    const struct
    {
        const char *key;
        const char *value;
    } bad[] = {{"width", "0"}, {"height", "-40"}, {"width", "1000000"}, {"left", "tekst"}, {"fileext", "../x"}};
    // The opaque picture takes each bad value in turn; the text field is huge; the shape stays.
    for (const auto &b : bad) {
        SCOPED_TRACE(b.key);
        editor::projectNeighbours().ShowPage(1);
        ini.writeString(QStringLiteral("B0S1"), QLatin1String(b.key), QLatin1String(b.value));
        ini.writeString(QStringLiteral("T0S1"), QStringLiteral("width"), QStringLiteral("1000000"));
        QFile::remove(pdf);
        printWith(false, true);
        ASSERT_EQ(pdfPages(), 1);
        EXPECT_TRUE(near(at(sheet(), {150, 350}), Qt::green));
        ini.writeString(QStringLiteral("B0S1"), QStringLiteral("left"), QStringLiteral("100"));
        ini.writeString(QStringLiteral("B0S1"), QStringLiteral("width"), QStringLiteral("200"));
        ini.writeString(QStringLiteral("B0S1"), QStringLiteral("height"), QStringLiteral("100"));
        ini.writeString(QStringLiteral("B0S1"), QStringLiteral("fileext"), QStringLiteral(".png"));
    }
}

TEST_F(PrintWindow, PictureFilesThatCannotBeReadLeaveTheScreenShowingThrough)
{
    // The screen shows the blue picture; its file is no longer one, or the extension points
    // at another file.
    const struct
    {
        const char *ext;
        const char *file;
        QByteArray content;
    } cases[] = {{".png", "B0S1.png", "no picture here"}, {".exe", "B0S1.exe", "MZ"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ext);
        QFile file(picture(QLatin1String(c.file)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        form->ProjectIni().writeString(QStringLiteral("B0S1"), QStringLiteral("fileext"), QLatin1String(c.ext));
        QFile::remove(pdf);
        printWith(false, true);
        ASSERT_EQ(pdfPages(), 1);
        const QImage image = sheet();
        EXPECT_TRUE(near(at(image, {200, 100}), Qt::blue));
        EXPECT_TRUE(near(at(image, {150, 350}), Qt::green));
    }
}

TEST_F(PrintWindow, AnUnwritableTargetIsReportedAndNotCalledSent)
{
    click(tools->btnPrint);
    editor::setModalRunner([](QDialog *shown) {
        auto *dialog = qobject_cast<QPrintDialog *>(shown);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(QStringLiteral("/nonexistent-folder/x/print.pdf"));
        return int(QDialog::Accepted);
    });
    click(print->btnOkPrint);
    EXPECT_EQ(print->lbPrint->text(), QStringLiteral("Printeren kunne ikke startes"));
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(form->Siden()->isVisible());
    clock->pass(2000);
    EXPECT_TRUE(print->isVisible());
}
