/*
 * Drives the log window through its own widgets and checks the results on disk, in the project ini
 * and in the values handed back through the host's callbacks. The fixture builds a small project
 * under a unique name, and host() ties the window to the fixture's fields: a test steers the
 * window through editMode and selected, and reads caption, saves and marks afterwards. Answers to
 * dialogs are queued beforehand, so each must be given before the click that asks for it. Users
 * and logs that a test expects to find are written through the core functions before the window is
 * built.
 */
#include "media/logs/log_window.h"

#include "controls/objects/zel_button.h"
#include "controls/services/modal_runner.h"
#include "core/base/scripted_dialog_service.h"
#include "core/base/short_date.h"
#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/project/user_logs.h"
#include "core/text/ui_language.h"
#include "support/status_check.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
// The media library links printing privately, so its include folder is reached from Qt's root.
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

using namespace quorelle;
using core::ScriptedDialogService;

namespace {

/// Stands in for the mail program: records its arguments, one a line.
class LogWindowFakeMail
{
public:
    // Writes an executable script named xdg-email into a temporary folder and puts that folder
    // first in PATH, so that a search by name finds the script before an installed program. It has
    // to be constructed before the click that sends the mail.
    LogWindowFakeMail()
    {
        m_oldPath = qgetenv("PATH");
        QFile script(m_dir.filePath(QStringLiteral("xdg-email")));
        script.open(QIODevice::WriteOnly);
        // The quoted "$@" keeps an argument with spaces in one piece, so --subject followed by a
        // subject text gives two adjacent lines in args.txt. An argument that holds line breaks
        // itself takes several lines.
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + argsFile().toUtf8() + "\"\n");
        // Closing flushes the text and releases the file; Linux refuses to execute a file that is
        // still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_dir.path().toUtf8() + ':' + m_oldPath);
    }
    // The body runs before m_dir is destroyed, so PATH no longer names the folder when it is
    // removed.
    ~LogWindowFakeMail() { qputenv("PATH", m_oldPath); }
    QString argsFile() const { return m_dir.filePath(QStringLiteral("args.txt")); }
    // Reads whatever the script has written so far and does not wait for it, so the tests rely on
    // the script having finished when the click returns.
    QString arguments() const { return QString::fromUtf8(test::fileBytes(argsFile())); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

// Gives every test its own project, ini and log folder. The windows are locals of the test bodies,
// so they are gone before the fixture fields that their host callbacks use.
class LogWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected captions and messages are the Danish ones, so the language must be set
        // before a window is made.
        core::setUILanguage(core::Language::Danish);
        // The user logs are found by project name and not through the fixture's folder, so eight
        // random hex digits keep runs from meeting each other's logs.
        name = QStringLiteral("Logvindue") + QUuid::createUuid().toString(QUuid::Id128).left(8);
        fixture = std::make_unique<test::TestProject>(QString(), name);
        // The two lists run in parallel: the third line of one is Slut, of the other 1000000, and
        // the ini below has the matching section Side1000000.
        fixture->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Side1\r\nSide2\r\nSlut\r\n");
        fixture->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n1000000\r\n");
        // K0S1 and K1S1 share the variable Svar1, but only K1S1 has an LValue. This lets the tests
        // check that a shared variable is listed once, is deleted from both objects, and that a
        // button without a value can be matched by its caption.
        ini.loadFromBytes(QStringLiteral("[Project]\nTitel=Quiz\nLogActive=1\n"
                                         "[Side1]\nObjstr= K0S1 K1S1\n[Side2]\nObjstr= K0S2\n"
                                         "[Side1000000]\nObjstr= K0S1000000\n"
                                         "[K0S1]\nLKey=Svar1\n[K1S1]\nLKey=Svar1\nLValue=Nej\n"
                                         "[K0S2]\nLKey=Farve\n[K0S1000000]\nLKey=Tak\n")
                              .toUtf8());
        ini.setFilePath(fixture->projectFile());
    }
    void TearDown() override
    {
        // The printing test installs a runner that captures its locals by reference; it must not
        // survive into another test.
        controls::setModalRunner({});
        // This folder is looked up by name and removed here by itself; without a folder there is
        // nothing to do.
        if (const auto folder = core::UserLogsFolder(name))
            QDir(*folder).removeRecursively();
    }

    // Builds the callbacks the window works through. They capture the fixture and read its fields
    // at each call, so a test can change selected or editMode while the window is open. The ini is
    // handed out as a pointer, so what the window writes shows directly in the fixture's ini.
    media::LogWindowHost host(bool viewer = false)
    {
        media::LogWindowHost h;
        h.viewer = viewer;
        h.projectName = [this] { return name; };
        h.projectIni = [this] { return &ini; };
        h.saveProject = [this] { ++saves; };
        h.dataFolder = [this] { return fixture->dataFolder(); };
        h.editMode = [this] { return editMode; };
        h.selectedObjects = [this] { return selected; };
        // value(0) gives an empty string for an empty list, where at(0) would be out of range; an
        // empty name therefore stands for no selection.
        h.selectedObject = [this] { return selected.value(0); };
        h.setMainCaption = [this](const QString &c) { caption = c; };
        h.markLoggedChoices = [this] { ++marks; };
        return h;
    }

    // Selects the row and then clicks its centre. visualItemRect() gives viewport coordinates,
    // which is why the events go to the viewport and not to the list itself. The row must exist,
    // since item() gives null for any other.
    static void clickRow(QListWidget *list, int row, bool twice = false)
    {
        list->setCurrentRow(row);
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // A double click is a click and then the second press.
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    static QStringList rows(QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Dereferences the result unchecked, so it may only be given user and log names that
    // UserLogFile() accepts.
    QString log(const QString &user, const QString &logName) const { return *core::UserLogFile(name, user, logName); }

    QString name;
    std::unique_ptr<test::TestProject> fixture;
    core::IniDocument ini;
    bool editMode = false;
    QStringList selected;
    QString caption;
    // Counts the calls to saveProject, so a test can show that an action did not save by comparing
    // the number before and after.
    int saves = 0;
    int marks = 0;
    core::ScopedScriptedDialogs dialogs;
};

// Two users are on disk, yet none is chosen by opening the window: LogUserName is still Default,
// while the log name starts as today's date.
TEST_F(LogWindowTest, CreationFillsUsersLogNameAndSwitch)
{
    ASSERT_TRUE(test::Succeeded(core::SaveUserList(name, {QStringLiteral("Anna"), QStringLiteral("Bo")})));
    media::TfmLog w(host());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vælg eller opret bruger"));
    EXPECT_EQ(rows(w.lbUsers), (QStringList{QStringLiteral("Anna"), QStringLiteral("Bo")}));
    EXPECT_EQ(w.edSubName->text(), core::ShortDateText(QDate::currentDate()));
    EXPECT_EQ(w.LogSubName, w.edSubName->text());
    EXPECT_EQ(w.LogUserName, QStringLiteral("Default"));
    EXPECT_TRUE(w.cbActive->isChecked());
}

// Seven clicks take seven answers. Anna and Bo are added, the second Anna gives the one warning
// about an existing name, and ../x, a/b and Bo# give the three about unusable names. The first two
// hold path separators, and # is what separates the users in the stored line Users=Anna#Bo#.
TEST_F(LogWindowTest, NewUsersAreSavedAndBadOrDoubleNamesRefused)
{
    media::TfmLog w(host());
    w.show();
    for (const char *typed : {"Anna", "Bo", "Anna", "../x", "a/b", "Bo#"})
        dialogs.answerInput(QString::fromUtf8(typed));
    // The seventh answer is empty; it adds no user and does not raise either of the warning counts
    // below.
    dialogs.answerInput(QString());
    for (int i = 0; i < 7; ++i)
        QTest::mouseClick(w.btnNewUser, Qt::LeftButton);
    EXPECT_EQ(rows(w.lbUsers), (QStringList{QStringLiteral("Anna"), QStringLiteral("Bo")}));
    EXPECT_TRUE(test::fileBytes(*core::UserListFile(name)).contains("Users=Anna#Bo#"));
    const QStringList warnings = dialogs.texts(ScriptedDialogService::Kind::Warning);
    EXPECT_EQ(warnings.count(QStringLiteral("Brugernavnet eksisterer allerede!")), 1);
    EXPECT_EQ(warnings.count(QStringLiteral("Navnet kan ikke bruges som brugernavn")), 3);
    // The repeated Anna moved the selection from Bo to row 0, and the refused names after it left
    // it there.
    EXPECT_EQ(w.lbUsers->currentRow(), 0) << "the existing user is selected";
}

TEST_F(LogWindowTest, DeletingTheLastUserLeavesAnEmptyListAndHerFolderGone)
{
    ASSERT_TRUE(test::Succeeded(core::SaveUserList(name, {QStringLiteral("Anna")})));
    ASSERT_TRUE(test::Succeeded(core::WriteLogValue(log(QStringLiteral("Anna"), QStringLiteral("240131")), name, QStringLiteral("Svar1"), QStringLiteral("Ja"))));
    media::TfmLog w(host());
    w.show();
    // Without a current user the click must end in a message and not in a question, so no answer
    // is queued until a row is chosen.
    w.lbUsers->setCurrentItem(nullptr);
    QTest::mouseClick(w.btnDeleteUser, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information), QStringList{QStringLiteral("Vælg en bruger i listen")});
    w.lbUsers->setCurrentRow(0);
    dialogs.answerQuestion(true);
    QTest::mouseClick(w.btnDeleteUser, Qt::LeftButton);
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Bekræft sletning!!"));
    EXPECT_EQ(w.lbUsers->count(), 0);
    EXPECT_TRUE(core::ReadUserList(name).isEmpty());
    // The log written above made this folder, so its absence shows that the logs go together with
    // the user's entry in the list.
    EXPECT_FALSE(QFileInfo::exists(*core::UserLogFolder(name, QStringLiteral("Anna"))));
}

TEST_F(LogWindowTest, DeletingALogWithNoneChosenAsksForALog)
{
    ASSERT_TRUE(test::Succeeded(core::SaveUserList(name, {QStringLiteral("Anna")})));
    ASSERT_TRUE(test::Succeeded(core::WriteLogValue(log(QStringLiteral("Anna"), QStringLiteral("240131")), name, QStringLiteral("Svar1"), QStringLiteral("Ja"))));
    ASSERT_TRUE(test::Succeeded(core::WriteLogValue(log(QStringLiteral("Anna"), QStringLiteral("240201")), name, QStringLiteral("Svar1"), QStringLiteral("Nej"))));
    media::TfmLog w(host());
    w.show();
    clickRow(w.lbUsers, 0);
    // Clears the choice of log while Anna stays chosen, so the message has to ask for a log and
    // not for a user.
    w.lbDataset->setCurrentRow(-1);
    QTest::mouseClick(w.btnDeleteLog, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information), QStringList{QStringLiteral("Vælg en logfil i listen")});
    // Row 1 is 240201.ini, as the question names it; 240131.ini on row 0 must be left alone.
    clickRow(w.lbDataset, 1);
    dialogs.answerQuestion(true);
    QTest::mouseClick(w.btnDeleteLog, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Question).last(), QStringLiteral("Vil du slette logfilen: 240201.ini"));
    EXPECT_EQ(rows(w.lbDataset), QStringList{QStringLiteral("240131.ini")});
    EXPECT_FALSE(QFile::exists(log(QStringLiteral("Anna"), QStringLiteral("240201"))));
}

// Follows one log through the result lists, the text, the printer and the mail. Svar1 appears once
// although two objects use it, and Tak comes from page 1000000. Farve has no value in the log but
// still gets an empty row, because the two lists are read side by side: row 2 must be Tak in one
// and x in the other.
TEST_F(LogWindowTest, ResultsListEveryPagesVariablesWithTheChosenLogsValues)
{
    ASSERT_TRUE(test::Succeeded(core::SaveUserList(name, {QStringLiteral("Anna")})));
    const QString annas = log(QStringLiteral("Anna"), QStringLiteral("240131"));
    ASSERT_TRUE(test::Succeeded(core::WriteLogValue(annas, name, QStringLiteral("Svar1"), QStringLiteral("Ja"))));
    ASSERT_TRUE(test::Succeeded(core::WriteLogValue(annas, name, QStringLiteral("Tak"), QStringLiteral("x"))));
    media::TfmLog w(host());
    w.show();
    clickRow(w.lbUsers, 0);
    clickRow(w.lbDataset, 0);
    EXPECT_TRUE(w.gbResult->isVisible());
    EXPECT_EQ(w.LogSubName, QStringLiteral("240131"));
    QTest::mouseClick(w.btnResults, Qt::LeftButton);
    EXPECT_EQ(rows(w.lbLogKeys), (QStringList{QStringLiteral("Svar1"), QStringLiteral("Farve"), QStringLiteral("Tak")}));
    EXPECT_EQ(rows(w.lbKeyValues), (QStringList{QStringLiteral("Ja"), QString(), QStringLiteral("x")}));
    w.lbKeyValues->setCurrentRow(2);
    EXPECT_EQ(w.lbLogKeys->currentRow(), 2) << "a row of one list selects the row of the other";

    const QString text = w.LogText();
    for (const char *line : {"Quorelle. Udskrift af logfil.", "Bruger: Anna, Logfil: 240131", "Svar1=Ja"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(text.contains(QStringLiteral("Projektnavn: ") + name));

    // Print through the dialog, into a PDF.
    const QString pdf = fixture->folder() + QStringLiteral("log.pdf");
    QString jobTitle;
    // Takes the place of running the dialog: it sets up the printer as a user would and returns
    // Accepted, so the test neither blocks nor needs a printer.
    controls::setModalRunner([&](QDialog *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        EXPECT_NE(print, nullptr);
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(w.btnPrint, Qt::LeftButton);
    EXPECT_GT(QFileInfo(pdf).size(), 500);
    EXPECT_TRUE(test::fileBytes(pdf).startsWith("%PDF"));

    // Made only now, so PATH is changed for the mail step alone and restored when the test ends.
    LogWindowFakeMail mail;
    QTest::mouseClick(w.btnEmail, Qt::LeftButton);
    // The line break inside the expected text checks the order too: the subject must be the
    // argument right after --subject.
    EXPECT_TRUE(mail.arguments().contains(QStringLiteral("--subject\nLogfil: Bruger: Anna, Logfil: 240131\n")))
        << mail.arguments().toStdString();
    EXPECT_TRUE(mail.arguments().contains(QStringLiteral("Svar1=Ja")));
}

// With no user chosen and the log name cleared, both parts fall back to Default. OK must also hide
// the window, set the main caption and have the page's buttons marked once, after which values can
// be written to that log and read back.
TEST_F(LogWindowTest, ClosingInTestModeWithoutAUserOpensTheDefaultLog)
{
    media::TfmLog w(host());
    w.ShowSetUpControls(false);
    w.show();
    EXPECT_FALSE(w.btnSet->isVisible());
    EXPECT_FALSE(w.btnDeleteVariable->isVisible());
    EXPECT_FALSE(w.gbLogfiles->isVisible());
    w.edSubName->clear();
    QTest::mouseClick(w.btnOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.CurrentLogFile(), log(QStringLiteral("Default"), QStringLiteral("Default")));
    EXPECT_EQ(caption, QStringLiteral("Quiz  -  Aktuel bruger: Default Logfil: Default.ini"));
    EXPECT_EQ(marks, 1) << "the page's log buttons coloured for the chosen log";
    ASSERT_TRUE(w.WriteLog(QStringLiteral("Svar1"), QStringLiteral("Ja")));
    EXPECT_EQ(w.LoggedValue(QStringLiteral("Svar1")), QStringLiteral("Ja"));
}

TEST_F(LogWindowTest, ChosenUserAndTypedLogNameMakeTheCurrentLog)
{
    ASSERT_TRUE(test::Succeeded(core::SaveUserList(name, {QStringLiteral("Anna")})));
    media::TfmLog w(host());
    w.show();
    // Only the current row is set, with no click on it: OK has to take the user from the
    // selection.
    w.lbUsers->setCurrentRow(0);
    w.edSubName->setText(QStringLiteral("Prøve1"));
    QTest::mouseClick(w.btnOK, Qt::LeftButton);
    EXPECT_EQ(w.CurrentLogFile(), log(QStringLiteral("Anna"), QStringLiteral("Prøve1")));
    // The folder must exist as soon as the window closes, before any value has been logged.
    EXPECT_TRUE(QFileInfo(*core::UserLogFolder(name, QStringLiteral("Anna"))).isDir());
    EXPECT_EQ(caption, QStringLiteral("Quiz  -  Aktuel bruger: Anna Logfil: Prøve1.ini"));
}

TEST_F(LogWindowTest, TheSwitchWritesBothKeysAndTheSetUpWritesTheObjects)
{
    editMode = true;
    media::TfmLog w(host());
    w.ShowSetUpControls(true);
    w.show();
    QTest::mouseClick(w.btnSet, Qt::LeftButton);
    ASSERT_TRUE(w.gbOpsaetning->isVisible());
    // The group's controls get their places from the layout.
    QCoreApplication::processEvents();
    // The ini starts with LogActive=1, so the box is checked and the first click switches logging
    // off. Off means that both keys are removed, not written as 0; the second click writes both
    // again.
    w.cbActive->click();
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Project"), QStringLiteral("LogActive")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Project"), QStringLiteral("LogActivex")));
    w.cbActive->click();
    EXPECT_TRUE(ini.readBool(QStringLiteral("Project"), QStringLiteral("LogActive"), false));
    EXPECT_TRUE(ini.readBool(QStringLiteral("Project"), QStringLiteral("LogActivex"), false));
    w.cbValueCap->click();
    EXPECT_TRUE(ini.readBool(QStringLiteral("Project"), QStringLiteral("LValueCap"), false));

    // Nothing is selected yet, so the typed letter has no object to go to and brings up a message.
    QTest::keyClicks(w.edKey, QStringLiteral("X"));
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information), QStringList{QStringLiteral("Vælg et eller flere objekter")});
    selected = {QStringLiteral("K0S2")};
    // Empties the field of the X typed above; otherwise the variable would not come out as plain
    // Ny.
    w.edKey->clear();
    QTest::keyClicks(w.edKey, QStringLiteral("Ny"));
    QTest::keyClicks(w.edValue, QStringLiteral("A"));
    EXPECT_EQ(ini.readString(QStringLiteral("K0S2"), QStringLiteral("LKey"), QString()), QStringLiteral("Ny"));
    EXPECT_EQ(ini.readString(QStringLiteral("K0S2"), QStringLiteral("LValue"), QString()), QStringLiteral("A"));
    EXPECT_TRUE(w.IsLogKeyListed(QStringLiteral("Ny")));
    // The value was the single letter A, so one Backspace leaves it empty and LValue must go from
    // the ini altogether.
    QTest::keyClick(w.edValue, Qt::Key_Backspace);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("K0S2"), QStringLiteral("LValue"))) << "an empty value is no value";

    // Showing a selection's fields writes nothing.
    const int savesBefore = saves;
    // This fills the same two fields that write to the selected object when typed in, and K0S2 is
    // still selected, so a stray write would raise the count of saves.
    w.ShowLogFields(QStringLiteral("Svar1"), QStringLiteral("Nej"));
    EXPECT_EQ(saves, savesBefore);

    // The menu needs a selected object as well: the first trigger only gives a message, the second
    // writes the function into K1S1.
    selected.clear();
    w.pmFunctions->actions().first()->trigger();
    EXPECT_TRUE(dialogs.texts(ScriptedDialogService::Kind::Information).contains(QStringLiteral("Klik først på et objekt")));
    selected = {QStringLiteral("K1S1")};
    w.pmFunctions->actions().first()->trigger();
    EXPECT_EQ(ini.readString(QStringLiteral("K1S1"), QStringLiteral("Function"), QString()), QStringLiteral("log:show results"));
}

// Row 0 is Svar1, which K0S1 and K1S1 share. Deleting it must clear the key from the one and the
// value from the other, or the variable would come back from the object left behind.
TEST_F(LogWindowTest, DeletingAVariableRemovesItFromTheObjects)
{
    editMode = true;
    media::TfmLog w(host());
    w.ShowSetUpControls(true);
    w.show();
    QTest::mouseClick(w.btnResults, Qt::LeftButton);
    w.lbLogKeys->setCurrentRow(0);
    dialogs.answerQuestion(true);
    QTest::mouseClick(w.btnDeleteVariable, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Question), QStringList{QStringLiteral("Vil du slette variablen: Svar1")});
    EXPECT_EQ(rows(w.lbLogKeys), (QStringList{QStringLiteral("Farve"), QStringLiteral("Tak")}));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("K0S1"), QStringLiteral("LKey")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("K1S1"), QStringLiteral("LValue")));
}

TEST_F(LogWindowTest, ViewerWindowHasNoSetUpAndADoubleClickOnAUserClosesIt)
{
    ASSERT_TRUE(test::Succeeded(core::SaveUserList(name, {QStringLiteral("Anna"), QStringLiteral("Bo")})));
    media::TfmLog w(host(true));
    w.show();
    EXPECT_FALSE(w.btnSet->isVisible());
    EXPECT_FALSE(w.btnDeleteVariable->isVisible());
    EXPECT_FALSE(w.gbOpsaetning->isVisible());
    EXPECT_TRUE(w.gbLogfiles->isVisible());
    // Row 1 is Bo; the double click both chooses him and closes the window, without OK.
    clickRow(w.lbUsers, 1, true);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(caption.isEmpty()) << "the Viewer's caption stays";
    EXPECT_EQ(w.CurrentLogFile(), log(QStringLiteral("Bo"), w.edSubName->text()));

    LogWindowFakeMail mail;
    QTest::mouseClick(w.btnEmail, Qt::LeftButton);
    // The script creates this file whenever it runs, so its absence shows that no mail program was
    // started.
    EXPECT_FALSE(QFile::exists(mail.argsFile())) << "the Viewer sends no mail";
}

// With LValueCap on, a button can be matched by its caption. K0S1 has no LValue, so its caption
// Ja~ has to match the logged Ja, with the ~ left out of account, and it turns red. K1S1 has the
// same variable but stands for Nej, so it stays white.
TEST_F(LogWindowTest, LoggedButtonsTakeTheirMouseOverColour)
{
    ini.writeBool(QStringLiteral("Project"), QStringLiteral("LValueCap"), true);
    ini.writeInteger(QStringLiteral("K0S1"), QStringLiteral("Color"), core::clWhite);
    ini.writeInteger(QStringLiteral("K0S1"), QStringLiteral("MouseOverColor"), core::clRed);
    ini.writeInteger(QStringLiteral("K1S1"), QStringLiteral("Color"), core::clWhite);
    ini.writeInteger(QStringLiteral("K1S1"), QStringLiteral("MouseOverColor"), core::clRed);
    media::TfmLog w(host());
    controls::TZelbutton ja, nej;
    ja.setCaption(QStringLiteral("Ja~"));
    nej.setCaption(QStringLiteral("Nej~"));
    ASSERT_TRUE(w.WriteLog(QStringLiteral("Svar1"), QStringLiteral("Ja")));
    w.MarkLoggedButton(QStringLiteral("K0S1"), &ja);
    w.MarkLoggedButton(QStringLiteral("K1S1"), &nej);
    EXPECT_EQ(ja.color(), core::clRed);
    EXPECT_EQ(nej.color(), core::clWhite);
}

} // namespace

// A user made with "Ny bruger" is the chosen one at once: closing with "OK" must not leave the
// answers going to the default user until her row is clicked again (the Viewer closes without
// the editor's set-up, so only the selection opens her log there).
TEST_F(LogWindowTest, ANewUserClosedWithOkIsLoggedTo)
{
    for (const bool viewer : {true, false}) {
        SCOPED_TRACE(viewer ? "Viewer" : "editor");
        // Both passes use the same project, and the user saved in the first is still listed in the
        // second; the same name again would be refused as existing.
        const QString user = viewer ? QStringLiteral("Anna") : QStringLiteral("Bo");
        media::TfmLog w(host(viewer));
        w.show();
        dialogs.answerInput(user);
        QTest::mouseClick(w.btnNewUser, Qt::LeftButton);
        QTest::mouseClick(w.btnOK, Qt::LeftButton);
        EXPECT_EQ(w.CurrentLogFile(), log(user, w.edSubName->text()));
        ASSERT_TRUE(w.WriteLog(QStringLiteral("Svar1"), QStringLiteral("Ja")));
        EXPECT_TRUE(QFile::exists(log(user, w.edSubName->text())));
        // The same log name under Default must not exist, which shows that the answer did not go
        // to the default user.
        EXPECT_FALSE(QFile::exists(log(QStringLiteral("Default"), w.edSubName->text())));
    }
}
