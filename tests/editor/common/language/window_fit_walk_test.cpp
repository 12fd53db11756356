// The windows an author meets in the first hour, measured whole in both languages: every tab,
// every task template's panel, their captions, the height of their controls, their buttons'
// names and their place on the screen. Run again on a 120 dots-per-inch screen and on a
// 1280 x 800 one (tests/CMakeLists.txt).

#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/access/automation_form.h"
#include "editor/access/crossword_form.h"
#include "editor/access/memory_form.h"
#include "editor/common/language/language_switch.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/run_editor.h"
#include "editor/open_main_form.h"
#include "editor/project/start_form.h"
#include "editor/properties/tekst_form.h"
#include "support/language_walk.h"
#include "support/test_project.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

/// What is wrong with a shown window as the author sees it, on its shown tab.
QStringList unfitOnShownPage(QWidget *window)
{
    QStringList of;
    of << quorelle::test::CaptionsCut(window);
    for (const QString &squashed : quorelle::test::ControlsSquashed(window))
        of << QStringLiteral("squashed ") + squashed;
    of << quorelle::test::ControlsOverlapping(window);
    of << quorelle::test::ButtonsWithoutName(window);
    // A screen smaller than the editor's own least screen (1280 x 800) is not measured for it.
    const QScreen *screen = window->screen();
    if (screen && screen->availableGeometry().width() >= 1280 && screen->availableGeometry().height() >= 800)
        if (const QString off = quorelle::test::WindowOffScreen(window); !off.isEmpty())
            of << off;
    return of;
}

/// The same on every tab of the window, each brought to the front as a click on it does.
QStringList unfit(QWidget *window)
{
    QStringList of = unfitOnShownPage(window);
    quorelle::test::ForEveryTab(window, [&](const QString &tab) {
        for (const QString &problem : unfitOnShownPage(window))
            of << QStringLiteral("tab \"") + tab + QStringLiteral("\": ") + problem;
    });
    of.removeDuplicates();
    return of;
}

struct Shown
{
    const char *language;
};

class WindowFitWalk : public testing::TestWithParam<Shown>
{
protected:
    void SetUp() override
    {
        QFile::remove(core::SettingsIni().filePath());
        const bool english = qstrcmp(GetParam().language, "eng") == 0;
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QLatin1String(GetParam().language));
        form = quorelle::test::StartMainFormOn(project.projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        CreateEditorWindows();
        // Windows made by an earlier test in the other language are captioned again.
        SetLanguage(english ? 1 : 0);
    }

    void TearDown() override
    {
        form.reset();
        FreeStartForm();
        core::setUILanguage(core::Language::Danish);
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("Sprog"));
    }

    /// Shows the window as its command does and says what does not fit.
    static QStringList shownUnfit(QWidget *window)
    {
        window->show();
        QCoreApplication::processEvents();
        const QStringList of = unfit(window);
        window->hide();
        return of;
    }

    quorelle::test::TestProject project{QStringLiteral("[Project]\nTitel=Dyr\n[Side1]\nObjstr=\n")};
    std::unique_ptr<TMainForm> form;
};

TEST_P(WindowFitWalk, TheTextMemoryCrosswordAndTimelineWindowsFitOnEveryTab)
{
    const std::pair<const char *, std::function<QWidget *()>> windows[] = {
        {"the text window", [] { return static_cast<QWidget *>(FmTekst()); }},
        {"the memory window", [] { return static_cast<QWidget *>(fmMemory()); }},
        {"the crossword builder", [] { return static_cast<QWidget *>(fmCrossword()); }},
        {"the timeline window", [] { return static_cast<QWidget *>(fmTimeline()); }},
    };
    for (const auto &[name, open] : windows) {
        QWidget *window = open();
        ASSERT_NE(window, nullptr) << name;
        const QStringList problems = shownUnfit(window);
        EXPECT_TRUE(problems.isEmpty()) << name << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_P(WindowFitWalk, EveryTaskTemplatePanelFits)
{
    TfmAutomation *templates = fmAutomation();
    ASSERT_NE(templates, nullptr);
    templates->show();
    // Opened over a main window low on the screen, it grows downwards with a tall panel.
    const QRect area = templates->screen()->availableGeometry();
    templates->move(area.left() + 100, area.top() + area.height() / 2);
    ASSERT_GT(templates->ListBox1->count(), 3);
    for (int row = 0; row < templates->ListBox1->count(); ++row) {
        // Chosen by a click on its entry, as the author chooses it.
        QListWidgetItem *item = templates->ListBox1->item(row);
        QTest::mouseClick(templates->ListBox1->viewport(), Qt::LeftButton, {}, templates->ListBox1->visualItemRect(item).center());
        QCoreApplication::processEvents();
        const QStringList problems = unfit(templates);
        EXPECT_TRUE(problems.isEmpty()) << item->text().toStdString() << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
    }
    templates->hide();
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, WindowFitWalk, testing::Values(Shown{"eng"}, Shown{"dan"}),
                         [](const testing::TestParamInfo<Shown> &info) {
                             return std::string(qstrcmp(info.param.language, "eng") == 0 ? "English" : "Danish");
                         });

} // namespace
