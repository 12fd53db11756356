// The action editor and the task-template window as an author meets them on a small and a large
// screen, at 96 and at 120 dots per inch, in both languages: every tab and every template's panel
// read for the other language and measured (captions whole, controls at their height and apart,
// the window on the screen, its Close on its face).

#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/access/automation_form.h"
#include "editor/common/language/language_switch.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/open_main_form.h"
#include "support/language_walk.h"
#include "support/test_project.h"
#include "support/translated_texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace quorelle;
using namespace quorelle::editor;

// Named: the test files share one unit in the build.
namespace tool_window_fit {

/// Everything an author could not read or reach in a shown window, as it is now.
QStringList problemsOf(QWidget *window, core::Language shown)
{
    QStringList of = quorelle::test::TranslatedTexts(shown).leftovers(quorelle::test::ReadableTexts(window));
    of << quorelle::test::ButtonsWithoutName(window) << quorelle::test::CaptionsCut(window) << quorelle::test::ControlsSquashed(window)
       << quorelle::test::ControlsOverlapping(window);
    if (const QString off = quorelle::test::WindowOffScreen(window); !off.isEmpty())
        of << off;
    const QSet<QString> closeWords = shown == core::Language::English ? QSet<QString>{QStringLiteral("Close")}
                                                                        : QSet<QString>{QStringLiteral("Luk")};
    if (!quorelle::test::HasVisibleClose(window, closeWords))
        of << QStringLiteral("no visible Close");
    return of;
}

class ToolWindowFit : public testing::Test
{
protected:
    ~ToolWindowFit() override
    {
        if (TfmAutomation *templates = existingFmAutomation())
            templates->hide();
        form.reset();
        core::setUILanguage(core::Language::Danish);
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("Sprog"));
    }

    void start()
    {
        QFile::remove(core::SettingsIni().filePath());
        form = quorelle::test::StartMainFormOn(project.projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
    }

    /// The language chosen in the Settings menu.
    static void choose(core::Language language)
    {
        SetLanguage(language == core::Language::English ? 1 : 0);
        QCoreApplication::processEvents();
    }

    quorelle::test::TestProject project{QStringLiteral("[Project]\nTitel=Dyr\n[Side1]\nObjstr=\n")};
    std::unique_ptr<TMainForm> form;
};

/// Runs one disabled test of this file in a program of its own on a screen of `size` at `dpi`.
void runOnScreen(const char *test, QSize size, int dpi)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QStringLiteral("%1x%2 at %3 dpi").arg(size.width()).arg(size.height()).arg(dpi);
    SCOPED_TRACE(name.toStdString());
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
 "screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
              "logicalDpi": %3, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(size.width())
                   .arg(size.height())
                   .arg(dpi)
                   .toUtf8());
    file.close();
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=ToolWindowFit.") + QLatin1String(test)});
    ASSERT_TRUE(run.waitForFinished(150000));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

const QSize kScreens[] = {{1280, 800}, {1280, 1024}};

// The action editor's tabs: "Other functions" showed English with the Danish interface, and
// the points tab's rows had no captions (given, they pushed the window past its fit at 120 dpi).
TEST_F(ToolWindowFit, DISABLED_TheActionEditorFitsOnEveryTabInBothLanguages)
{
    ASSERT_NO_FATAL_FAILURE(start());
    for (const core::Language language : {core::Language::Danish, core::Language::English}) {
        SCOPED_TRACE(language == core::Language::English ? "English" : "Danish");
        choose(language);
        TfmStatus *status = fmStatus();
        status->show();
        QCoreApplication::processEvents();
        QStringList found = problemsOf(status, language);
        quorelle::test::ForEveryTab(status, [&](const QString &tab) {
            for (const QString &problem : problemsOf(status, language))
                found << QStringLiteral("tab \"") + tab + QStringLiteral("\": ") + problem;
        });
        found.removeDuplicates();
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
        status->hide();
    }
}

// The task-template window went past an 800-pixel-high screen with its Close under a panel,
// and its panels' captions were cut and their controls lay over each other.
TEST_F(ToolWindowFit, DISABLED_TheTemplateWindowFitsWithEachPanelInBothLanguages)
{
    ASSERT_NO_FATAL_FAILURE(start());
    for (const core::Language language : {core::Language::Danish, core::Language::English}) {
        SCOPED_TRACE(language == core::Language::English ? "English" : "Danish");
        choose(language);
        ShowAutomationWindow();
        TfmAutomation *templates = fmAutomation();
        QCoreApplication::processEvents();
        QStringList found = problemsOf(templates, language);
        QListWidget *list = templates->ListBox1;
        ASSERT_GT(list->count(), 0);
        for (int row = 0; row < list->count(); ++row) {
            // Chosen as the author chooses: a click on the template's entry.
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            QCoreApplication::processEvents();
            const QString name = list->item(row)->text();
            for (const QString &problem : problemsOf(templates, language))
                found << name + QStringLiteral(": ") + problem;
        }
        found.removeDuplicates();
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
        templates->hide();
    }
}

TEST_F(ToolWindowFit, TheActionEditorFitsOnSmallAndLargeScreensAtBothDpi)
{
    for (const QSize screen : kScreens)
        for (const int dpi : {96, 120})
            runOnScreen("DISABLED_TheActionEditorFitsOnEveryTabInBothLanguages", screen, dpi);
}

TEST_F(ToolWindowFit, TheTemplateWindowFitsOnSmallAndLargeScreensAtBothDpi)
{
    for (const QSize screen : kScreens)
        for (const int dpi : {96, 120})
            runOnScreen("DISABLED_TheTemplateWindowFitsWithEachPanelInBothLanguages", screen, dpi);
}

} // namespace tool_window_fit
