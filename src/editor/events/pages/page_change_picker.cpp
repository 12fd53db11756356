/*
 * Runs a modal dialog in which the author picks the target of a page change: a page of the open
 * project, a special target or a page of another project. Pick() resets the form through prepare()
 * and shows it; the pick handlers then fill the read-only name field, and btnOKClick accepts only
 * a listed name. PageChangeTargetCode turns that name into the stored code. Which project the
 * target belongs to is held in the shared RemoteProject() string, empty for the open one, and the
 * list used for checks and codes is chosen by it.
 */
#include "editor/events/pages/page_change_picker.h"

#include "core/base/dialog_service.h"
#include "core/play/event_keys.h"
#include "core/project/page_list.h"
#include "core/project/projects_folder.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/pages/page_change.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_load.h"
#include "editor/project/start_form.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quorelle::editor {

namespace {

// Untranslated keys: prepare() lists their translations, and PageChangeTargetCode translates the
// same strings again to recognise a pick. A key spelled differently in the two tables would be
// listed but get no special code.
const char *const kSpecialNames[] = {"#Sidst besøgte", "#Sidste + 1", "#Frem", "#Tilbage", "#Tilfældig"};

QString projectFile()
{
    MainWindowServices *w = mainWindow();
    return w ? w->ProjectFolder() + w->ProjectName() + w->ProjectExt() : QString();
}

QStringList listLines(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

} // namespace

QString RelativeProjectPath(const QString &projectFile, const QString &file)
{
    // absoluteDir() is the folder that holds the project file, so D:/Work/A/a.qtp and
    // D:/Work/B/b.qtb give ..\B\b.qtb. A file on another drive has no relative form and keeps its
    // absolute path.
    const QString relative = QFileInfo(projectFile).absoluteDir().relativeFilePath(QFileInfo(file).absoluteFilePath());
    return QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString &TfmSideskift::RemoteProject() const
{
    return editor::RemoteProject();
}

TfmSideskift::TfmSideskift(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmSideskift"));
    auto *layout = new QVBoxLayout(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Both entries start empty because TranslateSideskiftForm sets their texts by index. Entry 0
    // must stay the local page, which is what ComboBox1Change tests for.
    ComboBox1->addItems({QString(), QString()});
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    btnOpen = new QPushButton(Panel1);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->hide();
    edRemoteProject = new QLineEdit(this);
    edRemoteProject->setObjectName(QStringLiteral("edRemoteProject"));
    edRemoteProject->setReadOnly(true);
    edRemoteProject->hide();
    olSideskift = new QListWidget(this);
    olSideskift->setObjectName(QStringLiteral("olSideskift"));
    olSideskiftRemote = new QListWidget(this);
    olSideskiftRemote->setObjectName(QStringLiteral("olSideskiftRemote"));
    olSideskiftRemote->hide();
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *groupLayout = new QVBoxLayout(group);
    edSideskift = new QLineEdit(group);
    edSideskift->setObjectName(QStringLiteral("edSideskift"));
    // Read-only, so the name comes from a list click or from Findprojekt1Click, not from typing.
    edSideskift->setReadOnly(true);
    Label1 = new QLabel(group);
    Label1->setObjectName(QStringLiteral("Label1"));
    btnOK = new QPushButton(group);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAbort = new QPushButton(group);
    btnAbort->setObjectName(QStringLiteral("btnAbort"));
    for (QWidget *w : {static_cast<QWidget *>(edSideskift), static_cast<QWidget *>(Label1),
                       static_cast<QWidget *>(btnOK), static_cast<QWidget *>(btnAbort)})
        groupLayout->addWidget(w);
    for (QWidget *w : {static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(Panel1),
                       static_cast<QWidget *>(edRemoteProject), static_cast<QWidget *>(olSideskift),
                       static_cast<QWidget *>(olSideskiftRemote), static_cast<QWidget *>(group)})
        layout->addWidget(w);

    // The activated signal also comes when the user chooses the entry already shown, so choosing
    // "another project" again empties the remote list and opens the menu once more.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(olSideskift, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { pickLocal(item->text()); });
    connect(olSideskiftRemote, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pickRemote(item->text()); });
    for (QListWidget *list : {olSideskift, olSideskiftRemote})
        connect(list, &QListWidget::itemDoubleClicked, this, [this] {
            if (olSideskiftRemote->count() > 0)
                btnOKClick();
        });
    connect(btnOK, &QPushButton::clicked, this, &TfmSideskift::btnOKClick);
    connect(btnAbort, &QPushButton::clicked, this, &QDialog::reject);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The order of the two actions counts, as TranslateSideskiftForm finds them by position.
    QAction *find = PopupMenu1->addAction(QString());
    find->setObjectName(QStringLiteral("Findprojekt1"));
    QAction *recent = PopupMenu1->addAction(QString());
    recent->setObjectName(QStringLiteral("Sidstredigerede1"));
    // The empty path makes Findprojekt1Click ask for a file.
    connect(find, &QAction::triggered, this, [this] { Findprojekt1Click(QString()); });
    // The start dialog's recent menu hands its choice back through Findprojekt1Click.
    connect(recent, &QAction::triggered, this, [] {
        if (TStartForm *start = StartForm(); start && start->PopUpRecent)
            start->PopUpRecent->popup(QCursor::pos());
    });
    connect(btnOpen, &QPushButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
    TranslateSideskiftForm();
    MainWindowServices *w = mainWindow();
    // Only the height follows the screen density: at 120 dpi it is 455 * 120 / 96 = 568.75,
    // rounded to 569. Without a main window, or with a density of zero, 96 is used.
    const int dpi = w && w->PixelsPerInch() > 0 ? w->PixelsPerInch() : 96;
    resize(300, qRound(455.0 * dpi / 96));
}

void TfmSideskift::TranslateSideskiftForm()
{
    setWindowTitle(core::TranslateText(QStringLiteral("Vælg side eller projekt")));
    ComboBox1->setItemText(0, core::TranslateText(QStringLiteral("Sideskift til lokal side.")));
    ComboBox1->setItemText(1, core::TranslateText(QStringLiteral("Sideskift til et andet projekt.")));
    btnOpen->setText(core::TranslateText(QStringLiteral("Åben eller nyt projekt")));
    btnOK->setText(QStringLiteral("OK"));
    PopupMenu1->actions().at(0)->setText(core::TranslateText(QStringLiteral("Find projekt")));
    PopupMenu1->actions().at(1)->setText(core::TranslateText(QStringLiteral("Sidst redigerede")));
    btnAbort->setText(core::TranslateText(QStringLiteral("Luk")));
    // With another project chosen the label names its file, which a change of language must not
    // overwrite.
    if (RemoteProject().isEmpty())
        Label1->setText(core::TranslateText(QStringLiteral("i dette projekt.")));
}

void TfmSideskift::prepare()
{
    // This is the shared field and not a copy, so a target still pending there is dropped as well.
    RemoteProject().clear();
    m_remoteFile.clear();
    m_remoteNumbers.clear();
    olSideskift->clear();
    olSideskiftRemote->clear();
    for (const char *name : kSpecialNames)
        olSideskift->addItem(core::TranslateText(QString::fromUtf8(name)));
    olSideskift->addItems(pageList().lists.names);
    edSideskift->clear();
    edRemoteProject->clear();
    Panel1->clear();
    // Setting the index in code raises no activated signal, so ComboBox1Change has to be called
    // directly to show and hide the right widgets.
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
}

void TfmSideskift::wheelEvent(QWheelEvent *event)
{
    // The lists scroll the window as a whole, up for a positive delta.
    const QList<QListWidget *> lists{olSideskift, olSideskiftRemote};
    // One wheel notch has a delta of 120 and moves the visible list by 120 / 8 = 15 scroll bar
    // units; the hidden list keeps its position.
    for (QListWidget *list : lists)
        if (list->isVisible())
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() - event->angleDelta().y() / 8);
    event->accept();
}

bool TfmSideskift::Pick()
{
    prepare();
    return ShowModal(this) == QDialog::Accepted;
}

void TfmSideskift::ComboBox1Change()
{
    const bool local = ComboBox1->currentIndex() == 0;
    olSideskift->setVisible(local);
    olSideskiftRemote->setVisible(!local);
    edRemoteProject->setVisible(!local);
    btnOpen->setVisible(!local);
    if (local) {
        edRemoteProject->clear();
        RemoteProject().clear();
        Panel1->clear();
        Label1->setText(core::TranslateText(QStringLiteral("i dette projekt.")));
    } else {
        // Names and numbers are paired by position, so the two are emptied together. The remote
        // list stays empty until Findprojekt1Click fills it.
        olSideskiftRemote->clear();
        m_remoteNumbers.clear();
        Panel1->setText(core::TranslateText(QStringLiteral("Vælg et projekt.")));
        // The menu with the two ways to find a project opens only over a shown dialog, not while
        // the form is being prepared.
        if (isVisible())
            PopupMenu1->popup(QCursor::pos() - QPoint(100, 0));
    }
}

void TfmSideskift::pickLocal(const QString &line)
{
    // A local pick must end a remote choice: a non-empty RemoteProject() would send the code
    // lookup to the other project's list.
    RemoteProject().clear();
    edRemoteProject->clear();
    edRemoteProject->hide();
    edSideskift->setText(line);
}

void TfmSideskift::pickRemote(const QString &line)
{
    // The remote list has rows only after Findprojekt1Click has set m_remoteFile, so the path can
    // be derived from it again here.
    if (olSideskiftRemote->count() > 0) {
        RemoteProject() = RelativeProjectPath(projectFile(), m_remoteFile);
        edRemoteProject->setText(RemoteProject());
    }
    edSideskift->setText(line);
}

QString PageChangeTargetCode(const QString &name, const QStringList &names, const QStringList &numbers)
{
    QString code;
    // With names A, B, A and numbers 1, 2, 3 the name A gives index 2 and so the code 3.
    const qsizetype at = names.lastIndexOf(name);
    // The number list may be shorter than the name list; a name without a number leaves the code
    // empty.
    if (at >= 0 && at < numbers.size())
        code = numbers.at(at).trimmed();
    static const struct
    {
        const char *name;
        int code;
    } specials[] = {
        {"#Sidst besøgte", core::kPageBack},      {"#Frem", core::kPageNextInList},
        {"#Tilbage", core::kPagePreviousInList}, {"Slut", core::kPageClosing},
        {"#Sidste + 1", core::kPageAfterLastVisit}, {"#Tilfældig", core::kPageRandom},
    };
    // This runs after the list lookup and overwrites its result, so a page whose name equals a
    // translated special name gets the special code and not its page number.
    for (const auto &special : specials)
        if (name == core::TranslateText(QString::fromUtf8(special.name)))
            code = QString::number(special.code);
    return code;
}

QString TfmSideskift::PageChangeTargetCode() const
{
    if (!RemoteProject().isEmpty())
        return editor::PageChangeTargetCode(edSideskift->text(), listLines(olSideskiftRemote), m_remoteNumbers);
    // The lookup uses the stored lists and not the widget's rows, because the special names in
    // front would shift each index by five against the numbers.
    return editor::PageChangeTargetCode(edSideskift->text(), pageList().lists.names, pageList().lists.numbers);
}

bool TfmSideskift::IsTargetNameListed() const
{
    // The mode is read from RemoteProject(), as in PageChangeTargetCode, so the check and the code
    // use the same project.
    const QListWidget *list = RemoteProject().isEmpty() ? olSideskift : olSideskiftRemote;
    return !edSideskift->text().isEmpty() && listLines(list).contains(edSideskift->text());
}

void TfmSideskift::btnOKClick()
{
    // A name that is empty or not in the list keeps the dialog open after the message.
    if (IsTargetNameListed()) {
        accept();
        return;
    }
    core::dialogs().information(core::TranslateText(QStringLiteral("Der er ingen side med navnet: ")));
}

void TfmSideskift::Findprojekt1Click(const QString &path)
{
    QString chosen = path;
    // A path handed in skips the dialog and leaves the remembered folder as it was.
    if (chosen.isEmpty()) {
        MainWindowServices *w = mainWindow();
        const QString folder =
            core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("lastOpenDir"), core::GetProjectsFolder());
        // No file dialog is opened once the main window is closing.
        if (w && w->Closing())
            return;
        const std::optional<QString> file = core::dialogs().chooseOpenFile(
            QString(), folder, QStringLiteral("projektfiler,PakkedeProjekter (*.qtb *.qtp)"));
        // Cancelling returns before anything is changed, so an earlier choice of project stays in
        // force.
        if (!file)
            return;
        chosen = *file;
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("lastOpenDir"),
                                        QFileInfo(chosen).absolutePath());
    }
    m_remoteFile = chosen;
    RemoteProject() = RelativeProjectPath(projectFile(), chosen);
    edRemoteProject->setText(RemoteProject());
    Panel1->setText(core::TranslateText(QStringLiteral("Vælg en side i projektet:")));

    const QFileInfo info(chosen);
    // The page lists are looked up in a folder beside the project file, named after it without the
    // last extension: D:/P/My.Test.qtb gives D:/P/My.Test.
    const QString dataFolder = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    olSideskiftRemote->clear();
    m_remoteNumbers.clear();
    const std::optional<core::PageListFiles> lists = core::ReadPageListFiles(dataFolder);
    // Both lists must have lines, since a name without numbers could not be turned into a code.
    if (lists && !lists->names.isEmpty() && !lists->numbers.isEmpty()) {
        olSideskiftRemote->addItems(lists->names);
        m_remoteNumbers = lists->numbers;
        // The first page is picked in advance, so OK works without a click in the list.
        edSideskift->setText(lists->names.first());
    } else {
        // A project without its page lists offers no page rather than a wrong one.
        edSideskift->clear();
        core::dialogs().information(core::TranslateText(QStringLiteral("Projektet har ingen sideliste.")));
    }
    Label1->setText(core::TranslateText(QStringLiteral("i projektet: \"")) + info.fileName() + QLatin1Char('"'));
}

TfmSideskift *fmSideskift()
{
    static QPointer<TfmSideskift> form;
    // The QPointer turns null if the form is destroyed, and the next call then builds and
    // registers a new one.
    if (!form) {
        form = new TfmSideskift;
        registerCaptionRoutine(QStringLiteral("TfmSideskift"), form, [f = form.data()] { f->TranslateSideskiftForm(); });
        registerProjectPriming(ProjectPriming::VisitedProjects, QStringLiteral("page-change picker"), [f = form.data()] {
            // The path is appended without a check for duplicates, so a project primed twice is
            // listed twice; an empty path is left out.
            if (f && !projectFile().isEmpty())
                f->VisitedProjects << projectFile();
        });
    }
    keepToolWindowRegistered(QStringLiteral("TfmSideskift"), form);
    return form;
}

} // namespace quorelle::editor
