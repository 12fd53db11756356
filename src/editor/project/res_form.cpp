/*
 * Lets the author set a project's window size by giving the dialog itself that size. A click on a
 * ratio fills the resolution box and sets WindowRatio, then the box's text is parsed and the
 * dialog resized. Every resize passes through resizeEvent, which lays the panel out again and
 * corrects the width to the ratio. However the dialog is closed, FormClose runs and writes the
 * size to the project file once per showing. WindowRatio must therefore be set before a new size
 * is asked for, or the old ratio would bend it.
 */
#include "editor/project/res_form.h"

#include "core/base/windows_color.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "media/windows/backdrop_frame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace quorelle::editor {

namespace {

constexpr int kPanelWidth = 430;

/// The size the dialog opens at.
constexpr QSize kDesignedSize(1024, 768);
/// The smallest window a project is offered (640x480), and so the smallest size the dialog
/// can be dragged to and the smallest it writes: a smaller one leaves no page to work on.
constexpr QSize kSmallestSize(640, 480);

// One row per ratio button. The row's index is also the button's index in ratioItems, so both
// lists must keep the same order.
struct Ratio
{
    // The button's caption; for a fixed ratio it must read "a:b", since RadioGroup1Click splits it
    // into two numbers.
    const char *item;
    const char *info;
    QStringList resolutions;
    // The entry selected when the ratio is picked. It carries the ratio in brackets like the other
    // entries, because ComboBoxResChange ignores a text without that third part.
    const char *chosen;
    // Width divided by height; a negative value marks the row without a fixed ratio.
    double ratio;
};

const QList<Ratio> &ratios()
{
    // TranslateResForm renames the button at index 4, so a row put in before "Andet" would shift
    // the wrong caption.
    static const QList<Ratio> table = {
        {"4:3", "4:3 - bruges f.eks. af Smartboards, talemaskiner, ældre skærme mm.",
         {QStringLiteral("640x480 (4:3)"), QStringLiteral("800x600 (4:3)"), QStringLiteral("1024x768 (4:3)"),
          QStringLiteral("1400x1050 (4:3)"), QStringLiteral("1600x1200 (4:3)")},
         "1024x768 (4:3)", 4.0 / 3.0},
        {"16:10", "16:10 - er meget anvendt til mange PC-skærme, bærbare og tablets.",
         {QStringLiteral("1680x1050 (16:10)"), QStringLiteral("1440x900 (16:10)"), QStringLiteral("1280x800 (16:10)")},
         "1280x800 (16:10)", 1.6},
        {"16:9", "16:9 - anvendes til en del PC-skærme og bærbare.",
         {QStringLiteral("1360x768 (16:9)"), QStringLiteral("1280x720 (16:9)")}, "1360x768 (16:9)", 16.0 / 9.0},
        {"5:3", "5:3 - et bredformat der sjældent anvendes.", {QStringLiteral("1280x768 (5:3)")}, "1280x768 (5:3)",
         5.0 / 3.0},
        {"Andet", "Brugerdefineret til særlige behov. Træk i kanten af vinduet for at tilpasse.", {}, "Andet", -1.0},
    };
    return table;
}

QSize resFormScreenSize()
{
    // Without a primary screen a size of 1024x768 stands in, so the ratio and centring sums always
    // have numbers to work with.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

} // namespace

TfmRes::TfmRes(QWidget *parent)
    : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("fmRes"));
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the blue on the dialog; a bare rule would be inherited by the child
    // widgets as well.
    setStyleSheet(QStringLiteral("#fmRes { background: #0053A2; }"));
    setMinimumSize(kSmallestSize);
    resize(kDesignedSize);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    Panel1->setFixedWidth(kPanelWidth);

    RadioGroup1 = new QGroupBox(Panel1);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *ratioLayout = new QHBoxLayout(RadioGroup1);
    for (const Ratio &r : ratios()) {
        auto *item = new QRadioButton(QString::fromUtf8(r.item), RadioGroup1);
        ratioItems << item;
        ratioLayout->addWidget(item);
        connect(item, &QRadioButton::clicked, this, &TfmRes::RadioGroup1Click);
    }
    ratioItems.first()->setChecked(true);

    lbRatioInfo = new QLabel(Panel1);
    lbRatioInfo->setObjectName(QStringLiteral("lbRatioInfo"));
    lbRatioInfo->setWordWrap(true);
    pnlWindow = new QWidget(Panel1);
    pnlWindow->setObjectName(QStringLiteral("pnlWindow"));
    pnlWindow->setStyleSheet(QStringLiteral("background: #0053A2; border: 2px solid black;"));

    RadioGroup2 = new QGroupBox(Panel1);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    cbStandardSize = new QCheckBox(RadioGroup2);
    cbStandardSize->setObjectName(QStringLiteral("cbStandardSize"));
    cbStandardSize->setGeometry(10, 14, 400, 20);
    // The two radio buttons below share this parent, which makes them exclude each other without
    // touching the ratio buttons in RadioGroup1.
    epCustom = new QWidget(RadioGroup2);
    epCustom->setObjectName(QStringLiteral("epCustom"));
    epCustom->setGeometry(10, 36, 400, 76);
    rbOptionalRes = new QRadioButton(epCustom);
    rbOptionalRes->setObjectName(QStringLiteral("rbOptionalRes"));
    rbOptionalRes->setGeometry(0, 0, 110, 22);
    ComboBoxRes = new QComboBox(epCustom);
    ComboBoxRes->setObjectName(QStringLiteral("ComboBoxRes"));
    ComboBoxRes->setEditable(true);
    ComboBoxRes->setGeometry(115, 0, 170, 22);
    rbCustomRes = new QRadioButton(epCustom);
    rbCustomRes->setObjectName(QStringLiteral("rbCustomRes"));
    rbCustomRes->setGeometry(0, 26, 110, 22);
    seResWidth = new QSpinBox(epCustom);
    seResWidth->setObjectName(QStringLiteral("seResWidth"));
    seResWidth->setRange(100, 10000);
    seResWidth->setGeometry(115, 26, 80, 22);
    seResHeight = new QSpinBox(epCustom);
    seResHeight->setObjectName(QStringLiteral("seResHeight"));
    seResHeight->setRange(100, 10000);
    seResHeight->setGeometry(205, 26, 80, 22);
    lbNote = new QLabel(epCustom);
    lbNote->setObjectName(QStringLiteral("lbNote"));
    lbNote->setWordWrap(true);
    lbNote->setGeometry(0, 50, 400, 26);

    edValgtRes = new QLineEdit(Panel1);
    edValgtRes->setObjectName(QStringLiteral("edValgtRes"));
    edValgtRes->setReadOnly(true);
    btnOK = new QPushButton(QStringLiteral("OK"), Panel1);
    btnOK->setObjectName(QStringLiteral("btnOK"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    // The ratio of this screen, told once when the dialog is made.
    Label1->setText(core::TranslateText("Forhold denne skærm:") + ScreenRatioText(resFormScreenSize()));
    Label1->adjustSize();

    RadioGroup1->setGeometry(10, 10, kPanelWidth - 20, 50);
    lbRatioInfo->setGeometry(10, 64, kPanelWidth - 20, 36);
    pnlWindow->setGeometry(10, 104, 80, 60);
    edValgtRes->setGeometry(110, 120, 150, 22);
    RadioGroup2->setGeometry(10, 170, kPanelWidth - 20, 37);

    // The buttons are connected by clicked, which setChecked does not send. Code that sets a check
    // mark must therefore make the matching changes itself, as FormShow does.
    connect(cbStandardSize, &QCheckBox::clicked, this, &TfmRes::cbStandardSizeMouseUp);
    connect(rbOptionalRes, &QRadioButton::clicked, this, &TfmRes::rbActualResClick);
    connect(rbCustomRes, &QRadioButton::clicked, this, &TfmRes::rbActualResClick);
    connect(ComboBoxRes, &QComboBox::currentTextChanged, this, &TfmRes::ComboBoxResChange);
    // editingFinished waits for Enter or loss of focus, so a half-typed number does not resize the
    // dialog. With a fixed ratio, resizeEvent works the width out from the height again, so a
    // typed width holds only with "Andet".
    connect(seResWidth, &QSpinBox::editingFinished, this,
            [this] { if (rbCustomRes->isChecked()) resize(seResWidth->value(), height()); });
    connect(seResHeight, &QSpinBox::editingFinished, this,
            [this] { if (rbCustomRes->isChecked()) resize(width(), seResHeight->value()); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    registerCaptionRoutine(QStringLiteral("TfmRes"), this, [this] { TranslateResForm(this); });
    layOutPanel();
}

// The exact comparisons work because both sides round to the same double: 768/1280 gives the
// double nearest to 0.6, which is also what the literal 0.6 means. A 1366x768 screen gives 0.5622,
// matches none, and ends as " 1:0.56" in a locale with a decimal point.
QString TfmRes::ScreenRatioText(const QSize &screen, const QLocale &locale)
{
    const double r = double(screen.height()) / double(screen.width());
    if (r == 0.75)
        return QStringLiteral(" 4:3");
    if (r == 0.625)
        return QStringLiteral(" 16:10");
    if (r == 0.5625)
        return QStringLiteral(" 16:9");
    if (r == 0.6)
        return QStringLiteral(" 5:3");
    return QStringLiteral(" 1:") + locale.toString(r, 'f', 2);
}

void TfmRes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmRes::FormShow()
{
    // Opens the way for FormClose to write again when the same dialog object is shown a second
    // time.
    m_closed = false;
    resize(kDesignedSize);
    // The panel is folded by hand here, since setChecked below does not run cbStandardSizeMouseUp.
    epCustom->hide();
    cbStandardSize->setChecked(true);
    RadioGroup2->setFixedHeight(37);
    layOutPanel();

    const QSize screen = resFormScreenSize();
    setWindowTitle(core::TranslateText("Nuværende skærmopløsning  ") + QString::number(screen.width()) + QLatin1Char('x')
                   + QString::number(screen.height()));
    edValgtRes->setText(QStringLiteral("1024x768"));
    ComboBoxRes->blockSignals(true);
    ComboBoxRes->setCurrentText(QStringLiteral("1024x768"));
    ComboBoxRes->blockSignals(false);
    rbOptionalRes->setChecked(true);
    seResWidth->setValue(1024);
    seResHeight->setValue(768);

    if (auto *frame = qobject_cast<media::TfmFrame *>(toolWindow(QStringLiteral("TfmFrame")))) {
        // The number has blue in its highest byte: A2 blue, 53 green, 00 red, the same colour as
        // the dialog's #0053A2. The frame is then lowered so that it lies behind the dialog.
        frame->setColor(core::colorFromWindows(0xA25300));
        frame->show();
        frame->lower();
    }

    TranslateResForm(this);
    fillResolutions(0);
    // Needed for "Andet", where RadioGroup1Click returns before it reaches the centring in
    // ComboBoxResChange.
    centreOnScreen();
    RadioGroup1Click();
}

// Loads the box for one ratio without resizing anything. Signals are blocked because clearing and
// filling the box would otherwise run ComboBoxResChange on passing texts; the caller runs it once
// afterwards if a new size is wanted.
void TfmRes::fillResolutions(int item)
{
    const Ratio &r = ratios().at(item);
    ComboBoxRes->blockSignals(true);
    ComboBoxRes->clear();
    ComboBoxRes->addItems(r.resolutions);
    ComboBoxRes->setEnabled(r.ratio > 0);
    ComboBoxRes->setCurrentText(r.ratio > 0 ? QString::fromUtf8(r.chosen) : core::TranslateText("Andet"));
    ComboBoxRes->blockSignals(false);
    WindowRatio = r.ratio;
}

void TfmRes::RadioGroup1Click()
{
    int item = -1;
    for (int i = 0; i < ratioItems.size(); ++i) {
        if (ratioItems.at(i)->isChecked())
            item = i;
    }
    if (item < 0)
        return;
    lbRatioInfo->setText(core::TranslateText(ratios().at(item).info));
    // "Andet" has no numbers to split. The dialog keeps its present size, and the ratio of -1
    // stops resizeEvent from correcting the width.
    if (ratios().at(item).ratio < 0) {
        fillResolutions(item);
        return;
    }
    // The numbers come from the table, not from the button, whose caption may be translated.
    const QStringList parts = QString::fromUtf8(ratios().at(item).item).split(QLatin1Char(':'));
    const int a = parts.at(0).toInt();
    const int b = parts.at(1).toInt();
    const int shapeHeight = pnlWindow->height() - 16;
    // Draws the ratio as a small shape, with 16 pixels kept out of the sum. At a height of 60 the
    // inner height is 44, so 16:9 gives 78 + 16 = 94 wide and 4:3 gives 59 + 16 = 75.
    pnlWindow->setFixedWidth(int(std::lround(double(a) * shapeHeight / b)) + 16);
    fillResolutions(item);
    ComboBoxResChange();
}

// Turns a text such as "1280x800 (16:10)" into the parts 1280, 800 and "(16:10)" and takes the
// first two as the size. The box is editable, so this runs at each keystroke too. A part that is
// no number counts as 0, and the dialog's minimum size then limits the result.
void TfmRes::ComboBoxResChange()
{
    const QString text = ComboBoxRes->currentText();
    if (text == core::TranslateText("Andet"))
        return;
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[ x]")), Qt::SkipEmptyParts);
    // A bare "1024x768" names no ratio and changes nothing.
    if (parts.size() < 3)
        return;
    resize(parts.at(0).toInt(), parts.at(1).toInt());
    centreOnScreen();
    // A resize to the size the dialog already has sends no resize event, so the panel is laid out
    // here as well.
    layOutPanel();
    edValgtRes->setText(text);
}

void TfmRes::cbStandardSizeMouseUp()
{
    const bool standard = cbStandardSize->isChecked();
    epCustom->setVisible(!standard);
    // 37 pixels show the check box alone. epCustom starts at 36 and is 76 high, so it ends at 112
    // and fits into 117.
    RadioGroup2->setFixedHeight(standard ? 37 : 117);
    layOutPanel();
    // Going back to the standard size picks the checked ratio's own resolution again and drops a
    // size set by hand.
    if (standard)
        RadioGroup1Click();
}

void TfmRes::rbActualResClick()
{
    // The box needs both its radio button and a fixed ratio, as "Andet" has no resolutions to
    // list.
    ComboBoxRes->setEnabled(rbOptionalRes->isChecked() && WindowRatio > 0);
    seResWidth->setEnabled(rbCustomRes->isChecked());
    seResHeight->setEnabled(rbCustomRes->isChecked());
    if (!rbCustomRes->isChecked())
        resize(kDesignedSize);
}

// Works from top to bottom, each step using the one before: the button hangs below RadioGroup2,
// the panel ends below the button, and Label1 sits above the centred panel. With RadioGroup2 at
// 170 and 37 high, the button lands at 215 and the panel is 251 high; unfolded to 117, they become
// 295 and 331.
void TfmRes::layOutPanel()
{
    btnOK->setGeometry(kPanelWidth - 100, RadioGroup2->y() + RadioGroup2->height() + 8, 90, 26);
    Panel1->setFixedHeight(btnOK->y() + btnOK->height() + 10);
    Panel1->move((width() - Panel1->width()) / 2, (height() - Panel1->height()) / 2);
    Label1->move((width() - Label1->width()) / 2, Panel1->y() - Label1->height() - 5);
}

void TfmRes::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOutPanel();
    if (WindowRatio > 0) {
        // The height leads and the width follows: at 4:3 a height of 900 asks for 1200. The nested
        // resize leaves the height alone, so the next event finds the width right and stops. The
        // lowest height, 480, gives 640 at the narrowest ratio, which is just the minimum width.
        const int wanted = int(std::lround(height() * WindowRatio));
        if (wanted != width()) {
            resize(wanted, height());
            // The nested resize event fills the boxes below with the corrected size.
            return;
        }
    }
    if (rbCustomRes->isChecked()) {
        // setValue does not send editingFinished, so writing the size back starts no new resize.
        seResWidth->setValue(width());
        seResHeight->setValue(height());
        edValgtRes->setText(QString::number(width()) + QLatin1Char('x') + QString::number(height()));
    }
}

void TfmRes::centreOnScreen()
{
    const QSize screen = resFormScreenSize();
    // A dialog larger than the screen gets a negative position: 1600x1200 on 1366x768 moves to
    // -117, -216, which keeps the panel in view at the middle.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

// QDialog's own closeEvent rejects a visible dialog and so comes through done as well; m_closed
// makes the second FormClose do nothing.
void TfmRes::closeEvent(QCloseEvent *event)
{
    FormClose();
    QDialog::closeEvent(event);
}

// OK and Escape both end here, so leaving with Escape stores the size too.
void TfmRes::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfmRes::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    // Each side is raised on its own: 600x700 becomes 640x700.
    const QSize chosen = size().expandedTo(kSmallestSize);
    ini.writeBool(QStringLiteral("Projekt"), QStringLiteral("TotalScreen"), false);
    ini.writeInteger(QStringLiteral("Projekt"), QStringLiteral("MainformHeight"), chosen.height());
    ini.writeInteger(QStringLiteral("Projekt"), QStringLiteral("MainformWidth"), chosen.width());
    ini.writeBool(QStringLiteral("Projekt"), QStringLiteral("FullScreenWithFrame"), true);
    core::ReportWrite(ini.updateFile());
}

void TranslateResForm(TfmRes *form)
{
    const bool english = core::UILanguage() == core::Language::English;
    form->setWindowTitle(english ? QStringLiteral("Select aspect ratio and size")
                                 : QString::fromUtf8("Vælg om størrelsesforhold og størrelse"));
    form->RadioGroup1->setTitle(core::TranslateText("Forhold:"));
    form->ratioItems.at(4)->setText(english ? QStringLiteral("Custom") : QStringLiteral("Andet"));
    form->cbStandardSize->setText(core::TranslateText("Benyt standardstørrelse"));
    form->rbOptionalRes->setText(core::TranslateText("Vælg:"));
    form->rbCustomRes->setText(core::TranslateText("Brugerdefineret"));
    form->RadioGroup2->setTitle(core::TranslateText("Designet størrelse:"));
    form->lbNote->setText(core::TranslateText("NB! Størrelsen er normalt uden betydning. Et pakket projekt tilpasser sig som "
                                     "standard til skærmen. "));
}

} // namespace quorelle::editor
