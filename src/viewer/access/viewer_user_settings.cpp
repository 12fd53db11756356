/*
 * Builds the Viewer's tabbed settings window, fills it from stored settings and applies the user's
 * changes to the running Viewer. CreateViewerSettingsWindow makes the window once, and showing it
 * runs LoadSettingsFormValues, so its controls are read afresh each time. A control's handler then
 * writes its key, saves the file where the key belongs to the project, and passes the value on to
 * the scanner, timers, gaze control or main form. Project choices live in the ini document from
 * viewerState(), while gaze and per-project switches live in the settings store. The updatingET
 * flag and signal blockers keep filling a control from looking like a user's choice.
 */
#include "viewer/access/viewer_user_settings.h"

#include "controls/objects/many_shape.h"
#include "controls/page/page_surface.h"
#include "core/access/scan_settings_rules.h"
#include "core/access/scan_switch.h"
#include "core/base/dialog_service.h"
#include "core/base/project_scale.h"
#include "core/base/virtual_keys.h"
#include "core/base/windows_color.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/key_names.h"
#include "media/play/page_scanner.h"
#include "media/windows/page_keys.h"
#include "platform/timer.h"
#include "viewer/access/viewer_gaze.h"
#include "viewer/access/viewer_scanning.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_key_filter.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>
#include <vector>

namespace quorelle::viewer {

namespace {

using SettingsKind = CaptionRow::Kind;

// "Project" and "Projekt" are two separate sections, and both are in use: CMouse and AutoScan sit
// in the first, ClickDelay and AllowPConPS in the second. A key must be read and written under the
// same one, or the stored choice is lost to the reader.
const QString kUserSiden = QStringLiteral("Siden");
const QString kUserProject = QStringLiteral("Project");
const QString kUserProjekt = QStringLiteral("Projekt");
const QString kUserSkanner = QStringLiteral("Skanner");
// Used with the settings store, not with the project's ini document: the gaze source, its
// libraries and the dwell time are shared by all projects.
const QString kUserQtb = QStringLiteral("QTB");

// The first column holds the object names given in the build methods, so a control renamed there
// must be renamed here too. The two texts are Danish, then English. Many controls are built
// without a text and depend on their row here.
const CaptionRow kSideDesignCaptions[] = {
    {u"", SettingsKind::Text, u"Mus & tastatur", u"Mouse & keyboard"},
    {u"TabSheet1", SettingsKind::Text, u"Tastatur", u"Keyboard"},
    {u"TabSheet2", SettingsKind::Text, u"Mus", u"Mouse"},
    {u"TabSheet3", SettingsKind::Text, u"Skanner", u"Scanner"},
    {u"TabSheet4", SettingsKind::Text, u"Tekst Til Tale", u"Text-To-Speech"},
    {u"TabSheet5", SettingsKind::Text, u"Diverse", u"Other settings"},
    {u"cbDisable", SettingsKind::Text, u"Benyt ikke aktiv cursor på denne side", u"Disable active cursor at this page"},
    {u"cbCenter", SettingsKind::Text, u"Centrer mus på objekter", u"Center mouse on objects"},
    {u"EffectsGroupBox2", SettingsKind::Text, u"Vælg \"aktiv\" cursor", u"Select \"active\" cursor"},
    {u"EffectsGroupBox3", SettingsKind::Text, u"Specialfunktioner (f.eks. ved brug af trykfølsom skærm)",
     u"Special features(May be used with touch screen)"},
    {u"Label11", SettingsKind::Text, u"\"Bloker\" for museklik i", u"\"Block\" mouse click for"},
    {u"Label10", SettingsKind::Text, u"ms.", u"ms."},
    {u"Label9", SettingsKind::Text, u"ms.", u"ms."},
    {u"Label8", SettingsKind::Text, u"Udfør kun museklik hvis musen'holdes nede i :",
     u"Only execute mouse click if mouse is pressed for :"},
    {u"Label13", SettingsKind::Text, u"Ikke ved \"skanning\"", u"Not when \"scanner\" is used"},
    {u"Label12", SettingsKind::Text, u"NB!! Begge funktioner kan ikke bruges samtidigt!!",
     u"!! You can´t use both functions at the same time!!"},
    {u"EffectsGroupBox1", SettingsKind::Text, u"Indstillinger vedr. tastaturet", u"Keyboard settings"},
    {u"rbDefault", SettingsKind::Text, u"Brug intern talesyntese. (Sapi 5)", u"Use internal Text-To-Speech (Sapi 5)"},
    {u"rbExtern", SettingsKind::Text, u"Brug et externt Tekst Til Tale program", u"Use external Text-To-Speech software"},
    {u"lbForward", SettingsKind::Text, u"Sideskift (frem)", u"Page Change (Forward)"},
    {u"lbBack", SettingsKind::Text, u"Sideskift (tilbage)", u"Page Change (Back)"},
    {u"lbSoundKey", SettingsKind::Text, u"Afspil sidelyd", u"Page sound by key"},
    {u"lbSkannerSelect", SettingsKind::Text, u"Skanner (vælg)", u"Scanner (select)"},
    {u"lbSkannerMove", SettingsKind::Text, u"Skanner (flyt)", u"Scanner (move)"},
    {u"btnForward", SettingsKind::Text, u"Skift", u"Change"},
    {u"btnBack", SettingsKind::Text, u"Skift", u"Change"},
    {u"btnPageSound", SettingsKind::Text, u"Skift", u"Change"},
    {u"btnScanClick", SettingsKind::Text, u"Skift", u"Change"},
    {u"btnScanMove", SettingsKind::Text, u"Skift", u"Change"},
    {u"cbInactiv", SettingsKind::Text, u"Stop ved inaktivitet efter", u"Stop on inactivity after"},
    {u"lbRounds", SettingsKind::Text, u"\"omgange\".", u"\"rounds\"."},
    {u"cbAutoScan", SettingsKind::Text, u"Benyt automatisk \"skanning\"", u"Use automatically scanning"},
    {u"lbBlink", SettingsKind::Text, u"\"Blink\"", u"\"Flashes\""},
    {u"lbRamme", SettingsKind::Text, u"\"Rammebredde\"", u"FrameWidth"},
    {u"lbSpeed", SettingsKind::Text, u"varighed (ms)", u"Duration (ms)"},
    {u"lbKeys", SettingsKind::Text, u"Tastatur indstilling:", u"Keyboard settings:"},
    // The window's own controls beyond the table above.
    {u"cbBigRedCursor", SettingsKind::Text, u"Stor rød", u"Big red"},
    {u"cbHandPoint", SettingsKind::Text, u"Hånd", u"Hand"},
    {u"cbPagechangeOnClick", SettingsKind::Text, u"Sideskift ved klik på siden", u"Page change on a click on the page"},
    {u"cbScanSelOnMouseCl", SettingsKind::Text, u"Klik på siden vælger ved \"skanning\"",
     u"A click on the page selects when scanning"},
    {u"btnBlinkColor", SettingsKind::Text, u"Rammefarve", u"Frame colour"},
    {u"btnKeyboard", SettingsKind::Text, u"Taster", u"Keys"},
    {u"cbDisableScanning", SettingsKind::Text, u"Slå \"skanning\" fra for dette projekt",
     u"Turn scanning off for this project"},
    {u"cbDisableTobii", SettingsKind::Text, u"Slå øjestyring fra for dette projekt", u"Turn gaze control off for this project"},
    {u"gbGaze", SettingsKind::Text, u"Øjestyring", u"Gaze control"},
    {u"lbGazeSource", SettingsKind::Text, u"Kilde", u"Source"},
    {u"btnGazeLibrary", SettingsKind::Text, u"Vælg driver...", u"Choose driver..."},
    {u"lbGazeDwell", SettingsKind::Text, u"Dvæletid (ms)", u"Dwell time (ms)"},
    {u"lbGazeControl", SettingsKind::Text, u"Styringsbibliotek", u"Control library"},
    {u"btnGazeControl", SettingsKind::Text, u"Vælg bibliotek...", u"Choose library..."},
    {u"btnGazeControlNone", SettingsKind::Text, u"Intet", u"None"},
    {u"cbStartVital", SettingsKind::Text, u"Start læseprogrammet med projektet", u"Start the reader with the project"},
    {u"btnTest", SettingsKind::Text, u"test", u"test"},
    {u"CheckBox1", SettingsKind::Text, u"Vis optageknapper", u"Show recording buttons"},
    {u"cbTilladSideskiftVedSidelyd", SettingsKind::Text, u"Tillad sideskift mens sidelyden spiller",
     u"Allow page change while the page sound plays"},
    {u"btnLuk", SettingsKind::Text, u"&Luk", u"&Close"},
};

// The gaze sources in the order of the box: what the settings store holds, and the
// captions in both languages.
struct GazeSourceChoice
{
    // Written to the GazeSource key and compared with it on loading. It is also the item data of
    // the combo box, so the choice does not depend on the caption's language.
    const char *stored;
    const char *danish;
    const char *english;
};
// The row number doubles as the combo box index: buildScannerPage adds the items in this order and
// loadGazeValues indexes the table by item. "none" has to stay first, because index 0 is the
// fallback for an unknown stored source.
const GazeSourceChoice kGazeSourceChoices[] = {
    {"none", "Ingen", "None"},
    {"pointer", "Musemarkøren", "The pointer"},
    {"library", "Driverbibliotek", "Driver library"},
};

// May be null; the callers test it before touching the main form.
TMainform *settingsMainform()
{
    return viewerWindows().Mainform;
}

// The live document of the played project. Writing to it changes memory, and settingsWriteFile
// brings the change to disk.
core::IniDocument &settingsIni()
{
    return viewerState().ProjectIni;
}

// Page 3 gives "Side3". The name is worked out at the moment of the call, so a setting changed
// after a page change goes to the page then showing.
QString settingsPageSection()
{
    return QStringLiteral("Side") + QString::number(viewerState().CurrentPage);
}

/// The played project's file; a project never written to disk (no file) is left alone.
void settingsWriteFile()
{
    const core::IniDocument &ini = settingsIni();
    if (ini.filePath().isEmpty())
        return;
    // The outcome goes straight to ReportWrite. The handlers get nothing back and carry on the
    // same way whether or not the file could be written.
    core::ReportWrite(ini.updateFileWithOwnChanges());
}

void settingsCommandKey(const char *action, int virtualKey)
{
    // The menu action is found by its object name, and an unknown name is passed over. A code of 0
    // or less clears the shortcut: with no SoundKey stored the default 0 leaves AfspilSideLyd1
    // without a key.
    TMainform *w = settingsMainform();
    if (QAction *a = w ? w->menuAction(QLatin1String(action)) : nullptr)
        a->setShortcut(virtualKey > 0 ? QKeySequence(core::QtKeyFromVirtualKey(virtualKey)) : QKeySequence());
}

void settingsStartTimerInterval(const char *name, int ms)
{
    // A missing main form or timer is passed over in silence, so the stored value still counts
    // even when no timer could take it.
    if (TMainform *w = settingsMainform())
        if (platform::Timer *t = w->timer(QLatin1String(name)))
            t->setInterval(ms);
}

/// Click blocking and hold-to-click exclude each other: both boxes show the choice quietly,
/// or each box's own handler would switch the other off again and undo the value chosen.
void settingsShowMouseDelays(QSpinBox *clickDelay, QSpinBox *holdMouseDelay, const core::MouseDelays &d)
{
    // What a box shows and what its timer runs with are separate values in MouseDelays, so one
    // must not be set from the other. The blocker lives for one turn of the loop, which covers
    // just the setValue call.
    for (const auto &[box, value] : {std::pair{clickDelay, d.clickDelayBox}, std::pair{holdMouseDelay, d.holdMouseDelayBox}}) {
        const QSignalBlocker quiet(box);
        box->setValue(value);
    }
    settingsStartTimerInterval("tiClickDelay", d.clickDelayMs);
    settingsStartTimerInterval("tiHoldMouseDelay", d.holdMouseDelayMs);
}

void settingsShowPageAgain()
{
    // Runs the main form's page change hook, when one is set, so that the current page is built
    // again under the changed setting.
    TMainform *w = settingsMainform();
    if (w && w->hooks().Sideskift)
        w->hooks().Sideskift();
}

QString settingsKeyName(int code)
{
    // The Viewer's own name table is used, the same one that btnForwardClick hands to PickPageKey,
    // so a key reads alike after loading and after choosing.
    return core::KeyCodeToName(code, core::KeyNameTable::Viewer);
}

QSpinBox *settingsSpin(QWidget *parent, const char *name, int minimum, int maximum, int step)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range also binds values set from code: a stored number outside it is shown as the
    // nearest limit.
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    return box;
}

template <typename T>
T *settingsNamed(QWidget *parent, const char *name, const QString &text = QString())
{
    // The parent owns the new control. The object name matters beyond debugging, since the caption
    // table finds its controls by it.
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    // A group box keeps its caption in the property "title", the other types used here in "text".
    // Setting the wrong one would merely add a dynamic property, and the caption would stay blank.
    if (!text.isEmpty())
        w->setProperty(std::is_same_v<T, QGroupBox> ? "title" : "text", text);
    return w;
}

/// A gaze library must be named in full and readable: a relative name would be looked up
/// from wherever the Viewer was started.
bool gazeLibraryUsable(const QString &path)
{
    // isFile turns away folders as well as missing files. This looks at the file alone; whether it
    // can be loaded as a library is not tested here.
    const QFileInfo file(path);
    return !path.isEmpty() && file.isAbsolute() && file.isFile() && file.isReadable();
}

} // namespace

// The pages must exist before the translation at the end, which looks for the controls by name.
// The window is built once and then shown and hidden, so the settings themselves are left to
// showEvent.
TSideDesign::TSideDesign(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SideDesign"));
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    buildKeyboardPage();
    buildMousePage();
    buildScannerPage();
    buildSpeechPage();
    buildOtherPage();
    btnLuk = settingsNamed<QPushButton>(this, "btnLuk", QStringLiteral("&Luk"));
    layout->addWidget(btnLuk, 0, Qt::AlignRight);
    connect(btnLuk, &QPushButton::clicked, this, &QWidget::hide);
    // The action has no menu or button, so Escape works through addAction: a shortcut needs a
    // widget that carries its action. Like the close button it hides the window, and hideEvent
    // then runs.
    auto *luk1 = new QAction(this);
    luk1->setObjectName(QStringLiteral("luk1"));
    luk1->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(luk1, &QAction::triggered, this, &QWidget::hide);
    addAction(luk1);
    TranslateViewerSideDesignForm(this);
    // Ties the window to the layout's size hint. The user cannot resize it, and it follows when
    // translated captions need more or less room.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TSideDesign::buildKeyboardPage()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Tastatur"));
    auto *outer = new QVBoxLayout(TabSheet1);
    auto *group = settingsNamed<QGroupBox>(TabSheet1, "EffectsGroupBox1", QStringLiteral("Indstillinger vedr. tastaturet"));
    outer->addWidget(group);
    auto *grid = new QGridLayout(group);
    grid->addWidget(settingsNamed<QLabel>(group, "lbKeys", QStringLiteral("Tastatur indstilling:")), 0, 0, 1, 3);
    // Each row names a label, an edit field and a button, and points to the members that are to
    // hold them. The loop can thus create the widgets and fill the members in one go; a further
    // key needs a row here and a place in btnForwardClick.
    const struct
    {
        const char *label, *edit, *button;
        QLabel **l;
        QLineEdit **e;
        QPushButton **b;
    } rows[] = {
        {"lbForward", "edForward", "btnForward", &lbForward, &edForward, &btnForward},
        {"lbBack", "edBack", "btnBack", &lbBack, &edBack, &btnBack},
        {"lbSoundKey", "edPageSound", "btnPageSound", &lbSoundKey, &edPageSound, &btnPageSound},
        {"lbSkannerSelect", "edScanClick", "btnScanClick", &lbSkannerSelect, &edScanClick, &btnScanClick},
        {"lbSkannerMove", "edScanMove", "btnScanMove", &lbSkannerMove, &edScanMove, &btnScanMove},
    };
    // Row 0 is taken by the heading that spans all three columns.
    int row = 1;
    // The edit fields are read-only because keys are picked through the button beside them. All
    // five buttons share btnForwardClick, which is told which one was pressed.
    for (const auto &r : rows) {
        *r.l = settingsNamed<QLabel>(group, r.label);
        *r.e = settingsNamed<QLineEdit>(group, r.edit);
        (*r.e)->setReadOnly(true);
        *r.b = settingsNamed<QPushButton>(group, r.button, QStringLiteral("Skift"));
        grid->addWidget(*r.l, row, 0);
        grid->addWidget(*r.e, row, 1);
        grid->addWidget(*r.b, row, 2);
        // The lambda captures this copy of the pointer. The rows table is local, and so gone by
        // the time a click arrives.
        QPushButton *button = *r.b;
        connect(button, &QPushButton::clicked, this, [this, button] { btnForwardClick(button); });
        ++row;
    }
    outer->addStretch();
    // Hidden and in no layout, yet LoadSettingsFormValues still fills it from the project, with
    // the same default of true as here.
    cbKanSideKlarLyd = settingsNamed<QCheckBox>(TabSheet1, "cbKanSideKlarLyd", QStringLiteral("KanSideKlarLyd"));
    cbKanSideKlarLyd->setChecked(true);
    cbKanSideKlarLyd->hide();
    connect(cbKanSideKlarLyd, &QCheckBox::clicked, this, &TSideDesign::cbKanSideKlarLydClick);
}

// The check boxes and labels get no text here; their captions come from the caption table when the
// constructor translates the window.
void TSideDesign::buildMousePage()
{
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Mus"));
    auto *outer = new QVBoxLayout(TabSheet2);
    auto *cursorGroup = settingsNamed<QGroupBox>(TabSheet2, "EffectsGroupBox2");
    auto *cursorRow = new QHBoxLayout(cursorGroup);
    cbBigRedCursor = settingsNamed<QCheckBox>(cursorGroup, "cbBigRedCursor");
    cbHandPoint = settingsNamed<QCheckBox>(cursorGroup, "cbHandPoint");
    cursorRow->addWidget(cbBigRedCursor);
    cursorRow->addWidget(cbHandPoint);
    outer->addWidget(cursorGroup);
    cbDisable = settingsNamed<QCheckBox>(TabSheet2, "cbDisable");
    cbCenter = settingsNamed<QCheckBox>(TabSheet2, "cbCenter");
    outer->addWidget(cbDisable);
    outer->addWidget(cbCenter);

    auto *special = settingsNamed<QGroupBox>(TabSheet2, "EffectsGroupBox3");
    auto *grid = new QGridLayout(special);
    seClickDelay = settingsSpin(special, "seClickDelay", 0, 10000, 300);
    seHoldMouseDelay = settingsSpin(special, "seHoldMouseDelay", 0, 100000, 100);
    grid->addWidget(settingsNamed<QLabel>(special, "Label11"), 0, 0);
    grid->addWidget(seClickDelay, 0, 1);
    grid->addWidget(settingsNamed<QLabel>(special, "Label10"), 0, 2);
    grid->addWidget(settingsNamed<QLabel>(special, "Label8"), 1, 0);
    grid->addWidget(seHoldMouseDelay, 1, 1);
    grid->addWidget(settingsNamed<QLabel>(special, "Label9"), 1, 2);
    grid->addWidget(settingsNamed<QLabel>(special, "Label13"), 2, 0, 1, 3);
    grid->addWidget(settingsNamed<QLabel>(special, "Label12"), 3, 0, 1, 3);
    cbPagechangeOnClick = settingsNamed<QCheckBox>(special, "cbPagechangeOnClick");
    cbScanSelOnMouseCl = settingsNamed<QCheckBox>(special, "cbScanSelOnMouseCl");
    grid->addWidget(cbPagechangeOnClick, 4, 0, 1, 3);
    grid->addWidget(cbScanSelOnMouseCl, 5, 0, 1, 3);
    outer->addWidget(special);

    // Check boxes are connected through clicked, which setChecked does not emit, so code may set
    // them without setting off a handler. The spin boxes below send valueChanged for changes from
    // code as well, and their handlers therefore test updatingET.
    for (QCheckBox *box : {cbBigRedCursor, cbHandPoint})
        connect(box, &QCheckBox::clicked, this, [this, box] { CursorBoxClick(box); });
    connect(cbDisable, &QCheckBox::clicked, this, &TSideDesign::cbDisableClick);
    connect(cbCenter, &QCheckBox::clicked, this, &TSideDesign::cbCenterClick);
    connect(seClickDelay, &QSpinBox::valueChanged, this, &TSideDesign::seClickDelayChange);
    connect(seHoldMouseDelay, &QSpinBox::valueChanged, this, &TSideDesign::seHoldMouseDelayChange);
    connect(cbPagechangeOnClick, &QCheckBox::clicked, this, &TSideDesign::cbPagechangeOnClickClick);
    connect(cbScanSelOnMouseCl, &QCheckBox::clicked, this, &TSideDesign::cbScanSelOnMouseClClick);
}

void TSideDesign::buildScannerPage()
{
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Skanner"));
    auto *grid = new QGridLayout(TabSheet3);
    cbAutoScan = settingsNamed<QCheckBox>(TabSheet3, "cbAutoScan");
    grid->addWidget(cbAutoScan, 0, 0, 1, 3);
    // The box goes down to 0, but seFrameChange stores and uses at least 1.
    seFrame = settingsSpin(TabSheet3, "seFrame", 0, 100, 5);
    seBlink = settingsSpin(TabSheet3, "seBlink", 0, 50, 1);
    seScanspeed = settingsSpin(TabSheet3, "seScanspeed", 0, 20000, 200);
    grid->addWidget(settingsNamed<QLabel>(TabSheet3, "lbRamme"), 1, 0);
    grid->addWidget(seFrame, 1, 1);
    grid->addWidget(settingsNamed<QLabel>(TabSheet3, "lbBlink"), 2, 0);
    grid->addWidget(seBlink, 2, 1);
    grid->addWidget(settingsNamed<QLabel>(TabSheet3, "lbSpeed"), 3, 0);
    grid->addWidget(seScanspeed, 3, 1);
    cbInactiv = settingsNamed<QCheckBox>(TabSheet3, "cbInactiv");
    seInactiv = settingsSpin(TabSheet3, "seInactiv", 0, 1000, 1);
    grid->addWidget(cbInactiv, 4, 0);
    grid->addWidget(seInactiv, 4, 1);
    grid->addWidget(settingsNamed<QLabel>(TabSheet3, "lbRounds"), 4, 2);
    btnBlinkColor = settingsNamed<QPushButton>(TabSheet3, "btnBlinkColor");
    btnKeyboard = settingsNamed<QPushButton>(TabSheet3, "btnKeyboard");
    grid->addWidget(btnBlinkColor, 5, 0);
    grid->addWidget(btnKeyboard, 5, 1);
    cbDisableScanning = settingsNamed<QCheckBox>(TabSheet3, "cbDisableScanning");
    cbDisableTobii = settingsNamed<QCheckBox>(TabSheet3, "cbDisableTobii");
    grid->addWidget(cbDisableScanning, 6, 0, 1, 3);
    grid->addWidget(cbDisableTobii, 7, 0, 1, 3);

    gbGaze = settingsNamed<QGroupBox>(TabSheet3, "gbGaze", QStringLiteral("Øjestyring"));
    auto *gaze = new QGridLayout(gbGaze);
    cbGazeSource = settingsNamed<QComboBox>(gbGaze, "cbGazeSource");
    // The stored word travels as item data. cbGazeSourceChange reads that instead of the caption,
    // which loadGazeValues replaces when the language is English.
    for (const GazeSourceChoice &choice : kGazeSourceChoices)
        cbGazeSource->addItem(QString::fromUtf8(choice.danish), QLatin1String(choice.stored));
    edGazeLibrary = settingsNamed<QLineEdit>(gbGaze, "edGazeLibrary");
    edGazeLibrary->setReadOnly(true);
    btnGazeLibrary = settingsNamed<QPushButton>(gbGaze, "btnGazeLibrary");
    // Starting from a minimum of 200, the box moves from its initial 0 to 200 as the range is set.
    // That is a value change, and one reason why the signals are connected further down.
    seGazeDwell = settingsSpin(gbGaze, "seGazeDwell", 200, 5000, 100);
    gaze->addWidget(settingsNamed<QLabel>(gbGaze, "lbGazeSource"), 0, 0);
    gaze->addWidget(cbGazeSource, 0, 1);
    gaze->addWidget(edGazeLibrary, 1, 0, 1, 2);
    gaze->addWidget(btnGazeLibrary, 1, 2);
    gaze->addWidget(settingsNamed<QLabel>(gbGaze, "lbGazeDwell"), 2, 0);
    gaze->addWidget(seGazeDwell, 2, 1);
    edGazeControl = settingsNamed<QLineEdit>(gbGaze, "edGazeControl");
    edGazeControl->setReadOnly(true);
    btnGazeControl = settingsNamed<QPushButton>(gbGaze, "btnGazeControl");
    btnGazeControlNone = settingsNamed<QPushButton>(gbGaze, "btnGazeControlNone");
    gaze->addWidget(settingsNamed<QLabel>(gbGaze, "lbGazeControl"), 3, 0);
    gaze->addWidget(edGazeControl, 3, 1);
    gaze->addWidget(btnGazeControl, 3, 2);
    gaze->addWidget(btnGazeControlNone, 3, 3);
    grid->addWidget(gbGaze, 8, 0, 1, 3);

    // Connected last on purpose. Adding the first combo box item and setting the dwell range both
    // change a value, and with the handlers already in place that would write settings while the
    // window is still being built.
    connect(cbAutoScan, &QCheckBox::clicked, this, &TSideDesign::cbAutoScanClick);
    connect(seFrame, &QSpinBox::valueChanged, this, &TSideDesign::seFrameChange);
    connect(seBlink, &QSpinBox::valueChanged, this, &TSideDesign::seBlinkChange);
    connect(seScanspeed, &QSpinBox::valueChanged, this, &TSideDesign::seScanspeedChange);
    connect(seInactiv, &QSpinBox::valueChanged, this, &TSideDesign::seInactivChange);
    connect(cbInactiv, &QCheckBox::clicked, this, &TSideDesign::cbInactivClick);
    connect(btnBlinkColor, &QPushButton::clicked, this, &TSideDesign::btnBlinkColorClick);
    connect(btnKeyboard, &QPushButton::clicked, this, &TSideDesign::btnKeyboardClick);
    connect(cbDisableScanning, &QCheckBox::clicked, this, &TSideDesign::cbDisableScanningClick);
    connect(cbDisableTobii, &QCheckBox::clicked, this, &TSideDesign::cbDisableTobiiClick);
    connect(cbGazeSource, &QComboBox::currentIndexChanged, this, &TSideDesign::cbGazeSourceChange);
    connect(btnGazeLibrary, &QPushButton::clicked, this, &TSideDesign::btnGazeLibraryClick);
    connect(seGazeDwell, &QSpinBox::valueChanged, this, &TSideDesign::seGazeDwellChange);
    connect(btnGazeControl, &QPushButton::clicked, this, &TSideDesign::btnGazeControlClick);
    connect(btnGazeControlNone, &QPushButton::clicked, this, &TSideDesign::btnGazeControlNoneClick);
}

// The two radio buttons share a parent, so Qt keeps them exclusive without a button group. Both
// lead to rbSpeechClick, which needs no more than the state of rbExtern.
void TSideDesign::buildSpeechPage()
{
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Tekst Til Tale"));
    auto *column = new QVBoxLayout(TabSheet4);
    rbDefault = settingsNamed<QRadioButton>(TabSheet4, "rbDefault");
    rbExtern = settingsNamed<QRadioButton>(TabSheet4, "rbExtern");
    cbStartVital = settingsNamed<QCheckBox>(TabSheet4, "cbStartVital");
    cbStartCDOrd = settingsNamed<QCheckBox>(TabSheet4, "cbStartCDOrd", QStringLiteral("CD-Ord"));
    // Stays in the column but takes up no room while hidden. Its value is still loaded, and it is
    // enabled and disabled together with cbStartVital.
    cbStartCDOrd->hide();
    btnTest = settingsNamed<QPushButton>(TabSheet4, "btnTest");
    for (QWidget *w : std::initializer_list<QWidget *>{rbDefault, rbExtern, cbStartVital, cbStartCDOrd, btnTest})
        column->addWidget(w);
    connect(rbDefault, &QRadioButton::clicked, this, &TSideDesign::rbSpeechClick);
    connect(rbExtern, &QRadioButton::clicked, this, &TSideDesign::rbSpeechClick);
    connect(cbStartVital, &QCheckBox::clicked, this, &TSideDesign::cbStartVitalClick);
    connect(cbStartCDOrd, &QCheckBox::clicked, this, &TSideDesign::cbStartCDOrdClick);
    connect(btnTest, &QPushButton::clicked, this, &TSideDesign::btnTestClick);
}

// The two boxes differ in lifetime: CheckBox1 mirrors a flag of the running main form, the other
// one is a setting saved with the project.
void TSideDesign::buildOtherPage()
{
    TabSheet5 = new QWidget;
    TabSheet5->setObjectName(QStringLiteral("TabSheet5"));
    PageControl1->addTab(TabSheet5, QStringLiteral("Diverse"));
    auto *column = new QVBoxLayout(TabSheet5);
    CheckBox1 = settingsNamed<QCheckBox>(TabSheet5, "CheckBox1");
    cbTilladSideskiftVedSidelyd = settingsNamed<QCheckBox>(TabSheet5, "cbTilladSideskiftVedSidelyd");
    column->addWidget(CheckBox1);
    column->addWidget(cbTilladSideskiftVedSidelyd);
    column->addStretch();
    connect(CheckBox1, &QCheckBox::clicked, this, &TSideDesign::CheckBox1Click);
    connect(cbTilladSideskiftVedSidelyd, &QCheckBox::clicked, this, &TSideDesign::cbTilladSideskiftVedSidelydClick);
}

// Fills the controls from three sources: the project's ini document, the settings store and the
// running main form. The defaults given here describe a project that has none of the keys, so they
// must agree with the defaults used where the same keys are read elsewhere.
void TSideDesign::LoadSettingsFormValues()
{
    const ViewerState &state = viewerState();
    const core::IniDocument &ini = state.ProjectIni;
    // Tested by the handlers of the spin boxes and of the gaze source. It is cleared before the
    // speech controls are filled, which do not look at it.
    updatingET = true;
    // Filling a control must not look like the user's change: every handler stays quiet.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    // The blockers live until the method returns, so the lines after updatingET is cleared are
    // still quiet. findChildren goes through the whole tree, which takes in controls inside the
    // group boxes.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    quiet.reserve(std::size_t(controls.size()));
    for (QWidget *control : controls)
        quiet.push_back(std::make_unique<QSignalBlocker>(control));

    // Kept in a member as well as shown in the box; cbDisableTobiiClick updates both together with
    // the store.
    disableTobii = ViewerGazeDisabled();
    cbDisableScanning->setChecked(ViewerScanningDisabled());
    cbDisableTobii->setChecked(disableTobii);

    // 34 and 33 are the Windows virtual key codes of Page Down and Page Up. btnForwardClick uses
    // the same defaults for the menu shortcuts, and the two places must agree or the window would
    // name a key that is not in force.
    edForward->setText(settingsKeyName(ini.readInteger(kUserSiden, QStringLiteral("SideskiftFremTast"), 34)));
    edBack->setText(settingsKeyName(ini.readInteger(kUserSiden, QStringLiteral("SideskiftTilbageTast"), 33)));
    // KanTastLyd overrules the key: when it is true the field reads "None", whatever code SoundKey
    // holds.
    edPageSound->setText(ini.readBool(kUserSiden, QStringLiteral("KanTastLyd"), false)
                             ? QStringLiteral("None")
                             : settingsKeyName(ini.readInteger(kUserSiden, QStringLiteral("SoundKey"), 0)));
    edScanClick->setText(settingsKeyName(ini.readInteger(kUserProject, QStringLiteral("ScanClick"), 40)));
    edScanMove->setText(settingsKeyName(ini.readInteger(kUserProject, QStringLiteral("ScanMoveKey"), 38)));
    cbKanSideKlarLyd->setChecked(ini.readBool(kUserSiden, QStringLiteral("KanSideKlarLyd"), true));

    const QString page = settingsPageSection();
    // The frame width belongs to the page, unlike the scanner values below it, which count for the
    // whole project. The number is the unscaled one, as seFrameChange stores it.
    seFrame->setValue(ini.readInteger(page, QStringLiteral("SkanObjRammeBredde"), 15));
    seBlink->setValue(ini.readInteger(kUserSkanner, QStringLiteral("SkanObjAntalBlink"), 4));
    cbInactiv->setChecked(ini.readBool(kUserSkanner, QStringLiteral("StopOnNoAction"), true));
    seInactiv->setValue(ini.readInteger(kUserSkanner, QStringLiteral("RoundsOfInactivity"), 5));
    seScanspeed->setValue(ini.readInteger(kUserSkanner, QStringLiteral("ScanSpeed"), 800));
    cbAutoScan->setChecked(ini.readBool(kUserProject, QStringLiteral("AutoScan"), true));

    // "BigRed" ticks the first box and "Default", also used when the key is missing, the second.
    // Another word leaves both empty.
    const QString cursor = ini.readString(kUserProjekt, QStringLiteral("ActiveCursor"), QStringLiteral("Default"));
    cbBigRedCursor->setChecked(cursor == QLatin1String("BigRed"));
    cbHandPoint->setChecked(cursor == QLatin1String("Default"));
    // The same key name as above, but in the page's section and with another meaning: there a word
    // picks the cursor, here true turns the active cursor off for this page.
    cbDisable->setChecked(ini.readBool(page, QStringLiteral("ActiveCursor"), false));
    cbCenter->setChecked(ini.readBool(kUserProject, QStringLiteral("CMouse"), false));
    // One key carries both boxes: 1 is a page change on click, 2 is a scanner choice on click, and
    // a missing key reads as 0 with both boxes empty. The two can therefore not be on together.
    const int onClick = ini.readInteger(kUserProject, QStringLiteral("ExecuteOnMC"), 0);
    cbPagechangeOnClick->setChecked(onClick == 1);
    cbScanSelOnMouseCl->setChecked(onClick == 2);
    cbTilladSideskiftVedSidelyd->setChecked(ini.readBool(kUserProjekt, QStringLiteral("AllowPConPS"), false));
    // Set by hand because setChecked does not run cbDisableClick, which does the same after a
    // user's click.
    cbBigRedCursor->setEnabled(!cbDisable->isChecked());
    cbHandPoint->setEnabled(!cbDisable->isChecked());
    // The stored "off" values (300 and 1) show as 0, as the editor's page design shows them.
    const int click = ini.readInteger(kUserProjekt, QStringLiteral("ClickDelay"), 300);
    const int hold = ini.readInteger(kUserProjekt, QStringLiteral("HoldMouseDelay"), 1);
    seClickDelay->setValue(click >= 300 ? click : 0);
    // A hold of 1 ms or less shows as 0, while 250 shows as 250.
    seHoldMouseDelay->setValue(hold <= 1 ? 0 : hold);
    // Read from the running main form, as this choice is not kept in the project.
    if (TMainform *w = settingsMainform())
        CheckBox1->setChecked(w->ActivateSoundButtons);
    loadGazeValues();
    updatingET = false;

    // Just the word "External" selects the outside program; a missing key or another word means
    // the internal speech. The call also enables or greys the two start boxes.
    showSpeechChoice(ini.readString(kUserProject, QStringLiteral("AutoSpeak"), QStringLiteral("Default"))
                     == QLatin1String("External"));
    cbStartVital->setChecked(ini.readBool(kUserProject, QStringLiteral("StartVital"), false));
    cbStartCDOrd->setChecked(ini.readBool(kUserProject, QStringLiteral("StartCDOrd"), false));
}

// Shows the gaze settings from the settings store. The caller has to set updatingET first, because
// setCurrentIndex and setValue would otherwise run the handlers and store the same values again.
void TSideDesign::loadGazeValues()
{
    const core::SettingsStore &settings = core::SettingsIni();
    const bool english = UILanguage() == Language::English;
    const QString source = settings.readString(kUserQtb, QStringLiteral("GazeSource"), QStringLiteral("none"));
    // Stays 0, the row for "none", when the stored source matches no row of the table.
    int index = 0;
    // The count equals the table's rows, since buildScannerPage adds one item for each.
    // setItemText replaces the caption and leaves the stored word in the item data alone.
    for (int i = 0; i < cbGazeSource->count(); ++i) {
        const GazeSourceChoice &choice = kGazeSourceChoices[i];
        cbGazeSource->setItemText(i, QString::fromUtf8(english ? choice.english : choice.danish));
        if (source == QLatin1String(choice.stored))
            index = i;
    }
    cbGazeSource->setCurrentIndex(index);
    edGazeLibrary->setText(settings.readString(kUserQtb, QStringLiteral("GazeSourceLibrary"), QString()));
    seGazeDwell->setValue(GazeDwellSetting());
    // A missing key gives an empty field, which is how the window looks after
    // btnGazeControlNoneClick.
    edGazeControl->setText(settings.readString(kUserQtb, QStringLiteral("GazeControlLibrary"), QString()));
}

// Brings both radio buttons and the start boxes into line with one choice, for loading as well as
// for a click. It does not store anything.
void TSideDesign::showSpeechChoice(bool external)
{
    const QSignalBlocker quietDefault(rbDefault);
    const QSignalBlocker quietExtern(rbExtern);
    // Qt refuses to uncheck the checked button of an exclusive pair. When going from internal to
    // external this line therefore does nothing, and checking rbExtern below is what clears
    // rbDefault.
    rbDefault->setChecked(!external);
    rbExtern->setChecked(external);
    // The start boxes concern the external program, so they are greyed for the internal speech.
    // Their ticks are kept.
    cbStartVital->setEnabled(external);
    cbStartCDOrd->setEnabled(external);
}

// The order counts: values are loaded and captions translated first, then the window takes its new
// size, and the centring works with that size.
void TSideDesign::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    MakeFormTopmost(this);
    LoadSettingsFormValues();
    TranslateViewerSideDesignForm(this);
    adjustSize();
    // Subtracting the window's own centre puts the two centres on top of each other. On a free
    // area of 1920 x 1040 from the origin, a 400 x 300 window moves to 959 - 199 = 760 and 519 -
    // 149 = 370.
    if (const QScreen *desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
}

void TSideDesign::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising. The main form is
    // made topmost again only when the program itself hid the window.
    if (!event->spontaneous())
        if (TMainform *w = settingsMainform())
            MakeFormTopmost(w);
}

// ---- Keys ----

void TSideDesign::btnForwardClick(QPushButton *button)
{
    // Despite its name this serves all five key buttons; PickPageKey gets the pressed button
    // together with the whole set of button, field and label. What was chosen is afterwards read
    // back from the project's ini document.
    const media::PageKeyBoxes boxes{{{btnForward, edForward, lbForward}, {btnBack, edBack, lbBack},
                                     {btnPageSound, edPageSound, lbSoundKey}, {btnScanMove, edScanMove, lbSkannerMove},
                                     {btnScanClick, edScanClick, lbSkannerSelect}}};
    media::PickPageKey(button, boxes, core::KeyNameTable::Viewer, settingsIni(), this);
    // The running Viewer takes the keys at once, chosen or not.
    const core::IniDocument &ini = settingsIni();
    // The page change hook is off while the two page keys change and is set again once both
    // shortcuts are in place.
    removePageChangeHook();
    settingsCommandKey("frem1", ini.readInteger(kUserSiden, QStringLiteral("SideskiftFremTast"), 34));
    settingsCommandKey("tilbage1", ini.readInteger(kUserSiden, QStringLiteral("SideskiftTilbageTast"), 33));
    setPageChangeHook();
    settingsCommandKey("AfspilSideLyd1", ini.readInteger(kUserSiden, QStringLiteral("SoundKey"), 0));
    media::PageScanner *scanner = viewerPageScanner();
    // Decided once, before the keys change, so that scan keys are put back exactly when they were
    // taken away. Without a scanner, or with scanning idle, just the settings are renewed.
    const bool scans = viewerScanSwitch().state.phase != core::ScanNone && scanner;
    if (scans)
        scanner->removeScanKey();
    // Has to come between removeScanKey and setScanKey: the old keys are let go first, and the new
    // ones are taken after they have been read.
    SetViewerScanKeys();
    if (scans) {
        scanner->setScanKey();
        // Passes the frame's present visibility back in, so a change of key neither brings up a
        // hidden frame nor hides a visible one.
        scanner->ShowScanFrame(scanner->frame().isVisible());
    }
    settingsWriteFile();
}

// ---- Mouse ----

void TSideDesign::CursorBoxClick(QCheckBox *box)
{
    {
        // Makes the two check boxes act like radio buttons. A click on the one already ticked
        // would clear it, but it is set again here, so one of them is on after each click.
        const QSignalBlocker quietRed(cbBigRedCursor);
        const QSignalBlocker quietHand(cbHandPoint);
        cbBigRedCursor->setChecked(box == cbBigRedCursor);
        cbHandPoint->setChecked(box == cbHandPoint);
    }
    ViewerState &state = viewerState();
    TMainform *w = settingsMainform();
    const bool red = box == cbBigRedCursor;
    // Stored with the next write of the file, not now.
    settingsIni().writeString(kUserProjekt, QStringLiteral("ActiveCursor"),
                              red ? QStringLiteral("BigRed") : QStringLiteral("Default"));
    // 1 stands for the big red cursor and 0 for the hand, in step with the word just written to
    // the project.
    state.CursorMode = red ? 1 : 0;
    if (w) {
        // The two page buttons take the new cursor at once. The red one comes from the Viewer's
        // state, the hand from Qt.
        const QCursor cursor = red ? state.ObjectCursor : QCursor(Qt::PointingHandCursor);
        w->Frem()->setCursor(cursor);
        w->Tilbage()->setCursor(cursor);
    }
}

void TSideDesign::cbDisableClick()
{
    // Goes into the current page's section, so other pages keep their own choice. The project's
    // cursor word is left as it was and applies again once the box is cleared.
    settingsIni().writeBool(settingsPageSection(), QStringLiteral("ActiveCursor"), cbDisable->isChecked());
    cbBigRedCursor->setEnabled(!cbDisable->isChecked());
    cbHandPoint->setEnabled(!cbDisable->isChecked());
    settingsWriteFile();
}

void TSideDesign::cbCenterClick()
{
    settingsIni().writeBool(kUserProject, QStringLiteral("CMouse"), cbCenter->isChecked());
    settingsWriteFile();
}

void TSideDesign::seClickDelayChange()
{
    // Loading fills this box too, and without the test a stored delay would be treated as a new
    // choice, possibly changing the other delay.
    if (updatingET)
        return;
    // ChooseClickDelay settles both delays from the one new value. Both boxes and both timers are
    // then set, though the user touched one.
    settingsShowMouseDelays(seClickDelay, seHoldMouseDelay,
                            core::ChooseClickDelay(&settingsIni(), kUserProjekt, seClickDelay->value()));
    settingsWriteFile();
}

void TSideDesign::seHoldMouseDelayChange()
{
    if (updatingET)
        return;
    // The mirror image of seClickDelayChange: here the hold time is the new choice and the click
    // delay has to follow.
    settingsShowMouseDelays(seClickDelay, seHoldMouseDelay,
                            core::ChooseHoldMouseDelay(settingsIni(), kUserProjekt, seHoldMouseDelay->value()));
    settingsWriteFile();
}

void TSideDesign::cbPagechangeOnClickClick()
{
    core::IniDocument &ini = settingsIni();
    // Clearing the box deletes the key instead of writing 0. LoadSettingsFormValues reads a
    // missing key as 0, so the box comes back empty.
    if (cbPagechangeOnClick->isChecked())
        ini.writeInteger(kUserProject, QStringLiteral("ExecuteOnMC"), 1);
    else
        ini.deleteKey(kUserProject, QStringLiteral("ExecuteOnMC"));
    // Both boxes share the one key, so the other is cleared whichever way this one went.
    // setChecked does not emit clicked, so its handler does not run and delete the key just
    // written.
    cbScanSelOnMouseCl->setChecked(false);
    settingsWriteFile();
}

void TSideDesign::cbScanSelOnMouseClClick()
{
    core::IniDocument &ini = settingsIni();
    // Writes 2 where cbPagechangeOnClickClick writes 1, replacing that choice because the key is
    // the same.
    if (cbScanSelOnMouseCl->isChecked())
        ini.writeInteger(kUserProject, QStringLiteral("ExecuteOnMC"), 2);
    else
        ini.deleteKey(kUserProject, QStringLiteral("ExecuteOnMC"));
    cbPagechangeOnClick->setChecked(false);
    settingsWriteFile();
}

// ---- Scanner ----

void TSideDesign::cbAutoScanClick()
{
    // The choice is stored before LoadViewerAutoScanSetting, which is given no value of its own.
    // Both scanner timers are then stopped, so that no tick left from the old mode falls in before
    // scanning restarts.
    core::ChooseAutoScan(settingsIni(), cbAutoScan->isChecked());
    settingsWriteFile();
    LoadViewerAutoScanSetting();
    if (media::PageScanner *s = viewerPageScanner()) {
        s->tiSkanTilObjekt()->stop();
        s->tiBlink()->stop();
    }
    RestartScanning(true);
}

void TSideDesign::seFrameChange()
{
    if (updatingET)
        return;
    // A box value of 0 becomes 1 here, so the frame keeps a width. The box itself goes on showing
    // 0 until it is loaded again.
    const int value = qMax(1, seFrame->value());
    // The running scanner gets the width scaled to the project, the file the plain number. Storing
    // the scaled one would scale it a second time when it is used again.
    viewerScanSwitch().state.frameWidth = core::scaleToProject(viewerState().ProjectScale, value, false);
    settingsIni().writeInteger(settingsPageSection(), QStringLiteral("SkanObjRammeBredde"), value);
    settingsWriteFile();
}

void TSideDesign::seBlinkChange()
{
    if (updatingET)
        return;
    // The new count comes back as a complete timing, which is handed to the scanner before
    // scanning restarts, so the first round already runs with it.
    media::ApplyScanTiming(viewerPageScanner(), core::ChooseScanBlinkCount(settingsIni(), seBlink->value()));
    settingsWriteFile();
    RestartScanning(true);
}

void TSideDesign::seScanspeedChange()
{
    if (updatingET)
        return;
    // The timing depends on the blink count as well as the speed, so the count in force is passed
    // along. The rest follows seBlinkChange: apply, save, restart.
    const core::ScanTiming timing =
        core::ChooseScanSpeed(settingsIni(), seScanspeed->value(), viewerScanSwitch().state.blinkCount);
    media::ApplyScanTiming(viewerPageScanner(), timing);
    settingsWriteFile();
    RestartScanning(true);
}

void TSideDesign::seInactivChange()
{
    if (updatingET)
        return;
    // At least one round is stored, even when the box says 0. Scanning is not restarted for this.
    settingsIni().writeInteger(kUserSkanner, QStringLiteral("RoundsOfInactivity"), qMax(1, seInactiv->value()));
    settingsWriteFile();
}

void TSideDesign::cbInactivClick()
{
    settingsIni().writeBool(kUserSkanner, QStringLiteral("StopOnNoAction"), cbInactiv->isChecked());
    settingsWriteFile();
}

void TSideDesign::btnBlinkColorClick()
{
    core::IniDocument &ini = settingsIni();
    // Colours are stored as Windows colour numbers with red in the lowest byte, so the default 255
    // is pure red, while pure blue would be 255 x 65536 = 16711680.
    const QColor current = core::colorFromWindows(ini.readInteger(kUserSkanner, QStringLiteral("BlinkColor"), 255));
    const std::optional<QColor> chosen = core::dialogs().chooseColor(current);
    // A cancelled dialog leaves the file and the frame as they were.
    if (!chosen)
        return;
    ini.writeInteger(kUserSkanner, QStringLiteral("BlinkColor"), core::colorToWindows(*chosen));
    settingsWriteFile();
    // The frame changes colour straight away, with no restart of scanning.
    if (media::PageScanner *s = viewerPageScanner())
        s->frame().setColor(*chosen);
}

void TSideDesign::btnKeyboardClick()
{
    // The scanner's keys are chosen on the keyboard page, so this button just leads there.
    PageControl1->setCurrentWidget(TabSheet1);
}

void TSideDesign::cbDisableScanningClick()
{
    const bool off = cbDisableScanning->isChecked();
    if (media::PageScanner *s = viewerPageScanner())
        s->setDisableScanning(off);
    // Kept in the settings store under the project's name, not in the project's own file, so there
    // is no settingsWriteFile here. The running scanner is told first, and the page is then shown
    // again under the new state.
    core::SettingsIni().writeBool(viewerState().ProjectName, QStringLiteral("disableScan"), off);
    settingsShowPageAgain();
}

void TSideDesign::cbDisableTobiiClick()
{
    disableTobii = cbDisableTobii->isChecked();
    core::SettingsIni().writeBool(viewerState().ProjectName, QStringLiteral("disableTobii"), disableTobii);
    // The page's targets go at once; the page shown again registers them only when gaze
    // control is on.
    if (disableTobii) {
        // The host may be missing, and is then passed over. An empty set of regions withdraws
        // those it was given for the page.
        if (ViewerGaze &gaze = viewerGaze(); gaze.EyeXHost)
            gaze.EyeXHost->SetActivatableRegions({});
        RemoveAllTobiiControls();
    }
    settingsShowPageAgain();
}

void TSideDesign::cbGazeSourceChange()
{
    if (updatingET)
        return;
    const QString chosen = cbGazeSource->currentData().toString();
    core::SettingsStore &settings = core::SettingsIni();
    // "library" must not be stored as the source without a usable file behind it. The file dialog
    // takes over in that case and stores source and path together, or neither.
    if (chosen == QLatin1String("library")
        && !gazeLibraryUsable(settings.readString(kUserQtb, QStringLiteral("GazeSourceLibrary"), QString()))) {
        // With "pointer" stored and the dialog cancelled, the reload at the end of
        // btnGazeLibraryClick sets the box back from "library" to the pointer.
        btnGazeLibraryClick();
        return;
    }
    settings.writeString(kUserQtb, QStringLiteral("GazeSource"), chosen);
    ApplyGazeSettings();
}

void TSideDesign::btnGazeLibraryClick()
{
    core::SettingsStore &settings = core::SettingsIni();
    // The dialog opens in the folder of the library now shown. The pattern *.so* also lets through
    // names with a version after the ending, such as name.so.1.
    const std::optional<QString> file = core::dialogs().chooseOpenFile(
        TranslateViewerText(QStringLiteral("Øjestyring")), QFileInfo(edGazeLibrary->text()).absolutePath(),
        QStringLiteral("*.so*"));
    if (file && gazeLibraryUsable(*file)) {
        // Picking a library also makes it the gaze source. Both keys are written before
        // ApplyGazeSettings, so that path and source take effect as a pair.
        settings.writeString(kUserQtb, QStringLiteral("GazeSourceLibrary"), *file);
        settings.writeString(kUserQtb, QStringLiteral("GazeSource"), QStringLiteral("library"));
        ApplyGazeSettings();
    } else if (file) {
        ShowViewerMessage(UILanguage() == Language::English
                              ? QStringLiteral("The driver library must be named with its whole path and be readable:\n")
                                  + *file
                              : QStringLiteral("Driverbiblioteket skal angives med hele stien og kunne læses:\n") + *file);
    }
    // The box shows what is in force: the new choice, or the old one kept.
    const QSignalBlocker quiet(cbGazeSource);
    // The blocker above covers the combo box alone; the flag is for the dwell box, which
    // loadGazeValues sets as well.
    updatingET = true;
    loadGazeValues();
    updatingET = false;
}

void TSideDesign::seGazeDwellChange()
{
    if (updatingET)
        return;
    // No further check on the number is needed, as the box holds it between 200 and 5000.
    core::SettingsIni().writeInteger(kUserQtb, QStringLiteral("GazeDwellMs"), seGazeDwell->value());
    ApplyGazeSettings();
}

void TSideDesign::btnGazeControlClick()
{
    const std::optional<QString> file = core::dialogs().chooseOpenFile(
        TranslateViewerText(QStringLiteral("Øjestyring")), QFileInfo(edGazeControl->text()).absolutePath(),
        QStringLiteral("*.so*"));
    if (!file)
        return;
    // The file is refused before anything is stored, so the library in force and the one shown
    // stay as they were.
    if (!gazeLibraryUsable(*file)) {
        ShowViewerMessage(UILanguage() == Language::English
                              ? QStringLiteral("The library must be named with its whole path and be readable:\n") + *file
                              : QStringLiteral("Biblioteket skal angives med hele stien og kunne læses:\n") + *file);
        return;
    }
    // Written first, because ApplyGazeControlLibrary is not given the path. The field is then set
    // directly, without a reload of the other gaze settings.
    core::SettingsIni().writeString(kUserQtb, QStringLiteral("GazeControlLibrary"), *file);
    ApplyGazeControlLibrary();
    edGazeControl->setText(*file);
}

void TSideDesign::btnGazeControlNoneClick()
{
    // Deleting the key is what stands for no library: loadGazeValues reads a missing key as an
    // empty path.
    core::SettingsIni().deleteKey(kUserQtb, QStringLiteral("GazeControlLibrary"));
    ApplyGazeControlLibrary();
    edGazeControl->clear();
}

// ---- Speech ----

void TSideDesign::rbSpeechClick()
{
    // clicked arrives after the buttons have changed, so rbExtern alone tells which was chosen,
    // whichever of the two sent the signal.
    const bool external = rbExtern->isChecked();
    settingsIni().writeString(kUserProject, QStringLiteral("AutoSpeak"),
                              external ? QStringLiteral("External") : QStringLiteral("Default"));
    showSpeechChoice(external);
    settingsWriteFile();
}

void TSideDesign::cbStartVitalClick()
{
    settingsIni().writeBool(kUserProject, QStringLiteral("StartVital"), cbStartVital->isChecked());
    settingsWriteFile();
}

void TSideDesign::cbStartCDOrdClick()
{
    settingsIni().writeBool(kUserProject, QStringLiteral("StartCDOrd"), cbStartCDOrd->isChecked());
    settingsWriteFile();
}

void TSideDesign::btnTestClick()
{
    SpeakText(QStringLiteral("Test"));
}

// ---- Other ----

void TSideDesign::CheckBox1Click()
{
    // Alters the running main form and stores nothing; the box is filled from the same flag when
    // the window opens again.
    if (TMainform *w = settingsMainform())
        w->ActivateSoundButtons = CheckBox1->isChecked();
}

void TSideDesign::cbTilladSideskiftVedSidelydClick()
{
    settingsIni().writeBool(kUserProjekt, QStringLiteral("AllowPConPS"), cbTilladSideskiftVedSidelyd->isChecked());
    settingsWriteFile();
}

void TSideDesign::cbKanSideKlarLydClick()
{
    settingsIni().writeBool(kUserSiden, QStringLiteral("KanSideKlarLyd"), cbKanSideKlarLyd->isChecked());
    settingsWriteFile();
}

// ---- Free functions ----

CaptionTable sideDesignCaptions()
{
    // The row count is taken from the array itself, so a new caption needs nothing beyond its row.
    return {kSideDesignCaptions, std::size(kSideDesignCaptions)};
}

void TranslateViewerSideDesignForm(QObject *form)
{
    // Works for whatever object it is given; the tab captions below need the settings window
    // itself. It runs in the constructor and again at each showing, which picks up a change of
    // language in between.
    ApplyCaptions(form, sideDesignCaptions());
    // A page's caption is its tab's text.
    if (auto *settings = qobject_cast<TSideDesign *>(form)) {
        const bool english = UILanguage() == Language::English;
        for (const CaptionRow &row : sideDesignCaptions()) {
            if (!row.element.startsWith(u"TabSheet"))
                continue;
            // The pages are children of the tab widget's inner parts, not of the window directly,
            // so the search has to go down the whole tree, as findChild does by default.
            QWidget *sheet = settings->findChild<QWidget *>(row.element.toString());
            // A row whose page is not found, or is not a tab of this widget, gives -1 and is
            // skipped.
            const int index = sheet ? settings->PageControl1->indexOf(sheet) : -1;
            if (index >= 0)
                settings->PageControl1->setTabText(index, (english ? row.english : row.danish).toString());
        }
    }
}

bool ViewerScanningDisabled()
{
    // The project's name is the section. A project with no entry reads as false, so scanning is on
    // until the user turns it off.
    return core::SettingsIni().readBool(viewerState().ProjectName, QStringLiteral("disableScan"), false);
}

bool ViewerGazeDisabled()
{
    // The counterpart of ViewerScanningDisabled, read from the same section;
    // LoadSettingsFormValues copies the answer into disableTobii.
    return core::SettingsIni().readBool(viewerState().ProjectName, QStringLiteral("disableTobii"), false);
}

void SetViewerPageFillDirection(int direction)
{
    TMainform *w = settingsMainform();
    // The cast gives null when the page surface is of another type, and then nothing happens.
    auto *page = w ? qobject_cast<controls::TManyShape *>(w->Siden()) : nullptr;
    // A code without a matching direction gives no value, and the page keeps the one it has.
    const std::optional<int> fill = controls::FillDirectionOfCode(direction);
    if (page && fill)
        page->setFillDirection(controls::TFillDirection(*fill));
}

void ShowOrCloseViewerSettingsWindow()
{
    TSideDesign *settings = viewerWindows().SideDesign;
    // There is no window before CreateViewerSettingsWindow or after FreeViewerSettingsWindow, and
    // the call then does nothing.
    if (!settings)
        return;
    // Acts as a switch: a second call closes the window. Closing merely hides it, as it is not set
    // to be deleted on close, and the next show loads the settings anew.
    if (settings->isVisible()) {
        settings->close();
        return;
    }
    settings->show();
    settings->raise();
    MakeFormTopmost(settings);
}

void CreateViewerSettingsWindow()
{
    // Created without a parent, so no other widget deletes it: the pointer in viewerWindows() is
    // its owner, and FreeViewerSettingsWindow must be called to release it.
    auto *settings = new TSideDesign;
    viewerWindows().SideDesign = settings;
    PageBehaviours &b = pageBehaviours();
    b.ShowUserSettings = ShowOrCloseViewerSettingsWindow;
    // Shows an engine choice made outside this window, without writing it to the project. The
    // window is looked up at the time of the call instead of being captured, so once it has been
    // freed the lambda finds null and does nothing.
    b.SpeechEngineChosen = [](bool external) {
        if (TSideDesign *s = viewerWindows().SideDesign) {
            s->rbDefault->setChecked(!external);
            const QSignalBlocker quiet(s->rbExtern);
            s->rbExtern->setChecked(external);
            s->cbStartVital->setEnabled(external);
            s->cbStartCDOrd->setEnabled(external);
        }
    };
}

void FreeViewerSettingsWindow()
{
    delete viewerWindows().SideDesign;
    // Cleared so that the behaviours set up in CreateViewerSettingsWindow, which outlive the
    // window, see that it is gone. Calling this twice is harmless, since deleting null does
    // nothing.
    viewerWindows().SideDesign = nullptr;
}

} // namespace quorelle::viewer
