/*
 * Tests how the editor's link panel stores, replaces and removes links, copies actions and sounds
 * between objects, edits effects and gives buttons pictures. LinkPanel builds a project on disk
 * with a fake main window and scripted dialogs; the derived fixtures add their own ini text or a
 * button with a local thumbnail server. A test selects a target, queues the dialog answers, runs
 * the command and usually reads the project file back from disk. The status form, action state,
 * settings and neighbour hooks are reached through free functions and outlive a test, so what a
 * test changes there has to be reset.
 */
#include "editor/events/link_panel.h"

#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/shell_link.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/effect_list.h"
#include "editor/events/status_form.h"
#include "editor/events/timeline_picker.h"
#include "editor/fake_main_window.h"
#include "editor/project/pstyle_form.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "editor/common/editor_window_neighbours.h"
#include "support/image_bytes.h"

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

/// A page 1 with a button K1S1 and pictures B1S1 and B2S1 on a project on disk.
class LinkPanel : public ::testing::Test
{
protected:
    // The ini text goes to main in the initialiser list, so a derived fixture has to pass its
    // starting keys through this constructor; by the time its own body runs, the project has been
    // built and the status form reset.
    explicit LinkPanel(const QString &ini = QString()) : main(ini)
    {
        // These names serve twice: select() finds the widget by them, and the tests use the same
        // text as the section name in the project file.
        for (const char *name : {"K1S1", "B1S1", "B2S1"})
            main.addObject(QLatin1String(name));
        // The form comes from a function and is not deleted here, so a tab or action key chosen by
        // an earlier test would still be set. Both are put back to a known start for each test.
        status = fmStatus();
        status->PageControl1->setCurrentIndex(0);
        actionEditorState() = ActionEditorState();
        // The sound folder is created up front. DataFolder() is joined to names without a
        // separator throughout, so its result has to end in one.
        QDir().mkpath(main.DataFolder() + QStringLiteral("lyd"));
    }
    // Hiding the prompt is also what carries out a pending copy, see the CopyActions tests. The
    // destructor body runs before the members are destroyed, so main still exists if that happens.
    ~LinkPanel() override { fmTransmitEvent()->hide(); }

    // Makes the named object the target of the next command. findChild gives null for a name the
    // constructor or a derived fixture did not add, and that null would then be the selection, so
    // the spelling must match exactly.
    void select(const char *name)
    {
        main.SelectObject().Ctrl = main.widget().findChild<QWidget *>(QLatin1String(name));
        main.SelectObject().sTag.clear();
    }
    // Makes the page itself the target. Commands run after this read and write the section Side1
    // instead of an object's section.
    void selectPage()
    {
        main.SelectObject().Ctrl = main.Siden();
        main.SelectObject().sTag.clear();
    }
    /// The key as written to the project file on disk.
    QString onDisk(const QString &section, const char *key) const
    {
        return core::IniDocument(main.project().projectFile())
            .readString(section, QLatin1String(key), QStringLiteral("<none>"));
    }
    // Writes a file below the data folder and returns the path to check later. The path may have
    // folders in it, as in "Sub/billeder/a.png". The default content is one byte, enough where a
    // test asks just whether the file is there.
    QString dataFile(const QString &relative, const QByteArray &content = "x") const
    {
        return main.project().writeDataFile(relative, content);
    }
    // Sets the key both in memory and on disk, so that the command under test and onDisk() start
    // from the same value. The helpers with ASSERT return void because the macro leaves by a plain
    // return; that ends the helper, not the test that called it.
    void writeAndSave(const QString &section, const char *key, const QString &value)
    {
        main.ProjectIni().writeString(section, QLatin1String(key), value);
        ASSERT_TRUE(main.ProjectIni().updateFile());
    }
    // click() runs the button's slot before it returns and needs neither a visible form nor a
    // mouse position. Dialog answers must therefore be queued before this call, and results can be
    // checked right after it.
    void clickPanel(const char *name)
    {
        auto *button = status->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // Declared first, so it is built before the dialogs and destroyed after them.
    test::FakeMainWindow main;
    // Answers are queued by kind: question, input, open file and folder. A test that ends with
    // unusedAnswers() equal to 0 shows that each queued answer was asked for; std::nullopt as an
    // answer means the user cancelled.
    core::ScopedScriptedDialogs dialogs;
    TfmStatus *status = nullptr;
};

// ---- Removing a link -------------------------------------------------------------------

TEST_F(LinkPanel, RemovalKeepsAFileAnotherKeyStillNames)
{
    // Two keys name one file in different case, "Manual.pdf" and "manual.PDF". The file counts as
    // shared, so removing the first link must delete its keys and leave the file for the second.
    const QString file = dataFile(QStringLiteral("Manual.pdf"));
    writeAndSave(QStringLiteral("K1S1"), "ExeFile", QStringLiteral("Manual.pdf"));
    // ExecuteFromDest is "0" for a target that was copied into the project and "1" for one used
    // where it lies. Only a copied file is a candidate for deletion with its link, so the tests of
    // file removal set "0".
    writeAndSave(QStringLiteral("K1S1"), "ExecuteFromDest", QStringLiteral("0"));
    writeAndSave(QStringLiteral("B1S1"), "ExeFile", QStringLiteral("manual.PDF"));
    EXPECT_TRUE(IsLinkFileShared(QStringLiteral("Manual.pdf")));
    dialogs.answerQuestion(true);
    EXPECT_TRUE(RemoveObjectLink(QStringLiteral("K1S1")));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("<none>"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExecuteFromDest"), QStringLiteral("<none>"));
    // The other object's link keeps its own spelling; removal does not rewrite it.
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ExeFile"), QStringLiteral("manual.PDF"));
}

TEST_F(LinkPanel, RemovalOfACopiedPackedProjectDeletesItAndItsDataFolder)
{
    const QString packed = dataFile(QStringLiteral("Sub.qtp"));
    const QString inner = dataFile(QStringLiteral("Sub/billeder/a.png"));
    writeAndSave(QStringLiteral("K1S1"), "ExeFile", QStringLiteral("Sub.qtp"));
    writeAndSave(QStringLiteral("K1S1"), "ExecuteFromDest", QStringLiteral("0"));
    EXPECT_FALSE(IsLinkFileShared(QStringLiteral("Sub.qtp")));
    dialogs.answerQuestion(true);
    EXPECT_TRUE(RemoveObjectLink(QStringLiteral("K1S1")));
    EXPECT_FALSE(QFile::exists(packed));
    EXPECT_FALSE(QFile::exists(inner));
    EXPECT_FALSE(QDir(main.DataFolder() + QStringLiteral("Sub")).exists());
    // The data folder itself has to survive, since Sub/ is deleted from inside it.
    EXPECT_TRUE(QDir(main.DataFolder()).exists());
}

// Same files as above, but B1S1 links to the packed project as well. Sharing must protect the data
// folder along with the file, or the remaining link would open a project without its data.
TEST_F(LinkPanel, RemovalKeepsAPackedProjectsDataFolderAnotherLinkStillUses)
{
    const QString packed = dataFile(QStringLiteral("Sub.qtp"));
    const QString inner = dataFile(QStringLiteral("Sub/billeder/a.png"));
    for (const char *object : {"K1S1", "B1S1"}) {
        writeAndSave(QLatin1String(object), "ExeFile", QStringLiteral("Sub.qtp"));
        writeAndSave(QLatin1String(object), "ExecuteFromDest", QStringLiteral("0"));
    }
    dialogs.answerQuestion(true);
    EXPECT_TRUE(RemoveObjectLink(QStringLiteral("K1S1")));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("<none>"));
    EXPECT_TRUE(QFile::exists(packed));
    EXPECT_TRUE(QFile::exists(inner));
}

/// A linked file or packed project named like one of the project's own folders.
struct OwnFolderName
{
    // "lyd.qtp" has the base name "lyd", which is also the project's sound folder; that collision
    // is what the cases are about.
    const char *name;   // the file chosen or the link stored
    const char *action; // "remove" a stored link, "link" a chosen file, "link+remove"
};

// Inherits the project from LinkPanel and takes the name and the action from the parameter, so
// each case runs on a project of its own.
class LinkNamedLikeAProjectFolder : public LinkPanel, public ::testing::WithParamInterface<OwnFolderName>
{
};

// The data folder of a packed project is found from its base name, so a link to lyd.qtp would lead
// to lyd/, where the project keeps its own sounds. Removing such a link must not delete that
// folder, and copying such a file in must not write into it.
TEST_P(LinkNamedLikeAProjectFolder, LeavesTheProjectsOwnFilesAlone)
{
    const OwnFolderName c = GetParam();
    const QString action = QLatin1String(c.action);
    const QString name = QLatin1String(c.name);
    // The contents are compared at the end and not just the existence of the files, because a copy
    // written over one of them would leave a file of the same name behind.
    const QByteArray own = "the project's own";
    const QStringList ownFiles = {dataFile(QStringLiteral("lyd/K1S1.wav"), own),
                                  dataFile(QStringLiteral("billeder/B1S1.png"), own),
                                  dataFile(QStringLiteral("tekster/T1S1.txt"), own)};
    select("K1S1");
    actionEditorState().ActionKey = QStringLiteral("LinkMK");
    QTemporaryDir elsewhere;
    // A removal case plants the link directly in the ini. The other cases let the panel create it,
    // so that the name the panel picks is tested too.
    if (action == QLatin1String("remove")) {
        dataFile(name);
        writeAndSave(QStringLiteral("K1S1"), "ExeFile", name);
        writeAndSave(QStringLiteral("K1S1"), "ExecuteFromDest", QStringLiteral("0"));
    } else {
        QDir(elsewhere.path()).mkpath(QStringLiteral("billeder"));
        QFile chosen(elsewhere.filePath(name));
        ASSERT_TRUE(chosen.open(QIODevice::WriteOnly));
        chosen.write("chosen");
        chosen.close();
        // This picture has the same relative path as the project's own billeder/B1S1.png. If the
        // data of billeder.qtp were unpacked under its original name, it would land on top of that
        // file.
        QFile theirs(elsewhere.filePath(QStringLiteral("billeder/B1S1.png")));
        ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
        theirs.write("the packed project's");
        theirs.close();
        dialogs.answerOpenFile(elsewhere.filePath(name));
        dialogs.answerQuestion(false); // copied into the project
        clickPanel("btnFindFile");
        const QString stored = onDisk(QStringLiteral("K1S1"), "ExeFile");
        // Compared in lower case so that a mere change of case, such as "Billeder.qtp", does not
        // pass as a new name. The chosen file must get a name that differs from the reserved one.
        EXPECT_NE(stored.toLower(), name.toLower());
        EXPECT_EQ(test::fileBytes(main.DataFolder() + stored), QByteArray("chosen"));
        // The data has to follow the new name. If the copy were stored as "n.qtp", its picture
        // would be expected at "n/B1S1.png", because that is where the stored link will look for
        // it.
        if (name.endsWith(QLatin1String(".qtp")))
            EXPECT_EQ(test::fileBytes(main.DataFolder() + QFileInfo(stored).completeBaseName() +
                                      QStringLiteral("/B1S1.png")),
                      QByteArray("the packed project's"))
                << "the packed project's data lies beside its copy, under the copy's name";
    }
    // In a "link+remove" case this removes the link the panel has just made under its substitute
    // name, so creating and removing are checked against the same files.
    if (action != QLatin1String("link")) {
        dialogs.answerQuestion(true);
        clickPanel("btnSletLink");
        EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("<none>"));
    }
    for (const QString &file : ownFiles)
        EXPECT_EQ(test::fileBytes(file), own) << file.toStdString();
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

// Both a packed project and a plain name are tried for each direction: "lyd.qtp" and "lyd" are
// removed, "billeder.qtp" and "tekster" are linked.
INSTANTIATE_TEST_SUITE_P(Names, LinkNamedLikeAProjectFolder,
                         ::testing::Values(OwnFolderName{"lyd.qtp", "remove"}, OwnFolderName{"billeder.qtp", "link"},
                                           OwnFolderName{"tekster", "link+remove"},
                                           OwnFolderName{"lyd", "remove"}));

TEST_F(LinkPanel, RemovalDeletesNothingOutsideTheDataFolder)
{
    // A file beside the project folder that a hostile or broken link value would name.
    const QString outside = main.ProjectFolder() + QStringLiteral("x");
    // The temporary QFile creates an empty file and closes it when the statement ends. Other tests
    // use the same form where the content does not matter.
    QFile(outside).open(QIODevice::WriteOnly);
    const QString victim = dataFile(QStringLiteral("keep.txt"));
    // The values climb out with backslashes or slashes, give an absolute path, put quotes or a
    // control character into the name of keep.txt, or exceed any usual file name length. The last
    // one adds the packed project ending, which brings a data folder into play.
    const QString values[] = {QStringLiteral("..\\..\\x"), QStringLiteral("../x"), outside,
                              QStringLiteral("\"keep.txt\""), QStringLiteral("keep\x01.txt"),
                              QString(10240, QLatin1Char('a')), QStringLiteral("../") + QStringLiteral("x.qtp")};
    // Each round stores the link anew and queues one answer, because the round before has removed
    // the link and used its answer.
    for (const QString &value : values) {
        writeAndSave(QStringLiteral("K1S1"), "ExeFile", value);
        writeAndSave(QStringLiteral("K1S1"), "ExecuteFromDest", QStringLiteral("0"));
        dialogs.answerQuestion(true);
        // The removal still succeeds: an unusable value must not leave the user with a link that
        // cannot be deleted. The value is cut to 20 characters so that the one with 10240 does not
        // flood a failure message.
        EXPECT_TRUE(RemoveObjectLink(QStringLiteral("K1S1"))) << value.left(20).toStdString();
        EXPECT_TRUE(QFile::exists(outside)) << value.left(20).toStdString();
        EXPECT_TRUE(QFile::exists(victim));
        EXPECT_FALSE(main.ProjectIni().valueExists(QStringLiteral("K1S1"), QStringLiteral("ExeFile")));
    }
}

// The result tells a caller whether it may go on and store a new link. It is false after a No and
// for an empty section, and true when there was no link in the first place.
TEST_F(LinkPanel, RemovalAsksAndANoOrNoSectionKeepsTheLink)
{
    // One answer is queued for three calls. The first call uses it up, so the calls with an empty
    // section and with B1S1 have to get by without a question.
    writeAndSave(QStringLiteral("K1S1"), "ExeFile", QStringLiteral("http://example.org"));
    dialogs.answerQuestion(false);
    EXPECT_FALSE(RemoveObjectLink(QStringLiteral("K1S1")));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("http://example.org"));
    EXPECT_FALSE(RemoveObjectLink(QString()));
    EXPECT_TRUE(RemoveObjectLink(QStringLiteral("B1S1"))); // nothing to remove, nothing asked
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

// ---- The panel -------------------------------------------------------------------------

TEST_F(LinkPanel, DeleteButtonOfThePageRowRemovesThePageLink)
{
    // The page and the button both have a link, so a removal that picked the wrong section would
    // show up in K1S1.
    writeAndSave(QStringLiteral("Side1"), "ExeFile", QStringLiteral("shif:Ferie"));
    writeAndSave(QStringLiteral("K1S1"), "ExeFile", QStringLiteral("http://example.org"));
    selectPage();
    QTest::mouseClick(status->button(QStringLiteral("btnLinkSV")), Qt::LeftButton);
    // isHidden() reports whether the widget itself was hidden and does not depend on the form
    // being on screen, so the check works without showing the window.
    EXPECT_FALSE(status->findChild<QWidget *>(QStringLiteral("gbLink"))->isHidden());
    EXPECT_EQ(actionEditorState().ActionKey, QStringLiteral("LinkSV"));
    dialogs.answerQuestion(true);
    clickPanel("btnSletLink");
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExeFile"), QStringLiteral("<none>"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("http://example.org"));
}

TEST_F(LinkPanel, PanelShowsEditSubProjectOnlyForAPackedProjectLink)
{
    // The ending is in upper case and no such file is written. The choice of button must therefore
    // come from the stored name, compared without regard to case.
    writeAndSave(QStringLiteral("K1S1"), "ExeFile", QStringLiteral("Sub.QTP"));
    select("K1S1");
    QTest::mouseClick(status->button(QStringLiteral("btnLinkMK")), Qt::LeftButton);
    EXPECT_EQ(actionEditorState().ActionKey, QStringLiteral("LinkMK"));
    EXPECT_FALSE(status->findChild<QWidget *>(QStringLiteral("btnEditSubProject"))->isHidden());
    EXPECT_TRUE(status->findChild<QWidget *>(QStringLiteral("btnCreateSubProject"))->isHidden());
}

// The old link is removed before the new path is asked for. Cancelling the input afterwards does
// not bring the old one back.
TEST_F(LinkPanel, TypedPathReplacesTheLinkAndCancellingAfterRemovalLeavesNone)
{
    writeAndSave(QStringLiteral("K1S1"), "ExeFile", QStringLiteral("http://old.example"));
    select("K1S1");
    actionEditorState().ActionKey = QStringLiteral("LinkMK");
    dialogs.answerQuestion(true);
    dialogs.answerInput(std::nullopt);
    clickPanel("btnWritePath");
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("<none>"));

    // No question is queued this time, since the first click has already left the object without a
    // link. A web address is not copied, hence the "1" below.
    dialogs.answerInput(QStringLiteral("http://new.example"));
    clickPanel("btnWritePath");
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("http://new.example"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExecuteFromDest"), QStringLiteral("1"));
}

// When a file of that name is already in the data folder, the link points to the copy that is
// there. The source says "new" and the file in the project says "old", so the content tells which
// one was kept.
TEST_F(LinkPanel, TypedPathOfAFileCopiedIntoTheProjectKeepsAnExistingCopy)
{
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("Doc.txt"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("new");
    f.close();
    const QString inProject = dataFile(QStringLiteral("Doc.txt"), "old");
    select("K1S1");
    actionEditorState().ActionKey = QStringLiteral("LinkMK");
    dialogs.answerInput(source);
    dialogs.answerQuestion(false); // copy it into the project
    clickPanel("btnWritePath");
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("Doc.txt"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExecuteFromDest"), QStringLiteral("0"));
    QFile kept(inProject);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}

// The cleaned name is built letter by letter: Æ becomes AE, ø becomes oe, the space becomes an
// underscore and the exclamation mark is dropped. "Æbleø film!.mp4" ends up as "AEbleoe_film.mp4".
TEST_F(LinkPanel, VideoIsCopiedUnderACleanedNameIntoTheExistingPictureFolder)
{
    // The folder must exist beforehand, or the test could not show that the existing one was used.
    ASSERT_TRUE(QDir(main.DataFolder() + QStringLiteral("billeder")).exists());
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("Æbleø film!.mp4"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("video");
    f.close();
    select("B1S1");
    actionEditorState().ActionKey = QStringLiteral("LinkMK");
    dialogs.answerOpenFile(source);
    clickPanel("btnVideo");
    // The link holds the bare file name although the file lies in billeder/. ExVideoIV is stored
    // as "1" beside it.
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ExeFile"), QStringLiteral("AEbleoe_film.mp4"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ExVideoIV"), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(main.DataFolder() + QStringLiteral("billeder/AEbleoe_film.mp4")));
    // Where file names are case sensitive, "Billeder" would be a second folder next to the real
    // one.
    EXPECT_FALSE(QDir(main.DataFolder() + QStringLiteral("Billeder")).exists());

    // A cancelled chooser after the removal leaves the object without a link.
    dialogs.answerQuestion(true);
    dialogs.answerOpenFile(std::nullopt);
    clickPanel("btnVideo");
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ExeFile"), QStringLiteral("<none>"));
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

// The shortcut starts some program and has the packed project as its argument. The panel looks
// through the shortcut and stores the project's path, so neither the program nor the .desktop file
// ends up in the link.
TEST_F(LinkPanel, ShortcutWhoseArgumentsNameAPackedProjectLinksThatProject)
{
    QTemporaryDir elsewhere;
    const QString packed = elsewhere.filePath(QStringLiteral("Sub.qtp"));
    QFile(packed).open(QIODevice::WriteOnly);
    const QString shortcut = core::CreateShellLink(QStringLiteral("/usr/bin/true"), packed, elsewhere.path(),
                                                   elsewhere.filePath(QStringLiteral("Sub.desktop")), QString());
    ASSERT_FALSE(shortcut.isEmpty());
    selectPage();
    actionEditorState().ActionKey = QStringLiteral("LinkSV");
    dialogs.answerOpenFile(shortcut);
    // A Yes to this question leaves the file in place, which stores an absolute path and "1". A No
    // copies it into the project and stores a relative name and "0".
    dialogs.answerQuestion(true); // used where it lies
    clickPanel("btnFindFile");
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExeFile"), QFileInfo(packed).absoluteFilePath());
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExecuteFromDest"), QStringLiteral("1"));
    // The action key was set by hand, so this confirms that the page's section was written and not
    // that of an object.
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("<none>"));
}

TEST_F(LinkPanel, CopiedPackedProjectBringsItsDataFolderAndAnUnpackedOneIsRefused)
{
    QTemporaryDir elsewhere;
    QDir(elsewhere.path()).mkpath(QStringLiteral("Sub/billeder"));
    QFile(elsewhere.filePath(QStringLiteral("Sub.qtp"))).open(QIODevice::WriteOnly);
    QFile(elsewhere.filePath(QStringLiteral("Sub/billeder/a.png"))).open(QIODevice::WriteOnly);
    QFile(elsewhere.filePath(QStringLiteral("Sub/billeder/T_icon.jpg"))).open(QIODevice::WriteOnly);
    QFile(elsewhere.filePath(QStringLiteral("Open.qtb"))).open(QIODevice::WriteOnly);
    // Stands in for the part of the editor that lays a picture on a button, and notes the object
    // and the bare file name.
    struct Pictures : LinkPanelNeighbours
    {
        QStringList laid;
        void AddButtonImageFromFile(QWidget *button, const QString &file) override
        {
            laid << button->objectName() + QLatin1Char(':') + QFileInfo(file).fileName();
        }
    } pictures;
    // The hook is given the address of a local variable, so it must be cleared before the test
    // ends; otherwise later tests would call into a destroyed object.
    setLinkPanelNeighbours(&pictures);
    select("K1S1");
    actionEditorState().ActionKey = QStringLiteral("LinkMK");
    // Only packed projects may be linked. The file is named with ".QTB" here, so the ending is
    // recognised in upper case too, and the refusal comes with a message and before any question
    // about copying.
    dialogs.answerOpenFile(elsewhere.filePath(QStringLiteral("Open.QTB")));
    clickPanel("btnFindFile");
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("<none>"));
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Quorelleprojekter skal være pakkede for at kunne åbnes fra et projekt!!")});

    dialogs.answerOpenFile(elsewhere.filePath(QStringLiteral("Sub.qtp")));
    dialogs.answerQuestion(false); // copied into the project
    clickPanel("btnFindFile");
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("Sub.qtp"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExecuteFromDest"), QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(main.DataFolder() + QStringLiteral("Sub.qtp")));
    EXPECT_TRUE(QFile::exists(main.DataFolder() + QStringLiteral("Sub/billeder/a.png")));
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
    // The packed project's own icon becomes the button's picture.
    EXPECT_EQ(pictures.laid, QStringList{QStringLiteral("K1S1:T_icon.jpg")});
    setLinkPanelNeighbours(nullptr);
}

// The panel's button opens the link dialog through a neighbour hook, and the dialog calls
// LinkFolder() in return. The struct plays the dialog, so one click runs the whole round trip.
TEST_F(LinkPanel, FolderLinksWithThePageSelectedGoToThePageSection)
{
    // The link dialog's folder button, as it will call the panel.
    struct Dialog : LinkPanelNeighbours
    {
        void OpenLinkDialog(const QString &panel) override
        {
            // A failed ASSERT returns from this method before LinkFolder() is called, which then
            // also leaves the link missing in the checks below.
            ASSERT_EQ(panel, QStringLiteral("FV"));
            FolderLink pictures;
            pictures.copy = true;
            // With createNew the folder is not chosen but named in an input dialog and made inside
            // billeder/.
            pictures.createNew = true;
            pictures.showThumbs = 1;
            LinkFolder(pictures);
        }
    } dialog;
    setLinkPanelNeighbours(&dialog);
    selectPage();
    // Nothing of "!?." is usable as a folder name, so a message appears and no link is stored.
    dialogs.answerInput(QStringLiteral("!?."));
    clickPanel("btnImagefolder");
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExeFile"), QStringLiteral("<none>"));
    dialogs.answerInput(QStringLiteral("Ferie tur"));
    clickPanel("btnImagefolder");
    setLinkPanelNeighbours(nullptr);
    // "Ferie tur" has its space replaced and is stored with the prefix "shif:" for a picture
    // folder. The link holds the name alone, while the folder itself is billeder/Ferie_tur.
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExeFile"), QStringLiteral("shif:Ferie_tur"));
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExecuteFromDest"), QStringLiteral("0"));
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ShowThumbs"), QStringLiteral("1"));
    EXPECT_TRUE(QDir(main.DataFolder() + QStringLiteral("billeder/Ferie_tur")).exists());
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Mappenavnet er ikke gyldigt")});

    QTemporaryDir music;
    FolderLink jukebox;
    // With copy left at its default the sound folder is used where it lies, so the link is "play:"
    // followed by the full path and ExecuteFromDest turns to "1".
    jukebox.kind = FolderLink::Sounds;
    dialogs.answerQuestion(true); // the picture folder link goes
    dialogs.answerFolder(music.path());
    LinkFolder(jukebox);
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExeFile"), QStringLiteral("play:") + music.path());
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExecuteFromDest"), QStringLiteral("1"));
    for (const char *object : {"K1S1", "B1S1", "B2S1"})
        EXPECT_EQ(onDisk(QLatin1String(object), "ExeFile"), QStringLiteral("<none>")) << object;
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

// The two kinds of folder have separate places, lyd/ for sounds and billeder/ for pictures, so the
// same name may occur once in each.
TEST_F(LinkPanel, CopiedSoundFolderLandsInTheSoundFolderAndANameTakenIsRefused)
{
    QTemporaryDir elsewhere;
    QDir(elsewhere.path()).mkpath(QStringLiteral("Sange"));
    QFile(elsewhere.filePath(QStringLiteral("Sange/a.mp3"))).open(QIODevice::WriteOnly);
    select("K1S1");
    FolderLink jukebox;
    jukebox.kind = FolderLink::Sounds;
    jukebox.copy = true;
    dialogs.answerFolder(elsewhere.filePath(QStringLiteral("Sange")));
    LinkFolder(jukebox);
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("play:Sange"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExecuteFromDest"), QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(main.DataFolder() + QStringLiteral("lyd/Sange/a.mp3")));

    // This puts Sange into the picture folder as well. The copy under lyd/ alone would not show
    // that a taken name is looked for among the pictures.
    dataFile(QStringLiteral("billeder/Sange/x.png"));
    FolderLink pictures;
    pictures.copy = true;
    pictures.createNew = true;
    // The old link goes before the new name is checked, so a refused name leaves the object with
    // no link.
    dialogs.answerQuestion(true);
    dialogs.answerInput(QStringLiteral("Sange"));
    LinkFolder(pictures);
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("<none>"));
    EXPECT_TRUE(dialogs.texts(core::ScriptedDialogService::Kind::Information)
                    .contains(QStringLiteral("Der eksisterer allerede en mappe med det navn!")));
}

// ---- Video-service ids -----------------------------------------------------------------

TEST(VideoIdFromAddress, TakesTheVParameterOrTheWholeValidText)
{
    // In the first case the text after "?v=" is "ABC&t=10" and is cut at the "&" to "ABC". In the
    // second the marker stands late in the address and is still found. Without a marker the whole
    // text is tried as an id.
    const struct
    {
        const char *address;
        const char *id;
    } cases[] = {
        {"https://www.youtube.com/watch?v=ABC&t=10", "ABC"},
        {"https://www.youtube.com/watch?t=10&x?v=ABC", "ABC"},
        {"dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"a-b_C9", "a-b_C9"},
        {"https://example.org/x", ""}, // no "?v=" and not an id
        {"abc\"><script>", ""},
        {"?v=", ""},
        {"æøå", ""},
        {"", ""},
    };
    // Valid ids here consist of ASCII letters, digits, "-" and "_". Anything else gives an empty
    // string, including quotes, angle brackets, æøå and an address without the marker.
    for (const auto &c : cases)
        EXPECT_EQ(VideoIdFromAddress(QString::fromUtf8(c.address)), QString::fromUtf8(c.id)) << c.address;
    // An id may have 64 characters; one more is refused as a whole and not shortened.
    EXPECT_EQ(VideoIdFromAddress(QString(65, QLatin1Char('a'))), QString());
    EXPECT_EQ(VideoIdFromAddress(QString(64, QLatin1Char('a'))), QString(64, QLatin1Char('a')));
    // About a million null characters, to show that long binary text is turned down like any other
    // invalid id.
    QString binary(1 << 20, QChar(0));
    EXPECT_EQ(VideoIdFromAddress(binary), QString());
}

// A link is stored as the embed address followed by the id. A bad id changes nothing, so the link
// that was there stays as it was.
TEST_F(LinkPanel, VideoServiceLinkStoresEmbedAddressAndIdOrRefusesABadId)
{
    select("K1S1");
    btnYoutubeClick(QStringLiteral("https://www.youtube.com/watch?v=ABC&t=10"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), VideoServiceEmbedAddress() + QStringLiteral("ABC"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExecuteFromDest"), QStringLiteral("1"));

    // The clipboard text is long, and what follows its "?v=" is a control character. The id is
    // therefore invalid although a marker is found.
    QGuiApplication::clipboard()->setText(QString(1 << 20, QChar(1)) + QStringLiteral("&x?v=\x7f"));
    clickPanel("btnPasteYoutube");
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), VideoServiceEmbedAddress() + QStringLiteral("ABC"));
    QGuiApplication::clipboard()->setText(QStringLiteral("https://www.youtube.com/watch?v=XYZ_9-a"));
    dialogs.answerQuestion(true); // the old link goes
    clickPanel("btnPasteYoutube");
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), VideoServiceEmbedAddress() + QStringLiteral("XYZ_9-a"));

    // No answer is queued, and the stored link must still be the one from the clipboard.
    btnYoutubeClick(QStringLiteral("not an id!"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), VideoServiceEmbedAddress() + QStringLiteral("XYZ_9-a"));
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

// ---- Copying actions -------------------------------------------------------------------

class CopyActions : public LinkPanel
{
protected:
    // K1S1 holds keys that are copied and, from MusKlikVis_2P on, keys that are not. B2S1 has its
    // own SkiftTil=5, so that a copied value can be seen to replace one that exists.
    CopyActions()
        : LinkPanel(QStringLiteral("[K1S1]\nMusKlikVis=B1S1\nSkiftTil=3\nStartVideoMusKlik=V1S1\nAfslutMusKlik=1\n"
                                   "MusKlikVis_2P=B2S1\nDD_B1S1_Vis=B2S1\nLinkKlikVis=B1S1\nShowEffect=3\n"
                                   "[B2S1]\nSkiftTil=5\n"))
    {
    }
};

// Keys and sounds are treated differently. SkiftTil in B2S1 goes from 5 to 3, whereas a sound file
// that the target already has is kept.
TEST_F(CopyActions, CopiesTheTableKeysAndTheSoundsWithoutOverwriting)
{
    // A sound belongs to an object through its file name: object, optional suffix, extension.
    // K1S1MI.mp3 thus becomes B2S1MI.mp3, while K1S1.wav finds B2S1.wav in its way.
    dataFile(QStringLiteral("lyd/K1S1.wav"), "source");
    dataFile(QStringLiteral("lyd/K1S1MI.mp3"), "mouse in");
    dataFile(QStringLiteral("lyd/B2S1.wav"), "own");
    CopyObjectEvents(QStringLiteral("K1S1"), QStringLiteral("B2S1"));
    const QString t = QStringLiteral("B2S1");
    EXPECT_EQ(onDisk(t, "MusKlikVis"), QStringLiteral("B1S1"));
    EXPECT_EQ(onDisk(t, "SkiftTil"), QStringLiteral("3"));
    EXPECT_EQ(onDisk(t, "StartVideoMusKlik"), QStringLiteral("V1S1"));
    // A key the source lacks must not appear in the target, not even with an empty value.
    EXPECT_EQ(onDisk(t, "StartVideoMusInd"), QStringLiteral("<none>"));
    EXPECT_EQ(onDisk(t, "AfslutMusKlik"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(t, "MusIndSkiftTil"), QStringLiteral("<none>"));
    for (const char *notCopied : {"MusKlikVis_2P", "DD_B1S1_Vis", "LinkKlikVis", "ShowEffect"})
        EXPECT_EQ(onDisk(t, notCopied), QStringLiteral("<none>")) << notCopied;
    QFile own(main.DataFolder() + QStringLiteral("lyd/B2S1.wav"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("own"));
    EXPECT_TRUE(QFile::exists(main.DataFolder() + QStringLiteral("lyd/B2S1MI.mp3")));
}

// The prompt does not block: click() returns while it is still open. The copy happens when the
// prompt is hidden with a target set, and closing it with btnAnnuller leaves no target.
TEST_F(CopyActions, PromptClosedWithoutAChoiceCopiesNothingAndAChoiceCopies)
{
    select("K1S1");
    status->findChild<QPushButton *>(QStringLiteral("btnCopyEvents"))->click();
    EXPECT_TRUE(fmTransmitEvent()->isVisible());
    fmTransmitEvent()->btnAnnuller->click();
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "MusKlikVis"), QStringLiteral("<none>"));

    status->findChild<QPushButton *>(QStringLiteral("btnCopyEvents"))->click();
    // Plays the user's choice of an object while the prompt is open. The order matters, because
    // hiding the prompt is what reads the target.
    TransmitTarget() = QStringLiteral("B1S1");
    fmTransmitEvent()->hide();
    // The value is copied word for word. That it names B1S1, now the owner of the key, does not
    // change it.
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "MusKlikVis"), QStringLiteral("B1S1"));
}

// The page's sound is lyd/1.mp3, named after the page number. As long as it is missing, the button
// gives a message and does not open the prompt.
TEST_F(CopyActions, PageSoundGoesToTheChosenObjectOrAMessageWithoutOne)
{
    select("K1S1");
    status->findChild<QPushButton *>(QStringLiteral("btnCopyPagesound"))->click();
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Der er ingen lyd knyttet til denne Side")});
    EXPECT_FALSE(fmTransmitEvent()->isVisible());

    dataFile(QStringLiteral("lyd/1.mp3"), "page");
    status->findChild<QPushButton *>(QStringLiteral("btnCopyPagesound"))->click();
    TransmitTarget() = QStringLiteral("B1S1");
    fmTransmitEvent()->hide();
    // The copy takes the target's name and keeps the extension, so 1.mp3 becomes B1S1.mp3.
    EXPECT_TRUE(QFile::exists(main.DataFolder() + QStringLiteral("lyd/B1S1.mp3")));
}

// ---- The effect list -------------------------------------------------------------------

class EffectList : public LinkPanel
{
protected:
    EffectList()
        : LinkPanel(QStringLiteral("[K1S1]\nMusKlikSkjul=B1S1 B2S1\n[B1S1]\nHideEffect=0\n"
                                   "[B2S1]\nHideEffect=4\nHideEffectTime=700\n"))
    {
    }
    // Takes the place of the effect chooser and stores a fixed 7 for the target, under the hide or
    // show key according to how the action key ends. It writes in memory without saving, so its
    // tests read ProjectIni() instead of onDisk().
    struct Chooser : LinkPanelNeighbours
    {
        void ChooseEffect(const QString &target, const QString &key) override
        {
            mainWindow()->ProjectIni().writeInteger(target, key.endsWith(QLatin1String("Skjul")) ? QStringLiteral("HideEffect")
                                                                                                  : QStringLiteral("ShowEffect"),
                                                    7);
        }
    };
    // Triggers the menu item directly, so the menu need not be opened with the mouse. The item
    // acts on the line that is current in clbEffect.
    void sameForAll()
    {
        auto *item = status->clbEffect->findChild<QAction *>(QStringLiteral("SammeEffect1"));
        ASSERT_NE(item, nullptr);
        item->trigger();
    }
};

TEST_F(EffectList, EffectZeroForAllDeletesTheEffectKeysOfEveryTarget)
{
    select("K1S1");
    status->findChild<QPushButton *>(QStringLiteral("btnHideEffektMK"))->click();
    // Confirms that both targets are listed before a line is addressed by number.
    ASSERT_EQ(status->clbVisible->count(), 2);
    EXPECT_EQ(EffectActionKey(), QStringLiteral("MusKlikSkjul"));
    status->clbEffect->setCurrentRow(0);
    sameForAll();
    EXPECT_EQ(onDisk(QStringLiteral("B2S1"), "HideEffect"), QStringLiteral("<none>"));
    EXPECT_EQ(onDisk(QStringLiteral("B2S1"), "HideEffectTime"), QStringLiteral("<none>"));
    // The list is filled again after the change and no line is current any more, so a second
    // command needs a new choice.
    EXPECT_EQ(status->clbEffect->currentRow(), -1);
}

// The hook is called with the target of the clicked line, and the list then has to show the new
// value without being reopened.
TEST_F(EffectList, DoubleClickLetsTheChooserSetTheLinesTargetAndReloads)
{
    Chooser chooser;
    setLinkPanelNeighbours(&chooser);
    select("K1S1");
    status->findChild<QPushButton *>(QStringLiteral("btnHideEffektMK"))->click();
    QListWidgetItem *line = status->clbEffect->item(0);
    status->clbEffect->setCurrentItem(line);
    // Sending the signal directly runs only the double-click handler. Real mouse events would go
    // through the single-click handling first.
    emit status->clbEffect->itemDoubleClicked(line);
    setLinkPanelNeighbours(nullptr);
    EXPECT_EQ(main.ProjectIni().readInteger(QStringLiteral("B1S1"), QStringLiteral("HideEffect"), 0), 7);
    // The line is fetched again by its number, since the reload may have replaced the item that
    // was clicked.
    EXPECT_NE(status->clbEffect->item(0)->text(), QStringLiteral("0"));
}

TEST_F(EffectList, DoubleClickOpensTheChooserWhichStoresTheHideEffectAndTheDelay)
{
    select("K1S1");
    status->findChild<QPushButton *>(QStringLiteral("btnHideEffektMK"))->click();
    // The field shows and takes the whole seconds the key holds and both programs wait: it
    // said "ms", and a typed 2 was stored as no delay at all.
    status->seDelay->selectAll();
    // The digit is typed over the selected value and Return commits it. The text read back has the
    // unit added, "2 sek.", while the key stores just 2.
    QTest::keyClicks(status->seDelay, QStringLiteral("2"));
    QTest::keyClick(status->seDelay, Qt::Key_Return);
    EXPECT_EQ(status->seDelay->text(), QStringLiteral("2 sek."));
    // -1 is neither a stored effect nor a duration used here, so the checks fail if the chooser
    // was never shown.
    int loaded = -1;
    int duration = -1;
    // Replaces the modal loop: the function gets the dialog, works its controls and returns the
    // result code at once. It captures locals by reference and must be taken out again after use.
    setModalRunner([&](QDialog *shown) {
        auto *chooser = qobject_cast<TfmPStyle *>(shown);
        if (!chooser)
            return int(QDialog::Rejected);
        // Read before anything is changed, to show that the dialog opens with the stored effect 4
        // and time 700 of B2S1.
        loaded = chooser->lbPStyle->currentRow();
        duration = chooser->seSpeed->value();
        chooser->CheckBox1->setChecked(false);
        chooser->lbPStyleClick(3);
        return int(QDialog::Accepted);
    });
    QListWidgetItem *line = status->clbEffect->item(1);
    status->clbEffect->setCurrentItem(line);
    emit status->clbEffect->itemDoubleClicked(line);
    setModalRunner({});
    EXPECT_EQ(loaded, 4);
    EXPECT_EQ(duration, 700);
    // The style picked in the chooser replaces the 4, the time is written back unchanged and the
    // typed delay is stored with them. The list was opened for hiding, so the delay goes to
    // HideDelay and not to ShowDelay.
    EXPECT_EQ(onDisk(QStringLiteral("B2S1"), "HideEffect"), QStringLiteral("3"));
    EXPECT_EQ(onDisk(QStringLiteral("B2S1"), "HideEffectTime"), QStringLiteral("700"));
    EXPECT_EQ(onDisk(QStringLiteral("B2S1"), "HideDelay"), QStringLiteral("2"));
    EXPECT_EQ(onDisk(QStringLiteral("B2S1"), "ShowDelay"), QStringLiteral("<none>"));
}

TEST_F(EffectList, OneEffectForAllCopiesEffectAndTimeOrAsksForALine)
{
    select("K1S1");
    status->findChild<QPushButton *>(QStringLiteral("btnHideEffektMK"))->click();
    sameForAll();
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Markèr først en \"effekt\"")});
    status->clbEffect->setCurrentRow(1);
    sameForAll();
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "HideEffect"), QStringLiteral("4"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "HideEffectTime"), QStringLiteral("700"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ShowEffect"), QStringLiteral("<none>"));
}


/// Clicks the centre of a line of one of the effect list's boxes.
void clickLine(QListWidget *list, int line, Qt::MouseButton button = Qt::LeftButton)
{
    // visualItemRect() is relative to the viewport, so the click has to be sent there and not to
    // the list itself. The form must have been shown so that the lines are laid out.
    QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->item(line)).center());
}

// The two boxes react differently to the same click: both mark the target on the page, but only an
// effect line goes on to the chooser. The chooser's fixed 7 makes its visit visible.
TEST_F(EffectList, ClickOnALineMarksItsTargetAndAnEffectLineAlsoOpensTheChooser)
{
    Chooser chooser;
    setLinkPanelNeighbours(&chooser);
    select("K1S1");
    status->findChild<QPushButton *>(QStringLiteral("btnHideEffektMK"))->click();
    status->show();
    clickLine(status->clbVisible, 1);
    EXPECT_EQ(main.deselectAllCalls, 1);
    EXPECT_EQ(main.selectionPointCalls, QStringList{QStringLiteral("Create:B2S1")});
    EXPECT_EQ(main.ProjectIni().readInteger(QStringLiteral("B2S1"), QStringLiteral("HideEffect"), 0), 4)
        << "a click on a visibility line only marks";

    // Only the list of calls is emptied. deselectAllCalls keeps counting, which is why 2 is
    // expected after the second click.
    main.selectionPointCalls.clear();
    clickLine(status->clbEffect, 0);
    setLinkPanelNeighbours(nullptr);
    EXPECT_EQ(main.deselectAllCalls, 2);
    EXPECT_EQ(main.selectionPointCalls, QStringList{QStringLiteral("Create:B1S1")});
    EXPECT_EQ(main.ProjectIni().readInteger(QStringLiteral("B1S1"), QStringLiteral("HideEffect"), 0), 7);
    // The other target keeps its 4, so the chooser was called for the clicked line alone.
    EXPECT_EQ(main.ProjectIni().readInteger(QStringLiteral("B2S1"), QStringLiteral("HideEffect"), 0), 4);
}

// The menu cannot be found after a right click on the visibility box and exists once the effect
// box has been clicked, so it must be looked up after the click.
TEST_F(EffectList, RightButtonOnTheEffectBoxOpensTheOneForAllItemOnlyThere)
{
    select("K1S1");
    status->findChild<QPushButton *>(QStringLiteral("btnHideEffektMK"))->click();
    status->show();
    clickLine(status->clbVisible, 0, Qt::RightButton);
    EXPECT_EQ(status->clbEffect->findChild<QMenu *>(QStringLiteral("pmEffect")), nullptr);
    clickLine(status->clbEffect, 1, Qt::RightButton);
    auto *menu = status->clbEffect->findChild<QMenu *>(QStringLiteral("pmEffect"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Denne \"effekt\" til alle"));
    // The popup does not close by itself here and would otherwise stay open when the test ends.
    menu->hide();
}

// Forty names make the boxes far taller than the 60 pixel scroll area. That gives the scroll bar
// enough range to move from 100 in both directions.
TEST_F(EffectList, MouseOverABoxFocusesTheScrollBoxAndTheWheelMovesItBySixteenths)
{
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("K1S1");
    main.ProjectIni().writeString(QStringLiteral("K1S1"), QStringLiteral("MusKlikVis"), names.join(QLatin1Char(' ')));
    select("K1S1");
    status->findChild<QPushButton *>(QStringLiteral("btnShowEffektMK"))->click();
    auto *box = status->findChild<QScrollArea *>(QStringLiteral("ScrollBox1"));
    ASSERT_NE(box, nullptr);
    box->setFixedHeight(60);
    status->show();
    // The scroll bar's range is known only after the layout has run, so pending events are handled
    // first.
    QApplication::processEvents();
    ASSERT_GT(box->verticalScrollBar()->maximum(), 100);

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(status->clbEffect->viewport(), &move);
    // focusWidget() gives the child that has the focus within the form, which holds even when the
    // window is not the active one.
    EXPECT_EQ(status->focusWidget(), box);

    // The bar moves by the wheel delta divided by 16, against its sign and without the fraction:
    // 120 / 16 = 7.5 moves it from 100 to 93, -240 / 16 = -15 moves it to 115, and 8 / 16 gives 0
    // and leaves it at 100.
    const struct {
        int delta;
        int expected;
    } cases[] = {{120, 100 - 7}, {-240, 100 + 15}, {8, 100}};
    for (const auto &c : cases) {
        // Each case starts from 100 again, so the expected values do not build on one another.
        box->verticalScrollBar()->setValue(100);
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, c.delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(status->clbVisible->viewport(), &wheel);
        EXPECT_EQ(box->verticalScrollBar()->value(), c.expected) << c.delta;
    }
}

TEST_F(EffectList, CheckBoxStoresTheAutomaticOpeningAndCloseHidesOnlyTheList)
{
    select("K1S1");
    status->findChild<QPushButton *>(QStringLiteral("btnHideEffektMK"))->click();
    auto *automatic = status->findChild<QCheckBox *>(QStringLiteral("CheckBox1"));
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(automatic->text(), QStringLiteral("Vis automatisk når objekter bliver valgt"));
    // The starting state depends on the stored setting, so the test toggles from whatever it finds
    // and ends where it began.
    const bool before = automatic->isChecked();
    automatic->click();
    // The default passed to readBool() is the opposite of the expected value. A key that was not
    // written therefore fails the check.
    EXPECT_EQ(core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("ShowEffectsPanel"), before), !before);
    automatic->click();
    EXPECT_EQ(core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("ShowEffectsPanel"), !before), before);
    // The settings are not part of the test project, so the key is removed for the tests that
    // follow.
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("ShowEffectsPanel"));

    QWidget *list = status->findChild<QWidget *>(QStringLiteral("pnlShowHide"));
    ASSERT_TRUE(list->isVisible());
    auto *close = status->findChild<QPushButton *>(QStringLiteral("imgClose3"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("&Luk"));
    close->click();
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(status->isVisible());
}

} // namespace

// ---- Pictures of video and folder links ------------------------------------------------

namespace {

/// The video service's thumbnail host on 127.0.0.1: "/vi/<id>/0.jpg" answers a small JPEG
/// for the id "ABC" and 404 for any other.
class ThumbnailServer : public QObject
{
public:
    // No port is given, so the system picks a free one and host() reports it. Test programs
    // running side by side therefore do not collide.
    ThumbnailServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left. Each socket gets its own handler because its request arrives later.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
        m_jpeg = test::imageBytes(48, 36, Qt::red, "JPG");
    }
    QString host() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // The requested paths in order of arrival. An empty list shows that no thumbnail was asked
    // for.
    QStringList paths;

private:
    void answer(QTcpSocket *socket)
    {
        // A request may come in pieces: answer once its head is whole, and only once.
        QByteArray &request = m_requests[socket];
        // Pieces are collected per socket, so two connections open at once do not mix their text.
        request += socket->readAll();
        if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
            return;
        // Marked before writing, so that further data on the same socket cannot cause a second
        // answer or a second entry in paths.
        socket->setProperty("answered", true);
        // The first line reads "GET /vi/ABC/0.jpg HTTP/1.1", so the second word is the path.
        // value(1) gives an empty path if there is no second word, and that ends in the 404
        // branch.
        const QByteArray path = request.split(' ').value(1);
        paths << QString::fromLatin1(path);
        if (path == "/vi/ABC/0.jpg")
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_jpeg.size()) +
                          "\r\nConnection: close\r\n\r\n" + m_jpeg);
        else
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope");
        // The socket first sends what is still waiting to be written and then closes.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_jpeg;
    QHash<QTcpSocket *, QByteArray> m_requests;
};

/// The link panel with a real button K2S1 and the thumbnail host as the service's.
/// No video window: these tests look at what the link panel writes and lays, not at the
/// video playing (whose start waits on a clock these tests hold still).
class LinkPicturesWithoutVideoWindow : public EditorWindowNeighbours
{
public:
    // Registers itself for exactly its own lifetime, so a fixture needs no more than a member of
    // this type.
    LinkPicturesWithoutVideoWindow() { setEditorWindowNeighbours(this); }
    ~LinkPicturesWithoutVideoWindow() override { setEditorWindowNeighbours(nullptr); }
    VideoWindowAccess *videoWindow() override { return nullptr; }
};

class LinkPictures : public LinkPanel
{
protected:
    // Being the first member, it is registered before the constructor body runs and stays
    // registered until after the destructor body.
    LinkPicturesWithoutVideoWindow noVideoWindow;
    LinkPictures()
    {
        // A temporary folder of its own: other test programs running beside this one
        // download thumbnails too, and the check for files left behind must see only ours.
        m_oldTmp = qgetenv("TMPDIR");
        // QDir::temp() and temporary files follow this variable, so thumbFiles() looks into m_tmp,
        // a folder nothing else uses.
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        button = new controls::TZelbutton;
        button->resize(120, 80);
        main.addObject(QStringLiteral("K2S1"), button);
        // Points the thumbnail download at the local server. Members are built before the
        // constructor body, so the server is already listening and host() knows its port.
        core::SettingsIni().writeString(QStringLiteral("Links"), QStringLiteral("VideoThumbnailAddress"), server.host());
    }
    // Cleans up here and not in the tests, so that it also happens when an ASSERT ends one early.
    // The neighbours some tests register are locals and are gone by now, so the pointer must be
    // cleared.
    ~LinkPictures() override
    {
        core::SettingsIni().deleteKey(QStringLiteral("Links"), QStringLiteral("VideoThumbnailAddress"));
        setLinkPanelNeighbours(nullptr);
        // qgetenv() gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing. Only the former is unset again.
        if (m_oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }
    // Gives the path whether or not the file exists. With an empty name it is the picture folder
    // itself.
    QString picturePath(const char *name) const
    {
        return main.DataFolder() + QStringLiteral("billeder/") + QLatin1String(name);
    }
    // Temporary downloads are recognised by their prefix. Comparing the list before and after a
    // command shows whether one was left behind.
    static QStringList thumbFiles()
    {
        return QDir::temp().entryList({QStringLiteral("quorelle_thumb_*")}, QDir::Files);
    }

    QTemporaryDir m_tmp;
    QByteArray m_oldTmp;
    ThumbnailServer server;
    controls::TZelbutton *button = nullptr;
};

/// The link dialog's pictures and the video window's frame copies, recorded.
struct PictureNeighbours : LinkPanelNeighbours
{
    QStringList calls;
    // Each panel has its own colour, green for "FV" and blue for the others, so the first pixel of
    // a saved picture tells which one was used.
    QImage LinkDialogPicture(const QString &panel) override
    {
        calls << QStringLiteral("dialog picture ") + panel;
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(panel == QLatin1String("FV") ? Qt::green : Qt::blue);
        return picture;
    }
    // Null until a test sets it, which stands for a video window that has no picture yet.
    QImage frame;
    QImage VideoFrame() override
    {
        calls << QStringLiteral("frame");
        return frame;
    }
    void CopyVideoFrameToPage() override { calls << QStringLiteral("frame to page"); }
};

// Expects a picture that can be read. PNG keeps the colour exactly, while a picture that came from
// a JPEG may be slightly off, so those are checked against limits such as red above 200.
QRgb firstPixel(const QString &file)
{
    return QImage(file).pixel(0, 0);
}

} // namespace

// Index 0 to 2 give three to a row in two, three and four rows. Index 3 and anything outside the
// range, such as -1, give the largest, "3x5".
TEST(VideoServiceLayout, TheChoiceGivesTheGridAndAnyOtherTheLargest)
{
    EXPECT_EQ(GetLayout(0), QStringLiteral("3x2"));
    EXPECT_EQ(GetLayout(1), QStringLiteral("3x3"));
    EXPECT_EQ(GetLayout(2), QStringLiteral("3x4"));
    EXPECT_EQ(GetLayout(3), QStringLiteral("3x5"));
    EXPECT_EQ(GetLayout(-1), QStringLiteral("3x5"));
}

// The thumbnail is fetched before the command returns, so the server's record, the saved picture
// and the button can be checked without waiting.
TEST_F(LinkPictures, VideoServiceLinkWritesTheDialogsChoicesAndLaysTheThumbnailOnTheButton)
{
    const QStringList before = thumbFiles();
    const QString oldBitmap = dataFile(QStringLiteral("billeder/K2S1.bmp"));
    select("K2S1");
    VideoServiceChoice choice;
    choice.favourites = true;
    // Index 1 is stored as the text "3x3", as GetLayout() gives it. The two ticked choices show up
    // as "1" in the other keys.
    choice.layoutIndex = 1;
    choice.simpleLayout = true;
    btnYoutubeClick(QStringLiteral("https://www.youtube.com/watch?v=ABC&t=10"), choice);
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "ExeFile"), VideoServiceEmbedAddress() + QStringLiteral("ABC"));
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "KISFav"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "KISLayout"), QStringLiteral("3x3"));
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "KIS"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "HideYTSearch"), QStringLiteral("1"));
    EXPECT_EQ(server.paths, QStringList{QStringLiteral("/vi/ABC/0.jpg")});
    ASSERT_TRUE(QFile::exists(picturePath("K2S1.png")));
    EXPECT_EQ(qRed(firstPixel(picturePath("K2S1.png"))) > 200, true);
    EXPECT_FALSE(button->buttonPng().isNull());
    EXPECT_FALSE(QFile::exists(oldBitmap)); // it would hide the new picture on the next load
    // The download leaves no file behind, neither a fixed name in the user's folder nor a temporary one.
    EXPECT_EQ(thumbFiles(), before);
    EXPECT_FALSE(QFile::exists(QDir::homePath() + QStringLiteral("/thumb.jpg")));

    // The paste button without the dialog writes the unticked choices.
    QFile::remove(picturePath("K2S1.png"));
    // File and button picture are both cleared, so the checks below can tell that the 404 answer
    // for "XYZ" put nothing in their place.
    button->setButtonPng(QImage());
    QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
    dialogs.answerQuestion(true); // the old link goes
    clickPanel("btnPasteYoutube");
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "ExeFile"), VideoServiceEmbedAddress() + QStringLiteral("XYZ"));
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "KIS"), QStringLiteral("0"));
    // Pasting passes no choice, and the default one gives the largest layout.
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "KISLayout"), QStringLiteral("3x5"));
    // A thumbnail the service does not have changes no picture.
    EXPECT_EQ(server.paths.last(), QStringLiteral("/vi/XYZ/0.jpg"));
    EXPECT_FALSE(QFile::exists(picturePath("K2S1.png")));
    EXPECT_TRUE(button->buttonPng().isNull());
    EXPECT_EQ(thumbFiles(), before);
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

// The link is stored for any target, but only a button gets a picture. The page and the picture
// B1S1 must not even cause a request.
TEST_F(LinkPictures, VideoServiceLinkOfThePageOrAPictureFetchesNoThumbnail)
{
    selectPage();
    btnYoutubeClick(QStringLiteral("ABC"));
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExeFile"), VideoServiceEmbedAddress() + QStringLiteral("ABC"));
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "ExeFile"), QStringLiteral("<none>"));
    select("B1S1");
    btnYoutubeClick(QStringLiteral("ABC"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ExeFile"), VideoServiceEmbedAddress() + QStringLiteral("ABC"));
    EXPECT_TRUE(server.paths.isEmpty());
}

// The frame is taken by a timer a second after the link is made. The manual clock holds time
// still, so the test decides when that second is over.
TEST_F(LinkPictures, PageVideoAlwaysAsksAndLaysTheFrameOnThePageASecondLater)
{
    test::ManualClockScope clock;
    PictureNeighbours window;
    setLinkPanelNeighbours(&window);
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("Tur til Å.mp4"));
    QFile(source).open(QIODevice::WriteOnly);
    writeAndSave(QStringLiteral("Side1"), "ExeFile", QStringLiteral("http://example.org"));
    selectPage();
    dialogs.answerQuestion(true); // the page's old link goes
    dialogs.answerOpenFile(source);
    // With the page selected the path passed in is not used: the chooser is asked, and the link
    // names the chosen file, not "elsewhere.mp4".
    btnVideoClick(QStringLiteral("/dropped/elsewhere.mp4"));
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExeFile"), QStringLiteral("Tur_til_AA.mp4"));
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExVideoIV"), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(picturePath("Tur_til_AA.mp4")));
    for (const char *object : {"K1S1", "K2S1", "B1S1"})
        EXPECT_EQ(onDisk(QLatin1String(object), "ExeFile"), QStringLiteral("<none>")) << object;
    EXPECT_EQ(dialogs.unusedAnswers(), 0);

    // At 999 ms nothing may happen yet; one more makes 1000, and the timer is due. Timers run only
    // when fireDueTimers() is called, so advancing the clock alone would not be enough.
    clock.clock.advance(999);
    platform::fireDueTimers();
    EXPECT_TRUE(window.calls.isEmpty());
    clock.clock.advance(1);
    platform::fireDueTimers();
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("frame to page")});

    // Refusing the removal of the page's link ends the command before the chooser.
    dialogs.answerQuestion(false);
    // No file answer is queued. The unchanged link shows that a No stops the command before it
    // gets to choosing a file.
    btnVideoClick();
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExeFile"), QStringLiteral("Tur_til_AA.mp4"));
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

// Goes through three rounds: no frame available, a frame available, and the check box off. Only
// the second may change the button's picture.
TEST_F(LinkPictures, ButtonVideoKeepsThePictureUntilAFrameReplacesIt)
{
    // The video window has no frame to give yet: linking a video once deleted the button's
    // picture and its files for good.
    test::ManualClockScope clock;
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("clip.mp4"));
    QFile(source).open(QIODevice::WriteOnly);
    auto *insert = status->findChild<QCheckBox *>(QStringLiteral("cbInsertPicture"));
    ASSERT_NE(insert, nullptr);
    EXPECT_TRUE(insert->isChecked());
    EXPECT_EQ(insert->text(), QStringLiteral("Indsæt billede"));

    QImage old(4, 4, QImage::Format_RGB32);
    old.fill(Qt::white);
    QDir().mkpath(picturePath(""));
    ASSERT_TRUE(old.save(picturePath("K2S1.png"), "PNG"));
    // The bytes are kept for comparison, since a picture that was saved again could look the same
    // and still be a new file.
    const QByteArray oldBytes = test::fileBytes(picturePath("K2S1.png"));
    button->setButtonPng(old);
    select("K2S1");
    actionEditorState().ActionKey = QStringLiteral("LinkMK");
    btnVideoClick(source); // dropped on the button: no chooser
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "ExeFile"), QStringLiteral("clip.mp4"));
    clock.clock.advance(1000);
    // No neighbours are set in this round, so the timer fires without getting a frame and has to
    // leave the file and the button as they are.
    platform::fireDueTimers();
    EXPECT_EQ(test::fileBytes(picturePath("K2S1.png")), oldBytes);
    EXPECT_FALSE(button->buttonPng().isNull());

    // A frame from the video window takes the picture's place, and a bitmap that would
    // hide it on the next load goes with the old picture.
    PictureNeighbours window;
    // Size and colour both differ from the old 4 by 4 white picture, so either one reveals which
    // picture is on disk.
    window.frame = QImage(8, 6, QImage::Format_RGB32);
    window.frame.fill(Qt::red);
    setLinkPanelNeighbours(&window);
    const QString bmp = dataFile(QStringLiteral("billeder/K2S1.bmp"));
    dialogs.answerQuestion(true); // the old link goes
    btnVideoClick(source);
    // Until the second is over the bitmap is still there. It is deleted only when the new picture
    // is ready, so a missing frame costs the user nothing.
    EXPECT_TRUE(QFile::exists(bmp));
    EXPECT_TRUE(window.calls.isEmpty());
    clock.clock.advance(1000);
    platform::fireDueTimers();
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("frame")});
    EXPECT_FALSE(QFile::exists(bmp));
    EXPECT_EQ(QImage(picturePath("K2S1.png")).size(), QSize(8, 6));
    EXPECT_GT(qRed(firstPixel(picturePath("K2S1.png"))), 200);

    // Unchecked, the button keeps its picture and gets no frame.
    window.calls.clear();
    insert->setChecked(false);
    const QByteArray frameBytes = test::fileBytes(picturePath("K2S1.png"));
    dialogs.answerQuestion(true);
    btnVideoClick(source);
    clock.clock.advance(1000);
    platform::fireDueTimers();
    EXPECT_EQ(test::fileBytes(picturePath("K2S1.png")), frameBytes);
    EXPECT_TRUE(window.calls.isEmpty());
    // The form is used by other tests too, and this one relies on the box being checked at its
    // start.
    insert->setChecked(true);
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

// The picture is chosen in a fixed order: one the button already has, then folder.jpg from a sound
// folder, then the dialog's picture for that kind of folder. The recorded calls show when the
// dialog was asked.
TEST_F(LinkPictures, FolderLinksGiveAButtonWithoutAPictureTheFolderOrTheDialogsPicture)
{
    PictureNeighbours dialog;
    setLinkPanelNeighbours(&dialog);
    QTemporaryDir elsewhere;
    QDir(elsewhere.path()).mkpath(QStringLiteral("Ferie"));
    QDir(elsewhere.path()).mkpath(QStringLiteral("Sange"));
    QDir(elsewhere.path()).mkpath(QStringLiteral("Stille"));
    QImage cover(8, 8, QImage::Format_RGB32);
    cover.fill(Qt::yellow);
    ASSERT_TRUE(cover.save(elsewhere.filePath(QStringLiteral("Sange/folder.jpg")), "JPG"));
    select("K2S1");

    // A picture folder: the dialog's folder picture.
    FolderLink pictures;
    // copy and createNew are off by default, so the folder is chosen and linked by its full path.
    dialogs.answerFolder(elsewhere.filePath(QStringLiteral("Ferie")));
    LinkFolder(pictures);
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "ExeFile"), QStringLiteral("shif:") + elsewhere.filePath(QStringLiteral("Ferie")));
    EXPECT_EQ(firstPixel(picturePath("K2S1.png")), QColor(Qt::green).rgb());
    EXPECT_FALSE(button->buttonPng().isNull());

    // A button with a picture of its own keeps it.
    FolderLink jukebox;
    jukebox.kind = FolderLink::Sounds;
    jukebox.copy = true;
    dialogs.answerQuestion(true);
    dialogs.answerFolder(elsewhere.filePath(QStringLiteral("Sange")));
    LinkFolder(jukebox);
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "ExeFile"), QStringLiteral("play:Sange"));
    EXPECT_EQ(firstPixel(picturePath("K2S1.png")), QColor(Qt::green).rgb());

    // Without one, a copied sound folder's folder.jpg (the copy inside lyd/) becomes it.
    QFile::remove(picturePath("K2S1.png"));
    // With the original cover deleted, the yellow can come only from the copy that the previous
    // step made in lyd/Sange.
    QFile::remove(elsewhere.filePath(QStringLiteral("Sange/folder.jpg")));
    dialogs.answerQuestion(true);
    // The chosen folder is already the project's own copy. The link stays "play:Sange".
    dialogs.answerFolder(main.DataFolder() + QStringLiteral("lyd/Sange"));
    LinkFolder(jukebox);
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "ExeFile"), QStringLiteral("play:Sange"));
    // Yellow is high in red and low in blue, which tells it from the dialog's green and blue
    // pictures.
    EXPECT_EQ(qBlue(firstPixel(picturePath("K2S1.png"))) < 100 && qRed(firstPixel(picturePath("K2S1.png"))) > 200, true);

    // A sound folder without folder.jpg: the dialog's music picture.
    QFile::remove(picturePath("K2S1.png"));
    jukebox.copy = false;
    dialogs.answerQuestion(true);
    dialogs.answerFolder(elsewhere.filePath(QStringLiteral("Stille")));
    LinkFolder(jukebox);
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "ExeFile"), QStringLiteral("play:") + elsewhere.filePath(QStringLiteral("Stille")));
    EXPECT_EQ(firstPixel(picturePath("K2S1.png")), QColor(Qt::blue).rgb());
    // Four folders were linked and the dialog was asked twice, for the first and the last. The
    // button's own picture and the cover made a request needless in between.
    EXPECT_EQ(dialog.calls, (QStringList{QStringLiteral("dialog picture FV"), QStringLiteral("dialog picture JB")}));

    // The page and pictures get none.
    selectPage();
    // The page has no link yet, so only a folder answer is needed; the same goes for B2S1 below.
    dialogs.answerFolder(elsewhere.filePath(QStringLiteral("Ferie")));
    LinkFolder(pictures);
    select("B2S1");
    dialogs.answerFolder(elsewhere.filePath(QStringLiteral("Ferie")));
    LinkFolder(pictures);
    EXPECT_EQ(dialog.calls.size(), 2);
    EXPECT_FALSE(QFile::exists(picturePath("B2S1.png")));
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

// For Atlas.pdf the icon is looked for in Atlas/billeder/ beside it, the same layout a packed
// project has. It works for a document that stays where it is, so nothing has to be copied first.
TEST_F(LinkPictures, DocumentLinkedInPlaceGivesTheButtonItsFoldersPictureUnlessItHasOne)
{
    QTemporaryDir elsewhere;
    const QString document = elsewhere.filePath(QStringLiteral("Atlas.pdf"));
    QFile(document).open(QIODevice::WriteOnly);
    QDir(elsewhere.path()).mkpath(QStringLiteral("Atlas/billeder"));
    QImage icon(6, 6, QImage::Format_RGB32);
    icon.fill(Qt::magenta);
    ASSERT_TRUE(icon.save(elsewhere.filePath(QStringLiteral("Atlas/billeder/T_icon.jpg")), "JPG"));
    select("K2S1");
    actionEditorState().ActionKey = QStringLiteral("LinkMK");
    dialogs.answerOpenFile(document);
    dialogs.answerQuestion(true); // used where it lies
    clickPanel("btnFindFile");
    EXPECT_EQ(onDisk(QStringLiteral("K2S1"), "ExeFile"), QFileInfo(document).absoluteFilePath());
    ASSERT_TRUE(QFile::exists(picturePath("K2S1.png")));
    const QRgb laid = firstPixel(picturePath("K2S1.png"));
    // The icon was stored as a JPEG, so magenta is tested as high red and blue with low green.
    EXPECT_TRUE(qRed(laid) > 200 && qBlue(laid) > 200 && qGreen(laid) < 60);
    EXPECT_FALSE(button->buttonPng().isNull());

    // A button with a bitmap of its own keeps it.
    QFile::remove(picturePath("K2S1.png"));
    // The PNG is gone, but a bitmap counts as the button's own picture too. Linking again must
    // neither delete it nor write a PNG beside it.
    const QString bitmap = dataFile(QStringLiteral("billeder/K2S1.bmp"));
    dialogs.answerQuestion(true); // the old link goes
    dialogs.answerOpenFile(document);
    // Two questions are answered in the order they are asked: the first removes the old link, this
    // one leaves the document in place.
    dialogs.answerQuestion(true);
    clickPanel("btnFindFile");
    EXPECT_TRUE(QFile::exists(bitmap));
    EXPECT_FALSE(QFile::exists(picturePath("K2S1.png")));
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}
