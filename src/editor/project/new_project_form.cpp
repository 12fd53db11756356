/*
 * Asks for the name and place of a new project and leaves the answer in static members, where it
 * can be read after the dialog has closed. Execute() starts from "cancelled" and shows the dialog
 * modally; only OK lifts that state, and done() wipes the name if it still holds. Each change of
 * the name field, typed or set by code, updates the stored name and the path shown.
 */
#include "editor/project/new_project_form.h"

#include "core/help/context_help.h"
#include "core/project/project_name.h"
#include "core/project/projects_folder.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/project/project_neighbours.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace quorelle::editor {

// These three hold one answer at a time, and the next Execute() overwrites the first two.
// DesktopShortcutWanted is written only on OK, so after a cancel it still has its earlier value.
QString TfmNewProject::TypedProjectName;
bool TfmNewProject::NewProjectCancelled = true;
bool TfmNewProject::DesktopShortcutWanted = false;

TfmNewProject::TfmNewProject(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("fmNewProject"));
    setAttribute(Qt::WA_StyledBackground);
    // A deeper blue than the start window's backdrop, edged in white: in the start window's
    // blue without an edge the dialog ran into it, and the start window's buttons above and
    // below it read as the dialog's own.
    setStyleSheet(QStringLiteral("#fmNewProject { background: #002F5E; border: 2px solid white; } #fmNewProject QLabel, "
                                 "#fmNewProject QCheckBox { color: white; }"));

    // The names are more than labels for debugging: TranslateNewProjectForm() finds lbProjectname
    // and lbProjectPath by them, and the style sheet selects the dialog by its own.
    const auto named = [this](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    m_nameLabel = named(new QLabel(this), "lbProjectname");
    m_pathLabel = named(new QLabel(this), "lbProjectPath");
    edProjectname = named(new QLineEdit(this), "edProjectname");
    edProjectPath = named(new QLineEdit(this), "edProjectPath");
    cbLink = named(new QCheckBox(this), "cbLink");
    Label21 = named(new QLabel(this), "Label21");
    // The box has no caption of its own: its label names it.
    Label21->setBuddy(cbLink);
    btnOK = named(new QPushButton(this), "btnOK");
    btnCancel = named(new QPushButton(this), "btnCancel");
    btnOpen = named(new QPushButton(QStringLiteral("..."), this), "btnOpen");
    btnInfo = named(new QPushButton(QStringLiteral("?"), this), "btnInfo");
    edProjectPath->setReadOnly(true);
    // Enter means OK wherever the focus is: a text field keeps the key from the action's
    // short-cut, and then the dialog's default button takes it.
    for (QPushButton *b : {btnCancel, btnOpen, btnInfo})
        b->setAutoDefault(false);
    btnOK->setDefault(true);
    // A QLabel has no clicked signal, so eventFilter() makes a click on the text work like one on
    // the box.
    Label21->installEventFilter(this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(edProjectname, 0, 1, 1, 2);
    grid->addWidget(m_pathLabel, 1, 0);
    grid->addWidget(edProjectPath, 1, 1);
    grid->addWidget(btnOpen, 1, 2);
    auto *link = new QHBoxLayout;
    link->addWidget(cbLink);
    link->addWidget(Label21);
    link->addStretch();
    grid->addLayout(link, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnInfo);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    resize(520, 170);

    auto *ok = new QAction(this);
    ok->setObjectName(QStringLiteral("OK"));
    // Key_Return is the main key and Key_Enter the one on the numeric keypad.
    ok->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    addAction(ok);
    connect(ok, &QAction::triggered, this, &TfmNewProject::btnOKClick);
    connect(btnOK, &QPushButton::clicked, this, &TfmNewProject::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmNewProject::btnCancelClick);
    connect(btnOpen, &QPushButton::clicked, this, &TfmNewProject::btnOpenClick);
    connect(btnInfo, &QPushButton::clicked, this, [] { core::ShowContextHelp(QStringLiteral("0")); });
    connect(edProjectname, &QLineEdit::textChanged, this, &TfmNewProject::edProjectnameChange);
    // The tool tip shows the whole path when it is too long for the field.
    connect(edProjectPath, &QLineEdit::textChanged, edProjectPath, &QLineEdit::setToolTip);
    registerCaptionRoutine(QStringLiteral("TfmNewProject"), this, [this] { TranslateNewProjectForm(this); });
}

// Returns true only if a name is left after closing. OK with an empty field therefore gives false
// as well, although NewProjectCancelled is then false.
bool TfmNewProject::Execute()
{
    NewProjectCancelled = true;
    edProjectname->setText(QStringLiteral("Projekt"));
    // Set directly because setText() sends textChanged only when the text differs: if the field
    // still held "Projekt" from last time, the name wiped by done() would stay empty.
    TypedProjectName = QStringLiteral("Projekt");
    ShowModal(this);
    return !TypedProjectName.isEmpty();
}

void TfmNewProject::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmNewProject::showMadePath(const QString &typed)
{
    // The folder is made under the cleaned name ("My Pets" becomes "MyPets"): the author sees
    // the place that will exist, not the one typed.
    edProjectPath->setText(core::GetProjectsFolder() + core::ValidateProjectname(typed));
}

// The order matters: the translation also writes a text into the name field, so the suggested name
// has to be set after it. This also replaces the "Projekt" that Execute() put there.
void TfmNewProject::FormShow()
{
    TranslateNewProjectForm(this);
    edProjectname->setText(core::TranslateText(QStringLiteral("Projekt1")));
    showMadePath(edProjectname->text());
    MainWindowServices *w = mainWindow();
    if (!w || !w->Closing())
        edProjectname->setFocus();
}

void TfmNewProject::edProjectnameChange(const QString &text)
{
    // Keeps the name as typed; only the path shown uses the cleaned form.
    TypedProjectName = text;
    showMadePath(text);
}

void TfmNewProject::btnOKClick()
{
    DesktopShortcutWanted = cbLink->isChecked();
    // Must come before accept(), which leads to done(), where a flag still set would wipe the
    // name.
    NewProjectCancelled = false;
    accept();
}

void TfmNewProject::btnCancelClick()
{
    // Clearing the field sends textChanged, which empties TypedProjectName even before done()
    // does.
    edProjectname->clear();
    reject();
}

void TfmNewProject::btnOpenClick()
{
    projectNeighbours().ChooseProjectsFolder();
    // The name has not changed, so no textChanged comes and the path must be built again here.
    showMadePath(edProjectname->text());
}

void TfmNewProject::done(int result)
{
    // The close box and Esc end here too: only OK keeps the name.
    if (NewProjectCancelled)
        TypedProjectName.clear();
    // Called last, so the name is settled before the dialog reports its result.
    QDialog::done(result);
}

bool TfmNewProject::eventFilter(QObject *watched, QEvent *event)
{
    // Any mouse button counts. The release is consumed here and does not reach the label.
    if (watched == Label21 && event->type() == QEvent::MouseButtonRelease) {
        cbLink->toggle();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Needs a fully built form, since the labels it looks up are used without a null check. Writing
// the name field also runs edProjectnameChange(), so the stored name and the path change with it.
void TranslateNewProjectForm(TfmNewProject *form)
{
    const bool english = core::UILanguage() == core::Language::English;
    // The literals hold Danish letters as UTF-8, so they are converted explicitly.
    const auto text = [english](const char *danish, const char *englishText) {
        return english ? QString::fromUtf8(englishText) : QString::fromUtf8(danish);
    };
    form->setWindowTitle(text("Skriv projektnavn   -   Vælg placering!!", "Write project name   -   Select destination!!"));
    form->findChild<QLabel *>(QStringLiteral("lbProjectname"))->setText(text("Projektnavn:", "Project name:"));
    form->findChild<QLabel *>(QStringLiteral("lbProjectPath"))->setText(text("Placering:", "Destination:"));
    form->Label21->setText(text("Genvej  på skrivebord", "Shortcut on desktop"));
    form->edProjectname->setText(text("Projektnavn", "Project name"));
    form->btnOK->setText(text("OK", "OK"));
    form->btnCancel->setText(text("Annuller", "Cancel"));
}

} // namespace quorelle::editor
