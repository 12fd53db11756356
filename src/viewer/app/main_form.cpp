#include "viewer/base/main_form.h"
#include "media/sound/event_sound_rule.h"
#include "viewer/access/viewer_users.h"
#include "viewer/base/page_engine.h"

#include "controls/objects/highlight_bars.h"
#include "controls/page/answer_buttons.h"
#include "controls/page/mouse_road.h"
#include "controls/page/scan_frame.h"
#include "viewer/access/viewer_scanning.h"
#include "viewer/interaction/viewer_animation.h"
#include "viewer/media/viewer_video_window.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/page/transition_controller.h"
#include "controls/services/center_control.h"
#include "core/base/dialog_service.h"
#include "core/files/folders.h"
#include "core/files/write_report.h"
#include "core/play/clear_on_close_texts.h"
#include "core/play/video_bookmarks.h"
#include "core/project/settings_store.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/page_run.h"
#include "media/page/page_turns.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/sound_end.h"
#include "media/sound/text_to_speech.h"
#include "platform/crash_handler.h"
#include "platform/process.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "viewer/access/viewer_gaze.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/page_key_filter.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_cursors.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_answers.h"
#include "viewer/interaction/viewer_commands.h"
#include "viewer/interaction/viewer_links.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/interaction/viewer_text_typing.h"
#include "viewer/interaction/viewer_timelines.h"
#include "viewer/media/viewer_folder_viewer.h"
#include "viewer/media/viewer_jukebox.h"
#include "viewer/media/viewer_line_reader.h"
#include "viewer/media/viewer_memory.h"
#include "viewer/media/viewer_speech_buttons.h"
#include "viewer/media/viewer_videos.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/viewer_page_player.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace quorelle::viewer {

namespace {

// The build date as the about box and the closing logo show it.
constexpr const char *kBuildDay = "08";
constexpr const char *kBuildMonth = "09";
constexpr const char *kBuildYear = "22";

const QColor kWindowColor(0x00, 0x53, 0xA2);     // stored $A25300
const QColor kClosingLogoColor(0x00, 0x53, 0xA6); // stored $A65300

struct TimerSpec
{
    const char *name;
    int interval;
};

// Every timer starts stopped; each is started by the part that owns its behaviour.
// tiTerminate ends the program 10 ms after the closing sequence (long enough for its last
// paint): its second of nothing on screen made every close a second longer.
const TimerSpec kTimers[] = {
    {"tiLaesInd", 500},          {"tiSkifterSide", 500},
    {"tiDblKlik", 600},          {"tiClickDelay", 1},          {"tiHoldMouseDelay", 1},
    {"tiDblClickBlocked", 500},  {"tiExecuteAFile", 100},      {"tiAfterExecuteFile", 500},
    {"tiSideskift", 10},
    {"tiBringToFront", 500},     {"tiTerminate", 10},          {"tiRightText", 50},
    {"tiZuzerava", 100},         {"tiTerminateByKey", 100},    {"tiAnimateGif", 500},
    {"tiSLineD", 3000},          {"tiSLDPause", 100},          {"tiSLDNextPage", 1000},
    {"tiSLDSoundDelay", 0},      {"tiVideoTrackbar", 1000},    {"tiDisableVideoTrackbar", 100},
    {"tiChangingPage", 4000},    {"tiShowAniEffect", 100},     {"tiScreenRotationChanged", 1000},
    {"tiSpeekTextboxes", 1000},  {"tiSpell", 3000},            {"tiTobii20Wait", 1200},
};

struct MenuSpec
{
    const char *name;
    QKeyCombination key;
};

const MenuSpec kMenu[] = {
    {"AfspilSideLyd1", QKeyCombination(Qt::Key_F12)},
    {"frem1", QKeyCombination(Qt::Key_PageDown)},
    {"tilbage1", QKeyCombination(Qt::Key_PageUp)},
    {"side11", QKeyCombination(Qt::ControlModifier, Qt::Key_Home)},
    {"maximini1", QKeyCombination(Qt::ControlModifier, Qt::Key_M)},
    {"Afslut1", QKeyCombination(Qt::AltModifier, Qt::Key_F4)},
    {"SletTekst1", QKeyCombination(Qt::ControlModifier, Qt::Key_F10)},
    {"visProjektfil1", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F10)},
    {"PauseSkan", QKeyCombination(Qt::Key_Escape)},
    {"scanClick1", QKeyCombination(Qt::Key_F7)},
    {"Sideliste1", QKeyCombination(Qt::Key_F9)},
    {"MusTast1", QKeyCombination(Qt::Key_F10)},
    {"QuickExit", QKeyCombination(Qt::Key_F6)},
};

QWidget *panel(QWidget *parent, const QString &name, bool visible = false)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setVisible(visible);
    return widget;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, int tag = 0)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (tag)
        b->setProperty("Tag", tag);
    return b;
}

void fill(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setScreenCursor(Qt::CursorShape shape)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (shape != Qt::ArrowCursor)
        QApplication::setOverrideCursor(QCursor(shape));
}

QSize screenSize()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

} // namespace

TMainform::TMainform(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Mainform"));
    setFont(QFont(QStringLiteral("Tahoma")));
    fill(this, kWindowColor);
    createComponents();
    createTimers();
    createMenu();
    // Clicks and links.
    InstallViewerLinks();
    // The object mouse road.
    InstallViewerMouse(*this);
    // Text answers.
    InstallViewerAnswers(*this);
    // Typing in text fields and the window's key preview.
    InstallViewerTextTyping(*this);
    // Arrows, end panel and menu commands.
    InstallViewerCommands(*this);
    // Speaker and recording buttons, and the recorder behind them.
    InstallViewerSpeechButtons(*this);
    // The video window.
    InstallViewerVideoWindow(*this);
    // The jukebox.
    InstallViewerJukebox();
    // The folder viewer, its overview and recorder.
    InstallViewerFolderViewer(*this);
    // The line reader's box, hidden until a page with a reading text.
    InstallViewerLineReader(*this);
    // Switch scanning of the pages.
    InstallViewerScanning(*this);
    // The memory game's card clicks and shuffle.
    InstallViewerMemory(*this);
}

TMainform::~TMainform()
{
    RemoveViewerCommands(*this);
    FormDestroy();
    if (viewerWindows().Mainform == this)
        viewerWindows().Mainform = nullptr;
}

ClosingLogoTiming &TMainform::closingLogoTiming()
{
    static ClosingLogoTiming timing;
    return timing;
}

void TMainform::createComponents()
{
    m_siden = new controls::TManyShape(this);
    m_siden->setObjectName(QStringLiteral("Siden"));

    m_tilbage = new QLabel(this);
    m_tilbage->setObjectName(QStringLiteral("Tilbage"));
    m_tilbage->setProperty("Tag", 1);
    m_frem = new QLabel(this);
    m_frem->setObjectName(QStringLiteral("Frem"));
    m_frem->setProperty("Tag", 2);

    m_pnlSlut = panel(this, QStringLiteral("pnlSlut"));
    button(m_pnlSlut, QStringLiteral("btnBack"), QString(), 3);
    auto *forfra = button(m_pnlSlut, QStringLiteral("btnForfra"), QString(), 4);
    button(m_pnlSlut, QStringLiteral("btnStop2"), QString(), 5);
    // The page change runs its transition's waits: from the event loop, once the release that
    // clicked is handled, not inside it.
    connect(forfra, &QPushButton::clicked, this, &TMainform::btnForfraClick, Qt::QueuedConnection);

    m_pnlTools = panel(this, QStringLiteral("pnlTools"));
    m_btnTools = button(m_pnlTools, QStringLiteral("btnTools"), QStringLiteral("Menu"));
    m_pnlTools->resize(61, 15);
    m_btnTools->resize(61, 15);
    m_btnStopTest = button(this, QStringLiteral("btnStopTest"), QStringLiteral("Stop test (F6)"));
    m_btnStopTest->hide();

    m_epFinale = panel(this, QStringLiteral("epFinale"));
    m_epLogo = panel(m_epFinale, QStringLiteral("epLogo"), true);
    m_epLogo->resize(320, 200);
    auto *logo = new QLabel(QStringLiteral("Quorelle"), m_epLogo);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setGeometry(0, 0, 320, 170);
    m_lbVersion = new QLabel(m_epLogo);
    m_lbVersion->setObjectName(QStringLiteral("lbVersion"));
    m_lbVersion->setGeometry(0, 170, 320, 30);
    m_lbVersion->setAlignment(Qt::AlignCenter);

    m_epTransition = panel(this, QStringLiteral("epTransition"));
    const char *bars[] = {"epHighlightTop", "epHighlightBottom", "epHighlightLeft", "epHighlightRight"};
    for (int i = 0; i < 4; ++i)
        m_highlight[i] = panel(this, QLatin1String(bars[i]));
    controls::MakeCardFrames(this);
    // The switch-scanning frame, above the memory game's card frames.
    controls::ScanFrame::createPanels(this);
    m_btnSetFocus = button(this, QStringLiteral("btnSetFocus"), QString());

    // The text-answer panel: it moves below the text field that receives typed answers.
    const controls::AnswerPanelWidgets answers = controls::MakeAnswerPanel(this);
    m_pnlSletTekst = answers.panel;
    m_btnOkRightText = answers.ok;
    m_btnSletTekst = answers.erase;
    m_btnBackspace = answers.backspace;

    // Speaker and recording buttons: the picture the speaker buttons show, and the two
    // buttons that stand under an object whose project asks for them.
    m_imgSpeak = new QLabel(this);
    m_imgSpeak->setObjectName(QStringLiteral("imgSpeak"));
    m_imgSpeak->hide();
    m_btnRec1 = button(this, QStringLiteral("btnRec1"), QString());
    m_btnSletLyd = button(this, QStringLiteral("btnSletLyd"), QString());
    for (QPushButton *b : {m_btnRec1, m_btnSletLyd}) {
        b->resize(32, 32);
        b->hide();
    }
    controls::DressRecButtons(m_btnRec1, m_btnSletLyd);
}

void TMainform::createTimers()
{
    for (const TimerSpec &spec : kTimers) {
        auto *t = new platform::Timer(this);
        t->setObjectName(QLatin1String(spec.name));
        t->setInterval(spec.interval);
    }
    connect(timer(QStringLiteral("tiLaesInd")), &platform::Timer::timeout, this, &TMainform::tiLaesIndTimer);
    connect(timer(QStringLiteral("tiSkifterSide")), &platform::Timer::timeout, this, [this] {
        timer(QStringLiteral("tiSkifterSide"))->stop();
        viewerState().PageChanging = false;
    });
    connect(timer(QStringLiteral("tiTerminate")), &platform::Timer::timeout, this, &TMainform::tiTerminateTimer);
    connect(timer(QStringLiteral("tiTerminateByKey")), &platform::Timer::timeout, this, [this] {
        timer(QStringLiteral("tiTerminateByKey"))->stop();
        QuitViewer(true, false);
    });
    // ---- Object animation ----
    connect(timer(QStringLiteral("tiShowAniEffect")), &platform::Timer::timeout, this, [] { tiShowAniEffectTimer(); });
    connect(timer(QStringLiteral("tiAnimateGif")), &platform::Timer::timeout, this, [] { tiAnimateGifTimer(); });
    // ---- end of the object animation block ----
}

void TMainform::createMenu()
{
    for (const MenuSpec &spec : kMenu) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(spec.name));
        action->setShortcut(QKeySequence(spec.key));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(menuAction(QStringLiteral("frem1")), &QAction::triggered, this, &TMainform::frem1Click);
    connect(menuAction(QStringLiteral("tilbage1")), &QAction::triggered, this, &TMainform::tilbage1Click);
    connect(menuAction(QStringLiteral("side11")), &QAction::triggered, this, &TMainform::side11Click);
    connect(menuAction(QStringLiteral("maximini1")), &QAction::triggered, this, &TMainform::maximini1Click);
    connect(menuAction(QStringLiteral("visProjektfil1")), &QAction::triggered, this, &TMainform::visProjektfil1Click);
    connect(menuAction(QStringLiteral("SletTekst1")), &QAction::triggered, this, [] {
        ClearViewerSelection();
        const ViewerState &state = viewerState();
        if (state.hasProject())
            core::DeleteClearOnCloseTexts(state.ProjectIni, state.dataFolder());
    });
    connect(menuAction(QStringLiteral("AfspilSideLyd1")), &QAction::triggered, this, &TMainform::AfspilSideLyd1Click);
    connect(menuAction(QStringLiteral("Afslut1")), &QAction::triggered, this,
            [this] { timer(QStringLiteral("tiTerminateByKey"))->start(); });
}

platform::Timer *TMainform::timer(const QString &name) const
{
    return findChild<platform::Timer *>(name, Qt::FindDirectChildrenOnly);
}

QAction *TMainform::menuAction(const QString &name) const
{
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

bool TMainform::FormCreate(const QString &programFile, const QStringList &arguments)
{
    ViewerState &state = viewerState();
    setPageChangeHook();
    const QSize screen = screenSize();
    state.GazeButtonSize = core::GetTobiiButtonSize(screen);
    // The gaze engine's host, its source and the gaze-control library (MpaciReady).
    StartViewerGazeControl(*this);

    state.BuildDateText = QLatin1String(kBuildDay) + QLatin1Char('-') + QLatin1String(kBuildMonth)
        + QStringLiteral("-20") + QLatin1String(kBuildYear);
    state.BuildDate = QString::fromLatin1(kBuildYear).toInt() * 10000 + QString::fromLatin1(kBuildMonth).toInt() * 100
        + QString::fromLatin1(kBuildDay).toInt();

    ScreenStartResHeight = screen.height();
    ScreenStartResWidth = screen.width();
    setScreenCursor(Qt::WaitCursor);
    ExecutedEventList.clear();
    PointEventList.clear();
    meObject.clear();

    m_epTransition->move(0, 0);
    const QString appData = core::GetAppDataFolder();
    QDir().mkpath(appData);
    MemButClicked = false;
    m_btnSetFocus->move(m_btnSetFocus->x(), -100);
    ActivateSoundButtons = false;

    core::SettingsStore &settings = core::SettingsIni();
    state.UserTempIni = core::IniDocument(appData + QStringLiteral("tempUserIni.ini"));

    const core::Status opened = KindOfStart(programFile) == StartKind::CommandLine
        ? OpenProjectFromCommandLine(arguments, settings, screen.width())
        : OpenProjectBesideProgram(programFile);
    if (!opened) {
        // Also in the log, for a program that started the Viewer (the editor's test run, a
        // kiosk's script) and sees no window.
        qWarning("%s", qPrintable(opened.message()));
        core::dialogs().warning(opened.message());
        setScreenCursor(Qt::ArrowCursor);
        return false;
    }

    ScaleInputs inputs;
    inputs.screen = screen;
    inputs.space = settings.readInteger(QStringLiteral("CustomPosition"), QStringLiteral("Space"), screen.width());
    inputs.customPosition = state.CustomPosition;
    inputs.scaleMode = state.ScaleMode;
    inputs.previousScale = state.ProjectScale;
    state.ProjectScale = ComputeViewerProjectScale(state.ProjectIni, inputs);

    QFont toolsFont = m_btnTools->font();
    toolsFont.setPointSize(qMax(1, ScaleToProject(9, state.ProjectScale)));
    m_btnTools->setFont(toolsFont);
    m_btnTools->resize(ScaleToProject(61, state.ProjectScale), ScaleToProject(15, state.ProjectScale));
    m_pnlTools->resize(m_btnTools->size());

    // A packed project carries the language it was packed in; a project folder names none,
    // and then the Viewer speaks the language the user chose in the editor.
    QString language = state.ProjectIni.readString(QStringLiteral("Projekt"), QStringLiteral("Sprog"), QString());
    if (language.isEmpty())
        language = core::storedSettingForLanguage(
            core::UILanguageFromStoredSetting(settings.readString(QStringLiteral("QTB"), QStringLiteral("Sprog"),
                                                                  QStringLiteral("NotSelected"))));
    quint8 byte = quint8(UILanguage());
    if (language == QLatin1String("dan"))
        byte = 0;
    else if (language == QLatin1String("eng"))
        byte = 1;
    SetViewerLanguage(byte);

    settings.writeInteger(QStringLiteral("QTB"), QStringLiteral("FVProgramDate"), state.BuildDate);

    state.CursorMode = 0;
    const QString activeCursor =
        state.ProjectIni.readString(QStringLiteral("Projekt"), QStringLiteral("ActiveCursor"), QStringLiteral("Default"));
    if (activeCursor == QLatin1String("BigRed"))
        state.CursorMode = 1;
    if (state.ProjectIni.readBool(QStringLiteral("Side") + QString::number(state.CurrentPage), QStringLiteral("ActiveCursor"),
                                  false))
        state.CursorMode = 2;
    state.ObjectCursor = ViewerCursor(QStringLiteral("bigred"));
    if (state.CursorMode == 1) {
        m_frem->setCursor(state.ObjectCursor);
        m_tilbage->setCursor(state.ObjectCursor);
    } else if (state.CursorMode == 0) {
        m_frem->setCursor(Qt::PointingHandCursor);
        m_tilbage->setCursor(Qt::PointingHandCursor);
    }

    if (m_hooks.SizeViewerWindow) {
        m_hooks.SizeViewerWindow();
    } else {
        const QSize design = ProjectDesignSize(state.ProjectIni);
        resize(qMax(1, ScaleToProject(design.width(), state.ProjectScale)),
               qMax(1, ScaleToProject(design.height(), state.ProjectScale)));
    }

    const QString title = state.ProjectIni.readString(QStringLiteral("Project"), QStringLiteral("Titel"), state.ProjectName);
    const QString version = state.ProjectIni.readString(QStringLiteral("Project"), QStringLiteral("Version"), QStringLiteral("-"));
    setWindowTitle(version != QLatin1String("-") ? title + QStringLiteral(" Ver. ") + version : title);
    return true;
}

void TMainform::SetViewerLanguage(quint8 language)
{
    const Language chosen = language == 1 ? Language::English : Language::Danish;
    setViewerUILanguage(chosen);
    // Shared messages of the lower layers follow the language of the project played.
    core::setUILanguage(chosen);
    TranslateViewerMainForm(this);
}

void TMainform::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TMainform::FormShow()
{
    ViewerState &state = viewerState();
    TfmSideliste *pageList = viewerWindows().fmSideliste;
    if (pageList)
        pageList->LoadPageList();
    if (state.StartPage != -1)
        state.CurrentPage = state.StartPage;
    else if (pageList && pageList->firstPageNumber())
        state.CurrentPage = *pageList->firstPageNumber();
    if (m_hooks.PaintViewerPageBackground)
        m_hooks.PaintViewerPageBackground();
    if (state.StartupDone)
        return;
    m_pnlTools->hide();
    m_btnTools->setToolTip(m_btnTools->text());
    timer(QStringLiteral("tiLaesInd"))->start();
    media::CreateSpeechVoice();
    if (m_hooks.PlaceBackdropFrame)
        m_hooks.PlaceBackdropFrame();
    const int screenWidth = screenSize().width();
    if (core::SettingsIni().readInteger(QStringLiteral("CustomPosition"), QStringLiteral("Space"), screenWidth)
        != screenWidth)
        platform::WaitWithMessages(500);
}

void TMainform::tiLaesIndTimer()
{
    timer(QStringLiteral("tiLaesInd"))->stop();
    ViewerState &state = viewerState();
    state.StartupDone = true;
    if (m_hooks.StartViewerSession)
        m_hooks.StartViewerSession();
    setScreenCursor(Qt::ArrowCursor);
    ShowViewerUserChoice();
}

void TMainform::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_siden->setGeometry(rect());
    m_siden->lower();
}

void TMainform::closeEvent(QCloseEvent *event)
{
    // Once closing, the program's end may close the window; before that the window never
    // closes by itself: the closing sequence ends the program.
    if (viewerState().Closing) {
        event->accept();
        return;
    }
    event->ignore();
    QuitViewer(false, viewerState().StartPage != -1);
}

void TMainform::QuitViewer(bool ask, bool noLogo)
{
    if (ask) {
        const bool yes = core::dialogs().question(TranslateViewerText(QStringLiteral("Vil du lukke programmet?")),
                                                  TranslateViewerText(QStringLiteral("Bekræft Lukning!!")),
                                                  core::QuestionKeys::YesByDefault);
        if (!yes)
            return;
    }
    ShutdownViewer(noLogo);
}

bool TMainform::closingLogoWanted(bool noLogo) const
{
    if (noLogo)
        return false;
    const ViewerState &state = viewerState();
    if (core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("SFP") + state.ProjectName, false))
        return false;
    // Only our own windows can be seen here; none of them may carry the title "Haldrik".
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == QLatin1String("Haldrik"))
            return false;
    }
    return true;
}

void TMainform::showClosingLogo()
{
    const ClosingLogoTiming &timing = closingLogoTiming();
    m_epFinale->setGeometry(rect());
    controls::CenterControlInForm(m_epLogo, this);
    m_lbVersion->setText(viewerState().BuildDateText);
    fill(m_epFinale, kClosingLogoColor);
    m_epFinale->show();
    m_epFinale->raise();
    if (TfmSideliste *pageList = viewerWindows().fmSideliste)
        pageList->close();
    platform::WaitWithMessages(quint32(timing.showMs));
    setScreenCursor(Qt::WaitCursor);
    // The logo dissolves into the closing panel with the fade of the transition list.
    controls::pageTransitions().dissolve(m_epLogo, timing.transitionMs);
}

namespace {

/// Writes again what the drive refused earlier (a moved link list, a typed text, an answer);
/// true when some of it is still refused and a later try could still write it.
bool unsavedWorkLeft()
{
    if (core::RetryPendingWrites())
        return false;
    const QList<core::PendingWrite> pending = core::PendingWrites();
    return std::any_of(pending.cbegin(), pending.cend(), [](const core::PendingWrite &w) { return w.held; });
}

/// Asks whether to try the unsaved work again or to end without it: what could not be
/// saved, where and why. True to try again.
bool askToTryAgain()
{
    QStringList files;
    QString reason;
    for (const core::PendingWrite &w : core::PendingWrites()) {
        if (!w.held)
            continue;
        files << w.filePath;
        if (reason.isEmpty())
            reason = w.reason;
    }
    const QString text = core::WriteFailureMessage(files, reason) + QStringLiteral("\n\n")
                         + core::TranslateText(QStringLiteral("Vælg \"Prøv igen\", når det kan gemmes. Afslutter du alligevel, går det tabt."));
    return core::dialogs().questionWithAnswers(text, core::TranslateText(QStringLiteral("Ikke gemt")),
                                               core::TranslateText(QStringLiteral("Prøv igen")),
                                               core::TranslateText(QStringLiteral("Afslut alligevel")),
                                               core::QuestionKeys::YesByDefault);
}

/// What ends unwritten is named in the log: the learner was told, or nobody was there to tell.
void logLostWork()
{
    for (const core::PendingWrite &w : core::PendingWrites())
        qWarning("Lost as the Viewer ends, not saved in %s: %s", qUtf8Printable(QDir::toNativeSeparators(w.filePath)),
                 qUtf8Printable(w.reason));
}

} // namespace

void TMainform::EndOnRequest()
{
    m_endRequested = true;
    // A question about unsaved work that is open ends unanswered: nobody is there to answer
    // it, and the desktop does not wait. Its loop goes on to the closing sequence.
    if (m_askingAboutUnsaved) {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
        return;
    }
    close();
}

void TMainform::ShutdownViewer(bool noLogo)
{
    if (viewerState().Closing || m_unsavedQuestion)
        return;
    // What the drive refused earlier is written again at each page; a learner who ends before
    // the next page would lose it otherwise. What the drive still refuses is not dropped
    // without a word: the learner is asked whether to try again, once the event that began
    // the end (a click, a key, a timer) has returned. An end the desktop asks for does not
    // wait for an answer.
    if (!m_endRequested && unsavedWorkLeft()) {
        m_unsavedQuestion = true;
        QMetaObject::invokeMethod(this, [this, noLogo] { askAboutUnsavedWork(noLogo); }, Qt::QueuedConnection);
        return;
    }
    runClosingSequence(noLogo);
}

void TMainform::askAboutUnsavedWork(bool noLogo)
{
    while (!m_endRequested && unsavedWorkLeft()) {
        m_askingAboutUnsaved = true;
        const bool again = askToTryAgain();
        m_askingAboutUnsaved = false;
        if (!again)
            break;
    }
    m_unsavedQuestion = false;
    runClosingSequence(noLogo);
}

void TMainform::runClosingSequence(bool noLogo)
{
    ViewerState &state = viewerState();
    if (state.Closing)
        return;
    if (state.CustomPosition != -1)
        noLogo = true;
    fill(this, kClosingLogoColor);
    setScreenCursor(Qt::WaitCursor);
    timer(QStringLiteral("tiShowAniEffect"))->stop();
    state.Closing = true;
    platform::setCrashReportsClosing(true);
    // Nothing a timeline would still do belongs to a closing program.
    StopAllTimelines();
    if (!core::RetryPendingWrites())
        logLostWork();

    // Clearing the page empties the name list, so the names whose temporary keys go at the
    // end are taken first.
    const QStringList pageNames = meObject;
    if (m_hooks.ClearViewerPage)
        m_hooks.ClearViewerPage();
    ViewerSoundFlags().PageSoundFree = true;
    // Only a click on the closing logo from here on opens the maker's site at the end.
    state.OpenWebOnExit = false;

    if (closingLogoWanted(noLogo))
        showClosingLogo();

    core::SettingsStore &settings = core::SettingsIni();
    for (const QString &name : pageNames)
        settings.deleteKey(QStringLiteral("QTB/Temp"), name);
    settings.deleteKey(QStringLiteral("QTB"), QStringLiteral("SFP") + state.ProjectName);

    // 7.
    CloseAllVideoObjects();
    // 8.
    FreeBackgroundPlayer();
    // Nothing of the page on screen turns or changes the page while the program ends.
    if (media::PagePlayer *player = ViewerPagePlayer())
        player->run()->end();
    timer(QStringLiteral("tiTerminate"))->start();
}

void TMainform::PlaceMenuButton()
{
    const ViewerState &state = viewerState();
    m_pnlTools->setVisible(!state.ProjectIni.readBool(QStringLiteral("Project"), QStringLiteral("HideTools"), false));
    // The stop button writes in the menu button's font and is at least as wide and high as
    // its caption needs; when that makes it taller than the menu panel, both move down so
    // that the centred button stays inside the window.
    m_btnStopTest->setFont(m_btnTools->font());
    const QSize needed = m_btnStopTest->sizeHint();
    const int height = qMax(needed.height(), m_pnlTools->height());
    m_btnStopTest->resize(qMax(m_btnStopTest->width(), needed.width()), height);
    const int top = qMax(m_pnlTools->y(), (height - m_pnlTools->height() + 1) / 2);
    m_pnlTools->move(width() - m_pnlTools->width() - 20, top);
    m_btnStopTest->move(m_pnlTools->x() - m_btnStopTest->width() - 5,
                        m_pnlTools->y() + (m_pnlTools->height() - height) / 2);
    m_btnStopTest->setVisible(state.StartPage != -1);
}

bool TMainform::IsObjectOnPage(const QString &name) const
{
    return meObject.contains(name);
}

bool TMainform::DisablePageChange() const
{
    return m_hooks.MediaWindowShown && m_hooks.MediaWindowShown();
}

void TMainform::frem1Click()
{
    if (DisablePageChange() || timer(QStringLiteral("tiClickDelay"))->isActive())
        return;
    const bool ignoreHidden =
        viewerState().ProjectIni.readBool(QStringLiteral("Siden"), QStringLiteral("IgnoreHiddenArrows"), false);
    if ((!m_frem->isEnabled() || !m_frem->isVisibleTo(this)) && !ignoreHidden)
        return;
    if (m_hooks.acFremExecute)
        m_hooks.acFremExecute();
}

void TMainform::tilbage1Click()
{
    if (DisablePageChange() || timer(QStringLiteral("tiClickDelay"))->isActive())
        return;
    const bool ignoreHidden =
        viewerState().ProjectIni.readBool(QStringLiteral("Siden"), QStringLiteral("IgnoreHiddenArrows"), false);
    if ((!m_tilbage->isEnabled() || !m_tilbage->isVisibleTo(this)) && !ignoreHidden)
        return;
    if (m_hooks.acTilbageExecute)
        m_hooks.acTilbageExecute();
}

void TMainform::side11Click()
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        media::GoHome(player->host().pageTurns());
}

void TMainform::maximini1Click()
{
    if (isMinimized())
        showMaximized();
    else
        showMinimized();
}

void TMainform::visProjektfil1Click()
{
    const ViewerState &state = viewerState();
    if (!state.hasProject())
        return;
    // Shown as text by the desktop's plain-text program: the program the desktop opens
    // project files with may be the editor, which would take the project over.
    if (!platform::OpenAsPlainText(state.ProjectFolder + state.ProjectName + state.ProjectExt))
        ShowViewerMessage(QStringLiteral("Der er intet program, der kan vise projektfilen som tekst"));
}

void TMainform::btnForfraClick()
{
    if (media::PagePlayer *player = ViewerPagePlayer())
        media::StartAgain(player->host().pageTurns());
}

media::EventSoundPlayer *TMainform::MediaPlayer1()
{
    // Made when first asked for: most windows never sound, and a player opens the audio
    // system.
    if (!m_mediaPlayer1)
        setMediaPlayer1(new media::MpvSoundPlayer);
    return m_mediaPlayer1;
}

// ---- event sounds ----
void TMainform::setMediaPlayer1(media::EventSoundPlayer *player)
{
    delete m_mediaPlayer1;
    m_mediaPlayer1 = player;
    player->setParent(this);
    player->setObjectName(QStringLiteral("MediaPlayer1"));
    // The play rule hears an end first: a sound that ended while it waited for the
    // background must no longer hold the background down when this window answers.
    ListenToViewerSoundPlayer(player);
    connect(player, &media::EventSoundPlayer::ended, this, &TMainform::MediaPlayer1Notify);
}

void TMainform::AfspilSideLyd1Click()
{
    PlayViewerEventSound(QStringLiteral("SideVis"), QString());
}
// ---- end of event sounds ----

// ---- End of an event sound ----
namespace {

class ViewerSoundEndHost : public media::SoundEndHost
{
public:
    ViewerSoundEndHost(TMainform &form, media::EventSoundPlayer *player)
        : m_form(form)
        , m_player(player)
    {
    }
    void freePageAndObjectSounds() override
    {
        ViewerSoundFlags().PageSoundFree = true;
        ViewerSoundFlags().MouseSoundFree = true;
    }
    void freeAnswerScoreAndVisitSounds() override
    {
        ViewerSoundFlags().AnswerSoundFree = true;
        ViewerSoundFlags().ScoreSoundFree = true;
        ViewerSoundFlags().VisitSoundFree = true;
    }
    QString scanWaitsForSoundOf() const override
    {
        return m_form.hooks().ScanWaitsForSoundOf ? m_form.hooks().ScanWaitsForSoundOf() : QString();
    }
    void resumeScanning() override
    {
        if (m_form.hooks().ResumeScanningAfterSound)
            m_form.hooks().ResumeScanningAfterSound();
    }
    bool BackgroundPlayerCreated() const override { return viewerState().BackgroundSoundOn; }
    bool PageVideoPlaying() const override
    {
        const auto videos = m_form.findChildren<controls::TWindowsMediaPlayer2 *>();
        return std::any_of(videos.begin(), videos.end(),
                           [](const auto *video) { return video->playState() == controls::wmppsPlaying; });
    }
    bool EventPlayerIdle() const override { return !m_player || !m_player->isActive(); }
    void RestoreBackgroundVolume() override
    {
        if (m_form.hooks().FadeInBackgroundVol)
            m_form.hooks().FadeInBackgroundVol();
    }

private:
    TMainform &m_form;
    media::EventSoundPlayer *m_player;
};

} // namespace

void TMainform::MediaPlayer1Notify(const QString &file)
{
    ViewerSoundEndHost host(*this, m_mediaPlayer1);
    media::SoundEnded(host, file);
}
// ---- end of the end of an event sound block ----

} // namespace quorelle::viewer
