/*
 * Runs the start window: the choice between a new, chosen or recent project, laid over the main
 * window turned into a blank full-screen backdrop. A single instance is kept in startFormInstance,
 * which the constructor fills and the free functions at the end look up to show, close, free or
 * translate it. Showing and hiding drive the main window through showEvent and hideEvent: FormShow
 * strips its border, controls and page menu, and FormHide gives back the border and the menu. The
 * recent list lives in meRecent, and the menu is a filtered view of it.
 */
#include "editor/project/start_form.h"

#include "controls/objects/many_shape.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/files/project_data_file.h"
#include "core/files/shell_files.h"
#include "core/help/context_help.h"
#include "core/project/project_name.h"
#include "core/project/projects_folder.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/language/language_switch.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/objects/page_object_controls.h"
#include "editor/project/open_project.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/recent_projects.h"
#include "platform/process.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace quorelle::editor {

namespace {

/// The one start window; it belongs to the main window and goes with it.
QPointer<TStartForm> &startFormInstance()
{
    // QPointer turns null by itself when the main window deletes the form as its child, so later
    // lookups see no window instead of a dangling pointer. The reference lets callers assign to
    // it.
    static QPointer<TStartForm> form;
    return form;
}

/// The house colour $A25300 as stored (the standard page colour of a new project).
constexpr int kHouseColor = 10638080;

QWidget *startFormMainFormControl(const char *name)
{
    QObject *found = nullptr;
    // The result is null both when the name is unknown and when the object found is not a widget.
    // A QMenu is a widget, so FormHide can ask for one here and cast it down.
    return FindMainFormControl(QLatin1String(name), &found) ? qobject_cast<QWidget *>(found) : nullptr;
}

// Handles the files directly in the folder and does not descend, so each subfolder needs its own
// call. A folder that does not exist lists no files and is passed over.
void makeFilesWritable(const QString &dataFolder, const QString &folder)
{
    const QDir dir(folder);
    // A link out of the project names a file of the user's, whose rights are not ours to change.
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (core::IsProjectDataFile(dataFolder, file.filePath()))
            core::MakeFileWritable(file.filePath());
}

} // namespace

TStartForm::TStartForm(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("StartForm"));
    setWindowTitle(QStringLiteral("Quorelle"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#StartForm { background: #0053A2; } #StartForm QPushButton { min-height: 36px; }"));

    const auto button = [this](const char *name, const QString &text = QString()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter would then
        // press one of them.
        b->setAutoDefault(false);
        return b;
    };
    // These four start without text; TranslateStartForm fills them in further down.
    bntNewProject = button("bntNewProject");
    btnOpenProject = button("btnOpenProject");
    btnReOpen = button("btnReOpen");
    btnUpdatePack = button("btnUpdatePack");
    SpeedButton1 = button("SpeedButton1", QStringLiteral("X"));
    btnDk = button("btnDk", QStringLiteral("Dansk"));
    btnUK = button("btnUK", QStringLiteral("English"));
    btnInfo = button("btnInfo", QStringLiteral("?"));
    PopUpRecent = new QMenu(this);
    PopUpRecent->setObjectName(QStringLiteral("PopUpRecent"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(24, 16, 24, 24);
    grid->addWidget(btnInfo, 0, 0);
    grid->addWidget(SpeedButton1, 0, 2);
    grid->addWidget(bntNewProject, 1, 0, 1, 3);
    grid->addWidget(btnOpenProject, 2, 0, 1, 3);
    grid->addWidget(btnReOpen, 3, 0, 1, 3);
    grid->addWidget(btnUpdatePack, 4, 0, 1, 3);
    grid->addWidget(btnDk, 5, 0);
    grid->addWidget(btnUK, 5, 2);
    setMinimumWidth(320);

    Stop = new QAction(QStringLiteral("Stop"), this);
    Stop->setObjectName(QStringLiteral("Stop"));
    addAction(Stop);
    const auto quit = [] { projectNeighbours().ConfirmQuit(true); };
    connect(Stop, &QAction::triggered, this, quit);
    connect(SpeedButton1, &QPushButton::clicked, this, quit);
    connect(bntNewProject, &QPushButton::clicked, this, [] { StartNewProject(); });
    connect(btnOpenProject, &QPushButton::clicked, this, &TStartForm::btnOpenProjectClick);
    connect(btnReOpen, &QPushButton::clicked, this, &TStartForm::btnReOpenClick);
    connect(btnUpdatePack, &QPushButton::clicked, this, [] { projectNeighbours().UpdatePackage(); });
    connect(btnDk, &QPushButton::clicked, this, [] { SetLanguage(0); });
    connect(btnUK, &QPushButton::clicked, this, [] { SetLanguage(1); });
    connect(btnInfo, &QPushButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("0")); });

    // FormCreate: the captions, then the recent list as the file holds it.
    startFormInstance() = this;
    registerToolWindow(QStringLiteral("TStartForm"), this);
    registerCaptionRoutine(QStringLiteral("TStartForm"), this, [] { TranslateStartForm(); });
    // This looks the window up through startFormInstance and returns at once when that is null, so
    // it must come after the assignment above or the four main buttons stay blank.
    TranslateStartForm();
    meRecent = LoadRecentList();
    for (const QString &line : meRecent) {
        // The test limits the menu only. Lines not offered stay in meRecent, so UpdateRecentList
        // passes them on when it builds and saves the next list.
        if (OfferedAtStart(line))
            addRecentItem(line);
    }
}

QString TStartForm::ValidateProjectname(const QString &name)
{
    return core::ValidateProjectname(name);
}

void TStartForm::RydOp()
{
    // The namespace is needed: a bare RydOp() would find this method again and recurse without
    // end.
    editor::RydOp();
}

void TStartForm::FjernSkrivebeskyttelse()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    // The parts are joined without a separator, so the folder must already end in one. The same
    // holds for the data folder below: "data/" with "lyd" gives "data/lyd", while "data" would
    // give "datalyd".
    core::MakeFileWritable(w->ProjectFolder() + w->ProjectName() + w->ProjectExt());
    const QString data = w->DataFolder();
    makeFilesWritable(data, data);
    for (const char *sub : {"billeder", "tekster", "lyd"})
        makeFilesWritable(data, data + QLatin1String(sub));
}

void TStartForm::addRecentItem(const QString &path)
{
    QAction *item = PopUpRecent->addAction(path);
    // The two pictures of the recent menu: a project, or a packed project.
    item->setIcon(QIcon::fromTheme(QFileInfo(path).suffix() == QLatin1String("qtb") ? QStringLiteral("x-office-document")
                                                                                    : QStringLiteral("package-x-generic")));
    // The path is captured by value, so the item keeps its own project even after meRecent is
    // replaced.
    connect(item, &QAction::triggered, this, [this, path] { PopUp1Click(path); });
}

// Puts the project into the list, saves the list, then rebuilds the menu from nothing. The menu is
// filtered by OfferedAfterLoad here, whereas the constructor uses OfferedAtStart, so the two can
// offer different lines from the same list.
void TStartForm::UpdateRecentList(const QString &projectFile)
{
    meRecent = WithRecentProject(meRecent, projectFile);
    SaveRecentList(meRecent);
    PopUpRecent->clear();
    for (const QString &line : meRecent) {
        if (OfferedAfterLoad(line))
            addRecentItem(line);
    }
}

void TStartForm::btnOpenProjectClick()
{
    MainWindowServices *w = mainWindow();
    // Without a main window the dialog still opens; only a main window that is closing blocks it.
    // A cancelled dialog gives no value, and nothing is opened.
    if (w && w->Closing())
        return;
    const std::optional<QString> file = core::dialogs().chooseOpenFile(
        core::TranslateText(QStringLiteral("Åben projekt")), core::GetProjectsFolder(),
        QStringLiteral("projektfiler,PakkedeProjekter (*.qtb *.qtp)"));
    if (file)
        OpenProject(*file, -1);
}

void TStartForm::btnReOpenClick()
{
    // With no list file saved yet there is nothing to pick from, so the button acts as the open
    // button.
    if (!QFileInfo::exists(RecentListFile())) {
        btnOpenProjectClick();
        return;
    }
    // The button's position is relative to this window, so this window does the mapping. popup
    // returns at once; the choice arrives later in PopUp1Click.
    PopUpRecent->popup(mapToGlobal(btnReOpen->pos()));
}

void TStartForm::PopUp1Click(const QString &path)
{
    // While the page-change target window is open, the recent menu picks a project for it.
    QWidget *targets = toolWindow(QStringLiteral("TfmSideskift"));
    if (targets && targets->isVisible()) {
        const bool exists = QFileInfo::exists(path);
        if (exists)
            core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("SidstRedigerede"), path);
        // The slot is called by name, so a renamed slot or a changed parameter type still compiles
        // but fails at run time. The call is made for a missing file too, then with an empty
        // string.
        QMetaObject::invokeMethod(targets, "Findprojekt1Click", Q_ARG(QString, exists ? path : QString()));
        return;
    }
    if (QFileInfo::exists(path))
        OpenProject(path, -1);
    else
        btnOpenProjectClick();
}

void TStartForm::showEvent(QShowEvent *event)
{
    // The base class handles the event first. FormShow then runs at each show event, not just the
    // first, so its steps must bear repeating.
    QDialog::showEvent(event);
    FormShow();
}

void TStartForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    FormHide();
}

void TStartForm::FormShow()
{
    TranslateMainForm();
    MainWindowServices *w = mainWindow();
    if (w) {
        if (QWidget *page = w->Siden())
            setObjectPopupMenu(page, nullptr);
        // Any of these may be null and is then skipped. FormHide does not show them again.
        for (QWidget *hidden : {w->Tilbage(), w->Frem(), w->btnTools(), toolWindow(QStringLiteral("TfmTestProject"))}) {
            if (hidden)
                hidden->hide();
        }
    }
    RydOp();
    if (w) {
        // The stored number has red in its low byte: 10638080 is $A25300, so red 0x00, green 0x53
        // and blue 0xA2. The page takes the number as it is, but the palette needs a QColor.
        const QColor blue = core::colorFromWindows(kHouseColor);
        if (auto *page = qobject_cast<controls::TManyShape *>(w->Siden())) {
            page->setForeColor(kHouseColor);
            page->setBackColor(kHouseColor);
            page->setSurfaceType(controls::stBrushTransparent);
        }
        QWidget *form = w->Form();
        QPalette palette = form->palette();
        palette.setColor(QPalette::Window, blue);
        form->setPalette(palette);
        form->setAutoFillBackground(true);
        // The whole screen, without a border, as a plain backdrop.
        SetMainWindowBorder(false);
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            form->setGeometry(screen->geometry());
    }
    // Centring uses the window's own rectangle, so the size must be settled first. On a 1920 ×
    // 1080 screen a 320 × 300 window goes to 959 - 159 = 800 and 539 - 149 = 390.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    platform::TrimWorkingSet();
}

// Undoes part of FormShow: the page menu and the border come back, while the backdrop colours and
// the geometry stay as they were set.
void TStartForm::FormHide()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (QWidget *tools = toolWindow(QStringLiteral("TTools1"))) {
        if (auto *box = tools->findChild<QLineEdit *>(QStringLiteral("edSideNavn")))
            box->show();
    }
    if (QWidget *page = w->Siden())
        setObjectPopupMenu(page, qobject_cast<QMenu *>(startFormMainFormControl("PopUpSide")));
    SetMainWindowBorder(true);
}

void SetMainWindowBorder(bool border)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QWidget *form = w->Form();
    // Both sides say "frameless", one as it is and one as wanted; when they agree, the window is
    // left alone and does not flicker.
    if (form->windowFlags().testFlag(Qt::FramelessWindowHint) == !border)
        return;
    // Qt hides a window when its flags change, so visibility is read beforehand and restored
    // afterwards. A window that was hidden stays hidden.
    const bool shown = form->isVisible();
    form->setWindowFlag(Qt::FramelessWindowHint, !border);
    if (shown)
        form->show();
}

TStartForm *StartForm()
{
    // The pointer from new is not lost: the constructor stores it in startFormInstance. Without a
    // main window the form has no parent, and FreeStartForm has to delete it.
    if (!startFormInstance())
        new TStartForm(mainWindow() ? mainWindow()->Form() : nullptr);
    return startFormInstance();
}

bool StartFormVisible()
{
    return startFormInstance() && startFormInstance()->isVisible();
}

void ShowStartForm()
{
    // A window already on screen is just raised, so ShowModal is not entered a second time for it.
    if (StartFormVisible()) {
        startFormInstance()->raise();
        return;
    }
    QGuiApplication::processEvents();
    ShowModal(StartForm());
}

void CloseStartForm()
{
    // done hides the dialog without deleting it, which brings hideEvent and so FormHide. The same
    // window serves the next ShowStartForm.
    if (StartFormVisible())
        startFormInstance()->done(QDialog::Accepted);
}

void FreeStartForm()
{
    // Deleting a null pointer does nothing, so this may be called when no window was ever made.
    delete startFormInstance().data();
    startFormInstance() = nullptr;
}

void TranslateStartForm()
{
    TStartForm *form = startFormInstance();
    if (!form)
        return;
    // Any language other than English gets the Danish captions.
    const bool english = core::UILanguage() == core::Language::English;
    const auto text = [english](const char *danish, const char *englishText) {
        return english ? QString::fromUtf8(englishText) : QString::fromUtf8(danish);
    };
    form->btnUpdatePack->setText(text("Opdater projektpakning", "Update distribution package"));
    // The letter after & is the Alt shortcut, and the letters must differ within a language: N, P
    // and S in Danish, N, P and R in English.
    form->bntNewProject->setText(text("&Nyt projekt", "&New project"));
    form->btnOpenProject->setText(text("Åben &projekt", "Open &project"));
    form->btnReOpen->setText(text("&Sidst redigerede", "&Recent edited"));
}

} // namespace quorelle::editor
