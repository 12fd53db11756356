/*
 * Builds the small always-on-top window that holds nothing but a menu bar, and turns its items and
 * keys into calls on the main window, the page list, the log, the settings window and the error
 * report. The constructor makes the items through addItem and ends in FormCreate, which sets the
 * captions and then fits the window to them. Other windows are reached through the pointers in
 * viewerWindows(), which are tested for null before use because the windows come and go
 * separately. CreateViewerToolsWindow stores the window there and joins the main window's button
 * to btnToolsClick, so the main window has to exist first for that button to work.
 * GiveTestWindowErrorButton needs both the tools window and the test window.
 */
#include "viewer/app/viewer_tools_window.h"

#include "controls/services/program_pictures.h"
#include "core/base/dialog_service.h"
#include "core/files/folders.h"
#include "core/help/context_help.h"
#include "core/help/crash_report_handover.h"
#include "core/play/clear_on_close_texts.h"
#include "core/text/translation_lookup.h"
#include "media/logs/test_log.h"
#include "platform/crash_handler.h"
#include "platform/process.h"
#include "viewer/access/viewer_user_settings.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_commands.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace quorelle::viewer {

namespace {

using ToolsKind = CaptionRow::Kind;

// The form's own captions are the runtime ones: the designer's ("Stop", "Diverse") never
// reach the screen, as the caption routine runs at creation.
const CaptionRow kToolsFormCaptions[] = {
    {u"", ToolsKind::Text, u"Viewer", u"Viewer"},
    {u"Stop1", ToolsKind::Text, u"Luk      ", u"Close"},
    {u"Diverse1", ToolsKind::Text, u"Indstillinger               ", u"Settings"},
    {u"Om1", ToolsKind::Text, u"Om       ", u"About"},
    {u"SideskiftLeftRight1", ToolsKind::Text, u"Indstillinger", u"Settings"},
    {u"Vissideliste1", ToolsKind::Text, u"Vis sideliste", u"Show pagelist"},
    {u"SendfejlrapporttilTessarin1", ToolsKind::Text, u"Send fejlrapport til Tessarin", u"Send errorlog to Tessarin"},
    {u"Version1", ToolsKind::Text, u"Zereduvir version", u"Viewer version"},
    {u"Projektversion1", ToolsKind::Text, u"Projekt version", u"Project version"},
    {u"Quorelleshjemmeside1", ToolsKind::Text, u"Quorelles hjemmeside", u"Quorelle on the web"},
};

// One name serves both the search for the program and its start, so the volume items are offered
// for the same program that they run.
const QString kToolsVolumeProgram = QStringLiteral("pavucontrol");

// The mixer's tabs: 3 the playback devices, 4 the recording devices.
void startToolsVolumeControl(const char *tab)
{
    // A failed start is only logged; the user gets no message.
    if (!platform::StartProcess(kToolsVolumeProgram, {QLatin1String(tab)}))
        qWarning("The volume control could not be started");
}

bool toolsVolumeControlInstalled()
{
    // The search goes through the PATH and gives an empty text when nothing is found. The
    // constructor asks once, so a mixer installed later shows up only in a newly created window.
    return !QStandardPaths::findExecutable(kToolsVolumeProgram).isEmpty();
}

// The name is the bare file name: "close" becomes data/toolbar/close.png.
QIcon toolsItemPicture(const char *name)
{
    return controls::ProgramPicture(QStringLiteral("data/toolbar/") + QLatin1String(name) + QStringLiteral(".png"));
}

/// The window's messages in the Viewer's language: its own table first, then the rows the
/// programs share (the error report's texts are the editor's too).
QString toolsTranslated(const QString &danish)
{
    // Danish is both the lookup key and the fallback, so any language other than English gets the
    // text back unchanged.
    if (UILanguage() != Language::English)
        return danish;
    if (auto english = core::LastMatchingEnglish(viewerTextTable(), danish))
        return *english;
    // A text without a row in either table is shown in Danish rather than left empty.
    return core::LastMatchingEnglish(core::ownTextsTable(), danish).value_or(danish);
}

} // namespace

// The order of the calls is the order of the items on screen. The object names are the ones that
// the rows of kToolsFormCaptions use, so renaming an item means changing its row too.
TTools1::TTools1(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Tools1"));
    setWindowTitle(QStringLiteral("Zereduvir 2.0"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The bar stays inside the window on every desktop: a desktop-wide menu bar would leave
    // the window empty.
    MainMenu1->setNativeMenuBar(false);
    layout->setMenuBar(MainMenu1);

    Stop1 = MainMenu1->addAction(QStringLiteral("Stop"));
    Stop1->setObjectName(QStringLiteral("Stop1"));
    Stop1->setIcon(toolsItemPicture("close"));
    connect(Stop1, &QAction::triggered, this, &TTools1::Stop1Click);
    addAction(Stop1);

    Diverse1 = MainMenu1->addMenu(QStringLiteral("Diverse"));
    Diverse1->setObjectName(QStringLiteral("Diverse1"));
    // Not in the menu, yet Ctrl+F10 still triggers it, because addItem also gives the item to the
    // window.
    SletAlt1 = addItem(Diverse1, "SletAlt1", "SletAlt", QKeySequence(Qt::CTRL | Qt::Key_F10), &TTools1::SletAlt1Click,
                       false);
    SideskiftLeftRight1 = addItem(Diverse1, "SideskiftLeftRight1", "Indstillinger", QKeySequence(Qt::Key_F10),
                                  &TTools1::SideskiftLeftRight1Click, true);
    SideskiftLeftRight1->setIcon(toolsItemPicture("settings"));
    Vissideliste1 = addItem(Diverse1, "Vissideliste1", "Vis sideliste", QKeySequence(Qt::Key_F9),
                            &TTools1::Vissideliste1Click, true);
    Vissideliste1->setIcon(toolsItemPicture("pagelist"));
    DownloadBackground1 = addItem(Diverse1, "DownloadBackground1", "DownloadBackground",
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5), &TTools1::DownloadBackground1Click,
                                  false);
    DownloadBackground1->setCheckable(true);
    DownloadBackground1->setChecked(true);
    // Starts outside the menu; FormShow puts it in or takes it out according to the project's
    // settings.
    Vislog1 = addItem(Diverse1, "Vislog1", "Vis log", QKeySequence(), &TTools1::Vislog1Click, false);
    // Asked once and used for all four volume items, so they appear or stay away together.
    const bool mixer = toolsVolumeControlInstalled();
    Optagelydstyrke1 = addItem(Diverse1, "Optagelydstyrke1", "Optagelydstyrke", QKeySequence(),
                               &TTools1::Optagelydstyrke1Click, mixer);
    Afspillelydstyrke1 = addItem(Diverse1, "Afspillelydstyrke1", "Afspillelydstyrke", QKeySequence(),
                                 &TTools1::Afspillelydstyrke1Click, mixer);

    Hjlp1 = Diverse1->addMenu(QStringLiteral("Hjælp          "));
    Hjlp1->setObjectName(QStringLiteral("Hjlp1"));
    // Hides the whole submenu. An item added to it as visible is therefore still out of sight, and
    // Qt does not fire a key through a menu whose own entry is hidden. The key works because
    // addItem gives the item to the window as well.
    Hjlp1->menuAction()->setVisible(false);
    Hjlp2 = addItem(Hjlp1, "Hjlp2", "Hjælp", QKeySequence(Qt::Key_F1), nullptr, true);

    Skjult1 = Diverse1->addMenu(QStringLiteral("Skjult"));
    Skjult1->setObjectName(QStringLiteral("Skjult1"));
    Skjult1->menuAction()->setVisible(false);
    MaxiMini1 = addItem(Skjult1, "MaxiMini1", "MaxiMini", QKeySequence(Qt::CTRL | Qt::Key_M), &TTools1::MaxiMini1Click,
                        true);
    // Page Up, Page Down and Escape are window shortcuts, so they act here only while this window
    // is the active one. The two page keys are passed on to the main window, which keeps paging
    // possible from here.
    Tilbage1 = addItem(Skjult1, "Tilbage1", "Tilbage", QKeySequence(Qt::Key_PageUp), &TTools1::Tilbage1Click, true);
    Frem = addItem(Skjult1, "Frem", "Frem", QKeySequence(Qt::Key_PageDown), &TTools1::FremClick, true);
    lukTools1 = addItem(Skjult1, "lukTools1", "lukTools", QKeySequence(Qt::Key_Escape), &TTools1::lukTools1Click, true);
    // Its key is the test window's: one key for two items would fire neither. The test
    // window holds a button for it instead.
    Simulerfejl = addItem(Skjult1, "Simulerfejl", "Simuler fejl", QKeySequence(), &TTools1::SimulerfejlClick, true);
    RecVol = addItem(Skjult1, "RecVol", "RecVol", QKeySequence(), &TTools1::RecVolClick, mixer);
    PlayVol = addItem(Skjult1, "PlayVol", "PlayVol", QKeySequence(), &TTools1::PlayVolClick, mixer);

    Om1 = MainMenu1->addMenu(QStringLiteral("Om"));
    Om1->setObjectName(QStringLiteral("Om1"));
    Version1 = addItem(Om1, "Version1", "Zereduvir version", QKeySequence(), &TTools1::Version1Click, true);
    Version1->setIcon(toolsItemPicture("version"));
    SendfejlrapporttilTessarin1 = addItem(Om1, "SendfejlrapporttilTessarin1", "Send fejlrapport til Tessarin",
                                          QKeySequence(), &TTools1::SendfejlrapporttilTessarin1Click, true);
    SendfejlrapporttilTessarin1->setIcon(toolsItemPicture("report"));
    Quorelleshjemmeside1 = addItem(Om1, "Quorelleshjemmeside1", "Quorelles hjemmeside", QKeySequence(),
                                   &TTools1::Quorelleshjemmeside1Click, true);
    Quorelleshjemmeside1->setIcon(toolsItemPicture("web"));
    Projektversion1 = addItem(Om1, "Projektversion1", "Projekt version", QKeySequence(),
                              &TTools1::Projektversion1Click, true);
    Projektversion1->setIcon(toolsItemPicture("projectversion"));
    Updaterzereduvir1 = addItem(Om1, "Updaterzereduvir1", "Opdater zereduvir", QKeySequence(), nullptr, false);
    Simulerfejl1 = addItem(Om1, "Simulerfejl1", "Simuler fejl", QKeySequence(), &TTools1::Simulerfejl1Click, false);
    fmTestShow = addItem(Om1, "fmTestShow", "fmTest.Show;", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11),
                         &TTools1::fmTestShowClick, false);
    // Has to come last: it captions the finished items and measures the bar, and items added
    // afterwards would not be counted in the size.
    FormCreate();
}

// Makes one item and registers it with both the menu and the window. An empty key sequence means
// no shortcut, and a null click leaves the item without a handler of this class. The caption is
// read as UTF-8 because captions may hold Danish letters, while the object name is plain Latin-1.
QAction *TTools1::addItem(QMenu *menu, const char *name, const char *caption, QKeySequence key,
                          void (TTools1::*click)(), bool visible)
{
    QAction *item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QLatin1String(name));
    item->setShortcut(key);
    item->setShortcutContext(Qt::WindowShortcut);
    // Hidden items keep their keys: the window holds them as well as the menu, and an item
    // out of sight is one that is not in the menu, not one that is switched off.
    if (!visible) {
        // Only takes the item off the menu's list. The menu stays its parent and deletes it in the
        // end, so the member pointer remains valid and the item can be inserted again later.
        menu->removeAction(item);
    }
    addAction(item);
    if (click)
        connect(item, &QAction::triggered, this, click);
    return item;
}

bool TTools1::OpenWebOnExit() const
{
    return viewerState().OpenWebOnExit;
}

void TTools1::FormCreate()
{
    // Captions and font come before the measuring, since both decide how wide and high the bar
    // becomes. A later call of TranslateToolsForm alone changes the texts but not the window's
    // size.
    TranslateToolsForm(this);
    QFont menuFont = MainMenu1->font();
    menuFont.setPointSize(12);
    MainMenu1->setFont(menuFont);
    for (QMenu *menu : {Diverse1, Hjlp1, Skjult1, Om1})
        menu->setFont(menuFont);
    // Only the menu bar shows.
    setFixedHeight(MainMenu1->sizeHint().height());
    // The height is fixed, but the width is only a starting value that the user can change.
    resize(MainMenu1->sizeHint().width(), MainMenu1->sizeHint().height());
}

// Runs at each show event, not just the first, so it picks up a project that was opened after the
// window was made.
void TTools1::FormShow()
{
    MakeFormTopmost(this);
    // Takes one override cursor off Qt's stack, and does nothing when none is set, so a wait
    // cursor does not stay over the menu.
    QApplication::restoreOverrideCursor();
    unsetCursor();
    const bool log = viewerState().ProjectIni.readBool(QStringLiteral("Project"), QStringLiteral("LogActivex"), false);
    // The contains test leaves an item that is already in place alone. When the mixer is missing,
    // Optagelydstyrke1 is not in the menu, and Qt then appends the log item at the end instead of
    // inserting it before that one.
    if (log && !Diverse1->actions().contains(Vislog1))
        Diverse1->insertAction(Optagelydstyrke1, Vislog1);
    else if (!log)
        Diverse1->removeAction(Vislog1);
}

// Gives the main window its place in front back once the tools window is gone.
void TTools1::FormClose()
{
    if (TMainform *w = viewerWindows().Mainform)
        MakeFormTopmost(w);
}

void TTools1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TTools1::hideEvent(QHideEvent *event)
{
    // A spontaneous hide comes from the window system, for example when the window is minimised,
    // and does not count as closing.
    QWidget::hideEvent(event);
    // A tool window is hidden, not destroyed, when its title bar's button closes it.
    if (!event->spontaneous())
        FormClose();
}

void TTools1::Stop1Click()
{
    if (TMainform *w = viewerWindows().Mainform)
        w->QuitViewer(false, false);
}

void TTools1::SletAlt1Click()
{
    // Deleting needs a yes, and any other answer leaves the texts alone. Without an open project a
    // yes deletes nothing.
    if (!core::dialogs().question(TranslateViewerText(QStringLiteral("Slet alle ikke skrivebeskyttede tekster i projektet??")),
                                  TranslateViewerText(QStringLiteral("Slet tekster??"))))
        return;
    const ViewerState &state = viewerState();
    if (state.hasProject())
        core::DeleteClearOnCloseTexts(state.ProjectIni, state.dataFolder());
}

void TTools1::SideskiftLeftRight1Click()
{
    ShowOrCloseViewerSettingsWindow();
}

void TTools1::Vissideliste1Click()
{
    // The call may leave the list open or closed, so its visibility is read afterwards, and only a
    // list that is showing is brought to the front.
    Sideliste1Click();
    if (TfmSideliste *list = viewerWindows().fmSideliste; list && list->isVisible())
        MakeFormTopmost(list);
}

void TTools1::DownloadBackground1Click()
{
    // A checkable item turns its own mark; the item has nothing else to do.
}

void TTools1::Vislog1Click()
{
    // The log window is reached through a hook that may be unset; the item then does nothing.
    if (pageBehaviours().ShowViewerLogWindow)
        pageBehaviours().ShowViewerLogWindow();
}

void TTools1::Optagelydstyrke1Click()
{
    startToolsVolumeControl("--tab=4");
}

void TTools1::Afspillelydstyrke1Click()
{
    startToolsVolumeControl("--tab=3");
}

void TTools1::RecVolClick()
{
    Optagelydstyrke1Click();
}

void TTools1::PlayVolClick()
{
    Afspillelydstyrke1Click();
}

void TTools1::MaxiMini1Click()
{
    if (TMainform *w = viewerWindows().Mainform)
        w->maximini1Click();
}

void TTools1::Tilbage1Click()
{
    if (TMainform *w = viewerWindows().Mainform)
        w->tilbage1Click();
}

void TTools1::FremClick()
{
    if (TMainform *w = viewerWindows().Mainform)
        w->frem1Click();
}

void TTools1::lukTools1Click()
{
    // Hiding from code is not spontaneous, so hideEvent goes on to FormClose and the main window
    // comes to the front again.
    hide();
}

void TTools1::SimulerfejlClick()
{
    // A provoked crash would end the program the user is playing; the report alone is what
    // is to be tried.
    if (!platform::writeErrorReport(QStringLiteral("Simulated error (Simuler fejl)")))
        qWarning("No error report could be written");
}

void TTools1::Simulerfejl1Click()
{
    SimulerfejlClick();
}

void TTools1::Version1Click()
{
    // The folder is shown because the program can run from more than one place, such as the
    // per-user copy.
    ShowViewerMessage(AboutMessageText(viewerState().BuildDateText) + QStringLiteral("\nRun from: ")
                      + QDir::toNativeSeparators(QApplication::applicationDirPath()));
}

// Goes in steps, each of which can end it: no report gives a notice and stops, the explanation is
// shown before the copying, a failed copy gives a warning with the details, and only a finished
// copy opens the desktop folder.
void TTools1::SendfejlrapporttilTessarin1Click()
{
    const QString folder = ViewerAppDataFolder();
    // The file name is joined on directly, with no separator added here.
    if (!QFileInfo::exists(folder + QLatin1String(platform::kViewerCrashReportName))) {
        core::dialogs().information(toolsTranslated(QStringLiteral("Der er ikke dannet en fejlrapport")));
        return;
    }
    // The whole text is its own translation key, line breaks and closing space included. Changing
    // one character here without changing the table row makes the English Viewer show it in
    // Danish.
    const QString message = toolsTranslated(QStringLiteral("Der kopieres en fejlrapport til skrivebordet.\r\nDet er en stor "
                                                               "hjælp, hvis du sender den til Tessarin.\r\nVedhæft den "
                                                               "til en mail og send til "));
    core::dialogs().information(core::CrashReportMessageWithSupportAddress(message));
    const core::CrashReportHandover handed = core::HandOverCrashReport(
        folder, QLatin1String(platform::kViewerCrashReportName), GetSpecialFolder(QStringLiteral("DESKTOP")),
        ViewerCrashReportCopyName());
    if (handed.result != core::CrashReportHandover::Result::Copied) {
        core::dialogs().warning(toolsTranslated(QStringLiteral("Fejlrapporten kunne ikke kopieres til skrivebordet"))
                                + QLatin1Char('\n') + handed.details);
        return;
    }
    // There is no common way to show a file selected: the desktop folder is opened.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(handed.copyPath).absolutePath())))
        qWarning("The desktop folder could not be shown");
}

void TTools1::Quorelleshjemmeside1Click()
{
    const QString site = core::makerHomePage();
    // An empty address means there is no page to open, and the click passes silently.
    if (!site.isEmpty() && !QDesktopServices::openUrl(QUrl(site)))
        qWarning("The maker's site could not be opened");
}

void TTools1::Projektversion1Click()
{
    // "N/A" is the default for a project that states no version.
    core::dialogs().information(
        viewerState().ProjectIni.readString(QStringLiteral("Project"), QStringLiteral("Version"), QStringLiteral("N/A")));
}

void TTools1::fmTestShowClick()
{
    if (QWidget *test = viewerWindows().fmTest) {
        // A test window that is already open but covered is not moved by show, so raise brings it
        // up.
        test->show();
        test->raise();
    }
}

QString ViewerCrashReportCopyName()
{
    return QStringLiteral("Fejlrapport Zereduvir 19.txt");
}

CaptionTable toolsFormCaptions()
{
    // The count is taken from the array itself, so a new row needs no other change. The array is
    // static, which keeps the returned pointer valid.
    return {kToolsFormCaptions, std::size(kToolsFormCaptions)};
}

void TranslateToolsForm(QObject *toolsForm)
{
    ApplyCaptions(toolsForm, toolsFormCaptions());
}

// Opens the tools window over the main window's top left corner, and does nothing before that
// window is created or after it is freed.
void TMainform::btnToolsClick()
{
    TTools1 *tools = viewerWindows().Tools1;
    if (!tools)
        return;
    const QRect frame = frameGeometry();
    // The window sits 15 pixels inside the main window's frame but never nearer than 10 to the top
    // or left: a frame at 100, 50 gives 115, 65, while a left edge of -30 gives -15, which is
    // raised to 10.
    tools->move(qMax(10, frame.left() + 15), qMax(10, frame.top() + 15));
    tools->show();
    tools->raise();
    // The window's shortcuts work only while it is active, so showing and raising it is not
    // enough.
    tools->activateWindow();
    MakeFormTopmost(tools);
}

// The window has no parent, so nothing but FreeViewerToolsWindow deletes it. An earlier one must
// be freed before a second call, as the stored pointer is overwritten. The unique connection keeps
// a repeated call from making one click open the window twice.
void CreateViewerToolsWindow()
{
    TMainform *w = viewerWindows().Mainform;
    auto *tools = new TTools1;
    viewerWindows().Tools1 = tools;
    if (w)
        QObject::connect(w->btnTools(), &QPushButton::clicked, w, &TMainform::btnToolsClick, Qt::UniqueConnection);
}

void GiveTestWindowErrorButton()
{
    media::TfmTestLog *test = viewerWindows().fmTest;
    TTools1 *tools = viewerWindows().Tools1;
    // The button is looked for by its object name, so calling this again does not add a second
    // one.
    if (!test || !tools || test->findChild<QPushButton *>(QStringLiteral("btnSimulerfejl")))
        return;
    auto *simulate = new QPushButton(QStringLiteral("Simuler fejl"), test);
    simulate->setObjectName(QStringLiteral("btnSimulerfejl"));
    // Relies on the test window already having a layout.
    test->layout()->addWidget(simulate);
    // Tied to the tools window as receiver, so Qt drops the connection when that window is deleted
    // and a later click cannot reach a freed object.
    QObject::connect(simulate, &QPushButton::clicked, tools, &TTools1::SimulerfejlClick);
}

void FreeViewerToolsWindow()
{
    delete viewerWindows().Tools1;
    // Cleared at once, because btnToolsClick and GiveTestWindowErrorButton take a non-null pointer
    // for a living window. A second call is harmless, since deleting null does nothing.
    viewerWindows().Tools1 = nullptr;
}

} // namespace quorelle::viewer
