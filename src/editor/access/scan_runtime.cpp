/*
 * Connects the editor's main window to the page scanner that does the actual scanning. A table of
 * callbacks lets the scanner read the project, page and objects and act on the window, while the
 * runtime class passes the editor's calls on to the scanner or reads and writes its state
 * directly. Installing the runtime ties it to the window's form and publishes it through
 * setScanning(), and its destructor withdraws it again. Much of the state is therefore the
 * scanner's own, so a value set here is seen by the scanner at once.
 */
#include "editor/access/scan_runtime.h"

#include "core/access/scan_runner.h"
#include "core/base/virtual_keys.h"
#include "core/project/ini_document.h"
#include "core/text/key_names.h"
#include "core/text/translate.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/project/start_form.h"
#include "media/play/page_scanner.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

namespace quorelle::editor {

namespace {

// Finds the menu action by its item name and replaces its shortcut; a form without that item is
// left as it is.
void setEditorScanCommandKey(QWidget *form, const char *item, int virtualKey)
{
    QAction *action = MainMenuItem(form, item);
    if (!action)
        return;
    // The switch keys belong to the main window's commands whichever of the program's
    // windows has the keyboard: test mode keeps its small stop window in front.
    action->setShortcutContext(Qt::ApplicationShortcut);
    // A key of zero or below gives an empty sequence, which takes the shortcut away. A positive
    // one is a virtual key code and must be converted first, because QKeySequence expects Qt key
    // codes.
    action->setShortcut(virtualKey > 0 ? QKeySequence(core::QtKeyFromVirtualKey(virtualKey)) : QKeySequence());
}

// Builds the callbacks through which the scanner reaches the editor. They can be called after the
// window is gone, so those that need it check first and then return a neutral answer or do
// nothing.
media::PageScannerHost editorScannerHost(MainWindowServices &window)
{
    // The main window is the services and the widget in one; the widget's guard tells when
    // it is gone, and the services go with it.
    QPointer<QWidget> form(window.Form());
    MainWindowServices *services = &window;
    // Captures the guard and the raw pointer by value, so each callback owns its copies and none
    // refers to this function's locals. Callers must test the result before using it.
    const auto live = [form, services]() -> MainWindowServices * { return form ? services : nullptr; };
    media::PageScannerHost host;
    host.project = [live]() -> core::IniDocument * {
        MainWindowServices *w = live();
        return w ? &w->ProjectIni() : nullptr;
    };
    host.currentPage = [live] {
        MainWindowServices *w = live();
        return w ? w->CurrentPage() : 0;
    };
    host.window = [form]() -> QWidget * { return form.data(); };
    host.pageObjectNames = [live] {
        MainWindowServices *w = live();
        return w ? w->meObject() : QStringList();
    };
    host.pageObject = [live](const QString &name) -> QWidget * {
        MainWindowServices *w = live();
        if (!w)
            return nullptr;
        // Walks the linked object list from its head and stops at the first equal name, so with
        // duplicates the earlier node wins. An unknown name gives null.
        for (PMyObject node = w->FirstObject(); node; node = node->PNext)
            if (node->Navn == name)
                return node->AObject;
        return nullptr;
    };
    host.select = [live](QWidget *control) {
        MainWindowServices *w = live();
        if (!w)
            return;
        // The tag is cleared along with the change of control, so the selection doesn't keep a tag
        // that was set for the previous one.
        w->SelectObject().Ctrl = control;
        w->SelectObject().sTag.clear();
    };
    host.playEventSound = [](const QString &event, const QString &name) { PlayEventSound(event, name); };
    host.clickCaption = [](int key) {
        return core::TranslateText(QStringLiteral("Klik: ")) + core::KeyCodeToName(key, core::KeyNameTable::Editor);
    };
    host.pauseCaption = [] { return core::TranslateText(QStringLiteral("pause")); };
    // A missing window counts as closing, so the scanner gets true here, whereas the edit mode
    // callback below answers false in the same case.
    host.closing = [live] {
        MainWindowServices *w = live();
        return !w || w->Closing();
    };
    host.editMode = [live] {
        MainWindowServices *w = live();
        return w && w->EditMode();
    };
    host.startSoundDone = [] { return SoundFree().PageSoundFree; };
    host.startDialogVisible = [] { return StartFormVisible(); };
    host.setClickKey = [form](int key) {
        if (form)
            setEditorScanCommandKey(form.data(), "ScanClick1", key);
    };
    host.setMoveKey = [form](int key) {
        if (form)
            setEditorScanCommandKey(form.data(), "ManuelScan1", key);
    };
    host.pauseScanning = [live] {
        if (MainWindowServices *w = live())
            w->PauseSkanClick();
    };
    return host;
}

} // namespace

EditorScanRuntime::EditorScanRuntime(MainWindowServices &window)
    : m_scanner(std::make_unique<media::PageScanner>(editorScannerHost(window)))
{
    // The page display binds these keys too; they have no key outside scanning pages.
    for (const char *item : {"ScanClick1", "ManuelScan1"})
        if (QAction *action = MainMenuItem(window.Form(), item))
            action->setShortcutContext(Qt::ApplicationShortcut);
}

EditorScanRuntime::~EditorScanRuntime()
{
    // Only the published runtime withdraws itself. If runtime B has been installed after A,
    // destroying A leaves the pointer to B in place.
    if (scanning() == this)
        setScanning(nullptr);
}

int EditorScanRuntime::ScanMode() const { return m_scanner->state().phase; }
void EditorScanRuntime::setScanMode(int mode) { m_scanner->state().phase = mode; }
bool EditorScanRuntime::AutoScanOn() const { return m_scanner->state().autoScan; }
// Writes the same flag as setPageScanningActive(), and ScanStarted() and PageScanningActive() both
// read it; changing it through one name changes it for the other.
void EditorScanRuntime::setScanStarted(bool started) { m_scanner->state().pageScanningActive = started; }
bool EditorScanRuntime::disableScanning() const { return m_scanner->disableScanning(); }
bool EditorScanRuntime::ScanActiveInProject() const { return m_scanner->ScanActiveInProject(); }
void EditorScanRuntime::setScanActiveInProject(bool active) { m_scanner->setScanActiveInProject(active); }
QStringList EditorScanRuntime::lbScanObject() const { return m_scanner->scanList(); }
void EditorScanRuntime::setLbScanObject(const QStringList &names) { m_scanner->setScanList(names); }
platform::Timer *EditorScanRuntime::tiSkanTilObjekt() const { return m_scanner->tiSkanTilObjekt(); }
platform::Timer *EditorScanRuntime::tiStartSkanning() const { return m_scanner->tiStartSkanning(); }
platform::Timer *EditorScanRuntime::tiBlink() const { return m_scanner->tiBlink(); }
void EditorScanRuntime::setScanKey() { m_scanner->setScanKey(); }

// Automatic scanning is read before the scanner loads its own frame settings, so that call already
// sees the new value. A project without the key gets true; with no project open, the previous
// value stays.
void EditorScanRuntime::LoadScanFrameSettings()
{
    // The project's choice, read with each page as the scanning window shows it.
    if (core::IniDocument *ini = m_scanner->host().project ? m_scanner->host().project() : nullptr)
        m_scanner->state().autoScan = ini->readBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), true);
    m_scanner->LoadScanFrameSettings();
}

void EditorScanRuntime::ShowScanFrame(bool visible) { m_scanner->ShowScanFrame(visible); }
void EditorScanRuntime::BuildScanOrder(int mode, int other) { m_scanner->BuildScanOrder(mode, other); }

QString EditorScanRuntime::GetShuffledCardName(const QString &name)
{
    // The scan order names the cards where they were designed; the deal may have moved them.
    return pageNeighbours().GetShuffledCardName(name);
}

void EditorScanRuntime::RestartScanning(bool flag) { m_scanner->RestartScanning(flag); }
bool EditorScanRuntime::ScanStarted() const { return m_scanner->state().pageScanningActive; }
bool EditorScanRuntime::ScanPaused() const { return m_scanner->state().paused; }
void EditorScanRuntime::setScanPaused(bool paused) { m_scanner->state().paused = paused; }
int EditorScanRuntime::ScanRow() const { return m_scanner->state().rowCounter; }
void EditorScanRuntime::setScanRow(int row) { m_scanner->state().rowCounter = row; }
bool EditorScanRuntime::ScanClickWaitSet() { return m_scanner->ScanClickWaitSet(); }
bool EditorScanRuntime::PageScanningActive() const { return m_scanner->state().pageScanningActive; }
void EditorScanRuntime::setPageScanningActive(bool active) { m_scanner->state().pageScanningActive = active; }

// A negative index is ignored and the current position kept; zero is accepted, as the first index.
void EditorScanRuntime::setScanObjectIndex(int index)
{
    if (index >= 0)
        m_scanner->state().objectIndex = index;
}

// Negative counts are ignored here too, so passing -1 leaves the count unchanged while 0 resets
// it.
void EditorScanRuntime::setInactivityRounds(int rounds)
{
    if (rounds >= 0)
        m_scanner->state().inactivityRounds = rounds;
}

void EditorScanRuntime::setSwitchUsed(bool used) { m_scanner->state().switchUsed = used; }
QWidget *EditorScanRuntime::ScannedControl() const { return m_scanner->FramedControl(); }
void EditorScanRuntime::StartPageScanning() { m_scanner->StartPageScanning(); }
// Resets the half-blink count and nothing else: the row counter and object index keep their
// values.
void EditorScanRuntime::ResetScanFramePosition() { m_scanner->state().halfBlinks = 0; }
void EditorScanRuntime::setScanBottomText(const QString &text) { m_scanner->frame().setBottomCaption(text); }
void EditorScanRuntime::ResetScanningState() { m_scanner->resetForPageChange(); }

// Releases the scan key and stops the timers, without calling the scanner's stop() or resetting
// the page state.
void EditorScanRuntime::RemoveScanHook()
{
    m_scanner->removeScanKey();
    m_scanner->stopTimers();
}

void EditorScanRuntime::ManualScanStep() { m_scanner->manualStep(); }
void EditorScanRuntime::StopScanning() { m_scanner->stop(); }
QString EditorScanRuntime::ScanWaitsForSoundOf() const { return m_scanner->ScanWaitsForSoundOf(); }
void EditorScanRuntime::ResumeScanningAfterSound() { m_scanner->ResumeScanningAfterSound(); }

// Creates the runtime for this window and makes it the one scanning() returns, replacing any
// earlier one.
void InstallEditorScanRuntime(MainWindowServices &window)
{
    // A child of the window's lifetime: it goes when the window does.
    struct Holder : QObject
    {
        // The QObject base is built first with the form as parent, then the runtime. On
        // destruction the runtime goes first, so its destructor clears the published pointer
        // before the holder is gone.
        explicit Holder(MainWindowServices &w) : QObject(w.Form()), runtime(w) { setObjectName(QStringLiteral("ScanRuntime")); }
        EditorScanRuntime runtime;
    };
    auto *holder = new Holder(window);
    // Published only once the holder is fully built, so scanning() can't return a half-constructed
    // runtime.
    setScanning(&holder->runtime);
}

} // namespace quorelle::editor
