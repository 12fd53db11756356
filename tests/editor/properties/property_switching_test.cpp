// One property window at a time, following the selection to the open window's place; on
// registered stand-in windows over the real main window.

#include "core/base/scripted_dialog_service.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/open_main_form.h"
#include "editor/properties/property_switching.h"
#include "support/test_project.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace quorelle;

namespace {

// Checks which property window SwitchPropertyForm leaves open, and where, after the selection
// changes, and which windows ClosePropertyForms hides. The fixture starts the main form on a small
// project and registers plain QWidgets under the eight window names, so visibility and position
// can be read straight from them. A test shows some windows, sets the form's SelectObject where
// the selection matters, calls the function and compares what is visible. The registry outlives a
// test, so the entries found at the start are put back at the end. Q1S1 and Q2S1 differ in AShape
// alone: 1 is a shape, 0 a hotspot.
const char *kSwitchProject = R"([ScreenRes]
Height=480
Width=640
[Siden]
MaxSidetal=1
[Side1]
[Q1S1]
AShape=1
[Q2S1]
AShape=0
)";

const char *const kSwitchedWindows[] = {"TfmEgenskGif", "TfmEgenskBillede", "TFmTekst", "TfmButton",
                                "TSideDesign",  "TfmShape",         "TfmTekstLabel", "TfmStatus"};

class PropertySwitching : public ::testing::Test
{
protected:
    PropertySwitching()
    {
        project = std::make_unique<test::TestProject>(QString::fromUtf8(kSwitchProject));
        form = test::StartMainFormOn(project->projectFile());
        for (const char *name : kSwitchedWindows) {
            // Read before the registration below replaces it; the destructor hands the same
            // pointer back.
            before[name] = editor::toolWindow(QLatin1String(name));
            auto window = std::make_unique<QWidget>(nullptr, Qt::Tool);
            window->resize(100, 80);
            window->move(600, 500);
            editor::registerToolWindow(QLatin1String(name), window.get());
            windows[name] = std::move(window);
        }
    }
    ~PropertySwitching() override
    {
        // The windows other tests made stay registered as they were.
        for (const auto &[name, window] : before)
            editor::registerToolWindow(QString::fromStdString(name), window);
        // Members are destroyed in reverse order of declaration, so without this the windows would
        // go before the form.
        form.reset();
    }

    // The page owns the new widget, so objects from earlier cases stay on it until the page itself
    // goes.
    QWidget *object(const char *name)
    {
        auto *w = new QWidget(form->Siden());
        w->setObjectName(QLatin1String(name));
        return w;
    }
    void select(QWidget *control)
    {
        form->SelectObject().Ctrl = control;
        form->SelectObject().sTag.clear();
    }
    // The map sorts by name, so several visible windows would be listed in that order, not in the
    // order they were opened.
    QStringList shownWindows() const
    {
        QStringList shown;
        for (const auto &[name, window] : windows)
            if (window->isVisible())
                shown << QLatin1String(name);
        return shown;
    }

    core::ScopedScriptedDialogs messages;
    std::unique_ptr<test::TestProject> project;
    std::unique_ptr<editor::TMainForm> form;
    std::map<std::string, std::unique_ptr<QWidget>> windows;
    std::map<std::string, QWidget *> before;
};

TEST_F(PropertySwitching, TheOpenWindowIsReplacedAtItsPlaceByTheOneThatFits)
{
    // This file is what sets B2S1 apart from B1S1: the one gets TfmTekstLabel, the other
    // TfmEgenskBillede.
    project->writeDataFile(QStringLiteral("tekster/B2S1.txt"), "Hej");
    struct Case
    {
        const char *open;     // the window open before, or none
        const char *selected; // the object selected ("page" for the page)
        bool shift;
        QStringList shownAfter;
    };
    const Case cases[] = {
        {"TFmTekst", "B2S1", false, {QStringLiteral("TfmTekstLabel")}}, // a picture with a text file
        {"TFmTekst", "B1S1", false, {QStringLiteral("TfmEgenskBillede")}},
        {nullptr, "T1S1", false, {}},                                  // nothing open: nothing shown
        {"TfmEgenskBillede", "V1S1", false, {}},                        // a video has no window
        {"TfmEgenskBillede", "Q2S1", false, {}},                        // nor a hotspot
        {"TfmButton", "Q1S1", false, {QStringLiteral("TfmShape")}},
        {"TfmShape", "page", false, {QStringLiteral("TSideDesign")}},
        {"TfmEgenskBillede", "GI1S1", false, {QStringLiteral("TfmEgenskGif")}},
        {"TfmEgenskBillede", "T1S1", true, {QStringLiteral("TfmEgenskBillede")}}, // Shift: only moved
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected);
        // Put back to 600,500 so that a window found at 40,30 below was moved there in this round.
        for (auto &[name, window] : windows) {
            window->hide();
            window->move(600, 500);
        }
        if (c.open) {
            windows[c.open]->move(40, 30);
            windows[c.open]->show();
        }
        select(qstrcmp(c.selected, "page") == 0 ? form->Siden() : object(c.selected));
        if (c.shift)
            QTest::keyPress(form.get(), Qt::Key_Shift, Qt::ShiftModifier);
        editor::SwitchPropertyForm();
        if (c.shift)
            QTest::keyRelease(form.get(), Qt::Key_Shift);
        EXPECT_EQ(shownWindows(), c.shownAfter);
        // Hidden windows must move too: for V1S1 nothing is shown, yet the seven windows listed
        // stand at 40,30. TfmStatus is not in that list. With nothing open there is no place to
        // follow, so positions are not compared.
        if (c.open) {
            for (const char *name : {"TfmEgenskGif", "TfmEgenskBillede", "TFmTekst", "TfmButton", "TSideDesign",
                                     "TfmShape", "TfmTekstLabel"})
                EXPECT_EQ(windows[name]->pos(), QPoint(40, 30)) << name;
        }
    }
}

TEST_F(PropertySwitching, ClosingKeepsTheNamedWindowAndPassesByThoseNotMade)
{
    for (auto &[name, window] : windows)
        window->show();
    // Clearing the names first leaves TFmTekst visible but unknown to the registry, which the last
    // check on it needs.
    for (const char *name : kSwitchedWindows)
        editor::registerToolWindow(QLatin1String(name), nullptr);
    for (const char *name : {"TfmStatus", "TSideDesign", "TfmShape"})
        editor::registerToolWindow(QLatin1String(name), windows[name].get());
    editor::ClosePropertyForms(QStringLiteral("TSideDesign"));
    EXPECT_FALSE(windows["TfmStatus"]->isVisible());
    EXPECT_FALSE(windows["TfmShape"]->isVisible());
    EXPECT_TRUE(windows["TSideDesign"]->isVisible());
    // Not registered: left alone.
    EXPECT_TRUE(windows["TFmTekst"]->isVisible());
    // Without a name no registered window is spared, so the one kept by the first call closes as
    // well.
    editor::ClosePropertyForms();
    EXPECT_FALSE(windows["TSideDesign"]->isVisible());
}

} // namespace
