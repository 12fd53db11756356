// Inserting a page from the main window, on the three-page project of the page display:
// the Insert key through the new-page dialog (scripted), the callers without a dialog, the
// page-list files and the keys of `Siden`, and a page-list save that fails.

#include "editor/events/page_display_fixture.h"

#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/write_faults.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/page_change_picks.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/pages/page_change_picker.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/editing/insert_page_form.h"
#include "editor/mainwindow/editing/page_insert.h"
#include "editor/project/page_lists.h"
#include "editor/project/start_form.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace quorelle::test {
namespace {

using editor::PageInsertCaller;
using quorelle::test::FileSizeLimit;
using PageInsertKind = core::ScriptedDialogService::Kind;

const QString kNotEditing = QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"");
const QString kNotSaved = QStringLiteral("Siden blev ikke indsat, fordi sidelisten ikke kunne gemmes.");

struct PickingPictures : editor::PageInsertNeighbours
{
    PickingPictures() { editor::setPageInsertNeighbours(this); }
    ~PickingPictures() override { editor::setPageInsertNeighbours(nullptr); }
    bool PictureChoicePicking() override { return true; }
};

class PageInsertion : public PageDisplay
{
protected:
    void SetUp() override
    {
        PageDisplay::SetUp();
        // The page display's own neighbours, so following a link reaches the real insertion.
        editor::setShowPageNeighbours(nullptr);
    }
    void TearDown() override
    {
        editor::setModalRunner({});
        PageDisplay::TearDown();
    }

    /// What the author does in the new-page dialog: types `typed` over the proposed name
    /// (nothing keeps it), clicks the radio button `place`, then "Ok".
    void answer(std::optional<QString> typed, const char *place = "rbAfter")
    {
        author([this, typed, place](editor::TfmInsertPage *dialog) {
            existingPageOffered = !dialog->pnlExistingPage->isHidden();
            if (typed)
                dialog->edPagename->setText(*typed);
            QTest::mouseClick(dialog->findChild<QRadioButton *>(QLatin1String(place)), Qt::LeftButton);
            QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        });
    }
    void insertKey() { editor::MainMenuItem(form.get(), "IndstSide2")->trigger(); }
    /// The author's clicks and keys in the shown dialog; the dialog must be closed by them.
    void author(std::function<void(editor::TfmInsertPage *)> steps)
    {
        editor::setModalRunner([this, steps](QDialog *shown) {
            auto *dialog = qobject_cast<editor::TfmInsertPage *>(shown);
            if (!dialog) {
                ADD_FAILURE() << "not the new-page dialog";
                return int(QDialog::Rejected);
            }
            proposed << dialog->edPagename->text();
            // Modal as the program runs it, so no other window takes the keys meanwhile.
            dialog->setModal(true);
            dialog->show();
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog)) << "the dialog has the keys";
            steps(dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog->reject();
            }
            return dialog->result();
        });
    }

    QStringList names() const { return editor::pageList().lists.names; }
    QStringList numbers() const { return editor::pageList().lists.numbers; }
    QString siden(const QString &key) const
    {
        return form->ProjectIni().readString(QStringLiteral("Siden"), key, QStringLiteral("-"));
    }
    QByteArray file(const char *name) const
    {
        QFile in(project->dataFolder() + QStringLiteral("tekster/") + QLatin1String(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(none)");
    }
    QString maxOnDisk() const
    {
        return core::IniDocument(project->projectFile())
            .readString(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), QString());
    }

    QStringList proposed;
    bool existingPageOffered = false;
};

TEST_F(PageInsertion, InsertKeyPutsANamedPageLastAndShowsIt)
{
    open();
    show(1);
    answer(QStringLiteral("Intro"), "rbLast");
    insertKey();

    EXPECT_EQ(proposed, QStringList{QStringLiteral("Ny side")});
    EXPECT_FALSE(existingPageOffered);
    EXPECT_EQ(names(), (QStringList{"Forside", "Midte", "Sidst", "Intro", "Slut"}));
    EXPECT_EQ(numbers(), (QStringList{"1", "2", "3", "4", "1000000"}));
    EXPECT_EQ(siden(QStringLiteral("MaxSidetal")), QStringLiteral("4"));
    EXPECT_EQ(siden(QStringLiteral("4")), QStringLiteral("Side4"));
    EXPECT_EQ(file("sn.qtt"), QByteArray("Forside\r\nMidte\r\nSidst\r\nIntro\r\nSlut\r\n"));
    EXPECT_EQ(file("st.qtt"), QByteArray("1\r\n2\r\n3\r\n4\r\n1000000\r\n"));
    EXPECT_EQ(maxOnDisk(), QStringLiteral("4")) << "the project file is written";
    EXPECT_EQ(form->CurrentPage(), 4);
    EXPECT_EQ(form->CurrentPageIndex(), 3);
}

TEST_F(PageInsertion, BeforeTheCurrentPageMovesItDown)
{
    open(QStringLiteral("[Side5]\nObjstr=\n"));
    editor::EditorPageList &pages = editor::pageList();
    pages.lists.names = QStringList{"Forside", "Midte", "Sidst", "Femte", "Slut"};
    pages.lists.numbers = QStringList{"1", "2", "3", "5", "1000000"};
    pages.MaxPageNumber = 5;
    form->ProjectIni().writeInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), 5);
    show(5);
    ASSERT_EQ(form->CurrentPageIndex(), 3);

    answer(QStringLiteral("Ny"), "rbBefore");
    insertKey();
    EXPECT_EQ(numbers(), (QStringList{"1", "2", "3", "6", "5", "1000000"}));
    EXPECT_EQ(form->CurrentPage(), 6);
    EXPECT_EQ(form->CurrentPageIndex(), 3);
}

// Esc, "Annuller" or an emptied name: no page, whatever was typed or chosen.
TEST_F(PageInsertion, CancelOrAnEmptyNameInsertsNothing)
{
    using Steps = std::function<void(editor::TfmInsertPage *)>;
    const std::pair<const char *, Steps> cases[] = {
        {"Esc", [](editor::TfmInsertPage *dialog) {
             QTest::keyClicks(dialog->edPagename, QStringLiteral(" Kapitel"));
             QTest::mouseClick(dialog->rbLast, Qt::LeftButton);
             QTest::keyClick(dialog->rbLast, Qt::Key_Escape);
         }},
        {"Annuller", [](editor::TfmInsertPage *dialog) {
             QTest::keyClicks(dialog->edPagename, QStringLiteral(" Kapitel"));
             QTest::mouseClick(dialog->btnAbort, Qt::LeftButton);
         }},
        {"name emptied, then Ok", [](editor::TfmInsertPage *dialog) {
             dialog->edPagename->selectAll();
             QTest::keyClick(dialog->edPagename, Qt::Key_Delete);
             QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
         }},
    };
    for (const auto &[what, steps] : cases) {
        SCOPED_TRACE(what);
        open();
        show(2);
        author(steps);
        EXPECT_FALSE(editor::InsertNewPage(PageInsertCaller::General, QStringLiteral("Ny side"), true, false));
        EXPECT_EQ(proposed, QStringList{QStringLiteral("Ny side")});
        EXPECT_EQ(names(), (QStringList{"Forside", "Midte", "Sidst", "Slut"}));
        EXPECT_EQ(siden(QStringLiteral("MaxSidetal")), QStringLiteral("3"));
        EXPECT_EQ(siden(QStringLiteral("4")), QStringLiteral("-"));
        EXPECT_EQ(file("sn.qtt"), QByteArray("Forside\r\nMidte\r\nSidst\r\nSlut\r\n"));
        EXPECT_EQ(form->CurrentPage(), 2);
        form.reset();
        proposed.clear();
    }
}

// The places of the dialog, each chosen with a click and then Enter, from page 2 on the
// second line.
TEST_F(PageInsertion, DialogPlacesThePageWhereChosen)
{
    struct Case
    {
        const char *button;
        QStringList names;
        int line;
    };
    const Case cases[] = {
        {"rbFirst", {"Kapitel", "Forside", "Midte", "Sidst", "Slut"}, 0},
        {"rbBefore", {"Forside", "Kapitel", "Midte", "Sidst", "Slut"}, 1},
        {"rbAfter", {"Forside", "Midte", "Kapitel", "Sidst", "Slut"}, 2},
        {"rbLast", {"Forside", "Midte", "Sidst", "Kapitel", "Slut"}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        open();
        show(2);
        author([&c](editor::TfmInsertPage *dialog) {
            dialog->edPagename->selectAll();
            QTest::keyClicks(dialog->edPagename, QStringLiteral("Kapitel"));
            QTest::mouseClick(dialog->findChild<QRadioButton *>(QLatin1String(c.button)), Qt::LeftButton);
            QTest::keyClick(dialog->edPagename, Qt::Key_Return);
        });
        insertKey();
        EXPECT_EQ(names(), c.names);
        EXPECT_EQ(numbers().value(c.line), QStringLiteral("4"));
        EXPECT_EQ(form->CurrentPage(), 4);
        EXPECT_EQ(form->CurrentPageIndex(), c.line);
        form.reset();
    }
}

// Each insertion asks with a new dialog: the place chosen last time is not kept.
TEST_F(PageInsertion, EveryDialogOpensWithAfterTheCurrentPageChecked)
{
    open();
    show(1);
    QStringList checkedAtOpen;
    author([&checkedAtOpen](editor::TfmInsertPage *dialog) {
        for (QRadioButton *place : dialog->findChildren<QRadioButton *>())
            if (place->isChecked())
                checkedAtOpen << place->objectName();
        QTest::mouseClick(dialog->rbFirst, Qt::LeftButton);
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    insertKey();
    insertKey();
    EXPECT_EQ(checkedAtOpen, (QStringList{"rbAfter", "rbAfter"}));
    EXPECT_EQ(names(), (QStringList{"Ny side", "Ny side", "Forside", "Midte", "Sidst", "Slut"}));
}

// "Link til eksisterende side" makes no page: the author picks the page the object's click
// goes to instead.
TEST_F(PageInsertion, LinkingToAnExistingPageInsertsNoneAndPicksTheTarget)
{
    open();
    show(1);
    selectObject("K1S1");
    form->FollowLinkMode = true;
    QStringList shown;
    editor::setModalRunner([this, &shown](QDialog *dialog) {
        shown << QLatin1String(dialog->metaObject()->className());
        if (auto *insert = qobject_cast<editor::TfmInsertPage *>(dialog)) {
            insert->show();
            existingPageOffered = insert->pnlExistingPage->isVisible();
            QTest::mouseClick(insert->btnSideskift, Qt::LeftButton);
            return insert->result();
        }
        auto *picker = qobject_cast<editor::TfmSideskift *>(dialog);
        return picker ? PickPageChangeLine(picker, QStringLiteral("Sidst")) : int(QDialog::Rejected);
    });
    editor::ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
    EXPECT_EQ(shown, (QStringList{"quorelle::editor::TfmInsertPage", "quorelle::editor::TfmSideskift"}));
    EXPECT_TRUE(existingPageOffered);
    EXPECT_EQ(names(), (QStringList{"Forside", "Midte", "Sidst", "Slut"}));
    EXPECT_EQ(siden(QStringLiteral("MaxSidetal")), QStringLiteral("3"));
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("K1S1"), QStringLiteral("SkiftTil"), 0), 3);
}

// A name that would break a line of the page-list file is put on one line; a very long
// name is kept whole.
TEST_F(PageInsertion, TypedNamesReachTheListOnOneLine)
{
    struct Case
    {
        const char *what;
        QString typed;
        QString listed;
    };
    const QString longName(10000, QLatin1Char('x'));
    const Case cases[] = {
        {"line break and tab", QStringLiteral("\tKapitel\n2"), QStringLiteral("Kapitel 2")},
        {"10,000 characters", longName, longName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open();
        show(1);
        author([&c](editor::TfmInsertPage *dialog) {
            dialog->edPagename->setText(c.typed);
            QTest::mouseClick(dialog->rbLast, Qt::LeftButton);
            QTest::keyClick(dialog->rbLast, Qt::Key_Enter);
        });
        insertKey();
        EXPECT_EQ(names().value(3), c.listed);
        EXPECT_EQ(file("sn.qtt").count("\r\n"), 5);
        form.reset();
    }
}

TEST_F(PageInsertion, TheTemplateNameBecomesTheProposedName)
{
    open();
    show(1);
    answer(QStringLiteral("Auto123"), "rbLast");
    insertKey();
    EXPECT_EQ(names().value(3), QStringLiteral("Ny side"));

    // The task-template window asks nothing: its page takes the name it passes.
    proposed.clear();
    show(2);
    EXPECT_TRUE(editor::InsertNewPage(PageInsertCaller::TaskTemplate, QStringLiteral("Opgave"), false, false));
    EXPECT_TRUE(proposed.isEmpty());
    EXPECT_EQ(names(), (QStringList{"Forside", "Opgave", "Midte", "Sidst", "Ny side", "Slut"}));
    EXPECT_EQ(form->CurrentPage(), 5);
}

TEST_F(PageInsertion, PictureChoiceInsertsOnlyWhilePickingAndBeforeTheEnd)
{
    open();
    show(1);
    EXPECT_FALSE(editor::InsertNewPage(PageInsertCaller::PictureChoice, QStringLiteral("Billede"), true, false));
    EXPECT_EQ(siden(QStringLiteral("MaxSidetal")), QStringLiteral("3"));

    PickingPictures picking;
    EXPECT_TRUE(editor::InsertNewPage(PageInsertCaller::PictureChoice, QStringLiteral("Billede"), true, false));
    EXPECT_EQ(names(), (QStringList{"Forside", "Midte", "Sidst", "Billede", "Slut"}));
    EXPECT_TRUE(proposed.isEmpty());
    // Another caller meanwhile puts its page at the current page's place.
    show(2);
    EXPECT_TRUE(editor::InsertNewPage(PageInsertCaller::TaskTemplate, QStringLiteral("Opgave"), true, false));
    EXPECT_EQ(names().value(1), QStringLiteral("Opgave"));
}

TEST_F(PageInsertion, PageNumbersAreNeverGivenOutAgain)
{
    open();
    show(1);
    editor::DeletePage(true, 3);
    ASSERT_EQ(numbers(), (QStringList{"1", "2", "1000000"}));
    answer(QStringLiteral("Ny"), "rbLast");
    insertKey();
    EXPECT_EQ(numbers(), (QStringList{"1", "2", "4", "1000000"}));
    EXPECT_EQ(siden(QStringLiteral("MaxSidetal")), QStringLiteral("4"));
    EXPECT_EQ(siden(QStringLiteral("3")), QStringLiteral("-"));
}

TEST_F(PageInsertion, OutsideEditModeOrUnderTheStartWindowNothingIsAsked)
{
    open();
    show(1);
    answer(QStringLiteral("Ny"), "rbLast");
    form->setEditMode(false);
    insertKey();
    EXPECT_EQ(messages.texts(PageInsertKind::Information), QStringList{kNotEditing});
    EXPECT_TRUE(proposed.isEmpty());
    EXPECT_EQ(siden(QStringLiteral("MaxSidetal")), QStringLiteral("3"));

    form->setEditMode(true);
    editor::StartForm()->show();
    insertKey();
    EXPECT_TRUE(proposed.isEmpty());
    EXPECT_EQ(messages.texts(PageInsertKind::Information).size(), 1);
    EXPECT_EQ(siden(QStringLiteral("MaxSidetal")), QStringLiteral("3"));
}

// Following a link that points nowhere yet offers the dialog with the existing-page choice
// and links the object to the page made.
TEST_F(PageInsertion, FollowingAnEmptyLinkInsertsThePageItLinksTo)
{
    open();
    show(1);
    selectObject("K1S1");
    form->FollowLinkMode = true;
    answer(std::nullopt, "rbAfter");
    editor::ChangePageOnEvent(QStringLiteral("ObjektKlikSideskift"));
    EXPECT_EQ(proposed, QStringList{QStringLiteral("Side_K1S1")});
    EXPECT_TRUE(existingPageOffered);
    EXPECT_EQ(names(), (QStringList{"Forside", "Side_K1S1", "Midte", "Sidst", "Slut"}));
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("K1S1"), QStringLiteral("SkiftTil"), 0), 4);
    EXPECT_EQ(form->CurrentPage(), 4);
}

// Either list file failing to save leaves the keys, the lists and both files as they were.
TEST_F(PageInsertion, AFailedListSaveLeavesKeysAndFilesAsTheyWere)
{
    for (const char *blocked : {"sn.qtt", "st.qtt"}) {
        SCOPED_TRACE(blocked);
        open();
        show(2);
        const QByteArray namesBefore = file("sn.qtt");
        const QByteArray numbersBefore = file("st.qtt");
        // A folder where the file should be cannot be replaced by a file.
        const QString path = project->dataFolder() + QStringLiteral("tekster/") + QLatin1String(blocked);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkpath(path));

        answer(QStringLiteral("Ny"), "rbLast");
        insertKey();
        // One message, once the key is handled: that the page is not there, and why.
        QCoreApplication::processEvents();
        const QStringList told = messages.texts(PageInsertKind::Warning);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().startsWith(kNotSaved + QStringLiteral("\n\n"))) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(QStringLiteral("Filen kunne ikke gemmes"))
                    || told.first().contains(QStringLiteral("Mappen må ikke skrives i."))
                    || told.first().contains(QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?")))
            << told.first().toStdString();
        EXPECT_EQ(siden(QStringLiteral("MaxSidetal")), QStringLiteral("3"));
        EXPECT_EQ(siden(QStringLiteral("4")), QStringLiteral("-"));
        EXPECT_EQ(maxOnDisk(), QStringLiteral("3"));
        EXPECT_EQ(editor::pageList().MaxPageNumber, 3);
        EXPECT_EQ(names(), (QStringList{"Forside", "Midte", "Sidst", "Slut"}));
        if (qstrcmp(blocked, "sn.qtt") != 0)
            EXPECT_EQ(file("sn.qtt"), namesBefore);
        if (qstrcmp(blocked, "st.qtt") != 0)
            EXPECT_EQ(file("st.qtt"), numbersBefore);
        EXPECT_EQ(form->CurrentPage(), 2);
        EXPECT_FALSE(editor::InsertNewPage(PageInsertCaller::TaskTemplate, QStringLiteral("Opgave"), true, false));
        QCoreApplication::processEvents();
        // The project file was written meanwhile, so that spell is over: a new refusal is told
        // again, again with its reason, never as a bare second box.
        for (const QString &message : messages.texts(PageInsertKind::Warning))
            EXPECT_TRUE(message.startsWith(kNotSaved + QStringLiteral("\n\nDet, du har lavet, kunne ikke gemmes i filen:")))
                << message.toStdString();
        form.reset();
        messages.reset();
    }
}

// "Ny side" on a drive that is full, after an earlier failure's message was shown: that
// message promised the work would be written later, which is not true of a page never made,
// so each refusal is told, shortened to what and why while the drive stays full.
TEST_F(PageInsertion, ARefusalInsideASpellOfFailuresIsStillTold)
{
    open();
    show(2);
    auto full = std::make_unique<FileSizeLimit>(16);
    ASSERT_TRUE(full->active());
    for (int refusal = 1; refusal <= 2; ++refusal) {
        SCOPED_TRACE(refusal);
        answer(QStringLiteral("Ny"), "rbLast");
        insertKey();
        QCoreApplication::processEvents();
        QStringList refusals;
        for (const QString &message : messages.texts(PageInsertKind::Warning))
            if (message.startsWith(kNotSaved + QStringLiteral("\n\n")))
                refusals << message;
        ASSERT_EQ(refusals.size(), refusal) << "every refusal is told";
        EXPECT_TRUE(refusals.last().contains(QStringLiteral("Der er ikke plads på drevet."))) << refusals.last().toStdString();
        EXPECT_EQ(names(), (QStringList{"Forside", "Midte", "Sidst", "Slut"}));
    }
    full.reset();
    core::ResetWriteFailures();
}

} // namespace
} // namespace quorelle::test
