// The page design window's tabs "Sideskiftpile", "Mus" and "Tastatur": the page-change
// arrows, the page flow, the mouse timing and cursor and the navigation keys. Each control
// writes its key into the project at once; the behaviour it switches on belongs to the main
// window, the page run-time and scanning.

#include "editor/project/side_design.h"

#include "controls/services/named_widget.h"

#include "core/access/scan_settings_rules.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/write_report.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_operations.h"
#include "core/pictures/png_picture.h"
#include "core/pictures/resampling.h"
#include "core/play/page_arrows.h"
#include "core/project/ini_document.h"
#include "core/text/key_names.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/files/startup_files.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_turn_arrows.h"
#include "editor/common/windows/color_dialog.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "media/windows/page_keys.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <utility>

namespace quorelle::editor {

namespace {

// "Project" and "Projekt" are two separate sections of the project file, and both are in use. The
// first holds SArrows, ScanClick, ScanMoveKey, keypressDelay, CMouse and ExecuteOnMC; the second
// holds KvibButton, Autoskift, the cursor choice, the two mouse delays, AutoTerminate, Replay and
// AllowPConPS. Merging the constants, or using one for the other, would make stored settings
// unreadable.
const QString kArrowsProject = QStringLiteral("Project");
const QString kArrowsProjekt = QStringLiteral("Projekt");
const QString kArrowsSiden = QStringLiteral("Siden");
const QString kArrowsPile = QStringLiteral("SideskiftPile");
// The sets are the labels "a1" to "a8"; the label's object name is also the name of its picture
// file, so the count, the names and the files go together.
constexpr int kArrowSetCount = 8;
constexpr int kArrowSetSize = 25;

// The project file section of the current page, for example "Side3" for page 3. Without a main
// window it is "Side0"; the handlers below return before they use it in that case.
QString arrowsPageSection()
{
    MainWindowServices *w = mainWindow();
    return QStringLiteral("Side") + QString::number(w ? w->CurrentPage() : 0);
}

// The result ends in a slash, so callers append the bare file name. Without a main window it is
// empty, and mayWriteArrows then refuses, so nothing is saved relative to the working folder.
QString arrowsPictureFolder()
{
    MainWindowServices *w = mainWindow();
    return w ? w->DataFolder() + QStringLiteral("billeder/") : QString();
}

/// Whether the arrows' two pictures may be written in `folder`: never through a link out of
/// the project onto a file of the user's (told).
bool mayWriteArrows(const QString &folder)
{
    // Both names are checked before either file is written. A refusal for left.png therefore stops
    // right.png too, and the two arrows stay a matching pair.
    MainWindowServices *w = mainWindow();
    return w && core::MayWriteProjectDataFile(w->DataFolder(), folder + QStringLiteral("right.png"))
           && core::MayWriteProjectDataFile(w->DataFolder(), folder + QStringLiteral("left.png"));
}

/// The program's arrow set `name` ("a1" ... "a8"), found whatever the case of its folder.
QString arrowSetFile(const QString &name)
{
    return core::resolvePath(ProgramDataFolder(), QStringLiteral("data\\arrows\\") + name + QStringLiteral(".png"));
}

/// A spin edit whose value only its arrows change: nothing can be typed into it.
QSpinBox *arrowsSpinEdit(QWidget *parent, const char *name, int maximum, int step)
{
    auto *spin = controls::makeNamed<QSpinBox>(parent, name);
    // The range also limits what code sets: a stored value above the maximum shows as the maximum.
    // With a maximum of 10000, a stored 20000 appears as 10000.
    spin->setRange(0, maximum);
    spin->setSingleStep(step);
    // The spin box's own read-only would also stop its arrows: only the text is locked.
    if (auto *text = spin->findChild<QLineEdit *>())
        text->setReadOnly(true);
    return spin;
}

// Looks a timer up by its name on the main window. The result is null when no control has that
// name or when it is not a timer, and setMainTimerInterval then leaves things as they are.
platform::Timer *arrowsMainTimer(const char *name)
{
    QObject *found = nullptr;
    return FindMainFormControl(QLatin1String(name), &found) ? qobject_cast<platform::Timer *>(found) : nullptr;
}

void setMainTimerInterval(const char *name, int interval)
{
    if (platform::Timer *timer = arrowsMainTimer(name))
        timer->setInterval(interval);
}

/// Click blocking and hold-to-click exclude each other: both boxes show the choice quietly,
/// or each box's own handler would switch the other off again.
void showMouseDelays(QSpinBox *clickDelay, QSpinBox *holdMouseDelay, const core::MouseDelays &d)
{
    // The blocker lives for one turn of the loop, so each box is quiet just while its own value is
    // set. Both boxes are set even if one is unchanged, which lets a choice in one put the other
    // back.
    for (const auto &[box, value] : {std::pair{clickDelay, d.clickDelayBox}, std::pair{holdMouseDelay, d.holdMouseDelayBox}}) {
        const QSignalBlocker quiet(box);
        box->setValue(value);
    }
    // The timers take their own millisecond values, not the numbers in the boxes, because the two
    // can differ: a stored hold delay of 1, for instance, is shown as 0.
    setMainTimerInterval("tiClickDelay", d.clickDelayMs);
    setMainTimerInterval("tiHoldMouseDelay", d.holdMouseDelayMs);
}

/// The picture scaled to `height` with its proportions, for the panel's two arrows.
QPixmap arrowPanelPicture(const core::pictures::PngPicture &png, int height)
{
    const QImage image = png.toImage();
    // An unreadable picture or a height of 0 or less gives an empty pixmap, which btnOkClick later
    // recognises and does not save. Otherwise the width follows the height: 200 by 100 at height
    // 50 becomes 100 by 50.
    if (image.isNull() || height <= 0)
        return QPixmap();
    return QPixmap::fromImage(image.scaledToHeight(height, Qt::SmoothTransformation));
}

} // namespace

// Creates the "Sideskiftpile" controls, lays them out and then connects them. TabSheet3,
// PageControl1 and btnInfo2 must exist already, since they are used here and not made here. The
// stored values come later, from loadArrowAndKeySettings, LoadSoundDelay and ShowPageDesignFlags.
void TSideDesign::buildArrowsTab()
{
    auto *tab = new QGridLayout(TabSheet3);

    gbSize = controls::makeNamed<QGroupBox>(TabSheet3, "gbSize");
    auto *size = new QGridLayout(gbSize);
    auto *sizeLabel = controls::makeNamed<QLabel>(gbSize, "lbSize");
    btnPilSt = controls::makeNamed<QPushButton>(gbSize, "btnPilSt");
    btnPilSt->setText(QStringLiteral("+"));
    btnPilMi = controls::makeNamed<QPushButton>(gbSize, "btnPilMi");
    btnPilMi->setText(QStringLiteral("\u2212"));
    size->addWidget(sizeLabel, 0, 0, 1, 2);
    size->addWidget(btnPilSt, 1, 0);
    size->addWidget(btnPilMi, 1, 1);
    tab->addWidget(gbSize, 0, 0);

    auto *kind = new QVBoxLayout;
    rbStandardArrow = controls::makeNamed<QRadioButton>(TabSheet3, "rbStandardArrow");
    rbImageArrow = controls::makeNamed<QRadioButton>(TabSheet3, "rbImageArrow");
    kind->addWidget(rbStandardArrow);
    kind->addWidget(rbImageArrow);
    tab->addLayout(kind, 0, 1);

    gbColor = controls::makeNamed<QGroupBox>(TabSheet3, "gbColor");
    auto *colours = new QGridLayout(gbColor);
    btnLeftColor = controls::makeNamed<QPushButton>(gbColor, "btnLeftColor");
    btnPickLeft = controls::makeNamed<QPushButton>(gbColor, "btnPickLeft");
    btnRightColor = controls::makeNamed<QPushButton>(gbColor, "btnRightColor");
    btnPickRight = controls::makeNamed<QPushButton>(gbColor, "btnPickRight");
    for (QPushButton *pick : {btnPickLeft, btnPickRight})
        pick->setText(QStringLiteral("\u2316"));
    colours->addWidget(btnLeftColor, 0, 0);
    colours->addWidget(btnPickLeft, 0, 1);
    colours->addWidget(btnRightColor, 1, 0);
    colours->addWidget(btnPickRight, 1, 1);
    tab->addWidget(gbColor, 1, 0, 1, 2);

    gbImageArrows = controls::makeNamed<QGroupBox>(TabSheet3, "gbImageArrows");
    auto *sets = new QGridLayout(gbImageArrows);
    for (int k = 1; k <= kArrowSetCount; ++k) {
        auto *set = new QLabel(gbImageArrows);
        const QString name = QStringLiteral("a") + QString::number(k);
        set->setObjectName(name);
        set->setFixedSize(kArrowSetSize, kArrowSetSize);
        set->setCursor(Qt::PointingHandCursor);
        core::pictures::PngPicture png;
        const QString file = arrowSetFile(name);
        // A set whose file is missing or cannot be read keeps an empty label of the same size. It
        // still takes clicks, and arrowSetClick copes with the missing file.
        if (QFileInfo(file).isFile() && core::pictures::LoadPictureAsPng(file, png).ok() && !png.isEmpty()) {
            core::pictures::ResizePng(png, kArrowSetSize, kArrowSetSize);
            set->setPixmap(QPixmap::fromImage(png.toImage()));
        }
        // A QLabel has no clicked signal, so the window filters the label's mouse events and
        // eventFilter turns a left release into a click.
        set->installEventFilter(this);
        arrowSets.append(set);
        // Four sets to a row: k = 5 gives row 1, column 0 and k = 8 gives row 1, column 3. The
        // chooser below is fixed on row 2, so more than eight sets would run into it.
        sets->addWidget(set, (k - 1) / 4, (k - 1) % 4);
    }
    auto *chooseLabel = controls::makeNamed<QLabel>(gbImageArrows, "lbSelectArrow");
    imgSelectArrow = controls::makeNamed<QLabel>(gbImageArrows, "imgSelectArrow");
    imgSelectArrow->setText(QStringLiteral("\U0001F5BC"));
    imgSelectArrow->setCursor(Qt::PointingHandCursor);
    imgSelectArrow->installEventFilter(this);
    sets->addWidget(chooseLabel, 2, 0, 1, 3);
    sets->addWidget(imgSelectArrow, 2, 3);
    tab->addWidget(gbImageArrows, 2, 0, 1, 2);

    gbShowHide = controls::makeNamed<QGroupBox>(TabSheet3, "gbShowHide");
    auto *showHide = new QVBoxLayout(gbShowHide);
    cbShowAll = controls::makeNamed<QCheckBox>(gbShowHide, "cbShowAll");
    cbShowRight = controls::makeNamed<QCheckBox>(gbShowHide, "cbShowRight");
    cbShowLeft = controls::makeNamed<QCheckBox>(gbShowHide, "cbShowLeft");
    for (QCheckBox *box : {cbShowAll, cbShowRight, cbShowLeft})
        showHide->addWidget(box);
    auto *move = new QHBoxLayout;
    imgMoveArrows = controls::makeNamed<QLabel>(gbShowHide, "imgMoveArrows");
    imgMoveArrows->setText(QStringLiteral("\u2725"));
    lbMoveArrows = controls::makeNamed<QLabel>(gbShowHide, "lbMoveArrows");
    for (QLabel *label : {imgMoveArrows, lbMoveArrows}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        move->addWidget(label);
    }
    move->addStretch(1);
    showHide->addLayout(move);
    tab->addWidget(gbShowHide, 0, 2, 2, 1);

    gbPageFlow = controls::makeNamed<QGroupBox>(TabSheet3, "gbPageFlow");
    auto *flow = new QGridLayout(gbPageFlow);
    cbNedarv = controls::makeNamed<QCheckBox>(gbPageFlow, "cbNedarv");
    cbAutoSkift = controls::makeNamed<QCheckBox>(gbPageFlow, "cbAutoSkift");
    // This box counts whole seconds, while the project file stores milliseconds; LoadSoundDelay
    // and seLydDelayChange convert between them. The maximum of 3600 is one hour.
    seLydDelay = arrowsSpinEdit(gbPageFlow, "seLydDelay", 3600, 1);
    cbAutoTerminate = controls::makeNamed<QCheckBox>(gbPageFlow, "cbAutoTerminate");
    cbGoToFirstPage = controls::makeNamed<QCheckBox>(gbPageFlow, "cbGoToFirstPage");
    cbTilladSideskiftVedSidelyd = controls::makeNamed<QCheckBox>(gbPageFlow, "cbTilladSideskiftVedSidelyd");
    flow->addWidget(cbNedarv, 0, 0, 1, 2);
    flow->addWidget(cbAutoSkift, 1, 0);
    flow->addWidget(seLydDelay, 1, 1);
    flow->addWidget(cbAutoTerminate, 2, 0, 1, 2);
    flow->addWidget(cbGoToFirstPage, 3, 0, 1, 2);
    flow->addWidget(cbTilladSideskiftVedSidelyd, 4, 0, 1, 2);
    tab->addWidget(gbPageFlow, 2, 2);
    tab->addWidget(btnInfo2, 3, 2, Qt::AlignRight);
    tab->setRowStretch(4, 1);

    // The picture-arrow panel lies over the whole window while it shows.
    pnlImageArrows = controls::makeNamed<QGroupBox>(this, "pnlImageArrows");
    // The panel is a child of the window, not of the tab, so that it can cover the tab bar as
    // well. Without its own background the controls beneath would show through. No layout places
    // it, so resizeEvent and ShowImageArrows set its geometry.
    pnlImageArrows->setAutoFillBackground(true);
    auto *panel = new QGridLayout(pnlImageArrows);
    imgLeft = controls::makeNamed<QLabel>(pnlImageArrows, "imgLeft");
    imgRight = controls::makeNamed<QLabel>(pnlImageArrows, "imgRight");
    for (QLabel *picture : {imgLeft, imgRight}) {
        picture->setAlignment(Qt::AlignCenter);
        picture->installEventFilter(this);
    }
    btnSwap = controls::makeNamed<QPushButton>(pnlImageArrows, "btnSwap");
    btnOk = controls::makeNamed<QPushButton>(pnlImageArrows, "btnOk");
    btnCancel = controls::makeNamed<QPushButton>(pnlImageArrows, "btnCancel");
    panel->addWidget(imgLeft, 0, 0);
    panel->addWidget(imgRight, 0, 1);
    panel->addWidget(btnSwap, 1, 0, 1, 2);
    panel->addWidget(btnOk, 2, 0);
    panel->addWidget(btnCancel, 2, 1);
    pnlImageArrows->hide();

    // Qt emits released before clicked, so one press runs arrowSizeMouseUp with the old width
    // first and the size change afterwards. With an arrow 60 wide, "+" stores 60 and then 70; the
    // click's write is the one that stays.
    connect(btnPilSt, &QPushButton::released, this, &TSideDesign::arrowSizeMouseUp);
    connect(btnPilMi, &QPushButton::released, this, &TSideDesign::arrowSizeMouseUp);
    connect(btnPilSt, &QPushButton::clicked, this, &TSideDesign::btnPilStClick);
    connect(btnPilMi, &QPushButton::clicked, this, &TSideDesign::btnPilMiClick);
    connect(btnLeftColor, &QPushButton::clicked, this, &TSideDesign::btnLeftColorClick);
    connect(btnRightColor, &QPushButton::clicked, this, &TSideDesign::btnRightColorClick);
    connect(btnPickLeft, &QPushButton::clicked, this, [this] { pickFromPage(&TSideDesign::setLeftArrowColor); });
    connect(btnPickRight, &QPushButton::clicked, this, [this] { pickFromPage(&TSideDesign::setRightArrowColor); });
    connect(rbStandardArrow, &QRadioButton::clicked, this, &TSideDesign::arrowKindClicked);
    connect(rbImageArrow, &QRadioButton::clicked, this, &TSideDesign::arrowKindClicked);
    connect(btnSwap, &QPushButton::clicked, this, &TSideDesign::btnSwapClick);
    connect(btnOk, &QPushButton::clicked, this, &TSideDesign::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TSideDesign::btnCancelClick);
    // The choice of signal matters. toggled also fires when code changes the box, which is why
    // cbShowAllClick has to test updatingET. clicked comes from the user, so setting cbShowRight
    // or cbShowLeft from code writes no page setting.
    connect(cbShowAll, &QCheckBox::toggled, this, &TSideDesign::cbShowAllClick);
    connect(cbShowRight, &QCheckBox::clicked, this, &TSideDesign::cbShowRightMouseUp);
    connect(cbShowLeft, &QCheckBox::clicked, this, &TSideDesign::cbShowLeftMouseUp);
    // These two boxes use toggled as well but have no guard, so a state changed by loading or by
    // ShowPageDesignFlags is written back to the project.
    connect(cbNedarv, &QCheckBox::toggled, this, &TSideDesign::cbNedarvClick);
    connect(cbAutoSkift, &QCheckBox::toggled, this, &TSideDesign::cbAutoSkiftClick);
    connect(seLydDelay, &QSpinBox::valueChanged, this, &TSideDesign::seLydDelayChange);
    connect(cbAutoTerminate, &QCheckBox::clicked, this, &TSideDesign::cbAutoTerminateMouseUp);
    connect(cbGoToFirstPage, &QCheckBox::clicked, this, &TSideDesign::cbGoToFirstPageMouseUp);
    connect(cbTilladSideskiftVedSidelyd, &QCheckBox::clicked, this, &TSideDesign::cbTilladSideskiftVedSidelydMouseUp);
    // A change of tab puts the picture-arrow panel away unsaved.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { pnlImageArrows->hide(); });
}

void TSideDesign::buildMouseTab()
{
    auto *tab = new QGridLayout(TabSheet4);
    auto *clickLabel = controls::makeNamed<QLabel>(TabSheet4, "lbClickDelay");
    // The step of 300 matches the smallest delay that LoadClickDelays shows: one press of the up
    // arrow takes the box from 0, meaning off, straight to 300.
    seClickDelay = arrowsSpinEdit(TabSheet4, "seClickDelay", 10000, 300);
    auto *clickUnit = controls::makeNamed<QLabel>(TabSheet4, "lbClickDelayMs");
    auto *noScan = controls::makeNamed<QLabel>(TabSheet4, "lbNotScanning");
    auto *holdLabel = controls::makeNamed<QLabel>(TabSheet4, "lbHoldMouseDelay");
    // INT_MAX leaves the hold delay without a practical upper limit.
    seHoldMouseDelay = arrowsSpinEdit(TabSheet4, "seHoldMouseDelay", INT_MAX, 100);
    auto *holdUnit = controls::makeNamed<QLabel>(TabSheet4, "lbHoldMouseDelayMs");
    auto *both = controls::makeNamed<QLabel>(TabSheet4, "lbNotBoth");
    tab->addWidget(clickLabel, 0, 0);
    tab->addWidget(seClickDelay, 0, 1);
    tab->addWidget(clickUnit, 0, 2);
    tab->addWidget(noScan, 1, 0, 1, 3);
    tab->addWidget(holdLabel, 2, 0);
    tab->addWidget(seHoldMouseDelay, 2, 1);
    tab->addWidget(holdUnit, 2, 2);
    tab->addWidget(both, 3, 0, 1, 3);

    gbCursor = controls::makeNamed<QGroupBox>(TabSheet4, "gbCursor");
    auto *cursors = new QHBoxLayout(gbCursor);
    cbBigRedCursor = controls::makeNamed<QCheckBox>(gbCursor, "cbBigRedCursor");
    cbHandPoint = controls::makeNamed<QCheckBox>(gbCursor, "cbHandPoint");
    // The boxes show the cursors they choose.
    cbBigRedCursor->setIcon(QIcon(CustomCursor(1).pixmap()));
    cbHandPoint->setText(QStringLiteral("\u261D"));
    cursors->addWidget(cbBigRedCursor);
    cursors->addWidget(cbHandPoint);
    tab->addWidget(gbCursor, 4, 0, 1, 3);
    cbDisable = controls::makeNamed<QCheckBox>(TabSheet4, "cbDisable");
    cbCenter = controls::makeNamed<QCheckBox>(TabSheet4, "cbCenter");
    cbPagechangeOnClick = controls::makeNamed<QCheckBox>(TabSheet4, "cbPagechangeOnClick");
    tab->addWidget(cbDisable, 5, 0, 1, 3);
    tab->addWidget(cbCenter, 6, 0, 1, 3);
    tab->addWidget(cbPagechangeOnClick, 7, 0, 1, 3);
    tab->setRowStretch(8, 1);

    connect(seClickDelay, &QSpinBox::valueChanged, this, &TSideDesign::seClickDelayChange);
    connect(seHoldMouseDelay, &QSpinBox::valueChanged, this, &TSideDesign::seHoldMouseDelayChange);
    // The lambda captures the box pointer by value, so each connection remembers its own box and
    // cursorBoxMouseUp learns which of the two was clicked.
    for (QCheckBox *box : {cbBigRedCursor, cbHandPoint})
        connect(box, &QCheckBox::clicked, this, [this, box] { cursorBoxMouseUp(box); });
    connect(cbDisable, &QCheckBox::clicked, this, &TSideDesign::cbDisableMouseUp);
    connect(cbCenter, &QCheckBox::clicked, this, &TSideDesign::cbCenterMouseUp);
    connect(cbPagechangeOnClick, &QCheckBox::clicked, this, &TSideDesign::cbPagechangeOnClickMouseUp);
}

void TSideDesign::buildKeyboardTab()
{
    auto *tab = new QGridLayout(TabSheet5);
    // One line of the key table. The members are pointers to the window's own pointer fields, so
    // the loop below can create a control and store it in the right field without five copies of
    // the same code.
    struct KeyRow
    {
        QLabel **label;
        const char *labelName;
        QLineEdit **edit;
        const char *editName;
        QPushButton **button;
        const char *buttonName;
    };
    const KeyRow rows[] = {
        {&lbForward, "lbForward", &edForward, "edForward", &btnForward, "btnForward"},
        {&lbBack, "lbBack", &edBack, "edBack", &btnBack, "btnBack"},
        {&lbSoundKey, "lbSoundKey", &edPageSound, "edPageSound", &btnPageSound, "btnPageSound"},
        {&lbSkannerMove, "lbSkannerMove", &edScanMove, "edScanMove", &btnScanMove, "btnScanMove"},
        {&lbSkannerSelect, "lbSkannerSelect", &edScanClick, "edScanClick", &btnScanClick, "btnScanClick"},
    };
    int row = 0;
    for (const KeyRow &keys : rows) {
        *keys.label = controls::makeNamed<QLabel>(TabSheet5, keys.labelName);
        *keys.edit = controls::makeNamed<QLineEdit>(TabSheet5, keys.editName);
        (*keys.edit)->setReadOnly(true);
        *keys.button = controls::makeNamed<QPushButton>(TabSheet5, keys.buttonName);
        // The pointer is copied out for the lambda because the table is local: a captured
        // reference to the row would dangle once this method returns.
        QPushButton *button = *keys.button;
        connect(button, &QPushButton::clicked, this, [this, button] { btnForwardClick(button); });
        tab->addWidget(*keys.label, row, 0);
        tab->addWidget(*keys.edit, row, 1);
        tab->addWidget(button, row, 2);
        ++row;
    }
    auto *delayLabel = controls::makeNamed<QLabel>(TabSheet5, "lbKeypressDelay");
    seKeypressDelay = arrowsSpinEdit(TabSheet5, "seKeypressDelay", 2000, 100);
    auto *delayUnit = controls::makeNamed<QLabel>(TabSheet5, "lbKeypressDelayMs");
    tab->addWidget(delayLabel, row, 0);
    tab->addWidget(seKeypressDelay, row, 1);
    tab->addWidget(delayUnit, row, 2);
    cbKanSideKlarLyd = controls::makeNamed<QCheckBox>(TabSheet5, "cbKanSideKlarLyd");
    // After the five key rows row is 5, which the delay line uses. The increments then put this
    // box on row 6, the hidden-arrows line on row 7 and the stretch on row 8, so a new key row
    // moves the rest down by itself.
    tab->addWidget(cbKanSideKlarLyd, ++row, 0, 1, 3);
    auto *hidden = new QHBoxLayout;
    cbIgnoreHiddenArrows = controls::makeNamed<QCheckBox>(TabSheet5, "cbIgnoreHiddenArrows");
    Label14 = controls::makeNamed<QLabel>(TabSheet5, "Label14");
    // Label14 serves as the caption of cbIgnoreHiddenArrows; the filter lets a click on the text
    // switch the box.
    Label14->installEventFilter(this);
    hidden->addWidget(cbIgnoreHiddenArrows);
    hidden->addWidget(Label14);
    hidden->addStretch(1);
    tab->addLayout(hidden, ++row, 0, 1, 3);
    tab->setRowStretch(++row, 1);

    connect(seKeypressDelay, &QSpinBox::valueChanged, this, &TSideDesign::seKeypressDelayChange);
    connect(cbKanSideKlarLyd, &QCheckBox::clicked, this, &TSideDesign::cbKanSideKlarLydMouseUp);
    connect(cbIgnoreHiddenArrows, &QCheckBox::clicked, this, &TSideDesign::cbIgnoreHiddenArrowsMouseUp);
}

// Gives the labels of this window a click. A left release on a known label runs its action and is
// consumed by returning true; other events and other objects go on to QWidget. A label needs both
// a filter installed when it is built and a branch here.
bool TSideDesign::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, because only then is the event known to be a
    // QMouseEvent.
    if (event->type() != QEvent::MouseButtonRelease
        || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    if (watched == imgSelectArrow)
        imgSelectArrowClick(ArrowPictureOrigin::OwnImage);
    else if (watched == imgMoveArrows || watched == lbMoveArrows)
        imgMoveArrowsClick();
    else if (watched == Label14) {
        // toggle() emits toggled but not clicked, and the handler is connected to clicked. It is
        // therefore called by hand, after the toggle, so that it stores the new state.
        cbIgnoreHiddenArrows->toggle();
        cbIgnoreHiddenArrowsMouseUp();
    } else if (auto *picture = qobject_cast<QLabel *>(watched);
               picture && (picture == imgLeft || picture == imgRight || arrowSets.contains(picture)))
        arrowSetClick(watched->objectName());
    else
        return QWidget::eventFilter(watched, event);
    return true;
}

void TSideDesign::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The pointer is null until buildArrowsTab has run, and a resize can arrive before that.
    if (pnlImageArrows)
        pnlImageArrows->setGeometry(rect());
}

// ---- Loading ----

void TSideDesign::loadArrowAndKeySettings()
{
    // Fills the three tabs from the project file, and relies on their controls having been built.
    // The mouse delays, the sound delay and several page-flow boxes are not set here;
    // LoadClickDelays, LoadSoundDelay and ShowPageDesignFlags fill those.
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const QString page = arrowsPageSection();
    // Reads a key code and turns it into the name shown. A key missing from the project file shows
    // the name of the fallback code, without storing it.
    const auto keyName = [&ini](const QString &section, const char *key, int fallback) {
        return core::KeyCodeToName(ini.readInteger(section, QLatin1String(key), fallback));
    };
    edScanClick->setText(keyName(kArrowsProject, "ScanClick", 40));
    edForward->setText(keyName(kArrowsSiden, "SideskiftFremTast", 34));
    edBack->setText(keyName(kArrowsSiden, "SideskiftTilbageTast", 33));
    // SArrows stands for the standard arrows, so its value is inverted here and wherever it is
    // written. A project without the key uses standard arrows.
    setImageArrowsChosen(!ini.readBool(kArrowsProject, QStringLiteral("SArrows"), true));
    {
        // Loading writes nothing: the spin edit's handler stays quiet.
        const QSignalBlocker quiet(seKeypressDelay);
        seKeypressDelay->setValue(ini.readInteger(kArrowsProject, QStringLiteral("keypressDelay"), 0));
    }
    // KanTastLyd takes precedence over SoundKey: when it is true the field reads "None", and a
    // stored SoundKey is neither shown nor removed.
    edPageSound->setText(ini.readBool(kArrowsSiden, QStringLiteral("KanTastLyd"), false)
                             ? QStringLiteral("None")
                             : keyName(kArrowsSiden, "SoundKey", 0));
    edScanMove->setText(keyName(kArrowsProject, "ScanMoveKey", 38));
    // A box whose state changes here writes its value back, as its click handler does.
    cbNedarv->setChecked(ini.readBool(kArrowsProjekt, QStringLiteral("KvibButton"), false));
    cbAutoSkift->setChecked(ini.readBool(kArrowsProjekt, QStringLiteral("Autoskift"), false));
    // From here to cbPagechangeOnClick the boxes are connected to clicked, which setChecked does
    // not emit, so filling them writes nothing.
    cbKanSideKlarLyd->setChecked(ini.readBool(kArrowsSiden, QStringLiteral("KanSideKlarLyd"), true));

    const QString cursor = ini.readString(kArrowsProjekt, QStringLiteral("ActiveCursor"), QStringLiteral("Default"));
    if (cursor == QLatin1String("BigRed"))
        cbBigRedCursor->setChecked(true);
    else if (cursor == QLatin1String("Default"))
        cbHandPoint->setChecked(true);
    // The key name ActiveCursor is used twice: in "Projekt" it is the text "BigRed" or "Default",
    // and in the page's section it is a yes or no that greys out the cursor choice on this tab.
    cbDisable->setChecked(ini.readBool(page, QStringLiteral("ActiveCursor"), false));
    cbBigRedCursor->setEnabled(!cbDisable->isChecked());
    cbHandPoint->setEnabled(!cbDisable->isChecked());
    cbIgnoreHiddenArrows->setChecked(ini.readBool(kArrowsSiden, QStringLiteral("IgnoreHiddenArrows"), false));
    cbCenter->setChecked(ini.readBool(kArrowsProject, QStringLiteral("CMouse"), false));
    cbPagechangeOnClick->setChecked(ini.readInteger(kArrowsProject, QStringLiteral("ExecuteOnMC"), 0) == 1);

    // cbShowAll reacts to toggled, so without this flag loading would run cbShowAllClick, which
    // writes ShowAllArrows, deletes two keys and may clear the other two boxes. The flag must be
    // set before the first setChecked and cleared after the last.
    updatingET = true;
    cbShowAll->setChecked(ini.readBool(kArrowsPile, QStringLiteral("ShowAllArrows"), true));
    // The project-wide choice is just the default for a page without its own keys. With
    // ShowAllArrows false and no HideRight, the right box is off; a stored HideRight of false
    // turns it on for this page all the same.
    const bool hiddenByDefault = !cbShowAll->isChecked();
    cbShowRight->setChecked(!ini.readBool(page, QStringLiteral("HideRight"), hiddenByDefault));
    cbShowLeft->setChecked(!ini.readBool(page, QStringLiteral("HideLeft"), hiddenByDefault));
    // The first page has no page to go back to, so its left box is off whatever is stored. This
    // comes after the read so that it overrides it.
    if (w->CurrentPageIndex() == 0)
        cbShowLeft->setChecked(false);
    updatingET = false;
}

// Changes the window alone: the radio buttons, and which of the colour and picture groups is
// visible. Callers store SArrows themselves. The radio buttons are connected through clicked, so
// setting them here does not call arrowKindClicked again.
void TSideDesign::setImageArrowsChosen(bool pictures)
{
    rbStandardArrow->setChecked(!pictures);
    rbImageArrow->setChecked(pictures);
    gbColor->setVisible(!pictures);
    gbImageArrows->setVisible(pictures);
}

// Shows the stored delays as the boxes express them, with both boxes quiet so that neither handler
// stores a value or changes a timer.
void TSideDesign::LoadClickDelays()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const core::IniDocument &ini = w->ProjectIni();
    const int click = ini.readInteger(kArrowsProjekt, QStringLiteral("ClickDelay"), 300);
    const int hold = ini.readInteger(kArrowsProjekt, QStringLiteral("HoldMouseDelay"), 1);
    const QSignalBlocker quietClick(seClickDelay);
    const QSignalBlocker quietHold(seHoldMouseDelay);
    // Stored delays below 300 count as off: 250 shows as 0, 600 shows as 600, and a missing key
    // shows the default 300. For holding, 1 is the stored form of off, so both 1 and a missing key
    // show as 0.
    seClickDelay->setValue(click >= 300 ? click : 0);
    seHoldMouseDelay->setValue(hold == 1 ? 0 : hold);
}

void TSideDesign::LoadSoundDelay()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The division drops part seconds: a stored 2500 shows as 2. With the handler running, that 2
    // would go back as 2000 and loading alone would change the project.
    const QSignalBlocker quiet(seLydDelay);
    seLydDelay->setValue(w->ProjectIni().readInteger(QStringLiteral("Lyd"), QStringLiteral("Delay"), 1000) / 1000);
}

// The first three boxes are set silently, since their handlers listen to clicked. cbAutoSkift
// listens to toggled, so when its state changes here cbAutoSkiftClick writes the same value to the
// project.
void TSideDesign::ShowPageDesignFlags(bool autoTerminate, bool replay, bool allowPConPS, bool autoskift)
{
    cbAutoTerminate->setChecked(autoTerminate);
    cbGoToFirstPage->setChecked(replay);
    cbTilladSideskiftVedSidelyd->setChecked(allowPConPS);
    cbAutoSkift->setChecked(autoskift);
}

// ---- Arrows ----

void TSideDesign::redrawArrows()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The drawing works from the stored settings, so a caller writes its change to the project
    // before it calls this.
    DrawBackArrow(qobject_cast<QLabel *>(w->Tilbage()), false);
    DrawForwardArrow(qobject_cast<QLabel *>(w->Frem()), false);
}

// Makes both arrows wider or narrower by step and leaves their heights alone. Both arrows must
// exist, or neither is changed. The width is stored before the redraw, which reads it back, and
// the project file is reopened last, after the flush.
void TSideDesign::changeArrowSize(int step)
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->Frem() || !w->Tilbage())
        return;
    QWidget *forward = w->Frem();
    QWidget *back = w->Tilbage();
    forward->resize(forward->width() + step, forward->height());
    back->resize(back->width() + step, back->height());
    w->ProjectIni().writeInteger(QStringLiteral("AB"), QStringLiteral("size"), back->width());
    flush();
    redrawArrows();
    projectNeighbours().ReopenProjectIni();
}

void TSideDesign::btnPilStClick()
{
    changeArrowSize(10);
}

void TSideDesign::btnPilMiClick()
{
    // The forward arrow's width sets the lower limit. At 20 the button still works and gives 10;
    // at 10 it does nothing. As the step is 10, the forward arrow cannot become narrower than 10
    // this way.
    MainWindowServices *w = mainWindow();
    if (!w || !w->Frem() || w->Frem()->width() < 20)
        return;
    changeArrowSize(-10);
}

// Runs on the release of either size button, ahead of the click handler. When "−" is at its limit
// this is the only write that happens.
void TSideDesign::arrowSizeMouseUp()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->Frem())
        return;
    w->ProjectIni().writeInteger(QStringLiteral("AB"), QStringLiteral("size"), w->Frem()->width());
    flush();
}

void TSideDesign::btnLeftColorClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The dialog opens on the stored colour. Cancelling returns no value, so nothing is written or
    // drawn. The colour is set through the same method as one picked from the page, which keeps
    // both ways alike.
    if (const std::optional<QColor> colour = ChooseColor(core::colorFromWindows(core::ReadLColor(w->ProjectIni()))))
        setLeftArrowColor(*colour);
}

void TSideDesign::btnRightColorClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (const std::optional<QColor> colour = ChooseColor(core::colorFromWindows(core::ReadRColor(w->ProjectIni()))))
        setRightArrowColor(*colour);
}

void TSideDesign::setLeftArrowColor(const QColor &colour)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The project file holds the colour as a Windows colour number, so it is converted on the way
    // in and out. The write comes before the drawing, and only the back arrow is drawn again
    // because this colour belongs to it alone.
    w->ProjectIni().writeInteger(QStringLiteral("AB"), QStringLiteral("LColor"), core::colorToWindows(colour));
    DrawBackArrow(qobject_cast<QLabel *>(w->Tilbage()), false);
    flush();
}

void TSideDesign::setRightArrowColor(const QColor &colour)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    w->ProjectIni().writeInteger(QStringLiteral("AB"), QStringLiteral("RColor"), core::colorToWindows(colour));
    DrawForwardArrow(qobject_cast<QLabel *>(w->Frem()), false);
    flush();
}

// Called after the user has picked a kind, when the radio buttons already show the new state. The
// choice is stored first, then a missing picture is supplied, and the redraw comes last so that it
// finds both.
void TSideDesign::arrowKindClicked()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const bool pictures = rbImageArrow->isChecked();
    setImageArrowsChosen(pictures);
    w->ProjectIni().writeBool(kArrowsProject, QStringLiteral("SArrows"), !pictures);
    flush();
    // Set "a1" is copied in just when the project has no right.png. Pictures chosen earlier
    // therefore survive a switch to standard arrows and back.
    if (pictures && !QFileInfo::exists(arrowsPictureFolder() + QStringLiteral("right.png")))
        copyArrowSet(arrowSetFile(QStringLiteral("a1")));
    redrawArrows();
}

// The source is checked and the write permission asked before anything is saved. The set file is
// the right-pointing arrow; the left one is a mirrored copy, so a set needs one file. The result
// is also false when writing is refused or a save fails.
bool TSideDesign::copyArrowSet(const QString &file)
{
    core::pictures::PngPicture right;
    if (!QFileInfo(file).isFile() || !core::pictures::LoadPictureAsPng(file, right).ok() || right.isEmpty())
        return false;
    const QString folder = arrowsPictureFolder();
    if (!mayWriteArrows(folder))
        return false;
    if (!core::pictures::SavePngByExtension(right, folder + QStringLiteral("right.png")).ok())
        return false;
    core::pictures::PngPicture left = right;
    core::pictures::MirrorPng(left);
    return core::pictures::SavePngByExtension(left, folder + QStringLiteral("left.png")).ok();
}

void TSideDesign::arrowSetClick(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // A set that is missing or no picture leaves the arrows' pictures as they were; the
    // window still turns to picture arrows.
    copyArrowSet(arrowSetFile(name));
    setImageArrowsChosen(true);
    // False means picture arrows. It is written even if the copy above did not succeed, in step
    // with what the window now shows.
    w->ProjectIni().writeBool(kArrowsProject, QStringLiteral("SArrows"), false);
    flush();
    redrawArrows();
}

// Takes a file from the picture dialog or from the image browser, and for the browser asks
// nothing. The file must load as a picture before it goes on to usePictureAsPageArrows; a
// cancelled dialog, an empty name or an unreadable file ends here without a change.
void TSideDesign::imgSelectArrowClick(ArrowPictureOrigin origin, const QString &file)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QString chosen = file;
    if (origin == ArrowPictureOrigin::OwnImage) {
        const std::optional<QString> picked = core::dialogs().chooseOpenFile(
            QString(), w->LastOpenFolder(), QStringLiteral("All (*.jpg *.jpeg *.bmp *.gif *.ico *.png *.tif)"));
        if (!picked)
            return;
        chosen = *picked;
    }
    core::pictures::PngPicture png;
    if (chosen.isEmpty() || !core::pictures::LoadPictureAsPng(chosen, png).ok() || png.isEmpty())
        return;
    callIfFilled(editingRoutines().usePictureAsPageArrows, png);
}

// Shows the proposed pair for the user to swap, accept or cancel; no file or setting is written
// here. The height also decides the size of the saved files, because btnOkClick saves these scaled
// pixmaps: a picture 400 by 200 shown 50 high is stored as 100 by 50.
void TSideDesign::ShowImageArrows(const core::pictures::PngPicture &right, const core::pictures::PngPicture &left,
                                  int height)
{
    imgRight->setPixmap(arrowPanelPicture(right, height));
    imgLeft->setPixmap(arrowPanelPicture(left, height));
    // This must come before the panel is shown. Going to another tab fires currentChanged, whose
    // handler hides the panel.
    if (!isVisible())
        showTab(QStringLiteral("Sideskiftpile"));
    setImageArrowsChosen(true);
    pnlImageArrows->setGeometry(rect());
    pnlImageArrows->show();
    pnlImageArrows->raise();
}

// Exchanges the two pictures on the panel without mirroring them. The files stay as they are until
// btnOkClick. The first pixmap is kept in a local because the next line replaces it.
void TSideDesign::btnSwapClick()
{
    const QPixmap right = imgRight->pixmap();
    imgRight->setPixmap(imgLeft->pixmap());
    imgLeft->setPixmap(right);
}

// Saves the panel's pictures as the project's arrows and switches the project to picture arrows.
// If writing is not allowed the method returns early and the panel stays open with its pictures.
void TSideDesign::btnOkClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const QString folder = arrowsPictureFolder();
    if (!mayWriteArrows(folder))
        return;
    for (const auto &[picture, name] : {std::pair{imgRight, "right.png"}, std::pair{imgLeft, "left.png"}}) {
        // A side without a picture is skipped and its existing file stays. The image is taken over
        // with its alpha channel, so transparent parts of an arrow remain transparent.
        const QImage image = picture->pixmap().toImage();
        if (!image.isNull())
            core::ReportWrite(core::pictures::SavePngByExtension(core::pictures::PngPicture::fromImageWithAlpha(image),
                                                                 folder + QLatin1String(name)));
    }
    w->ProjectIni().writeBool(kArrowsProject, QStringLiteral("SArrows"), false);
    flush();
    redrawArrows();
    pnlImageArrows->hide();
}

void TSideDesign::btnCancelClick()
{
    pnlImageArrows->hide();
}

// Stores the project-wide choice. Because the box is connected to toggled, the updatingET test is
// what separates a user's click from a change made by code.
void TSideDesign::cbShowAllClick()
{
    MainWindowServices *w = mainWindow();
    if (updatingET || !w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    ini.writeBool(kArrowsPile, QStringLiteral("ShowAllArrows"), cbShowAll->isChecked());
    ini.deleteKey(kArrowsPile, QStringLiteral("HideAll"));
    ini.deleteKey(kArrowsPile, QStringLiteral("ShowAll"));
    UpdatePageArrows();
    if (!cbShowAll->isChecked()) {
        // Clearing these boxes just brings the window into line with the choice: they listen to
        // clicked, so no HideLeft or HideRight is written for the page.
        cbShowLeft->setChecked(false);
        cbShowRight->setChecked(false);
    }
    flush();
}

void TSideDesign::cbShowRightMouseUp()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The box says "show" but the key says "hide", so the value is inverted. Once written, the
    // page's own key is what counts when the box is loaded, ahead of the ShowAllArrows default.
    w->ProjectIni().writeBool(arrowsPageSection(), QStringLiteral("HideRight"), !cbShowRight->isChecked());
    flush();
    UpdatePageArrows();
}

void TSideDesign::cbShowLeftMouseUp()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The first page never shows a back arrow.
    if (w->CurrentPageIndex() == 0)
        cbShowLeft->setChecked(false);
    // Reads the box after the correction above, so on the first page HideLeft is stored as true
    // even if the user has just ticked the box.
    w->ProjectIni().writeBool(arrowsPageSection(), QStringLiteral("HideLeft"), !cbShowLeft->isChecked());
    flush();
    UpdatePageArrows();
}

// Starts the moving of the arrows but moves nothing itself: it sets the tag that the next press on
// an arrow is judged by, and gives the arrows that exist the move cursor. Both are in place before
// the message appears.
void TSideDesign::imgMoveArrowsClick()
{
    MainWindowServices *w = mainWindow();
    setMoveArrowsTag(1);
    if (w) {
        for (QWidget *arrow : {w->Frem(), w->Tilbage()})
            if (arrow)
                arrow->setCursor(Qt::SizeAllCursor);
    }
    core::dialogs().information(core::TranslateText(
        QStringLiteral("Nu kan du flytte sideskiftspilene med musen.\n\nDu kan også bare holde CTRL nede.")));
}

int TSideDesign::MoveArrowsTag() const
{
    return m_moveArrowsTag;
}

void TSideDesign::setMoveArrowsTag(int tag)
{
    m_moveArrowsTag = tag;
}

// ---- Keys ----

void TSideDesign::btnForwardClick(QPushButton *button)
{
    // The five rows pair each button with its own field and label, in the order of the table in
    // buildKeyboardTab. PickPageKey gets the whole set plus the button that was clicked, so a new
    // key function needs a row in both places.
    const media::PageKeyBoxes boxes{{{btnForward, edForward, lbForward}, {btnBack, edBack, lbBack},
                                     {btnPageSound, edPageSound, lbSoundKey}, {btnScanMove, edScanMove, lbSkannerMove},
                                     {btnScanClick, edScanClick, lbSkannerSelect}}};
    if (MainWindowServices *w = mainWindow())
        media::PickPageKey(button, boxes, core::KeyNameTable::Editor, w->ProjectIni(), this);
    flush();
}

void TSideDesign::seKeypressDelayChange()
{
    if (MainWindowServices *w = mainWindow()) {
        // Runs for changes the user makes with the arrows; loading blocks the signal. The value is
        // in milliseconds, in steps of 100 up to 2000.
        w->ProjectIni().writeInteger(kArrowsProject, QStringLiteral("keypressDelay"), seKeypressDelay->value());
        flush();
    }
}

void TSideDesign::cbKanSideKlarLydMouseUp()
{
    if (MainWindowServices *w = mainWindow()) {
        w->ProjectIni().writeBool(kArrowsSiden, QStringLiteral("KanSideKlarLyd"), cbKanSideKlarLyd->isChecked());
        flush();
    }
}

// Called in two ways: by a click on the box and by eventFilter after a click on Label14. It
// therefore reads the box's state and must run after the change.
void TSideDesign::cbIgnoreHiddenArrowsMouseUp()
{
    if (MainWindowServices *w = mainWindow()) {
        w->ProjectIni().writeBool(kArrowsSiden, QStringLiteral("IgnoreHiddenArrows"), cbIgnoreHiddenArrows->isChecked());
        flush();
    }
}

// ---- Mouse ----

void TSideDesign::seClickDelayChange()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // While the start window loads the boxes, the timers follow but nothing is written.
    core::IniDocument *store = StartFormVisible() ? nullptr : &w->ProjectIni();
    // ChooseClickDelay works out both delays from the new value, and showMouseDelays puts them
    // into the boxes and timers. The boxes are set with signals blocked, so this handler and the
    // one for holding do not call each other.
    showMouseDelays(seClickDelay, seHoldMouseDelay, core::ChooseClickDelay(store, kArrowsProjekt, seClickDelay->value()));
    flush();
}

void TSideDesign::seHoldMouseDelayChange()
{
    MainWindowServices *w = mainWindow();
    // Unlike the click delay, this one stops entirely while the start window is visible: neither
    // the project nor the timers change.
    if (!w || StartFormVisible())
        return;
    showMouseDelays(seClickDelay, seHoldMouseDelay,
                    core::ChooseHoldMouseDelay(w->ProjectIni(), kArrowsProjekt, seHoldMouseDelay->value()));
    flush();
}

void TSideDesign::cursorBoxMouseUp(QCheckBox *box)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The two check boxes behave like radio buttons: both are cleared and the clicked one is
    // ticked. A click on the box already ticked first unticks it, and this ticks it again, so one
    // cursor stays chosen.
    cbBigRedCursor->setChecked(false);
    cbHandPoint->setChecked(false);
    box->setChecked(true);
    const bool bigRed = box == cbBigRedCursor;
    w->ProjectIni().writeString(kArrowsProjekt, QStringLiteral("ActiveCursor"),
                                bigRed ? QStringLiteral("BigRed") : QStringLiteral("Default"));
    // The new cursor takes effect at once: the mode goes to the main window, and the arrows that
    // exist get the cursor directly.
    w->setCursorMode(bigRed ? 1 : 0);
    const QCursor cursor = bigRed ? CustomCursor(1) : QCursor(Qt::PointingHandCursor);
    for (QWidget *arrow : {w->Frem(), w->Tilbage()})
        if (arrow)
            arrow->setCursor(cursor);
    // Written at once like every other box, not left for the next write.
    flush();
}

void TSideDesign::cbDisableMouseUp()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    w->ProjectIni().writeBool(arrowsPageSection(), QStringLiteral("ActiveCursor"), cbDisable->isChecked());
    flush();
    // The two cursor boxes are greyed but keep their ticks, and the project's cursor choice stays
    // stored, so it is there again when this box is cleared.
    cbBigRedCursor->setEnabled(!cbDisable->isChecked());
    cbHandPoint->setEnabled(!cbDisable->isChecked());
}

void TSideDesign::cbCenterMouseUp()
{
    if (MainWindowServices *w = mainWindow()) {
        w->ProjectIni().writeBool(kArrowsProject, QStringLiteral("CMouse"), cbCenter->isChecked());
        flush();
    }
}

void TSideDesign::cbPagechangeOnClickMouseUp()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Off is stored by removing the key. Loading reads a missing key as 0 and ticks the box just
    // for 1, so the result is the same as a stored 0.
    if (cbPagechangeOnClick->isChecked())
        w->ProjectIni().writeInteger(kArrowsProject, QStringLiteral("ExecuteOnMC"), 1);
    else
        w->ProjectIni().deleteKey(kArrowsProject, QStringLiteral("ExecuteOnMC"));
    flush();
}

// ---- Page flow ----

void TSideDesign::cbNedarvClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // As with ExecuteOnMC, a missing key means off. This handler also runs when loading changes
    // the box, and then it writes what was read.
    if (cbNedarv->isChecked())
        w->ProjectIni().writeBool(kArrowsProjekt, QStringLiteral("KvibButton"), true);
    else
        w->ProjectIni().deleteKey(kArrowsProjekt, QStringLiteral("KvibButton"));
    flush();
}

void TSideDesign::cbAutoSkiftClick()
{
    // Reached by a click, by loading and by ShowPageDesignFlags, as the box is connected to
    // toggled. In each case the box already holds the value to be stored.
    if (MainWindowServices *w = mainWindow()) {
        w->ProjectIni().writeBool(kArrowsProjekt, QStringLiteral("Autoskift"), cbAutoSkift->isChecked());
        flush();
    }
}

void TSideDesign::seLydDelayChange()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Seconds become milliseconds: 3 is stored as 3000. Zero has to be written out as 0, because a
    // missing key would be read back as one second.
    const int seconds = std::max(0, seLydDelay->value());
    // One second is the default, which the key's absence gives.
    if (seconds == 1)
        w->ProjectIni().deleteKey(QStringLiteral("Lyd"), QStringLiteral("Delay"));
    else
        w->ProjectIni().writeInteger(QStringLiteral("Lyd"), QStringLiteral("Delay"), seconds * 1000);
    flush();
}

void TSideDesign::cbAutoTerminateMouseUp()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    ini.writeBool(kArrowsProjekt, QStringLiteral("AutoTerminate"), cbAutoTerminate->isChecked());
    // Ending the project and starting over exclude each other, so Replay goes whether this box was
    // ticked or cleared. Clearing the other box from code does not emit clicked, so its handler
    // does not run and delete the AutoTerminate just written.
    ini.deleteKey(kArrowsProjekt, QStringLiteral("Replay"));
    cbGoToFirstPage->setChecked(false);
    flush();
}

void TSideDesign::cbGoToFirstPageMouseUp()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    ini.writeBool(kArrowsProjekt, QStringLiteral("Replay"), cbGoToFirstPage->isChecked());
    // The mirror image of cbAutoTerminateMouseUp: this choice is stored and the opposite one is
    // removed, so at most one of the two keys is left. Both boxes can be off at the same time.
    ini.deleteKey(kArrowsProjekt, QStringLiteral("AutoTerminate"));
    cbAutoTerminate->setChecked(false);
    flush();
}

void TSideDesign::cbTilladSideskiftVedSidelydMouseUp()
{
    if (MainWindowServices *w = mainWindow()) {
        // This box stands apart from the pair above: it has a key of its own and changes no other
        // control.
        w->ProjectIni().writeBool(kArrowsProjekt, QStringLiteral("AllowPConPS"), cbTilladSideskiftVedSidelyd->isChecked());
        flush();
    }
}

} // namespace quorelle::editor
