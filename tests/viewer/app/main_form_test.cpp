#include "media/sound/event_sound_rule.h"
#include "viewer/base/page_engine.h"
#include "viewer/viewer_windows_fixture.h"

#include "support/busy_cores.h"
#include "support/logged_warnings.h"
#include "support/manual_clock_scope.h"
#include "support/special_files.h"
#include "support/stranger_project.h"
#include "support/waiting_clock_driver.h"

#include "core/access/scan_runner.h"
#include "core/base/scripted_dialog_service.h"
#include "core/base/virtual_keys.h"
#include "core/files/project_place.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/rtf/long_lines.h"
#include "core/text/rtf/rich_text_file.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/text_to_speech.h"
#include "platform/crash_handler.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_key_filter.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_change.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "support/page_run_timer.h"
#include "viewer/pages/viewer_page_player.h"
#include <atomic>
#include <memory>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

const QString kViewerProgram = QStringLiteral("/usr/bin/viewer");

class MainForm : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        TMainform::closingLogoTiming() = {0, 0};
        platform::setCrashReportsClosing(false);
    }

    void TearDown() override
    {
        setViewerUILanguage(Language::Danish);
        core::setUILanguage(Language::Danish);
        platform::setCrashReportsClosing(false);
        ViewerWindowsTest::TearDown();
    }

    bool create(const TestProject &project, const QString &options = QString())
    {
        QStringList arguments{project.projectFile()};
        if (!options.isEmpty())
            arguments << options;
        return form->FormCreate(kViewerProgram, arguments);
    }

};

TEST_F(MainForm, CreationOpensTheProjectAndSetsItsCaption)
{
    TestProject project(QStringLiteral("[Project]\nTitel=Eventyr\nVersion=2\n"), QStringLiteral("Bog"));
    ASSERT_TRUE(create(project, QStringLiteral("/#3#")));
    EXPECT_EQ(viewerState().ProjectName, QStringLiteral("Bog"));
    EXPECT_EQ(viewerState().StartPage, 3);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Eventyr Ver. 2"));
    EXPECT_EQ(viewerState().BuildDateText, QStringLiteral("08-09-2022"));
    EXPECT_EQ(core::SettingsIni().readInteger(QStringLiteral("QTB"), QStringLiteral("FVProgramDate"), 0), 220908);
}

TEST_F(MainForm, UnsupportedFileEndsTheProgramWithItsMessage)
{
    core::ScopedScriptedDialogs dialogs;
    EXPECT_FALSE(form->FormCreate(kViewerProgram, {QStringLiteral("/x/Bog.txt")}));
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning),
              QStringList{QStringLiteral(".txt is not a supported filetype")});
}

TEST_F(MainForm, LanguageFollowsTheProjectPlayed)
{
    const struct
    {
        const char *sprog;
        Language before;
        Language after;
    } cases[] = {
        {"eng", Language::Danish, Language::English},
        {"dan", Language::English, Language::Danish},
        {"ENG", Language::Danish, Language::Danish},
        {"ENG", Language::English, Language::English},
        {"fransk", Language::English, Language::English},
    };
    for (const auto &c : cases) {
        TestProject project(QStringLiteral("[Projekt]\nSprog=") + QLatin1String(c.sprog) + QLatin1Char('\n'));
        setViewerUILanguage(c.before);
        ASSERT_TRUE(create(project));
        EXPECT_EQ(UILanguage(), c.after) << c.sprog;
        EXPECT_EQ(form->btnTools()->text(), QStringLiteral("Menu"));
    }
    setViewerUILanguage(Language::English);
    TranslateViewerMainForm(form.get());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Viewer 2.0"));
}

TEST_F(MainForm, TimersWaitStoppedWithTheirIntervals)
{
    const struct
    {
        const char *name;
        int interval;
    } cases[] = {{"tiLaesInd", 500}, {"tiTerminate", 10}, {"tiTobii20Wait", 1200},
                 {"tiSLDSoundDelay", 0}, {"tiChangingPage", 4000}};
    for (const auto &c : cases) {
        platform::Timer *timer = form->timer(QLatin1String(c.name));
        ASSERT_TRUE(timer) << c.name;
        EXPECT_EQ(timer->interval(), c.interval) << c.name;
        EXPECT_FALSE(timer->isActive()) << c.name;
    }
    EXPECT_EQ(form->menuAction(QStringLiteral("frem1"))->shortcut(), QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(form->menuAction(QStringLiteral("visProjektfil1"))->shortcut(),
              QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_F10));
}

TEST_F(MainForm, FirstShowStartsAtTheCommandLinePageOrTheListsFirst)
{
    TestProject project(QStringLiteral("[Project]\n"));
    writePageList(project, "A\r\nB\r\n", "6\r\n8\r\n");
    ASSERT_TRUE(create(project));
    form->show();
    EXPECT_EQ(viewerState().CurrentPage, 6);
    EXPECT_TRUE(form->timer(QStringLiteral("tiLaesInd"))->isActive());
    EXPECT_FALSE(form->pnlTools()->isVisible());
    form->hide();

    resetViewerState();
    ASSERT_TRUE(create(project, QStringLiteral("/#8#")));
    form->show();
    EXPECT_EQ(viewerState().CurrentPage, 8);
}

TEST_F(MainForm, StartAgainGoesToTheFirstPage)
{
    TestProject project(QStringLiteral("[Project]\n"));
    writePageList(project, "A\r\nB\r\n", "6\r\n8\r\n");
    ASSERT_TRUE(create(project));
    pageList->LoadPageList();
    viewerState().CurrentPage = 8;
    viewerState().PageListIndex = 1;
    int shown = 0;
    form->hooks().Sideskift = [&shown] { ++shown; };
    form->show();
    form->pnlSlut()->show();
    form->findChild<QPushButton *>(QStringLiteral("btnForfra"))->click();
    // The button acts from the event loop, once its release has been handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(viewerState().CurrentPage, 6);
    EXPECT_EQ(viewerState().PageListIndex, 0);
    EXPECT_FALSE(form->pnlSlut()->isVisible());
    EXPECT_FALSE(form->Tilbage()->isVisible());
    EXPECT_EQ(shown, 1);
}

TEST_F(MainForm, StopTestButtonOnlyForATestRun)
{
    TestProject project(QStringLiteral("[Project]\n"));
    ASSERT_TRUE(create(project, QStringLiteral("/#2#")));
    form->show();
    form->PlaceMenuButton();
    EXPECT_TRUE(form->btnStopTest()->isVisible());
    EXPECT_TRUE(form->pnlTools()->isVisible());
    EXPECT_EQ(form->pnlTools()->x(), form->width() - form->pnlTools()->width() - 20);
    EXPECT_EQ(form->btnStopTest()->geometry().right() + 1 + 5, form->pnlTools()->x());

    TestProject hidden(QStringLiteral("[Project]\nHideTools=1\n"));
    resetViewerState();
    ASSERT_TRUE(create(hidden));
    form->PlaceMenuButton();
    EXPECT_FALSE(form->btnStopTest()->isVisible());
    EXPECT_FALSE(form->pnlTools()->isVisible());
}

TEST_F(MainForm, ArrowCommandsNeedAShownArrow)
{
    TestProject project(QStringLiteral("[Project]\n"));
    ASSERT_TRUE(create(project));
    form->show();
    int forward = 0;
    form->hooks().acFremExecute = [&forward] { ++forward; };
    form->Frem()->hide();
    form->frem1Click();
    EXPECT_EQ(forward, 0);
    form->Frem()->show();
    form->frem1Click();
    EXPECT_EQ(forward, 1);
    form->timer(QStringLiteral("tiClickDelay"))->start(60000);
    form->frem1Click();
    EXPECT_EQ(forward, 1);
    form->timer(QStringLiteral("tiClickDelay"))->stop();

    TestProject ignoring(QStringLiteral("[Siden]\nIgnoreHiddenArrows=1\n"));
    ASSERT_TRUE(create(ignoring));
    form->Frem()->hide();
    form->frem1Click();
    EXPECT_EQ(forward, 2);
}

// The whole closing road with the page engine's own clear: the objects' temporary keys go
// although the clear has emptied the page's name list by then.
TEST_F(MainForm, ClosingShowsTheLogoAndRemovesTheTemporaryKeysOfThePagesObjects)
{
    TestProject project(QStringLiteral("[Project]\n[Side1]\nObjstr=K1S1 Q1S1\n[K1S1]\nCaption=Ja\n[Q1S1]\nAShape=1\n"),
                        QStringLiteral("Logo"));
    writePageList(project, "Et\r\n", "1\r\n");
    ASSERT_TRUE(create(project));
    InstallViewerPageEngine();
    PageDisplayTiming() = {0, 0, 0};
    form->show();
    pageList->LoadPageList();
    viewerState().CurrentPage = 1;
    Sideskift();
    ASSERT_EQ(form->meObject, (QStringList{QStringLiteral("K1S1"), QStringLiteral("Q1S1")}));
    core::SettingsStore &settings = core::SettingsIni();
    settings.writeString(QStringLiteral("QTB/Temp"), QStringLiteral("K1S1"), QStringLiteral("Q1S1"));
    settings.writeString(QStringLiteral("QTB/Temp"), QStringLiteral("Q1S1"), QStringLiteral("x"));
    settings.writeString(QStringLiteral("QTB/Temp"), QStringLiteral("Other"), QStringLiteral("x"));
    pageList->show();

    form->QuitViewer(false, false);
    EXPECT_TRUE(viewerState().Closing);
    EXPECT_TRUE(viewerObjects().empty());
    EXPECT_TRUE(form->meObject.isEmpty());
    EXPECT_TRUE(form->epFinale()->isVisible());
    EXPECT_EQ(form->epFinale()->geometry(), form->rect());
    const QWidget *logo = form->epLogo();
    EXPECT_EQ(logo->pos(), QPoint((form->width() - logo->width()) / 2, (form->height() - logo->height()) / 2))
        << "centred in the window";
    EXPECT_FALSE(form->epLogo()->isVisible()); // dissolved
    EXPECT_EQ(form->lbVersion()->text(), QStringLiteral("08-09-2022"));
    EXPECT_FALSE(pageList->isVisible());
    EXPECT_FALSE(settings.valueExists(QStringLiteral("QTB/Temp"), QStringLiteral("K1S1")));
    EXPECT_FALSE(settings.valueExists(QStringLiteral("QTB/Temp"), QStringLiteral("Q1S1")));
    EXPECT_TRUE(settings.valueExists(QStringLiteral("QTB/Temp"), QStringLiteral("Other")));
    EXPECT_TRUE(form->timer(QStringLiteral("tiTerminate"))->isActive());
    settings.deleteKey(QStringLiteral("QTB/Temp"), QStringLiteral("Other"));
}

TEST_F(MainForm, ClosingWithoutLogo)
{
    const struct
    {
        const char *label;
        const char *options;
        bool sfp;
        bool noLogo;
    } cases[] = {
        {"asked for none", "", false, true},
        {"docked", "/pl30", false, false},
        {"SFP of the project set", "", true, false},
    };
    for (const auto &c : cases) {
        resetViewerState();
        form = std::make_unique<TMainform>();
        viewerWindows().Mainform = form.get();
        TestProject project(QStringLiteral("[Project]\n"), QStringLiteral("Stille"));
        ASSERT_TRUE(create(project, QLatin1String(c.options)));
        if (c.sfp)
            core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("SFPStille"), true);
        form->show();
        form->ShutdownViewer(c.noLogo);
        EXPECT_FALSE(form->epFinale()->isVisible()) << c.label;
        EXPECT_FALSE(core::SettingsIni().valueExists(QStringLiteral("QTB"), QStringLiteral("SFPStille"))) << c.label;
        EXPECT_TRUE(form->timer(QStringLiteral("tiTerminate"))->isActive()) << c.label;
        form->timer(QStringLiteral("tiTerminate"))->stop();
    }
}

// A close lasted a second more than its logo: the program ended a second after the
// closing sequence. Now the logo's 2000 ms and its 2000 ms dissolve are the whole of it.
TEST_F(MainForm, ClosingWithTheLogoLastsTheLogosFourSecondsThenEnds)
{
    TestProject project(QStringLiteral("[Project]\n"), QStringLiteral("Logo"));
    ASSERT_TRUE(create(project));
    form->show();
    TMainform::closingLogoTiming() = {2000, 2000};
    quorelle::test::ManualClockScope clock(1000);
    const quint64 start = clock.clock.milliseconds();
    {
        quorelle::test::WaitingClockDriver driver(10);
        form->QuitViewer(false, false);
    }
    platform::Timer *end = form->timer(QStringLiteral("tiTerminate"));
    ASSERT_TRUE(end->isActive());
    const quint64 endsAt = clock.clock.milliseconds() + quint64(end->remainingTime());
    EXPECT_GE(endsAt - start, 4000u);
    // The waits end on the driver's steps of 10 ms, a few of them late on a loaded machine;
    // the second that was lost is far beyond.
    EXPECT_LE(endsAt - start, 4200u);
    end->stop();
}

// Without the logo (started at a page) the program ended a second after its closing sequence;
// now the end follows it at once.
TEST_F(MainForm, ClosingWithoutTheLogoEndsAtOnce)
{
    TestProject project(QStringLiteral("[Project]\n"), QStringLiteral("Hurtig"));
    ASSERT_TRUE(create(project, QStringLiteral("/#1#")));
    form->show();
    quorelle::test::ManualClockScope clock(1000);
    const quint64 start = clock.clock.milliseconds();
    {
        quorelle::test::WaitingClockDriver driver(10);
        form->QuitViewer(false, false);
    }
    platform::Timer *end = form->timer(QStringLiteral("tiTerminate"));
    ASSERT_TRUE(end->isActive());
    const quint64 endsAt = clock.clock.milliseconds() + quint64(end->remainingTime());
    // The driver's steps of 10 ms, a few of them late on a loaded machine; the lost second is
    // far beyond.
    EXPECT_LT(endsAt - start, 500u);
    end->stop();
}

TEST_F(MainForm, CloseRequestRunsTheClosingSequenceWithoutAsking)
{
    core::ScopedScriptedDialogs dialogs;
    TestProject project(QStringLiteral("[Project]\n"));
    ASSERT_TRUE(create(project, QStringLiteral("/#1#")));
    form->show();
    EXPECT_FALSE(form->close()); // the window stays until the program ends
    EXPECT_TRUE(viewerState().Closing);
    EXPECT_FALSE(form->epFinale()->isVisible()); // started with a page: no logo
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(MainForm, QuitAsksFirst)
{
    core::ScopedScriptedDialogs dialogs;
    TestProject project(QStringLiteral("[Project]\n"));
    ASSERT_TRUE(create(project));
    dialogs.answerQuestion(false);
    form->QuitViewer(true, true);
    EXPECT_FALSE(viewerState().Closing);
    EXPECT_FALSE(platform::crashReportsClosing());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).title, QString::fromUtf8("Bekræft Lukning!!"));
    EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("Vil du lukke programmet?"));
    dialogs.answerQuestion(true);
    form->QuitViewer(true, true);
    EXPECT_TRUE(viewerState().Closing);
    EXPECT_TRUE(platform::crashReportsClosing()) << "errors during the closing are passed over";
}

TEST_F(MainForm, HeldPageKeyChangesThePageOnce)
{
    setPageChangeHook();
    TestProject project(QStringLiteral("[Project]\nSideskiftFremTast=13\n"));
    ASSERT_TRUE(create(project));
    struct Counter : QWidget
    {
        int presses = 0;
        void keyPressEvent(QKeyEvent *) override { ++presses; }
    } target;
    auto send = [&target](int key, bool repeat) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(&target, &event);
    };
    send(Qt::Key_Return, false);
    send(Qt::Key_Return, true);
    send(Qt::Key_Return, true);
    send(Qt::Key_PageUp, true); // the back key keeps its default
    send(Qt::Key_PageDown, true); // no longer a page key in this project
    send(Qt::Key_A, true);
    EXPECT_EQ(target.presses, 3);
}

// The whole road of a key: the menu short-cut Page Down turns the page, its repeats do not.
// The end of an event sound, as the Viewer's player reports it: the flags, scanning that
// waited for the object's own sound, and the background unless a page video plays.
TEST_F(MainForm, EndOfAnEventSoundFreesTheFlagsResumesScanningAndRestoresTheBackground)
{
    TestProject project(QStringLiteral("[Project]\n"));
    ASSERT_TRUE(create(project));
    ViewerState &state = viewerState();
    int resumed = 0;
    int restored = 0;
    form->hooks().ScanWaitsForSoundOf = [] { return QStringLiteral("K1S1"); };
    form->hooks().ResumeScanningAfterSound = [&resumed] { ++resumed; };
    form->hooks().FadeInBackgroundVol = [&restored] { ++restored; };
    const auto takeFlags = [&state] {
        ViewerSoundFlags().PageSoundFree = ViewerSoundFlags().MouseSoundFree = ViewerSoundFlags().AnswerSoundFree = ViewerSoundFlags().ScoreSoundFree =
            ViewerSoundFlags().VisitSoundFree = false;
    };

    state.BackgroundSoundOn = true;
    takeFlags();
    emit form->MediaPlayer1()->ended(project.dataFolder() + QStringLiteral("lyd/k1s1.WAV"));
    EXPECT_TRUE(ViewerSoundFlags().PageSoundFree && ViewerSoundFlags().MouseSoundFree && ViewerSoundFlags().AnswerSoundFree && ViewerSoundFlags().ScoreSoundFree
                && ViewerSoundFlags().VisitSoundFree);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(restored, 1);

    state.BackgroundSoundOn = false;
    takeFlags();
    emit form->MediaPlayer1()->ended(project.dataFolder() + QStringLiteral("lyd/K2S1.wav"));
    EXPECT_TRUE(ViewerSoundFlags().PageSoundFree && ViewerSoundFlags().VisitSoundFree);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(restored, 1);
    state.BackgroundSoundOn = false;
}

TEST_F(MainForm, HeldPageDownTurnsOnePageThroughTheShortcut)
{
    setPageChangeHook();
    TestProject project(QStringLiteral("[Project]\n"));
    ASSERT_TRUE(create(project));
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Frem()->show();
    int forward = 0;
    form->hooks().acFremExecute = [&forward] { ++forward; };
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(form.get(), 0, Qt::Key_PageDown, Qt::NoModifier, QString(), false));
    for (int i = 0; i < 3; ++i)
        qt_sendShortcutOverrideEvent(form.get(), 0, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
    EXPECT_EQ(forward, 1);
}

} // namespace

namespace {

QByteArray mainFormFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// A project file that is missing, empty or not text is named in a message, in the language
// of the start, and the program ends without writing anything.
TEST_F(MainForm, UnplayableProjectFileEndsWithAMessageAndStaysUntouched)
{
    QTemporaryDir folder;
    static const char kPicture[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10[Side1]\0";
    const struct
    {
        const char *label;
        const char *file;
        QByteArray content; // empty with `write` false: no file at all
        bool write;
    } cases[] = {
        {"missing", "Borte.qtb", QByteArray(), false},
        {"empty", "Tom.qtb", QByteArray(), true},
        {"blanks only", "Blank.qtb", QByteArray("\r\n  \r\n"), true},
        {"binary", "Billede.qtp", QByteArray(kPicture, sizeof kPicture - 1), true},
        {"text without sections", "Brev.qtw", QByteArray("Kære Anna\r\nHer er bogen.\r\n"), true},
    };
    for (const Language language : {Language::Danish, Language::English}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.label);
            resetViewerState();
            setViewerUILanguage(language);
            const QString path = folder.filePath(QLatin1String(c.file));
            if (c.write) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(c.content);
            }
            core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("FVProgramDate"));
            core::ScopedScriptedDialogs dialogs;
            EXPECT_FALSE(form->FormCreate(kViewerProgram, {path}));
            const QString expected = (language == Language::English
                                          ? QStringLiteral("The project file is missing, empty or cannot be read:")
                                          : QString::fromUtf8("Projektfilen mangler, er tom eller kan ikke læses:"))
                + QLatin1Char('\n') + path;
            EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning), QStringList{expected});
            EXPECT_EQ(mainFormFileBytes(path), c.write ? c.content : QByteArray("<missing>"));
            EXPECT_FALSE(core::SettingsIni().valueExists(QStringLiteral("QTB"), QStringLiteral("FVProgramDate")));
        }
    }
}

// A FIFO hung the start before any window, a link to /dev/zero ended it with an allocation
// failure and a huge file was read whole: each is told at once, as a file that cannot be
// read, and left as it was.
TEST_F(MainForm, SpecialAndHugeProjectFilesAreToldUnread)
{
    using quorelle::test::SpecialFile;
    QTemporaryDir folder;
    for (const SpecialFile kind : {SpecialFile::Fifo, SpecialFile::LinkToDevZero, SpecialFile::Sparse100MB}) {
        SCOPED_TRACE(quorelle::test::specialFileLabel(kind));
        resetViewerState();
        const QString path = folder.filePath(QStringLiteral("%1.qtb").arg(int(kind)));
        ASSERT_TRUE(quorelle::test::makeSpecialFile(kind, path));
        const QFileInfo before(path);
        core::ScopedScriptedDialogs dialogs;
        const qint64 readBefore = quorelle::test::bytesReadSoFar();
        {
            quorelle::test::FifoRescue rescue(path);
            EXPECT_FALSE(form->FormCreate(kViewerProgram, {path}));
            EXPECT_FALSE(rescue.rescued()) << "the FIFO was opened and waited on";
        }
        EXPECT_LT(quorelle::test::bytesReadSoFar() - readBefore, quorelle::test::kReadOfARefusedFile) << "read whole";
        EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning),
                  QStringList{QString::fromUtf8("Projektfilen mangler, er tom eller kan ikke læses:\n") + path});
        const QFileInfo after(path);
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
        EXPECT_EQ(QFileInfo(path).isSymLink(), kind == SpecialFile::LinkToDevZero);
    }
}

// A project file of four million sections, within the byte cap, took 12-15 s and 1.2 GB
// before the window showed. It is told at once as a file that cannot be read, with the
// reason, the log names it and the cap, and it is left as it was.
TEST_F(MainForm, AProjectFileOfMillionsOfSectionsIsToldAndLeftAsItWas)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Mange.qtb"));
    ASSERT_TRUE(quorelle::test::writeIniOfManySections(path, 4000000));
    const QFileInfo before(path);
    resetViewerState();
    core::ScopedScriptedDialogs dialogs;
    quorelle::test::Warnings warnings;
    EXPECT_FALSE(form->FormCreate(kViewerProgram, {path}));
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning),
              QStringList{QString::fromUtf8("Projektfilen mangler, er tom eller kan ikke læses:\n") + path + QLatin1Char('\n')
                          + path + QStringLiteral(": too large, more than 1000000 lines")});
    EXPECT_TRUE(warnings.texts.contains(path + QStringLiteral(" is too large (more than 1000000 lines); it is read as missing")))
        << warnings.texts.join(QLatin1Char('\n')).toStdString();
    const QFileInfo after(path);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.lastModified(), before.lastModified());
}

// A project file with one line of 60 MB (a key, a value or a section name), within the byte
// cap, opened after 13-17 s at 400 MB. It is told at once as a file too large, with the reason,
// without being read whole, and left as it was.
TEST_F(MainForm, AProjectFileWithALineOfSixtyMegabytesIsToldUnreadAndLeftAsItWas)
{
    using quorelle::test::LongLinePart;
    QTemporaryDir folder;
    for (const LongLinePart part : {LongLinePart::Key, LongLinePart::Value, LongLinePart::Section}) {
        SCOPED_TRACE(quorelle::test::longLinePartLabel(part));
        const QString path = folder.filePath(QStringLiteral("Lang.qtb"));
        ASSERT_TRUE(quorelle::test::writeIniWithLongLine(path, part, 60 * 1000 * 1000));
        const QFileInfo before(path);
        resetViewerState();
        core::ScopedScriptedDialogs dialogs;
        quorelle::test::Warnings warnings;
        const qint64 readBefore = quorelle::test::bytesReadSoFar();
        EXPECT_FALSE(form->FormCreate(kViewerProgram, {path}));
        EXPECT_LT(quorelle::test::bytesReadSoFar() - readBefore, quorelle::test::kReadOfARefusedFile) << "read whole";
        EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning),
                  QStringList{QString::fromUtf8("Projektfilen mangler, er tom eller kan ikke læses:\n") + path + QLatin1Char('\n')
                              + path + QStringLiteral(": too large, a line longer than 1048576 bytes")});
        EXPECT_TRUE(warnings.texts.contains(path + QStringLiteral(" is too large (a line longer than 1048576 bytes); it is read as missing")))
            << warnings.texts.join(QLatin1Char('\n')).toStdString();
        const QFileInfo after(path);
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
    }
}

// A data folder that is a link leading out (to the home folder, to "/", by "../../home")
// made its target the project: the folder viewer opened the user's photos unasked and
// rewrote them. The start refuses it with the reason, before anything is read or made, and
// the place the link leads to is as it was, file by file.
TEST_F(MainForm, ADataFolderLeadingOutEndsTheStartWithTheReason)
{
    QTemporaryDir root;
    for (const quorelle::test::LinkedDataFolder &how : quorelle::test::linkedDataFolders(root.path())) {
        SCOPED_TRACE(how.what);
        const QString file = quorelle::test::writeProjectBesideLink(
            root.path(), QStringLiteral("Gaarden"), "[Project]\r\nTitel=Gaarden\r\n[Side1]\r\nObjstr=\r\n", how);
        const QMap<QString, QByteArray> before = quorelle::test::watchedPlace(how);
        resetViewerState();
        core::ScopedScriptedDialogs dialogs;
        EXPECT_FALSE(form->FormCreate(kViewerProgram, {file}));
        const QStringList said = dialogs.texts(core::ScriptedDialogService::Kind::Warning);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said.first().startsWith(quorelle::test::misplacedProjectRefusal(file))) << said.first().toStdString();
        EXPECT_TRUE(said.first().contains(root.path() + QStringLiteral("/a/b/Gaarden"))) << "names the link";
        EXPECT_EQ(quorelle::test::watchedPlace(how), before);
    }
    // With a data folder of its own it plays, its place kept for every later check.
    QDir(root.path() + QStringLiteral("/a/b")).remove(QStringLiteral("Gaarden"));
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/a/b/Gaarden")));
    resetViewerState();
    ASSERT_TRUE(form->FormCreate(kViewerProgram, {root.path() + QStringLiteral("/a/b/Gaarden.qtb")}));
    const std::optional<core::ProjectPlace> kept = core::RememberedProjectPlace(viewerState().dataFolder());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->dataFolder(), QFileInfo(root.path()).canonicalFilePath() + QStringLiteral("/a/b/Gaarden/"));
}

// A project-named copy of the Viewer beside an empty or binary package showed a blank page.
TEST_F(MainForm, ProjectNamedCopyBesideAnUnplayablePackageSaysSo)
{
    QTemporaryDir cd;
    static const char kPicture[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10[Side1]\0";
    for (const QByteArray &content : {QByteArray(), QByteArray(kPicture, sizeof kPicture - 1)}) {
        SCOPED_TRACE(content.isEmpty() ? "empty" : "binary");
        resetViewerState();
        const QString packed = cd.filePath(QStringLiteral("Eventyr.qtp"));
        QFile file(packed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        core::ScopedScriptedDialogs dialogs;
        EXPECT_FALSE(form->FormCreate(cd.filePath(QStringLiteral("Eventyr")), {QStringLiteral("/x/Other.qtb")}));
        EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning),
                  QStringList{QString::fromUtf8("Projektfilen mangler, er tom eller kan ikke læses:\n") + packed});
        EXPECT_EQ(mainFormFileBytes(packed), content);
    }
}

// Ctrl+Shift+F10 shows the project file in the desktop's plain-text program, even where the
// desktop opens project files with another program (the editor), and never changes it. The
// program's desktop entry may put a launcher or options before the file: the file goes where
// the entry asks for it and is never run itself, although a project from a stick or a Windows
// drive is often marked executable.
TEST_F(MainForm, ProjectFileIsShownByThePlainTextProgram)
{
    QTemporaryDir programs;
    const QString shown = programs.filePath(QStringLiteral("shown.txt"));
    const QString wrong = programs.filePath(QStringLiteral("wrong.txt"));
    const QString ran = programs.filePath(QStringLiteral("ran"));
    // Each program records the arguments it was given, one per line.
    auto writeProgram = [&](const QString &name, const QString &log) {
        const QString path = programs.filePath(name);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n").arg(log).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        return path;
    };
    const QString textProgram = writeProgram(QStringLiteral("tekst"), shown);
    const QString projectProgram = writeProgram(QStringLiteral("redigering"), wrong);
    // What the desktop's own look-up reads (not Qt's test-mode folders).
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QDir().mkpath(data + QStringLiteral("/applications"));
    QDir().mkpath(config);
    auto writeEntry = [&](const QString &id, const QString &exec) {
        QFile entry(data + QStringLiteral("/applications/") + id);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=x\nExec=%1\n").arg(exec).toUtf8());
    };
    writeEntry(QStringLiteral("quorelle-redigering.desktop"), projectProgram + QStringLiteral(" %f"));
    // A desktop that knows project files by their name and gives them to the editor.
    QDir().mkpath(data + QStringLiteral("/mime/packages"));
    QFile package(data + QStringLiteral("/mime/packages/quorelle-test.xml"));
    ASSERT_TRUE(package.open(QIODevice::WriteOnly));
    package.write("<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                  "<mime-type type=\"application/x-quorelle-project\"><glob pattern=\"*.qtb\" weight=\"90\"/>"
                  "<sub-class-of type=\"text/plain\"/></mime-type>\n</mime-info>\n");
    package.close();
    QProcess::execute(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
    const QByteArray desktopBefore = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    QFile defaults(config + QStringLiteral("/mimeapps.list"));
    ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
    defaults.write("[Default Applications]\ntext/plain=quorelle-tekst.desktop\n"
                   "application/octet-stream=quorelle-redigering.desktop\n"
                   "application/x-quorelle-project=quorelle-redigering.desktop\n");
    defaults.close();

    // Run as a script, the project file leaves a mark.
    TestProject project(QStringLiteral("[Project]\nTitel=Vis\nNote=1; touch '%1'\n").arg(ran), QStringLiteral("Vis"));
    QFile::setPermissions(project.projectFile(), QFile::permissions(project.projectFile()) | QFile::ExeOwner);
    const QByteArray before = project.projectFileBytes();
    ASSERT_TRUE(create(project));
    const QString file = project.projectFile();
    const struct
    {
        QString exec;
        QString arguments; ///< what the text program receives, one per line
    } cases[] = {
        {textProgram + QStringLiteral(" %f"), file},
        {QStringLiteral("env QUORELLE_A=1 ") + textProgram + QStringLiteral(" %U"), file},
        {textProgram + QStringLiteral(" --new-window %F"), QStringLiteral("--new-window\n") + file},
        {textProgram, file},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.exec.toStdString());
        writeEntry(QStringLiteral("quorelle-tekst.desktop"), c.exec);
        QFile::remove(shown);
        form->menuAction(QStringLiteral("visProjektfil1"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(shown); }, 10000));
        EXPECT_EQ(mainFormFileBytes(shown), (c.arguments + QLatin1Char('\n')).toUtf8());
        EXPECT_FALSE(QFile::exists(wrong));
        EXPECT_FALSE(QFile::exists(ran)) << "the project file was run as a program";
        EXPECT_EQ(project.projectFileBytes(), before);
    }

    // A text program that needs a terminal (vim on Debian) runs in the user's terminal
    // emulator; with no terminal, or no program at all, the user is told.
    const QString terminal = writeProgram(QStringLiteral("x-terminal-emulator"), shown);
    const QByteArray pathBefore = qgetenv("PATH");
    qputenv("PATH", programs.path().toUtf8() + ':' + pathBefore);
    {
        QFile entry(data + QStringLiteral("/applications/quorelle-tekst.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=x\nTerminal=true\nExec=%1 %f\n")
                        .arg(textProgram)
                        .toUtf8());
    }
    QFile::remove(shown);
    core::ScopedScriptedDialogs dialogs;
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(shown); }, 10000));
    EXPECT_EQ(mainFormFileBytes(shown), (QStringLiteral("-e\n") + textProgram + QLatin1Char('\n') + file + QLatin1Char('\n')).toUtf8());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    QFile::remove(terminal);
    QFile::remove(shown);
    QTest::keyClick(form.get(), Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    writeEntry(QStringLiteral("quorelle-tekst.desktop"), programs.filePath(QStringLiteral("findes-ikke")) + QStringLiteral(" %f"));
    QTest::keyClick(form.get(), Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList(2, QStringLiteral("Der er intet program, der kan vise projektfilen som tekst")));
    EXPECT_FALSE(QFile::exists(shown));
    qputenv("PATH", pathBefore);
    QFile::remove(defaults.fileName());
    QFile::remove(package.fileName());
    QProcess::execute(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
    if (desktopBefore.isNull())
        qunsetenv("XDG_CURRENT_DESKTOP");
    else
        qputenv("XDG_CURRENT_DESKTOP", desktopBefore);
}

// The closing panel's three buttons carry their pictures, and the stop-test button's caption
// fits inside it and inside the window.
TEST_F(MainForm, ClosingPanelButtonsShowPicturesAndTheStopButtonFits)
{
    TestProject project(QStringLiteral("[Project]\n"));
    writePageList(project, "Et\r\nSlut\r\n", "1\r\n1000000\r\n");
    ASSERT_TRUE(create(project, QStringLiteral("/#1#")));
    pageList->LoadPageList();
    form->resize(800, 600);
    form->show();
    form->PlaceMenuButton();
    quorelle::viewer::ViewerPagePlayer()->showEndPanel();
    ASSERT_TRUE(form->pnlSlut()->isVisible());
    for (const char *name : {"btnBack", "btnForfra", "btnStop2"}) {
        SCOPED_TRACE(name);
        auto *button = form->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isVisible());
        EXPECT_FALSE(button->icon().isNull());
        // Something is drawn in the middle of the button beside its plain face.
        const QImage face = button->grab().toImage();
        const QColor corner = face.pixelColor(3, 3);
        int drawn = 0;
        for (int y = face.height() / 4; y < face.height() * 3 / 4; ++y) {
            for (int x = face.width() / 4; x < face.width() * 3 / 4; ++x)
                drawn += face.pixelColor(x, y) != corner;
        }
        EXPECT_GT(drawn, face.width() * face.height() / 20);
    }
    QPushButton *stop = form->btnStopTest();
    ASSERT_TRUE(stop->isVisible());
    EXPECT_EQ(stop->text(), QStringLiteral("Stop test (F6)"));
    EXPECT_TRUE(form->rect().contains(stop->geometry())) << stop->geometry().y();
    EXPECT_GE(stop->width(), stop->fontMetrics().horizontalAdvance(stop->text()));
    EXPECT_GE(stop->height(), form->pnlTools()->height());
    EXPECT_EQ(stop->geometry().center().y(), form->pnlTools()->geometry().center().y());
    EXPECT_EQ(stop->geometry().right() + 1 + 5, form->pnlTools()->x());
}

// The first show makes the Viewer's voice; the first start keeps the window in the
// ordinary order unless the project asks for it to stay on top.
TEST_F(MainForm, FirstStartMakesTheVoiceAndStaysOnTopOnlyWhenAsked)
{
    media::setSpeechVoice(nullptr);
    for (const bool stayOnTop : {false, true}) {
        SCOPED_TRACE(stayOnTop);
        resetViewerState();
        form = std::make_unique<TMainform>();
        viewerWindows().Mainform = form.get();
        TestProject project(stayOnTop ? QStringLiteral("[Project]\nStayOnTop=1\n") : QStringLiteral("[Project]\n"));
        writePageList(project, "Et\r\n", "1\r\n");
        ASSERT_TRUE(create(project));
        InstallViewerPageEngine();
        PageDisplayTiming() = {0, 0, 0};
        form->show();
        EXPECT_NE(media::speechVoice(), nullptr);
        StartViewerSession();
        EXPECT_EQ(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint), stayOnTop);
        ClearViewerPage();
    }
}

namespace {

// What stands in place of a project's file, and how it is made.
enum class Stand { Fifo, Folder, LinkToDevZero };

const char *standLabel(Stand kind)
{
    return kind == Stand::Fifo ? "FIFO" : kind == Stand::Folder ? "folder" : "link to /dev/zero";
}

bool makeStand(Stand kind, const QString &path)
{
    QFile::remove(path);
    if (kind == Stand::Folder)
        return QDir().mkpath(path);
    return quorelle::test::makeSpecialFile(kind == Stand::Fifo ? quorelle::test::SpecialFile::Fifo
                                                               : quorelle::test::SpecialFile::LinkToDevZero,
                                           path);
}

const QString kFieldPage = QStringLiteral("[Project]\n[Side1]\nObjstr=T1S1\n[T1S1]\nleft=10\ntop=10\nwidth=400\nheight=100\n");

} // namespace

// A FIFO in place of the page list kept the Viewer waiting in open() before any window, deaf
// to a request to end; in place of a text field's file it hung the page. A folder or a link
// to /dev/zero there is no text either. Each is read as missing at once, and the page shows.
TEST_F(MainForm, ASpecialFileInPlaceOfThePageListOrAFieldsTextIsReadAsMissing)
{
    for (const char *file : {"tekster/st.qtt", "tekster/T1S1.txt"}) {
        for (const Stand kind : {Stand::Fifo, Stand::Folder, Stand::LinkToDevZero}) {
            SCOPED_TRACE(std::string(file) + ", " + standLabel(kind));
            resetViewerState();
            TestProject project(kFieldPage);
            writePageList(project, "A\r\n", "1\r\n");
            project.writeDataFile(QStringLiteral("tekster/T1S1.txt"), "Hunden");
            const QString path = project.dataFolder() + QLatin1String(file);
            ASSERT_TRUE(makeStand(kind, path));
            const qint64 readBefore = quorelle::test::bytesReadSoFar();
            {
                // A Viewer that still opens the FIFO gets a writer after two seconds: the test
                // fails by the rescue instead of hanging.
                quorelle::test::FifoRescue rescue(path);
                ASSERT_TRUE(create(project));
                installPageEngine();
                InstallViewerShowHide();
                ASSERT_NO_FATAL_FAILURE(showWindow());
                goToPage(1);
                EXPECT_FALSE(rescue.rescued()) << "the FIFO was opened and waited on";
            }
            EXPECT_LT(quorelle::test::bytesReadSoFar() - readBefore, quorelle::test::kReadOfARefusedFile) << "the device was read";
            ASSERT_TRUE(field("T1S1"));
            EXPECT_EQ(field("T1S1")->toPlainText(), QLatin1String(file) == QLatin1String("tekster/T1S1.txt")
                                                        ? QString()
                                                        : QStringLiteral("Hunden"));
            form->hide();
            ClearViewerPage();
        }
    }
}

// A text field whose file is one line of a megabyte (letters, or words without a line break)
// kept the Viewer laying it out for minutes. The page opens at once, the text broken into
// lines; the watchdog ends a run that freezes here instead of letting it hang the suite.
TEST_F(MainForm, AFieldOfOneLineOfAMegabyteOpensAtOnce)
{
    QByteArray letters(core::kLargestTextFieldBytes - 16, 'a');
    for (int i = 0; i < letters.size(); ++i)
        letters[i] = char('a' + i % 26);
    QByteArray words = letters;
    for (int i = 6; i < words.size(); i += 7)
        words[i] = ' ';
    for (const auto &[name, text] : {std::pair{"letters", letters}, std::pair{"words", words}}) {
        SCOPED_TRACE(name);
        resetViewerState();
        TestProject project(kFieldPage);
        writePageList(project, "A\r\n", "1\r\n");
        project.writeDataFile(QStringLiteral("tekster/T1S1.txt"), text);
        const std::atomic<int> still{0};
        quorelle::test::StallWatchdog watchdog(still, 60, "the page with a megabyte line");
        ASSERT_TRUE(create(project));
        installPageEngine();
        InstallViewerShowHide();
        ASSERT_NO_FATAL_FAILURE(showWindow());
        goToPage(1);
        QApplication::processEvents();
        ASSERT_TRUE(field("T1S1"));
        QTextDocument *doc = field("T1S1")->document();
        EXPECT_GE(doc->blockCount(), text.size() / core::kLongestTextLine);
        EXPECT_TRUE(core::hasBrokenLines(doc));
        form->hide();
        ClearViewerPage();
    }
}

// The keys the manual's page about the Viewer, and the Viewer's part of the scanning page, tell
// the learner to press are the Viewer's keys: each is the short cut of one of its commands or a key
// of the scan switch.
TEST_F(MainForm, EveryKeyTheManualNamesForTheViewerIsTheShortCutOfACommand)
{
    TestProject project(QStringLiteral("[Project]\nTitel=Eventyr\n"), QStringLiteral("Bog"));
    ASSERT_TRUE(create(project));
    QSet<QKeySequence> commands;
    for (QWidget *window : QApplication::topLevelWidgets())
        for (const QAction *action : window->findChildren<QAction *>())
            for (const QKeySequence &keys : action->shortcuts())
                commands.insert(keys);
    for (const QAction *action : form->actions())
        for (const QKeySequence &keys : action->shortcuts())
            commands.insert(keys);
    ASSERT_FALSE(commands.isEmpty());
    // While scanning, the switch's two keys select and move: the scan frame names them, and the
    // manual's scanning section names the ones a project has unless it chooses others.
    const core::IniDocument noChoice;
    commands.insert(QKeySequence(core::QtKeyFromVirtualKey(core::ReadScanClickKey(noChoice))));
    commands.insert(QKeySequence(core::QtKeyFromVirtualKey(core::ReadScanMoveKey(noChoice))));

    const QRegularExpression heading(QStringLiteral("<h2[^>]*>(.*?)</h2>"));
    const QRegularExpression combo(QStringLiteral("(?:<kbd>[^<]+</kbd>\\+)*<kbd>[^<]+</kbd>"));
    int checked = 0;
    for (const char *language : {"en", "da"}) {
        const QString folder = QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/help/") + QLatin1String(language) + QLatin1Char('/');
        for (const char *file : {"viewer.html", "scanning.html"}) {
            QFile page(folder + QLatin1String(file));
            ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << file;
            const QString text = QString::fromUtf8(page.readAll());
            QList<qsizetype> cuts{0};
            for (auto it = heading.globalMatch(text); it.hasNext();)
                cuts << it.next().capturedStart();
            cuts << text.size();
            for (int s = 0; s + 1 < cuts.size(); ++s) {
                const QString section = text.mid(cuts[s], cuts[s + 1] - cuts[s]);
                // The scanning page's other sections are about the editor and gaze control.
                if (qstrcmp(file, "scanning.html") == 0 && !heading.match(section).captured(1).contains(QStringLiteral("Viewer")))
                    continue;
                for (auto it = combo.globalMatch(section); it.hasNext();) {
                    QString keys = it.next().captured(0);
                    keys.remove(QStringLiteral("<kbd>")).remove(QStringLiteral("</kbd>"));
                    keys.replace(QStringLiteral("Page Down"), QStringLiteral("PgDown")).replace(QStringLiteral("Page Up"), QStringLiteral("PgUp"));
                    // The arrow keys by the names the scan frame gives them.
                    keys.replace(QStringLiteral("Down Arrow"), QStringLiteral("Down")).replace(QStringLiteral("Up Arrow"), QStringLiteral("Up"));
                    keys.replace(QStringLiteral("Pil Ned"), QStringLiteral("Down")).replace(QStringLiteral("Pil Op"), QStringLiteral("Up"));
                    const QKeySequence sequence = QKeySequence::fromString(keys);
                    EXPECT_FALSE(sequence.isEmpty()) << file << ": " << keys.toStdString();
                    EXPECT_TRUE(commands.contains(sequence))
                        << language << "/" << file << " names " << keys.toStdString() << ", which no command of the Viewer has";
                    ++checked;
                }
            }
        }
    }
    EXPECT_GE(checked, 20) << "the manual's keys were read";
}
