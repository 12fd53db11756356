/*
 * Runs the scanner window, where the author picks the objects a page scans, gives them scan sounds
 * and sets the frame, timing and automatic scanning. The scan list belongs to the scanning
 * services; the list box is a view that RefreshScanList fills again after a change and twice a
 * second while the window shows. Clicks on the page arrive through EditFreeStyleScanListOn, and
 * the open tab decides whether they add or remove. Setting handlers share a pattern: stop while
 * updatingET is set, correct the value, change the document, write the project. Some settings also
 * go straight to the live scanner and to the talk window when it exists.
 */
#include "editor/access/scan_form.h"
#include "controls/services/button_texts.h"
#include "editor/access/scan_window_parts.h"

#include "controls/page/scan_frame.h"
#include "core/access/scan_runner.h"
#include "core/access/scan_settings_rules.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/help/context_help.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/access/scan_runtime.h"
#include "editor/access/talk_form.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/object_selection.h"
#include "editor/common/scanning_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/used_colors.h"
#include "editor/events/action_writers.h"
#include "editor/objects/object_writers.h"
#include "editor/project/side_design.h"
#include "media/play/page_scanner.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorelle::editor {

namespace {

// Turns null by itself when the window is deleted, so fmScanForm then makes a new one instead of
// returning a dead pointer.
QPointer<TfmScanForm> scanFormInstance;

/// The object name an entry of the scan list stands for; its text says more.
QString scanEntryName(const QListWidgetItem *item)
{
    // No item gives an empty name, which callers treat as nothing chosen. An entry without stored
    // data falls back on its text.
    if (!item)
        return {};
    const QVariant name = item->data(Qt::UserRole);
    return name.isValid() ? name.toString() : item->text();
}

// Meant for 96 pixels per inch; FormCreate scales it to the screen.
constexpr int kScanFormClientHeight = 178;
// The width that stands for "not stored": seFrameChange deletes the page's key when this value is
// chosen.
constexpr int kScanFormDefaultFrame = 10;

/// The editor's page scanner, when the run-time is the editor's own.
media::PageScanner *scanFormScanner()
{
    // The cast gives null both when there are no scanning services and when they are of another
    // kind, so callers must be ready for no scanner.
    auto *runtime = dynamic_cast<EditorScanRuntime *>(scanning());
    return runtime ? &runtime->scanner() : nullptr;
}

// Built once and shared. The first list is Danish and the second English, and both must name the
// same controls; the names are those given in the constructor, and the empty name stands for the
// window itself. A new control with a text needs an entry in each list.
const CaptionTexts &scanFormCaptionTexts()
{
    using P = CaptionProperty;
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Skanner")},
            {QStringLiteral("tsAddObjects"), P::Caption, QStringLiteral("Tilføj objekter")},
            {QStringLiteral("tsRemoveObjects"), P::Caption, QStringLiteral("Fjern objekter")},
            {QStringLiteral("tsSound"), P::Caption, QStringLiteral("Lyd")},
            {QStringLiteral("tsSettings"), P::Caption, QStringLiteral("Indstillinger")},
            {QStringLiteral("lblAdd"), P::Caption, QStringLiteral("Klik på de objekter der skal skannes")},
            {QStringLiteral("lblRemove"), P::Caption, QStringLiteral("Klik på de objekter der skal fjernes")},
            {QStringLiteral("lblSound"), P::Caption, QStringLiteral("Skannelyd til det valgte objekt")},
            {QStringLiteral("btnHentLyd"), P::Caption, QStringLiteral("Hent")},
            {QStringLiteral("btnOptagLyd"), P::Caption, QStringLiteral("Optag")},
            {QStringLiteral("btnSletLyd"), P::Caption, QStringLiteral("Slet")},
            {QStringLiteral("cbAutoScan"), P::Caption, QStringLiteral("Automatisk skanning")},
            {QStringLiteral("lblFrame"), P::Caption, QStringLiteral("Rammebredde")},
            {QStringLiteral("btnBlinkColor"), P::Caption, QStringLiteral("Rammefarve")},
            {QStringLiteral("btnKeyboard"), P::Caption, QStringLiteral("Indstil for tastatur")},
            {QStringLiteral("btnMouse"), P::Caption, QStringLiteral("Indstil for mus")},
            {QStringLiteral("lblBlink"), P::Caption, QStringLiteral("Antal blink")},
            {QStringLiteral("lblSpeed"), P::Caption, QStringLiteral("Varighed (ms)")},
            {QStringLiteral("cbInactiv"), P::Caption, QStringLiteral("Stop ved inaktivitet efter")},
            {QStringLiteral("lblRounds"), P::Caption, QStringLiteral("Omgange (Autostart ved aktivitet)")},
            {QStringLiteral("cbAwaitPageSound"), P::Caption, QStringLiteral("Afvent sidelyd")},
            {QStringLiteral("btnLuk"), P::Caption, QStringLiteral("Luk")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Scanner")},
            {QStringLiteral("tsAddObjects"), P::Caption, QStringLiteral("Add objects")},
            {QStringLiteral("tsRemoveObjects"), P::Caption, QStringLiteral("Remove objects")},
            {QStringLiteral("tsSound"), P::Caption, QStringLiteral("Sound")},
            {QStringLiteral("tsSettings"), P::Caption, QStringLiteral("Settings")},
            {QStringLiteral("lblAdd"), P::Caption, QStringLiteral("Click the objects to be scanned")},
            {QStringLiteral("lblRemove"), P::Caption, QStringLiteral("Click the objects to be removed")},
            {QStringLiteral("lblSound"), P::Caption, QStringLiteral("Scan sound of the selected object")},
            {QStringLiteral("btnHentLyd"), P::Caption, QStringLiteral("Get")},
            {QStringLiteral("btnOptagLyd"), P::Caption, QStringLiteral("Record")},
            {QStringLiteral("btnSletLyd"), P::Caption, QStringLiteral("Delete")},
            {QStringLiteral("cbAutoScan"), P::Caption, QStringLiteral("Automatic scanning")},
            {QStringLiteral("lblFrame"), P::Caption, QStringLiteral("Frame width")},
            {QStringLiteral("btnBlinkColor"), P::Caption, QStringLiteral("Frame colour")},
            {QStringLiteral("btnKeyboard"), P::Caption, QStringLiteral("Set up for keyboard")},
            {QStringLiteral("btnMouse"), P::Caption, QStringLiteral("Set up for mouse")},
            {QStringLiteral("lblBlink"), P::Caption, QStringLiteral("Blinks")},
            {QStringLiteral("lblSpeed"), P::Caption, QStringLiteral("Duration (ms)")},
            {QStringLiteral("cbInactiv"), P::Caption, QStringLiteral("Stop when inactive after")},
            {QStringLiteral("lblRounds"), P::Caption, QStringLiteral("Rounds (autostart on activity)")},
            {QStringLiteral("cbAwaitPageSound"), P::Caption, QStringLiteral("Wait for the page sound")},
            {QStringLiteral("btnLuk"), P::Caption, QStringLiteral("Close")},
        },
    };
    return texts;
}

/// The control's value raised to `lowest`, shown corrected without running its handler.
int scanFormAtLeast(QSpinBox *spin, int value, int lowest)
{
    // With a lowest value of 1, a typed 0 gives 1 back and shows 1. The blocker matters because
    // setValue would otherwise send valueChanged and run the calling handler a second time from
    // within itself.
    if (value >= lowest)
        return value;
    const QSignalBlocker quiet(spin);
    spin->setValue(lowest);
    return lowest;
}

/// The page-object name of a released control: the arrows by their own names, objects by
/// their node; the page itself is no target.
QString scanTargetNameOf(MainWindowServices &w, QWidget *control)
{
    // Null and the page itself give an empty name, which EditFreeStyleScanList ignores.
    if (!control || control == w.Siden())
        return {};
    const QString own = control->objectName();
    if (own == QLatin1String("Frem") || own == QLatin1String("Tilbage"))
        return own;
    // The node list is searched by control, so the name the project uses wins over the widget's
    // own. The widget's name is the fallback for a control without a node.
    for (PMyObject node = w.FirstObject(); node; node = node->PNext)
        if (node->AObject == control)
            return node->Navn;
    return own;
}

} // namespace

// Makes the controls, then connects them, then runs FormCreate. The connections come after the
// spin boxes are made and the tabs added, so building the window starts no handler and writes
// nothing to the project.
TfmScanForm::TfmScanForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmScanForm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *body = new QHBoxLayout;
    PageControl1 = scanparts::named(new QTabWidget(this), "PageControl1");
    tsAddObjects = scanparts::named(new QWidget, "tsAddObjects");
    tsRemoveObjects = scanparts::named(new QWidget, "tsRemoveObjects");
    tsSound = scanparts::named(new QWidget, "tsSound");
    tsSettings = scanparts::named(new QWidget, "tsSettings");
    // These titles are placeholders until FormCreate applies the caption table.
    PageControl1->addTab(tsAddObjects, QStringLiteral("Tilføj objekter"));
    PageControl1->addTab(tsRemoveObjects, QStringLiteral("Fjern objekter"));
    PageControl1->addTab(tsSound, QStringLiteral("Lyd"));
    PageControl1->addTab(tsSettings, QStringLiteral("Indstillinger"));

    lblAdd = scanparts::named(new QLabel(tsAddObjects), "lblAdd");
    lblAdd->setWordWrap(true);
    (new QVBoxLayout(tsAddObjects))->addWidget(lblAdd);
    lblRemove = scanparts::named(new QLabel(tsRemoveObjects), "lblRemove");
    lblRemove->setWordWrap(true);
    (new QVBoxLayout(tsRemoveObjects))->addWidget(lblRemove);

    auto *sound = new QVBoxLayout(tsSound);
    lblSound = scanparts::named(new QLabel(tsSound), "lblSound");
    auto *soundButtons = new QHBoxLayout;
    btnHentLyd = scanparts::button(tsSound, "btnHentLyd");
    btnOptagLyd = scanparts::button(tsSound, "btnOptagLyd");
    btnSletLyd = scanparts::button(tsSound, "btnSletLyd");
    soundButtons->addWidget(btnHentLyd);
    soundButtons->addWidget(btnOptagLyd);
    soundButtons->addWidget(btnSletLyd);
    sound->addWidget(lblSound);
    sound->addLayout(soundButtons);

    auto *settings = new QGridLayout(tsSettings);
    cbAutoScan = scanparts::named(new QCheckBox(tsSettings), "cbAutoScan");
    lblFrame = scanparts::named(new QLabel(tsSettings), "lblFrame");
    seFrame = scanparts::spin(tsSettings, "seFrame", 0, 200, 5);
    btnBlinkColor = scanparts::button(tsSettings, "btnBlinkColor");
    btnKeyboard = scanparts::button(tsSettings, "btnKeyboard");
    btnMouse = scanparts::button(tsSettings, "btnMouse");
    btnHelp2 = scanparts::named(new QToolButton(tsSettings), "btnHelp2");
    btnHelp2->setText(QStringLiteral("?"));
    // Holds the rows that matter for automatic scanning in one widget, so LoadAutoScanSetting can
    // show or hide them together.
    pnlAutoScan = scanparts::named(new QWidget(tsSettings), "pnlAutoScan");
    auto *automatic = new QGridLayout(pnlAutoScan);
    automatic->setContentsMargins(0, 0, 0, 0);
    lblBlink = scanparts::named(new QLabel(pnlAutoScan), "lblBlink");
    seBlink = scanparts::spin(pnlAutoScan, "seBlink", 0, 100, 1);
    lblSpeed = scanparts::named(new QLabel(pnlAutoScan), "lblSpeed");
    seScanspeed = scanparts::spin(pnlAutoScan, "seScanspeed", 0, 60000, 200);
    cbInactiv = scanparts::named(new QCheckBox(pnlAutoScan), "cbInactiv");
    seInactiv = scanparts::spin(pnlAutoScan, "seInactiv", 0, 1000, 1);
    lblRounds = scanparts::named(new QLabel(pnlAutoScan), "lblRounds");
    cbAwaitPageSound = scanparts::named(new QCheckBox(pnlAutoScan), "cbAwaitPageSound");
    automatic->addWidget(lblBlink, 0, 0);
    automatic->addWidget(seBlink, 0, 1);
    automatic->addWidget(lblSpeed, 0, 2);
    automatic->addWidget(seScanspeed, 0, 3);
    automatic->addWidget(cbInactiv, 1, 0, 1, 2);
    automatic->addWidget(seInactiv, 1, 2);
    automatic->addWidget(lblRounds, 1, 3);
    automatic->addWidget(cbAwaitPageSound, 2, 0, 1, 2);
    settings->addWidget(cbAutoScan, 0, 0);
    settings->addWidget(lblFrame, 0, 1);
    settings->addWidget(seFrame, 0, 2);
    settings->addWidget(btnBlinkColor, 0, 3);
    settings->addWidget(btnKeyboard, 1, 0);
    settings->addWidget(btnMouse, 1, 1);
    settings->addWidget(btnHelp2, 1, 3);
    settings->addWidget(pnlAutoScan, 2, 0, 1, 4);

    body->addWidget(PageControl1, 1);
    lbScanObject = scanparts::named(new QListWidget(this), "lbScanObject");
    lbScanObject->setMaximumWidth(140);
    // Both arrows sit in one widget so that PageControl1Change can hide them with a single call.
    SpinButton1 = scanparts::named(new QWidget(this), "SpinButton1");
    auto *spin = new QVBoxLayout(SpinButton1);
    spin->setContentsMargins(0, 0, 0, 0);
    SpinButton1Up = scanparts::named(new QToolButton(SpinButton1), "SpinButton1Up");
    SpinButton1Up->setArrowType(Qt::UpArrow);
    SpinButton1Down = scanparts::named(new QToolButton(SpinButton1), "SpinButton1Down");
    SpinButton1Down->setArrowType(Qt::DownArrow);
    controls::NameButton(SpinButton1Up, QStringLiteral("Op"));
    controls::NameButton(SpinButton1Down, QStringLiteral("Ned"));
    spin->addWidget(SpinButton1Up);
    spin->addWidget(SpinButton1Down);
    body->addWidget(lbScanObject);
    body->addWidget(SpinButton1);
    layout->addLayout(body);

    auto *bottom = new QHBoxLayout;
    btnHelp = scanparts::named(new QToolButton(this), "btnHelp");
    btnHelp->setText(QStringLiteral("?"));
    btnLuk = scanparts::button(this, "btnLuk");
    bottom->addWidget(btnHelp);
    bottom->addStretch();
    bottom->addWidget(btnLuk);
    layout->addLayout(bottom);

    // Set up but not started: showEvent starts it and hideEvent stops it.
    tiSelectItem = new platform::Timer(this);
    tiSelectItem->setInterval(500);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    // The signal is itemClicked and not a change of row, because tiSelectItemTimer and
    // moveSelectedEntry set the row from code. Reacting to row changes would select objects on the
    // page without the author having clicked.
    connect(lbScanObject, &QListWidget::itemClicked, this, [this] { lbScanObjectClick(); });
    connect(SpinButton1Up, &QToolButton::clicked, this, [this] { SpinButton1UpClick(); });
    connect(SpinButton1Down, &QToolButton::clicked, this, [this] { SpinButton1DownClick(); });
    connect(btnHentLyd, &QPushButton::clicked, this, [this] { btnHentLydClick(); });
    connect(btnOptagLyd, &QPushButton::clicked, this, [this] { btnOptagLydClick(); });
    connect(btnSletLyd, &QPushButton::clicked, this, [this] { btnSletLydClick(); });
    // A spin box sends valueChanged for changes made by code as well, which is why the four
    // handlers test updatingET first.
    connect(seFrame, &QSpinBox::valueChanged, this, [this](int v) { seFrameChange(v); });
    connect(seBlink, &QSpinBox::valueChanged, this, [this](int v) { seBlinkChange(v); });
    connect(seScanspeed, &QSpinBox::valueChanged, this, [this](int v) { seScanspeedChange(v); });
    connect(seInactiv, &QSpinBox::valueChanged, this, [this](int v) { seInactivChange(v); });
    // The check boxes use clicked, which setChecked does not send. Code can therefore set a tick
    // to match the project without running a handler.
    connect(cbInactiv, &QCheckBox::clicked, this, [this](bool on) { cbInactivClick(on); });
    connect(cbAutoScan, &QCheckBox::clicked, this, [this] { cbAutoScanClick(); });
    connect(cbAwaitPageSound, &QCheckBox::clicked, this, [this](bool on) { cbAwaitPageSoundClick(on); });
    connect(btnBlinkColor, &QPushButton::clicked, this, [this] { btnBlinkColorClick(); });
    connect(btnKeyboard, &QPushButton::clicked, this, [this] { btnKeyboardClick(); });
    connect(btnMouse, &QPushButton::clicked, this, [this] { btnMouseClick(); });
    connect(btnHelp, &QToolButton::clicked, this, [this] { btnHelpClick(); });
    connect(btnHelp2, &QToolButton::clicked, this, [this] { btnHelpClick(); });
    connect(btnLuk, &QPushButton::clicked, this, [this] { close(); });
    connect(tiSelectItem, &platform::Timer::timeout, this, [this] { tiSelectItemTimer(); });

    FormCreate();
}

TfmScanForm::~TfmScanForm() = default;

// Brings the window and the scanning services to a known start: first tab, captions, scanning
// marked inactive and the scanner not disabled. Captions come before the resize because the size
// hint depends on their length.
void TfmScanForm::FormCreate()
{
    PageControl1->setCurrentIndex(0);
    TranslateScanForm();
    if (ScanningServices *scan = scanning())
        scan->setScanActiveInProject(false);
    updatingET = false;
    if (media::PageScanner *scanner = scanFormScanner())
        scanner->setDisableScanning(false);
    MainWindowServices *w = mainWindow();
    // Without a main window 96 is used, which leaves the height unscaled. At 120 it becomes 178 *
    // 120 / 96 = 222.5, rounded to 223, and the layout's own hint wins if it is larger.
    const int ppi = w ? w->PixelsPerInch() : 96;
    // Its small client height, or more where the settings' rows would be squeezed below
    // what a spin box or check box needs to be read.
    resize(std::max(width(), 520), std::max(int(std::lround(kScanFormClientHeight * ppi / 96.0)), sizeHint().height()));
    // Centred on the desktop.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Called by hand because the tab may not have changed above, and then no signal has set the
    // list's visibility.
    PageControl1Change();
}

// Runs at creation and again through the caption routine that fmScanForm registers.
void TfmScanForm::TranslateScanForm()
{
    ApplyCaptionTexts(this, scanFormCaptionTexts());
}

// The list is filled at once, as the first tick of the timer comes half a second later.
void TfmScanForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    RefreshScanList();
    tiSelectItem->start();
}

// While hidden, the window has no need to follow the page's selection. Closing it with btnLuk ends
// here too, since a closed widget is hidden.
void TfmScanForm::hideEvent(QHideEvent *event)
{
    tiSelectItem->stop();
    QWidget::hideEvent(event);
}

// A key that the focused control does not use travels up to this window and is handed to the main
// window, so the page's keys keep working while this window has the focus. The base class handler
// is not called.
void TfmScanForm::keyPressEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyDown(event);
}

void TfmScanForm::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyUp(event);
}

// The settings tab has no use for the list, so its controls take up no room there. The other three
// tabs work on listed objects.
void TfmScanForm::PageControl1Change()
{
    const bool listShown = PageControl1->currentWidget() != tsSettings;
    lbScanObject->setVisible(listShown);
    SpinButton1->setVisible(listShown);
}

// Tells whether a click on the page should edit the list. The sound tab shows the list too but
// does not count, and neither does a hidden window, whatever its tab.
bool TfmScanForm::ListPageShown() const
{
    const QWidget *page = PageControl1->currentWidget();
    return isVisible() && (page == tsAddObjects || page == tsRemoveObjects);
}

// ---- The free-style list ----

void TfmScanForm::RefreshScanList()
{
    // The services' list is the true one. Without services the view is emptied.
    const ScanningServices *scan = scanning();
    const QStringList names = scan ? scan->lbScanObject() : QStringList();
    QStringList shown;
    for (int i = 0; i < lbScanObject->count(); ++i)
        shown << scanEntryName(lbScanObject->item(i));
    // This runs twice a second, mostly with nothing new. Refilling each time would drop the
    // current row and the scroll position under the author's hands.
    if (shown == names)
        return;
    // The place is kept by number and not by name. With row 2 current in a list of three, removing
    // one entry leaves rows 0 and 1, so no row is made current again.
    const int row = lbScanObject->currentRow();
    lbScanObject->clear();
    // Names alone ("K0S1") left the author guessing which object each was; look-ups keep the name.
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(ObjectListLabel(name), lbScanObject);
        item->setData(Qt::UserRole, name);
    }
    if (row >= 0 && row < names.size())
        lbScanObject->setCurrentRow(row);
}

// Changes the services first and then the view, which reads from them. The project is untouched
// here; callers follow up with SaveFreeStyleScanList.
void TfmScanForm::storeScanList(const QStringList &names)
{
    if (ScanningServices *scan = scanning())
        scan->setLbScanObject(names);
    RefreshScanList();
}

// Asks the services and not the list box, which can be up to half a second behind.
bool TfmScanForm::IsInScanList(const QString &name) const
{
    const ScanningServices *scan = scanning();
    return scan && scan->lbScanObject().contains(name);
}

// Returns false both without services and when the name is not listed, and then nothing changes.
// Removing one occurrence is enough, as adding through this window refuses a name already there.
bool TfmScanForm::RemoveFromScanList(const QString &name)
{
    const ScanningServices *scan = scanning();
    if (!scan)
        return false;
    QStringList names = scan->lbScanObject();
    if (!names.removeOne(name))
        return false;
    storeScanList(names);
    return true;
}

// One click on the page comes here with the object's name, and the current tab settles what it
// means. Outside edit mode or with an empty name nothing happens, and on the sound and settings
// tabs it returns before the save.
void TfmScanForm::EditFreeStyleScanList(const QString &name)
{
    MainWindowServices *w = scanparts::liveMainWindow();
    ScanningServices *scan = scanning();
    if (!w || !scan || !w->EditMode() || name.isEmpty())
        return;
    if (PageControl1->currentWidget() == tsAddObjects) {
        if (IsInScanList(name)) {
            core::dialogs().information(scanparts::translated(u"Dette objekt er allerede på listen"));
        } else {
            QStringList names = scan->lbScanObject();
            names << name;
            storeScanList(names);
        }
    } else if (PageControl1->currentWidget() == tsRemoveObjects) {
        if (!RemoveFromScanList(name))
            core::dialogs().information(scanparts::translated(u"Dette objekt er ikke på listen"));
    } else {
        return;
    }
    SaveFreeStyleScanList();
}

// The namespace must be spelled out: inside the class the plain name would find this method again
// and call itself without end.
void TfmScanForm::SaveFreeStyleScanList()
{
    editor::SaveFreeStyleScanList();
}

// Writes the services' list to the current page. It does not need the window, so code outside the
// class can call it as well.
void SaveFreeStyleScanList()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    ScanningServices *scan = scanning();
    if (!w || !scan)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const QString page = scanparts::currentPageSection(*w);
    const QStringList names = scan->lbScanObject();
    // An emptied list removes its key but leaves ScanType and the scan mode as they were.
    if (names.isEmpty()) {
        ini.deleteKey(page, QStringLiteral("SkanObjstr"));
        // Stored at once like every other change here, so the emptied list is not lost.
        WriteProjectFile();
        return;
    }
    QString stored;
    // Each name is followed by a space, the last one too: K0S1 and Frem are stored as "K0S1 Frem
    // ".
    for (const QString &name : names)
        stored += name + QLatin1Char(' ');
    ini.writeString(page, QStringLiteral("ScanType"), QStringLiteral("FreeStyle"));
    ini.writeString(page, QStringLiteral("SkanObjstr"), stored);
    WriteProjectFile();
    // Brings the running services in line with the "FreeStyle" type just stored for the page.
    scan->setScanMode(1);
}

// Moves the current entry by one place and saves. In A B C with row 2 current, -1 gives A C B and
// makes row 1 current. A step past either end is ignored, and the row is also checked against the
// services' list, as the box may be showing an older one.
void TfmScanForm::moveSelectedEntry(int by)
{
    const ScanningServices *scan = scanning();
    const int row = lbScanObject->currentRow();
    if (!scan || row < 0)
        return;
    QStringList names = scan->lbScanObject();
    const int to = row + by;
    if (row >= names.size() || to < 0 || to >= names.size())
        return;
    names.move(row, to);
    storeScanList(names);
    // The refresh restores the old row number, which now belongs to the neighbour, so the row is
    // set again to follow the moved entry.
    lbScanObject->setCurrentRow(to);
    SaveFreeStyleScanList();
}

void TfmScanForm::SpinButton1UpClick()
{
    moveSelectedEntry(-1);
}

void TfmScanForm::SpinButton1DownClick()
{
    moveSelectedEntry(1);
}

// Selects on the page the object whose entry was clicked. The old selection is cleared first, so
// if the listed object cannot be selected, nothing stays selected.
void TfmScanForm::lbScanObjectClick()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    const QListWidgetItem *item = lbScanObject->currentItem();
    if (!w || !item)
        return;
    const QString name = scanEntryName(item);
    ClearSelection();
    if (!SelectObjectByName(name))
        return;
    w->PlaceResizeGrips(w->SelectObject().Ctrl);
    // The page arrows and the video are selected without showing grips, although the grips are
    // placed around them like the others.
    if (name != QLatin1String("Frem") && name != QLatin1String("Tilbage") && name != QLatin1String("Video"))
        ShowResizeGrips(true);
}

// Makes the window follow the page: the list is brought up to date, then the selected object's
// entry becomes current and its name goes into the title. With nothing selected, the row and the
// title stay as they were; an object that is not listed changes the title alone.
void TfmScanForm::tiSelectItemTimer()
{
    RefreshScanList();
    const QString name = SelectedObjectName();
    if (name.isEmpty())
        return;
    for (int i = 0; i < lbScanObject->count(); ++i) {
        if (scanEntryName(lbScanObject->item(i)) == name) {
            lbScanObject->setCurrentRow(i);
            break;
        }
    }
    // The page's own object name is a Danish word; the author reads it as her own.
    setWindowTitle(name == QLatin1String("Siden") ? core::TranslateText(QStringLiteral("Siden")) : name);
}

// ---- Scan sounds ----

bool TfmScanForm::selectedScanSound(QString &event, QString &name) const
{
    // Goes by the object selected on the page, which must also be in the scan list; otherwise the
    // author is told and the outputs stay unset. For K0S1 the result is event "Skanne" with name
    // K0S1; for Frem it is event "FremMusInd" with an empty name, as the arrow is already part of
    // the event.
    const QString selected = SelectedObjectName();
    if (selected.isEmpty() || !IsInScanList(selected)) {
        core::dialogs().information(scanparts::translated(u"Vælg et objekt i listen"));
        return false;
    }
    if (selected == QLatin1String("Frem") || selected == QLatin1String("Tilbage")) {
        event = selected + QStringLiteral("MusInd");
        name.clear();
    } else {
        event = QStringLiteral("Skanne");
        name = selected;
    }
    return true;
}

// No message is needed on failure, because selectedScanSound has already shown one.
void TfmScanForm::btnHentLydClick()
{
    QString event, name;
    if (selectedScanSound(event, name))
        actionEditorNeighbours().AttachEventSound(event, name);
}

void TfmScanForm::btnOptagLydClick()
{
    QString event, name;
    if (selectedScanSound(event, name))
        actionEditorNeighbours().RecordEventSound(event, name);
}

void TfmScanForm::btnSletLydClick()
{
    QString event, name;
    if (!selectedScanSound(event, name))
        return;
    // Deleting takes "na" where the arrows have no object name, while attaching and recording pass
    // the empty name on.
    actionEditorNeighbours().DeleteEventSound(event, name.isEmpty() ? QStringLiteral("na") : name);
}

// ---- Settings ----

void TfmScanForm::seFrameChange(int value)
{
    // The guard comes before any change, so filling the box from the project does not write the
    // same value back.
    MainWindowServices *w = scanparts::liveMainWindow();
    if (updatingET || !w)
        return;
    // The corrected value is used from here on, for the scanner as well as the key: a typed 0 is
    // shown, used and stored as 1.
    value = scanFormAtLeast(seFrame, value, 1);
    if (media::PageScanner *scanner = scanFormScanner())
        scanner->state().frameWidth = value;
    // The width belongs to the current page. A width of 15 is written under the page's section,
    // and going back to 10 deletes the key.
    const QString page = scanparts::currentPageSection(*w);
    // The default width is not stored, so a page without the key keeps the width in use.
    if (value == kScanFormDefaultFrame)
        w->ProjectIni().deleteKey(page, QStringLiteral("SkanObjRammeBredde"));
    else
        w->ProjectIni().writeInteger(page, QStringLiteral("SkanObjRammeBredde"), value);
    WriteProjectFile();
    LoadScanSettings();
}

void TfmScanForm::seBlinkChange(int value)
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (updatingET || !w)
        return;
    // The rule puts the choice into the document and returns the count to use. If that is higher
    // than the typed value, the box is raised to it, and the live scanner gets the same result.
    const core::ScanTiming timing = core::ChooseScanBlinkCount(w->ProjectIni(), value);
    scanFormAtLeast(seBlink, value, timing.value);
    media::ApplyScanTiming(scanFormScanner(), timing);
    WriteProjectFile();
    LoadScanSettings();
}

void TfmScanForm::seScanspeedChange(int value)
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (updatingET || !w)
        return;
    // The speed rule also needs the blink count in use; 1 stands in when the editor has no
    // scanner.
    media::PageScanner *scanner = scanFormScanner();
    const core::ScanTiming timing =
        core::ChooseScanSpeed(w->ProjectIni(), value, scanner ? scanner->state().blinkCount : 1);
    scanFormAtLeast(seScanspeed, value, timing.value);
    media::ApplyScanTiming(scanner, timing);
    WriteProjectFile();
    LoadScanSettings();
}

// Stored in the "Skanner" section and not under a page, so the number of rounds holds for the
// whole project, unlike the frame width.
void TfmScanForm::seInactivChange(int value)
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (updatingET || !w)
        return;
    value = scanFormAtLeast(seInactiv, value, 1);
    w->ProjectIni().writeInteger(QStringLiteral("Skanner"), QStringLiteral("RoundsOfInactivity"), value);
    WriteProjectFile();
    LoadScanSettings();
}

void TfmScanForm::cbInactivClick(bool checked)
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (updatingET || !w)
        return;
    w->ProjectIni().writeBool(QStringLiteral("Skanner"), QStringLiteral("StopOnNoAction"), checked);
    WriteProjectFile();
    // The same choice has a box in the talk window, so both are set to agree. setChecked does not
    // send clicked, so neither box starts its handler again.
    cbInactiv->setChecked(checked);
    if (TfmTalk *talk = existingFmTalk())
        talk->cbInactiv->setChecked(checked);
}

// Turns over the state the services report, not the tick the click has just changed. If scanning
// is on, the document gets off, and without services it counts as on. LoadAutoScanSetting then
// sets the boxes from the document, so a tick cannot drift from what is stored.
void TfmScanForm::cbAutoScanClick()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    const ScanningServices *scan = scanning();
    if (updatingET || !w)
        return;
    core::ChooseAutoScan(w->ProjectIni(), !(scan ? scan->AutoScanOn() : true));
    WriteProjectFile();
    LoadAutoScanSetting();
}

// Kept under the current page's section, so each page has its own answer. No other control depends
// on it, so nothing is loaded again.
void TfmScanForm::cbAwaitPageSoundClick(bool checked)
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (updatingET || !w)
        return;
    w->ProjectIni().writeBool(scanparts::currentPageSection(*w), QStringLiteral("WaitForPS"), checked);
    WriteProjectFile();
}

void TfmScanForm::btnBlinkColorClick()
{
    ChooseScanBlinkColor();
}

// The key and mouse settings belong to the side design window; this button and the next just open
// the right tab there.
void TfmScanForm::btnKeyboardClick()
{
    SideDesign()->showTab(QStringLiteral("Tastatur"));
}

void TfmScanForm::btnMouseClick()
{
    SideDesign()->showTab(QStringLiteral("Mus"));
}

void TfmScanForm::btnHelpClick()
{
    core::ShowContextHelp(QStringLiteral("22"));
}

// Offers the present frame colour as the starting point. When the author cancels, the dialog
// returns no colour and both the project and the frame keep what they had.
void ChooseScanBlinkColor()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return;
    // Has to run before the dialog opens, since it prepares the colours the dialog offers.
    LoadUsedColorsIntoDialog();
    const std::optional<QColor> chosen = core::dialogs().chooseColor(core::ReadScanBlinkColor(w->ProjectIni()));
    if (!chosen)
        return;
    // Into the document only: the next write of the project stores it.
    w->ProjectIni().writeInteger(QStringLiteral("Skanner"), QStringLiteral("BlinkColor"),
                                 core::colorToWindows(*chosen));
    // The frame on the main window takes the colour at once, so the author sees it without
    // starting a new scan.
    controls::ScanFrame::find(w->Form()).setColor(*chosen);
}

// Reads the stored choice and passes it to the live scanner, this window and the talk window,
// leaving out whichever does not exist. It changes neither the document nor the file, so call it
// after a new choice has been put in the document, as cbAutoScanClick does.
void LoadAutoScanSetting()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return;
    // A project without the key scans automatically.
    const bool on = w->ProjectIni().readBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), true);
    if (media::PageScanner *scanner = scanFormScanner())
        scanner->state().autoScan = on;
    if (TfmScanForm *form = existingFmScanForm()) {
        form->cbAutoScan->setChecked(on);
        form->pnlAutoScan->setVisible(on);
    }
    if (TfmTalk *talk = existingFmTalk()) {
        talk->cbAutoScan->setChecked(on);
        talk->pnlAutoScan->setVisible(on);
    }
}

// ---- The window and the page's releases ----

TfmScanForm *fmScanForm()
{
    // Made once, without a parent and still hidden; showing it is up to the caller. The caption
    // routine is registered here and not on later calls, so one window does not get several.
    if (!scanFormInstance) {
        scanFormInstance = new TfmScanForm;
        TfmScanForm *form = scanFormInstance;
        registerCaptionRoutine(QStringLiteral("TfmScanForm"), form, [form] { form->TranslateScanForm(); });
    }
    // Runs on each call, also for a window that already exists, so the registration is renewed if
    // it was lost.
    keepToolWindowRegistered(QStringLiteral("TfmScanForm"), scanFormInstance);
    return scanFormInstance;
}

// Does not create the window, so code that merely wants to update it can ask without side effects.
// Null must be expected.
TfmScanForm *existingFmScanForm()
{
    return scanFormInstance;
}

// False when the window has not been made, so page clicks keep their usual meaning until the
// author opens a list tab.
bool ScanListEditingActive()
{
    const TfmScanForm *form = existingFmScanForm();
    return form && form->ListPageShown();
}

// Takes a control released on the page, finds its project name and lets the open tab add or remove
// it. A missing window or main window makes it do nothing, and a null control or the page itself
// ends as an empty name that is ignored.
void EditFreeStyleScanListOn(QWidget *control)
{
    TfmScanForm *form = existingFmScanForm();
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!form || !w)
        return;
    form->EditFreeStyleScanList(scanTargetNameOf(*w, control));
}

} // namespace quorelle::editor
