/*
 * Runs the dialog that picks a user and a log file, and shows, prints and mails the answers logged
 * there. The host's callbacks supply the project, its ini document and the selected objects, and
 * each one is tested before it is called. Choosing a user or a log sets LogUserName and LogSubName
 * and goes through openLog to m_currentLog, which WriteLog, LoggedValue and FillValues reach by
 * CurrentLogFile. Variable names come from the project's ini and values from the log file, and
 * lbLogKeys and lbKeyValues pair them by row number. Closing the window settles the choice in
 * FormClose.
 */
#include "media/logs/log_window.h"

#include "controls/objects/zel_button.h"
#include "controls/services/modal_runner.h"
#include "core/base/dialog_service.h"
#include "core/base/short_date.h"
#include "core/base/windows_color.h"
#include "core/files/send_mail.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/user_logs.h"
#include "core/text/translate.h"

#include <QCheckBox>
#include <QCursor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace quorelle::media {

namespace {

Q_LOGGING_CATEGORY(lcLogWindow, "quorelle.logwindow")

const QString kLogWindowUnusableName = QStringLiteral("Navnet kan ikke bruges som brugernavn");
const QString kLogWindowConfirmCaption = QStringLiteral("Bekræft sletning!!");

QPushButton *logWindowButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QListWidget *logWindowList(QWidget *parent, const char *name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

// Clamps the row, so callers can pass "deleted row - 1" unchecked: with three rows left, -1
// selects row 0 and 5 selects row 2. An empty list is left alone, since qBound needs its upper
// limit to be no less than its lower one.
void logWindowSelectRow(QListWidget *list, int row)
{
    if (list->count() == 0)
        return;
    list->setCurrentRow(qBound(0, row, list->count() - 1));
}

} // namespace

TfmLog::TfmLog(LogWindowHost host, QWidget *parent)
    : QDialog(parent)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("fmLog"));
    setWindowTitle(QStringLiteral("Vælg eller opret bruger"));
    // Must come first, as the lines below fill the widgets it creates.
    buildControls();
    // Today's date becomes the proposed log name, so by default a user gets one log per day.
    // LogSubName follows at once, because CurrentLogFile builds its path from it until a log is
    // opened.
    edSubName->setText(core::ShortDateText(QDate::currentDate()));
    LogSubName = edSubName->text();
    if (core::IniDocument *ini = m_host.projectIni ? m_host.projectIni() : nullptr)
        cbActive->setChecked(ini->readBool(QStringLiteral("Project"), QStringLiteral("LogActive"), false));
    lbUsers->addItems(core::ReadUserList(project()));
    if (m_host.viewer)
        ShowSetUpControls(false);
}

TfmLog::~TfmLog() = default;

// The widgets get this window or one of its groups as parent, so Qt deletes them with the window
// and the member pointers own nothing. Signals are connected last, when both ends exist.
void TfmLog::buildControls()
{
    auto *layout = new QHBoxLayout(this);

    auto *usersColumn = new QVBoxLayout;
    usersColumn->addWidget(new QLabel(QStringLiteral("Brugere:"), this));
    lbUsers = logWindowList(this, "lbUsers");
    usersColumn->addWidget(lbUsers);
    auto *userButtons = new QHBoxLayout;
    btnNewUser = logWindowButton(this, "btnNewUser", QStringLiteral("Ny bruger"));
    btnDeleteUser = logWindowButton(this, "btnDeleteUser", QStringLiteral("Slet"));
    userButtons->addWidget(btnNewUser);
    userButtons->addWidget(btnDeleteUser);
    usersColumn->addLayout(userButtons);
    usersColumn->addWidget(new QLabel(QStringLiteral("Logfil:"), this));
    edSubName = new QLineEdit(this);
    edSubName->setObjectName(QStringLiteral("edSubName"));
    usersColumn->addWidget(edSubName);
    auto *bottom = new QHBoxLayout;
    btnResults = logWindowButton(this, "btnResults", QStringLiteral("Resultater"));
    btnSet = logWindowButton(this, "btnSet", QStringLiteral("Opsætning"));
    btnOK = logWindowButton(this, "btnOK", QStringLiteral("OK"));
    bottom->addWidget(btnResults);
    bottom->addWidget(btnSet);
    bottom->addWidget(btnOK);
    usersColumn->addLayout(bottom);
    layout->addLayout(usersColumn);

    gbLogfiles = new QGroupBox(this);
    gbLogfiles->setObjectName(QStringLiteral("gbLogfiles"));
    auto *files = new QVBoxLayout(gbLogfiles);
    files->addWidget(new QLabel(QStringLiteral("Logfiler:"), gbLogfiles));
    lbDataset = logWindowList(gbLogfiles, "lbDataset");
    files->addWidget(lbDataset);
    btnDeleteLog = logWindowButton(gbLogfiles, "btnDeleteLog", QStringLiteral("Slet logfil"));
    files->addWidget(btnDeleteLog);
    layout->addWidget(gbLogfiles);

    gbResult = new QGroupBox(this);
    gbResult->setObjectName(QStringLiteral("gbResult"));
    auto *results = new QGridLayout(gbResult);
    results->addWidget(new QLabel(QStringLiteral("Variabler i projektet:"), gbResult), 0, 0);
    results->addWidget(new QLabel(QStringLiteral("Valgte værdier:"), gbResult), 0, 1);
    lbLogKeys = logWindowList(gbResult, "lbLogKeys");
    lbKeyValues = logWindowList(gbResult, "lbKeyValues");
    results->addWidget(lbLogKeys, 1, 0);
    results->addWidget(lbKeyValues, 1, 1);
    auto *resultButtons = new QHBoxLayout;
    btnPrint = logWindowButton(gbResult, "btnPrint", QStringLiteral("Udskriv"));
    btnEmail = logWindowButton(gbResult, "btnEmail", QStringLiteral("Mail"));
    btnDeleteVariable = logWindowButton(gbResult, "btnDeleteVariable", QStringLiteral("Slet variabel"));
    auto *closeResults = logWindowButton(gbResult, "btnCloseResult", QStringLiteral("X"));
    resultButtons->addWidget(btnPrint);
    resultButtons->addWidget(btnEmail);
    resultButtons->addWidget(btnDeleteVariable);
    resultButtons->addWidget(closeResults);
    results->addLayout(resultButtons, 2, 0, 1, 2);
    layout->addWidget(gbResult);

    gbOpsaetning = new QGroupBox(this);
    gbOpsaetning->setObjectName(QStringLiteral("gbOpsaetning"));
    auto *setUp = new QGridLayout(gbOpsaetning);
    setUp->addWidget(new QLabel(QStringLiteral("Variabelnavn:"), gbOpsaetning), 0, 0);
    edKey = new QLineEdit(gbOpsaetning);
    edKey->setObjectName(QStringLiteral("edKey"));
    setUp->addWidget(edKey, 0, 1);
    setUp->addWidget(new QLabel(QStringLiteral("Værdi:"), gbOpsaetning), 1, 0);
    edValue = new QLineEdit(gbOpsaetning);
    edValue->setObjectName(QStringLiteral("edValue"));
    setUp->addWidget(edValue, 1, 1);
    cbActive = new QCheckBox(QStringLiteral("Aktiver log"), gbOpsaetning);
    cbActive->setObjectName(QStringLiteral("cbActive"));
    cbValueCap = new QCheckBox(QStringLiteral("Værdi = tekster på knapper"), gbOpsaetning);
    cbValueCap->setObjectName(QStringLiteral("cbValueCap"));
    cbPackUL = new QCheckBox(QStringLiteral("Pak projekt med brugerliste"), gbOpsaetning);
    cbPackUL->setObjectName(QStringLiteral("cbPackUL"));
    setUp->addWidget(cbActive, 2, 0, 1, 2);
    setUp->addWidget(cbValueCap, 3, 0, 1, 2);
    setUp->addWidget(cbPackUL, 4, 0, 1, 2);
    btnDefineFunctions = logWindowButton(gbOpsaetning, "btnDefineFunctions", QStringLiteral("Definer funktionsknapper"));
    setUp->addWidget(btnDefineFunctions, 5, 0, 1, 2);
    auto *closeSetUp = logWindowButton(gbOpsaetning, "btnCloseSetUp", QStringLiteral("X"));
    setUp->addWidget(closeSetUp, 6, 1);
    layout->addWidget(gbOpsaetning);
    // The set-up and result groups start hidden; the commands that show one of them hide the
    // other, so they take turns in the window.
    gbOpsaetning->hide();
    gbResult->hide();

    pmFunctions = new QMenu(this);
    pmFunctions->setObjectName(QStringLiteral("pmFunctions"));
    QAction *showResults = pmFunctions->addAction(QStringLiteral("Definer: Vis resultater"));
    showResults->setObjectName(QStringLiteral("DefinerVisresultater1"));
    connect(showResults, &QAction::triggered, this, &TfmLog::DefineShowResults);

    // Following the current row rather than clicks, so that a user chosen by the program (a new
    // user, the row after a deletion) gets her log as one chosen by a click does.
    connect(lbUsers, &QListWidget::currentRowChanged, this, [this](int row) {
        // Qt reports row -1 when no current row is left, for instance after the last user is
        // removed; there is then no user to open.
        if (row >= 0)
            lbUsersClick();
    });
    connect(lbUsers, &QListWidget::itemDoubleClicked, this, [this] { lbUsersDblClick(); });
    connect(lbDataset, &QListWidget::itemClicked, this, [this] { lbDatasetClick(); });
    connect(lbDataset, &QListWidget::itemDoubleClicked, this, [this] { lbDatasetDblClick(); });
    // The two lists show one row each: a variable and its value.
    connect(lbLogKeys, &QListWidget::currentRowChanged, lbKeyValues, [this](int row) {
        // The value list can be shorter than the variable list, as it is cleared when a user is
        // chosen. The two handlers call each other, but the echo stops because setting the row
        // that is already current emits no change.
        if (row >= 0 && row < lbKeyValues->count())
            lbKeyValues->setCurrentRow(row);
    });
    connect(lbKeyValues, &QListWidget::currentRowChanged, lbLogKeys, [this](int row) {
        if (row >= 0 && row < lbLogKeys->count())
            lbLogKeys->setCurrentRow(row);
    });
    connect(btnOK, &QPushButton::clicked, this, &TfmLog::btnOKClick);
    connect(btnNewUser, &QPushButton::clicked, this, &TfmLog::btnNewUserClick);
    connect(btnDeleteUser, &QPushButton::clicked, this, &TfmLog::btnDeleteUserClick);
    connect(btnDeleteLog, &QPushButton::clicked, this, &TfmLog::btnDeleteLogClick);
    connect(btnResults, &QPushButton::clicked, this, &TfmLog::btnResultsClick);
    connect(btnSet, &QPushButton::clicked, this, &TfmLog::btnSetClick);
    connect(btnDeleteVariable, &QPushButton::clicked, this, &TfmLog::btnDeleteVariableClick);
    connect(btnDefineFunctions, &QPushButton::clicked, this, &TfmLog::btnDefineFunctionsClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfmLog::btnPrintClick);
    connect(btnEmail, &QPushButton::clicked, this, &TfmLog::btnEmailClick);
    // Both X buttons share one handler that hides both groups, so it does not matter which one was
    // open.
    for (QPushButton *close : {closeResults, closeSetUp}) {
        connect(close, &QPushButton::clicked, this, [this] {
            gbOpsaetning->hide();
            gbResult->hide();
        });
    }
    // The clicked signal comes from the user's action and not from setChecked, so loading the
    // boxes from the ini in the constructor and showEvent does not write the project back.
    connect(cbActive, &QCheckBox::clicked, this, [this] { onCheckBox(cbActive, QStringLiteral("LogActive")); });
    connect(cbValueCap, &QCheckBox::clicked, this, [this] { onCheckBox(cbValueCap, QStringLiteral("LValueCap")); });
    connect(cbPackUL, &QCheckBox::clicked, this, [this] { onCheckBox(cbPackUL, QStringLiteral("PackUL")); });
    // textEdited is emitted for typing but not for setText, so filling the fields from the
    // selection does not count as an edit.
    connect(edKey, &QLineEdit::textEdited, this, &TfmLog::onKeyEdited);
    connect(edValue, &QLineEdit::textEdited, this, &TfmLog::onValueEdited);
}

QString TfmLog::project() const
{
    return m_host.projectName ? m_host.projectName() : QString();
}

// The page order is passed on whenever variables are collected or removed, so that both work over
// the same sections of the project's ini.
QStringList TfmLog::pageSections() const
{
    return core::PageSectionsInOrder(m_host.dataFolder ? m_host.dataFolder() : QString());
}

// The Viewer never edits, whatever its host answers, and a host without an editMode entry counts
// as not editing.
bool TfmLog::editing() const
{
    return !m_host.viewer && m_host.editMode && m_host.editMode();
}

void TfmLog::ShowSetUpControls(bool shown)
{
    // The Viewer's window has no set-up at all.
    shown = shown && !m_host.viewer;
    btnSet->setVisible(shown);
    btnDeleteVariable->setVisible(shown);
    if (!shown)
        gbOpsaetning->hide();
    // In the editor this group follows the set-up controls, but the Viewer keeps it in either
    // case, since it has no set-up part to open it from.
    gbLogfiles->setVisible(shown || m_host.viewer);
}

void TfmLog::ShowLogFilesGroup()
{
    gbLogfiles->show();
}

void TfmLog::CentreOverMainWindow()
{
    QWidget *main = m_host.mainWindow ? m_host.mainWindow() : nullptr;
    if (!main)
        return;
    const QRect area = main->frameGeometry();
    // Subtracting the window's own centre turns the wanted centre into a top-left corner. With a
    // main frame of 1000 x 800 at 0,0 the centre is 499,399; a 400 x 300 window has its centre at
    // 199,149 and so moves to 300,250.
    move(area.center() - rect().center());
}

void TfmLog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_host.viewer)
        return;
    // Read again at every showing, so the boxes match the document that is open now and not the
    // one open when the window was built.
    if (core::IniDocument *ini = m_host.projectIni ? m_host.projectIni() : nullptr) {
        cbValueCap->setChecked(ini->readBool(QStringLiteral("Project"), QStringLiteral("LValueCap"), false));
        cbPackUL->setChecked(ini->readBool(QStringLiteral("Project"), QStringLiteral("PackUL"), false));
    }
    CollectLogVariables();
}

// Gives an empty string when no log is open and no path can be formed from the current names;
// callers that write must test for it.
QString TfmLog::CurrentLogFile() const
{
    if (!m_currentLog.isEmpty())
        return m_currentLog;
    return core::UserLogFile(project(), LogUserName, LogSubName).value_or(QString());
}

core::Status TfmLog::WriteLog(const QString &key, const QString &value)
{
    const QString file = CurrentLogFile();
    // Stops before writing when there is no path, so the caller gets a failure with a message
    // instead of an answer lost in silence.
    if (file.isEmpty())
        return core::Status::failure(QStringLiteral("Logfilen kunne ikke skrives"), QStringLiteral("no usable log name"));
    return core::WriteLogValue(file, project(), key, value);
}

QString TfmLog::LoggedValue(const QString &key) const
{
    // Asks for a single key; value(0) gives an empty string if the reader returns an empty list.
    return core::ReadLogValues(CurrentLogFile(), project(), {key}).value(0);
}

void TfmLog::MarkLoggedButton(const QString &name, QWidget *control) const
{
    // The cast gives null for a control that is not a TZelbutton, which is how other objects on
    // the page are passed over.
    auto *button = qobject_cast<controls::TZelbutton *>(control);
    core::IniDocument *ini = m_host.projectIni ? m_host.projectIni() : nullptr;
    if (!button || !ini)
        return;
    const QString key = ini->readString(name, QStringLiteral("LKey"), QString());
    if (key.isEmpty())
        return;
    // The button's own Color is the fallback for MouseOverColor too, so a button without a hover
    // colour looks the same chosen or not. Without a Color it takes the standard button face.
    const core::WinColor face = ini->readInteger(name, QStringLiteral("Color"), core::clBtnFace);
    const bool chosen = core::IsLoggedChoice(*ini, name, button->caption(), LoggedValue(key));
    button->setColor(chosen ? ini->readInteger(name, QStringLiteral("MouseOverColor"), face) : face);
}

void TfmLog::openLog(const QString &user, const QString &log)
{
    // A name that cannot form a path gives a warning and leaves m_currentLog as it was, so the log
    // opened before stays current.
    const std::optional<QString> file = core::UserLogFile(project(), user, log);
    if (!file) {
        core::dialogs().warning(core::TranslateText(kLogWindowUnusableName));
        return;
    }
    m_currentLog = *file;
}

void TfmLog::ShowLogFields(const QString &key, const QString &value)
{
    m_fillingFields = true;
    edKey->setText(key);
    edValue->setText(value);
    m_fillingFields = false;
}

// Reached through the current-row signal, so setting the row in code has the same effect as a
// click. The log name comes from edSubName, with "Default" for a blank field.
void TfmLog::lbUsersClick()
{
    QListWidgetItem *item = lbUsers->currentItem();
    if (!item)
        return;
    LogUserName = item->text();
    LogSubName = edSubName->text().trimmed();
    if (LogSubName.isEmpty())
        LogSubName = QStringLiteral("Default");
    // An unusable user name becomes an empty folder, which ListLogFiles takes as "clear the list
    // and add nothing".
    ListLogFiles(core::UserLogFolder(project(), LogUserName).value_or(QString()));
    openLog(LogUserName, LogSubName);
    lbKeyValues->clear();
    if (lbDataset->count() > 0) {
        // Selecting by code emits no itemClicked, so lbDatasetClick does not run and LogSubName
        // stays the name taken from edSubName.
        lbDataset->setCurrentRow(0);
        FillValues();
    }
}

// In edit mode a double click only selects; otherwise it also confirms, as OK does.
void TfmLog::lbUsersDblClick()
{
    if (!editing())
        btnOKClick();
}

void TfmLog::lbDatasetClick()
{
    gbResult->show();
    gbOpsaetning->hide();
    QListWidgetItem *item = lbDataset->currentItem();
    if (!item)
        return;
    // Cuts the four characters of the ending, so "test.ini" gives the log name "test". Entries
    // must therefore carry an ending of that length.
    LogSubName = item->text().chopped(4);
    openLog(LogUserName, LogSubName);
    FillValues();
}

void TfmLog::lbDatasetDblClick()
{
    // FormClose reads the log name from edSubName and not from the list, so the chosen name has to
    // be copied there before closing. The first click of the double click has already set
    // LogSubName in lbDatasetClick.
    edSubName->setText(LogSubName);
    btnOKClick();
}

void TfmLog::btnOKClick()
{
    accept();
}

// Accepting, Escape and the title bar's close all end in done, which makes this the one place
// where closing settles the log. FormClose runs first, while the window still has its state.
void TfmLog::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfmLog::FormClose()
{
    // Only a project being run chooses a log on closing; the Viewer, the editor in edit mode and a
    // closing program leave the names and the open log untouched.
    if (m_host.viewer || editing() || (m_host.programClosing && m_host.programClosing()))
        return;
    QString user = QStringLiteral("Default");
    QString log = QStringLiteral("Default");
    // The typed log name counts only together with a selected user. Without one both names are
    // "Default", even if edSubName holds a date.
    if (QListWidgetItem *item = lbUsers->currentItem()) {
        user = item->text();
        if (!edSubName->text().trimmed().isEmpty())
            log = edSubName->text().trimmed();
    }
    if (!core::IsUsableLogName(log)) {
        core::dialogs().warning(core::TranslateText(kLogWindowUnusableName));
        log = QStringLiteral("Default");
    }
    LogUserName = user;
    LogSubName = log;
    // The folder is made before the log is opened, so that it is there when the first answer is
    // written.
    if (const std::optional<QString> folder = core::UserLogFolder(project(), user))
        QDir().mkpath(*folder);
    openLog(user, log);
    if (m_host.setMainCaption) {
        core::IniDocument *ini = m_host.projectIni ? m_host.projectIni() : nullptr;
        const QString title = ini ? ini->readString(QStringLiteral("Project"), QStringLiteral("Titel"), project()) : project();
        m_host.setMainCaption(title + QStringLiteral("  -  Aktuel bruger: ") + user + QStringLiteral(" Logfil: ") + log
                              + QStringLiteral(".ini"));
    }
    // Comes after openLog, because MarkLoggedButton compares each button with the values in the
    // log that is current at that moment.
    if (m_host.markLoggedChoices)
        m_host.markLoggedChoices();
}

void TfmLog::btnNewUserClick()
{
    const std::optional<QString> typed = core::dialogs().input(QStringLiteral("Brugerprofiler"), QStringLiteral("Skriv et brugernavn"));
    if (!typed || typed->isEmpty())
        return;
    const QString name = typed->trimmed();
    if (!core::IsUsableUserName(name)) {
        core::dialogs().warning(core::TranslateText(kLogWindowUnusableName));
        return;
    }
    // The comparison is exact and case-sensitive. A name already listed is selected instead of
    // added, which opens that user's log.
    for (int i = 0; i < lbUsers->count(); ++i) {
        if (lbUsers->item(i)->text() == name) {
            core::dialogs().warning(QStringLiteral("Brugernavnet eksisterer allerede!"));
            lbUsers->setCurrentRow(i);
            return;
        }
    }
    lbUsers->addItem(name);
    // Selecting the new row runs lbUsersClick, so the new user is current before the list is
    // saved.
    lbUsers->setCurrentRow(lbUsers->count() - 1);
    SaveUserList();
}

void TfmLog::btnDeleteUserClick()
{
    if (lbUsers->count() == 0)
        return;
    QListWidgetItem *item = lbUsers->currentItem();
    if (!item) {
        core::dialogs().information(QStringLiteral("Vælg en bruger i listen"));
        return;
    }
    if (!core::dialogs().question(core::TranslateText(QStringLiteral("Vil du slette brugeren og alle logfiler?")),
                                  core::TranslateText(kLogWindowConfirmCaption)))
        return;
    // The folder goes first; if that fails, the user stays both in the list and in the saved list,
    // and the details go to the log category.
    const core::Status removed = core::DeleteUserFolder(project(), item->text());
    if (!removed) {
        qCWarning(lcLogWindow) << removed.details();
        core::dialogs().warning(core::TranslateText(removed.message()));
        return;
    }
    // takeItem hands the item over to the caller, hence the delete. SaveUserList reads the names
    // from the widget, so the row must be gone before it is called.
    const int row = lbUsers->row(item);
    delete lbUsers->takeItem(row);
    logWindowSelectRow(lbUsers, row - 1);
    SaveUserList();
    // Selecting the neighbour may already have filled these lists through lbUsersClick; they are
    // rebuilt so that the remaining user's files are listed with no values shown.
    lbDataset->clear();
    if (QListWidgetItem *now = lbUsers->currentItem()) {
        LogUserName = now->text();
        ListLogFiles(core::UserLogFolder(project(), LogUserName).value_or(QString()));
    }
    lbKeyValues->clear();
}

void TfmLog::btnDeleteLogClick()
{
    if (lbDataset->count() == 0)
        return;
    QListWidgetItem *item = lbDataset->currentItem();
    if (!item) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Vælg en logfil i listen")));
        return;
    }
    if (!core::dialogs().question(core::TranslateText(QStringLiteral("Vil du slette logfilen: ") + item->text()),
                                  core::TranslateText(kLogWindowConfirmCaption)))
        return;
    const std::optional<QString> file = core::UserLogFile(project(), LogUserName, item->text().chopped(4));
    if (file && QFile::exists(*file) && !QFile::remove(*file))
        qCWarning(lcLogWindow) << "log not deleted:" << *file;
    // Forgetting the path makes CurrentLogFile fall back to the one built from LogUserName and
    // LogSubName.
    if (file && *file == m_currentLog)
        m_currentLog.clear();
    const int row = lbDataset->row(item);
    delete lbDataset->takeItem(row);
    logWindowSelectRow(lbDataset, row - 1);
    if (lbUsers->currentItem()) {
        // Listing the folder anew makes the list follow the disk rather than the row just taken
        // out.
        ListLogFiles(core::UserLogFolder(project(), LogUserName).value_or(QString()));
        lbKeyValues->clear();
    }
}

void TfmLog::btnResultsClick()
{
    gbLogfiles->show();
    gbResult->show();
    gbOpsaetning->hide();
    // Variables are collected before the values are read, since FillValues asks only for the keys
    // that are listed.
    CollectLogVariables();
    FillValues();
}

void TfmLog::btnSetClick()
{
    if (m_host.viewer)
        return;
    gbLogfiles->show();
    gbOpsaetning->show();
    gbResult->hide();
}

void TfmLog::btnDeleteVariableClick()
{
    if (m_host.viewer || lbLogKeys->count() == 0)
        return;
    QListWidgetItem *item = lbLogKeys->currentItem();
    if (!item) {
        core::dialogs().information(QStringLiteral("Vælg en variabel i listen"));
        return;
    }
    // The name is copied now because the item is deleted before the project is changed.
    const QString name = item->text();
    if (!core::dialogs().question(core::TranslateText(QStringLiteral("Vil du slette variablen: ") + name),
                                  core::TranslateText(kLogWindowConfirmCaption)))
        return;
    // The row is fixed before either list changes: the lists steer each other's current row, so
    // removing a value can move the selection in lbLogKeys.
    const int row = lbLogKeys->row(item);
    if (row < lbKeyValues->count())
        delete lbKeyValues->takeItem(row);
    delete lbLogKeys->takeItem(row);
    logWindowSelectRow(lbLogKeys, row - 1);
    core::IniDocument *ini = m_host.projectIni ? m_host.projectIni() : nullptr;
    // The project is saved only if the ini was really changed, that is when RemoveLogVariable
    // returns true.
    if (ini && core::RemoveLogVariable(*ini, pageSections(), name) && m_host.saveProject)
        m_host.saveProject();
}

void TfmLog::btnDefineFunctionsClick()
{
    pmFunctions->popup(QCursor::pos());
}

void TfmLog::DefineShowResults()
{
    const QString object = m_host.selectedObject ? m_host.selectedObject() : QString();
    core::IniDocument *ini = m_host.projectIni ? m_host.projectIni() : nullptr;
    if (object.isEmpty() || !ini) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på et objekt")));
        return;
    }
    // Replaces whatever Function the object had, so one object carries one function.
    ini->writeString(object, QStringLiteral("Function"), QStringLiteral("log:show results"));
    if (m_host.saveProject)
        m_host.saveProject();
}

void TfmLog::onCheckBox(QCheckBox *box, const QString &key)
{
    core::IniDocument *ini = m_host.projectIni ? m_host.projectIni() : nullptr;
    if (!ini)
        return;
    // The run-times switch on LogActivex; the window's switch writes both so it takes effect.
    QStringList keys{key};
    if (key == QLatin1String("LogActive"))
        keys << QStringLiteral("LogActivex");
    for (const QString &k : keys) {
        // Off is stored as a missing key, which the reads with default false turn back into an
        // unchecked box.
        if (box->isChecked())
            ini->writeBool(QStringLiteral("Project"), k, true);
        else
            ini->deleteKey(QStringLiteral("Project"), k);
    }
    if (m_host.saveProject)
        m_host.saveProject();
}

// Writes one key to all selected objects, so they end up sharing the same variable or value.
// Outside edit mode, and while ShowLogFields fills the fields, it does nothing.
void TfmLog::writeObjectKey(const QString &key, const QString &text)
{
    if (m_fillingFields || !editing())
        return;
    const QStringList objects = m_host.selectedObjects ? m_host.selectedObjects() : QStringList();
    core::IniDocument *ini = m_host.projectIni ? m_host.projectIni() : nullptr;
    if (objects.isEmpty() || !ini) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Vælg et eller flere objekter")));
        return;
    }
    for (const QString &object : objects) {
        // An emptied value removes LValue altogether, while an emptied LKey is kept as an empty
        // string, which MarkLoggedButton treats as no variable.
        if (text.isEmpty() && key == QLatin1String("LValue"))
            ini->deleteKey(object, key);
        else
            ini->writeString(object, key, text);
    }
    if (m_host.saveProject)
        m_host.saveProject();
}

void TfmLog::onKeyEdited(const QString &text)
{
    writeObjectKey(QStringLiteral("LKey"), text);
    // The same conditions as in writeObjectKey, so the variables are gathered only when typing may
    // change the project.
    if (!m_fillingFields && editing())
        CollectLogVariables();
}

void TfmLog::onValueEdited(const QString &text)
{
    writeObjectKey(QStringLiteral("LValue"), text);
}

void TfmLog::CollectLogVariables()
{
    core::IniDocument *ini = m_host.projectIni ? m_host.projectIni() : nullptr;
    if (!ini)
        return;
    const QStringList keys = core::ProjectLogVariables(*ini, pageSections());
    for (const QString &key : keys) {
        // New names are added at the end and listed ones keep their row, so values already shown
        // stay beside their variables.
        if (!IsLogKeyListed(key))
            lbLogKeys->addItem(key);
    }
}

void TfmLog::FillValues()
{
    lbKeyValues->clear();
    QStringList keys;
    for (int i = 0; i < lbLogKeys->count(); ++i)
        keys << lbLogKeys->item(i)->text();
    // The values are added in the order of the keys, and this order is all that ties a value to
    // its variable; sorting one list alone would break the pairs.
    lbKeyValues->addItems(core::ReadLogValues(CurrentLogFile(), project(), keys));
}

QString TfmLog::LogText() const
{
    QStringList keys;
    QStringList values;
    for (int i = 0; i < lbLogKeys->count(); ++i) {
        keys << lbLogKeys->item(i)->text();
        // Variables can be collected after the values were read. With three keys and two values
        // the third gets an empty string, so both lists passed on have equal length.
        values << (i < lbKeyValues->count() ? lbKeyValues->item(i)->text() : QString());
    }
    return core::LogText(project(), LogUserName, LogSubName, keys, values);
}

void TfmLog::PrintLogText(QPrinter &printer) const
{
    printer.setDocName(QStringLiteral("Logfil: ") + LogSubName);
    QTextDocument document;
    document.setPlainText(LogText());
    document.print(&printer);
}

void TfmLog::btnPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (controls::ShowModal(&dialog) != QDialog::Accepted)
        return;
    // Read again after the dialog, so the print holds the answers logged up to that moment;
    // cancelling leaves the lists as they are.
    FillValues();
    PrintLogText(printer);
}

void TfmLog::btnEmailClick()
{
    if (m_host.viewer)
        return;
    // LogText reads the widgets and not the file, so the values must be refreshed before the text
    // is built.
    FillValues();
    core::SendMailMapi(QStringLiteral("Logfil: Bruger: ") + LogUserName + QStringLiteral(", Logfil: ") + LogSubName,
                       LogText(), {}, {}, {}, {}, {});
}

// Rewrites the whole list from the widget, in row order, so lbUsers has to hold every user before
// this is called.
void TfmLog::SaveUserList()
{
    QStringList users;
    for (int i = 0; i < lbUsers->count(); ++i)
        users << lbUsers->item(i)->text();
    core::ReportWrite(core::SaveUserList(project(), users));
}

void TfmLog::ListLogFiles(const QString &folder)
{
    lbDataset->clear();
    if (!folder.isEmpty())
        lbDataset->addItems(core::ListLogFiles(folder));
}

bool TfmLog::IsLogKeyListed(const QString &name) const
{
    // The match is on the whole name with case, so "Navn" and "navn" are two variables.
    return !lbLogKeys->findItems(name, Qt::MatchExactly).isEmpty();
}

} // namespace quorelle::media
