/*
 * Fills a small tool window in which an author turns objects of the current page into an even
 * grid, picks how the grid is scanned, and attaches sounds to its objects and rows.
 * BuildChoiceBoard takes the selected objects, adds pasted copies until the grid is full, moves
 * them into place and stores the grid's measures under the page's section of the project. The
 * scan-type handlers write to that same section, and LoadScanSettings reads it back into this
 * window and the scanning window. While it does so, shared flags stop the change handlers from
 * taking the loaded values for the author's edits.
 */
#include "editor/access/talk_form.h"
#include "editor/access/scan_window_parts.h"
#include "editor/common/play/play_arrow_marks.h"

#include "controls/objects/zel_button.h"
#include "core/access/choice_board.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/help/context_help.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/text/translate.h"
#include "editor/access/scan_form.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/object_selection.h"
#include "editor/common/scanning_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/action_writers.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/project/project_load.h"
#include "editor/project/side_design.h"
#include "editor/tools/tools_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quorelle::editor {

namespace {

// A QPointer turns null by itself when the window is destroyed. fmTalk then makes a new window,
// and existingFmTalk returns null instead of a dangling pointer.
QPointer<TfmTalk> talkFormInstance;
/// Held while LoadScanSettings fills the windows and no scanning window exists to hold
/// `updatingET`.
bool talkFormFilling = false;

// These three are both the spin boxes' starting values and what LoadScanSettings shows for a page
// with no stored board.
constexpr int kTalkDefaultRows = 2;
constexpr int kTalkDefaultCols = 3;
// Also takes the place of a negative stored gap; a stored gap of 0 is kept.
constexpr int kTalkDefaultGap = 15;
/// The rows and columns the scan-type boxes assume for a page without a board.
constexpr int kTalkScanTypeDefaultCount = 3;

// Callers pass the Danish wording, and the translation is looked up at the moment the message is
// shown, so no caller translates its own text.
void talkInform(const char16_t *danish)
{
    core::dialogs().information(scanparts::translated(danish));
}

/// True while the set-up windows are being filled: the change handlers do nothing.
bool talkUpdating()
{
    // The scanning window may not exist, hence the null test; in that case talkFormFilling alone
    // gives the answer. Either flag is enough to silence the handlers here, so a fill started on
    // the scanning window's side holds them off as well.
    const TfmScanForm *scan = existingFmScanForm();
    return talkFormFilling || (scan && scan->updatingET);
}

/// A stored number with its default when missing or no number.
int talkStoredInt(const core::IniDocument &ini, const QString &section, const char *key, int fallback)
{
    // The ok flag tells a stored 0 from text that is no number: "0" gives 0, " 800 " gives 800
    // after trimming, while an empty, missing or overflowing value gives the fallback.
    bool ok = false;
    const int value = ini.readString(section, QLatin1String(key), QString()).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// The first list holds the Danish captions and the second the English ones. An entry finds its
// control by the name the constructor gave it, and an empty name means the window itself, so a
// renamed or added control needs its entry changed in both lists.
const CaptionTexts &talkCaptionTexts()
{
    using P = CaptionProperty;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid for callers.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Opsætning af \"valgflade\"")},
            {QStringLiteral("lblRows"), P::Caption, QStringLiteral("Rækker")},
            {QStringLiteral("lblCols"), P::Caption, QStringLiteral("Kollonner")},
            {QStringLiteral("lblMargen"), P::Caption, QStringLiteral("Mellemrum")},
            {QStringLiteral("cbLockObjects"), P::Caption, QStringLiteral("Lås skanneobjekterne")},
            {QStringLiteral("btnAdjust"), P::Caption, QStringLiteral("Udfør")},
            {QStringLiteral("btnLuk"), P::Caption, QStringLiteral("Luk")},
            {QStringLiteral("btnSkanning"), P::Caption, QStringLiteral("Indstillinger")},
            {QStringLiteral("btnLyd"), P::Caption, QStringLiteral("Lyd")},
            {QStringLiteral("epSkanning"), P::Caption, QStringLiteral("Skanning")},
            {QStringLiteral("cbNoScan"), P::Caption, QStringLiteral("Ingen skanning")},
            {QStringLiteral("cbStepScan"), P::Caption, QStringLiteral("Rækkeskanning")},
            {QStringLiteral("cbCircle"), P::Caption, QStringLiteral("Cirkelskanning")},
            {QStringLiteral("cbLikeReading"), P::Caption, QStringLiteral("Venstre/Højreskanning")},
            {QStringLiteral("cbFreeStyle"), P::Caption, QStringLiteral("Friskanning")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Luk")},
            {QStringLiteral("lblFrame"), P::Caption, QStringLiteral("Rammebredde")},
            {QStringLiteral("lblBlink"), P::Caption, QStringLiteral("Antal blink")},
            {QStringLiteral("lblSpeed"), P::Caption, QStringLiteral("Varighed (ms)")},
            {QStringLiteral("cbInactiv"), P::Caption, QStringLiteral("Stop ved inaktivitet efter")},
            {QStringLiteral("lblRounds"), P::Caption, QStringLiteral("Omgange (Autostart ved aktivitet)")},
            {QStringLiteral("cbAutoScan"), P::Caption, QStringLiteral("Automatisk skanning")},
            {QStringLiteral("btnBlinkColor"), P::Caption, QStringLiteral("Rammefarve")},
            {QStringLiteral("btnKeyboard"), P::Caption, QStringLiteral("Indstil for tastatur")},
            {QStringLiteral("pnlLyd"), P::Caption, QStringLiteral("Lyd")},
            {QStringLiteral("gbObjectSound"), P::Caption, QStringLiteral("Objektlyd")},
            {QStringLiteral("gbRowSound"), P::Caption, QStringLiteral("Rækkelyd")},
            {QStringLiteral("btnHentLyd"), P::Caption, QStringLiteral("Hent")},
            {QStringLiteral("btnOptagLyd"), P::Caption, QStringLiteral("Optag")},
            {QStringLiteral("btnSlet"), P::Caption, QStringLiteral("Slet")},
            {QStringLiteral("btnOK1"), P::Caption, QStringLiteral("OK")},
            {QStringLiteral("lblRowSound"), P::Caption, QStringLiteral("Vælg rækkenr.")},
            {QStringLiteral("btnHentRowSound"), P::Caption, QStringLiteral("Hent")},
            {QStringLiteral("btnRecRowSound"), P::Caption, QStringLiteral("Optag")},
            {QStringLiteral("btnDeleteRowSound"), P::Caption, QStringLiteral("Slet")},
            {QStringLiteral("btnOK2"), P::Caption, QStringLiteral("OK")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Set up a \"choice board\"")},
            {QStringLiteral("lblRows"), P::Caption, QStringLiteral("Rows")},
            {QStringLiteral("lblCols"), P::Caption, QStringLiteral("Columns")},
            {QStringLiteral("lblMargen"), P::Caption, QStringLiteral("Gap")},
            {QStringLiteral("cbLockObjects"), P::Caption, QStringLiteral("Lock the scan objects")},
            {QStringLiteral("btnAdjust"), P::Caption, QStringLiteral("Create")},
            {QStringLiteral("btnLuk"), P::Caption, QStringLiteral("Close")},
            {QStringLiteral("btnSkanning"), P::Caption, QStringLiteral("Settings")},
            {QStringLiteral("btnLyd"), P::Caption, QStringLiteral("Sound")},
            {QStringLiteral("epSkanning"), P::Caption, QStringLiteral("Scanning")},
            {QStringLiteral("cbNoScan"), P::Caption, QStringLiteral("No scanning")},
            {QStringLiteral("cbStepScan"), P::Caption, QStringLiteral("Row scanning")},
            {QStringLiteral("cbCircle"), P::Caption, QStringLiteral("Circle scanning")},
            {QStringLiteral("cbLikeReading"), P::Caption, QStringLiteral("Left/right scanning")},
            {QStringLiteral("cbFreeStyle"), P::Caption, QStringLiteral("Free scanning")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Close")},
            {QStringLiteral("lblFrame"), P::Caption, QStringLiteral("Frame width")},
            {QStringLiteral("lblBlink"), P::Caption, QStringLiteral("Blinks")},
            {QStringLiteral("lblSpeed"), P::Caption, QStringLiteral("Duration (ms)")},
            {QStringLiteral("cbInactiv"), P::Caption, QStringLiteral("Stop when inactive after")},
            {QStringLiteral("lblRounds"), P::Caption, QStringLiteral("Rounds (autostart on activity)")},
            {QStringLiteral("cbAutoScan"), P::Caption, QStringLiteral("Automatic scanning")},
            {QStringLiteral("btnBlinkColor"), P::Caption, QStringLiteral("Frame colour")},
            {QStringLiteral("btnKeyboard"), P::Caption, QStringLiteral("Set up for keyboard")},
            {QStringLiteral("pnlLyd"), P::Caption, QStringLiteral("Sound")},
            {QStringLiteral("gbObjectSound"), P::Caption, QStringLiteral("Object sound")},
            {QStringLiteral("gbRowSound"), P::Caption, QStringLiteral("Row sound")},
            {QStringLiteral("btnHentLyd"), P::Caption, QStringLiteral("Get")},
            {QStringLiteral("btnOptagLyd"), P::Caption, QStringLiteral("Record")},
            {QStringLiteral("btnSlet"), P::Caption, QStringLiteral("Delete")},
            {QStringLiteral("btnOK1"), P::Caption, QStringLiteral("OK")},
            {QStringLiteral("lblRowSound"), P::Caption, QStringLiteral("Choose row no.")},
            {QStringLiteral("btnHentRowSound"), P::Caption, QStringLiteral("Get")},
            {QStringLiteral("btnRecRowSound"), P::Caption, QStringLiteral("Record")},
            {QStringLiteral("btnDeleteRowSound"), P::Caption, QStringLiteral("Delete")},
            {QStringLiteral("btnOK2"), P::Caption, QStringLiteral("OK")},
        },
    };
    return texts;
}

} // namespace

namespace scanparts {

// The board helpers the memory window shares.

QWidget *boardControl(MainWindowServices &w, const QString &name)
{
    // Walks the main window's linked list from its first node and stops at the first one with this
    // name. The cost grows with the number of objects on each call. Null means that no such object
    // is listed, which callers use as their test for one that is gone.
    for (PMyObject node = w.FirstObject(); node; node = node->PNext)
        if (node->Navn == name)
            return node->AObject;
    return nullptr;
}

/// The board's size refusal, translated.
void sayBoardMisfit(core::ChoiceBoardMisfit misfit)
{
    // Both is a case of its own, so a board too large in two directions gets one message and not
    // two. None says nothing, so a caller may pass on a result without testing it first.
    switch (misfit) {
    case core::ChoiceBoardMisfit::Both:
        core::dialogs().information(translated(u"Det valgte er for stort både i \"højden\" og i \"bredden\".\n"
                                               u"Juster \"mellemrummet\" og/eller højden og bredden på objektet."));
        break;
    case core::ChoiceBoardMisfit::TooWide:
        core::dialogs().information(
            translated(u"Det valgte er for \"bredt\" til skærmen.\nJuster \"mellemrummet\" og/eller bredden på objektet."));
        break;
    case core::ChoiceBoardMisfit::TooHigh:
        core::dialogs().information(
            translated(u"Det valgte er for \"højt\" til skærmen.\nJuster \"mellemrummet\" og/eller højden på objektet."));
        break;
    case core::ChoiceBoardMisfit::None:
        break;
    }
}

/// Stores a board object's keys with the writer of its kind.
void writeBoardObjectKeys(const core::IniDocument &ini, const QString &name, QWidget *control)
{
    // The kind comes from the name and the project together, not from the control's class. A kind
    // without a branch here stores nothing.
    const QString kind = core::ObjectKindFromName(name, ini);
    if (kind == QLatin1String("knap")) {
        WriteButtonObjectKeys(control);
    } else if (kind == QLatin1String("billede")) {
        WriteImageObjectKeys(control);
    } else if (kind == QLatin1String("gif")) {
        WriteGifObjectKeys(control);
    } else if (kind == QLatin1String("flash")) {
        WriteFlashObjectKeys(control);
    } else if (kind == QLatin1String("video")) {
        WriteVideoObjectKeys(control);
    } else if (kind == QLatin1String("tekst")) {
        WriteTextFieldObjectKeys(control);
        // Unlike the other writers, this one is not told which control it concerns.
        // BuildChoiceBoard selects the object before it gets here.
        WriteTextFieldColor();
    } else if (kind == QLatin1String("shape") || kind == QLatin1String("hotspot")) {
        WriteShapeObjectKeys(control);
    }
}

// Grows the list to the wanted number of cells by copying its first object once and pasting
// repeatedly. With 2 names and 6 cells it pastes 4 times, and each new name goes to the end, so
// the order of selection is kept. The list must not be empty. After a paste the paste flag is left
// set, on success and on failure, and the caller has to clear it. On false, the list still holds
// the copies made so far.
bool pasteCopiesOfFirst(MainWindowServices &w, QStringList &list, qsizetype cells,
                        const std::function<void(const QString &copy, QWidget *control)> &onCopy)
{
    const QString original = list.first();
    // The original becomes the whole selection before the copy is taken; otherwise the other
    // chosen objects would still be selected when the copy button's handler runs.
    w.setMeSelectList({original});
    SelectObjectByName(original);
    // Removed from the original itself, not just from its copies, so the first object loses this
    // key in the project for good.
    w.ProjectIni().deleteKey(original, QStringLiteral("SkiftTil"));
    Tools1()->btnCopyClick();
    for (qsizetype made = list.size(); made < cells; ++made) {
        // The paste guards itself with the flag; between pastes it holds off the page's refresh.
        w.setPasteInProgress(false);
        Tools1()->btnPasteClick();
        w.setPasteInProgress(true);
        // Lets events queued by the paste run while the flag is set, before the paste list is
        // read. The author's clicks can get through here too, which is why BuildChoiceBoard
        // disables its button beforehand.
        QCoreApplication::processEvents();
        const QStringList pasted = w.mePasteList();
        // The newest paste is taken to be the last name in the list. An empty list gives an empty
        // name, hence no control, and the loop ends as a failed copy.
        const QString copy = pasted.isEmpty() ? QString() : pasted.last();
        QWidget *control = copy.isEmpty() ? nullptr : boardControl(w, copy);
        // A paste that names an object already on the board made nothing new.
        if (!control || list.contains(copy))
            return false;
        w.ProjectIni().deleteKey(copy, QStringLiteral("SkiftTil"));
        // Called before the name joins the list, and only for a copy whose control was found. An
        // empty function is allowed, as BuildChoiceBoard shows by passing none.
        if (onCopy)
            onCopy(copy, control);
        list << copy;
    }
    return true;
}

QSize boardCellSize(MainWindowServices &w, const QStringList &list)
{
    // Names without a control are skipped, so there may be fewer sizes than names, or none.
    QList<QSize> sizes;
    for (const QString &name : list)
        if (const QWidget *control = boardControl(w, name))
            sizes << control->size();
    return core::ChoiceBoardCellSize(sizes);
}

} // namespace scanparts

// Builds the controls, then connects them, then sets the captions. The captions come last because
// they are applied to controls by name, so the controls must already exist.
TfmTalk::TfmTalk(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmTalk"));
    auto *layout = new QVBoxLayout(this);

    auto *board = new QGridLayout;
    lblRows = scanparts::named(new QLabel(this), "lblRows");
    seRows = scanparts::spin(this, "seRows", 1, 100, 1);
    seRows->setValue(kTalkDefaultRows);
    lblCols = scanparts::named(new QLabel(this), "lblCols");
    seCols = scanparts::spin(this, "seCols", 1, 100, 1);
    seCols->setValue(kTalkDefaultCols);
    lblMargen = scanparts::named(new QLabel(this), "lblMargen");
    seMargen = scanparts::spin(this, "seMargen", 0, 10000, 5);
    seMargen->setValue(kTalkDefaultGap);
    cbLockObjects = scanparts::named(new QCheckBox(this), "cbLockObjects");
    // Matches the default that LoadScanSettings uses for a page that has no stored lock choice.
    cbLockObjects->setChecked(true);
    btnAdjust = scanparts::button(this, "btnAdjust");
    btnSkanning = scanparts::button(this, "btnSkanning");
    btnLyd = scanparts::button(this, "btnLyd");
    btnLuk = scanparts::button(this, "btnLuk");
    btnHelp = scanparts::named(new QToolButton(this), "btnHelp");
    btnHelp->setText(QStringLiteral("?"));
    board->addWidget(lblRows, 0, 0);
    board->addWidget(seRows, 0, 1);
    board->addWidget(lblCols, 1, 0);
    board->addWidget(seCols, 1, 1);
    board->addWidget(lblMargen, 2, 0);
    board->addWidget(seMargen, 2, 1);
    board->addWidget(cbLockObjects, 3, 0, 1, 2);
    board->addWidget(btnAdjust, 0, 2);
    board->addWidget(btnSkanning, 1, 2);
    board->addWidget(btnLyd, 2, 2);
    board->addWidget(btnLuk, 3, 2);
    board->addWidget(btnHelp, 3, 3);
    layout->addLayout(board);

    epSkanning = scanparts::named(new QGroupBox(this), "epSkanning");
    auto *scan = new QGridLayout(epSkanning);
    cbNoScan = scanparts::named(new QCheckBox(epSkanning), "cbNoScan");
    cbStepScan = scanparts::named(new QCheckBox(epSkanning), "cbStepScan");
    cbCircle = scanparts::named(new QCheckBox(epSkanning), "cbCircle");
    cbLikeReading = scanparts::named(new QCheckBox(epSkanning), "cbLikeReading");
    cbFreeStyle = scanparts::named(new QCheckBox(epSkanning), "cbFreeStyle");
    btnClose = scanparts::button(epSkanning, "btnClose");
    lblFrame = scanparts::named(new QLabel(epSkanning), "lblFrame");
    seFrame = scanparts::spin(epSkanning, "seFrame", 0, 200, 5);
    cbAutoScan = scanparts::named(new QCheckBox(epSkanning), "cbAutoScan");
    btnBlinkColor = scanparts::button(epSkanning, "btnBlinkColor");
    btnKeyboard = scanparts::button(epSkanning, "btnKeyboard");
    pnlAutoScan = scanparts::named(new QWidget(epSkanning), "pnlAutoScan");
    auto *automatic = new QGridLayout(pnlAutoScan);
    automatic->setContentsMargins(0, 0, 0, 0);
    lblBlink = scanparts::named(new QLabel(pnlAutoScan), "lblBlink");
    seBlink = scanparts::spin(pnlAutoScan, "seBlink", 0, 100, 1);
    lblSpeed = scanparts::named(new QLabel(pnlAutoScan), "lblSpeed");
    seScanspeed = scanparts::spin(pnlAutoScan, "seScanspeed", 0, 60000, 200);
    cbInactiv = scanparts::named(new QCheckBox(pnlAutoScan), "cbInactiv");
    seInactiv = scanparts::spin(pnlAutoScan, "seInactiv", 0, 1000, 1);
    lblRounds = scanparts::named(new QLabel(pnlAutoScan), "lblRounds");
    automatic->addWidget(lblBlink, 0, 0);
    automatic->addWidget(seBlink, 0, 1);
    automatic->addWidget(lblSpeed, 0, 2);
    automatic->addWidget(seScanspeed, 0, 3);
    automatic->addWidget(cbInactiv, 1, 0, 1, 2);
    automatic->addWidget(seInactiv, 1, 2);
    automatic->addWidget(lblRounds, 1, 3);
    scan->addWidget(cbNoScan, 0, 0);
    scan->addWidget(cbStepScan, 1, 0);
    scan->addWidget(cbCircle, 2, 0);
    scan->addWidget(cbLikeReading, 3, 0);
    scan->addWidget(cbFreeStyle, 4, 0);
    scan->addWidget(lblFrame, 0, 1);
    scan->addWidget(seFrame, 0, 2);
    scan->addWidget(cbAutoScan, 1, 1);
    scan->addWidget(btnBlinkColor, 2, 1);
    scan->addWidget(btnKeyboard, 3, 1);
    scan->addWidget(pnlAutoScan, 5, 0, 1, 3);
    scan->addWidget(btnClose, 6, 2);
    layout->addWidget(epSkanning);

    pnlLyd = scanparts::named(new QGroupBox(this), "pnlLyd");
    auto *sound = new QHBoxLayout(pnlLyd);
    gbObjectSound = scanparts::named(new QGroupBox(pnlLyd), "gbObjectSound");
    auto *objectSound = new QHBoxLayout(gbObjectSound);
    btnHentLyd = scanparts::button(gbObjectSound, "btnHentLyd");
    btnOptagLyd = scanparts::button(gbObjectSound, "btnOptagLyd");
    btnSlet = scanparts::button(gbObjectSound, "btnSlet");
    btnOK1 = scanparts::button(gbObjectSound, "btnOK1");
    for (QPushButton *b : {btnHentLyd, btnOptagLyd, btnSlet, btnOK1})
        objectSound->addWidget(b);
    gbRowSound = scanparts::named(new QGroupBox(pnlLyd), "gbRowSound");
    auto *rowSound = new QHBoxLayout(gbRowSound);
    lblRowSound = scanparts::named(new QLabel(gbRowSound), "lblRowSound");
    // Only row 1 can be chosen until btnLydClick raises the maximum to the page's row count.
    seRowSound = scanparts::spin(gbRowSound, "seRowSound", 1, 1, 1);
    btnHentRowSound = scanparts::button(gbRowSound, "btnHentRowSound");
    btnRecRowSound = scanparts::button(gbRowSound, "btnRecRowSound");
    btnDeleteRowSound = scanparts::button(gbRowSound, "btnDeleteRowSound");
    btnOK2 = scanparts::button(gbRowSound, "btnOK2");
    rowSound->addWidget(lblRowSound);
    rowSound->addWidget(seRowSound);
    for (QPushButton *b : {btnHentRowSound, btnRecRowSound, btnDeleteRowSound, btnOK2})
        rowSound->addWidget(b);
    sound->addWidget(gbObjectSound);
    sound->addWidget(gbRowSound);
    layout->addWidget(pnlLyd);
    // Both groups start hidden; their buttons in the upper part open them one at a time.
    epSkanning->hide();
    pnlLyd->hide();

    // Connecting after all controls are made keeps the setting of ranges and starting values above
    // from reaching a handler.
    connect(btnAdjust, &QPushButton::clicked, this, [this] { BuildChoiceBoard(); });
    connect(btnLuk, &QPushButton::clicked, this, [this] { close(); });
    connect(btnSkanning, &QPushButton::clicked, this, [this] { btnSkanningClick(); });
    connect(btnLyd, &QPushButton::clicked, this, [this] { btnLydClick(); });
    connect(btnHelp, &QToolButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("22")); });
    connect(btnClose, &QPushButton::clicked, this, [this] { epSkanning->hide(); });
    // The boxes use clicked, which Qt sends for the author's action but not for setChecked, so
    // LoadScanSettings can tick them without starting these handlers. The spin boxes below use
    // valueChanged, which setValue does send; they depend on the talkUpdating test instead.
    connect(cbNoScan, &QCheckBox::clicked, this, [this] { cbNoScanClick(); });
    connect(cbStepScan, &QCheckBox::clicked, this, [this] { cbStepScanClick(); });
    connect(cbCircle, &QCheckBox::clicked, this, [this] { cbCircleClick(); });
    connect(cbLikeReading, &QCheckBox::clicked, this, [this] { cbLikeReadingClick(); });
    connect(cbFreeStyle, &QCheckBox::clicked, this, [this] { cbFreeStyleClick(); });
    connect(cbLockObjects, &QCheckBox::clicked, this, [this](bool on) { cbLockObjectsClick(on); });
    connect(seFrame, &QSpinBox::valueChanged, this, [this] { seFrameChange(); });
    connect(seBlink, &QSpinBox::valueChanged, this, [this] { seBlinkChange(); });
    connect(seScanspeed, &QSpinBox::valueChanged, this, [this] { seScanspeedChange(); });
    connect(seInactiv, &QSpinBox::valueChanged, this, [this] { seInactivChange(); });
    connect(cbInactiv, &QCheckBox::clicked, this, [this](bool on) { cbInactivClick(on); });
    connect(cbAutoScan, &QCheckBox::clicked, this, [] {
        if (!talkUpdating())
            fmScanForm()->cbAutoScanClick();
    });
    connect(btnBlinkColor, &QPushButton::clicked, this, [] { ChooseScanBlinkColor(); });
    connect(btnKeyboard, &QPushButton::clicked, this, [] { SideDesign()->showTab(QStringLiteral("Tastatur")); });
    connect(btnHentLyd, &QPushButton::clicked, this, [this] { btnHentLydClick(); });
    connect(btnOptagLyd, &QPushButton::clicked, this, [this] { btnOptagLydClick(); });
    connect(btnSlet, &QPushButton::clicked, this, [this] { btnSletClick(); });
    connect(btnHentRowSound, &QPushButton::clicked, this, [this] { btnHentRowSoundClick(); });
    connect(btnRecRowSound, &QPushButton::clicked, this, [this] { btnRecRowSoundClick(); });
    connect(btnDeleteRowSound, &QPushButton::clicked, this, [this] { btnDeleteRowSoundClick(); });
    // OK only closes the group. The sound buttons act at once, so nothing is waiting to be stored.
    connect(btnOK1, &QPushButton::clicked, this, [this] { pnlLyd->hide(); });
    connect(btnOK2, &QPushButton::clicked, this, [this] { pnlLyd->hide(); });

    TranslateTalkForm();
}

TfmTalk::~TfmTalk() = default;

void TfmTalk::TranslateTalkForm()
{
    // Runs from the constructor and again through the caption routine that fmTalk registers, so it
    // must be repeatable and may touch nothing but texts.
    ApplyCaptionTexts(this, talkCaptionTexts());
}

void TfmTalk::showEvent(QShowEvent *event)
{
    // Refills the window each time it is shown, because the current page or its settings may have
    // changed while it was hidden. The scanning group is closed again as well.
    QWidget::showEvent(event);
    LoadScanSettings();
    epSkanning->hide();
}

void TfmTalk::keyPressEvent(QKeyEvent *event)
{
    // Keys pressed while this window has the focus are passed to the main window, so its shortcuts
    // go on working. The base class is not called, and it is the base class that would mark the
    // event as ignored; unless the main window does that, the key goes no further.
    if (MainWindowServices *w = mainWindow())
        w->FormKeyDown(event);
}

void TfmTalk::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyUp(event);
}

void TfmTalk::btnSkanningClick()
{
    // The two groups replace each other: opening this one closes the sound group, and btnLydClick
    // does the reverse.
    pnlLyd->hide();
    epSkanning->show();
    LoadAutoScanSetting();
}

void TfmTalk::btnLydClick()
{
    epSkanning->hide();
    // The limit follows the current page's stored row count, or 3 when the page has no board.
    // Without a live main window the old limit stays. The value goes back to 1 afterwards, so a
    // row chosen on a page with more rows is not carried over.
    if (MainWindowServices *w = scanparts::liveMainWindow())
        seRowSound->setMaximum(core::ReadChoiceBoardCount(w->ProjectIni(), scanparts::currentPageSection(*w), QStringLiteral("ScRows"),
                                                          kTalkScanTypeDefaultCount));
    seRowSound->setValue(1);
    pnlLyd->show();
}

// ---- The board ----

void TfmTalk::BuildChoiceBoard()
{
    // Works in three stages: settle which objects make up the board, check that they fit, then
    // fill up, move and store. The early refusals come before the first paste, so apart from a
    // template button just created, a refused build leaves the objects as they were.
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w || !w->Form())
        return;
    core::IniDocument &ini = w->ProjectIni();
    const core::ChoiceBoardShape shape{seRows->value(), seCols->value(), seMargen->value()};
    // One object per cell: 2 rows of 3 need 6. From the first paste onwards the list is brought to
    // exactly this length, and the placing loop relies on it.
    const int cells = shape.rows * shape.cols;
    const QSize area = w->Form()->size();
    // Whatever way the build ends, the author can build again and pastes refresh the page.
    const auto restore = qScopeGuard([this, w] {
        btnAdjust->setEnabled(true);
        w->setPasteInProgress(false);
    });

    // The selection is narrowed to objects on the page, each taken once, in the order chosen. A
    // selection of A, B, A, C where B is gone becomes A, C.
    const QStringList onPage = w->meObject();
    QStringList list;
    // Names of objects that have gone since they were selected take no cell.
    for (const QString &name : w->meSelectList())
        if (onPage.contains(name) && !list.contains(name))
            list << name;

    // A multi-selection leaves no single selected control, so the template is made only
    // when nothing at all is chosen; chosen objects of any kind are laid out as they are.
    if (list.isEmpty() && IsButtonSelected()) {
        list = {SelectedObjectName()};
    } else if (list.isEmpty()) {
        int side = core::ChoiceBoardTemplateSide(shape, w->Form()->frameGeometry().height(), area);
        // Below 1 there is no room for even the smallest square cell at this row count, column
        // count and gap. The template check then tells which direction is at fault, and nothing
        // has been created yet.
        if (side < 1) {
            scanparts::sayBoardMisfit(core::ChoiceBoardTemplateMisfit(shape, area));
            return;
        }
        // A press on a cell under a page-turn arrow turns the page instead: the board is made
        // of cells small enough to leave the arrows of every screen free.
        if (const int clear = core::ChoiceBoardSideClearOf(shape, area, side, PageTurnArrowAreas()); clear >= 1)
            side = clear;
        else
            SayTargetsUnderArrows(false);
        // May return null. The list then stays empty, and the tests below decide: a page without
        // objects and a page with several get a message, while a page with a single object uses
        // that one.
        QWidget *made = CreateButtonObject(side, side, true);
        if (made) {
            const QString name = made->objectName();
            ini.writeInteger(name, QStringLiteral("Color"), core::clBtnFace);
            ini.writeInteger(name, QStringLiteral("MouseOverColor"), core::clBtnFace);
            // The caption is emptied in the project and on the button, so that the two agree when
            // the keys are written and when the button serves as the pattern for the copies.
            ini.writeString(name, QStringLiteral("Caption"), QString());
            if (auto *button = qobject_cast<controls::TZelbutton *>(made))
                button->setCaption(QString());
            WriteButtonObjectKeys(made);
            list = {name};
            w->setMeSelectList(list);
        }
    }

    // Read again rather than reusing the earlier list, since a template button may have been added
    // in the meantime.
    const QStringList objects = w->meObject();
    if (objects.isEmpty()) {
        talkInform(u"Opret et objekt, der skal være \"skabelon\" for øvrige objekter f.eks. knap");
        return;
    }
    // A lone object is the template whether or not it is selected. This test comes first, so a
    // page with one object on a 2 by 3 board gets its 5 copies without the notice about too few
    // objects.
    if (objects.size() == 1) {
        list = objects;
    } else if (list.size() > cells) {
        // Refuses rather than dropping the surplus, because which objects to leave out is the
        // author's choice: 7 selected for 2 by 3 stops here.
        talkInform(u"NB!!  Der er valg flere objekter end nødvendigt i forhold til \"kolonne/rækkeantallet\"\n"
                   u"Slet/fravælg nogen af dem eller juster \"kolonne/rækkeantallet\"");
        return;
    } else if (list.isEmpty()) {
        talkInform(u"NB!!   Vælg først de objekter der skal justeres.\nDeres placering afhænger af den rækkefølge de "
                   u"er valgt. (Vælg med \"Shift+Museklik\")\nHvis der er valgt færre end \"kolonne/rækkeantallet\" "
                   u"angiver, bliver der automatisk oprettet flere!");
        return;
    } else if (list.size() < cells) {
        // Only a notice; the build goes on and the missing cells are pasted further down.
        talkInform(u"NB!!  Der er valgt/oprettet for få objekter i forhold til \"kolonne/rækkeantallet\"\nDer bliver "
                   u"automatisk oprettet flere!");
    }

    // Pasting runs the event loop, so a second click could otherwise start another build inside
    // this one. The guard above enables the button again on every way out.
    btnAdjust->setEnabled(false);
    if (!SelectObjectByName(list.first()))
        return;
    const QWidget *first = w->SelectObject().Ctrl;
    if (!first)
        return;
    // The first object stands for a cell, since the copies are made from it. Testing before the
    // pastes means that a board too large for the page does not leave it full of copies.
    const core::ChoiceBoardMisfit misfit = core::ChoiceBoardFit(shape, area, first->size());
    if (misfit != core::ChoiceBoardMisfit::None) {
        scanparts::sayBoardMisfit(misfit);
        return;
    }

    // Lives until the method returns and so spans the pastes and all key writing below. Being
    // declared after the guard, it is destroyed before it, while the button is still disabled.
    ProjectFileWriteBatch oneWrite;
    if (list.size() < cells) {
        if (!scanparts::pasteCopiesOfFirst(*w, list, cells, {})) {
            // The copies made so far stay on the page, and no board measures are stored, so the
            // page keeps those of any earlier board.
            talkInform(u"Kopieringen af objektet mislykkedes. Valgfladen blev ikke færdig.");
            return;
        }
        // The flag has to be cleared before the events run, so that the refresh held off during
        // the pastes can take place now. The selection is widened first to cover the new copies
        // too.
        w->setPasteInProgress(false);
        w->setMeSelectList(list);
        QCoreApplication::processEvents();
    }

    // Measured only now, so that the pasted copies count as well as the objects chosen.
    const QSize cell = scanparts::boardCellSize(*w, list);
    const QPoint topLeft = core::ChoiceBoardFirstCell(shape, area, cell);

    // Cell numbers are cleared from every component with a section in the project, not just from
    // the new board's objects. If 4 objects of an old 3 by 3 board form a new 2 by 2 one, the
    // other 5 would otherwise keep numbers that clash with the new cells.
    for (const QObject *component : w->components()) {
        const QString name = component->objectName();
        if (name.isEmpty() || !ini.sectionExists(name))
            continue;
        ini.deleteKey(name, QStringLiteral("RowNumber"));
        ini.deleteKey(name, QStringLiteral("ColNumber"));
    }

    // Compared with the stored caption in the language now in use. A button still carrying this
    // prompt is emptied, while a caption the author wrote is kept.
    const QString placeholder = scanparts::translated(u"Dobbeltklik for at ændre tekst og farve");
    // Places and names run in parallel: entry i of one belongs to entry i of the other, which is
    // why the order of selection decides where an object lands.
    const QList<core::ChoiceBoardPlace> places = core::ChoiceBoardPlaces(int(list.size()), shape, topLeft, cell);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &name = list.at(i);
        const core::ChoiceBoardPlace &place = places.at(i);
        if (SelectObjectByName(name)) {
            QWidget *control = w->SelectObject().Ctrl;
            ini.writeInteger(name, QStringLiteral("RowNumber"), place.row);
            ini.writeInteger(name, QStringLiteral("ColNumber"), place.col);
            // The move comes before the keys are written, so that the writer is handed the control
            // at its new place.
            control->move(place.topLeft);
            if (auto *button = qobject_cast<controls::TZelbutton *>(control);
                button && ini.readString(name, QStringLiteral("Caption"), QString()) == placeholder) {
                ini.writeString(name, QStringLiteral("Caption"), QString());
                button->setCaption(QString());
            }
            scanparts::writeBoardObjectKeys(ini, name, control);
        }
        // Stands outside the selection test, so an object that could not be selected is locked
        // too.
        ini.writeBool(name, QStringLiteral("Locked"), true);
    }
    // ScRows, ScCols and ScMargen are what this window reads back later: for its own boxes, for
    // the highest row that can have a sound, and for deciding whether row or circle scanning is
    // possible.
    const QString page = scanparts::currentPageSection(*w);
    ini.writeInteger(page, QStringLiteral("ScMostTop"), topLeft.y());
    ini.writeInteger(page, QStringLiteral("ScMostLeft"), topLeft.x());
    ini.writeInteger(page, QStringLiteral("ScWidth"), cell.width());
    ini.writeInteger(page, QStringLiteral("ScHeight"), cell.height());
    ini.writeInteger(page, QStringLiteral("HFactor"), 0);
    ini.writeInteger(page, QStringLiteral("ScMargen"), shape.gap);
    ini.writeInteger(page, QStringLiteral("ScRows"), shape.rows);
    ini.writeInteger(page, QStringLiteral("ScCols"), shape.cols);
    WriteProjectFile();
    w->DeselectAllObjects();
}

// ---- Scan types ----

void TfmTalk::writeScanType(const char *type)
{
    // A null type means no scanning: the key is removed instead of being given a value, and
    // readers here treat a missing ScanType as NoScan.
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const QString page = scanparts::currentPageSection(*w);
    ini.deleteKey(page, QStringLiteral("ScanType"));
    // Dropped on every change of type, so that the value stored under the former type does not
    // live on under the new one.
    ini.deleteKey(page, QStringLiteral("SkanObjstr"));
    if (type)
        ini.writeString(page, QStringLiteral("ScanType"), QLatin1String(type));
    WriteProjectFile();
}

void TfmTalk::cbNoScanClick()
{
    // Besides clearing the stored type, it empties the running scanner's object and sets its mode
    // to 0, so the change takes effect at once and not just in the project.
    if (talkUpdating())
        return;
    writeScanType(nullptr);
    if (ScanningServices *scan = scanning()) {
        scan->setLbScanObject({});
        scan->setScanMode(0);
    }
    // The boxes act as one choice although each is a plain check box. Clicking a ticked box
    // unticks it, and reloading from the project ticks it again and unticks the others.
    LoadScanSettings();
}

void TfmTalk::cbStepScanClick()
{
    // Needs at least 2 rows and 2 columns. A 1 by 6 or a 6 by 1 board is refused with a pointer to
    // left/right scanning, and the stored type stays as it was. A page without a board counts as 3
    // by 3 and is let through.
    MainWindowServices *w = scanparts::liveMainWindow();
    if (talkUpdating() || !w)
        return;
    const QString page = scanparts::currentPageSection(*w);
    if (core::ReadChoiceBoardCount(w->ProjectIni(), page, QStringLiteral("ScRows"), kTalkScanTypeDefaultCount) == 1) {
        cbStepScan->setChecked(false);
        talkInform(u"Der er kun en række. \"Rækkeskanning\" kan ikke benyttes!\nBenyt \"Venstre/Højreskanning\"");
    } else if (core::ReadChoiceBoardCount(w->ProjectIni(), page, QStringLiteral("ScCols"), kTalkScanTypeDefaultCount)
               == 1) {
        cbStepScan->setChecked(false);
        talkInform(u"Der er kun en kolonne. \"Rækkeskanning\" kan ikke benyttes!\nBenyt \"Venstre/Højreskanning\"");
    } else {
        writeScanType("ScanRows");
        if (ScanningServices *scan = scanning())
            scan->setScanMode(3);
    }
    // Runs after a refusal too, so that the box of the type still stored gets its tick back.
    LoadScanSettings();
}

void TfmTalk::cbCircleClick()
{
    // Keeps the same limit as row scanning: with a single row or column there is no ring to go
    // round.
    MainWindowServices *w = scanparts::liveMainWindow();
    if (talkUpdating() || !w)
        return;
    const QString page = scanparts::currentPageSection(*w);
    if (core::ReadChoiceBoardCount(w->ProjectIni(), page, QStringLiteral("ScRows"), kTalkScanTypeDefaultCount) == 1) {
        cbCircle->setChecked(false);
        talkInform(u"Der er kun en række. \"Cirkelskanning\" kan ikke benyttes!\nBenyt \"Venstre/Højreskanning\"");
        LoadScanSettings();
        return;
    }
    if (core::ReadChoiceBoardCount(w->ProjectIni(), page, QStringLiteral("ScCols"), kTalkScanTypeDefaultCount) == 1) {
        cbCircle->setChecked(false);
        talkInform(u"Der er kun en kolonne. \"Cirkelskanning\" kan ikke benyttes!\nBenyt \"Venstre/Højreskanning\"");
        LoadScanSettings();
        return;
    }
    writeScanType("InCircle");
    LoadScanSettings();
    // Shown after the type is stored, as advice only. On a 3 by 3 board the ring is 8 cells and
    // the middle one is left out; a 2 by 3 board has no middle.
    talkInform(u"Der \"skannes\" kun i kanten.\nSlet eventuelt hvis der er objekter i midten!!");
}

void TfmTalk::cbLikeReadingClick()
{
    // Has no test of rows or columns: this is the type that the other two recommend for a single
    // row or column.
    if (talkUpdating())
        return;
    writeScanType("LikeReading");
    LoadScanSettings();
}

void TfmTalk::cbFreeStyleClick()
{
    if (talkUpdating())
        return;
    // Writes no type itself; the choice is handed over to the scanning window. The tick left by
    // the click is corrected the next time this window is shown, when the stored type is read.
    close();
    TfmScanForm *scanner = fmScanForm();
    scanner->show();
    scanner->raise();
}

void TfmTalk::cbLockObjectsClick(bool checked)
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (talkUpdating() || !w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    // Ticking stores only the page's choice. Unticking also unlocks the page's objects, since
    // BuildChoiceBoard has stored a lock on each of them.
    ini.writeBool(scanparts::currentPageSection(*w), QStringLiteral("LockScanObjects"), checked);
    if (!checked)
        core::UnlockPageObjects(ini, w->meObject());
    WriteProjectFile();
    if (!checked)
        talkInform(u"Hvis du flytter \"skanneobjekterne\" fungerer \"skanneren\" ikke korrekt.\nDu kan evt. bruge "
                   u"\"friskanneren i stedet!");
    LoadScanSettings();
}

// ---- Sounds ----

void TfmTalk::btnHentLydClick()
{
    // All three object sound buttons work on the object now selected and its MusInd event, so
    // without a selection they ask for one and do nothing more.
    if (!IsAnyObjectSelected()) {
        talkInform(u"Klik først på et objekt");
        return;
    }
    actionEditorNeighbours().AttachEventSound(QStringLiteral("MusInd"), SelectedObjectName());
}

void TfmTalk::btnOptagLydClick()
{
    if (!IsAnyObjectSelected()) {
        talkInform(u"Klik først på et objekt");
        return;
    }
    actionEditorNeighbours().RecordEventSound(QStringLiteral("MusInd"), SelectedObjectName());
}

void TfmTalk::btnSletClick()
{
    if (!IsAnyObjectSelected()) {
        talkInform(u"Klik først på et objekt");
        return;
    }
    actionEditorNeighbours().DeleteEventSound(QStringLiteral("MusInd"), SelectedObjectName());
}

bool TfmTalk::rowSoundAllowed() const
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return false;
    // A page without a stored type reads as NoScan and is refused, so a row sound can be set only
    // once row scanning is chosen. A missing main window refuses without a message.
    if (w->ProjectIni().readString(scanparts::currentPageSection(*w), QStringLiteral("ScanType"), QStringLiteral("NoScan"))
        != QLatin1String("ScanRows")) {
        talkInform(u"Rækkeskanning ikke valgt");
        return false;
    }
    return true;
}

bool TfmTalk::rowSoundFileFree() const
{
    // Returns true when no other page's row leads to the same file name, and otherwise the
    // author's answer. On page 23 with row 1 the stem is "123"; if page 3 has 12 rows or more, its
    // row 12 also gives "123" and the question is put.
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return false;
    const core::IniDocument &ini = w->ProjectIni();
    const int page = w->CurrentPage();
    // The file is named by the row's digits followed by the page's, so row 1 of page 23
    // and row 12 of page 3 share one file; projects keep that name, so the author is asked.
    const QString stem = QString::number(seRowSound->value()) + QString::number(page);
    for (const QString &section : ini.readSections()) {
        bool isPage = false;
        // Only sections named Side plus a number are pages: "Side12" gives 12, while a name with
        // other text after Side fails the conversion and is skipped. The current page is left out
        // because two of its own rows cannot share a stem.
        const int other = section.startsWith(QLatin1String("Side")) ? section.mid(4).toInt(&isPage) : 0;
        if (!isPage || other == page || !ini.valueExists(section, QStringLiteral("ScRows")))
            continue;
        // The fallback is 0 here, not 3, so that no clash is reported for rows that are not
        // stored.
        const int rows = core::ReadChoiceBoardCount(ini, section, QStringLiteral("ScRows"), 0);
        for (int row = 1; row <= rows; ++row) {
            if (QString::number(row) + QString::number(other) != stem)
                continue;
            const QString question = core::TranslateText(QStringLiteral(
                                         "Lydfilen for denne række bruges også af række %1 på side %2. Vil du "
                                         "fortsætte?"))
                                         .arg(row)
                                         .arg(other);
            // The first clash settles the matter, so the author is asked once at most.
            return core::dialogs().question(question, core::TranslateText(QStringLiteral("Rækkelyd")));
        }
    }
    return true;
}

void TfmTalk::btnHentRowSoundClick()
{
    // The order matters: the question about a shared file is asked only when row scanning is
    // chosen. The row is not passed along; code elsewhere can get it from ChoiceBoardRowSound.
    if (rowSoundAllowed() && rowSoundFileFree())
        actionEditorNeighbours().AttachEventSound(QStringLiteral("RowSound"), QString());
}

void TfmTalk::btnRecRowSoundClick()
{
    if (rowSoundAllowed() && rowSoundFileFree())
        actionEditorNeighbours().RecordEventSound(QStringLiteral("RowSound"), QString());
}

void TfmTalk::btnDeleteRowSoundClick()
{
    if (rowSoundAllowed())
        actionEditorNeighbours().DeleteEventSound(QStringLiteral("RowSound"), QStringLiteral("na"));
}

// ---- Timing, handed to the scanning window ----

void TfmTalk::seFrameChange()
{
    // The scanning window has the matching handler, so storing is kept in one place for both
    // windows. Without the test, each setValue in LoadScanSettings would come back as if the
    // author had typed it.
    if (!talkUpdating())
        fmScanForm()->seFrameChange(seFrame->value());
}

void TfmTalk::seBlinkChange()
{
    if (!talkUpdating())
        fmScanForm()->seBlinkChange(seBlink->value());
}

void TfmTalk::seScanspeedChange()
{
    if (!talkUpdating())
        fmScanForm()->seScanspeedChange(seScanspeed->value());
}

void TfmTalk::seInactivChange()
{
    if (!talkUpdating())
        fmScanForm()->seInactivChange(seInactiv->value());
}

void TfmTalk::cbInactivClick(bool checked)
{
    if (!talkUpdating())
        fmScanForm()->cbInactivClick(checked);
}

// ---- Filling both windows ----

void LoadScanSettings()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    TfmScanForm *scan = existingFmScanForm();
    TfmTalk *talk = existingFmTalk();
    // One of the two windows is enough. Neither is created here, so loading a project does not
    // bring up a set-up window.
    if (!w || (!scan && !talk))
        return;
    const core::IniDocument &ini = w->ProjectIni();
    const QString page = scanparts::currentPageSection(*w);
    // The earlier state is remembered, so a call made during another fill does not end that one's
    // protection when it returns.
    const bool wasFilling = talkFormFilling;
    talkFormFilling = true;
    if (scan)
        scan->updatingET = true;
    // Runs on the early return for a missing talk window too; a flag left set would make the
    // change handlers ignore the author from then on.
    const auto done = qScopeGuard([scan, wasFilling] {
        talkFormFilling = wasFilling;
        if (scan)
            scan->updatingET = false;
    });

    // The frame width belongs to the page, while blinks, rounds, speed and the stop choice lie in
    // the Skanner section and are shared by all pages. With nothing stored the values are 10, 4,
    // 5, 800 and on.
    const int frame = talkStoredInt(ini, page, "SkanObjRammeBredde", 10);
    const int blinks = talkStoredInt(ini, QStringLiteral("Skanner"), "SkanObjAntalBlink", 4);
    const bool stopOnNoAction = ini.readBool(QStringLiteral("Skanner"), QStringLiteral("StopOnNoAction"), true);
    const int rounds = talkStoredInt(ini, QStringLiteral("Skanner"), "RoundsOfInactivity", 5);
    const int speed = talkStoredInt(ini, QStringLiteral("Skanner"), "ScanSpeed", 800);
    if (scan) {
        scan->seFrame->setValue(frame);
        scan->seBlink->setValue(blinks);
        scan->cbInactiv->setChecked(stopOnNoAction);
        scan->seInactiv->setValue(rounds);
        scan->seScanspeed->setValue(speed);
        scan->cbAwaitPageSound->setChecked(ini.readBool(page, QStringLiteral("WaitForPS"), true));
    }
    if (!talk)
        return;
    const QString type = ini.readString(page, QStringLiteral("ScanType"), QStringLiteral("NoScan"));
    // The names differ, so at most one box gets the tick. A stored type that is none of these
    // leaves all five empty.
    const std::pair<QCheckBox *, const char *> boxes[] = {{talk->cbNoScan, "NoScan"},
                                                          {talk->cbCircle, "InCircle"},
                                                          {talk->cbLikeReading, "LikeReading"},
                                                          {talk->cbStepScan, "ScanRows"},
                                                          {talk->cbFreeStyle, "FreeStyle"}};
    for (const auto &[box, name] : boxes)
        box->setChecked(type == QLatin1String(name));
    talk->seFrame->setValue(frame);
    talk->seBlink->setValue(blinks);
    talk->cbInactiv->setChecked(stopOnNoAction);
    talk->seInactiv->setValue(rounds);
    talk->seScanspeed->setValue(speed);
    const int gap = talkStoredInt(ini, page, "ScMargen", kTalkDefaultGap);
    // A missing gap or one that is no number has already become 15. This catches a negative one,
    // so -5 also shows 15.
    talk->seMargen->setValue(gap >= 0 ? gap : kTalkDefaultGap);
    // A page without a board shows 2 by 3 here, whereas the scan-type tests assume 3 by 3 for it.
    talk->seRows->setValue(core::ReadChoiceBoardCount(ini, page, QStringLiteral("ScRows"), kTalkDefaultRows));
    talk->seCols->setValue(core::ReadChoiceBoardCount(ini, page, QStringLiteral("ScCols"), kTalkDefaultCols));
    talk->cbLockObjects->setChecked(ini.readBool(page, QStringLiteral("LockScanObjects"), true));
}

int ChoiceBoardRowSound()
{
    // Gives 0 when the window does not exist. Real rows are numbered from 1, so 0 cannot be
    // mistaken for one.
    const TfmTalk *talk = existingFmTalk();
    return talk ? talk->seRowSound->value() : 0;
}

TfmTalk *fmTalk()
{
    // Creates the window on first use, and again if it has been destroyed. The caption routine
    // holds a pointer to this very window and is registered together with it; the loading routine
    // holds none, since LoadScanSettings looks up the windows itself.
    if (!talkFormInstance) {
        talkFormInstance = new TfmTalk;
        TfmTalk *form = talkFormInstance;
        registerCaptionRoutine(QStringLiteral("TfmTalk"), form, [form] { form->TranslateTalkForm(); });
        registerProjectPriming(ProjectPriming::ScanAndGrid, QStringLiteral("LoadScanSettings"),
                               [] { LoadScanSettings(); });
    }
    // Done on every call, not just when the window is made, so the registration is renewed each
    // time the window is asked for.
    keepToolWindowRegistered(QStringLiteral("TfmTalk"), talkFormInstance);
    return talkFormInstance;
}

TfmTalk *existingFmTalk()
{
    // May be null. Meant for callers such as LoadScanSettings that need the window only if it is
    // already there; fmTalk would create it.
    return talkFormInstance;
}

} // namespace quorelle::editor
