// The saved-pages window on the three-page project of the page display: a page saved from
// the page list, listed with where it comes from, inserted as a new page by a double click,
// deleted with the Delete key, and the commands that open the window.

#include "editor/events/page_display_fixture.h"

#include "core/files/folders.h"
#include "core/project/ini_document.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/editing/insert_page_form.h"
#include "editor/mainwindow/editing/object_menus.h"
#include "editor/project/page_list_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/saved_pages_form.h"
#include "editor/tools/tools_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace quorelle;
using namespace quorelle::editor;
using Kind = core::ScriptedDialogService::Kind;

namespace quorelle::test {
namespace {

// Adds three things to the page display fixture: a depot of saved pages that is empty before and
// after each test, scripted answers to the new-page dialog, and helpers that work on the window's
// list. The list helpers use existingFmSavedPages() without a null check, so a test must first
// save a page or run a command that opens the window.
class SavedPagesWindow : public PageDisplay
{
protected:
    void SetUp() override
    {
        // The base comes first, since the steps below build on its set-up. A depot left over from
        // an earlier run would add names to listed() and bring up the replace question where no
        // test has queued an answer.
        PageDisplay::SetUp();
        editor::setShowPageNeighbours(nullptr);
        QDir(SavedPagesDepotFolder()).removeRecursively();
    }
    void TearDown() override
    {
        // The runner goes first because its lambda may hold this fixture. The window is deleted
        // before the base tears down what it works on; the delete does nothing if no window
        // exists.
        setModalRunner({});
        delete existingFmSavedPages();
        QDir(SavedPagesDepotFolder()).removeRecursively();
        PageDisplay::TearDown();
    }

    /// The new-page dialog answered with `name`, placed last, "Ok" clicked.
    void answerNewPage(const QString &name)
    {
        // The lambda runs later, when the editor wants a modal dialog, and its return value stands
        // for the dialog's result. It must therefore be installed before the double click. Any
        // other dialog fails the test and is rejected, so the run does not hang.
        setModalRunner([this, name](QDialog *shown) {
            auto *dialog = qobject_cast<TfmInsertPage *>(shown);
            if (!dialog) {
                ADD_FAILURE() << "not the new-page dialog";
                return int(QDialog::Rejected);
            }
            // Read before setText() below replaces it, so the tests can check which name the
            // editor offered.
            proposed << dialog->edPagename->text();
            // Shown without exec(), as the simulated clicks need a visible widget. The handlers
            // run inside mouseClick(), so result() already holds the outcome of "Ok".
            dialog->show();
            dialog->edPagename->setText(name);
            QTest::mouseClick(dialog->rbLast, Qt::LeftButton);
            QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
            return dialog->result();
        });
    }

    /// The page list's "Gem aktuel side" (its menu entry).
    void saveFromPageList() { fmSideliste()->GemSide1->trigger(); }
    /// Page 1 (its button) saved as "Knap", then the empty page 3 shown.
    void saveKnapAndShowPage3()
    {
        open();
        show(1);
        // Queued before the save, because the save asks for the name while trigger() is still
        // running. Page 3 is shown last so that a later insert or merge starts from the empty
        // page.
        messages.answerInput(QStringLiteral("Knap"));
        saveFromPageList();
        show(3);
    }

    // Null when no entry has exactly this text; click() turns that into a test failure.
    QListWidgetItem *item(const QString &name) const
    {
        const QList<QListWidgetItem *> found = existingFmSavedPages()->ListView1->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Names in the order of the list, so comparisons with it check the order as well as the
    // contents.
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < existingFmSavedPages()->ListView1->count(); ++i)
            names << existingFmSavedPages()->ListView1->item(i)->text();
        return names;
    }
    void click(const QString &name, bool twice = false)
    {
        TfmSavedPages *f = existingFmSavedPages();
        QListWidgetItem *it = item(name);
        // Ends only this helper: the test goes on after the failure, without the click.
        ASSERT_TRUE(it);
        // Item rectangles are in viewport coordinates, so the events below go to the viewport and
        // not to the list widget itself.
        const QPoint at = f->ListView1->visualItemRect(it).center();
        QTest::mouseClick(f->ListView1->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(f->ListView1->viewport(), Qt::LeftButton, {}, at);
    }
    /// A key of the open project; the editor writes object lists with a leading blank.
    QString key(const QString &section, const char *k) const
    {
        return form->ProjectIni().readString(section, QLatin1String(k), QStringLiteral("<none>")).trimmed();
    }

    // Filled only by the runner from answerNewPage(), with one name for each new-page dialog it
    // answers.
    QStringList proposed;
};

// Follows one page all the way round: saved from page 1, listed, then inserted as page 4. What
// carries a page number must be renumbered on the way: the button becomes K1S4 and the sound
// lyd/1.mp3 arrives as lyd/4.mp3.
TEST_F(SavedPagesWindow, APageSavedFromThePageListIsInsertedByADoubleClick)
{
    open();
    show(1);
    Tools1()->edSideNavn->setText(QStringLiteral("Forside"));
    project->writeDataFile(QStringLiteral("lyd/1.mp3"), "page sound");
    // A name that would leave the depot is refused and asked for again.
    messages.answerInput(QStringLiteral("../ud"));
    messages.answerInput(QStringLiteral("Forsiden"));
    saveFromPageList();

    EXPECT_EQ(messages.texts(Kind::Information), QStringList({"Ugyldigt navn!"}));
    EXPECT_EQ(messages.texts(Kind::Input).size(), 2);
    ASSERT_TRUE(existingFmSavedPages());
    EXPECT_TRUE(existingFmSavedPages()->isVisible());
    EXPECT_EQ(listed(), QStringList({"Forsiden"}));
    // The place "../ud" points to, one level above the depot.
    EXPECT_FALSE(QFileInfo::exists(core::GetDataFolder() + QStringLiteral("ud")));

    click(QStringLiteral("Forsiden"));
    TfmSavedPages *f = existingFmSavedPages();
    EXPECT_EQ(f->StatusBar2->currentMessage(), QStringLiteral("Siden er gemt fra: \"Prove\""));
    EXPECT_TRUE(f->StatusBar1->currentMessage().startsWith(QStringLiteral("Siden er: 800x600. Dette projekt er: ")))
        << f->StatusBar1->currentMessage().toStdString();

    answerNewPage(QStringLiteral("Kopi"));
    click(QStringLiteral("Forsiden"), true);
    // The dialog offers the name the page was saved under, "Forsiden", and not "Forside", the name
    // of page 1 in the list.
    EXPECT_EQ(proposed, QStringList({"Forsiden"}));
    // "Last" means before the closing entry "Slut". The project's three pages and "Slut" make four
    // names, so the new page is number 4, and a count of 4 in the other tests means that no page
    // was added.
    EXPECT_EQ(pageList().lists.names, QStringList({"Forside", "Midte", "Sidst", "Kopi", "Slut"}));
    EXPECT_EQ(form->CurrentPage(), 4);
    EXPECT_EQ(key(QStringLiteral("Side4"), "Objstr"), QStringLiteral("K1S4"));
    EXPECT_EQ(key(QStringLiteral("K1S4"), "Caption"), QStringLiteral("Videre"));
    EXPECT_EQ(key(QStringLiteral("Side4"), "ForeColor"), QStringLiteral("255"));
    EXPECT_EQ(fileBytes(project->dataFolder() + QStringLiteral("lyd/4.mp3")), QByteArray("page sound"));
    // key() asks the open project; a separate IniDocument reads the file, which shows that the
    // insert has reached the disk.
    EXPECT_EQ(core::IniDocument(project->projectFile()).readString(QStringLiteral("K1S4"), QStringLiteral("Caption"), QString()),
              QStringLiteral("Videre"))
        << "the project file is written";
    EXPECT_EQ(messages.unusedAnswers(), 0);
}

TEST_F(SavedPagesWindow, ReplacingAsksFirstAndDeletingAsksNothing)
{
    open();
    show(2);
    messages.answerInput(QStringLiteral("Midten"));
    saveFromPageList();
    ASSERT_EQ(listed(), QStringList({"Midten"}));

    // "Nej" to replacing asks for the name again; cancelling then saves nothing.
    messages.answerInput(QStringLiteral("Midten"));
    // The answers are used in the order of the questions: the name, "Nej" to replacing, then no
    // value, which cancels the second request for a name.
    messages.answerQuestion(false);
    messages.answerInput(std::nullopt);
    Tools1()->miGemteSiderClick();
    existingFmSavedPages()->Gem1->trigger();
    EXPECT_EQ(messages.texts(Kind::Question),
              QStringList({"Der er eksisterer en gemt side med dette navn.\nSkal den overskrives!!"}));
    EXPECT_EQ(listed(), QStringList({"Midten"}));

    click(QStringLiteral("Midten"));
    existingFmSavedPages()->activateWindow();
    // Qt shortcuts fire only in the active window, so the Delete key waits for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(existingFmSavedPages()));
    QTest::keyClick(existingFmSavedPages()->ListView1, Qt::Key_Delete);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(SavedPagesDepotFolder() + QStringLiteral("Midten")));
    // The one question is still the one about replacing from above, so the deletion added none.
    EXPECT_EQ(messages.texts(Kind::Question).size(), 1);
}

TEST_F(SavedPagesWindow, TestModeInsertsNothingAndTheOptionMergesWithoutANewPage)
{
    open();
    show(1);
    messages.answerInput(QStringLiteral("Knap"));
    saveFromPageList();
    show(3);

    // Outside edit mode the double click must change neither the page list nor page 3.
    form->setEditMode(false);
    click(QStringLiteral("Knap"), true);
    EXPECT_EQ(pageList().lists.names.size(), 4);
    EXPECT_EQ(key(QStringLiteral("Side3"), "Objstr"), QString());

    form->setEditMode(true);
    TfmSavedPages *f = existingFmSavedPages();
    // The menu entry is a switch: once checked, a double click puts the objects on the page shown.
    // The button becomes K1S3 there, and page 3 stays the current one.
    f->Indstikkesidekuniundhold1->trigger();
    ASSERT_TRUE(f->Indstikkesidekuniundhold1->isChecked());
    click(QStringLiteral("Knap"), true);
    EXPECT_TRUE(proposed.isEmpty()) << "no new-page dialog";
    EXPECT_EQ(pageList().lists.names.size(), 4);
    EXPECT_EQ(key(QStringLiteral("Side3"), "Objstr"), QStringLiteral("K1S3"));
    EXPECT_EQ(form->CurrentPage(), 3);
}

TEST_F(SavedPagesWindow, APageFileFromElsewhereIsTakenIntoTheDepotEvenInTestMode)
{
    open();
    show(1);
    messages.answerInput(QStringLiteral("Knap"));
    saveFromPageList();
    // The saved page handed on as a folder, as another author would send it.
    QTemporaryDir mail;
    const QString sent = mail.path() + QStringLiteral("/Sendt/");
    QDir().mkpath(sent);
    // The file names inside a saved page follow its folder, as in Knap/Knap.ini, so each copy is
    // renamed to match "Sendt".
    for (const QString &file : QDir(SavedPagesDepotFolder() + QStringLiteral("Knap")).entryList(QDir::Files))
        QFile::copy(SavedPagesDepotFolder() + QStringLiteral("Knap/") + file,
                    sent + QString(file).replace(QStringLiteral("Knap"), QStringLiteral("Sendt")));
    show(3);
    form->setEditMode(false);
    messages.answerOpenFile(sent + QStringLiteral("Sendt.ini"));
    existingFmSavedPages()->Hentside1->trigger();

    // Fetching has two halves: the page is copied into the depot in either mode, while the insert
    // that follows is refused with this message.
    EXPECT_EQ(messages.texts(Kind::Information), QStringList({"Projektet er ikke i \"Redigeringstilstand\""}));
    EXPECT_EQ(listed(), QStringList({"Knap", "Sendt"}));
    EXPECT_EQ(pageList().lists.names.size(), 4) << "no page is added outside edit mode";
    EXPECT_EQ(key(QStringLiteral("Side3"), "Objstr"), QString()) << "nor merged into the page shown";
}

TEST_F(SavedPagesWindow, AnnullerInTheNewPageQuestionInsertsNothing)
{
    saveKnapAndShowPage3();
    // Taken after the save and the change of page, so any difference later comes from the double
    // click alone.
    const QByteArray before = fileBytes(project->projectFile());
    setModalRunner([](QDialog *shown) {
        auto *dialog = qobject_cast<TfmInsertPage *>(shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        QTest::mouseClick(dialog->btnAbort, Qt::LeftButton);
        return dialog->result();
    });
    click(QStringLiteral("Knap"), true);
    EXPECT_EQ(pageList().lists.names.size(), 4);
    EXPECT_EQ(key(QStringLiteral("Side3"), "Objstr"), QString());
    EXPECT_FALSE(form->findChild<QWidget *>(QStringLiteral("K1S3")));
    EXPECT_EQ(fileBytes(project->projectFile()).toStdString(), before.toStdString());
}

// Button, object list and project file must all return with a single undo step; a merge recorded
// as several steps would leave some of it behind.
TEST_F(SavedPagesWindow, AMergeIsTakenBackByOneFortryd)
{
    saveKnapAndShowPage3();
    const QByteArray before = fileBytes(project->projectFile());
    TfmSavedPages *f = existingFmSavedPages();
    f->Indstikkesidekuniundhold1->trigger();
    click(QStringLiteral("Knap"), true);
    // Without proof that the merge took place, the checks after the undo would also pass on a page
    // that never changed.
    ASSERT_EQ(key(QStringLiteral("Side3"), "Objstr"), QStringLiteral("K1S3"));
    ASSERT_TRUE(form->findChild<QWidget *>(QStringLiteral("K1S3")));

    auto *undo = Tools1()->findChild<QToolButton *>(QStringLiteral("btnUndo"));
    ASSERT_TRUE(undo);
    undo->click();
    EXPECT_EQ(key(QStringLiteral("Side3"), "Objstr"), QString());
    EXPECT_FALSE(form->findChild<QWidget *>(QStringLiteral("K1S3")));
    EXPECT_EQ(fileBytes(project->projectFile()).toStdString(), before.toStdString());
}

TEST_F(SavedPagesWindow, TheOldSavedPageStaysUntilTheNewOneIsSaved)
{
    open();
    show(2);
    messages.answerInput(QStringLiteral("Midten"));
    saveFromPageList();
    ASSERT_EQ(listed(), QStringList({"Midten"}));
    const QString ini = SavedPagesDepotFolder() + QStringLiteral("Midten/Midten.ini");
    const QByteArray saved = fileBytes(ini);
    ASSERT_FALSE(saved.isEmpty());
    // A timeline of that name is in the way: "Ja" to replacing, the message, then "Annuller".
    ASSERT_TRUE(QDir().mkpath(SavedPagesDepotFolder() + QStringLiteral("Midten_2")));
    messages.answerInput(QStringLiteral("Midten"));
    messages.answerQuestion(true);
    messages.answerInput(std::nullopt);
    existingFmSavedPages()->Gem1->trigger();
    EXPECT_EQ(messages.texts(Kind::Information), QStringList({"Der eksisterer en tidslinie med dette navn!"}));
    EXPECT_EQ(listed(), QStringList({"Midten"}));
    // The name conflict is met after "Ja" to replacing, yet the old page must still be unchanged
    // byte for byte.
    EXPECT_EQ(fileBytes(ini), saved);

    // Replaced for real, the new one is whole and nothing is left beside it.
    QDir(SavedPagesDepotFolder() + QStringLiteral("Midten_2")).removeRecursively();
    messages.answerInput(QStringLiteral("Midten"));
    messages.answerQuestion(true);
    existingFmSavedPages()->Gem1->trigger();
    EXPECT_EQ(listed(), QStringList({"Midten"}));
    EXPECT_FALSE(fileBytes(ini).isEmpty());
    // Read from the disk, as a leftover working folder need not appear in the window's list.
    EXPECT_EQ(QDir(SavedPagesDepotFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Midten"}));
}

TEST_F(SavedPagesWindow, TheCommandsThatShowTheWindow)
{
    open();
    const std::pair<const char *, std::function<void()>> roads[] = {
        {"tool window button", [] { QTest::mouseClick(Tools1()->btnSavedPages, Qt::LeftButton); }},
        {"tool window menu", [] { Tools1()->miGemteSider->trigger(); }},
        {"page list", [] { fmSideliste()->Indstgemtside1->trigger(); }},
        {"main window hidden menu", [this] { MainMenuItem(form.get(), "gemteSider1")->trigger(); }},
    };
    for (const auto &[what, road] : roads) {
        SCOPED_TRACE(what);
        // Hidden before each command, so that being visible afterwards is that command's doing.
        // Before the first one the window may not exist yet.
        if (existingFmSavedPages())
            existingFmSavedPages()->hide();
        road();
        ASSERT_TRUE(existingFmSavedPages());
        EXPECT_TRUE(existingFmSavedPages()->isVisible());
        // The registry must hold this same window, whichever command showed it.
        EXPECT_EQ(toolWindow(QStringLiteral("TfmSavedPages")), existingFmSavedPages());
        EXPECT_EQ(existingFmSavedPages()->windowTitle(), QStringLiteral("Indsæt side med dobbeltklik"));
    }
}

} // namespace
} // namespace quorelle::test
