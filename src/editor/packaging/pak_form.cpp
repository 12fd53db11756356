/*
 * Builds the window for packing a project, keeps its controls in step with the project's settings
 * and starts the packer of the chosen kind. Showing the window loads the controls from the
 * project; clicks and edits go back into the project's settings, and the Updating flag keeps the
 * load itself from being taken for an edit. Start checks the target folder and the project, then
 * calls both pack handlers, and each returns at once unless its kind is chosen. The HTML run works
 * inside that click and uses this window as its display, its source of fixed pictures and its stop
 * signal: closing hides the window, and the run asks isVisible(). ShowPackWindow sizes and places
 * the one instance before it is shown.
 */
#include "editor/packaging/pak_form.h"

#include "controls/services/named_widget.h"
#include "core/base/choose_folder.h"
#include "core/base/dialog_service.h"
#include "core/base/queued_messages.h"
#include "core/files/folders.h"
#include "core/files/program_folders.h"
#include "core/files/project_data_file.h"
#include "core/files/save_file.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/help/context_help.h"
#include "core/packaging/html_export/web_pictures.h"
#include "core/packaging/package_layout.h"
#include "core/pictures/icon_writer.h"
#include "core/pictures/image_dimensions.h"
#include "core/pictures/resampling.h"
#include "core/pictures/rescale_image_file.h"
#include "core/play/click_links.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_memory.h"
#include "editor/common/windows/window_captions.h"
#include "editor/packaging/html_pack.h"
#include "editor/packaging/windows_package.h"
#include "platform/wait.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// The pointer turns null by itself when the window is destroyed, so fmPak() then builds a new one
// instead of handing out a dead one.
QPointer<TfmPak> pakFormInstance;

// Two separate sections of the project file, one letter apart. FullScreenWithFrame and Subproject
// are kept under the second, the other options here under the first; a key moved to the other
// section would no longer find the values stored in existing projects.
const QString kProject = QStringLiteral("Project");
const QString kProjekt = QStringLiteral("Projekt");

/// Pictures beyond this many pixels are refused before they are decoded: a picture file
/// can claim any size in its header.
constexpr qint64 MaxIconSourcePixels = qint64(12000) * 12000;

// Gives a null image both for a picture that is too large and for one that cannot be read, so
// callers need one test only. 20000 x 8000 is 160 million pixels, above the limit of 144 million,
// and is refused; 12000 x 12000 just passes. A format whose size cannot be told beforehand goes
// straight to decoding.
QImage readPicture(const QString &file)
{
    QImageReader reader(file);
    const QSize size = reader.size();
    // The width is widened to 64 bits before the multiplication: a claimed 70000 x 70000 would
    // overflow an int and could slip under the limit.
    if (size.isValid() && qint64(size.width()) * size.height() > MaxIconSourcePixels)
        return QImage();
    return reader.read();
}

QString desktopFolder()
{
    return core::GetSpecialFolder(QStringLiteral("DESKTOP"));
}

QString storedPackDir()
{
    return core::PackOutputRoot(core::SettingsIni());
}

// Does nothing without a main window. A write that fails is handed to ReportWrite, so callers need
// no check of their own.
void writeProjectFile()
{
    if (MainWindowServices *w = mainWindow())
        core::ReportWrite(w->ProjectIni().updateFile());
}

} // namespace

TfmPak::TfmPak(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmPak"));
    auto *layout = new QVBoxLayout(this);

    pnlPak = controls::makeNamed<QWidget>(this, "pnlPak");
    auto *pakLayout = new QVBoxLayout(pnlPak);
    pakLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlPak);

    auto *kinds = new QHBoxLayout;
    cbWindows = controls::makeNamed<QRadioButton>(pnlPak, "cbWindows", QStringLiteral("Pak til Linux"));
    cbWindows->setChecked(true);
    cbWeb = controls::makeNamed<QRadioButton>(pnlPak, "cbWeb", QStringLiteral("Pak til Html"));
    // The group is exclusive, so one kind is chosen at a time and a start runs one packer. The two
    // pack handlers rely on this when each looks at its own button.
    auto *kindGroup = new QButtonGroup(pnlPak);
    kindGroup->addButton(cbWindows);
    kindGroup->addButton(cbWeb);
    imgInfo = controls::makeNamed<QLabel>(pnlPak, "imgInfo", QStringLiteral("?"));
    imgInfo->setCursor(Qt::PointingHandCursor);
    kinds->addWidget(cbWindows);
    kinds->addWidget(cbWeb);
    kinds->addStretch();
    kinds->addWidget(imgInfo);
    pakLayout->addLayout(kinds);

    auto *titleRow = new QHBoxLayout;
    lbTitle = controls::makeNamed<QLabel>(pnlPak, "lbTitle", QStringLiteral("Titel:"));
    edTitle = controls::makeNamed<QLineEdit>(pnlPak, "edTitle");
    lbVersion = controls::makeNamed<QLabel>(pnlPak, "lbVersion", QStringLiteral("Version:"));
    edVersion = controls::makeNamed<QLineEdit>(pnlPak, "edVersion");
    lbVersionInfo = controls::makeNamed<QLabel>(pnlPak, "lbVersionInfo", QStringLiteral("* Valgfrit"));
    titleRow->addWidget(lbTitle);
    titleRow->addWidget(edTitle, 2);
    titleRow->addWidget(lbVersion);
    titleRow->addWidget(edVersion, 1);
    titleRow->addWidget(lbVersionInfo);
    pakLayout->addLayout(titleRow);

    auto *outputRow = new QHBoxLayout;
    lbSelectOutputdir = controls::makeNamed<QLabel>(pnlPak, "lbSelectOutputdir", QStringLiteral("Vælg mappe:"));
    lbSelectOutputdir->setCursor(Qt::PointingHandCursor);
    lbOutputdir = controls::makeNamed<QLabel>(pnlPak, "lbOutputdir");
    // The folder takes the room the row has, shortened in the middle when it is longer, the
    // whole path in its tip: a folder on a long path neither cuts the label nor widens the window.
    lbOutputdir->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    outputRow->addWidget(lbSelectOutputdir);
    outputRow->addWidget(lbOutputdir, 1);
    pakLayout->addLayout(outputRow);

    pnlWindows = controls::makeNamed<QWidget>(pnlPak, "pnlWindows");
    auto *windowsLayout = new QVBoxLayout(pnlWindows);
    windowsLayout->setContentsMargins(0, 0, 0, 0);
    auto *iconRow = new QHBoxLayout;
    imgIcon = controls::makeNamed<QLabel>(pnlWindows, "imgIcon");
    imgIcon->setFixedSize(36, 36);
    imgIcon->setCursor(Qt::PointingHandCursor);
    lbShortcutIcon = controls::makeNamed<QLabel>(pnlWindows, "lbShortcutIcon", QStringLiteral("Ikon til genveje"));
    lbShortcutIcon->setCursor(Qt::PointingHandCursor);
    iconRow->addWidget(imgIcon);
    iconRow->addWidget(lbShortcutIcon, 1);
    windowsLayout->addLayout(iconRow);
    cbScale = controls::makeNamed<QCheckBox>(pnlWindows, "cbScale", QStringLiteral("Tilpas projektet til skærmen"));
    cbStayOnTop = controls::makeNamed<QCheckBox>(pnlWindows, "cbStayOnTop", QStringLiteral("Projektet altid øverst"));
    cbHideTools = controls::makeNamed<QCheckBox>(pnlWindows, "cbHideTools", QStringLiteral("Skjul værktøjslinien"));
    cbAutostart = controls::makeNamed<QCheckBox>(pnlWindows, "cbAutostart", QStringLiteral("Autostart"));
    for (QCheckBox *box : {cbScale, cbStayOnTop, cbHideTools, cbAutostart})
        windowsLayout->addWidget(box);
    layout->addWidget(pnlWindows);

    pnlWindows2 = controls::makeNamed<QWidget>(this, "pnlWindows2");
    auto *windows2Layout = new QVBoxLayout(pnlWindows2);
    windows2Layout->setContentsMargins(0, 0, 0, 0);
    rbWindow = controls::makeNamed<QRadioButton>(pnlWindows2, "rbWindow", QStringLiteral("Vis i vindue"));
    rbInframe = controls::makeNamed<QRadioButton>(pnlWindows2, "rbInframe", QStringLiteral("Vis i ramme"));
    // The two radio buttons share a parent, which makes them exclusive without a group. Only the
    // state of rbInframe is stored; this one is its opposite.
    rbWindow->setChecked(true);
    cbInstaller = controls::makeNamed<QCheckBox>(pnlWindows2, "cbInstaller", QStringLiteral("Installer på denne computer"));
    windows2Layout->addWidget(rbWindow);
    windows2Layout->addWidget(rbInframe);
    windows2Layout->addWidget(cbInstaller);
    lbPakningWindows = controls::makeNamed<QLabel>(pnlWindows2, "lbPakningWindows");
    ProgressBarWindows = controls::makeNamed<QProgressBar>(pnlWindows2, "ProgressBarWindows");
    ProgressBarWindows->setRange(0, 100);
    imgWaitWindows = controls::makeNamed<QLabel>(pnlWindows2, "imgWaitWindows");
    imgWindowsOk = controls::makeNamed<QLabel>(pnlWindows2, "imgWindowsOk", QStringLiteral("ok"));
    imgWaitWindows->setText(QStringLiteral("…"));
    imgWaitWindows->hide();
    imgWindowsOk->hide();
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(imgWaitWindows);
    statusRow->addWidget(lbPakningWindows, 1);
    statusRow->addWidget(imgWindowsOk);
    windows2Layout->addLayout(statusRow);
    windows2Layout->addWidget(ProgressBarWindows);
    layout->addWidget(pnlWindows2);

    pnlWeb = controls::makeNamed<QWidget>(this, "pnlWeb");
    auto *webLayout = new QVBoxLayout(pnlWeb);
    webLayout->setContentsMargins(0, 0, 0, 0);
    auto *htmlIconRow = new QHBoxLayout;
    imgHTMLIcon = controls::makeNamed<QLabel>(pnlWeb, "imgHTMLIcon");
    lbProjectIcon = controls::makeNamed<QLabel>(pnlWeb, "lbProjectIcon", QStringLiteral("Vælg projektikon"));
    lbProjectIcon->setCursor(Qt::PointingHandCursor);
    htmlIconRow->addWidget(imgHTMLIcon);
    htmlIconRow->addWidget(lbProjectIcon, 1);
    webLayout->addLayout(htmlIconRow);
    gbConvertVideo = controls::makeNamed<QGroupBox>(pnlWeb, "gbConvertVideo");
    gbConvertVideo->setTitle(QStringLiteral("Videokonvertering"));
    auto *convertLayout = new QVBoxLayout(gbConvertVideo);
    cbConvertOriginal = controls::makeNamed<QCheckBox>(gbConvertVideo, "cbConvertOriginal", QStringLiteral("Konverter også i original projektet"));
    cbConvertMP4 = controls::makeNamed<QCheckBox>(gbConvertVideo, "cbConvertMP4", QStringLiteral("Konverter MP4 igen"));
    convertLayout->addWidget(cbConvertOriginal);
    convertLayout->addWidget(cbConvertMP4);
    webLayout->addWidget(gbConvertVideo);
    lbPakningWeb = controls::makeNamed<QLabel>(pnlWeb, "lbPakningWeb");
    ProgressBarWeb = controls::makeNamed<QProgressBar>(pnlWeb, "ProgressBarWeb");
    ProgressBarWeb2 = controls::makeNamed<QProgressBar>(pnlWeb, "ProgressBarWeb2");
    imgWebOk = controls::makeNamed<QLabel>(pnlWeb, "imgWebOk", QStringLiteral("ok"));
    imgWebOk->hide();
    Label3 = controls::makeNamed<QLabel>(pnlWeb, "Label3", QStringLiteral("Læs om HTML"));
    Label3->setCursor(Qt::PointingHandCursor);
    btnOpenWebsite = controls::makeNamed<QPushButton>(pnlWeb, "btnOpenWebsite", QStringLiteral("Åben projekt i browser"));
    btnOpenWebsite->hide();
    imgWaitWeb = controls::makeNamed<QLabel>(pnlWeb, "imgWaitWeb", QStringLiteral("\u231B"));
    imgWaitWeb->hide();
    webLayout->addWidget(imgWaitWeb);
    webLayout->addWidget(btnOpenWebsite);
    {
        const QImage logo(core::InstalledDataFolder() + QStringLiteral("logo.png"));
        // Each fixed picture of the HTML package is drawn once here and kept in a hidden label
        // that is in no layout. The label's object name is the key: WebPackPicture() finds the
        // picture by it when the run saves the files.
        for (const core::WebPackPicture &picture : core::WebPackPictures()) {
            auto *label = new QLabel(this);
            label->setObjectName(picture.component);
            label->setPixmap(QPixmap::fromImage(core::DrawWebPackPicture(picture.fileName, logo)));
            label->hide();
            webPackPictures << label;
        }
    }
    for (QWidget *widget : std::initializer_list<QWidget *>{lbPakningWeb, ProgressBarWeb, ProgressBarWeb2, imgWebOk, Label3})
        webLayout->addWidget(widget);
    layout->addWidget(pnlWeb);

    cbiPad = controls::makeNamed<QCheckBox>(this, "cbiPad", QStringLiteral("Klargør til iPad "));
    cbHtnlPresenter = controls::makeNamed<QCheckBox>(this, "cbHtnlPresenter", QStringLiteral("Kopier zipfil til Dropbox"));
    layout->addWidget(cbiPad);
    layout->addWidget(cbHtnlPresenter);
    // Both boxes start hidden although the layout already holds them. cbWebMouseUp shows the
    // first, and cbiPadMouseUp decides about the second.
    cbiPad->hide();
    cbHtnlPresenter->hide();

    // Spare height gathers above the buttons: they stay at the bottom whatever shows above.
    layout->addStretch(1);
    Label2 = controls::makeNamed<QLabel>(this, "Label2", QStringLiteral("Pak projektet"));
    Label2->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label2);
    auto *buttons = new QHBoxLayout;
    btnStartPak = controls::makeNamed<QPushButton>(this, "btnStartPak", QStringLiteral("Start"));
    btnCancel = controls::makeNamed<QPushButton>(this, "btnCancel", QStringLiteral("Afbryd"));
    btnPackWindows = controls::makeNamed<QPushButton>(this, "btnPackWindows", QStringLiteral("Pak windows"));
    btnPackWeb = controls::makeNamed<QPushButton>(this, "btnPackWeb", QStringLiteral("Pak web"));
    // These two buttons stay hidden; btnStartPakClick calls their handlers directly.
    btnPackWindows->hide();
    btnPackWeb->hide();
    buttons->addStretch();
    buttons->addWidget(btnStartPak);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    layout->addLayout(buttons);

    // Design data of the window, never shown: the gaze icon and the video list.
    imgTobii = controls::makeNamed<QLabel>(this, "imgTobii");
    imgTobii->setPixmap(QPixmap(core::InstalledDataFolder() + QStringLiteral("data/pak_gaze.png")));
    imgTobii->hide();
    flbWave = controls::makeNamed<QListWidget>(this, "flbWave");
    flbWave->hide();
    tiConvertVideo = new QTimer(this);
    tiConvertVideo->setObjectName(QStringLiteral("tiConvertVideo"));
    tiConvertVideo->setInterval(300);
    connect(tiConvertVideo, &QTimer::timeout, this, &TfmPak::tiConvertVideoTimer);

    const std::pair<QAbstractButton *, void (TfmPak::*)()> clicks[] = {
        {cbWindows, &TfmPak::cbWindowsMouseUp},
        {cbWeb, &TfmPak::cbWebMouseUp},
        {cbiPad, &TfmPak::cbiPadMouseUp},
        {cbHtnlPresenter, &TfmPak::cbHtnlPresenterMouseUp},
        {cbScale, &TfmPak::cbScaleClick},
        {cbStayOnTop, &TfmPak::cbStayOnTopClick},
        {cbAutostart, &TfmPak::cbAutostartClick},
        {cbHideTools, &TfmPak::cbHideToolsClick},
        {rbInframe, &TfmPak::rbInframeMouseUp},
        {rbWindow, &TfmPak::rbInframeMouseUp},
        {btnStartPak, &TfmPak::btnStartPakClick},
        {btnCancel, &TfmPak::btnCancelClick},
        {btnPackWindows, &TfmPak::btnPackWindowsClick},
        {btnPackWeb, &TfmPak::btnPackWebClick},
        {btnOpenWebsite, &TfmPak::btnOpenWebsiteClick},
    };
    // The clicked signal comes from the user's action and not from setChecked(), so FormShow can
    // set the boxes without each one writing the project file. Both frame buttons share one
    // handler because it reads the state of rbInframe whichever was clicked.
    for (const auto &[button, handler] : clicks)
        connect(button, &QAbstractButton::clicked, this, handler);
    // Unlike clicked, textChanged is also sent for setText(), which is why the two handlers look
    // at Updating first.
    connect(edTitle, &QLineEdit::textChanged, this, &TfmPak::edTitleChange);
    connect(edVersion, &QLineEdit::textChanged, this, &TfmPak::edVersionChange);
    // Labels have no click signal, so eventFilter() turns their mouse releases into calls.
    // lbOutputdir is watched for its resizes only.
    for (QLabel *label : {lbSelectOutputdir, lbShortcutIcon, imgIcon, lbProjectIcon, imgInfo, Label3, lbOutputdir})
        label->installEventFilter(this);

    // The delivered icon is the starting choice; ShowPackWindow replaces it when the project has a
    // pack.ico of its own. Both calls come last because they need the widgets made above.
    LoadShortcutIcon(core::InstalledDataFolder() + QStringLiteral("data/bogP.ico"));
    FormCreate();
}

TfmPak::~TfmPak() = default;

bool TfmPak::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not consumed here: the resize falls through to the end, so the label still
    // handles it itself.
    if (watched == lbOutputdir && event->type() == QEvent::Resize)
        elideOutputFolder();
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == lbSelectOutputdir)
            lbSelectOutputdirClick();
        else if (watched == lbShortcutIcon || watched == imgIcon)
            lbShortcutIconClick();
        else if (watched == lbProjectIcon)
            lbProjectIconClick();
        else if (watched == imgInfo)
            imgInfoClick();
        else if (watched == Label3)
            Label3Click();
        else
            return QWidget::eventFilter(watched, event);
        // A click that was handled goes no further; a release on a label without an action was
        // passed on just above.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfmPak::TranslatePakForm()
{
    using P = CaptionProperty;
    // Built once and used at every change of language. The first list is Danish, the second
    // English, and an empty name stands for the window itself. The other names must match the
    // object names given in the constructor, so renaming a widget means renaming it here.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Pak projektet")},
            {QStringLiteral("cbWindows"), P::Caption, QStringLiteral("Pak til Linux")},
            {QStringLiteral("cbWeb"), P::Caption, QStringLiteral("Pak til Html")},
            {QStringLiteral("lbVersionInfo"), P::Caption, QStringLiteral("* Valgfrit")},
            {QStringLiteral("cbAutostart"), P::Caption, QStringLiteral("Autostart")},
            {QStringLiteral("cbScale"), P::Caption, QStringLiteral("Tilpas projektet til skærmen")},
            {QStringLiteral("cbInstaller"), P::Caption, QStringLiteral("Installer på denne computer")},
            {QStringLiteral("btnStartPak"), P::Caption, QStringLiteral("Start")},
            {QStringLiteral("btnCancel"), P::Caption, QStringLiteral("Afbryd")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Pak projektet")},
            {QStringLiteral("lbShortcutIcon"), P::Caption, QStringLiteral("Ikon til genveje")},
            {QStringLiteral("cbStayOnTop"), P::Caption, QStringLiteral("Projektet altid øverst")},
            {QStringLiteral("cbHideTools"), P::Caption, QStringLiteral("Skjul værktøjslinien")},
            {QStringLiteral("lbTitle"), P::Caption, QStringLiteral("Titel:")},
            {QStringLiteral("btnOpenWebsite"), P::Caption, QStringLiteral("Åben projekt i browser")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Distribute the project")},
            {QStringLiteral("cbWindows"), P::Caption, QStringLiteral("Create Linux package")},
            {QStringLiteral("cbWeb"), P::Caption, QStringLiteral("Create Html package")},
            {QStringLiteral("lbVersionInfo"), P::Caption, QStringLiteral("* Optional")},
            {QStringLiteral("cbAutostart"), P::Caption, QStringLiteral("Auto start")},
            {QStringLiteral("cbScale"), P::Caption, QStringLiteral("Scale the project to screen")},
            {QStringLiteral("cbInstaller"), P::Caption, QStringLiteral("Install on this computer")},
            {QStringLiteral("btnStartPak"), P::Caption, QStringLiteral("Start")},
            {QStringLiteral("btnCancel"), P::Caption, QStringLiteral("Abort")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Distribute the project")},
            {QStringLiteral("lbShortcutIcon"), P::Caption, QStringLiteral("Icon for shortcuts")},
            {QStringLiteral("cbStayOnTop"), P::Caption, QStringLiteral("Stay On Top")},
            {QStringLiteral("cbHideTools"), P::Caption, QStringLiteral("Hide the toolbar")},
            {QStringLiteral("lbTitle"), P::Caption, QStringLiteral("Title:")},
            {QStringLiteral("rbWindow"), P::Caption, QStringLiteral("Display in a window")},
            {QStringLiteral("rbInframe"), P::Caption, QStringLiteral("Display with a frame")},
            {QStringLiteral("btnOpenWebsite"), P::Caption, QStringLiteral("Open the project in the browser")},
        },
    };
    ApplyCaptionTexts(this, texts);
    // The other language's captions need another size.
    if (isVisible())
        KeepOneSize();
}

void TfmPak::FormCreate()
{
    TranslatePakForm();
    lbPakningWeb->clear();
    lbPakningWindows->clear();
}

// Measures the window once as a Linux package form and once as an HTML form, then fixes it at a
// size that holds both, so that switching kinds or showing a status mark does not resize it. The
// widgets are really shown and hidden for this and put back afterwards.
void TfmPak::KeepOneSize()
{
    // The hint of each kind with everything it may show during a run, the larger kept.
    QList<QWidget *> mayShow = {pnlWindows, pnlWindows2, imgWaitWindows, imgWindowsOk, pnlWeb, gbConvertVideo,
                                cbiPad, cbHtnlPresenter, imgWebOk, imgWaitWeb, btnOpenWebsite};
    // isHidden() tells the widget's own flag. isVisible() would be false for everything while the
    // window itself is not shown, which is the case when ShowPackWindow calls this, and restoring
    // from it would hide the panels for good.
    QList<bool> hidden;
    for (QWidget *widget : mayShow)
        hidden << widget->isHidden();
    // An earlier call left the window at a fixed size; both limits are opened before it is
    // measured again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize size;
    for (const bool web : {false, true}) {
        for (QWidget *widget : mayShow) {
            // Widgets inside pnlWeb are recognised by their parent. The two check boxes below
            // belong to the window itself and have to be named.
            const bool ofWeb = widget == pnlWeb || widget->parentWidget() == pnlWeb || widget == cbiPad
                || widget == cbHtnlPresenter;
            // In the first pass web is false: pnlWindows gives false != false and is shown, pnlWeb
            // gives true != false and is hidden. The second pass turns this round.
            widget->setHidden(ofWeb != web);
        }
        // The layout keeps its computed hints, so they are dropped and worked out again before
        // sizeHint() is asked.
        layout()->invalidate();
        layout()->activate();
        // Width and height grow separately: hints of 400 x 500 and 350 x 600 give 400 x 600.
        size = size.expandedTo(sizeHint());
    }
    for (int i = 0; i < mayShow.size(); ++i)
        mayShow[i]->setHidden(hidden[i]);
    layout()->invalidate();
    setFixedSize(size);
}

// Loads the controls again at each showing, so changes made to the project while the window was
// closed are picked up.
void TfmPak::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

// Without an open project the controls keep what they had. The order matters in two places: the
// text fields are filled while Updating is set, and the panels follow the chosen kind at the end.
void TfmPak::FormShow()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    core::IniDocument &ini = w->ProjectIni();
    // While this is set, edTitleChange and edVersionChange return at once. Otherwise filling the
    // fields would write the project file and refresh the window captions for values that were
    // just read.
    Updating = true;
    const QString packDir = storedPackDir();
    showOutputFolder(packDir);
    if (packDir == desktopFolder())
        edTitle->setText(ini.readString(kProject, QStringLiteral("Titel"), w->ProjectName()));
    edVersion->setText(ini.readString(kProject, QStringLiteral("Version"), QString()));
    const bool inFrame = ini.readBool(kProjekt, QStringLiteral("FullScreenWithFrame"), false);
    rbInframe->setChecked(inFrame);
    rbWindow->setChecked(!inFrame);
    cbStayOnTop->setChecked(ini.readBool(kProject, QStringLiteral("StayOnTop"), false));
    cbAutostart->setChecked(ini.readBool(kProject, QStringLiteral("StartSilentFromCD"), false));
    cbHideTools->setChecked(ini.readBool(kProject, QStringLiteral("HideTools"), false));
    Updating = false;

    // A project without the key gets it as true and is saved straight away, so merely opening this
    // window can write the project file. After that the stored value decides.
    if (!ini.valueExists(kProject, QStringLiteral("SetScale"))) {
        ini.writeBool(kProject, QStringLiteral("SetScale"), true);
        writeProjectFile();
    }
    cbScale->setChecked(ini.readBool(kProject, QStringLiteral("SetScale"), true));

    pnlWindows->setVisible(cbWindows->isChecked());
    pnlWindows2->setVisible(cbWindows->isChecked());
    pnlWeb->setVisible(cbWeb->isChecked());
    if (cbWeb->isChecked()) {
        // Both conversion choices start unchecked at each showing with HTML chosen. The first one
        // lets the run replace videos in the author's own project, so it has to be chosen anew
        // each time.
        cbConvertOriginal->setChecked(false);
        cbConvertMP4->setChecked(false);
        gbConvertVideo->setVisible(ListProjectVideos());
        LoadHtmlIconPreview();
    }
}

// Tells whether the video conversion box is worth showing. The name filters ignore case, so
// "FILM.AVI" is found too. The run does not use this list: it asks core::VideosToConvert for its
// own.
bool TfmPak::ListProjectVideos()
{
    flbWave->clear();
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    const QDir billeder(w->DataFolder() + QStringLiteral("billeder"));
    const QStringList videos = billeder.entryList(
        {QStringLiteral("*.avi"), QStringLiteral("*.mpg"), QStringLiteral("*.mpeg"), QStringLiteral("*.wmv"),
         QStringLiteral("*.mov"), QStringLiteral("*.mp4"), QStringLiteral("*.webm"), QStringLiteral("*.mts"),
         QStringLiteral("*.flv"), QStringLiteral("*.ogv")},
        QDir::Files);
    flbWave->addItems(videos);
    return !videos.isEmpty();
}

// Shows the project's icon at a height of 60 pixels, icon.png before icon.jpg. Each early return
// leaves the preview that was there before.
void TfmPak::LoadHtmlIconPreview()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const QString billeder = w->DataFolder() + QStringLiteral("billeder/");
    QString source = billeder + QStringLiteral("icon.png");
    if (!QFileInfo::exists(source))
        source = billeder + QStringLiteral("icon.jpg");
    if (!core::IsProjectDataFile(w->DataFolder(), source))
        return;
    const QSize size = core::pictures::GetImageDimensions(source);
    // The height is the divisor below, and a size that could not be read ends here as well.
    if (size.height() <= 0)
        return;
    const QString temp = billeder + QStringLiteral("temp.png");
    // The width follows the picture's proportions: 200 x 100 becomes 120 x 60. QPixmap reads the
    // file at once, so the temporary picture can be removed right after.
    if (core::pictures::RescaleImageFile(source, temp, qRound(60.0 * size.width() / size.height()), 60))
        imgHTMLIcon->setPixmap(QPixmap(temp));
    QFile::remove(temp);
}

void TfmPak::cbWindowsMouseUp()
{
    // Checking this button is what releases the other: Qt ignores setChecked(false) on the checked
    // button of an exclusive group, so the call for cbWeb alone would change nothing.
    cbWindows->setChecked(true);
    pnlWindows->show();
    pnlWindows2->show();
    cbWeb->setChecked(false);
    pnlWeb->hide();
    cbiPad->hide();
}

// Besides swapping the panels this fills in what FormShow left out because HTML was not chosen
// then: the video list, which decides whether the conversion box shows, and the icon preview.
void TfmPak::cbWebMouseUp()
{
    cbWeb->setChecked(true);
    pnlWeb->show();
    cbiPad->show();
    gbConvertVideo->setVisible(ListProjectVideos());
    cbWindows->setChecked(false);
    pnlWindows->hide();
    pnlWindows2->hide();
    LoadHtmlIconPreview();
}

// The Dropbox box is offered only when the app's folder is already there; "notfound" is the answer
// for no Dropbox at all. A check mark in the box survives hiding, but it takes effect only
// together with cbiPad, since the run makes no zip without that.
void TfmPak::cbiPadMouseUp()
{
    const QString dropbox = core::GetDropboxFolder();
    if (dropbox != QLatin1String("notfound") && QFileInfo(dropbox + QStringLiteral("/apps/QR Web Viewer")).isDir())
        cbHtnlPresenter->setVisible(cbiPad->isChecked());
}

void TfmPak::cbHtnlPresenterMouseUp()
{
    // Asked again at the click, because Dropbox may have gone since the box was shown. Unchecking
    // in code sends no clicked signal, so the handler does not run twice.
    if (core::GetDropboxFolder() == QLatin1String("notfound") && cbHtnlPresenter->isChecked()) {
        core::dialogs().information(QStringLiteral("Dropbox path not found"));
        cbHtnlPresenter->setChecked(false);
    }
}

// Checks what can be checked before anything is written: a kind, a usable target, a readable
// project. Each failed check returns before the tool windows are hidden or the button is disabled,
// so nothing has to be undone.
void TfmPak::btnStartPakClick()
{
    if (!cbWindows->isChecked() && !cbWeb->isChecked())
        return;
    // The packages folder is made when it is missing; the folder it goes in must be there.
    const QString root = QFileInfo(QDir::cleanPath(CurrentPackagesFolder())).path();
    // The path was cleaned before its parent was taken: path() of "/a/b/" is "/a/b" itself, while
    // of "/a/b" it is "/a".
    const QFileInfo rootInfo(root);
    // The file system's root is no place for packages, even where it could be written.
    const bool usable = rootInfo.isDir() && QDir(root).canonicalPath() != QDir::rootPath() && core::CanWriteFolder(root);
    if (!usable) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Quorelle kan ikke få adgang til mappen: ")) +
                                    QLatin1Char('"') + storedPackDir() + QLatin1Char('"') +
                                    core::TranslateText(QStringLiteral(". Vælg et andet sted at gemme pakningen")));
        // The chooser opens right after the message, but the start is not resumed: the author
        // presses Start again and the new folder passes the same checks.
        lbSelectOutputdirClick();
        return;
    }
    // A project whose drive has gone (a pulled stick) is named with why: a pack that began
    // would fail at its first copy and blame the packages folder, which is there. A name that
    // is no folder name is refused by the packers, as such.
    if (MainWindowServices *w = mainWindow(); w && PackableProjectName(w->ProjectName())) {
        const QString file = w->ProjectFolder() + w->ProjectName() + w->ProjectExt();
        const bool fileThere = QFileInfo(file).isFile();
        // The project file and its data folder must both be there. The reason below is asked for
        // the one that is missing, the file first when both are.
        if (!fileThere || !QFileInfo(w->DataFolder()).isDir()) {
            core::QueueWarning(core::TranslateText(QStringLiteral("Projektet kan ikke pakkes, for det kan ikke læses:"))
                               + QLatin1Char('\n') + QDir::toNativeSeparators(file) + QStringLiteral("\n\n")
                               + core::TranslateText(core::ReadFailureReason(fileThere ? w->DataFolder() : file)));
            return;
        }
    }
    // The marks and bars of an earlier run go before this run, so its own results stay.
    imgWindowsOk->hide();
    imgWebOk->hide();
    lbPakningWeb->clear();
    lbPakningWindows->clear();
    // The bars are shown again because the end of an earlier run hid them.
    for (QProgressBar *bar : {ProgressBarWindows, ProgressBarWeb, ProgressBarWeb2}) {
        bar->setValue(0);
        bar->show();
    }
    // Goes in a pair with the call with false at the end of each run; a new way out of a run has
    // to make that call too.
    HideOrRestoreToolWindows(true);
    // The run handles window events while it works, so an enabled button would let a second run
    // start inside the first. The end of the run enables it again.
    btnStartPak->setEnabled(false);
    btnPackWindowsClick();
    btnPackWebClick();
}

// Either installs on this computer or builds the Linux package, then ends the run. Both ways do
// all their work before returning, so btnStartPakClick can go straight on to the other handler.
void TfmPak::btnPackWindowsClick()
{
    if (!cbWindows->isChecked())
        return;
    if (cbInstaller->isChecked()) {
        InstallPackedProjectLocally();
        ProgressBarWindows->setValue(0);
        lbPakningWindows->clear();
        lbPakningWeb->clear();
    } else {
        imgWaitWindows->show();
        const bool built = BuildWindowsPackage();
        imgWindowsOk->setVisible(built);
        ProgressBarWindows->hide();
        imgWaitWindows->hide();
        QFile::remove(core::GetAppDataFolder() + QStringLiteral("temp.zip"));
        // Keeps the window open for half a second with its mark showing, events still handled,
        // before endWindowsRun closes it.
        platform::WaitWithMessages(500);
    }
    // If HTML was chosen meanwhile, btnPackWebClick comes next in btnStartPakClick and does the
    // same closing steps; doing them here would close the window, and the HTML run would take that
    // as a stop.
    if (!cbWeb->isChecked())
        endWindowsRun();
}

// Undoes what btnStartPakClick set up. Restoring the cursor when none was set does nothing in Qt,
// so the call needs no condition.
void TfmPak::endWindowsRun()
{
    btnStartPak->setEnabled(true);
    close();
    HideOrRestoreToolWindows(false);
    QApplication::restoreOverrideCursor();
}

// Runs the whole HTML pack inside this call and then reports how it ended. The end steps after the
// message are reached for a finished, failed, refused or stopped run alike, so the button, tool
// windows and cursor come back in each case.
void TfmPak::btnPackWebClick()
{
    if (!cbWeb->isChecked())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const HtmlPackOutcome outcome = PackHtmlPackage(*this);
    webOutputDir = outcome.webOutputDir;
    // The run clears the folder when it fails or is stopped, so the button does not offer a
    // package that is gone.
    btnOpenWebsite->setVisible(!webOutputDir.isEmpty());

    // 5. The marks go, also after a stop.
    tiConvertVideo->stop();
    const bool made = !outcome.stopped && !outcome.refused && outcome.failedFile.isEmpty();
    if (made)
        imgWebOk->show();
    platform::WaitWithMessages(500);
    ProgressBarWeb->hide();
    ProgressBarWeb2->hide();
    imgWaitWeb->hide();

    // 6. The end message, unless the window was closed. A write that failed is told instead,
    // with its file and why, once the click has returned: no package was left.
    if (!outcome.failedFile.isEmpty()) {
        core::QueueWarning(core::TranslateText(QStringLiteral("Pakningen kunne ikke gøres færdig. Denne fil kunne ikke skrives: "))
                           + QDir::toNativeSeparators(outcome.failedFile) + QStringLiteral("\n\n")
                           + core::TranslateText(outcome.failureReason));
    } else if (made && isVisible() && !webOutputDir.isEmpty()) {
        const QString packages = CurrentPackagesFolder();
        // The message is put together from the outcome: the place first, then the files that were
        // not converted and the links that were left out, each part only when there is something
        // to tell.
        QString text = core::TranslateText(QStringLiteral("Projektet ligger i mappen: ")) + packages;
        // The two boxes only say what was wished for. The zip stays in the package when the
        // Dropbox folder cannot be made, and the outcome's flag tells which of the two happened.
        if (cbiPad->isChecked() && cbHtnlPresenter->isChecked() && outcome.zipInDropbox)
            text += core::TranslateText(QStringLiteral(". Zipfil kopieret til \"QR Web Viewer\" mappe i Dropbox."));
        if (!outcome.failedConversions.isEmpty())
            text += QStringLiteral("\n\n") +
                    core::TranslateText(QStringLiteral("Disse filer kunne ikke konverteres og er kopieret som de var:")) +
                    QStringLiteral("\n") + outcome.failedConversions.join(QLatin1Char('\n'));
        if (!outcome.leftOut.isEmpty())
            text += QStringLiteral("\n\n") +
                    core::TranslateText(QStringLiteral("Disse filer fører ud af projektet og er ikke kommet med i pakningen:")) +
                    QStringLiteral("\n") + outcome.leftOut.join(QLatin1Char('\n'));
        core::dialogs().information(text);
        // Opens the folder that holds the output folder: "/p/W/" is cleaned to "/p/W", whose
        // absolutePath() is "/p".
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(QDir::cleanPath(webOutputDir)).absolutePath()));
    }

    // 7. Whether it ended or was stopped, the window is ready for the next run.
    btnStartPak->setEnabled(true);
    // Comes after the message, which asks isVisible() to tell a finished run from one the author
    // closed.
    close();
    HideOrRestoreToolWindows(false);
    QApplication::restoreOverrideCursor();
}

// The path is put together as the run does it: output folder, project name, then the first page.
void TfmPak::btnOpenWebsiteClick()
{
    if (MainWindowServices *w = mainWindow(); w && !webOutputDir.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(webOutputDir + w->ProjectName() + QStringLiteral("/index.html")));
}

// Called from inside the zipping. The run starts the bar on a range of 1 to 10; the first report
// changes it to percent. Handling events here repaints the bar and lets the author's clicks
// through while the zip is made.
void TfmPak::ZipMaster1Progress(int percent)
{
    ProgressBarWeb2->setRange(1, 100);
    // QProgressBar ignores values outside its range, so a report of 0 would leave the bar where it
    // was; it is raised to 1 instead.
    ProgressBarWeb2->setValue(qBound(1, percent, 100));
    QApplication::processEvents();
}

void TfmPak::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    FormClose();
}

void TfmPak::FormClose()
{
    // The run sees the window hidden at its next check; the converter's wait checks every
    // few milliseconds and ends it.
    tiConvertVideo->stop();
}

// Gives the run no direct order: close() hides the window, and the HTML run finds that out by
// itself. btnPackWebClick then still goes through its own end steps once the run has returned.
void TfmPak::btnCancelClick()
{
    QApplication::restoreOverrideCursor();
    QFile::remove(core::GetAppDataFolder() + QStringLiteral("temp.zip"));
    close();
    btnStartPak->setEnabled(true);
}

void TfmPak::lbSelectOutputdirClick()
{
    // The chooser opens on the nearest folder that is there.
    QString folder = storedPackDir();
    // Climbs until a folder exists: with the stick gone, "/media/stick/pak/" becomes
    // "/media/stick" and then "/media". The last test ends the loop at "/", which is its own
    // parent and would otherwise be tried for ever.
    while (!folder.isEmpty() && !QFileInfo(folder).isDir() && QFileInfo(QDir::cleanPath(folder)).path() != QDir::cleanPath(folder))
        folder = QFileInfo(QDir::cleanPath(folder)).path();
    // The folder goes in as the starting place and comes back as the choice. When the chooser is
    // cancelled, the stored setting and the label stay as they were.
    if (!core::ChooseFolder(core::TranslateText(QStringLiteral("Vælg hvor det pakkede projekt skal gemmes")), QString(), folder,
                            true, false, true))
        return;
    // The setting is stored with a closing slash whichever way the chooser wrote the path; "/"
    // already ends in one and is not doubled.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("QRPackDir"), folder);
    showOutputFolder(folder);
}

// The full path is kept apart from the label's text, which may be shortened: a wider label can
// then show more of it again.
void TfmPak::showOutputFolder(const QString &folder)
{
    m_outputFolder = folder;
    lbOutputdir->setToolTip(folder);
    elideOutputFolder();
}

void TfmPak::elideOutputFolder()
{
    // Setting the text from within a resize starts no loop, because the label's horizontal size
    // policy ignores the width of its text.
    lbOutputdir->setText(
        lbOutputdir->fontMetrics().elidedText(m_outputFolder, Qt::ElideMiddle, lbOutputdir->contentsRect().width()));
}

// Sets the preview and the file that packing copies, always together. When the picture cannot be
// read both stay as they were, so m_iconFile names a file that could be decoded when it was
// chosen. A 64 x 32 picture shows as 32 x 16.
void TfmPak::LoadShortcutIcon(const QString &iconFile)
{
    const QImage image = readPicture(iconFile);
    if (image.isNull())
        return;
    m_iconFile = iconFile;
    imgIcon->setPixmap(QPixmap::fromImage(image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

namespace {

/// An icon file copied to target (made writable first); the file itself counts as copied.
bool copyIconFile(const QString &from, const QString &to)
{
    // Empty when the source does not exist, which also keeps the comparison below from matching
    // two missing files.
    const QString canonical = QFileInfo(from).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    // The canonical paths see through links and different spellings. After lbShortcutIconClick the
    // chosen icon already is the project's pack.ico, and it is then not written onto itself.
    if (canonical == QFileInfo(to).canonicalFilePath())
        return true;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    core::MakeFileWritable(to);
    if (const core::Status saved = core::SaveFile::writeFile(to, source.readAll()); !saved) {
        qWarning("%s not written: %s", qUtf8Printable(to), qUtf8Printable(saved.details()));
        return false;
    }
    return true;
}

} // namespace

// Puts the chosen icon into the given folder as pack.ico and pack.png. True means that both are
// there; a false can leave the .ico written without a fresh .png.
bool TfmPak::SaveShortcutIconAsPackIcon(const QString &billederFolder)
{
    if (m_iconFile.isEmpty() || !QDir().mkpath(billederFolder))
        return false;
    const QString packIco = billederFolder + QStringLiteral("pack.ico");
    if (!copyIconFile(m_iconFile, packIco))
        return false;
    // Desktops show ".png" icons; the ".ico" stays for packages of the Windows program.
    const QImage icon = readPicture(packIco);
    // The picture is read back from the copy, so the .png shows what pack.ico holds, also when the
    // copying was skipped because it was the same file.
    if (icon.isNull())
        return false;
    return icon.scaled(core::pictures::IconSize, core::pictures::IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .save(billederFolder + QStringLiteral("pack.png"));
}

// Makes the chosen picture the project's pack.ico and shows it. Each check that fails returns
// before pack.ico is touched, and the choice takes effect only when the file is loaded again at
// the end.
void TfmPak::lbShortcutIconClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    const std::optional<QString> chosen = core::dialogs().chooseOpenFile(
        core::TranslateText(QStringLiteral("Ikon til genveje")), w->DataFolder() + QStringLiteral("billeder"),
        QStringLiteral("*.ico *.png *.jpg *.jpeg *.bmp *.gif"));
    if (!chosen)
        return;
    // The choice is kept as the project's billeder/pack.ico; packing makes the rest.
    const QString billeder = w->DataFolder() + QStringLiteral("billeder/");
    const QString packIco = billeder + QStringLiteral("pack.ico");
    if (!core::MayWriteProjectDataFile(w->DataFolder(), packIco))
        return;
    if (chosen->endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
        // The file is decoded once only to see that it is a readable picture, because it is then
        // copied byte for byte; a broken one must not take the place of a good pack.ico.
        if (readPicture(*chosen).isNull())
            return;
        if (!QDir().mkpath(billeder) || !copyIconFile(*chosen, packIco))
            return;
    } else {
        const QImage picture = readPicture(*chosen);
        if (picture.isNull())
            return; // pack.ico stays as it was
        // The longer side becomes 32 and the shorter follows: 400 x 100 gives 32 x 8. For 4000 x
        // 10 the height would round to 0, so it is held at 1; smaller pictures are enlarged the
        // same way.
        const int longer = qMax(picture.width(), picture.height());
        QImage scaled(qMax(1, qRound(picture.width() * 32.0 / longer)), qMax(1, qRound(picture.height() * 32.0 / longer)),
                      QImage::Format_RGB32);
        // Source and target are brought to the same 32-bit format without transparency before
        // resampling.
        core::pictures::ResampleBitmap(picture.convertToFormat(QImage::Format_RGB32), scaled);
        core::MakeFileWritable(packIco);
        if (const core::Status saved = core::pictures::SaveAsIcon256(scaled, packIco); !saved) {
            qWarning("pack.ico not written: %s", qUtf8Printable(saved.details()));
            return;
        }
    }
    if (QFileInfo::exists(packIco))
        LoadShortcutIcon(packIco);
}

// Writes the chosen picture as the project's icon.png, 200 pixels high. The preview looks for
// icon.png first, so the new choice shows even when an older icon.jpg is still there.
void TfmPak::lbProjectIconClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    const std::optional<QString> chosen = core::dialogs().chooseOpenFile(
        core::TranslateText(QStringLiteral("Vælg projektikon")), w->DataFolder() + QStringLiteral("billeder"),
        QStringLiteral("*.png *.jpg *.jpeg *.bmp *.gif"));
    if (!chosen)
        return;
    const QSize size = core::pictures::GetImageDimensions(*chosen);
    const QString icon = w->DataFolder() + QStringLiteral("billeder/icon.png");
    if (size.height() <= 0 || !core::MayWriteProjectDataFile(w->DataFolder(), icon))
        return;
    // A picture of 300 x 150 is stored as 400 x 200; the height was tested above because it is the
    // divisor.
    core::pictures::RescaleImageFile(*chosen, icon, qRound(200.0 * size.width() / size.height()), 200);
    LoadHtmlIconPreview();
}

void TfmPak::imgInfoClick()
{
    core::ShowContextHelp(QStringLiteral("19"));
}

void TfmPak::Label3Click()
{
    // Reading about HTML is part of choosing: the window stays open with what the author chose
    // (closing it here would also stop a run). The maker's page about HTML packages when the
    // maker has a site, else the shipped manual's.
    core::ShowContextHelp(QStringLiteral("html"));
}

namespace {

// Stores one option and writes the project file at once, so a choice made here holds even if no
// pack follows. It needs no look at Updating, since its callers run on clicks only.
void writeOption(const QString &section, const char *key, bool value)
{
    if (MainWindowServices *w = mainWindow()) {
        w->ProjectIni().writeBool(section, QLatin1String(key), value);
        writeProjectFile();
    }
}

} // namespace

void TfmPak::cbScaleClick()
{
    writeOption(kProject, "SetScale", cbScale->isChecked());
}

void TfmPak::cbStayOnTopClick()
{
    writeOption(kProject, "StayOnTop", cbStayOnTop->isChecked());
}

// The key has another name than the box; FormShow reads the same one, and the two must stay alike.
void TfmPak::cbAutostartClick()
{
    writeOption(kProject, "StartSilentFromCD", cbAutostart->isChecked());
}

void TfmPak::cbHideToolsClick()
{
    writeOption(kProject, "HideTools", cbHideTools->isChecked());
}

// Serves both frame buttons. Qt switches them before it sends clicked, so a click on rbWindow
// finds rbInframe already off and stores false.
void TfmPak::rbInframeMouseUp()
{
    // Kept in memory: the project's next write stores it.
    if (MainWindowServices *w = mainWindow())
        w->ProjectIni().writeBool(kProjekt, QStringLiteral("FullScreenWithFrame"), rbInframe->isChecked());
}

// Runs for each change of the text, so every key press stores the title, writes the project file
// and refreshes the window captions. An emptied field is stored as an empty title.
void TfmPak::edTitleChange()
{
    if (Updating)
        return;
    if (MainWindowServices *w = mainWindow()) {
        w->ProjectIni().writeString(kProject, QStringLiteral("Titel"), edTitle->text());
        writeProjectFile();
        UpdateWindowCaptions();
    }
}

// Works as edTitleChange does, for the version.
void TfmPak::edVersionChange()
{
    if (Updating)
        return;
    if (MainWindowServices *w = mainWindow()) {
        w->ProjectIni().writeString(kProject, QStringLiteral("Version"), edVersion->text());
        writeProjectFile();
        UpdateWindowCaptions();
    }
}

void TfmPak::tiConvertVideoTimer()
{
    // The bar only shows that work goes on, not how far it is. From 0 it takes 33 ticks of 300 ms
    // to reach 99, about ten seconds; the next value would be 102, which the bar would ignore and
    // stand still, so it starts over at 3.
    const int next = ProgressBarWeb2->value() + 3;
    ProgressBarWeb2->setValue(next > 100 ? 3 : next);
}

// A null image when the picture file could not be loaded in the constructor.
QImage TfmPak::GazeIconPicture() const
{
    return imgTobii->pixmap().toImage();
}

// An unknown name gives a null image. Saving that fails, and the HTML run counts it as a failed
// write and ends, so the object names here and the run's list must agree.
QImage TfmPak::WebPackPicture(const QString &component) const
{
    for (const QLabel *label : webPackPictures)
        if (label->objectName() == component)
            return label->pixmap().toImage();
    return QImage();
}

// Makes the window at the first call and returns the same one afterwards, so its choices last
// between showings. Use existingFmPak() to ask for the window without creating it.
TfmPak *fmPak()
{
    if (!pakFormInstance) {
        pakFormInstance = new TfmPak;
        // Registered once per instance, so that a change of language reaches the window. The
        // routine holds a plain pointer to it, and the window is handed over beside it.
        registerCaptionRoutine(QStringLiteral("TfmPak"), pakFormInstance, [f = pakFormInstance.data()] { f->TranslatePakForm(); });
    }
    keepToolWindowRegistered(QStringLiteral("TfmPak"), pakFormInstance);
    return pakFormInstance;
}

// Null as long as the window has not been made, or once it has been destroyed.
TfmPak *existingFmPak()
{
    return pakFormInstance;
}

// The way to open the window: it needs edit mode, takes over the project's icon, fixes the size,
// places the window and only then shows it, which loads the controls through showEvent.
void ShowPackWindow()
{
    QApplication::restoreOverrideCursor();
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode()) {
        SayNotInEditMode();
        return;
    }
    TfmPak *pak = fmPak();
    const QString packIco = w->DataFolder() + QStringLiteral("billeder/pack.ico");
    if (core::IsProjectDataFile(w->DataFolder(), packIco))
        pak->LoadShortcutIcon(packIco);
    // Comes before the placing, because centring needs the final size.
    pak->KeepOneSize();
    // Centred the first time only; later showings keep the place the author moved the window to.
    if (!pak->Placed) {
        CenterFormOver(pak, nullptr);
        pak->Placed = true;
    }
    pak->show();
    pak->raise();
    // A notice only: a subproject can still be packed by itself.
    if (w->ProjectIni().readBool(kProjekt, QStringLiteral("Subproject"), false))
        core::dialogs().information(core::TranslateText(
            QStringLiteral("Dette projekt er oprettet som et underprojekt. Pak hovedprojektet for at lave en komplet pakning.")));
}

} // namespace quorelle::editor
