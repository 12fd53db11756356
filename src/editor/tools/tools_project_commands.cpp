// The main tool window's commands that act on the project as a whole or on the program: the
// group "Program og projekt" and the menus "Filer", "Indstil&linger" and "Hjælp", and the
// update check that offers a newer setup.

#include "editor/tools/tools_window.h"

#include "controls/services/modal_runner.h"
#include "core/base/dialog_service.h"
#include "core/files/download/update_check.h"
#include "core/files/folders.h"
#include "core/files/program_folders.h"
#include "core/help/context_help.h"
#include "core/project/ini_document.h"
#include "core/project/project_backup.h"
#include "core/project/projects_folder.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/files/save_project_as.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/language/language_switch.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/move_step.h"
#include "editor/common/object_selection.h"
#include "editor/common/windows/window_captions.h"
#include "editor/common/windows/window_help.h"
#include "editor/events/action_writers.h"
#include "editor/events/pages/subprojects.h"
#include "editor/objects/undo/fm_undo.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/packaging/pak_form.h"
#include "editor/project/about_form.h"
#include "editor/project/open_project.h"
#include "editor/project/project_load.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/side_design.h"
#include "editor/project/start_form.h"
#include "editor/properties/editor_choice_form.h"
#include "platform/process.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

namespace quorelle::editor {

namespace {

// The section of the settings file that this code uses for its own keys, among them the tick
// marks, the grip size and the addresses. The three names below it are object names: the menus are
// looked up by them with findChild, and the caption table uses the last two in its rows, so a
// changed name has to change there too.
const QString kProjectCommandsQtb = QStringLiteral("QTB");
const QString kProjectCommandsFileMenu = QStringLiteral("Filer1");
const QString kProjectCommandsSettingsMenu = QStringLiteral("Indstillinger1");
const QString kProjectCommandsHelpMenu = QStringLiteral("Hjlp1");
/// The volume mixer that stands for the system's sound settings; its tabs 3 and 4 are the
/// output and the input devices.
const QString kVolumeControlProgram = QStringLiteral("pavucontrol");
/// The companion picture editor started by "Åben \"Brisvane\"", looked for beside the editor.
const QString kCompanionProgram = QStringLiteral("Ulbrenta");

// A missing key gives an empty string, and trimming makes a value of blanks only count as empty
// too. Callers rely on this: an empty result hides a menu entry or makes a handler return without
// doing anything.
QString makerSetting(const char *key)
{
    return core::SettingsIni().readString(kProjectCommandsQtb, QLatin1String(key), QString()).trimmed();
}

QString companionProgramPath()
{
    // The two parts are joined as they are, so the folder has to end with a separator for the path
    // to be right.
    return core::ProgramFolder() + kCompanionProgram;
}

bool companionProgramPresent()
{
    // isFile() is false for a missing path and also for a directory, so a folder that happens to
    // bear the program's name does not make the entry visible.
    return QFileInfo(companionProgramPath()).isFile();
}

bool volumeControlInstalled()
{
    // findExecutable searches the directories in PATH and returns an empty string when it finds no
    // executable of that name.
    return !QStandardPaths::findExecutable(kVolumeControlProgram).isEmpty();
}

/// The maker's site in the language in use; the English page is a setting of its own.
QString makerSiteForLanguage()
{
    // The English address has no fallback to the other one: if its key is empty the result is
    // empty, and the entry in the help menu disappears while English is in use.
    return core::UILanguage() == core::Language::English ? makerSetting("MakerWebAddressEnglish")
                                                          : core::makerWebAddress();
}

// Guard for commands that need edit mode. It reports the refusal itself, so a caller only has to
// test the result and stop. A missing main window counts as not being in edit mode and gives the
// same message.
bool editModeOrSay()
{
    MainWindowServices *w = mainWindow();
    if (w && w->EditMode())
        return true;
    SayNotInEditMode();
    return false;
}

/// The pack window's icon from `bogP.ico` beside the program's data; a missing file is passed by.
void loadBookIconIntoPackWindow()
{
    // As with the companion program, the folder and the file name are joined without a separator,
    // so the folder must bring its own.
    const QString icon = core::InstalledDataFolder() + QStringLiteral("bogP.ico");
    if (QFileInfo::exists(icon))
        fmPak()->LoadShortcutIcon(icon);
}

} // namespace

// ---- Making the entries ------------------------------------------------------------------

void TTools1::makeProjectCommands()
{
    // Builds the buttons first, then the menus from left to right in groups, and leaves the
    // settings and help menus to two methods of their own. The pointers stored here are used
    // without null checks by the handlers, so this has to run before any of them can be called.
    // The button group is found by its object name inside Panel1.
    auto *group = Panel1->findChild<QGroupBox *>(QStringLiteral("GroupBox1"));
    btnOpen = addCommandButton(group, QStringLiteral("btnOpen"), QStringLiteral("Åben"), [this] { btnOpenClick(); });
    btnKopierDisk = addCommandButton(group, QStringLiteral("btnKopierDisk"), QStringLiteral("Pak"),
                                     [this] { btnKopierDiskClick(); });
    btnUndo = addCommandButton(group, QStringLiteral("btnUndo"), QStringLiteral("Fortryd"), [this] { btnUndoClick(); });
    btnMiniMaxi = addCommandButton(group, QStringLiteral("btnMiniMaxi"), QStringLiteral("Minimer"),
                                   [this] { btnMiniMaxiClick(); });
    btnStop = addCommandButton(group, QStringLiteral("btnStop"), QStringLiteral("Luk"), [this] { btnStopClick(); });
    btnKeyboard = addCommandButton(group, QStringLiteral("btnKeyboard"), QStringLiteral("Tastatur"),
                                   [this] { btnKeyboardClick(); });
    // The mouse button calls the menu entry's handler directly, so the button and the entry cannot
    // drift apart.
    btnMouse = addCommandButton(group, QStringLiteral("btnMouse"), QStringLiteral("Mus"), [this] { Mus1Click(); });

    // Shorthand for one entry in this menu. The object name is plain ASCII and can be read as
    // Latin-1, but the text holds Danish letters and must be decoded as UTF-8; read as Latin-1,
    // "Å" would come out as two wrong characters. The handler is moved on because it was passed by
    // value.
    const auto file = [this](const char *name, const char *text, std::function<void()> handler,
                             const QKeySequence &key = QKeySequence()) {
        return addMenuCommand(kProjectCommandsFileMenu, QStringLiteral("&Filer"), QLatin1String(name),
                              QString::fromUtf8(text), std::move(handler), key);
    };
    benprojekt1 = file("benprojekt1", "&Åben projekt", [this] { benprojekt1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    Ny1 = file("Ny1", "Nyt Projekt", [this] { Ny1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    Sidstredigerede1 = file("Sidstredigerede1", "Sidst &redigerede", [this] { Sidstredigerede1Click(); },
                            QKeySequence(Qt::CTRL | Qt::Key_R));
    // Starts hidden, since it makes sense only inside a subproject. PrimeMainToolWindowLevel and
    // OpenMainProjectClick set its visibility from the subproject level.
    OpenMainProject = file("OpenMainProject", "Genåben hovedprojekt", [this] { OpenMainProjectClick(); });
    OpenMainProject->setVisible(false);
    benunderprojekt1 = file("benunderprojekt1", "Åben underprojekt", [this] { benunderprojekt1Click(); });
    benunderprojekt1->setVisible(false);
    miBackupProject = file("miBackupProject", "Backup - Gem en kopi af projektet", [this] { miBackupProjectClick(); });
    // F12 is given in edit mode only (SetDesignShortcuts).
    GemSom1 = file("GemSom1", "Gem projekt som", [this] { GemSom1Click(); });
    // Shares its handler with the "Pak" button in the group, so both open the pack window in the
    // same way.
    Pakprojekttilfremvisnig1 = file("Pakprojekttilfremvisnig1", "Pak projekt-præsentation", [this] { btnKopierDiskClick(); },
                                    QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P));
    Opdaterpakning1 = file("Opdaterpakning1", "Opdater pakning", [this] { Opdaterpakning1Click(); });
    Gem1 = file("Gem1", "Gem", [this] { Gem1Click(); });
    Afslut1 = file("Afslut1", "Afslut", [this] { Afslut1Click(); });

    // Shorthand for the entries of the menu that is taken off the menu bar below. The key has no
    // default here, unlike in the helper above, so each such entry must be given one.
    const auto hidden = [this](const char *name, const char *text, std::function<void()> handler, const QKeySequence &key) {
        return addMenuCommand(QStringLiteral("Skjult1"), QStringLiteral("Skjult"), QLatin1String(name),
                              QString::fromUtf8(text), std::move(handler), key);
    };
    fortryd1 = hidden("fortryd1", "Fortryd", [this] { fortryd1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_Z));
    UbdoShow1 = hidden("UbdoShow1", "Vis fortryd", [this] { UbdoShow1Click(); }, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    VisProjectfileniNotepad1 = hidden("VisProjectfileniNotepad1", "Vis projektfilen", [this] { VisProjectfileniNotepad1Click(); },
                                      QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F10));
    if (auto *skjult = MainMenu1->findChild<QMenu *>(QStringLiteral("Skjult1")))
        skjult->menuAction()->setVisible(false);

    // Shorthand for entries without a shortcut. The name and the text are decoded in the same two
    // ways as above.
    const auto view = [this](const char *name, const char *text, std::function<void()> handler) {
        return addMenuCommand(QStringLiteral("Vis1"), QStringLiteral("Vis"), QLatin1String(name), QString::fromUtf8(text),
                              std::move(handler));
    };
    benprojektmappen1 = view("benprojektmappen1", "Åben projektmappen", [this] { benprojektmappen1Click(); });
    benBrisvane1 = view("benBrisvane1", "Åben \"Brisvane\"", [this] { benBrisvane1Click(); });
    // Decided once, when the menu is built. A companion program installed or removed later does
    // not change the entry until the next start, which is why the click handler looks for the file
    // again.
    benBrisvane1->setVisible(companionProgramPresent());

    // These two methods fill the remaining menus. Both look their menu up after having added
    // entries to it.
    makeSettingsCommands();
    makeHelpCommands();
}

void TTools1::makeSettingsCommands()
{
    // Shorthand for the settings menu. It is also used after the speech submenu has been added, so
    // the order of the calls below is the order of the statements, not of the groups they belong
    // to.
    const auto entry = [this](const char *name, const char *text, std::function<void()> handler,
                              const QKeySequence &key = QKeySequence()) {
        return addMenuCommand(kProjectCommandsSettingsMenu, QStringLiteral("Indstil&linger"), QLatin1String(name),
                              QString::fromUtf8(text), std::move(handler), key);
    };
    Skjulvrktjslinjenautomatisk1 = entry("Skjulvrktjslinjenautomatisk1", "Skjul værktøjslinjen automatisk",
                                         [this] { Skjulvrktjslinjenautomatisk1Click(); });
    Skjulvrktjslinjenautomatisk1->setCheckable(true);
    // Ticking by code does not emit triggered, so restoring the stored choice here does not run
    // the click handler and write the setting back. With no stored value the tick is off.
    Skjulvrktjslinjenautomatisk1->setChecked(
        core::SettingsIni().readBool(kProjectCommandsQtb, QStringLiteral("AutoHideTools"), false));
    RecVol = entry("RecVol", "Optage Lydstyrke", [this] { RecVolClick(); });
    PlayVol = entry("PlayVol", "Afspille Lydstyrke", [this] { PlayVolClick(); });
    // Both volume entries start the same mixer program, so one search decides for both. The second
    // line reads the answer back from the first action instead of searching PATH again.
    RecVol->setVisible(volumeControlInstalled());
    PlayVol->setVisible(RecVol->isVisible());

    // The menu is fetched by object name and used at once, so it has to exist by now. Moving this
    // above the entries added before it would risk a null pointer.
    auto *settings = MainMenu1->findChild<QMenu *>(kProjectCommandsSettingsMenu);
    // A submenu cannot be made with the shorthand above, which yields a single command, so it is
    // built by hand. The menu and its action get different object names, because the caption table
    // looks for "TekstTilTale1" and that name must lead to the action that carries the text.
    auto *speech = settings->addMenu(QStringLiteral("Tekst-Til-Tale"));
    speech->setObjectName(QStringLiteral("TekstTilTale1Menu"));
    TekstTilTale1 = speech->menuAction();
    TekstTilTale1->setObjectName(QStringLiteral("TekstTilTale1"));
    // The ticks are refreshed each time the submenu is about to open, since the choice they show
    // belongs to the open project and not to the program.
    connect(speech, &QMenu::aboutToShow, this, &TTools1::TekstTilTale1Click);
    // Takes a member function pointer rather than a lambda and connects it itself. Entries made
    // here are checkable from the start, so one that is a plain command has to switch that off
    // again afterwards.
    const auto speechEntry = [this, speech](const char *name, const char *text, void (TTools1::*handler)()) {
        QAction *action = speech->addAction(QString::fromUtf8(text));
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    miInternSpeech = speechEntry("miInternSpeech", "Brug Windows Tekst-Til-Tale", &TTools1::miInternSpeechClick);
    miExternSpeech = speechEntry("miExternSpeech", "Brug externt Tekst-Til-Tale software", &TTools1::miExternSpeechClick);
    // The speech here is espeak-ng; there is no system speech panel to open.
    benWindowsTTTsettings1 = speechEntry("benWindowsTTTsettings1", "Åben Windows TTT settings",
                                         &TTools1::benWindowsTTTsettings1Click);
    benWindowsTTTsettings1->setCheckable(false);
    benWindowsTTTsettings1->setVisible(false);

    VlgRedigeringsprogrammer1 = entry("VlgRedigeringsprogrammer1", "Vælg Redigeringsprogrammer",
                                      [this] { VlgRedigeringsprogrammer1Click(); });
    Tastatur1 = entry("Tastatur1", "Tastatur", [this] { Tastatur1Click(); });
    Mus1 = entry("Mus1", "Mus", [this] { Mus1Click(); });
    // F3 is given in edit mode only (SetDesignShortcuts).
    Flytvrdi1 = entry("Flytvrdi1", "Flytværdi", [this] { Flytvrdi1Click(); });
    // The lambda uses language actions that are assigned only further down. That works because it
    // reads them through this when the menu opens, long after this method has finished.
    connect(settings, &QMenu::aboutToShow, this, [this] {
        // The entry is built and translated with a shorter caption, and this replaces it at each
        // opening. A new caption for it therefore has to be changed here as well as in the caption
        // table.
        Flytvrdi1->setText(core::TranslateText("Skift \"flytværdi\""));
        // The language may have been switched elsewhere (the start window) since the last look.
        Dansk1->setChecked(core::UILanguage() == core::Language::Danish);
        Engelsk1->setChecked(core::UILanguage() == core::Language::English);
    });
    // The action passes itself to a handler shared by both languages. The member is read when the
    // entry is clicked, not when the lambda is made, so it is already assigned by then.
    Dansk1 = entry("Dansk1", "Dansk", [this] { Dansk1Click(Dansk1); });
    Engelsk1 = entry("Engelsk1", "Engelsk", [this] { Dansk1Click(Engelsk1); });
    for (QAction *language : {Dansk1, Engelsk1})
        language->setCheckable(true);
    (core::UILanguage() == core::Language::English ? Engelsk1 : Dansk1)->setChecked(true);
    // Its tick is not set here but in FormShow, which compares the main window's grip size with
    // 20.
    miSizedrawPoints = entry("miSizedrawPoints", "Store flytpunkter", [this] { miSizedrawPointsClick(); });
    miSizedrawPoints->setCheckable(true);
    Vislillevrktjslinje1 = entry("Vislillevrktjslinje1", "Vis lille værktøjslinje", [this] { Vislillevrktjslinje1Click(); });
}

void TTools1::makeHelpCommands()
{
    // Shorthand for the help menu, with an optional shortcut. Of the entries here only the help
    // command itself uses one.
    const auto entry = [this](const char *name, const char *text, std::function<void()> handler,
                              const QKeySequence &key = QKeySequence()) {
        return addMenuCommand(kProjectCommandsHelpMenu, QStringLiteral("Hjælp"), QLatin1String(name),
                              QString::fromUtf8(text), std::move(handler), key);
    };
    Om1 = entry("Om1", "Version", [this] { Om1Click(); });
    Hjlp2 = entry("Hjlp2", "Hjælp", [this] { Hjlp2Click(); }, QKeySequence(Qt::Key_F1));
    Email1 = entry("Email1", "Email", [this] { Email1Click(); });
    Quorellepinternettet1 = entry("Quorellepinternettet1", "Quorelle på internettet", [this] { Quorellepinternettet1Click(); });
    Downloadmanuel1 = entry("Downloadmanuel1", "Download manual", [this] { Downloadmanuel1Click(); });
    CheckForUpdate1 = entry("CheckForUpdate1", "Check for Update", [this] { CheckForUpdate1Click(); });
    CheckForUpdate1->setVisible(false);
    // The pointer is needed for the aboutToShow connection below. The lookup is by object name and
    // comes after the entries have been added.
    auto *help = MainMenu1->findChild<QMenu *>(kProjectCommandsHelpMenu);
    // The addresses are settings that may change while the program runs.
    const auto showAddressEntries = [this] {
        Email1->setVisible(!makerSetting("MakerSupportMail").isEmpty());
        Quorellepinternettet1->setVisible(!makerSiteForLanguage().isEmpty());
        Downloadmanuel1->setVisible(!makerSetting("MakerDownloadAddress").isEmpty());
    };
    // Run once now so that the entries are right before the first opening, and again at each
    // opening. The lambda captures only this, so the connected copy stays valid when the method
    // has returned.
    showAddressEntries();
    connect(help, &QMenu::aboutToShow, this, showAddressEntries);

    // A top-level entry of its own, shown only when a check found a setup.
    Dereropdateringer1 = MainMenu1->addAction(QStringLiteral("Der er opdateringer"));
    // The caption table finds the action by this name. Actions made by the shorthand pass their
    // name along as an argument, but this one is added straight to the menu bar and has to be
    // named by hand.
    Dereropdateringer1->setObjectName(QStringLiteral("Dereropdateringer1"));
    Dereropdateringer1->setVisible(false);
    connect(Dereropdateringer1, &QAction::triggered, this, &TTools1::Dereropdateringer1Click);
}

void TTools1::translateProjectCommands()
{
    using P = CaptionProperty;
    // Two lists with the same rows, Danish first and English second; each row gives an object
    // name, the property to set and the text. The names must match those given when the entries
    // were made, and a new entry needs a row in both lists. Being static, the table is built at
    // the first call only and reused at each later language switch.
    static const CaptionTexts texts{
        {
            {QStringLiteral("btnOpen"), P::Hint, QStringLiteral("Åben eller nyt projekt")},
            {QStringLiteral("btnKopierDisk"), P::Hint, QStringLiteral("Pak Programmes")},
            {QStringLiteral("btnUndo"), P::Hint, QStringLiteral("Fortryd")},
            {QStringLiteral("btnUndo"), P::Caption, QStringLiteral("Fortryd")},
            {QStringLiteral("fortryd1"), P::Caption, QStringLiteral("Fortryd")},
            {QStringLiteral("btnStop"), P::Hint, QStringLiteral("Luk Programmet")},
            {QStringLiteral("btnMiniMaxi"), P::Hint, QStringLiteral("Minimer/Maximer")},
            {QStringLiteral("btnKeyboard"), P::Hint, QStringLiteral("Indstil for tastatur")},
            {QStringLiteral("btnMouse"), P::Hint, QStringLiteral("Indstil for mus")},
            {QStringLiteral("benprojekt1"), P::Caption, QStringLiteral("&Åben projekt")},
            {QStringLiteral("Ny1"), P::Caption, QStringLiteral("Nyt Projekt")},
            {QStringLiteral("Sidstredigerede1"), P::Caption, QStringLiteral("Sidst &redigerede")},
            {QStringLiteral("OpenMainProject"), P::Caption, QStringLiteral("Genåben hovedprojekt")},
            {QStringLiteral("benunderprojekt1"), P::Caption, QStringLiteral("Åben underprojekt")},
            {QStringLiteral("miBackupProject"), P::Caption, QStringLiteral("Backup - Gem en kopi af projektet")},
            {QStringLiteral("GemSom1"), P::Caption, QStringLiteral("Gem projekt som")},
            {QStringLiteral("Pakprojekttilfremvisnig1"), P::Caption, QStringLiteral("Pak projekt-præsentation")},
            {QStringLiteral("Opdaterpakning1"), P::Caption, QStringLiteral("Opdater pakning")},
            {QStringLiteral("Gem1"), P::Caption, QStringLiteral("Gem")},
            {QStringLiteral("Afslut1"), P::Caption, QStringLiteral("Afslut")},
            {QStringLiteral("Indstillinger1"), P::Caption, QStringLiteral("Indstil&linger")},
            {QStringLiteral("Skjulvrktjslinjenautomatisk1"), P::Caption, QStringLiteral("Skjul værktøjslinjen automatisk")},
            {QStringLiteral("RecVol"), P::Caption, QStringLiteral("Optage Lydstyrke")},
            {QStringLiteral("PlayVol"), P::Caption, QStringLiteral("Afspille Lydstyrke")},
            {QStringLiteral("TekstTilTale1"), P::Caption, QStringLiteral("Tekst-Til-Tale")},
            {QStringLiteral("miInternSpeech"), P::Caption, QStringLiteral("Brug Windows Tekst-Til-Tale")},
            {QStringLiteral("miExternSpeech"), P::Caption, QStringLiteral("Brug externt Tekst-Til-Tale software")},
            {QStringLiteral("VlgRedigeringsprogrammer1"), P::Caption, QStringLiteral("Vælg Redigeringsprogrammer")},
            {QStringLiteral("Tastatur1"), P::Caption, QStringLiteral("Tastatur")},
            {QStringLiteral("Mus1"), P::Caption, QStringLiteral("Mus")},
            {QStringLiteral("Flytvrdi1"), P::Caption, QStringLiteral("Flytværdi")},
            {QStringLiteral("Dansk1"), P::Caption, QStringLiteral("Dansk")},
            {QStringLiteral("Engelsk1"), P::Caption, QStringLiteral("Engelsk")},
            {QStringLiteral("miSizedrawPoints"), P::Caption, QStringLiteral("Store flytpunkter")},
            {QStringLiteral("Vislillevrktjslinje1"), P::Caption, QStringLiteral("Vis lille værktøjslinje")},
            {QStringLiteral("Hjlp1"), P::Caption, QStringLiteral("Hjælp")},
            {QStringLiteral("Om1"), P::Caption, QStringLiteral("Version")},
            {QStringLiteral("Hjlp2"), P::Caption, QStringLiteral("Hjælp")},
            {QStringLiteral("Quorellepinternettet1"), P::Caption, QStringLiteral("Quorelle på internettet")},
            {QStringLiteral("Dereropdateringer1"), P::Caption, QStringLiteral("Der er opdateringer")},
            {QStringLiteral("benprojektmappen1"), P::Caption, QStringLiteral("Åben projektmappen")},
        },
        {
            {QStringLiteral("btnOpen"), P::Hint, QStringLiteral("Open or new project")},
            {QStringLiteral("btnKopierDisk"), P::Hint, QStringLiteral("Pack the programme")},
            {QStringLiteral("btnUndo"), P::Hint, QStringLiteral("Undo")},
            // "Fortryd" alone is the table's "Cancel"; here it undoes.
            {QStringLiteral("btnUndo"), P::Caption, QStringLiteral("Undo")},
            {QStringLiteral("fortryd1"), P::Caption, QStringLiteral("Undo")},
            {QStringLiteral("btnStop"), P::Hint, QStringLiteral("Close the program")},
            {QStringLiteral("btnMiniMaxi"), P::Hint, QStringLiteral("Minimise/Maximise")},
            {QStringLiteral("btnKeyboard"), P::Hint, QStringLiteral("Settings for keyboard")},
            {QStringLiteral("btnMouse"), P::Hint, QStringLiteral("Settings for mouse")},
            {QStringLiteral("benprojekt1"), P::Caption, QStringLiteral("&Open project")},
            {QStringLiteral("Ny1"), P::Caption, QStringLiteral("New project")},
            {QStringLiteral("Sidstredigerede1"), P::Caption, QStringLiteral("&Recently edited")},
            {QStringLiteral("OpenMainProject"), P::Caption, QStringLiteral("Reopen main project")},
            {QStringLiteral("benunderprojekt1"), P::Caption, QStringLiteral("Open sub project")},
            {QStringLiteral("miBackupProject"), P::Caption, QStringLiteral("Backup - save a copy of the project")},
            {QStringLiteral("GemSom1"), P::Caption, QStringLiteral("Save project as")},
            {QStringLiteral("Pakprojekttilfremvisnig1"), P::Caption, QStringLiteral("Pack project presentation")},
            {QStringLiteral("Opdaterpakning1"), P::Caption, QStringLiteral("Update package")},
            {QStringLiteral("Gem1"), P::Caption, QStringLiteral("Save")},
            {QStringLiteral("Afslut1"), P::Caption, QStringLiteral("Exit")},
            {QStringLiteral("Indstillinger1"), P::Caption, QStringLiteral("Sett&ings")},
            {QStringLiteral("Skjulvrktjslinjenautomatisk1"), P::Caption, QStringLiteral("Hide the toolbar automatically")},
            {QStringLiteral("RecVol"), P::Caption, QStringLiteral("Recording volume")},
            {QStringLiteral("PlayVol"), P::Caption, QStringLiteral("Playback volume")},
            {QStringLiteral("TekstTilTale1"), P::Caption, QStringLiteral("Text-To-Speech")},
            {QStringLiteral("miInternSpeech"), P::Caption, QStringLiteral("Use the built-in Text-To-Speech")},
            {QStringLiteral("miExternSpeech"), P::Caption, QStringLiteral("Use external Text-To-Speech software")},
            {QStringLiteral("VlgRedigeringsprogrammer1"), P::Caption, QStringLiteral("Choose editing programs")},
            {QStringLiteral("Tastatur1"), P::Caption, QStringLiteral("Keyboard")},
            {QStringLiteral("Mus1"), P::Caption, QStringLiteral("Mouse")},
            {QStringLiteral("Flytvrdi1"), P::Caption, QStringLiteral("Move step")},
            {QStringLiteral("Dansk1"), P::Caption, QStringLiteral("Danish")},
            {QStringLiteral("Engelsk1"), P::Caption, QStringLiteral("English")},
            {QStringLiteral("miSizedrawPoints"), P::Caption, QStringLiteral("Large move points")},
            {QStringLiteral("Vislillevrktjslinje1"), P::Caption, QStringLiteral("Show small toolbar")},
            {QStringLiteral("Hjlp1"), P::Caption, QStringLiteral("Help")},
            {QStringLiteral("Om1"), P::Caption, QStringLiteral("Version")},
            {QStringLiteral("Hjlp2"), P::Caption, QStringLiteral("Help")},
            {QStringLiteral("Quorellepinternettet1"), P::Caption, QStringLiteral("Quorelle on the internet")},
            {QStringLiteral("Dereropdateringer1"), P::Caption, QStringLiteral("There are updates")},
            {QStringLiteral("benprojektmappen1"), P::Caption, QStringLiteral("Open the project folder")},
        },
    };
    // Passing this limits the texts to objects of this window, which is the reason object names
    // have to be set before translation takes place.
    ApplyCaptionTexts(this, texts);
}

// ---- "Program og projekt" and "Filer" ----------------------------------------------------

void TTools1::btnOpenClick()
{
    // The grips are hidden before a dialog comes up, so they are not left standing around an
    // object of the project that is about to be replaced.
    ShowResizeGrips(false);
    // The section is removed before the user has chosen anything, so it is gone even if the open
    // dialog is then cancelled.
    core::SettingsIni().eraseSection(QStringLiteral("QTB_level"));
    MainWindowServices *w = mainWindow();
    if (w && w->ProjectOpen()) {
        // The title comes from the project's own file, and the project name stands in when no
        // title is stored. The message then shows that text together with the folder on a line of
        // its own.
        const QString title =
            w->ProjectIni().readString(QStringLiteral("Project"), QStringLiteral("Titel"), w->ProjectName());
        core::dialogs().information(core::TranslateText("Projektet: \"") + title
                                    + core::TranslateText("\" bliver gemt automatisk i mappen:       ")
                                    + QLatin1Char('\n') + w->ProjectFolder());
    }
    // The start window's open dialog: it starts in the projects folder and stops while closing.
    StartForm()->btnOpenProjectClick();
}

// The menu's way to open a project: it prepares the pack window's icon and drops the selection,
// then goes on exactly as the button does. The button itself skips those two steps.
void TTools1::benprojekt1Click()
{
    loadBookIconIntoPackWindow();
    if (MainWindowServices *w = mainWindow())
        w->DeselectAllObjects();
    btnOpenClick();
}

// Same preparation as for opening from the menu, but it continues with a new project. The
// selection is dropped while the old project is still the current one.
void TTools1::Ny1Click()
{
    loadBookIconIntoPackWindow();
    if (MainWindowServices *w = mainWindow())
        w->DeselectAllObjects();
    StartNewProject();
}

void TTools1::Sidstredigerede1Click()
{
    // The popup menu belongs to the start window but is placed by this window, in screen
    // coordinates: 30 pixels in from the left edge and one window height below the top. With the
    // window at 100, 50 and a height of 80, the menu opens at 130, 130.
    StartForm()->PopUpRecent->popup(QPoint(x() + 30, y() + height()));
}

void TTools1::OpenMainProjectClick()
{
    // The opener lowers the level before it opens; the entry follows the new level.
    OpenParentProject();
    OpenMainProject->setVisible(SubprojectLevel() > 0);
}

void TTools1::benunderprojekt1Click()
{
    MainWindowServices *w = mainWindow();
    // Without a main window or a selected object there is nothing whose link could be followed,
    // and the command does nothing.
    if (!w || !w->SelectObject().Ctrl)
        return;
    // The key depends on what is selected: the page itself gives "LinkSV", any other object
    // "LinkMK". It is stored in the shared action editor state before the next call, which takes
    // no arguments and so cannot be told in another way.
    actionEditorState().ActionKey =
        w->SelectObject().Ctrl == w->Siden() ? QStringLiteral("LinkSV") : QStringLiteral("LinkMK");
    btnEditSubprojectClick();
}

// Asks for a destination and copies the open project there under today's date. The copying and its
// checks lie in MakeProjectBackup; this method only turns the result into a message. A project
// that is not open, or a folder dialog that is cancelled, ends it silently.
void TTools1::miBackupProjectClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    const std::optional<QString> folder = core::dialogs().chooseFolder(
        core::TranslateText("Vælg den mappe hvor kopien skal gemmes"), core::GetSpecialFolder(QStringLiteral("PERSONAL")));
    if (!folder)
        return;
    // Success and cancelling both pass without a message. The other outcomes each tell the user
    // what happened, and two of them ask for another place; the command has to be chosen again to
    // try one.
    switch (core::MakeProjectBackup(w->ProjectFolder(), w->ProjectName(), *folder, QDate::currentDate())) {
    case core::ProjectBackupResult::Made:
    case core::ProjectBackupResult::Cancelled:
        break;
    case core::ProjectBackupResult::Exists:
        core::dialogs().information(core::TranslateText("Der findes allerede en kopi i denne mappe. Vælg et andet sted"));
        break;
    case core::ProjectBackupResult::InsideProject:
        core::dialogs().information(
            core::TranslateText("Kopien kan ikke gemmes i projektets egen mappe. Vælg et andet sted"));
        break;
    case core::ProjectBackupResult::Failed:
        core::dialogs().warning(core::TranslateText("Kopien af projektet kunne ikke gemmes."));
        break;
    }
}

void TTools1::GemSom1Click()
{
    MainWindowServices *w = mainWindow();
    // Outside edit mode the same command does something else: it is passed on to the main window's
    // page sound and nothing is saved. In edit mode, or when there is no main window at all, it
    // goes on to the save dialog.
    if (w && !w->EditMode()) {
        w->AfspilSideLyd1Click();
        return;
    }
    // The selection is dropped before the dialog opens, so the project is saved with no object
    // selected.
    if (w)
        w->DeselectAllObjects();
    SaveProjectAsWithDialog();
}

void TTools1::btnKopierDiskClick()
{
    ShowPackWindow();
}

void TTools1::Opdaterpakning1Click()
{
    projectNeighbours().UpdatePackage();
}

// Saves nothing. The entry exists for users who look for it, and tells them that the project is
// stored while they edit and that "Gem som" makes further versions.
void TTools1::Gem1Click()
{
    core::dialogs().information(core::TranslateText(
        "Quorelle gemmer automatisk projektet, efterhånden som der redigeres.\nDu behøver slet ikke at gemme\n\n"
        "Du mister heller ikke arbejde hvis din computer skulle \"gå ned\"\n\n"
        "Du kan vælge \"Gem som\" hvis du ønsker at have flere versioner af dit projekt"));
}

void TTools1::Afslut1Click()
{
    // Both the menu entry and the "Luk" button end here, so the question about quitting is asked
    // in one place.
    projectNeighbours().ConfirmQuit(true);
}

void TTools1::btnStopClick()
{
    Afslut1Click();
}

void TTools1::btnUndoClick()
{
    // The button explains itself when edit mode is off. The hidden menu command below calls
    // UndoLast directly and gives no such message.
    if (editModeOrSay())
        UndoLast();
}

void TTools1::fortryd1Click()
{
    UndoLast();
}

void TTools1::UbdoShow1Click()
{
    // The history window may not exist, hence the test. It is raised after being shown, because
    // showing a window that is already visible does not bring it to the front.
    if (TfmUndo *history = fmUndo()) {
        history->show();
        history->raise();
    }
}

void TTools1::btnMiniMaxiClick()
{
    // The list holds hidden windows as well, and showMinimized would make those visible as
    // minimised windows. The test leaves them alone. closeEvent uses this method too when closing
    // is set to minimise instead.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->showMinimized();
    }
}

// ---- "Indstil&linger" --------------------------------------------------------------------

void TTools1::Skjulvrktjslinjenautomatisk1Click()
{
    // Qt flips the tick before it emits triggered, so isChecked() already gives the new choice. It
    // is stored at once and read back when the menu is built at the next start.
    core::SettingsIni().writeBool(kProjectCommandsQtb, QStringLiteral("AutoHideTools"),
                                  Skjulvrktjslinjenautomatisk1->isChecked());
}

void TTools1::RecVolClick()
{
    // Tab 4 is the input side, matching the recording entry; the playback entry below opens tab 3.
    // The program is started by name, relying on PATH just as the check for its presence does.
    platform::StartProcess(kVolumeControlProgram, {QStringLiteral("--tab=4")});
}

void TTools1::PlayVolClick()
{
    platform::StartProcess(kVolumeControlProgram, {QStringLiteral("--tab=3")});
}

// Sets the two ticks from the project's "AutoSpeak" value. A missing key reads as "Default" and
// ticks the built-in speech; any other value ticks the external software. With no project open the
// ticks stay as they were.
void TTools1::TekstTilTale1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    ShowSpeechChecks(w->ProjectIni().readString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"),
                                                QStringLiteral("Default"))
                     != QLatin1String("Default"));
}

// Sets both ticks from one value, so exactly one of them is on afterwards. The actions are not in
// an exclusive group, and Qt would otherwise let both be ticked.
void TTools1::ShowSpeechChecks(bool external)
{
    miInternSpeech->setChecked(!external);
    miExternSpeech->setChecked(external);
}

void TTools1::miInternSpeechClick()
{
    // Only the project's setting is changed here. The ticks are not touched; they follow when the
    // submenu is next opened and TekstTilTale1Click reads the setting again.
    projectNeighbours().SetProjectAutoSpeak(false);
}

void TTools1::miExternSpeechClick()
{
    projectNeighbours().SetProjectAutoSpeak(true);
}

void TTools1::benWindowsTTTsettings1Click()
{
    // No system speech panel exists beside espeak-ng; the entry stays hidden.
}

void TTools1::VlgRedigeringsprogrammer1Click()
{
    if (editModeOrSay())
        ShowEditorChoice();
}

void TTools1::Tastatur1Click()
{
    // The tab is chosen by its Danish name whatever language is in use, so the name works as a key
    // here and is not to be translated. The window is placed after the tab has been brought up.
    ShowPageDesignTab(QStringLiteral("Tastatur"));
    CenterFormOver(SideDesign(), nullptr);
}

void TTools1::Mus1Click()
{
    ShowPageDesignTab(QStringLiteral("Mus"));
    CenterFormOver(SideDesign(), nullptr);
}

void TTools1::btnKeyboardClick()
{
    Tastatur1Click();
}

void TTools1::Flytvrdi1Click()
{
    // Steps round through three values: 1 becomes 10, 10 becomes 30 and 30 becomes 1. A step
    // outside these three is left unchanged. The value is read once at the start, so one click
    // cannot run through several branches.
    const int step = MoveStep();
    if (step == 1)
        setMoveStep(10);
    else if (step == 10)
        setMoveStep(30);
    else if (step == 30)
        setMoveStep(1);
    // Tells the display about the step after it has been set. The routine is one that may be
    // unset, which the wrapper allows for, and it is called even when the step did not change.
    callIfFilled(editingRoutines().showMoveStep);
}

// Serves both language entries and learns from its argument which one was chosen.
void TTools1::Dansk1Click(QAction *clicked)
{
    // Both ticks are set outright because Qt has already flipped the clicked one. Choosing Danish
    // while it is in use would clear its tick; the comparison puts it back and keeps the other
    // off.
    Dansk1->setChecked(clicked == Dansk1);
    Engelsk1->setChecked(clicked == Engelsk1);
    // The switch stores "dan" or "eng" under Sprog.
    SetLanguage(clicked == Engelsk1 ? 1 : 0);
    // Comes after the switch, so the page design settings are loaded with the new language already
    // in force.
    editorWindowNeighbours().LoadPageDesignSettings();
}

void TTools1::miSizedrawPointsClick()
{
    // Ticked means grips of 20, unticked 10. The size is stored first, so the choice is kept even
    // when there is no main window to apply it to. FormShow relies on the same 20 to set the tick
    // again.
    const int size = miSizedrawPoints->isChecked() ? 20 : 10;
    core::SettingsIni().writeInteger(kProjectCommandsQtb, QStringLiteral("SquareWidtH"), size);
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    w->setGripSize(size);
    // The grips are placed anew only when something is selected, since they have to stand round an
    // object. This comes after the new size has been handed over, so they are laid out with it.
    if (IsAnyObjectSelected())
        w->PlaceResizeGrips(w->SelectObject().Ctrl);
}

void TTools1::Vislillevrktjslinje1Click()
{
    if (MainWindowServices *w = mainWindow())
        w->btnMiniClick();
}

// Lets the user choose where projects are kept, starting from the present projects folder.
// Cancelling leaves the stored place as it is.
void TTools1::Placeringafprojekter1Click()
{
    const std::optional<QString> folder = core::dialogs().chooseFolder(
        core::TranslateText("Vælg den mappe hvor projektet skal gemmes"), core::GetProjectsFolder());
    if (!folder)
        return;
    // The folder is stored with forward slashes and one at the end, so a name can be appended
    // directly. "/home/Projekter" is stored as "/home/Projekter/", while "/" already ends
    // correctly and is kept.
    QString stored = QDir::fromNativeSeparators(*folder);
    if (!stored.endsWith(QLatin1Char('/')))
        stored += QLatin1Char('/');
    core::SettingsIni().writeString(kProjectCommandsQtb, QStringLiteral("PlaceringAfProjekter"), stored);
}

// ---- "Hjælp" and "Vis" -------------------------------------------------------------------

void TTools1::Om1Click()
{
    MainWindowServices *w = mainWindow();
    // The dialog lives on the stack and is destroyed when the method returns, so it has to be
    // shown with a call that waits until it is closed. Without a main window it gets an empty
    // version text.
    TfmAbout about(w ? w->VersionText() : QString(), logicalDpiX());
    controls::ShowModal(&about);
}

void TTools1::Hjlp2Click()
{
    // Both tool windows' "Help" (and their F1) open the manual's section about them.
    ShowWindowHelp(this);
}

// Builds a mailto address with a translated subject and the program's version, and leaves the
// sending to the desktop's mail program. The address is read again here, because the setting can
// have changed since the menu was shown.
void TTools1::Email1Click()
{
    const QString address = makerSetting("MakerSupportMail");
    if (address.isEmpty())
        return;
    MainWindowServices *w = mainWindow();
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(address);
    // QUrlQuery takes care of the characters that need encoding, such as the spaces in the
    // subject. Building the address by joining strings would leave that to this code.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), core::TranslateText("Vedr. Quorelle ver. ")
                                                      + (w ? w->VersionText() : QString()));
    query.addQueryItem(QStringLiteral("body"), QString());
    mail.setQuery(query);
    QDesktopServices::openUrl(mail);
}

void TTools1::Quorellepinternettet1Click()
{
    // The address depends on the language at the moment of the click. An empty one is passed by,
    // just as the entry is hidden in that case.
    const QString site = makerSiteForLanguage();
    if (!site.isEmpty())
        QDesktopServices::openUrl(QUrl(site));
}

void TTools1::Downloadmanuel1Click()
{
    const QString page = makerSetting("MakerDownloadAddress");
    if (!page.isEmpty())
        QDesktopServices::openUrl(QUrl(page));
}

void TTools1::benprojektmappen1Click()
{
    MainWindowServices *w = mainWindow();
    // fromLocalFile is needed because the folder is a path and not a web address; it adds the file
    // scheme and handles special characters in folder names.
    if (w && w->ProjectOpen())
        QDesktopServices::openUrl(QUrl::fromLocalFile(w->ProjectFolder()));
}

void TTools1::VisProjectfileniNotepad1Click()
{
    MainWindowServices *w = mainWindow();
    // The path is joined from three parts without anything between them, so the folder must end
    // with a separator and the extension must bring its dot.
    if (w && w->ProjectOpen())
        platform::OpenAsPlainText(w->ProjectFolder() + w->ProjectName() + w->ProjectExt());
}

void TTools1::benBrisvane1Click()
{
    // Checked again at the click, since the entry's visibility was settled when the menu was built
    // and the file may have gone since.
    if (companionProgramPresent())
        platform::StartProcess(companionProgramPath(), {});
}

// ---- The update check --------------------------------------------------------------------

core::UpdateCheck &TTools1::updateCheck()
{
    // The checker is made at the first use and kept for the life of the window, which owns it as
    // its parent. The signal is connected in the same step, so repeated checks do not add further
    // connections. When a setup is found, the entry on the menu bar appears.
    if (!m_updateCheck) {
        m_updateCheck = new core::UpdateCheck(this);
        connect(m_updateCheck, &core::UpdateCheck::updateFound, this, [this] { Dereropdateringer1->setVisible(true); });
    }
    return *m_updateCheck;
}

void TTools1::CheckForUpdate1Click()
{
    // Collects what the checker needs and starts it; the answer comes later through updateFound.
    // Without a site address no check is made and no checker is created. The site is the general
    // address, not the one chosen by language.
    core::UpdateCheck::Settings settings;
    settings.site = core::makerWebAddress();
    if (settings.site.isEmpty())
        return;
    MainWindowServices *w = mainWindow();
    // The version number is used as the build date to compare with. Without a main window it is 0.
    settings.buildDate = w ? w->VersionNumber() : 0;
    settings.userFolder = core::GetAppDataFolder();
    settings.startDelayMs = UpdateStartDelayMs;
    // Lets the checker ask whether the program is shutting down. The main window is fetched anew
    // at each question instead of being captured, because the function outlives this method and a
    // stored pointer could be stale by then. No main window counts as not closing.
    settings.closing = [] {
        MainWindowServices *w = mainWindow();
        return w && w->Closing();
    };
    updateCheck().start(settings);
}

void TTools1::Dereropdateringer1Click()
{
    // The file is tested on disk as well as for an empty name, since it may have been removed
    // between the check and the click.
    const QString file = updateCheck().setupFile();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    // Nothing downloaded is started: the user sees the new setup and installs it.
    if (!core::dialogs().question(core::TranslateText("Vil du se den nye version af Quorelle nu?"),
                                  core::TranslateText("Opdater Quorelle nu!"), core::QuestionKeys::YesByDefault))
        return;
    // Only the folder is opened: absolutePath() drops the file name, so "/tmp/ny/setup" leads to
    // "/tmp/ny".
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

// ---- Load places and the window's life ---------------------------------------------------

void TTools1::PrimeMainToolWindowLevel()
{
    // Same rule as after reopening the main project: at level 0 the main project is already open
    // and the entry is hidden, from level 1 it is shown.
    OpenMainProject->setVisible(SubprojectLevel() > 0);
}

void TTools1::PrimeSubProjectItem()
{
    // Puts the entry back to the hidden state it was built with.
    benunderprojekt1->setVisible(false);
}

// Brings captions and the tick for large grips up to date when the window is shown. Only a grip
// size of exactly 20 gives the tick; another size, or no main window, clears it.
void TTools1::FormShow()
{
    UpdateWindowCaptions();
    MainWindowServices *w = mainWindow();
    miSizedrawPoints->setChecked(w && w->GripSize() == 20);
}

// With "ShowDesktop" set, closing this window minimises the program's visible windows and keeps
// the window open. The setting is ignored while the main window is closing; without that test the
// refused event would hold up the shutdown. In the other cases the close takes its normal course.
void TTools1::closeEvent(QCloseEvent *event)
{
    MainWindowServices *w = mainWindow();
    const bool shuttingDown = w && w->Closing();
    if (!shuttingDown && core::SettingsIni().readBool(kProjectCommandsQtb, QStringLiteral("ShowDesktop"), false)) {
        event->ignore();
        btnMiniMaxiClick();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace quorelle::editor
