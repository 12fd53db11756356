// The two tool windows on the real main window: the quick interactions of "Diverse", the
// links and sounds of "Interaktivt", the media utilities, the layouts, the keys, the
// window commands and every forwarding of the small toolbar.

#include "controls/services/modal_runner.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/help/crash_report_handover.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/access/automation_form.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/select_folder_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/editing/object_menus.h"
#include "editor/objects/object_factory.h"
#include "editor/open_main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/page_list_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/side_design.h"
#include "editor/project/tool_window_fixture.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/tekst_label_form.h"
#include "editor/tools/tools2_window.h"
#include "editor/tools/tools_window.h"
#include "platform/crash_handler.h"
#include "support/file_opener.h"
#include "support/manual_clock_scope.h"
#include "support/test_environment.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quorelle;
using editor::TTools1;
using editor::TTools2;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Page 3 holds two pictures, a speech bubble (a picture with a text file), a text field and
// two buttons.
const char *kIntegrationPages = R"([Side3]
Objstr=B1S3 B2S3 B4S3 T1S3 K1S3
[Side5]
[B1S3]
fileext=.png
left=100
top=80
width=300
height=200
[B2S3]
fileext=.png
left=450
top=10
width=60
height=40
[B4S3]
fileext=.png
left=500
top=300
width=50
height=50
[T1S3]
left=20
top=400
width=200
height=100
[K1S3]
left=600
top=500
width=100
height=40
Caption=Knap
)";

// Tries the commands of both tool windows on page 3. Results are read in three places: the open
// document through key(), the project file on disk through stored(), and the live widgets under
// form.
class ToolsIntegration : public test::ToolWindowFixture
{
protected:
    ToolsIntegration()
        : ToolWindowFixture(test::PagesThreeAndFiveProject(kIntegrationPages), {3, 5})
    {
        // The data files are written before openEditor() loads the project. B4S3 gets both a
        // picture and a text file, which is why its properties open two windows in
        // EditObjectOpensTheWindowsOfTheKind.
        project->writeDataFile(QStringLiteral("tekster/T1S3.txt"), "{\\rtf1 Hej}");
        project->writeDataFile(QStringLiteral("tekster/B4S3.txt"), "{\\rtf1 Boble}");
        for (const char *name : {"B1S3", "B2S3", "B4S3"}) {
            QImage picture(20, 20, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            picture.save(project->dataFolder() + QStringLiteral("billeder/%1.png").arg(QLatin1String(name)));
        }
        openEditor();
        editor::projectNeighbours().ShowPage(3);
    }
    ~ToolsIntegration() override
    {
        // An empty runner replaces one that a test installed, whose captured references point at
        // locals that no longer exist.
        controls::setModalRunner({});
        editor::FollowLinksWhileEditing() = false;
        // Override cursors form a stack, and the btnHelp row of the forwarding table leaves one
        // set, so they are taken off until none is left.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        if (TTools2 *small = editor::existingTools2())
            small->hide();
        tools->hide();
        // Done here and not left to the members: waits and clock are declared after form and would
        // be destroyed before it, whereas now the form goes while both still stand.
        form.reset();
    }

    core::IniDocument &doc() { return form->ProjectIni(); }
    // The default "-" marks a missing key, so a check against "-" says that the key is not there,
    // which an empty value would not show.
    QString key(const QString &section, const char *name) { return doc().readString(section, QLatin1String(name), QStringLiteral("-")); }
    /// What the project file on disk holds: each command ends with a flush.
    QString stored(const QString &section, const char *name)
    {
        // A new document is read from the file each time, so a value that the editor holds only in
        // memory does not pass for a stored one.
        const QString file = form->ProjectFolder() + form->ProjectName() + form->ProjectExt();
        return core::IniDocument(file).readString(section, QLatin1String(name), QStringLiteral("-"));
    }
    QByteArray storedBytes() { return test::fileBytes(form->ProjectFolder() + form->ProjectName() + form->ProjectExt()); }
    // The names come back in page order, back to front, and stray blanks in Objstr give no empty
    // names.
    QStringList pageObjects() { return key(QStringLiteral("Side3"), "Objstr").split(QLatin1Char(' '), Qt::SkipEmptyParts); }
    QStringList added(const QStringList &before)
    {
        // What remains after removing the old names keeps page order, so with two sources
        // made.at(0) and made.at(1) can be matched to the first and second selected object.
        QStringList names = pageObjects();
        for (const QString &name : before)
            names.removeOne(name);
        return names;
    }
    // Sets the multiple selection, and for exactly one name the single selected object as well.
    // With none or several names this helper leaves the single selection to itself, so tests that
    // depend on it call ClearSelection() first.
    void select(const QStringList &names)
    {
        form->setMeSelectList(names);
        if (names.size() == 1)
            editor::SelectObjectByName(names.first());
    }
    QAction *entry(QWidget *window, const char *name) { return window->findChild<QAction *>(QLatin1String(name)); }
    QString desktop() const { return core::GetSpecialFolder(QStringLiteral("DESKTOP")); }

};

// ---- Quick interactions ----------------------------------------------------------------------

TEST_F(ToolsIntegration, HotspotsCoverTwoPicturesAndShowThem)
{
    select({QStringLiteral("B1S3"), QStringLiteral("B2S3")});
    const QStringList before = pageObjects();
    tools->Visobjektvedhotspot1->trigger();
    const QStringList made = added(before);
    ASSERT_EQ(made.size(), 2);
    const struct { const char *picture; const char *left, *top, *width, *height; } expected[] = {
        {"B1S3", "100", "80", "300", "200"}, {"B2S3", "450", "10", "60", "40"}};
    // The hotspots stand in the order of the selection: the first takes the place of B1S3 (100,
    // 80, 300 x 200), the second that of B2S3 (450, 10, 60 x 40).
    for (int i = 0; i < 2; ++i) {
        const QString hotspot = made.at(i);
        EXPECT_TRUE(hotspot.startsWith(QLatin1Char('Q')));
        EXPECT_EQ(stored(hotspot, "left"), QLatin1String(expected[i].left));
        EXPECT_EQ(stored(hotspot, "top"), QLatin1String(expected[i].top));
        EXPECT_EQ(stored(hotspot, "width"), QLatin1String(expected[i].width));
        EXPECT_EQ(stored(hotspot, "height"), QLatin1String(expected[i].height));
        // The link runs from hotspot to picture: MusKlikVis in the hotspot's section names the
        // picture, and VisObjekt=0 in the picture's own section keeps it hidden until then.
        EXPECT_EQ(stored(hotspot, "MusKlikVis"), QLatin1String(expected[i].picture));
        EXPECT_EQ(stored(QLatin1String(expected[i].picture), "VisObjekt"), QStringLiteral("0"));
    }
}

TEST_F(ToolsIntegration, TargetShapesGoToTheBackAndTargetFieldsBecomeTheSelection)
{
    select({QStringLiteral("B2S3"), QStringLiteral("K1S3")});
    tools->Indstprogrammermlfelt1->trigger();
    // Shapes sent to the back stand first in the page order.
    const QStringList order = pageObjects();
    // Two sources give two shapes, which take places 0 and 1 ahead of the objects the page already
    // had.
    EXPECT_TRUE(order.at(0).startsWith(QLatin1Char('Q')));
    EXPECT_TRUE(order.at(1).startsWith(QLatin1Char('Q')));
    EXPECT_EQ(stored(QStringLiteral("K1S3"), "VisObjekt"), QStringLiteral("0"));

    select({QStringLiteral("B1S3"), QStringLiteral("K1S3")});
    const QStringList before = pageObjects();
    tools->Opretmlrammervedbilleder1->trigger();
    const QStringList made = added(before);
    ASSERT_EQ(made.size(), 2);
    // The new frames replace their sources as the selection, in the same order, so made.at(1)
    // belongs to K1S3 and has its left edge of 600.
    EXPECT_EQ(form->meSelectList(), made);
    EXPECT_EQ(stored(made.at(1), "left"), QStringLiteral("600"));
    // Unlike the hotspots of the command above, a frame carries no click link to its source.
    EXPECT_EQ(stored(made.at(1), "MusKlikVis"), QStringLiteral("-"));
}

TEST_F(ToolsIntegration, AnAnswerFieldLiesUnderItsPictureWithTheTypedAnswer)
{
    select({QStringLiteral("B1S3")});
    // The text question comes up inside trigger(), so its answer has to be waiting before the
    // command runs.
    messages.answerInput(QStringLiteral("hund"));
    const QStringList before = pageObjects();
    tools->Rigthtextshowobject1->trigger();
    const QStringList made = added(before);
    ASSERT_EQ(made.size(), 1);
    const QString field = made.first();
    const QList<core::ScriptedDialogService::Shown> asked = messages.shown();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last().title, QStringLiteral("Rigtig tekst"));
    EXPECT_EQ(asked.last().text, QStringLiteral("Skriv!!"));
    // The place follows from B1S3: left 100 and width 300 are the picture's own, and top 280 is
    // its top 80 plus its height 200. The height of 50 is the field's own, not the picture's 200.
    const struct { const char *key, *value; } keys[] = {
        {"left", "100"}, {"top", "280"}, {"width", "300"}, {"height", "50"}, {"Readonly", "0"}, {"SletTekst", "1"},
        {"RightText", "hund"}, {"SuccesVis", "B1S3"}, {"ShowOkButton", "0"}, {"ShowDeleteTextButton", "0"},
        {"ShowBackSpace", "0"}, {"ExecuteOnlyRightOnOkButton", "0"}, {"FontSize", "30"}};
    for (const auto &k : keys)
        EXPECT_EQ(stored(field, k.key), QLatin1String(k.value)) << k.key;
    EXPECT_EQ(stored(QStringLiteral("B1S3"), "VisObjekt"), QStringLiteral("0"));
    // The field's text lives in a file named after the object. It has to be RTF and contain the
    // typed answer, besides the RightText key in the project file.
    const QByteArray text = test::fileBytes(project->dataFolder() + QStringLiteral("tekster/") + field + QStringLiteral(".txt"));
    EXPECT_TRUE(text.startsWith("{\\rtf"));
    EXPECT_TRUE(text.contains("hund"));
}

TEST_F(ToolsIntegration, AnEmptySelectionMakesNothingAndMissingObjectsTakeTheDefaultPlace)
{
    // Nothing is selected, so the command must leave the page order as it is.
    select({});
    const QStringList before = pageObjects();
    tools->Oprethotspotvedbilleder1->trigger();
    EXPECT_TRUE(added(before).isEmpty());

    // B9S3 has no section in the project. The name still counts as one selected object, so one
    // hotspot is made, and with no place to copy all four measures become 100.
    select({QStringLiteral("B9S3")});
    tools->Oprethotspotvedbilleder1->trigger();
    const QStringList made = added(before);
    ASSERT_EQ(made.size(), 1);
    for (const char *k : {"left", "top", "width", "height"})
        EXPECT_EQ(stored(made.first(), k), QStringLiteral("100")) << k;
}

TEST_F(ToolsIntegration, TheShuffleSetAndItsButtons)
{
    select({QStringLiteral("K1S3")});
    // One object is below the minimum of two: the command shows its message, and the missing
    // BLObjects key shows that it wrote nothing.
    tools->Vlgobjekter1->trigger();
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Vælg mindst 2 objekter")});
    EXPECT_EQ(stored(QStringLiteral("Side3"), "BLObjects"), QStringLiteral("-"));

    // K1S3 is named first although it is last on the page, so the stored value shows that the
    // order of selection is kept and not the page order.
    select({QStringLiteral("K1S3"), QStringLiteral("B2S3"), QStringLiteral("B4S3")});
    tools->Vlgobjekter1->trigger();
    // The value begins with a blank, which a reader trims: the stored line shows it.
    EXPECT_EQ(stored(QStringLiteral("Side3"), "BLObjects"), QStringLiteral("K1S3 B2S3 B4S3"));
    EXPECT_TRUE(storedBytes().contains("BLObjects= K1S3 B2S3 B4S3\r\n"));

    // Ten thousand names are stored as they are, in order.
    QStringList many;
    // The names run from K0S3 to K9999S3 and nearly all of them have no object on the page, so
    // this also shows that the command stores the selection without looking the objects up.
    for (int i = 0; i < 10000; ++i)
        many << QStringLiteral("K%1S3").arg(i);
    select(many);
    tools->Vlgobjekter1->trigger();
    EXPECT_TRUE(storedBytes().contains("BLObjects= " + many.join(QLatin1Char(' ')).toLatin1() + "\r\n"));

    tools->Fravlgalleobjekter1->trigger();
    EXPECT_EQ(stored(QStringLiteral("Side3"), "BLObjects"), QStringLiteral("-"));

    // Outside edit mode the set is left alone.
    form->setEditMode(false);
    // Two objects would be enough, so only the missing edit mode can keep the set from being
    // written. The key was removed just above, which makes a new value easy to see.
    select({QStringLiteral("K1S3"), QStringLiteral("B2S3")});
    tools->Vlgobjekter1->trigger();
    EXPECT_EQ(stored(QStringLiteral("Side3"), "BLObjects"), QStringLiteral("-"));
    form->setEditMode(true);

    select({QStringLiteral("K1S3")});
    tools->DefinerknapBland1->trigger();
    EXPECT_EQ(stored(QStringLiteral("K1S3"), "Function"), QStringLiteral("blend:yes"));
    tools->DefinerknapBlandikke1->trigger();
    EXPECT_EQ(stored(QStringLiteral("K1S3"), "Function"), QStringLiteral("blend:no"));
    editor::ClearSelection();
    // The message about two objects is still on record from the start of the test. Without the
    // reset the list below would hold two texts.
    messages.reset();
    tools->DefinerknapBland1->trigger();
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Klik først på et objekt")});
}

TEST_F(ToolsIntegration, TheMenusShowTheirOwnDanishTexts)
{
    EXPECT_EQ(tools->DefinerknapBland1->text(), QStringLiteral("Definer knap som: Bland"));
    EXPECT_EQ(tools->Visobjektvedhotspot1->text(), QStringLiteral("Vis objekt ved klik på hotspot"));
    EXPECT_EQ(tools->SthotspotsBagerst1->text(), QStringLiteral("Sæt alle hotspots bagest"));
    EXPECT_EQ(tools->VisStatuspanel1->text(), QStringLiteral("Programmér"));
    EXPECT_EQ(tools->btnRecObjectSound->toolTip(), QStringLiteral("Optag lyd til objekt"));
    EXPECT_EQ(tools->btnDeletePageSound->toolTip(), QStringLiteral(" Slet sidelyd"));
    QStringList menus;
    // Only actions that open a menu are counted. The list is compared as a whole, so the order of
    // the menus and their access keys are fixed too.
    for (QAction *top : tools->MainMenu1->actions())
        if (top->menu())
            menus << top->text();
    EXPECT_EQ(menus, QStringList({"&Filer", "Indstil&linger", "Diverse", "Vis", "Specialfunktioner", "Skjult", "Hjælp"}));
    QStringList groups;
    // The search stops at direct children of the panel, and the expected list is their order
    // there, which is not the order of the numbers in their names.
    for (QGroupBox *group : tools->Panel1->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly))
        groups << group->objectName();
    EXPECT_EQ(groups, QStringList({"GroupBox1", "GroupBox5", "GroupBox2", "GroupBox7", "GroupBox3", "GroupBox6", "GroupBox4"}));
    EXPECT_EQ(editor::Tools2()->windowTitle().isEmpty(), false);
}

// ---- Links and sounds ------------------------------------------------------------------------

// The flag drops test mode's object clicks: a command that set it and left it set made test
// mode deaf for the rest of the session.
TEST_F(ToolsIntegration, GoingBackAndFollowingALinkBothLeaveTheFollowFlagClear)
{
    editor::FollowLinksWhileEditing() = false;
    // This half goes through a real click and checks the form's follow mode as well as the shared
    // flag, since either could be left set.
    QTest::mouseClick(tools->btnGoBack, Qt::LeftButton);
    EXPECT_FALSE(editor::FollowLinksWhileEditing());
    EXPECT_FALSE(form->followLinkMode());

    doc().writeInteger(QStringLiteral("K1S3"), QStringLiteral("SkiftTil"), 5);
    select({QStringLiteral("K1S3")});
    // Called directly, because a linked object makes the window show btnFollowLink in place of
    // this button, as the next test checks. With SkiftTil at 5 the command has to end on page 5.
    tools->btnAddNewPageClick();
    EXPECT_FALSE(editor::FollowLinksWhileEditing());
    EXPECT_EQ(form->CurrentPage(), 5);
}

TEST_F(ToolsIntegration, TheLinkButtonsFollowTheSelectedObjectAndThePage)
{
    // The link is written before the click, because the buttons are checked in the state that the
    // selection gives them.
    doc().writeInteger(QStringLiteral("K1S3"), QStringLiteral("SkiftTil"), 5);
    QWidget *button = form->findChild<QWidget *>(QStringLiteral("K1S3"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // isVisibleTo(tools) tells whether a button would show when its window does, so the result
    // does not hang on the tool window being open.
    EXPECT_FALSE(tools->btnAddNewPage->isVisibleTo(tools));
    EXPECT_TRUE(tools->btnFollowLink->isVisibleTo(tools));
    EXPECT_TRUE(tools->btnFollowLink->isEnabled());
    EXPECT_TRUE(tools->btnDeleteLink->isEnabled());
    EXPECT_TRUE(tools->btnRecObjectSound->isVisibleTo(tools));
    EXPECT_FALSE(tools->btnRecPageSound->isVisibleTo(tools));

    // Deleting a link asks first; the queued yes lets the command go on. Afterwards the key is
    // gone from the file and the button is disabled again, with the object still selected.
    messages.answerQuestion(true);
    QTest::mouseClick(tools->btnDeleteLink, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("K1S3"), "SkiftTil"), QStringLiteral("-"));
    EXPECT_FALSE(tools->btnDeleteLink->isEnabled());
}

TEST_F(ToolsIntegration, AVideoServiceSearchPrefillsItsKeywords)
{
    // The value has two parts: the text before the colon chooses the search panel, and the text
    // after it, hunde, fills the keyword box.
    doc().writeString(QStringLiteral("K1S3"), QStringLiteral("ExeFile"), QStringLiteral("searchYoutube:hunde"));
    select({QStringLiteral("K1S3")});
    QString keywords;
    bool searchPanel = false;
    // The runner stands in for the dialog's own event loop: it is handed the dialog, reads the
    // fields, and returns 0, the value of QDialog::Rejected, as if the author had cancelled.
    controls::setModalRunner([&](QDialog *dialog) {
        // The cast is unchecked, so this runner may only be in place while the command under test
        // opens a TfmSelectFolder.
        auto *links = static_cast<editor::TfmSelectFolder *>(dialog);
        keywords = links->edKeywords->text();
        searchPanel = links->pnlYoutube->isVisibleTo(links) && !links->pnlJukebox->isVisibleTo(links);
        return 0;
    });
    QTest::mouseClick(tools->btnYouTubeLink, Qt::LeftButton);
    EXPECT_TRUE(searchPanel);
    EXPECT_EQ(keywords, QStringLiteral("hunde"));

    // The folder links need an object.
    editor::ClearSelection();
    QTest::mouseClick(tools->btnMusicFolder, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Information).last(), QStringLiteral("Vælg et objekt"));
}

TEST_F(ToolsIntegration, TheSoundOfAClipGoesToTheDesktopAndAnExistingOneStays)
{
    // The test makes its own clip with ffmpeg, so without the program there is nothing to convert
    // and the case is skipped, not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir clips;
    const QString clip = clips.filePath(QStringLiteral("Hund.mp4"));
    QProcess make;
    // Makes a clip of 0.3 seconds with a 440 Hz tone and a blue picture of 32 x 32. It needs a
    // sound track for the conversion to have a result, and -nostdin keeps ffmpeg from waiting for
    // input.
    make.start(QStringLiteral("ffmpeg"), {"-nostdin", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=0.3",
                                         "-f", "lavfi", "-i", "color=c=blue:s=32x32:d=0.3", "-shortest", clip});
    ASSERT_TRUE(make.waitForFinished(quorelle::test::untilHangMs()));
    ASSERT_TRUE(QFile::exists(clip));

    messages.answerOpenFile(clip);
    tools->Konvertervideotilmp31->trigger();
    // The result takes the clip's base name, so Hund.mp4 becomes Hund.mp3 on the desktop.
    const QString mp3 = QDir(desktop()).filePath(QStringLiteral("Hund.mp3"));
    ASSERT_TRUE(QFile::exists(mp3));
    EXPECT_GT(QFileInfo(mp3).size(), 0);
    EXPECT_TRUE(messages.texts(Kind::Warning).isEmpty());

    // A second run keeps the author's file and says so.
    QFile mine(mp3);
    // Opening for writing empties the converted file, which then holds just these four bytes.
    // Another conversion over it would change them.
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    messages.answerOpenFile(clip);
    tools->Konvertervideotilmp31->trigger();
    EXPECT_EQ(test::fileBytes(mp3), QByteArray("mine"));
    EXPECT_TRUE(messages.texts(Kind::Information).last().endsWith(mp3));
    // The desktop folder is not part of the temporary project, so the file would still be there
    // for the next run and be taken for the author's own.
    QFile::remove(mp3);

    // A clip the converter cannot read gives a message and no file.
    const QString broken = clips.filePath(QStringLiteral("Kat.mp4"));
    QFile bad(broken);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a video");
    bad.close();
    messages.answerOpenFile(broken);
    tools->Konvertervideotilmp31->trigger();
    EXPECT_FALSE(QFile::exists(QDir(desktop()).filePath(QStringLiteral("Kat.mp3"))));
    // The messages are not reset within this test, so the count also says that the two earlier
    // runs gave no warning.
    EXPECT_EQ(messages.texts(Kind::Warning).size(), 1);
}

TEST_F(ToolsIntegration, TheCrashReportIsCopiedToTheDesktopOnlyWhenThereIsOne)
{
    // Records what the program asks the system to open, so the test can check the address.
    test::FileOpener opener;
    const QString report = core::GetAppDataFolder() + QLatin1String(platform::kEditorCrashReportName);
    const QString copy = QDir(desktop()).filePath(QStringLiteral("Fejlrapport Quorelle 19.txt"));
    // Report and copy both lie outside the test project, so leftovers of an earlier run are
    // removed before the case without a report is tried.
    QFile::remove(report);
    QFile::remove(copy);
    tools->SendfejllogtilTessarin1->trigger();
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Der er ikke dannet en fejlrapport")});
    EXPECT_FALSE(QFile::exists(copy));

    QDir().mkpath(core::GetAppDataFolder());
    QFile log(report);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    // Each line has 18 bytes, so the report is 3,600,000 bytes long. Comparing the whole copy with
    // it shows a cut-off or a changed line ending.
    const QByteArray lines = QByteArray("Quorelle: SIGSEGV\n").repeated(200000);
    log.write(lines);
    log.close();
    messages.reset();
    tools->SendfejllogtilTessarin1->trigger();
    ASSERT_EQ(messages.texts(Kind::Information).size(), 1);
    // No support address is set: the message ends before it.
    EXPECT_TRUE(messages.texts(Kind::Information).first().endsWith(QStringLiteral("sender den til Tessarin.")));
    EXPECT_EQ(test::fileBytes(copy), lines);
    ASSERT_EQ(opener.opened.size(), 1);
    // The address opened is the folder that holds the copy, not the copy itself.
    EXPECT_EQ(opener.opened.first().toLocalFile(), QFileInfo(copy).absolutePath());

    // The address is set while the editor runs and is used by the next command. The fixture's
    // constructor removes the settings file, so it does not reach the next case.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerSupportMail"), QStringLiteral("hjaelp@example.org"));
    messages.reset();
    tools->SendfejllogtilTessarin1->trigger();
    EXPECT_TRUE(messages.texts(Kind::Information).first().endsWith(QStringLiteral("send til hjaelp@example.org")));
    QFile::remove(report);
    QFile::remove(copy);
}

// ---- Layout, keys and windows ----------------------------------------------------------------

TEST_F(ToolsIntegration, ThePageNameIsCleanedAsItIsTypedAndStoredInBothLists)
{
    // Each row shows one rule: a run of blanks shrinks to one and the exclamation mark goes, a
    // leading blank goes, Danish letters stay but other accented ones such as Ā go, four signs are
    // kept, and a name of nothing but dropped signs ends up empty.
    const struct { const char *typed, *kept; } cases[] = {
        {"Side  2!", "Side 2"}, {" ÆØÅ æøå", "ÆØÅ æøå"}, {"aĀb", "ab"}, {"&+-_", "&+-_"}, {"!?.,", ""}};
    for (const auto &c : cases) {
        // Test keys are ASCII only: the text is put in and the last key released on the box.
        tools->edSideNavn->setText(QString::fromUtf8(c.typed));
        QTest::keyRelease(tools->edSideNavn, Qt::Key_End);
        EXPECT_EQ(tools->edSideNavn->text(), QString::fromUtf8(c.kept)) << c.typed;
        // The index is the position in the list and not the page number: page 3 is the first page,
        // so its name is at 0, and Side5 at 1 must stay untouched.
        EXPECT_EQ(editor::pageList().lists.names.value(0), QString::fromUtf8(c.kept));
        // The page lists are Windows-1252 text files.
        QStringDecoder ansi("windows-1252");
        const QStringList names = QString(ansi(test::fileBytes(project->dataFolder() + QStringLiteral("tekster/sn.qtt"))))
                                      .split(QStringLiteral("\r\n"));
        EXPECT_EQ(names.value(0), QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(names.value(1), QStringLiteral("Side5"));
    }
    // A name of ten thousand characters is kept whole.
    tools->edSideNavn->setText(QString(10000, QLatin1Char('x')));
    // The handler is called directly here, which takes the key release out of the long-name check.
    tools->edSideNavnKeyUp();
    EXPECT_EQ(editor::pageList().lists.names.value(0).size(), 10000);
    // A run of blanks at the end shrinks to one but is not removed, so a name can be typed on
    // after a blank although it is cleaned at each key.
    EXPECT_EQ(editor::CleanPageName(QStringLiteral("a  b  ")), QStringLiteral("a b "));
}

TEST_F(ToolsIntegration, PlusAndMinusShowAndHideTheEmptyBarFromEitherWindow)
{
    TTools2 *small = editor::Tools2();
    small->show();
    // The bar holds nothing: the page name and the page commands stay in the pages group.
    EXPECT_TRUE(tools->ToolBar2->findChildren<QWidget *>().isEmpty());
    // Each round ends with the bar shown again, so the second window starts from the same state as
    // the first.
    for (QWidget *window : {static_cast<QWidget *>(tools), static_cast<QWidget *>(small)}) {
        QTest::keyClick(window, Qt::Key_Minus, Qt::NoModifier);
        EXPECT_FALSE(tools->ToolBar2->isVisible());
        EXPECT_TRUE(tools->edSideNavn->isVisible());
        QTest::keyClick(window, Qt::Key_Plus, Qt::NoModifier);
        EXPECT_TRUE(tools->ToolBar2->isVisible());
    }
}

TEST_F(ToolsIntegration, ThePageNameHeadsThePagesGroupInBothLayouts)
{
    auto *pages = tools->findChild<QGroupBox *>(QStringLiteral("GroupBox5"));
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->title(), QStringLiteral("Sider"));
    for (QWidget *inside : std::initializer_list<QWidget *>{tools->edSideNavn, tools->btnSideListe, tools->btnSavedPages,
                                                            tools->btnInsertPage, tools->btnPageProperties})
        EXPECT_EQ(inside->parentWidget(), pages) << inside->objectName().toStdString();
    EXPECT_EQ(tools->edSideNavn->toolTip(), QStringLiteral("Omdøb sidenavnet her"));
    // A child's geometry is given in its parent's coordinates. The comparison with the group's
    // contents is valid because the loop above has checked that the group is the parent.
    const auto within = [pages](QWidget *child) {
        return pages->contentsRect().contains(child->geometry());
    };
    for (bool small : {true, false}) {
        // The button toggles the layout, so it is pressed only when the window is not yet in the
        // one wanted.
        if (tools->SmallLayout() != small)
            QTest::mouseClick(tools->btnOpenTools, Qt::LeftButton);
        // The new layout is applied and its pending events handled before anything is measured;
        // otherwise the positions could still be those of the previous layout.
        pages->layout()->activate();
        QApplication::processEvents();
        EXPECT_EQ(pages->height(), tools->findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->height());
        // The name box, above the buttons, is whole in either layout; the full one shows
        // every button of the group as well.
        EXPECT_TRUE(within(tools->edSideNavn)) << "small " << small;
        EXPECT_LT(tools->edSideNavn->geometry().bottom(), tools->btnInsertPage->geometry().top());
        // The box must be at least as wide as two buttons: with buttons of 40 pixels that means 80
        // or more.
        EXPECT_GE(tools->edSideNavn->width(), tools->btnInsertPage->width() * 2);
        if (!small) {
            for (QToolButton *button : pages->findChildren<QToolButton *>())
                EXPECT_TRUE(within(button)) << button->objectName().toStdString();
        }
    }
    // The loop ended in the full layout, so one press leads back to the small one.
    QTest::mouseClick(tools->btnOpenTools, Qt::LeftButton);
    EXPECT_TRUE(tools->SmallLayout());
    // Typing into the box where it now stands still renames the page.
    tools->edSideNavn->setText(QStringLiteral("Forside!"));
    QTest::keyRelease(tools->edSideNavn, Qt::Key_End);
    EXPECT_EQ(editor::pageList().lists.names.value(0), QStringLiteral("Forside"));
}

TEST_F(ToolsIntegration, TheSecondTaskTemplateButtonOpensTheWindowUnlessBlocked)
{
    ASSERT_TRUE(tools->ToolButton2);
    EXPECT_EQ(tools->ToolButton2->parentWidget(), tools->btnAutomation->parentWidget());
    EXPECT_EQ(tools->ToolButton2->toolTip(), QStringLiteral("Auto-funktioner"));
    // The function returns a reference, so this sets the shared flag itself. It is set back below,
    // before the click that has to open the window.
    editor::TaskTemplateWindowBlocked() = true;
    QTest::mouseClick(tools->ToolButton2, Qt::LeftButton);
    // Two outcomes are right here: the window has not been made at all, or it was made earlier and
    // is hidden.
    EXPECT_FALSE(editor::existingFmAutomation() && editor::existingFmAutomation()->isVisible());
    editor::TaskTemplateWindowBlocked() = false;
    QTest::mouseClick(tools->ToolButton2, Qt::LeftButton);
    ASSERT_TRUE(editor::existingFmAutomation());
    EXPECT_TRUE(editor::existingFmAutomation()->isVisible());
    editor::existingFmAutomation()->hide();
}

TEST_F(ToolsIntegration, OpeningTheToolsTwiceGivesTheFirstLayoutBack)
{
    // On the narrow test screen the groups take more than one row, each of the layout's height.
    const int small = tools->Panel1->height();
    EXPECT_TRUE(tools->SmallLayout());
    // The row height is given for 96 pixels per inch and scaled: at 96 it is 87, at 120 it is
    // 108.75, rounded to 109. The panel's height must be a whole number of such rows.
    const int smallRow = qRound(87 * form->PixelsPerInch() / 96.0);
    // Checked on its own, because a height of 0 would also leave no remainder in the next line.
    EXPECT_GT(small, 0);
    EXPECT_EQ(small % smallRow, 0) << small;
    QTest::mouseClick(tools->btnOpenTools, Qt::LeftButton);
    EXPECT_FALSE(tools->SmallLayout());
    // The full layout's rows are taller: 125 at 96 pixels per inch, and 156.25, rounded to 156, at
    // 120.
    const int fullRow = qRound(125 * form->PixelsPerInch() / 96.0);
    EXPECT_GT(tools->Panel1->height(), 0);
    EXPECT_EQ(tools->Panel1->height() % fullRow, 0) << tools->Panel1->height();
    // The menu text names what the next use will do, so it offers the smaller toolbar while the
    // full one is shown, and the other way round after the trigger.
    EXPECT_EQ(tools->benvrktjslinjenhelt1->text(), QStringLiteral("Gør værktøjslinjen mindre"));
    for (QGroupBox *group : tools->Panel1->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_EQ(group->height(), tools->findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->height());
    tools->benvrktjslinjenhelt1->trigger();
    EXPECT_TRUE(tools->SmallLayout());
    EXPECT_EQ(tools->Panel1->height(), small);
    EXPECT_EQ(tools->benvrktjslinjenhelt1->text(), QStringLiteral("Åben værktøjslinjen helt"));
}

// The groups keep their fixed height in both layouts: every shown command button must still
// be whole and inside its group, in the order the buttons were made.
TEST_F(ToolsIntegration, EveryShownBarButtonIsWholeInsideItsGroupInBothLayouts)
{
    tools->show();
    for (bool small : {true, false}) {
        SCOPED_TRACE(small ? "small layout" : "full layout");
        // The layout is set by value and not toggled, so each round gets the one it names whatever
        // the window showed before.
        tools->SetToolsLayout(small);
        QCoreApplication::processEvents();
        for (QGroupBox *group : tools->Panel1->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly)) {
            SCOPED_TRACE(group->objectName().toStdString());
            group->layout()->activate();
            // This search goes through all levels below the group, so a button need not be a
            // direct child. That is why its place is mapped to the group and not read from
            // geometry().
            for (QToolButton *button : group->findChildren<QToolButton *>()) {
                if (!button->isVisibleTo(tools))
                    continue;
                SCOPED_TRACE(button->objectName().toStdString());
                EXPECT_GE(button->height(), button->minimumSizeHint().height());
                const QRect inGroup(button->mapTo(group, QPoint(0, 0)), button->size());
                EXPECT_TRUE(group->rect().contains(inGroup));
            }
        }
    }
    // Reading order within a group follows the order the buttons were made.
    EXPECT_LT(tools->btnImage->mapTo(tools, QPoint(0, 0)).y(), tools->btnButton->mapTo(tools, QPoint(0, 0)).y());
    EXPECT_EQ(tools->btnImage->mapTo(tools, QPoint(0, 0)).y(), tools->btnGif->mapTo(tools, QPoint(0, 0)).y());
    EXPECT_LT(tools->btnImage->mapTo(tools, QPoint(0, 0)).x(), tools->btnGif->mapTo(tools, QPoint(0, 0)).x());
}

TEST_F(ToolsIntegration, EditObjectOpensTheWindowsOfTheKind)
{
    editor::ClearSelection();
    // A picture and a text field are of different kinds, so no window can serve both and the
    // command answers with a message.
    form->setMeSelectList({QStringLiteral("B1S3"), QStringLiteral("T1S3")});
    QTest::mouseClick(tools->btnObjectProperties, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Information).last(), QStringLiteral("Vælg et eller flere objekter af samme type"));

    editor::ClearSelection();
    form->setMeSelectList({QStringLiteral("B4S3")});
    QTest::mouseClick(tools->btnObjectProperties, Qt::LeftButton);
    EXPECT_TRUE(editor::fmEgenskBillede()->isVisible());
    EXPECT_TRUE(editor::fmTekstLabel()->isVisible());
    editor::fmEgenskBillede()->hide();
    editor::fmTekstLabel()->hide();

    // The table asks the choosing function directly and opens nothing. Each kind gives either a
    // message or a list of windows, and for a picture the label flag adds the text window.
    const struct { const char *kind; bool label; const char *message; QStringList windows; } rules[] = {
        {"video", false, "Klik på ikonet i afspilningspanelet", {}},
        {"flash", false, "Der er ingen indstillinger til et Flash-objekt", {}},
        {"hotspot", false, "Der er ingen indstillinger til et hotspot", {}},
        {"billede", false, "", {"TfmEgenskBillede"}},
        {"billede", true, "", {"TfmEgenskBillede", "TfmTekstLabel"}},
        {"knap", false, "", {"TfmButton"}},
        {"shape", false, "", {"TfmShape"}},
        {"gif", false, "", {"TfmEgenskGif"}},
        {"tekst", false, "", {"TFmTekst"}},
    };
    for (const auto &r : rules) {
        const editor::ObjectPropertiesChoice choice = editor::ObjectPropertiesFor(QLatin1String(r.kind), r.label);
        EXPECT_EQ(choice.message, QString::fromUtf8(r.message)) << r.kind;
        EXPECT_EQ(choice.windows, r.windows) << r.kind;
    }

    // With English chosen the hotspot's answer was Danish.
    core::setUILanguage(core::Language::English);
    editor::ClearSelection();
    // A shape made with false is treated as a hotspot, as the message below shows. It has to be
    // made here because page 3 starts without one.
    QWidget *hotspot = editor::CreateShapeObject(false);
    ASSERT_NE(hotspot, nullptr);
    form->setMeSelectList({hotspot->objectName()});
    QTest::mouseClick(tools->btnObjectProperties, Qt::LeftButton);
    // The language is put back right after the click, since the fixture does not do so. The
    // message is already recorded in English by then.
    core::setUILanguage(core::Language::Danish);
    EXPECT_EQ(messages.texts(Kind::Information).last(), QStringLiteral("There are no settings for a hotspot"));
}

TEST_F(ToolsIntegration, SharedShortcutsRunTheFirstEntryInMenuOrder)
{
    // Qt matches shortcuts against the active window, so the tool window has to be active before
    // the key is sent.
    QApplication::setActiveWindow(tools);
    // Hidden first, so that the first F9 shows the list and the second one hides it whatever an
    // earlier case left behind.
    editor::fmSideliste()->hide();
    QTest::keyClick(tools, Qt::Key_F9);
    EXPECT_TRUE(editor::fmSideliste()->isVisible());
    // The shown page list took the activation; the author is back on the tool window.
    QApplication::setActiveWindow(tools);
    QTest::keyClick(tools, Qt::Key_F9);
    EXPECT_FALSE(editor::fmSideliste()->isVisible());

    // Ctrl+F10 with the page selected opens the page design, not the text deletion.
    editor::projectNeighbours().ShowPage(3);
    // Gives the text deletion something it could remove. The file still being there afterwards
    // shows that the second entry with this shortcut did not run.
    project->writeDataFile(QStringLiteral("tekster/T1S3.txt"), "{\\rtf1 Hej}");
    doc().writeBool(QStringLiteral("t1s3"), QStringLiteral("SletTekst"), true);
    QApplication::setActiveWindow(tools);
    QTest::keyClick(tools, Qt::Key_F10, Qt::ControlModifier);
    EXPECT_TRUE(editor::SideDesign()->isVisible());
    EXPECT_TRUE(QFile::exists(project->dataFolder() + QStringLiteral("tekster/T1S3.txt")));
    editor::SideDesign()->hide();
}

TEST_F(ToolsIntegration, TheMainWindowSwitchesBetweenTheTwoToolWindows)
{
    // The large window is shown first so that its disappearance can be seen: the two windows
    // replace each other in both directions.
    tools->show();
    form->btnMiniClick();
    TTools2 *small = editor::existingTools2();
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(small->isVisible());
    EXPECT_FALSE(tools->isVisible());
    EXPECT_EQ(small->x(), form->frameGeometry().left());
    small->Visstorvrktjslinje1->trigger();
    EXPECT_TRUE(tools->isVisible());
    EXPECT_FALSE(small->isVisible());
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TTools2")), small);
}

TEST_F(ToolsIntegration, TheSmallToolbarsVideoButtonOpensTheFileDialog)
{
    TTools2 *small = editor::Tools2();
    small->show();
    // An answer without a value cancels the dialog: the question is recorded, but no video is
    // chosen.
    messages.answerOpenFile(std::nullopt);
    QTest::mouseClick(small->btnVideo, Qt::LeftButton);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().first().kind, Kind::OpenFile);
    EXPECT_TRUE(messages.shown().first().detail.contains(QStringLiteral("*.mp4")));
}

TEST_F(ToolsIntegration, EverySmallToolbarCommandReachesItsMainToolWindowCommand)
{
    TTools2 *small = editor::Tools2();
    small->show();
    const auto pageDesignShown = [] { return editor::SideDesign()->isVisible(); };
    const auto pageListShown = [] { return editor::fmSideliste()->isVisible(); };
    // One row for each command: prepare() puts things in a state where the effect is not yet
    // there, run() uses the small toolbar, and reached() looks for the effect that the main tool
    // window's command has.
    struct Forwarding
    {
        const char *name;
        std::function<void()> run;
        std::function<void()> prepare;
        std::function<bool()> reached;
    };
    const Forwarding table[] = {
        {"btnSideDesign", [&] { QTest::mouseClick(small->btnSideDesign, Qt::LeftButton); },
         [] { editor::SideDesign()->hide(); }, pageDesignShown},
        {"SideDesign1", [&] { small->SideDesign1->trigger(); }, [] { editor::SideDesign()->hide(); }, pageDesignShown},
        {"VisSideDesign1", [&] { small->VisSideDesign1->trigger(); }, [] { editor::SideDesign()->hide(); }, pageDesignShown},
        {"Sideliste1", [&] { small->Sideliste1->trigger(); }, [] { editor::fmSideliste()->hide(); }, pageListShown},
        {"VisSideliste1", [&] { small->VisSideliste1->trigger(); }, [] { editor::fmSideliste()->hide(); }, pageListShown},
        {"copy1", [&] { small->copy1->trigger(); }, [&] { form->setMeSelectList({QStringLiteral("K1S3")}); },
         [&] { return form->meCopyList() == QStringList{QStringLiteral("K1S3")}; }},
        {"btnImage", [&] { QTest::mouseClick(small->btnImage, Qt::LeftButton); }, [&] { messages.answerOpenFile(std::nullopt); },
         [&] { return messages.shown().last().detail.contains(QStringLiteral("*.png")); }},
        {"btnOptagLyd outside edit mode", [&] { QTest::mouseClick(small->btnOptagLyd, Qt::LeftButton); },
         [&] { form->setEditMode(false); }, [&] { return messages.shown().isEmpty(); }},
        // Last: the help pointer takes the next button press.
        {"btnHelp", [&] { QTest::mouseClick(small->btnHelp, Qt::LeftButton); }, [] {},
         [] { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WhatsThisCursor; }},
    };
    for (const Forwarding &f : table) {
        // The reset comes before prepare(), since some rows queue an answer there that it would
        // otherwise throw away.
        messages.reset();
        f.prepare();
        f.run();
        EXPECT_TRUE(f.reached()) << f.name;
        // The sound recording row switches edit mode off, so it is switched on again before the
        // next row.
        form->setEditMode(true);
    }
}

TEST_F(ToolsIntegration, TheHelpPointerTakesTheNextButtonPressInsteadOfItsCommand)
{
    // The grid window may not have been made yet, hence the null checks here and after the click.
    QWidget *grid = editor::toolWindow(QStringLiteral("TfmGrid"));
    if (grid)
        grid->hide();
    // Calling the handler turns the help pointer on. The next click must use it up, leaving no
    // override cursor, and must not open the grid window.
    tools->btnHelpClick();
    QTest::mouseClick(tools->btnGrid, Qt::LeftButton);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    grid = editor::toolWindow(QStringLiteral("TfmGrid"));
    EXPECT_TRUE(!grid || !grid->isVisible());
}

TEST_F(ToolsIntegration, ThePropertyCommandOfTheObjectMenuIsTheToolWindows)
{
    editor::ClearSelection();
    form->setMeSelectList({QStringLiteral("B1S3"), QStringLiteral("T1S3")});
    // Calls the command through the object menu's side. The same mixed selection has to give the
    // same message as the tool window's own button.
    editor::objectMenuNeighbours().ObjectProperties();
    EXPECT_EQ(messages.texts(Kind::Information).last(), QStringLiteral("Vælg et eller flere objekter af samme type"));
}

// Needs no editor: the handover works on the folders it is given, so two paths in a temporary
// folder are enough.
TEST(CrashReportHandover, WritesTheWholeReportOrNothing)
{
    QTemporaryDir home;
    const QString perUser = home.filePath(QStringLiteral("user"));
    const QString desk = home.filePath(QStringLiteral("desk"));
    // Neither folder exists yet. The missing report has to be noticed before the target folder is
    // made, which the next check confirms.
    EXPECT_EQ(core::HandOverCrashReport(perUser, QStringLiteral("kv19.el"), desk, QStringLiteral("Fejlrapport Zereduvir 19.txt")).result,
              core::CrashReportHandover::Result::NoReport);
    EXPECT_FALSE(QDir(desk).exists());
    QDir().mkpath(perUser);
    QFile report(QDir(perUser).filePath(QStringLiteral("kv19.el")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    // The 17 extra bytes make the size 3,145,745, which is no multiple of a usual block size, so a
    // copy that lost its last partial block would show.
    const QByteArray content(3 * 1024 * 1024 + 17, 'x');
    report.write(content);
    report.close();
    // An older copy is replaced.
    QDir().mkpath(desk);
    QFile old(QDir(desk).filePath(QStringLiteral("Fejlrapport Zereduvir 19.txt")));
    // The three bytes already there must be gone afterwards: the comparison below covers the whole
    // file, so an appended or refused copy would fail it.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const core::CrashReportHandover handed =
        core::HandOverCrashReport(perUser, QStringLiteral("kv19.el"), desk, QStringLiteral("Fejlrapport Zereduvir 19.txt"));
    EXPECT_EQ(handed.result, core::CrashReportHandover::Result::Copied);
    EXPECT_EQ(test::fileBytes(handed.copyPath), content);
}

} // namespace

TEST_F(ToolsIntegration, TheEndPanelShowsTheViewersPicturesAndEndsWithItsTestRun)
{
    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    QWidget *endPanel = form->findChild<QWidget *>(QStringLiteral("pnlSlut"));
    ASSERT_NE(endPanel, nullptr);
    QAction *forward = editor::MainMenuItem(form.get(), "frem1");
    ASSERT_NE(forward, nullptr);
    // Goes forward until the panel shows, but at most four times, so the loop ends even if it
    // never does. The test clock is moved on after each step.
    for (int turn = 0; turn < 4 && !endPanel->isVisible(); ++turn) {
        forward->trigger();
        clock->pass(2000);
    }
    ASSERT_TRUE(endPanel->isVisible()) << "past the last page";
    for (const char *name : {"btnBack", "btnForfra", "btnStop2"}) {
        SCOPED_TRACE(name);
        auto *button = endPanel->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->icon().isNull());
        const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
        int drawn = 0;
        // Counts the pixels that are neither fully transparent nor white. Transparency is tested
        // separately because a QColor made from a pixel value ignores its alpha.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) > 0 && QColor(picture.pixel(x, y)) != QColor(Qt::white);
        // More than a tenth of the area must be drawn: for a picture of 40 x 40 that is more than
        // 160 of 1600 pixels.
        EXPECT_GT(drawn, picture.width() * picture.height() / 10) << "a picture, not a blank button";
    }
    form->designmode1Click();
    EXPECT_TRUE(form->EditMode());
    EXPECT_FALSE(endPanel->isVisible()) << "gone with the test run";
    // The panel was open when the last run ended, so a second run shows whether that state was
    // really cleared. The last click ends this run before the form is destroyed.
    form->designmode1Click();
    EXPECT_FALSE(form->EditMode());
    EXPECT_FALSE(endPanel->isVisible()) << "a new run starts on its page, not on the old end";
    form->designmode1Click();
}

TEST_F(ToolsIntegration, CancellingTheRightTextMakesAndChangesNothing)
{
    select({QStringLiteral("B1S3"), QStringLiteral("B2S3")});
    // The file is kept byte for byte before the command, so any write during the cancelled command
    // shows, not only one to the keys checked by name.
    const QByteArray before = storedBytes();
    const QStringList objects = pageObjects();
    // The second answer is cancelled: the first picture must not lose its place either.
    messages.answerInput(QStringLiteral("hund"));
    messages.answerInput(std::nullopt);
    tools->Rigthtextshowobject1->trigger();
    EXPECT_EQ(pageObjects(), objects);
    EXPECT_EQ(key(QStringLiteral("B1S3"), "VisObjekt"), QStringLiteral("-"));
    EXPECT_EQ(storedBytes().toStdString(), before.toStdString());
}

TEST_F(ToolsIntegration, OneFortrydTakesBackAWholeQuickInteraction)
{
    // Each row gives a command, its selected objects and how many new objects it makes. The rows
    // run on the same project, so each depends on the undo before it having restored everything.
    const struct
    {
        const char *command;
        QStringList sources;
        int made;
    } cases[] = {
        {"Rigthtextshowobject1", {QStringLiteral("B1S3")}, 1},
        {"Visobjektvedhotspot1", {QStringLiteral("B1S3"), QStringLiteral("B2S3")}, 2},
        {"Indstprogrammermlfelt1", {QStringLiteral("B2S3"), QStringLiteral("K1S3")}, 2},
    };
    auto *undo = tools->findChild<QToolButton *>(QStringLiteral("btnUndo"));
    ASSERT_TRUE(undo);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        const QByteArray before = storedBytes();
        const QStringList objects = pageObjects();
        select(c.sources);
        // Queued in each round, though it matters only to a command that asks for a text, such as
        // Rigthtextshowobject1.
        messages.answerInput(QStringLiteral("hund"));
        entry(tools, c.command)->trigger();
        const QStringList made = added(objects);
        ASSERT_EQ(made.size(), c.made);
        // Confirms that the sources were really changed, so that finding the old file again after
        // the undo means something.
        for (const QString &source : c.sources)
            EXPECT_EQ(stored(source, "VisObjekt"), QStringLiteral("0"));
        // A single press has to take back the new objects, the hidden sources and any text file
        // together, not just the last step.
        undo->click();
        EXPECT_EQ(pageObjects(), objects);
        for (const QString &name : made) {
            EXPECT_FALSE(form->findChild<QWidget *>(name)) << name.toStdString();
            EXPECT_FALSE(QFileInfo::exists(project->dataFolder() + QStringLiteral("tekster/") + name + QStringLiteral(".txt")));
        }
        // The sources show again in the player: the whole file is as it was.
        EXPECT_EQ(storedBytes().toStdString(), before.toStdString());
    }
}
