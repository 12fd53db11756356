// The start and the ordered end of the main window.

#include "editor/access/scan_runtime.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editor_media_host.h"
#include "editor/mainwindow/neighbour_routines.h"
#include "editor/objects/object_deletion.h"
#include "editor/properties/property_switching.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/shape2.h"
#include "controls/page/transition_controller.h"
#include "controls/services/center_control.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/files/folders.h"
#include "core/files/program_folders.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/pictures/rescale_image_file.h"
#include "core/play/video_bookmarks.h"
#include "core/project/projects_folder.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/files/command_line.h"
#include "editor/common/files/save_project_as.h"
#include "editor/common/files/startup_files.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/play/text_to_speech.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/used_colors.h"
#include "editor/events/picture_choice.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/timelines/timeline_event_list.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/undo/clear_undo_folder.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/tools/tools_window.h"
#include "media/sound/event_sound_rule.h"
#include "media/windows/backdrop_frame.h"
#include "platform/crash_handler.h"
#include "platform/wait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QRandomGenerator>
#include <QScreen>

namespace quorelle::editor {

namespace {

const QString kMainFormLifecycleQtb = QStringLiteral("QTB");

/// The colour of the closing panel, the page canvas and the window.
constexpr core::WinColor kFinaleColor = 0xA25300;

/// The double-click time while the editor runs, in milliseconds.
constexpr int kEditorDoubleClickMs = 1500;

/// The large grips of "Store flytpunkter" are 20 pixels; twice that is still a grip.
constexpr int kLargestStoredGripSize = 40;

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

/// Closes the window registered under a class name, when it exists.
void closeToolWindow(const char *className)
{
    if (QWidget *window = toolWindow(QLatin1String(className))) {
        if (!window->close())
            qWarning("The window %s would not close", className);
    }
}

} // namespace

void TMainForm::FormCreate()
{
    core::SettingsStore &settings = core::SettingsIni();
    core::pictures::setUseBitmapResize(core::GetWindowsVersionIndex() < 9);
    registerCaptionRoutine(QStringLiteral("TMainForm"), this, [] { TranslateMainForm(); });

    const QString day = QStringLiteral("08");
    const QString month = QStringLiteral("09");
    const QString year = QStringLiteral("22");
    m_versionText = day + QLatin1Char('-') + month + QStringLiteral("-20") + year;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_eyeTrackerButtonSize = core::GetTobiiButtonSize(screen->size());
    // The media windows' big buttons take that size from here on.
    InstallEditorMediaWindowHost();
    InstallNeighbourRoutines();
    InstallEditorScanRuntime(*this);
    m_versionNumber = year.toInt() * 10000 + month.toInt() * 100 + day.toInt();

    m_selectObject = TSelectObject();
    m_meCopyList.clear();
    m_mePasteList.clear();
    m_meSletList.clear();
    PageLogFile.clear();
    m_meSelectList.clear();

    m_lbVersion->setText(QStringLiteral("Quorelle ver. ") + m_versionText);
    m_lbVersion->adjustSize();
    m_lbVersion->move((m_epLogo->width() - m_lbVersion->width()) / 2, m_lbVersion->y());

    const QString userFolder = core::GetAppDataFolder();
    const QString dataFolder = core::GetDataFolder();
    QDir().mkpath(userFolder);
    QDir().mkpath(dataFolder);
    const QString programData =
        m_options.programDataFolder.isEmpty() ? ProgramDataFolder() : m_options.programDataFolder;
    if (auto *logo = qobject_cast<QLabel *>(m_epLogo))
        logo->setPixmap(QPixmap(programData + QStringLiteral("logo.png")));
    CopyUserListsFromProgramData(programData, userFolder);
    InstallPictureLibraries(programData, dataFolder);

    const QColor finale = core::colorFromWindows(kFinaleColor);
    setBackground(m_epFinale, finale);
    if (auto *page = qobject_cast<controls::TManyShape *>(m_siden)) {
        page->setForeColor(kFinaleColor);
        page->setBackColor(kFinaleColor);
        page->setGradientToColor(kFinaleColor);
    }
    setBackground(this, finale);

    m_meObject.clear();
    ExecutedEventList.clear();
    m_pointEventList.clear();
    // Qt's widgets paint double-buffered already; the random generator seeds itself.

    for (const char *name : {"btnSetFocus", "edSetOutOfFocus"}) {
        if (auto *control = findChild<QWidget *>(QLatin1String(name)))
            control->move(control->x(), -100);
    }

    settings.deleteKey(kMainFormLifecycleQtb, QStringLiteral("AutoHideTools"));
    settings.writeInteger(kMainFormLifecycleQtb, QStringLiteral("dblclickspeed"), QApplication::doubleClickInterval());
    // Only this program's double-click time changes: a crash cannot leave the desktop changed.
    QApplication::setDoubleClickInterval(kEditorDoubleClickMs);

    m_userTempIni = core::IniDocument(userFolder + QStringLiteral("tempUserIni.ini"));
    settings.eraseSection(QStringLiteral("QTB_level"));

    core::setUILanguage(core::UILanguageFromStoredSetting(
        settings.readString(kMainFormLifecycleQtb, QStringLiteral("Sprog"), QStringLiteral("NotSelected"))));

    // Only 10 and 20 are ever stored: a grip of 0 could not be taken hold of, and one of a
    // million pixels would cover the page.
    const int storedGripSize = settings.readInteger(kMainFormLifecycleQtb, QStringLiteral("SquareWidtH"), m_gripSize);
    if (storedGripSize >= 1 && storedGripSize <= kLargestStoredGripSize)
        m_gripSize = storedGripSize;
    for (const char *name : {"shaA", "shaB", "shaC", "shaD", "shaAB", "shaCD", "shaBD", "shaCA"}) {
        if (auto *grip = findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            grip->setGeometry(-20, grip->y(), m_gripSize, m_gripSize);
    }

    m_lastOpenFolder = ReadLastOpenFolder(settings, core::GetProjectsFolder(settings));
    m_shCut->hide();

    ParseCommandLineProject(m_options.parameters);

    RefreshPlayerCopy(core::ProgramFolder(), userFolder);
    RefreshAssociatedPlayer(core::ProgramFolder(), userFolder);
}

void TMainForm::FormShow()
{
    ShowResizeGrips(false);
    // The dialog starts on the newest recent colour, so putting its colour first keeps the
    // stored order: a colour nobody chose (the dialog's own white) never enters the list.
    if (SetDialogToNewestUsedColor())
        AddUsedColor();
    CreateSpeechVoice();
    // The program makes the tool window before the main window shows; where there is none
    // (a test of the main window alone) no check runs.
    if (TTools1 *tools = existingTools1())
        tools->CheckForUpdate1Click();
    TranslateMainForm();
    qInfo("Quorelle: main window shown");
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The window closes only through the shutdown, which ends the program.
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    ConfirmQuit(true);
}

void TMainForm::ConfirmQuit(bool ask)
{
    if (m_closing)
        return;
    // Unsaved work is told however the end comes, the desktop's request to end included: the
    // automatic save the question promises would not happen.
    if (ProjectHasPendingWrites()) {
        if (ConfirmLeavingUnsavedProject())
            ShutdownEditor();
        return;
    }
    if (!ask) {
        ShutdownEditor();
        return;
    }
    QString text = core::TranslateText(QStringLiteral("Vil du lukke programmet? "));
    // From the start window no project is open, and there is none to save.
    if (m_projectIniOpen) {
        const QString title =
            m_projectIni.readString(QStringLiteral("Project"), QStringLiteral("Titel"), m_projectName);
        text += QLatin1Char('\n') + core::TranslateText(QStringLiteral("Projektet \"")) + title
                + core::TranslateText(QStringLiteral("\" vil blive gemt automatisk i mappen:       "))
                + QLatin1Char('\n') + core::NormalizePathThroughShell(m_projectFolder);
    }
    if (core::dialogs().question(text, core::TranslateText(QStringLiteral("Bekræft Lukning!!")),
                                 core::QuestionKeys::YesByDefault))
        ShutdownEditor();
}

void TMainForm::ShutdownEditor()
{
    m_editMode = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // The page's names are taken before the page goes: the settings kept per object are
    // removed further on, and clearing the page empties the name list.
    const QStringList pageNames = m_meObject;
    ClearTimelineEvents();
    ClearPageObjects();

    setBackground(this, m_epFinale->palette().color(QPalette::Window));
    platform::WaitWithMessages(m_options.shutdownPauseMs);

    m_closing = true;
    platform::setCrashReportsClosing(true);
    // No wait for a page sound may hold the shutdown.
    SoundFree().PageSoundFree = true;
    ColorPickMode = false;
    ClosePictureChoice();

    // The windows that exist are closed in this order; the others are passed by.
    for (const char *name : {"TImagesBoard", "TfmSelect", "TTools1", "TTools2", "TfmSideliste", "TfmMemory",
                             "TStartForm", "TfmAutomation", "TfmCrossword", "TfmPuzzle", "TfmEffect"})
        closeToolWindow(name);

    skipShowHideEffects = true;
    ClearSelection();

    if (m_projectIniOpen) {
        m_projectIni.deleteKey(QStringLiteral("Project"), QStringLiteral("open_editing"));
        core::ReportWrite(m_projectIni.updateFile());
    }

    platform::WaitWithMessages(m_options.shutdownPauseMs);

    core::SettingsStore &settings = core::SettingsIni();
    settings.deleteKey(QStringLiteral("QTB\\temp"), QStringLiteral("TempImagesboardWidth"));
    settings.deleteKey(QStringLiteral("QTB\\temp"), QStringLiteral("TempImagesboardHeight"));
    for (const char *key : {"scrWidth", "scrHeight", "DisplayColor", "ShowDesktop"})
        settings.deleteKey(kMainFormLifecycleQtb, QLatin1String(key));
    for (const QString &name : pageNames)
        settings.deleteKey(QStringLiteral("QTB/Temp"), name);

    QApplication::setDoubleClickInterval(
        settings.readInteger(kMainFormLifecycleQtb, QStringLiteral("dblclickspeed"), QApplication::doubleClickInterval()));

    CloseAllPageVideos();

    if (m_backgroundSoundOn)
        FreeBackgroundPlayer();

    closeToolWindow("TStartForm");
    ClosePropertyForms();

    // The closing logo dissolves into the closing panel, the backdrop in the same colour.
    m_epFinale->setGeometry(rect());
    controls::CenterControlInForm(m_epLogo, this);
    m_epFinale->show();
    m_epFinale->raise();
    if (auto *frame = qobject_cast<media::TfmFrame *>(toolWindow(QStringLiteral("TfmFrame"))))
        frame->setColor(m_epFinale->palette().color(QPalette::Window));
    controls::pageTransitions().dissolve(m_epLogo, m_options.logoFadeMs);

    ClearUndoFolder();

    undoStore().UndoIni().clear();
    m_projectIni.clear();
    m_projectIniOpen = false;
    m_userTempIni.clear();
    m_meCopyList.clear();
    m_mePasteList.clear();
    m_meSletList.clear();
    PageLogFile.clear();
    m_meSelectList.clear();
    m_meObject.clear();
    ExecutedEventList.clear();
    m_pointEventList.clear();

    QApplication::restoreOverrideCursor();
    m_selectObject = TSelectObject();
    hide();
    emit shutdownFinished();
    QCoreApplication::quit();
}

} // namespace quorelle::editor
