// The Viewer's tools menu: opened by the main window's menu button, its items' visibility,
// keys and effects, the version messages in both languages, the error report handed over to
// the desktop and the sound mixer started by argument list.

#include "viewer/viewer_windows_fixture.h"

#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/project/settings_store.h"
#include "media/logs/test_log.h"
#include "platform/crash_handler.h"
#include "viewer/access/viewer_user_settings.h"
#include "viewer/app/viewer_tools_window.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_utilities.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace quorelle::viewer::test {
namespace {

// Two empty pages, matching the page numbers 1 and 2 that SetUp lists. The version test expects to
// be told the Version value given here.
const char *kToolsProject = R"([Project]
Version=2.3
[Side1]
Objstr=
[Side2]
Objstr=
)";

// Returns an empty array when the file can't be opened, so a missing file and an empty one look
// the same to the caller. On a named pipe the open waits for a writer, and the read goes on until
// that writer closes its end.
QByteArray readWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folders on the way to the file before writing it. ASSERT_TRUE only leaves this
// function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
void writeWhole(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs the tools menu against a real main window with a two-page project open. The windows are
// reached through the shared viewerWindows(), so the fixture has to free what it put there.
class ViewerToolsWindow : public ViewerPageEngineTest
{
protected:
    void SetUp() override
    {
        ViewerPageEngineTest::SetUp();
        // The order matters: the project and its page list are opened before the window is shown,
        // and the tools and settings windows are made last, when page 1 is already current.
        // Transitions are switched off so that page changes don't wait for an animation.
        openWithPageList(project, "Et\r\nTo\r\n", "1\r\n2\r\n");
        ASSERT_NO_FATAL_FAILURE(showWindow());
        withoutTransitions();
        goToPage(1);
        createWindows();
    }
    void TearDown() override
    {
        // The language is shared by the whole process, so it goes back to Danish here even if a
        // test stopped halfway through its English part.
        setViewerUILanguage(Language::Danish);
        FreeViewerSettingsWindow();
        FreeViewerToolsWindow();
        delete viewerWindows().fmTest;
        // Cleared because createWindows() makes a new test window only when this pointer is null;
        // a stale one would be used by the next test.
        viewerWindows().fmTest = nullptr;
        ViewerPageEngineTest::TearDown();
    }
    // Can be called again in the middle of a test: it frees the settings and tools windows and
    // builds new ones, which lets a test see how the menu turns out under a changed environment.
    // Pointers to the old menu items are invalid afterwards.
    void createWindows()
    {
        FreeViewerSettingsWindow();
        FreeViewerToolsWindow();
        CreateViewerToolsWindow();
        CreateViewerSettingsWindow();
        // The test window survives a rebuild and is made only once; the log memo pointer must be
        // set along with it, as it points into that window.
        if (!viewerWindows().fmTest) {
            auto *test = new media::TfmTestLog(QStringLiteral("fmTest"));
            viewerWindows().fmTest = test;
            viewerWindows().testLogMemo = test->Memo1;
        }
        GiveTestWindowErrorButton();
    }
    TTools1 *tools() const { return viewerWindows().Tools1; }

    /// Opens the menu as the user does: the main window's menu button.
    void openMenu()
    {
        QTest::mouseClick(form->btnTools(), Qt::LeftButton);
        ASSERT_TRUE(tools()->isVisible());
        // Keys reach a window's shortcuts only while it is active, so the key tests rely on this
        // wait.
        tools()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tools()));
    }

    /// The items a user sees in the menu, by caption.
    static QStringList visibleCaptions(QMenu *menu)
    {
        // Looks only at the menu's own entries, not inside submenus, and leaves separators out.
        // The captions are compared as exact text, so blanks at the end count.
        QStringList captions;
        for (QAction *item : menu->actions())
            if (item->isVisible() && !item->isSeparator())
                captions << item->text();
        return captions;
    }

    // Constructed with the fixture, before SetUp() runs, so the project files are there when
    // SetUp() opens them.
    quorelle::test::TestProject project{QString::fromLatin1(kToolsProject)};
};

TEST_F(ViewerToolsWindow, TheMenuButtonOpensTheMenuBesideTheWindowAndVisLogOnlyWithLogging)
{
    // Puts the main window in the screen's corner, so the menu's expected position of at least 10
    // in each direction can be stated in fixed numbers.
    form->move(0, 0);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    EXPECT_GE(tools()->x(), 10);
    EXPECT_GE(tools()->y(), 10);
    EXPECT_TRUE(tools()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(tools()->MainMenu1->font().pointSize(), 12);
    EXPECT_FALSE(visibleCaptions(tools()->Diverse1).contains(QStringLiteral("Vis log")));

    int logWindows = 0;
    // Replaces the call that would show the log window with a counter, so the item's effect can be
    // checked without that window.
    pageBehaviours().ShowViewerLogWindow = [&logWindows] { ++logWindows; };
    tools()->hide();
    // Logging is switched on while the menu is hidden; the next opening has to pick the change up
    // without the window being rebuilt.
    viewerState().ProjectIni.writeBool(QStringLiteral("Project"), QStringLiteral("LogActivex"), true);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_TRUE(visibleCaptions(tools()->Diverse1).contains(QStringLiteral("Vis log")));
    tools()->Vislog1->trigger();
    EXPECT_EQ(logWindows, 1) << "the item opens the user-log window";
    // Items reached only by their keys never show.
    for (const char *hidden : {"SletAlt", "DownloadBackground", "Hjælp          ", "Skjult", "Simuler fejl", "fmTest.Show;",
                               "Opdater zereduvir"}) {
        // Both menus are searched, so a hidden item can't slip through by sitting in the other
        // one.
        EXPECT_FALSE(visibleCaptions(tools()->Diverse1).contains(QString::fromUtf8(hidden))) << hidden;
        EXPECT_FALSE(visibleCaptions(tools()->Om1).contains(QString::fromUtf8(hidden))) << hidden;
    }
}

TEST_F(ViewerToolsWindow, KeysOfTheMenuActOnTheRunningViewer)
{
    ASSERT_NO_FATAL_FAILURE(openMenu());
    TSideDesign *settings = viewerWindows().SideDesign;

    // "Indstillinger" (F10) twice: the settings window opens, then closes.
    QTest::keyClick(tools(), Qt::Key_F10);
    EXPECT_TRUE(settings->isVisible());
    // The settings window that just opened may have taken the focus, so the menu is made active
    // again before the second key press. The page list below needs the same.
    tools()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tools()));
    QTest::keyClick(tools(), Qt::Key_F10);
    EXPECT_FALSE(settings->isVisible());

    // F9: the page list shows, then goes.
    QTest::keyClick(tools(), Qt::Key_F9);
    EXPECT_TRUE(pageList->isVisible());
    tools()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tools()));
    QTest::keyClick(tools(), Qt::Key_F9);
    EXPECT_FALSE(pageList->isVisible());

    // Page Down and Page Up turn the page.
    form->timer(QStringLiteral("tiClickDelay"))->setInterval(1);
    // The forward button is put in a known state, shown and enabled, before Page Down is sent.
    // SetUp() left the Viewer on page 1, so one step forward gives page 2.
    form->Frem()->show();
    form->Frem()->setEnabled(true);
    QTest::keyClick(tools(), Qt::Key_PageDown);
    EXPECT_EQ(viewerState().CurrentPage, 2);

    // Ctrl+M minimises the main window, and a second time brings it back maximised.
    QTest::keyClick(tools(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(form->isMinimized());
    QTest::keyClick(tools(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(form->isMaximized());

    // Esc hides the menu.
    tools()->activateWindow();
    // Minimising and maximising the main window moves the focus about, so the menu must be active
    // again before Esc is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(tools()));
    QTest::keyClick(tools(), Qt::Key_Escape);
    EXPECT_FALSE(tools()->isVisible());
}

TEST_F(ViewerToolsWindow, SletAltAsksFirstAndDeletesOnlyTheTextsMarkedForIt)
{
    // Page 1 gets two text objects, but only T1S1 carries the SletTekst mark; T2S1 is there to
    // show that an unmarked text survives a Yes.
    viewerState().ProjectIni.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("T1S1 T2S1"));
    viewerState().ProjectIni.writeBool(QStringLiteral("T1S1"), QStringLiteral("SletTekst"), true);
    const QString cleared = project.dataFolder() + QStringLiteral("tekster/T1S1.txt");
    const QString kept = project.dataFolder() + QStringLiteral("tekster/T2S1.txt");
    ASSERT_NO_FATAL_FAILURE(writeWhole(cleared, "a"));
    ASSERT_NO_FATAL_FAILURE(writeWhole(kept, "b"));
    core::ScopedScriptedDialogs dialogs;
    // The answer must be scripted before the item is triggered. The first round answers No and the
    // second Yes, on the same files, so the deletion can only come from the answer.
    dialogs.answerQuestion(false);
    tools()->SletAlt1->trigger();
    EXPECT_TRUE(QFile::exists(cleared)) << "No keeps every text";
    dialogs.answerQuestion(true);
    tools()->SletAlt1->trigger();
    EXPECT_FALSE(QFile::exists(cleared));
    EXPECT_TRUE(QFile::exists(kept));
    // One question for each trigger: the refusal in the first round doesn't stop the second from
    // asking again.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Slet alle ikke skrivebeskyttede tekster i projektet??"));
    EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Slet tekster??"));
}

TEST_F(ViewerToolsWindow, VersionsAreToldInBothLanguages)
{
    core::ScopedScriptedDialogs dialogs;
    // Reads the newest message box, so it must be called after the item that shows one; on an
    // empty list there would be no last element.
    const auto lastInformation = [&dialogs] { return dialogs.texts(core::ScriptedDialogService::Kind::Information).last(); };

    tools()->Projektversion1->trigger();
    EXPECT_EQ(lastInformation(), QStringLiteral("2.3"));
    // Without the key the box says "N/A" instead of showing an empty text.
    viewerState().ProjectIni.deleteKey(QStringLiteral("Project"), QStringLiteral("Version"));
    tools()->Projektversion1->trigger();
    EXPECT_EQ(lastInformation(), QStringLiteral("N/A"));

    // A fixed build date makes the first line of the box predictable in both languages.
    viewerState().BuildDateText = QStringLiteral("08-09-2022");
    tools()->Version1->trigger();
    EXPECT_TRUE(lastInformation().startsWith(QStringLiteral("Zereduvir (08-09-2022)\nDette projekt er lavet med Quorelle")));
    EXPECT_TRUE(lastInformation().contains(QStringLiteral("\nRun from: ")));

    // English: the menu's captions of the caption table, and a version box an English user
    // also sees.
    setViewerUILanguage(Language::English);
    // The window already exists with its Danish captions, so it is translated explicitly after the
    // language is switched.
    TranslateToolsForm(tools());
    EXPECT_EQ(tools()->Stop1->text(), QStringLiteral("Close"));
    EXPECT_EQ(tools()->Diverse1->title(), QStringLiteral("Settings"));
    EXPECT_EQ(tools()->Om1->title(), QStringLiteral("About"));
    // This item and the Diverse1 menu share the English caption "Settings", so the object names,
    // not the captions, tell them apart.
    EXPECT_EQ(tools()->SideskiftLeftRight1->text(), QStringLiteral("Settings"));
    EXPECT_EQ(tools()->Vissideliste1->text(), QStringLiteral("Show pagelist"));
    EXPECT_EQ(tools()->Projektversion1->text(), QStringLiteral("Project version"));
    EXPECT_EQ(tools()->windowTitle(), QStringLiteral("Viewer"));
    tools()->Version1->trigger();
    EXPECT_TRUE(lastInformation().startsWith(QStringLiteral("Viewer (08-09-2022)\nThis project is created with Quorelle")));
    // "1.0 beta" is not a number, so getting it back whole shows that the version is handled as
    // text.
    viewerState().ProjectIni.writeString(QStringLiteral("Project"), QStringLiteral("Version"), QStringLiteral("1.0 beta"));
    tools()->Projektversion1->trigger();
    EXPECT_EQ(lastInformation(), QStringLiteral("1.0 beta")) << "the stored text, untranslated";
}

TEST_F(ViewerToolsWindow, TheErrorReportIsHandedOverToTheDesktop)
{
    core::ScopedScriptedDialogs dialogs;
    const QString report = ViewerAppDataFolder() + QLatin1String(platform::kViewerCrashReportName);
    const QString copy = GetSpecialFolder(QStringLiteral("DESKTOP")) + QStringLiteral("Fejlrapport Zereduvir 19.txt");
    // Both files lie outside the test's own folders, so a copy left by an earlier run would spoil
    // the checks for "no report". They are removed again at the end.
    QFile::remove(report);
    QFile::remove(copy);

    tools()->SendfejlrapporttilTessarin1->trigger();
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Der er ikke dannet en fejlrapport")});
    EXPECT_FALSE(QFile::exists(copy));

    // "Simuler fejl" in the test window writes a report through the crash handler, and the
    // Viewer goes on.
    platform::installCrashHandler(report, QStringLiteral("Viewer"));
    tools()->fmTestShow->trigger();
    auto *simulate = viewerWindows().fmTest->findChild<QPushButton *>(QStringLiteral("btnSimulerfejl"));
    // The button is looked up by object name, so a renamed button stops the test here instead of
    // crashing on the click.
    ASSERT_NE(simulate, nullptr);
    EXPECT_TRUE(viewerWindows().fmTest->isVisible());
    QTest::mouseClick(simulate, Qt::LeftButton);
    const QByteArray written = readWhole(report);
    EXPECT_TRUE(written.startsWith("Viewer error report\nReason: ")) << written.left(80).constData();
    EXPECT_TRUE(written.contains("Back-trace:"));
    EXPECT_FALSE(viewerState().Closing);
    EXPECT_TRUE(form->isVisible());

    // Forgets the earlier message, so the list compared below holds just the one from this
    // trigger.
    dialogs.reset();
    tools()->SendfejlrapporttilTessarin1->trigger();
    EXPECT_EQ(readWhole(copy), written) << "the copy has the report's bytes";
    // No support address is set: the message ends before it.
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Der kopieres en fejlrapport til skrivebordet.\r\nDet er en stor hjælp, hvis du "
                                         "sender den til Tessarin.")});
    // With one, the message names it at its end.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerSupportMail"), QStringLiteral("hjaelp@example.org"));
    dialogs.reset();
    tools()->SendfejlrapporttilTessarin1->trigger();
    // The address is removed before the checks, because a failing ASSERT would leave the test and
    // keep the setting for later ones.
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerSupportMail"));
    ASSERT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information).size(), 1);
    EXPECT_TRUE(dialogs.texts(core::ScriptedDialogService::Kind::Information).first().endsWith(
        QStringLiteral("\r\nVedhæft den til en mail og send til hjaelp@example.org")));
    QFile::remove(report);
    QFile::remove(copy);
}

TEST_F(ViewerToolsWindow, TheVolumeItemsStartTheMixerOnItsTabsOrAreHiddenWithoutIt)
{
    QTemporaryDir bin;
    const QString fifo = bin.filePath(QStringLiteral("arguments"));
    // A named pipe instead of a plain file makes the test wait for the started program by itself,
    // with no sleeping or polling.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The fake mixer writes its arguments, one a line, into the pipe.
    ASSERT_NO_FATAL_FAILURE(writeWhole(bin.filePath(QStringLiteral("pavucontrol")),
                                       "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + fifo.toUtf8() + "'\n"));
    // The script must be executable to be found and started as a program on PATH.
    QFile::setPermissions(bin.filePath(QStringLiteral("pavucontrol")), QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");

    // PATH is narrowed to the folder with the fake mixer before the windows are rebuilt, so no
    // installed mixer can be picked up. The script still runs, as it names /bin/sh by its full
    // path.
    qputenv("PATH", bin.path().toUtf8());
    createWindows();
    const struct
    {
        // Each item is paired with the one argument it must pass: tab 4 for the two recording
        // items, tab 3 for the two playback items.
        QAction *item;
        const char *arguments;
    } cases[] = {{tools()->Optagelydstyrke1, "--tab=4\n"}, {tools()->Afspillelydstyrke1, "--tab=3\n"},
                 {tools()->RecVol, "--tab=4\n"}, {tools()->PlayVol, "--tab=3\n"}};
    EXPECT_TRUE(tools()->Diverse1->actions().contains(tools()->Optagelydstyrke1));
    EXPECT_TRUE(tools()->Diverse1->actions().contains(tools()->Afspillelydstyrke1));
    for (const auto &c : cases) {
        // Names the item in any failure message, since the four rounds share the same check.
        SCOPED_TRACE(c.item->objectName().toStdString());
        c.item->trigger();
        // Reading the pipe waits for the mixer to write it.
        EXPECT_EQ(readWhole(fifo), QByteArray(c.arguments));
    }

    QTemporaryDir empty;
    // With an empty folder as PATH there is no mixer to find. The rebuilt menu then lacks both
    // items altogether, which is why the test looks in actions() and not at their visibility.
    qputenv("PATH", empty.path().toUtf8());
    createWindows();
    // PATH is restored as soon as the menu is built and before the checks, which shows that the
    // items were settled when the window was created.
    qputenv("PATH", oldPath);
    EXPECT_FALSE(tools()->Diverse1->actions().contains(tools()->Optagelydstyrke1));
    EXPECT_FALSE(tools()->Diverse1->actions().contains(tools()->Afspillelydstyrke1));
}

TEST_F(ViewerToolsWindow, StopClosesTheViewerWithoutAQuestion)
{
    core::ScopedScriptedDialogs dialogs;
    // Sets both closing-logo times to zero so that closing doesn't hold up the test; it must come
    // before Stop1 is triggered.
    TMainform::closingLogoTiming() = {0, 0};
    tools()->Stop1->trigger();
    EXPECT_TRUE(viewerState().Closing);
    // The scripted dialogs record each question asked, so an empty list proves the Viewer closed
    // without asking.
    EXPECT_TRUE(dialogs.texts(core::ScriptedDialogService::Kind::Question).isEmpty());
}

} // namespace
} // namespace quorelle::viewer::test
