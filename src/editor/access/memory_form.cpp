/*
 * Lays a pairs game on the current page and edits its settings, rewards and card back. The keys in
 * the project ini hold the state and the widgets show it: a setting command writes its key, saves
 * the project file and calls LoadMemorySettings, which reads everything back into the window.
 * BuildMemoryGrid works inside one undo step and tests that the cards fit before it marks the page
 * with `MemoryPage`, the key that btnAdjustClick and the sound commands ask for. Card backs are
 * the exception, being picture files named after the page number. One window serves the whole
 * editor: fmMemory makes it on first use and hooks it into the caption and project-load routines.
 */
#include "editor/access/memory_form.h"
#include "editor/access/scan_window_parts.h"
#include "editor/objects/undo/undo_store.h"

#include "controls/objects/zel_button.h"
#include "core/access/choice_board.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/files/replace_file.h"
#include "core/files/write_report.h"
#include "core/pictures/picture_files.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/files/startup_files.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/play_arrow_marks.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/window_help.h"
#include "editor/events/action_writers.h"
#include "editor/events/effect_list.h"
#include "editor/events/pages/page_change_picker.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/status_form.h"
#include "editor/objects/object_build_rules.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/project/project_load.h"
#include "editor/project/random_page_form.h"
#include "editor/properties/tekst_form.h"
#include "editor/tools/tools_window.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace quorelle::editor {

namespace {

// A QPointer turns null when the window is destroyed from elsewhere. fmMemory then makes a new
// window and existingFmMemory returns null instead of a dangling pointer.
QPointer<TfmMemory> memoryFormInstance;

// These defaults fill the spin boxes at creation and again in LoadMemorySettings for a page
// without the keys. Rows times columns must stay even, or btnAdjustClick refuses its own defaults;
// 2 x 3 gives 6 cards, three pairs.
constexpr int kMemoryDefaultRows = 2;
constexpr int kMemoryDefaultCols = 3;
constexpr int kMemoryDefaultSpace = 10;
// In milliseconds. LoadMemorySettings ticks the delay item whose number times 1000 equals it, so
// 2000 ticks `N2sek1`. A default that is no whole number of seconds from 1 to 10 would leave the
// menu without a tick.
constexpr int kMemoryDefaultDelay = 2000;
// An index into the shuffle items in the order makeMenu creates them: 1 is `BlandAlle1`.
constexpr int kMemoryDefaultBlend = 1;
// Bounds the loops over BackFrames and BackButtons, the caption hints and the colour table in
// memoryDrawnBack. Raising it without adding colours there leaves default, invalid QColor entries.
constexpr int kMemoryBuiltInBacks = 8;
constexpr int kMemoryBackPreview = 96;

// The order is shared by the parallel arrays in makeRewardTab and LoadMemorySettings and by the
// row number in btnLydClick: all found, right, wrong. The codes also end the object names, such as
// `btnSideskiftMR`, so a change here renames widgets.
const char *const kMemoryRows[] = {"MD", "MR", "MW"};

// The literal must end in a zero character, because QString::fromUtf16 gets no length here.
QString memoryText(const char16_t *danish)
{
    return core::TranslateText(QString::fromUtf16(danish));
}

void memoryInform(const char16_t *danish)
{
    core::dialogs().information(memoryText(danish));
}

/// The page-change key of a reward row.
QString memoryPageChangeKey(const QString &row)
{
    if (row == QLatin1String("MR"))
        return QStringLiteral("GoToMemoryPageMR");
    if (row == QLatin1String("MW"))
        return QStringLiteral("GoToMemoryPageMW");
    // The "all found" row uses the key without a suffix. A row code that is neither MR nor MW ends
    // here too.
    return QStringLiteral("GoToMemoryPage");
}

/// A stored page-change target; text or a number out of range reads as no target.
int memoryStoredTarget(const core::IniDocument &ini, const QString &section, const QString &key)
{
    bool ok = false;
    // Read as text and parsed into 64 bits, so that the range can be tested before the value is
    // narrowed to int. "3000000000" parses but exceeds INT_MAX and becomes kNoTarget; "abc" fails
    // to parse and gives the same. A missing key yields the default text, which parses back to
    // kNoTarget.
    const qlonglong stored =
        ini.readString(section, key, QString::number(core::kNoTarget)).trimmed().toLongLong(&ok);
    return ok && stored >= INT_MIN && stored <= INT_MAX ? int(stored) : core::kNoTarget;
}

/// The card back's file name without extension, in the project's picture folder.
QString memoryBackBase(const MainWindowServices &w, int page)
{
    // The parts are joined without a separator, so DataFolder() has to end with one. Page 3 gives
    // `billeder/MemoryBack3` below that folder.
    return w.DataFolder() + QStringLiteral("billeder/MemoryBack") + QString::number(page);
}

/// The page's card-back files that exist (.bmp and .png, in any letter case). Only these
/// two names of the picture folder are ever changed or deleted by the window.
QStringList memoryBackFiles(const MainWindowServices &w, int page)
{
    QStringList files;
    const QString base = memoryBackBase(w, page);
    const QDir folder(QFileInfo(base).absolutePath());
    const QString stem = QFileInfo(base).fileName();
    // The whole file name is compared, not its beginning: for page 1 `MEMORYBACK1.PNG` matches,
    // while `MemoryBack10.png` belongs to page 10 and stays out. Going through the folder listing
    // finds any letter case on file systems that tell cases apart.
    for (const QString &entry : folder.entryList(QDir::Files)) {
        const QString lower = entry.toLower();
        if (lower == stem.toLower() + QStringLiteral(".bmp") || lower == stem.toLower() + QStringLiteral(".png"))
            files << folder.filePath(entry);
    }
    return files;
}

void makeMemoryFileWritable(const QString &file)
{
    // Adds the write bits to the permissions the file already has. On Windows a file marked
    // read-only cannot be removed or replaced until this is done.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

/// The symbol a reward row's start-timeline button shows while a timeline is set.
QPixmap memoryTimelineSymbol()
{
    QPixmap symbol(18, 18);
    // A new QPixmap has undefined content, so it must be filled before painting or stray pixels
    // would surround the arrow.
    symbol.fill(Qt::transparent);
    QPainter p(&symbol);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 110, 200), 2));
    p.drawLine(2, 9, 16, 9);
    p.setBrush(QColor(40, 150, 70));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(5, 3), QPoint(12, 9), QPoint(5, 15)}));
    return symbol;
}

/// A built-in back drawn here when the program data lacks its picture: a plain pattern
/// in a colour of its own.
QImage memoryDrawnBack(int index)
{
    static const QColor colours[kMemoryBuiltInBacks] = {QColor(40, 110, 200), QColor(200, 45, 40), QColor(40, 150, 70),
                                                        QColor(230, 140, 20), QColor(120, 60, 170), QColor(20, 150, 160),
                                                        QColor(150, 90, 50),  QColor(90, 90, 90)};
    QImage image(kMemoryBackPreview, kMemoryBackPreview, QImage::Format_RGB32);
    // The remainder keeps the index inside the table: index 8 would take the first colour again.
    image.fill(colours[index % kMemoryBuiltInBacks]);
    QPainter p(&image);
    p.setPen(QPen(Qt::white, 3));
    // Starts at minus the picture's width because the lines run down to the right at 45 degrees.
    // Lines that begin left of the edge, such as d = -48, which enters at half height, cover the
    // lower left half; starting at 0 would leave it plain.
    for (int d = -kMemoryBackPreview; d < kMemoryBackPreview; d += 16)
        p.drawLine(d, 0, d + kMemoryBackPreview, kMemoryBackPreview);
    return image;
}

QImage memoryBuiltInBack(int index)
{
    // Indexes count from 0 and the files from 1: index 0 reads `back1.png`. A missing file and one
    // that QImage cannot read are handled alike, since both leave the image null.
    const QString file =
        ProgramDataFolder() + QStringLiteral("data/memory/back%1.png").arg(index + 1);
    QImage image(file);
    if (image.isNull()) {
        qWarning("Quorelle: the card back %s is missing; a drawn one takes its place", qPrintable(file));
        image = memoryDrawnBack(index);
    }
    return image;
}

/// The captions: Danish, and English where the window gives one.
struct MemoryCaption
{
    // The object name of the widget or menu action that gets the text; the empty name stands for
    // the window itself.
    const char *control;
    CaptionProperty property;
    const char16_t *danish;
    const char16_t *english;
};

// Each name has to equal the objectName set in makeMenu, a tab builder or makeSoundPanel, so a
// renamed widget needs its entry changed here too. The numbered delay items and card backs are
// missing from the table because memoryCaptionTexts generates them.
const MemoryCaption kMemoryCaptions[] = {
    {"", CaptionProperty::WindowCaption, u"Memoryspil", u"Memory game"},
    {"Indstillinger1", CaptionProperty::Caption, u"Indstillinger", u"Settings"},
    {"bnekort1", CaptionProperty::Caption, u"Åbne kort", u"Open cards"},
    {"Blandbrikker1", CaptionProperty::Caption, u"Bland brikker", u"Shuffle cards"},
    {"Blandikke1", CaptionProperty::Caption, u"Bland ingen", u"Shuffle none"},
    {"BlandAlle1", CaptionProperty::Caption, u"Bland alle", u"Shuffle all"},
    {"BlandAogB1", CaptionProperty::Caption, u"Bland A og B", u"Shuffle A and B"},
    {"BlandA1", CaptionProperty::Caption, u"Bland kun A", u"Shuffle only A"},
    {"BlandB1", CaptionProperty::Caption, u"Bland kun B", u"Shuffle only B"},
    {"Vendbrikkerefter1", CaptionProperty::Caption, u"Vend eller fjern brikker efter:", u"Flip or remove cards after:"},
    {"VisvalgtebrikkeiPopUpvindue1", CaptionProperty::Caption, u"Vis valgte brikke i PopUp - vindue",
     u"Show chosen cards in a pop-up window"},
    {"Visaldrig1", CaptionProperty::Caption, u"Vis aldrig", u"Never show"},
    {"Visvedrigtigt1", CaptionProperty::Caption, u"Vis ved \"Rigtigt\"", u"Show on \"Right\""},
    {"Visvedforkert1", CaptionProperty::Caption, u"Vis ved \"Forkert\"", u"Show on \"Wrong\""},
    {"Visaltid1", CaptionProperty::Caption, u"Vis altid", u"Always show"},
    {"Afventlydpknap1", CaptionProperty::Caption, u"Afvent lyd på knap", u"Wait for the button's sound"},
    {"Givsammevrdi1", CaptionProperty::Caption, u"Giv samme værdi", u"Assign same match-value"},
    {"TabSheet1", CaptionProperty::Caption, u"Opret", u"Create"},
    {"TabSheet2", CaptionProperty::Caption, u"Belønning", u"Reward"},
    {"TabSheet3", CaptionProperty::Caption, u"Bagside", u"Back of cards"},
    {"Label1", CaptionProperty::Caption, u"Rækker", u"Rows"},
    {"Label2", CaptionProperty::Caption, u"Kollonner", u"Columns"},
    {"lbSpace", CaptionProperty::Caption, u"Mellemrum:", u"Space:"},
    {"btnAdjust", CaptionProperty::Caption, u"Udfør", u"Create"},
    {"cbLockObjects", CaptionProperty::Caption, u"Lås \"brikkerne\" på siden", u"Lock the \"cards\" on the page"},
    {"lbInfo", CaptionProperty::Caption,
     u"Vælg en knap som skabelon, eller vælg ingen, så oprettes en.",
     u"Select a button as template, or none and one is made."},
    {"EffectsGroupBox2", CaptionProperty::Caption, u"Fjern memory", u"Remove memory"},
    {"btnRemoveMemory", CaptionProperty::Caption, u"Fjern memory", u"Remove memory"},
    {"Label5", CaptionProperty::Caption, u"Vis / Skjul / Sideskift / Tidslinje / Lyd",
     u"Show / Hide / Page change / Timeline / Sound"},
    {"lbAlleDone", CaptionProperty::Caption, u"Alle fundet", u"All found"},
    {"lbRight", CaptionProperty::Caption, u"Rigtigt", u"Right"},
    {"lbWrong", CaptionProperty::Caption, u"Forkert", u"Wrong"},
    {"Panel7", CaptionProperty::Caption, u"Lyd", u"Sound"},
    {"btnHentLyd", CaptionProperty::Caption, u"Hent", u"Get"},
    {"btnOptagLyd", CaptionProperty::Caption, u"Optag", u"Record"},
    {"btnSletLyd", CaptionProperty::Caption, u"Slet", u"Delete"},
    {"imgCloseSound", CaptionProperty::Caption, u"Luk", u"Close"},
    {"cbMemoryDoneLydEx", CaptionProperty::Caption, u"Lyd eksisterer", u"Sound exists"},
    {"cbMemoryRightLydEx", CaptionProperty::Caption, u"Lyd eksisterer", u"Sound exists"},
    {"cbMemoryWrongLydEx", CaptionProperty::Caption, u"Lyd eksisterer", u"Sound exists"},
    {"lbMemoryBack", CaptionProperty::Caption, u"Bagside på brikkerne", u"Back of the cards"},
    {"btnChooseBack", CaptionProperty::Caption, u"Vælg bagside", u"Choose back"},
    {"btnDeleteBack", CaptionProperty::Caption, u"Slet", u"Delete"},
    {"btnCancel", CaptionProperty::Caption, u"Luk", u"Close"},
};

const CaptionTexts &memoryCaptionTexts()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. Both language lists are filled side by side with the same controls in
    // the same order.
    static const CaptionTexts texts = [] {
        CaptionTexts made;
        for (const MemoryCaption &c : kMemoryCaptions) {
            const QString control = QLatin1String(c.control);
            made.danish.append({control, c.property, QString::fromUtf16(c.danish)});
            made.english.append({control, c.property, QString::fromUtf16(c.english)});
        }
        for (int n = 1; n <= 10; ++n) {
            // Must match the names makeMenu gives DelayItems: n = 3 makes `N3sek1` with "3 sek."
            // in Danish and "3 sec." in English.
            const QString control = QStringLiteral("N%1sek1").arg(n);
            made.danish.append({control, CaptionProperty::Caption, QStringLiteral("%1 sek.").arg(n)});
            made.english.append({control, CaptionProperty::Caption, QStringLiteral("%1 sec.").arg(n)});
        }
        // The built-in backs show a picture only: the hint names each, on the screen and to a
        // screen reader.
        for (int n = 1; n <= kMemoryBuiltInBacks; ++n) {
            const QString control = QStringLiteral("imgBack%1").arg(n);
            made.danish.append({control, CaptionProperty::Hint, QStringLiteral("Bagside %1").arg(n)});
            made.english.append({control, CaptionProperty::Hint, QStringLiteral("Card back %1").arg(n)});
        }
        return made;
    }();
    return texts;
}

// The parent owns the button and deletes it, so callers keep a plain pointer.
QToolButton *memoryToolButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

QCheckBox *memoryCheckBox(QWidget *parent, const char *name)
{
    return scanparts::named(new QCheckBox(parent), name);
}

/// The page-change caption of a reward row's target ("0" for none).
QString memoryTargetCaption(const core::IniDocument &ini, const QString &page, const QString &key)
{
    const int code = memoryStoredTarget(ini, page, key);
    // A target can lie in another project, whose name stands in a second key with the suffix
    // `_2P`. "0" is shown only when both keys are empty of a target; a project name without a page
    // number still goes to PageTargetCaption.
    const QString other = ini.readString(page, key + QStringLiteral("_2P"), QString());
    if (code == core::kNoTarget && other.isEmpty())
        return QStringLiteral("0");
    return PageTargetCaption(code, other);
}

} // namespace

// Both sides use this mapping: LoadMemorySettings to see whether a sound exists, and the get,
// record and delete commands to say which one they change. A row that is neither MR nor MW,
// including an empty one, means the "all found" sound.
QString MemoryRowSoundKind(const QString &row)
{
    if (row == QLatin1String("MR"))
        return QStringLiteral("MemoryRight");
    if (row == QLatin1String("MW"))
        return QStringLiteral("MemoryWrong");
    return QStringLiteral("MemoryDone");
}

// The order matters. The menu must exist before the layout takes it, and PageControl1 before the
// tab builders, which use it as parent. FormCreate puts icons on the buttons made by makeBackTab,
// and TranslateMemoryForm comes last because the widgets and menu items are made with empty texts
// and found by name.
TfmMemory::TfmMemory(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmMemory"));

    tiMemory = new platform::Timer(this);
    tiMemory->setObjectName(QStringLiteral("tiMemory"));
    tiMemory->setInterval(1000);
    // The play enables it for a pair's delay and waits until it has stopped itself.
    connect(tiMemory, &platform::Timer::timeout, tiMemory, [timer = tiMemory] { timer->stop(); });

    auto *layout = new QVBoxLayout(this);
    makeMenu();
    layout->setMenuBar(MainMenu1);
    PageControl1 = scanparts::named(new QTabWidget(this), "PageControl1");
    layout->addWidget(PageControl1);
    makeCreateTab();
    makeRewardTab();
    makeBackTab();
    btnCancel = scanparts::button(this, "btnCancel");
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(MakeWindowHelpButton(this));
    bottom->addStretch();
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::hide);
    // The panel is a child of the window but sits in no layout, so it can lie over the tabs.
    // FormShow and btnLydClick place it by hand.
    makeSoundPanel();

    FormCreate();
    TranslateMemoryForm();
}

TfmMemory::~TfmMemory() = default;

// Creates the items without texts and without ticks; the caption table supplies the first and
// LoadMemorySettings the second. Where a group offers a choice, the loop index is the very number
// stored in the ini, so the order of the arrays is part of the file format.
void TfmMemory::makeMenu()
{
    MainMenu1 = scanparts::named(new QMenuBar(this), "MainMenu1");
    // Keeps the menu inside this window on platforms such as macOS, where Qt would otherwise move
    // it to the system's menu bar.
    MainMenu1->setNativeMenuBar(false);
    Indstillinger1 = scanparts::named(MainMenu1->addMenu(QString()), "Indstillinger1");
    // A checkable action flips its own tick when clicked, before `triggered` arrives. That tick is
    // provisional: the handler writes the key and the reload sets the ticks from the ini.
    auto item = [](QMenu *menu, const QString &name, bool checkable) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(name);
        action->setCheckable(checkable);
        return action;
    };
    bnekort1 = item(Indstillinger1, QStringLiteral("bnekort1"), true);
    connect(bnekort1, &QAction::triggered, this, [this] { bnekort1Click(); });

    Blandbrikker1 = scanparts::named(Indstillinger1->addMenu(QString()), "Blandbrikker1");
    // The position is the value of `BlendMemoryCards`: 0 shuffles none, 1 all, 2 A and B, 3 only
    // A, 4 only B. New modes belong at the end, or stored projects change meaning.
    QAction **blends[] = {&Blandikke1, &BlandAlle1, &BlandAogB1, &BlandA1, &BlandB1};
    const char *blendNames[] = {"Blandikke1", "BlandAlle1", "BlandAogB1", "BlandA1", "BlandB1"};
    for (int mode = 0; mode < 5; ++mode) {
        *blends[mode] = item(Blandbrikker1, QLatin1String(blendNames[mode]), true);
        // The mode is captured by value, as the loop variable is gone by the time the item is
        // clicked.
        connect(*blends[mode], &QAction::triggered, this, [this, mode] { BlendClick(mode); });
    }

    Vendbrikkerefter1 = scanparts::named(Indstillinger1->addMenu(QString()), "Vendbrikkerefter1");
    for (int n = 1; n <= 10; ++n) {
        // The items are numbered by seconds from 1, the array from 0: `N1sek1` is DelayItems[0].
        DelayItems[n - 1] = item(Vendbrikkerefter1, QStringLiteral("N%1sek1").arg(n), true);
        connect(DelayItems[n - 1], &QAction::triggered, this, [this, n] { DelayClick(n); });
    }

    VisvalgtebrikkeiPopUpvindue1 =
        scanparts::named(Indstillinger1->addMenu(QString()), "VisvalgtebrikkeiPopUpvindue1");
    // The position is the value of the project's `MemPopup`: 0 never, 1 on right, 2 on wrong, 3
    // always.
    QAction **popups[] = {&Visaldrig1, &Visvedrigtigt1, &Visvedforkert1, &Visaltid1};
    const char *popupNames[] = {"Visaldrig1", "Visvedrigtigt1", "Visvedforkert1", "Visaltid1"};
    for (int choice = 0; choice < 4; ++choice) {
        *popups[choice] = item(VisvalgtebrikkeiPopUpvindue1, QLatin1String(popupNames[choice]), true);
        connect(*popups[choice], &QAction::triggered, this, [this, choice] { PopupClick(choice); });
    }

    Afventlydpknap1 = item(Indstillinger1, QStringLiteral("Afventlydpknap1"), true);
    Afventlydpknap1->setText(QStringLiteral("Afvent lyd på knap"));
    connect(Afventlydpknap1, &QAction::triggered, this, [this] { Afventlydpknap1Click(); });

    // Added to the bar itself and not to the settings menu, because it acts at once on the
    // selected cards instead of storing a setting.
    Givsammevrdi1 = MainMenu1->addAction(QString());
    Givsammevrdi1->setObjectName(QStringLiteral("Givsammevrdi1"));
    connect(Givsammevrdi1, &QAction::triggered, this, [this] { acChangeMemoryIDExecute(); });
}

void TfmMemory::makeCreateTab()
{
    TabSheet1 = scanparts::named(new QWidget(PageControl1), "TabSheet1");
    PageControl1->addTab(TabSheet1, QString());
    auto *grid = new QGridLayout(TabSheet1);
    Label1 = scanparts::named(new QLabel(TabSheet1), "Label1");
    Label2 = scanparts::named(new QLabel(TabSheet1), "Label2");
    lbSpace = scanparts::named(new QLabel(TabSheet1), "lbSpace");
    // The ranges keep the counts at 1 or more, so a grid has at least one cell, and at most 20 x
    // 20 = 400 cards.
    seRows = scanparts::spin(TabSheet1, "seRows", 1, 20, 1);
    seCols = scanparts::spin(TabSheet1, "seCols", 1, 20, 1);
    seSpace = scanparts::spin(TabSheet1, "seSpace", 0, 10000, 1);
    seRows->setValue(kMemoryDefaultRows);
    seCols->setValue(kMemoryDefaultCols);
    seSpace->setValue(kMemoryDefaultSpace);
    btnAdjust = scanparts::button(TabSheet1, "btnAdjust");
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(seRows, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(seCols, 1, 1);
    grid->addWidget(lbSpace, 2, 0);
    grid->addWidget(seSpace, 2, 1);
    grid->addWidget(btnAdjust, 0, 2, 3, 1);
    cbLockObjects = memoryCheckBox(TabSheet1, "cbLockObjects");
    // The same default as the one LoadMemorySettings uses for a page without `LockScanObjects`.
    cbLockObjects->setChecked(true);
    grid->addWidget(cbLockObjects, 3, 0, 1, 3);
    lbInfo = scanparts::named(new QLabel(TabSheet1), "lbInfo");
    lbInfo->setWordWrap(true);
    grid->addWidget(lbInfo, 4, 0, 1, 3);
    EffectsGroupBox2 = scanparts::named(new QGroupBox(TabSheet1), "EffectsGroupBox2");
    auto *remove = new QHBoxLayout(EffectsGroupBox2);
    btnRemoveMemory = scanparts::button(EffectsGroupBox2, "btnRemoveMemory");
    remove->addWidget(btnRemoveMemory);
    grid->addWidget(EffectsGroupBox2, 5, 0, 1, 3);

    connect(btnAdjust, &QPushButton::clicked, this, [this] { btnAdjustClick(); });
    connect(btnRemoveMemory, &QPushButton::clicked, this, [this] { btnRemoveMemoryClick(); });
    // `clicked` comes from the user's click and not from setChecked, so loading a page's settings
    // does not write them back. cbLockObjectsClick tests m_loading as well.
    connect(cbLockObjects, &QCheckBox::clicked, this, [this] { cbLockObjectsClick(); });
}

// Three reward rows share one loop for page change, random pages, timeline and sound in columns 5
// to 8. The show and hide buttons exist for the "all found" row alone and fill columns 1 to 4
// beside it.
void TfmMemory::makeRewardTab()
{
    TabSheet2 = scanparts::named(new QWidget(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet2, QString());
    auto *grid = new QGridLayout(TabSheet2);
    Label5 = scanparts::named(new QLabel(TabSheet2), "Label5");
    grid->addWidget(Label5, 0, 0, 1, 8);
    lbAlleDone = scanparts::named(new QLabel(TabSheet2), "lbAlleDone");
    lbRight = scanparts::named(new QLabel(TabSheet2), "lbRight");
    lbWrong = scanparts::named(new QLabel(TabSheet2), "lbWrong");
    QLabel *rowLabels[] = {lbAlleDone, lbRight, lbWrong};

    btnVisMD = new ActionButton(QStringLiteral("btnVisMD"), TabSheet2);
    btnSkjulMD = new ActionButton(QStringLiteral("btnSkjulMD"), TabSheet2);
    btnShowEffektMD = memoryToolButton(TabSheet2, QStringLiteral("btnShowEffektMD"), QStringLiteral("E"));
    btnHideEffektMD = memoryToolButton(TabSheet2, QStringLiteral("btnHideEffektMD"), QStringLiteral("E"));
    // Arrays of pointers to the members let the loop both create each widget and store it in its
    // own member. Their order has to follow kMemoryRows.
    ActionButton **pageChanges[] = {&btnSideskiftMD, &btnSideskiftMR, &btnSideskiftMW};
    QToolButton **randoms[] = {&btnRandomPagesMD, &btnRandomPagesMR, &btnRandomPagesMW};
    ActionButton **timelines[] = {&btnStartTimelineMD, &btnStartTimelineMR, &btnStartTimelineMW};
    QToolButton **sounds[] = {&btnLydMD, &btnLydMR, &btnLydMW};

    for (int r = 0; r < 3; ++r) {
        const QString row = QLatin1String(kMemoryRows[r]);
        // Grid row 0 holds the heading, so reward row r lies in grid row r + 1.
        grid->addWidget(rowLabels[r], r + 1, 0);
        *pageChanges[r] = new ActionButton(QStringLiteral("btnSideskift") + row, TabSheet2);
        *randoms[r] = memoryToolButton(TabSheet2, QStringLiteral("btnRandomPages") + row, QStringLiteral("?"));
        *timelines[r] = new ActionButton(QStringLiteral("btnStartTimeline") + row, TabSheet2);
        *sounds[r] = memoryToolButton(TabSheet2, QStringLiteral("btnLyd") + row, QStringLiteral("0"));
        grid->addWidget(*pageChanges[r], r + 1, 5);
        grid->addWidget(*randoms[r], r + 1, 6);
        grid->addWidget(*timelines[r], r + 1, 7);
        grid->addWidget(*sounds[r], r + 1, 8);
        // Local copies for the lambda: the arrays hold addresses of members and end with this
        // function, while the lambda must keep the button itself.
        ActionButton *pageChange = *pageChanges[r];
        ActionButton *timeline = *timelines[r];
        connect(pageChange, &ActionButton::clicked, this, [this, row] { btnSideskiftClick(row); });
        connect(*randoms[r], &QToolButton::clicked, this, [this] { btnRandomPagesClick(); });
        // The action editor does the work, and the button passed along tells it which row was
        // meant. fmStatus() is called at the click, so building this window does not create that
        // one.
        connect(timeline, &ActionButton::clicked, this, [timeline] { fmStatus()->btnStartTimelineMKClick(timeline); });
        connect(*sounds[r], &QToolButton::clicked, this, [this, row] { btnLydClick(row); });
    }
    grid->addWidget(btnVisMD, 1, 1);
    grid->addWidget(btnShowEffektMD, 1, 2);
    grid->addWidget(btnSkjulMD, 1, 3);
    grid->addWidget(btnHideEffektMD, 1, 4);
    // The empty row below the three rewards takes the spare height, which keeps the rows together
    // at the top.
    grid->setRowStretch(4, 1);

    connect(btnVisMD, &ActionButton::clicked, this, [this] { fmStatus()->btnShowMKClick(btnVisMD); });
    connect(btnSkjulMD, &ActionButton::clicked, this, [this] { fmStatus()->btnHideMKClick(btnSkjulMD); });
    connect(btnShowEffektMD, &QToolButton::clicked, this, [this] { btnShowEffektMKClick(btnShowEffektMD); });
    connect(btnHideEffektMD, &QToolButton::clicked, this, [this] { btnHideEffektMKClick(btnHideEffektMD); });
}

void TfmMemory::makeSoundPanel()
{
    Panel5 = scanparts::named(new QFrame(this), "Panel5");
    Panel5->setFrameShape(QFrame::Panel);
    Panel5->setFrameShadow(QFrame::Raised);
    // A child widget normally lets its parent's background show through. Filled, the panel covers
    // the tab page beneath it.
    Panel5->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(Panel5);
    Panel7 = scanparts::named(new QLabel(Panel5), "Panel7");
    layout->addWidget(Panel7);
    auto *buttons = new QHBoxLayout;
    btnHentLyd = scanparts::button(Panel5, "btnHentLyd");
    btnOptagLyd = scanparts::button(Panel5, "btnOptagLyd");
    btnSletLyd = scanparts::button(Panel5, "btnSletLyd");
    imgCloseSound = scanparts::button(Panel5, "imgCloseSound");
    for (QPushButton *b : {btnHentLyd, btnOptagLyd, btnSletLyd, imgCloseSound})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    cbMemoryDoneLydEx = memoryCheckBox(Panel5, "cbMemoryDoneLydEx");
    cbMemoryRightLydEx = memoryCheckBox(Panel5, "cbMemoryRightLydEx");
    cbMemoryWrongLydEx = memoryCheckBox(Panel5, "cbMemoryWrongLydEx");
    for (QCheckBox *box : {cbMemoryDoneLydEx, cbMemoryRightLydEx, cbMemoryWrongLydEx}) {
        // They tell what the project holds; only the sound commands change it.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The mouse attribute does not stop the keyboard: with focus, the space bar could still
        // flip the tick.
        box->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(box);
    }
    // Stays hidden until btnLydClick has chosen a row; the panel's buttons act on that row.
    Panel5->hide();
    connect(btnHentLyd, &QPushButton::clicked, this, [this] { btnHentLydClick(); });
    connect(btnOptagLyd, &QPushButton::clicked, this, [this] { btnOptagLydClick(); });
    connect(btnSletLyd, &QPushButton::clicked, this, [this] { btnSletLydClick(); });
    connect(imgCloseSound, &QPushButton::clicked, this, [this] { imgCloseSoundClick(); });
}

// Offers a picture from a file or one of the built-in backs, with a preview of the page's current
// back below. The frame around each built-in back serves as its selection mark: raised at first,
// sunken once chosen.
void TfmMemory::makeBackTab()
{
    TabSheet3 = scanparts::named(new QWidget(PageControl1), "TabSheet3");
    PageControl1->addTab(TabSheet3, QString());
    auto *layout = new QVBoxLayout(TabSheet3);
    lbMemoryBack = scanparts::named(new QLabel(TabSheet3), "lbMemoryBack");
    layout->addWidget(lbMemoryBack);
    auto *top = new QHBoxLayout;
    btnChooseBack = scanparts::button(TabSheet3, "btnChooseBack");
    btnDeleteBack = scanparts::button(TabSheet3, "btnDeleteBack");
    top->addWidget(btnChooseBack);
    top->addWidget(btnDeleteBack);
    top->addStretch();
    layout->addLayout(top);
    auto *backs = new QGridLayout;
    for (int i = 0; i < kMemoryBuiltInBacks; ++i) {
        auto *frame = new QFrame(TabSheet3);
        frame->setObjectName(QStringLiteral("pnlBack%1").arg(i + 1));
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Raised);
        frame->setLineWidth(2);
        auto *inside = new QVBoxLayout(frame);
        inside->setContentsMargins(3, 3, 3, 3);
        auto *button = new QToolButton(frame);
        button->setObjectName(QStringLiteral("imgBack%1").arg(i + 1));
        button->setAutoRaise(true);
        button->setIconSize(QSize(40, 40));
        inside->addWidget(button);
        BackFrames[i] = frame;
        BackButtons[i] = button;
        // Four to a row: index 5 lands in row 1, column 1.
        backs->addWidget(frame, i / 4, i % 4);
        connect(button, &QToolButton::clicked, this, [this, i] { BuiltInBackClick(i); });
    }
    layout->addLayout(backs);
    epBack = scanparts::named(new QLabel(TabSheet3), "epBack");
    // ShowMemoryBack scales the picture to this size. A fixed size keeps the label from growing or
    // shrinking with the picture it shows.
    epBack->setFixedSize(kMemoryBackPreview, kMemoryBackPreview);
    epBack->setFrameShape(QFrame::Box);
    epBack->setAlignment(Qt::AlignCenter);
    layout->addWidget(epBack, 0, Qt::AlignHCenter);
    layout->addStretch();
    connect(btnChooseBack, &QPushButton::clicked, this, [this] { btnChooseBackClick(); });
    connect(btnDeleteBack, &QPushButton::clicked, this, [this] { btnDeleteBackClick(); });
}

// The icons are loaded once, at construction, while FormShow runs again at each show.
void TfmMemory::FormCreate()
{
    for (int i = 0; i < kMemoryBuiltInBacks; ++i)
        BackButtons[i]->setIcon(QPixmap::fromImage(memoryBuiltInBack(i)));
    PageControl1->setCurrentIndex(0);
}

void TfmMemory::FormShow()
{
    // The window is hidden and shown again rather than rebuilt, so the first tab has to be chosen
    // anew at each opening.
    PageControl1->setCurrentIndex(0);
    Panel5->move(0, 0);
    TranslateMemoryForm();
    LoadMemorySettings();
}

void TfmMemory::TranslateMemoryForm()
{
    // Has to come before the loop below: it sets the hints that the loop copies into the
    // accessible names.
    ApplyCaptionTexts(this, memoryCaptionTexts());
    // A screen reader reads a picture-only button by its accessible name, not by its hint.
    for (QToolButton *back : BackButtons)
        if (back)
            back->setAccessibleName(back->toolTip());
}

void TfmMemory::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The base class runs first, so the window already counts as visible here. LoadMemorySettings
    // reads the back picture only under that condition.
    FormShow();
}

// Keys that the focused control does not use arrive here and go to the main window, so the
// editor's shortcuts keep working while this window has the focus. Releases are passed on as well,
// so that a press and its release reach the same place.
void TfmMemory::keyPressEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyDown(event);
}

void TfmMemory::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyUp(event);
}

// ---- Loading ----

void TfmMemory::LoadMemorySettings()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return;
    // Marks the widgets as being filled by the program. The guard takes the mark away on every way
    // out; left set, it would make cbLockObjectsClick ignore the author.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    const core::IniDocument &ini = w->ProjectIni();
    const QString page = scanparts::currentPageSection(*w);
    const QString zero = QStringLiteral("0");

    seRows->setValue(core::ReadChoiceBoardCount(ini, page, QStringLiteral("ScRows"), kMemoryDefaultRows));
    seCols->setValue(core::ReadChoiceBoardCount(ini, page, QStringLiteral("ScCols"), kMemoryDefaultCols));
    // Read as text so that a stored 0, a valid gap, can be told from a missing or unreadable
    // value. "0" stays 0, while "" and "-5" become the default 10.
    bool spaceOk = false;
    const int space = ini.readString(page, QStringLiteral("ScMargen"), QString()).trimmed().toInt(&spaceOk);
    seSpace->setValue(spaceOk && space >= 0 ? space : kMemoryDefaultSpace);
    cbLockObjects->setChecked(ini.readBool(page, QStringLiteral("LockScanObjects"), true));

    bnekort1->setChecked(ini.readBool(page, QStringLiteral("MemoryOpenCards"), false));
    // The stored number is the index of the ticked item. A value outside 0 to 4 matches none and
    // leaves the group without a tick.
    const int blend = ini.readInteger(page, QStringLiteral("BlendMemoryCards"), kMemoryDefaultBlend);
    QAction *blends[] = {Blandikke1, BlandAlle1, BlandAogB1, BlandA1, BlandB1};
    for (int mode = 0; mode < 5; ++mode)
        blends[mode]->setChecked(mode == blend);
    // Stored in milliseconds: 3000 ticks `N3sek1`, while 2500 matches no item and leaves all ten
    // without a tick.
    const int delay = ini.readInteger(page, QStringLiteral("MemoryDelay"), kMemoryDefaultDelay);
    for (int n = 1; n <= 10; ++n)
        DelayItems[n - 1]->setChecked(delay == n * 1000);
    // Read from the `Project` section and not from the page, so the pop-up choice shown is the
    // same on each page.
    const int popup = ini.readInteger(QStringLiteral("Project"), QStringLiteral("MemPopup"), 0);
    QAction *popups[] = {Visaldrig1, Visvedrigtigt1, Visvedforkert1, Visaltid1};
    for (int choice = 0; choice < 4; ++choice)
        popups[choice]->setChecked(choice == popup);
    Afventlydpknap1->setChecked(ini.readBool(page, QStringLiteral("MemWFSound"), false));

    // Each list button is paired with its effect button, which is of use only when objects are
    // listed.
    const std::pair<ActionButton *, QToolButton *> lists[] = {{btnVisMD, btnShowEffektMD},
                                                              {btnSkjulMD, btnHideEffektMD}};
    const QString listKeys[] = {QStringLiteral("MemoryVis"), QStringLiteral("MemorySkjul")};
    for (int i = 0; i < 2; ++i) {
        // A list that is present but blank is treated like "0", so that an empty button text and a
        // needless effect button cannot appear.
        QString list = ini.readString(page, listKeys[i], zero);
        if (list.trimmed().isEmpty())
            list = zero;
        lists[i].first->setText(list);
        lists[i].first->setToolTip(list == zero ? zero : memoryText(u"Valgte objekter ") + list);
        lists[i].second->setVisible(list != zero);
    }

    ActionButton *pageChanges[] = {btnSideskiftMD, btnSideskiftMR, btnSideskiftMW};
    QToolButton *randoms[] = {btnRandomPagesMD, btnRandomPagesMR, btnRandomPagesMW};
    ActionButton *timelines[] = {btnStartTimelineMD, btnStartTimelineMR, btnStartTimelineMW};
    QToolButton *sounds[] = {btnLydMD, btnLydMR, btnLydMW};
    QCheckBox *exists[] = {cbMemoryDoneLydEx, cbMemoryRightLydEx, cbMemoryWrongLydEx};
    const QString timelineKeys[] = {QStringLiteral("StartTimelineMemory"), QStringLiteral("StartTimelineMemoryR"),
                                    QStringLiteral("StartTimelineMemoryW")};
    // Fills the rows in the order of kMemoryRows; each array above has its widget or key for row r
    // at index r.
    for (int r = 0; r < 3; ++r) {
        const QString row = QLatin1String(kMemoryRows[r]);
        const QString caption = memoryTargetCaption(ini, page, memoryPageChangeKey(row));
        pageChanges[r]->setText(caption);
        pageChanges[r]->setToolTip(caption == zero ? QString() : caption);
        // The "?" button opens the window for choosing random pages, so it is shown only while the
        // row's target is a random page.
        randoms[r]->setVisible(memoryStoredTarget(ini, page, memoryPageChangeKey(row)) == core::kPageRandom);

        const QString timeline = ini.readString(page, timelineKeys[r], zero);
        const bool timelineSet = !timeline.isEmpty() && timeline != zero;
        // The symbol replaces the "0", so the button counts as set.
        if (timelineSet)
            timelines[r]->setPixmap(memoryTimelineSymbol());
        else
            timelines[r]->setText(zero);
        timelines[r]->setToolTip(timelineSet ? timeline : QString());

        // Whether a sound exists is asked of the project's files and not kept in a key, so the
        // note sign follows what is really there.
        const bool sound = !EventSoundFile(MemoryRowSoundKind(row), QString()).isEmpty();
        exists[r]->setChecked(sound);
        sounds[r]->setText(sound ? QStringLiteral("♪") : zero);
    }
    // Every page show loads the settings; the back picture is read only for a window in sight.
    if (isVisible())
        ShowMemoryBack(w->CurrentPage());
}

// Shows the page's back, or an empty preview when there is none or it cannot be read. The tests
// stop at the first failure, so a picture is loaded only after a file was found and has passed
// IsProjectDataFile.
void TfmMemory::ShowMemoryBack(int page)
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return;
    // The search reports a miss with the text "notfound" and not with an empty string, which is
    // why the test below compares against that word.
    const QString file = core::pictures::FindBmpOrPng(memoryBackBase(*w, page));
    core::pictures::PngPicture png;
    if (file == QLatin1String("notfound") || !core::IsProjectDataFile(w->DataFolder(), file)
        || !core::pictures::LoadPictureAsPng(file, png).ok() || png.isEmpty()) {
        epBack->clear();
        return;
    }
    epBack->setPixmap(QPixmap::fromImage(png.toImage())
                          .scaled(epBack->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- The grid ----

void TfmMemory::btnAdjustClick()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return;
    // A page holds one game at a time. A second build would give out the pair numbers from 1 again
    // beside the cards already there.
    if (w->ProjectIni().readBool(scanparts::currentPageSection(*w), QStringLiteral("MemoryPage"), false)) {
        memoryInform(u"Der er oprettet et memoryspil på denne side. Det skal fjernes, før du kan oprette et nyt.");
        return;
    }
    // Cards come in pairs, so their number must be even, and one even factor is enough: 3 x 4 = 12
    // passes, 3 x 3 = 9 is refused.
    if ((seRows->value() * seCols->value()) % 2 != 0) {
        memoryInform(u"Antallet af kolonner eller antallet af rækker skal være et lige tal");
        return;
    }
    BuildMemoryGrid();
}

// Works in four steps: find the template objects or make one, test that the grid fits, copy the
// first object until there is a card for each cell, then place and number the cards. From the
// creation of the undo step on, each early return calls `failed` first, so the page is left as it
// was.
void TfmMemory::BuildMemoryGrid()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w || !w->Form())
        return;
    core::IniDocument &ini = w->ProjectIni();
    const core::ChoiceBoardShape shape{seRows->value(), seCols->value(), seSpace->value()};
    const int cells = shape.rows * shape.cols;
    const QSize area = w->Form()->size();
    // However the build ends, "Udfør" works again and pastes refresh the page.
    const auto restore = qScopeGuard([this, w] {
        btnAdjust->setEnabled(true);
        w->setPasteInProgress(false);
    });

    w->DeselectAllObjects();
    const QStringList onPage = w->meObject();
    // The objects that become cards. The order of selection is kept because it decides the pairs:
    // the first two names become pair 1, the next two pair 2.
    QStringList list;
    // Names of objects that have gone since they were selected take no card.
    for (const QString &name : w->meSelectList())
        if (onPage.contains(name) && !list.contains(name))
            list << name;
    if (list.isEmpty())
        w->setMeSelectList({});

    // The grid is one step: one "Fortryd" takes it away, and a build that fails half-way
    // takes back what it had done, so the page is as it was.
    UndoStep step(QStringLiteral("IndsaetMemory"),
                  QStringList{scanparts::currentPageSection(*w)}
                      + (list.isEmpty() && IsButtonSelected() ? QStringList{SelectedObjectName()} : list));
    // Call it before showing a message, as the branches below do, so that the half-made game is
    // gone while the author reads. The button needs no care here, since the scope guard above
    // enables it.
    const auto failed = [&] {
        w->setPasteInProgress(false);
        step.rollBack();
    };

    if (list.isEmpty() && IsButtonSelected()) {
        list = {SelectedObjectName()};
    } else if (list.isEmpty()) {
        // Nothing was selected, so a square button is made as the template, with a side that lets
        // the whole grid fit. A side below 1 means no size fits, and ChoiceBoardTemplateMisfit
        // then supplies the reason for the message.
        int side = core::ChoiceBoardTemplateSide(shape, w->Form()->frameGeometry().height(), area);
        if (side < 1) {
            failed();
            scanparts::sayBoardMisfit(core::ChoiceBoardTemplateMisfit(shape, area));
            return;
        }
        // Cards under the page-turn arrows could not be turned, and a click meant for
        // one turned the page: the editor's arrows, and the larger ones the Viewer shows when
        // it plays the page full screen on this screen.
        if (const int clear = core::ChoiceBoardSideClearOf(shape, area, side, PageTurnArrowAreas()); clear >= 1)
            side = clear;
        else
            SayTargetsUnderArrows(false);
        QWidget *made = CreateButtonObject(side, side, true);
        if (!made) {
            failed();
            return;
        }
        const QString name = made->objectName();
        ini.writeInteger(name, QStringLiteral("Color"), core::clBtnFace);
        ini.writeInteger(name, QStringLiteral("MouseOverColor"), core::clBtnFace);
        // The caption lives in two places, the ini and the widget, and both must be emptied; the
        // same is done for each copy further down.
        ini.writeString(name, QStringLiteral("Caption"), QString());
        if (auto *button = qobject_cast<controls::TZelbutton *>(made))
            button->setCaption(QString());
        WriteButtonObjectKeys(made);
        list = {name};
        w->setMeSelectList(list);
    }

    // Makes the first object the selected one, because its size is what the fit test measures. It
    // is also the one the copies are made from.
    if (!SelectObjectByName(list.first()) || !w->SelectObject().Ctrl) {
        failed();
        return;
    }
    // The size test comes before the page is marked: a refused grid leaves no game behind.
    const core::ChoiceBoardMisfit misfit = core::ChoiceBoardFit(shape, area, w->SelectObject().Ctrl->size());
    if (misfit != core::ChoiceBoardMisfit::None) {
        failed();
        scanparts::sayBoardMisfit(misfit);
        return;
    }
    // Lives to the end of the function, so both WriteProjectFile calls below fall within its
    // scope.
    ProjectFileWriteBatch oneWrite;
    const QString page = scanparts::currentPageSection(*w);
    ini.writeBool(page, QStringLiteral("MemoryPage"), true);
    WriteProjectFile();
    // The wait further down lets messages through. A disabled button cannot start a second build
    // in the middle of this one.
    btnAdjust->setEnabled(false);

    if (list.size() < cells) {
        // Extends `list` with copies of its first object until it has one name per cell: with one
        // button selected and a 2 x 3 grid, five copies are added. The callback runs for each copy
        // and empties its caption before its keys are written.
        const bool filled = scanparts::pasteCopiesOfFirst(*w, list, cells, [&ini](const QString &copy, QWidget *control) {
            if (auto *button = qobject_cast<controls::TZelbutton *>(control)) {
                button->setCaption(QString());
                ini.writeString(copy, QStringLiteral("Caption"), QString());
            }
            scanparts::writeBoardObjectKeys(ini, copy, control);
        });
        // The rollback also takes away the copies that did succeed and the `MemoryPage` mark
        // written above, so "Udfør" can be tried again.
        if (!filled) {
            failed();
            memoryInform(u"Kopieringen af objektet mislykkedes. Memoryspillet blev ikke færdigt.");
            return;
        }
        w->setPasteInProgress(false);
        w->setMeSelectList(list);
        platform::WaitWithMessages(50);
    }

    // One size for all the cells, taken from the cards together, so that cards of different sizes
    // still stand in a regular grid.
    const QSize cell = scanparts::boardCellSize(*w, list);
    const QPoint topLeft = core::ChoiceBoardFirstCell(shape, area, cell);
    const QList<core::ChoiceBoardPlace> places = core::ChoiceBoardPlaces(int(list.size()), shape, topLeft, cell);
    // Places are looked up by the card's position in the list. A card whose control cannot be
    // found leaves its cell empty, and the cards after it keep their places and pair numbers.
    for (qsizetype k = 0; k < list.size(); ++k) {
        const QString &name = list.at(k);
        QWidget *control = scanparts::boardControl(*w, name);
        if (!control)
            continue;
        control->move(places.at(k).topLeft);
        ini.writeBool(name, QStringLiteral("Locked"), true);
        // Whole-number division puts two neighbours in one pair, and the remainder tells them
        // apart: k = 0 and 1 become 1A and 1B, k = 4 and 5 become 3A and 3B.
        ini.writeInteger(name, QStringLiteral("MemValue"), int(k / 2 + 1));
        ini.writeString(name, QStringLiteral("MemAorB"), k % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        // A card plays only without a page change of its own.
        ini.deleteKey(name, QStringLiteral("SkiftTil"));
        scanparts::writeBoardObjectKeys(ini, name, control);
        // Comes after the keys are written, because the label is read back from `MemValue` and
        // `MemAorB`.
        LabelMemoryCard(name);
    }
    ini.writeInteger(page, QStringLiteral("ScMostTop"), topLeft.y());
    ini.writeInteger(page, QStringLiteral("ScMostLeft"), topLeft.x());
    ini.writeInteger(page, QStringLiteral("ScWidth"), cell.width());
    ini.writeInteger(page, QStringLiteral("ScHeight"), cell.height());
    ini.writeInteger(page, QStringLiteral("HFactor"), 0);
    // The gap, rows and columns are read back by LoadMemorySettings, so the window shows the size
    // of the page's own grid when the author returns to it.
    ini.writeInteger(page, QStringLiteral("ScMargen"), shape.gap);
    ini.writeInteger(page, QStringLiteral("ScRows"), shape.rows);
    ini.writeInteger(page, QStringLiteral("ScCols"), shape.cols);
    WriteProjectFile();
    w->DeselectAllObjects();
}

// Shows the author which cards belong together. The text goes to the widget alone: the `Caption`
// key, emptied for new cards during the build, is left untouched.
void TfmMemory::LabelMemoryCard(const QString &name)
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w || !w->EditMode())
        return;
    auto *button = qobject_cast<controls::TZelbutton *>(MainFormWidget(name));
    if (!button)
        return;
    const core::IniDocument &ini = w->ProjectIni();
    button->setToolTip(ObjectHintText(QStringLiteral("knap"), name, ini));
    // Value 2 with the letter B gives "(2B)". A missing value reads as 0.
    button->setCaption(QLatin1Char('(') + QString::number(ini.readInteger(name, QStringLiteral("MemValue"), 0))
                       + ini.readString(name, QStringLiteral("MemAorB"), QString()) + QLatin1Char(')'));
}

// ---- Pair values ----

void TfmMemory::acChangeMemoryIDExecute()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return;
    core::IniDocument &ini = w->ProjectIni();
    const QStringList onPage = w->meObject();
    // The selected objects that are cards, each once and in order of selection. A `MemValue` of 0
    // or none means the object is no card, and names no longer on the page are passed over.
    QStringList cards;
    for (const QString &name : w->meSelectList())
        if (onPage.contains(name) && ini.readInteger(name, QStringLiteral("MemValue"), 0) != 0 && !cards.contains(name))
            cards << name;
    if (cards.isEmpty())
        return;
    // The card selected first decides: cards with the values 3, 5 and 5 all become 3. The letters
    // A and B are left as they are.
    const int value = ini.readInteger(cards.first(), QStringLiteral("MemValue"), 0);
    for (const QString &name : cards)
        ini.writeInteger(name, QStringLiteral("MemValue"), value);
    WriteProjectFile();
    for (const QString &name : cards)
        LabelMemoryCard(name);
}

// ---- Removing the game, the lock ----

void TfmMemory::btnRemoveMemoryClick()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return;
    if (!core::dialogs().question(memoryText(u"Alle memorybrikker slettes!"), memoryText(u"Bekræft sletning!!")))
        return;
    // Nothing is touched before the author has confirmed; from here on the old selection is
    // dropped, so it cannot take part in the delete below.
    ClearSelection();
    w->DeselectAllObjects();
    core::IniDocument &ini = w->ProjectIni();
    QStringList cards;
    // Asks whether the key exists and not what it holds, so a card whose value is 0 is removed
    // too.
    for (const QString &name : w->meObject())
        if (ini.valueExists(name, QStringLiteral("MemValue")))
            cards << name;
    // Only the mark goes. Rows, columns, gap and the other page settings stay, so the reload below
    // shows them again, ready for a new grid.
    ini.deleteKey(scanparts::currentPageSection(*w), QStringLiteral("MemoryPage"));
    WriteProjectFile();
    if (!cards.isEmpty()) {
        // With no control selected the delete takes the list, never the page itself.
        w->SelectObject().Ctrl = nullptr;
        w->SelectObject().sTag.clear();
        w->setMeSelectList(cards);
        Tools1()->btnSletClick(false);
        // Empties the list, so that no names of the removed cards stay selected.
        w->setMeSelectList({});
    }
    LoadMemorySettings();
}

// The common path of the setting commands: change the key, save the project, read all settings
// back. The reload is needed because the menu's choices are in no QActionGroup; it takes the tick
// from the old item and sets it on the new one. `change` runs before this returns, so its captures
// need not outlive the call.
void TfmMemory::changeMemorySetting(const std::function<void(MainWindowServices &, core::IniDocument &, const QString &)> &change)
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return;
    change(*w, w->ProjectIni(), scanparts::currentPageSection(*w));
    WriteProjectFile();
    LoadMemorySettings();
}

void TfmMemory::cbLockObjectsClick()
{
    if (m_loading)
        return;
    changeMemorySetting([this](MainWindowServices &w, core::IniDocument &ini, const QString &page) {
        const bool locked = cbLockObjects->isChecked();
        // Ticking the box writes only the page's key. Clearing it also calls UnlockPageObjects for
        // the objects on the page, in the same save.
        ini.writeBool(page, QStringLiteral("LockScanObjects"), locked);
        if (!locked)
            core::UnlockPageObjects(ini, w.meObject());
    });
}

// ---- Settings menu ----

void TfmMemory::bnekort1Click()
{
    changeMemorySetting([](MainWindowServices &, core::IniDocument &ini, const QString &page) {
        // Turned round from the stored value and not from the menu's tick, which the click has
        // already flipped.
        ini.writeBool(page, QStringLiteral("MemoryOpenCards"), !ini.readBool(page, QStringLiteral("MemoryOpenCards"), false));
    });
}

void TfmMemory::BlendClick(int mode)
{
    changeMemorySetting([mode](MainWindowServices &, core::IniDocument &ini, const QString &page) {
        ini.writeInteger(page, QStringLiteral("BlendMemoryCards"), mode);
    });
}

void TfmMemory::DelayClick(int seconds)
{
    changeMemorySetting([seconds](MainWindowServices &, core::IniDocument &ini, const QString &page) {
        // Seconds in the menu, milliseconds in the file: item 3 stores 3000.
        ini.writeInteger(page, QStringLiteral("MemoryDelay"), seconds * 1000);
    });
}

void TfmMemory::PopupClick(int choice)
{
    // The pop-up choice is the project's, not the page's.
    changeMemorySetting([choice](MainWindowServices &, core::IniDocument &ini, const QString &) {
        // "Never" is also what LoadMemorySettings assumes for a missing key, so deleting the key
        // stores that choice.
        if (choice == 0)
            ini.deleteKey(QStringLiteral("Project"), QStringLiteral("MemPopup"));
        else
            ini.writeInteger(QStringLiteral("Project"), QStringLiteral("MemPopup"), choice);
    });
}

void TfmMemory::Afventlydpknap1Click()
{
    changeMemorySetting([](MainWindowServices &, core::IniDocument &ini, const QString &page) {
        ini.writeBool(page, QStringLiteral("MemWFSound"), !ini.readBool(page, QStringLiteral("MemWFSound"), false));
    });
}

// ---- Rewards: page changes and sounds ----

void TfmMemory::btnSideskiftClick(const QString &row)
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w || !w->EditMode())
        return;
    // The keys are the page's own: the page is what the removal and the undo entry name.
    if (!w->SelectObject().Ctrl) {
        w->SelectObject().Ctrl = w->Siden();
        w->SelectObject().sTag.clear();
    }
    const QString key = memoryPageChangeKey(row);
    const QString page = scanparts::currentPageSection(*w);
    core::IniDocument &ini = w->ProjectIni();
    // kClosingListPage doubles as the default for a missing key, so with no key there is nothing
    // to remove.
    if (ini.readInteger(page, key, core::kClosingListPage) != core::kClosingListPage)
        RemovePageChangeAction(key);
    TfmSideskift *picker = fmSideskift();
    // The picker is shared with other users in the editor. Clearing its project name on every way
    // out keeps this choice from showing up in the next one.
    const auto forget = qScopeGuard([picker] { picker->RemoteProject().clear(); });
    if (picker->Pick()) {
        bool ok = false;
        const int number = picker->PageChangeTargetCode().toInt(&ok);
        if (ok) {
            // An empty name means a page of this project. The `_2P` key is then deleted, since one
            // left from an earlier choice would still send the game to the other project.
            const QString other = picker->RemoteProject();
            if (other.isEmpty())
                ini.deleteKey(page, key + QStringLiteral("_2P"));
            else
                ini.writeString(page, key + QStringLiteral("_2P"), other);
            ini.writeInteger(page, key, number);
            WriteProjectFile();
            // Offered only after the target is saved.
            if (number == core::kPageRandom)
                OfferRandomPageWindow();
        }
    }
    LoadMemorySettings();
}

void TfmMemory::btnRandomPagesClick()
{
    ShowRandomPageWindow();
}

void TfmMemory::btnLydClick(const QString &row)
{
    // Remembers the row for the panel: its get, record and delete buttons are shared by the three
    // rows and read m_soundRow.
    m_soundRow = row;
    const char16_t *titles[] = {u"Lyd ved \"Spil løst\"", u"Lyd ved \"Rigtig par\"", u"Lyd ved \"Forkert par\""};
    const int r = row == QLatin1String("MR") ? 1 : row == QLatin1String("MW") ? 2 : 0;
    Panel7->setText(memoryText(titles[r]));
    QCheckBox *exists[] = {cbMemoryDoneLydEx, cbMemoryRightLydEx, cbMemoryWrongLydEx};
    for (int i = 0; i < 3; ++i)
        exists[i]->setVisible(i == r);
    // The panel is in no layout, so nothing else fits its size to the new title and the one box
    // that is now visible.
    Panel5->adjustSize();
    Panel5->move(0, 0);
    Panel5->raise();
    Panel5->show();
}

namespace {

/// A sound of the game needs the game: true when the page is a memory page, else a message.
bool memoryPageForSound(MainWindowServices &w)
{
    if (w.ProjectIni().readBool(scanparts::currentPageSection(w), QStringLiteral("MemoryPage"), false))
        return true;
    memoryInform(u"Der er ikke oprettet et \"Huskespil\"");
    return false;
}

} // namespace

void TfmMemory::btnHentLydClick()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w || !memoryPageForSound(*w))
        return;
    // The empty second argument matches the one LoadMemorySettings passes to EventSoundFile, so
    // the sound attached here is the one it looks for.
    actionEditorNeighbours().AttachEventSound(MemoryRowSoundKind(m_soundRow), QString());
    Panel5->hide();
    LoadMemorySettings();
}

void TfmMemory::btnOptagLydClick()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w || !memoryPageForSound(*w))
        return;
    actionEditorNeighbours().RecordEventSound(MemoryRowSoundKind(m_soundRow), QString());
    Panel5->hide();
    LoadMemorySettings();
}

// Unlike the other two commands it does not ask for a memory page, so a sound can still be deleted
// when the page has no game.
void TfmMemory::btnSletLydClick()
{
    actionEditorNeighbours().DeleteEventSound(MemoryRowSoundKind(m_soundRow), QString());
    Panel5->hide();
    LoadMemorySettings();
}

void TfmMemory::imgCloseSoundClick()
{
    Panel5->hide();
}

// ---- Card backs ----

namespace {

// Kept in a static variable rather than in the window, so the folder is remembered for the session
// even if the window is made anew. It is empty until a first picture has been chosen.
QString &lastMemoryPictureFolder()
{
    static QString folder;
    return folder;
}

/// Saves the picture as the page's card back: written beside it first and put in place in
/// one step, so a failed save keeps the old back; an older .bmp back, which the cards would
/// prefer, goes only after that. False, with a message, when the picture was not saved.
bool saveMemoryBack(MainWindowServices &w, const core::pictures::PngPicture &png)
{
    const int page = w.CurrentPage();
    const QString target = memoryBackBase(w, page) + QStringLiteral(".png");
    const QString folder = QFileInfo(target).absolutePath();
    // The picture folder may not exist yet in a project; the temporary file below can only be
    // created in an existing one.
    QDir().mkpath(folder);
    // Listed before the new picture is put in place, so the list holds the backs that were there
    // earlier.
    const QStringList old = memoryBackFiles(w, page);
    for (const QString &file : old)
        makeMemoryFileWritable(file);
    // Made in the target's own folder, so the swap stays on one volume and need not copy data. The
    // X's are replaced by a unique ending, and if the save fails the object deletes its file when
    // it goes out of scope.
    QTemporaryFile scratch(folder + QStringLiteral("/MemoryBackXXXXXX.png"));
    bool saved = scratch.open();
    if (saved) {
        // Closed before the picture writer opens the same file by its name. The file stays on
        // disk, because QTemporaryFile removes it only when destroyed.
        scratch.close();
        saved = core::pictures::SavePngByExtension(png, scratch.fileName()).ok()
                && core::ReplaceFile(scratch.fileName(), target);
    }
    if (!saved) {
        core::dialogs().warning(core::WithWriteFailureReason(memoryText(u"Billedet kunne ikke gemmes: ") + target, target));
        return false;
    }
    for (const QString &file : old)
        if (QFileInfo(file).fileName().compare(QFileInfo(target).fileName(), Qt::CaseSensitive) != 0)
            QFile::remove(file);
    return true;
}

} // namespace

void TfmMemory::btnChooseBackClick()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return;
    const std::optional<QString> file = core::dialogs().chooseOpenFile(
        memoryText(u"Vælg bagside"), lastMemoryPictureFolder(),
        QStringLiteral("Billeder (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.ico)"));
    if (!file)
        return;
    // Remembered before the picture is read, so after an unreadable file the dialog still opens in
    // the folder last visited.
    lastMemoryPictureFolder() = QFileInfo(*file).absolutePath();
    core::pictures::PngPicture png;
    if (!core::pictures::LoadPictureAsPng(*file, png).ok() || png.isEmpty()) {
        memoryInform(u"Billedet kunne ikke indlæses");
        return;
    }
    // The preview is read again from the saved file, so it shows the stored back and not merely
    // the chosen one. After a failed save it keeps the old picture.
    if (saveMemoryBack(*w, png))
        ShowMemoryBack(w->CurrentPage());
}

void TfmMemory::BuiltInBackClick(int index)
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w || index < 0 || index >= kMemoryBuiltInBacks)
        return;
    // Sinks the chosen frame and raises the others, so one is marked at a time.
    for (int i = 0; i < kMemoryBuiltInBacks; ++i)
        BackFrames[i]->setFrameShadow(i == index ? QFrame::Sunken : QFrame::Raised);
    // RGB32 has no transparency, so the saved back is opaque even if the program's picture has an
    // alpha channel.
    if (saveMemoryBack(*w, core::pictures::PngPicture::fromBitmap(memoryBuiltInBack(index).convertToFormat(QImage::Format_RGB32))))
        ShowMemoryBack(w->CurrentPage());
}

void TfmMemory::btnDeleteBackClick()
{
    MainWindowServices *w = scanparts::liveMainWindow();
    if (!w)
        return;
    // Takes both the .bmp and the .png; if one were left, ShowMemoryBack would find it again.
    for (const QString &file : memoryBackFiles(*w, w->CurrentPage())) {
        makeMemoryFileWritable(file);
        QFile::remove(file);
    }
    epBack->clear();
}

// Calling this creates the window if need be. Code that merely wants to refresh an open window
// should use existingFmMemory, as the project-load routines below do.
TfmMemory *fmMemory()
{
    if (!memoryFormInstance) {
        // Made without a parent, so no other widget deletes it.
        memoryFormInstance = new TfmMemory;
        TfmMemory *form = memoryFormInstance;
        registerCaptionRoutine(QStringLiteral("TfmMemory"), form, [form] { form->TranslateMemoryForm(); });
        // The page run-time's settings at a project load, after the routines already there.
        registerProjectPriming(ProjectPriming::PageRunTime, QStringLiteral("LoadMemorySettings"), [] {
            if (TfmMemory *memory = existingFmMemory())
                memory->LoadMemorySettings();
        });
        // The picture is read at a project load only for a window in sight; a hidden one gets it
        // from showEvent. The routine looks the window up when it runs and does nothing if it is
        // gone.
        registerProjectPriming(ProjectPriming::MemoryWindow, QStringLiteral("TfmMemory"), [] {
            TfmMemory *memory = existingFmMemory();
            MainWindowServices *w = mainWindow();
            if (memory && w && memory->isVisible())
                memory->ShowMemoryBack(w->CurrentPage());
        });
    }
    // Outside the creation branch on purpose: each call makes sure the window is still in the
    // registry, not just the first.
    keepToolWindowRegistered(QStringLiteral("TfmMemory"), memoryFormInstance);
    return memoryFormInstance;
}

TfmMemory *existingFmMemory()
{
    return memoryFormInstance;
}

} // namespace quorelle::editor
