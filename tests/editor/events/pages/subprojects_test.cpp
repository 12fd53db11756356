/*
 * Creates, links, opens and leaves sub-projects on a fake main window whose project files are
 * real. Answers to dialogs are queued before a command runs; the command is then started by its
 * click function or by a button on the link panel, and its result is read from the files, the
 * project's keys and the recorded dialogs. The selection and actionEditorState().ActionKey decide
 * which link a command writes or follows, so they have to be set first. The way back to the parent
 * is a stack in the settings, which outlives a project and is therefore erased around each test.
 */
#include "editor/events/pages/subprojects.h"

#include "core/base/scripted_dialog_service.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/write_faults.h"
#include "editor/events/action_writers.h"
#include "editor/events/status_form.h"
#include "editor/fake_main_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

// Settings section of the stack. Its key "level" holds the depth, and the keys "0", "1" and so on
// hold the projects to return to, outermost first: at level 2 both "0" and "1" are filled.
const QString kLevel = QStringLiteral("QTB_level");
using SubprojectsKind = core::ScriptedDialogService::Kind;

/// A project "Prove" with a page 1, a button K1S1 and a standard background picture.
class Subprojects : public ::testing::Test
{
protected:
    // [AB] is given only its size, and [ScreenRes] and [SideskiftPile] are left out on purpose:
    // the test of the new project's contents checks what becomes of missing keys and of missing
    // sections.
    Subprojects()
        : main(QStringLiteral("[Projekt]\nMainformHeight=700\nTotalScreen=0\n[StandardSiden]\nForeColor=255\n"
                              "[AB]\nsize=40\n[Side1]\nObjstr= K1S1\n"))
    {
        main.addObject(QStringLiteral("K1S1"));
        status = fmStatus();
        // This state is shared by the whole process. An ActionKey left by an earlier test would
        // give a command a link row where the test expects none.
        actionEditorState() = ActionEditorState();
        core::SettingsIni().eraseSection(kLevel);
        main.project().writeDataFile(QStringLiteral("billeder/StandardbackImage.png"), "standard");
    }
    ~Subprojects() override { core::SettingsIni().eraseSection(kLevel); }

    /// Selects an object by name, or the page for nullptr.
    void select(const char *name = nullptr)
    {
        // Sets the control directly, without a click. The tag is emptied with it, so nothing of an
        // earlier selection stays beside the new one.
        main.SelectObject().Ctrl = name ? main.widget().findChild<QWidget *>(QLatin1String(name)) : main.Siden();
        main.SelectObject().sTag.clear();
    }
    QString dataFile(const QString &name) const { return main.project().dataFolder() + name; }
    /// The main project file as it is on disk.
    core::IniDocument mainOnDisk() const { return core::IniDocument(main.project().projectFile()); }
    /// A button of the link panel; the test fails without it.
    QPushButton &panelButton(const char *name) const
    {
        auto *button = status->findChild<QPushButton *>(QLatin1String(name));
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }

    test::FakeMainWindow main;
    core::ScopedScriptedDialogs dialogs;
    // Borrowed from fmStatus(); the fixture does not delete it.
    TfmStatus *status = nullptr;
};

// Only letters and digits survive, and a letter that follows something dropped becomes a capital.
// "ærø-kort" keeps its small first letter and gives "ærøKort", while "../../etc/x" begins with
// dropped characters and gives "EtcX", so dots and slashes never become part of the path. From
// "-_. !" nothing is left, and no file is made.
TEST_F(Subprojects, TypedNameIsCleanedAndAnEmptyResultEndsTheCommand)
{
    const struct
    {
        const char *typed, *file;
    } cases[] = {{"Mit projekt 2", "MitProjekt2.qtp"},
                 {"ærø-kort", "ærøKort.qtp"},
                 {"../../etc/x", "EtcX.qtp"},
                 {"-_. !", nullptr}};
    for (const auto &c : cases) {
        // Only files are listed, so a folder made for the sub-project does not disturb the count.
        // QDir sorts by name, which makes the two lists comparable as they stand.
        const QStringList before = QDir(main.project().dataFolder()).entryList(QDir::Files);
        dialogs.answerInput(QString::fromUtf8(c.typed));
        btnCreateSubprojectClick();
        const QStringList after = QDir(main.project().dataFolder()).entryList(QDir::Files);
        if (c.file) {
            EXPECT_EQ(after.size(), before.size() + 1) << c.typed;
            EXPECT_TRUE(QFileInfo::exists(dataFile(QString::fromUtf8(c.file)))) << c.typed;
        } else {
            EXPECT_EQ(after, before) << c.typed;
        }
    }
    // None of the cleaned names existed before, so the question about an existing project must not
    // appear.
    EXPECT_TRUE(dialogs.texts(SubprojectsKind::Question).isEmpty());
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Projekt - navn"));
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Skriv!!"));
    // Nothing is linked or opened without a link row.
    EXPECT_EQ(main.ProjectName(), QStringLiteral("Prove"));
}

TEST_F(Subprojects, NewSubprojectTakesTheMainProjectsLookInOrderAndItsStandardPicture)
{
    main.project().writeDataFile(QStringLiteral("Lille/billeder/StandardbackImage.bmp"), "own");
    main.project().writeDataFile(QStringLiteral("billeder/StandardbackImage.bmp"), "main");
    dialogs.answerInput(QStringLiteral("lille"));
    btnCreateSubprojectClick();
    const core::IniDocument sub(dataFile(QStringLiteral("lille.qtp")));
    // Key order is part of the check: first the keys copied from the main project in its own
    // order, then the two that creation adds.
    EXPECT_EQ(sub.readSection(QStringLiteral("Projekt")),
              (QStringList{QStringLiteral("MainformHeight"), QStringLiteral("TotalScreen"), QStringLiteral("Navn"),
                           QStringLiteral("Subproject")}));
    EXPECT_EQ(sub.readInteger(QStringLiteral("Projekt"), QStringLiteral("MainformHeight"), 0), 700);
    // The fallback is the opposite of the expected value, here and in the other reads, so a
    // missing key cannot pass for a copied one.
    EXPECT_FALSE(sub.readBool(QStringLiteral("Projekt"), QStringLiteral("TotalScreen"), true));
    EXPECT_EQ(sub.readString(QStringLiteral("Projekt"), QStringLiteral("Navn"), QString()), QStringLiteral("lille"));
    EXPECT_TRUE(sub.readBool(QStringLiteral("Projekt"), QStringLiteral("Subproject"), false));
    // The size comes from the main project, and the two colours are filled in although the main
    // project has none. Sections missing altogether, checked further down, are not created.
    EXPECT_EQ(sub.readSection(QStringLiteral("AB")),
              (QStringList{QStringLiteral("size"), QStringLiteral("LColor"), QStringLiteral("RColor")}));
    EXPECT_EQ(sub.readInteger(QStringLiteral("AB"), QStringLiteral("size"), 0), 40);
    EXPECT_EQ(sub.readInteger(QStringLiteral("AB"), QStringLiteral("LColor"), 0), 0x804000);
    EXPECT_EQ(sub.readSection(QStringLiteral("StandardSiden")), QStringList{QStringLiteral("ForeColor")});
    EXPECT_EQ(sub.readInteger(QStringLiteral("StandardSiden"), QStringLiteral("ForeColor"), 0), 255);
    EXPECT_FALSE(sub.sectionExists(QStringLiteral("ScreenRes")));
    EXPECT_FALSE(sub.sectionExists(QStringLiteral("SideskiftPile")));
    // The pictures folder is the sub-project's; a picture it has is kept.
    QFile png(dataFile(QStringLiteral("lille/billeder/StandardbackImage.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // These are the bytes the fixture's constructor wrote for the main project's picture.
    EXPECT_EQ(png.readAll(), QByteArray("standard"));
}

TEST_F(Subprojects, NoToAnExistingNameAsksAgainAndYesWritesIntoIt)
{
    main.project().writeDataFile(QStringLiteral("Quiz.qtp"), "[Projekt]\r\nEgen=1\r\n");
    // The queue is used in this order: name, no, the same name again, yes. That unusedAnswers()
    // ends at 0 proves that the no led back to the name and did not end the command.
    dialogs.answerInput(QStringLiteral("Quiz"));
    dialogs.answerQuestion(false);
    dialogs.answerInput(QStringLiteral("Quiz"));
    dialogs.answerQuestion(true);
    btnCreateSubprojectClick();
    ASSERT_EQ(dialogs.texts(SubprojectsKind::Question).size(), 2);
    EXPECT_EQ(dialogs.texts(SubprojectsKind::Question).first(), QStringLiteral("Der eksisterer et projekt med det navn. Skal det åbnes??"));
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
    const core::IniDocument sub(dataFile(QStringLiteral("Quiz.qtp")));
    // The existing file is added to, not replaced: its own key survives beside the name and the
    // copied look.
    EXPECT_TRUE(sub.readBool(QStringLiteral("Projekt"), QStringLiteral("Egen"), false));
    EXPECT_EQ(sub.readString(QStringLiteral("Projekt"), QStringLiteral("Navn"), QString()), QStringLiteral("Quiz"));
    EXPECT_EQ(sub.readInteger(QStringLiteral("Projekt"), QStringLiteral("MainformHeight"), 0), 700);

    // No and then a cancelled name leaves the existing file as it was.
    main.project().writeDataFile(QStringLiteral("Andet.qtp"), "[Projekt]\r\nEgen=1\r\n");
    dialogs.answerInput(QStringLiteral("Andet"));
    dialogs.answerQuestion(false);
    // nullopt stands for a cancelled dialog. A yes would have written Navn, so its absence shows
    // that the file was left alone.
    dialogs.answerInput(std::nullopt);
    btnCreateSubprojectClick();
    EXPECT_FALSE(core::IniDocument(dataFile(QStringLiteral("Andet.qtp"))).valueExists(QStringLiteral("Projekt"), QStringLiteral("Navn")));
}

TEST_F(Subprojects, PanelOfThePageLinksThePageAndOpensTheSubproject)
{
    select();
    // The selection comes first, then the link button, which chooses the row by itself; the tests
    // that call the edit function directly set ActionKey by hand instead.
    QTest::mouseClick(status->button(QStringLiteral("btnLinkSV")), Qt::LeftButton);
    dialogs.answerInput(QStringLiteral("Side projekt"));
    panelButton("btnCreateSubProject").click();
    // Read from disk, because by now the sub-project is open and main.ProjectIni() is that
    // project's.
    const core::IniDocument saved = mainOnDisk();
    // The link is stored with the folder part and a backslash, using the cleaned name: "Side
    // projekt" has become SideProjekt.
    EXPECT_EQ(saved.readString(QStringLiteral("Side1"), QStringLiteral("SideVis_2P"), QString()),
              QStringLiteral("Prove\\SideProjekt.qtp"));
    EXPECT_EQ(saved.readInteger(QStringLiteral("Side1"), QStringLiteral("SideVisSkiftTil"), 0), -1);
    EXPECT_FALSE(saved.valueExists(QStringLiteral("K1S1"), QStringLiteral("MK_2P")));
    EXPECT_EQ(main.ProjectName(), QStringLiteral("SideProjekt"));
    EXPECT_EQ(main.ProjectExt(), QStringLiteral(".qtp"));
}

TEST_F(Subprojects, PanelOfTheClickRowLinksTheObjectInPlaceOfItsVideo)
{
    main.ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("ExVideoIV"), QStringLiteral("film.mp4"));
    select("K1S1");
    QTest::mouseClick(status->button(QStringLiteral("btnLinkMK")), Qt::LeftButton);
    dialogs.answerInput(QStringLiteral("Under"));
    panelButton("btnCreateSubProject").click();
    const core::IniDocument saved = mainOnDisk();
    EXPECT_EQ(saved.readString(QStringLiteral("K1S1"), QStringLiteral("MK_2P"), QString()), QStringLiteral("Prove\\Under.qtp"));
    EXPECT_EQ(saved.readInteger(QStringLiteral("K1S1"), QStringLiteral("SkiftTil"), 0), -1);
    // The object's click action is replaced, not added to: the video key set at the start is gone
    // once the link is written.
    EXPECT_FALSE(saved.valueExists(QStringLiteral("K1S1"), QStringLiteral("ExVideoIV")));
    EXPECT_FALSE(saved.valueExists(QStringLiteral("Side1"), QStringLiteral("SideVis_2P")));
    EXPECT_EQ(main.ProjectName(), QStringLiteral("Under"));
}

TEST_F(Subprojects, EditOpensOnlyAnExistingPackedProject)
{
    select("K1S1");
    actionEditorState().ActionKey = QStringLiteral("LinkMK");
    // The file exists but is no project, so the command ends without a word. The second half has
    // the right extension and no file, and that is what brings the message.
    main.ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("ExeFile"), QStringLiteral("manual.pdf"));
    main.project().writeDataFile(QStringLiteral("manual.pdf"), "x");
    btnEditSubprojectClick();
    EXPECT_TRUE(dialogs.texts(SubprojectsKind::Information).isEmpty());
    EXPECT_EQ(SubprojectLevel(), 0);

    main.ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("ExeFile"), QStringLiteral("Mangler.qtp"));
    btnEditSubprojectClick();
    EXPECT_EQ(dialogs.texts(SubprojectsKind::Information), QStringList{QStringLiteral("Underprojektet eksisterer ikke.")});
    EXPECT_EQ(SubprojectLevel(), 0);
    EXPECT_EQ(main.ProjectName(), QStringLiteral("Prove"));
}

TEST_F(Subprojects, TwoLevelsDownTheStackHoldsTheWayBack)
{
    const QString top = main.project().projectFile();
    main.project().writeDataFile(QStringLiteral("Sub.qtp"), "[Projekt]\r\nSubproject=1\r\n");
    select("K1S1");
    actionEditorState().ActionKey = QStringLiteral("LinkMK");
    main.ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("ExeFile"), QStringLiteral("Sub.qtp"));
    panelButton("btnEditSubProject").click();
    ASSERT_EQ(main.ProjectName(), QStringLiteral("Sub"));
    // Taken while Sub is open, because ProjectFolder() follows the open project.
    const QString middle = main.ProjectFolder() + QStringLiteral("Sub.qtp");
    main.project().writeDataFile(QStringLiteral("Sub/Dyb.qtp"), "[Projekt]\r\nSubproject=1\r\n");

    // The page's link in the sub-project, with a folder part this time.
    select();
    actionEditorState().ActionKey = QStringLiteral("LinkSV");
    // The file lies in Sub's own data folder. A link with the folder part, "Sub\Dyb.qtp", has to
    // lead there just as the bare file name did one level up.
    main.ProjectIni().writeString(core::pageSection(main.CurrentPage()), QStringLiteral("ExeFile"), QStringLiteral("Sub\\Dyb.qtp"));
    btnEditSubprojectClick();
    ASSERT_EQ(main.ProjectName(), QStringLiteral("Dyb"));
    EXPECT_EQ(SubprojectLevel(), 2);
    // Wrapped in QFileInfo so that the same file compares equal even if the two paths are spelled
    // differently.
    EXPECT_EQ(QFileInfo(core::SettingsIni().readString(kLevel, QStringLiteral("0"), QString())), QFileInfo(top));
    EXPECT_EQ(QFileInfo(core::SettingsIni().readString(kLevel, QStringLiteral("1"), QString())), QFileInfo(middle));

    EXPECT_TRUE(OpenParentProject());
    EXPECT_EQ(main.ProjectName(), QStringLiteral("Sub"));
    EXPECT_EQ(SubprojectLevel(), 1);
    // Going up removes the entry that was used. After the second step only "level" is left in the
    // section.
    EXPECT_FALSE(core::SettingsIni().valueExists(kLevel, QStringLiteral("1")));
    EXPECT_TRUE(OpenParentProject());
    EXPECT_EQ(main.ProjectName(), QStringLiteral("Prove"));
    EXPECT_EQ(SubprojectLevel(), 0);
    EXPECT_EQ(core::SettingsIni().readSection(kLevel), QStringList{QStringLiteral("level")});
}

TEST_F(Subprojects, StackNamingAMissingProjectIsReportedAndTheLevelLowered)
{
    // A level of 2 with just entry "1" filled. The first call reads that entry, finds no project
    // and lowers the level to 1; the next finds entry "0" missing and brings it to 0, and one more
    // must not take it below that.
    core::SettingsIni().writeInteger(kLevel, QStringLiteral("level"), 2);
    core::SettingsIni().writeString(kLevel, QStringLiteral("1"), main.project().folder() + QStringLiteral("borte.qtb"));
    EXPECT_FALSE(OpenParentProject());
    EXPECT_EQ(dialogs.texts(SubprojectsKind::Information).size(), 1);
    EXPECT_EQ(SubprojectLevel(), 1);
    EXPECT_EQ(main.ProjectName(), QStringLiteral("Prove"));
    // Nothing stored at all: the level stays at 0.
    EXPECT_FALSE(OpenParentProject());
    EXPECT_FALSE(OpenParentProject());
    EXPECT_EQ(SubprojectLevel(), 0);
}

} // namespace

TEST_F(Subprojects, ASubprojectThatCannotBeWrittenIsNeitherLinkedNorOpened)
{
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const QString dataFolder = main.project().dataFolder();
    // Only the data folder loses its write permission. The project's own folder keeps it, so that
    // the failure comes from the sub-project's file and not from saving the link.
    QFile::setPermissions(main.project().folder(), readOnly | QFileDevice::WriteOwner);
    QFile::setPermissions(dataFolder, readOnly);
    const QStringList keysBefore = main.ProjectIni().readSection(QStringLiteral("K1S1"));
    const QByteArray fileBefore = main.project().projectFileBytes();
    select("K1S1");
    actionEditorState().ActionKey = QStringLiteral("LinkMK");
    dialogs.answerInput(QStringLiteral("Lille"));
    {
        test::FilePermissionsApply permissions;
        if (!permissions.active()) {
            // The skip leaves the test at once, so the permission has to be given back before it.
            QFile::setPermissions(dataFolder, readOnly | QFileDevice::WriteOwner);
            GTEST_SKIP() << "file permissions cannot be made to apply here";
        }
        panelButton("btnCreateSubProject").click();
    }
    // Restored before the checks, because a failed ASSERT returns early and a folder without write
    // permission could not be emptied afterwards.
    QFile::setPermissions(dataFolder, readOnly | QFileDevice::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Lille.qtp"))));
    // Compared both in memory and on disk: a link set before the write was known to have worked
    // would show in one of them.
    EXPECT_EQ(main.ProjectIni().readSection(QStringLiteral("K1S1")), keysBefore);
    EXPECT_EQ(main.project().projectFileBytes(), fileBefore);
    EXPECT_EQ(main.ProjectName(), QStringLiteral("Prove")) << "nothing was opened";
    const QStringList warnings = dialogs.texts(SubprojectsKind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("Underprojektet kunne ikke gemmes: ")));
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("Lille.qtp")));
}
