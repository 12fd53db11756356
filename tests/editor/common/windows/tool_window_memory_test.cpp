/*
 * Checks how the open tool windows are remembered in the settings, hidden, shown again and raised.
 * The fixture registers plain widgets under the class names the editor looks for and listens to
 * their events, so a test can compare the order in which windows were closed, shown or raised.
 * HideOrRestoreToolWindows(true) writes flags to the QTB/Temp section and the call with false acts
 * on them, so a hide has to come before a restore. ToolBar2 inside TTools1 stands for the tool
 * window's size: hidden means small.
 */
#include "editor/common/windows/tool_window_memory.h"

#include "core/project/settings_store.h"
#include "editor/common/tool_window_registry.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QWidget>

#include <map>
#include <memory>

using namespace quorelle;

namespace {

const QString kMemoryTempSection = QStringLiteral("QTB/Temp");

const QStringList kMadeAtStart = {
    QStringLiteral("TfmAutomation"), QStringLiteral("TfmTalk"),      QStringLiteral("TfmCrossword"),
    QStringLiteral("TfmTimeline"),   QStringLiteral("TfmMemory"),    QStringLiteral("TfmEgenskGif"),
    QStringLiteral("TfmSoundRec"),   QStringLiteral("TfmTekstLabel"), QStringLiteral("TfmScanForm"),
    QStringLiteral("TfmStatus"),     QStringLiteral("TTools1"),      QStringLiteral("TTools2"),
    QStringLiteral("TFmTekst"),      QStringLiteral("TfmButton"),    QStringLiteral("TfmSideliste"),
    QStringLiteral("TImagesBoard"),  QStringLiteral("TSideDesign"),  QStringLiteral("TfmEgenskBillede"),
    QStringLiteral("TfmShape"),      QStringLiteral("TfmRandomPage"),
};

/// Fake tool windows under their class names, recording what happens to them in one log.
class ToolWindowMemoryTest : public ::testing::Test, public QObject
{
protected:
    // The settings outlive a test, so the section is erased both before and after it.
    void SetUp() override
    {
        core::SettingsIni().eraseSection(kMemoryTempSection);
        for (const QString &name : kMadeAtStart)
            make(name);
        toolBar2 = new QWidget(windows[QStringLiteral("TTools1")].get());
        toolBar2->setObjectName(QStringLiteral("ToolBar2"));
    }
    void TearDown() override
    {
        // The registry was given plain pointers, so it is cleared while the windows in the map
        // still exist.
        editor::clearToolWindows();
        core::SettingsIni().eraseSection(kMemoryTempSection);
    }

    // The map keeps the window alive and the registry gets only a pointer. Making a name a second
    // time registers the new window first and then destroys the old one with its children.
    QWidget *make(const QString &className, editor::ToolWindowHooks hooks = {})
    {
        auto window = std::make_unique<QWidget>();
        window->setObjectName(className);
        window->installEventFilter(this);
        editor::registerToolWindow(className, window.get(), std::move(hooks));
        windows[className] = std::move(window);
        return windows[className].get();
    }
    // Ask only for names already made: operator[] would add an empty entry and return null.
    QWidget *w(const char *className) { return windows[QLatin1String(className)].get(); }

    // Notes three kinds of event as a word and the window's name, for instance "show TfmTalk".
    // Returning false lets the window handle the event as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const char *what = event->type() == QEvent::Show ? "show"
                           : event->type() == QEvent::Close ? "close"
                           : event->type() == QEvent::ZOrderChange ? "front"
                                                                    : nullptr;
        if (what)
            log << QLatin1String(what) + QLatin1Char(' ') + watched->objectName();
        return false;
    }
    // Keeps the order of events: from "close TfmTalk", "show TTools1", "close TfmMemory" the word
    // close gives TfmTalk, TfmMemory.
    QStringList logOf(const char *what) const
    {
        QStringList names;
        const QString prefix = QLatin1String(what) + QLatin1Char(' ');
        for (const QString &entry : log)
            if (entry.startsWith(prefix))
                names << entry.mid(prefix.size());
        return names;
    }
    // False both for a stored false and for a missing key; hasFlag tells the two apart.
    static bool flag(const char *key) { return core::SettingsIni().readBool(kMemoryTempSection, QLatin1String(key), false); }
    static bool hasFlag(const char *key) { return core::SettingsIni().valueExists(kMemoryTempSection, QLatin1String(key)); }

    std::map<QString, std::unique_ptr<QWidget>> windows;
    QWidget *toolBar2 = nullptr;
    QStringList log;
};

} // namespace

TEST_F(ToolWindowMemoryTest, HideRemembersVisibilityAndClosesAllButPageListAndShapeProperties)
{
    for (const char *name : {"TTools1", "TfmStatus", "TfmSideliste", "TfmShape", "TfmSoundRec"})
        w(name)->show();
    toolBar2->hide();
    log.clear();
    editor::HideOrRestoreToolWindows(true);

    EXPECT_TRUE(flag("WasOpenTools"));
    EXPECT_TRUE(flag("WasOpenStatus"));
    EXPECT_TRUE(flag("WasOpenSideliste"));
    EXPECT_TRUE(flag("WasOpenSoundRec"));
    // TTools2 exists but is hidden, so its flag is written as false rather than left out.
    EXPECT_TRUE(hasFlag("WasOpenTools2"));
    EXPECT_FALSE(flag("WasOpenTools2"));
    EXPECT_TRUE(flag("ToolsSmall"));
    // Windows made on demand that were never made leave no flag.
    EXPECT_FALSE(hasFlag("WasOpenMultipaste"));
    EXPECT_FALSE(hasFlag("WasOpenfmEffect"));

    // Eighteen of the twenty windows, in a fixed order; ones that were not open get a close event
    // too.
    EXPECT_EQ(logOf("close"),
              (QStringList{QStringLiteral("TfmAutomation"), QStringLiteral("TfmEgenskGif"), QStringLiteral("TfmCrossword"),
                           QStringLiteral("TTools1"), QStringLiteral("TTools2"), QStringLiteral("TFmTekst"),
                           QStringLiteral("TImagesBoard"), QStringLiteral("TfmButton"), QStringLiteral("TfmTimeline"),
                           QStringLiteral("TSideDesign"), QStringLiteral("TfmStatus"), QStringLiteral("TfmScanForm"),
                           QStringLiteral("TfmEgenskBillede"), QStringLiteral("TfmMemory"), QStringLiteral("TfmTekstLabel"),
                           QStringLiteral("TfmSoundRec"), QStringLiteral("TfmTalk"), QStringLiteral("TfmRandomPage")}));
    EXPECT_TRUE(w("TfmSideliste")->isVisible());
    EXPECT_TRUE(w("TfmShape")->isVisible());
}

TEST_F(ToolWindowMemoryTest, RestoreShowsExactlyTheRememberedWindowsInOrder)
{
    for (const char *name : {"TTools1", "TfmTalk", "TfmShape", "TfmSoundRec"})
        w(name)->show();
    editor::HideOrRestoreToolWindows(true);
    // The page list was hidden at hide time and is shown afterwards: restore hides it again.
    w("TfmSideliste")->show();
    // A window that was open and is closed before the restore opens again.
    w("TfmShape")->close();
    log.clear();
    editor::HideOrRestoreToolWindows(false);

    // The order is the restore's own, not that of the show calls: TTools1 was shown first but
    // comes after TfmTalk.
    EXPECT_EQ(logOf("show"), (QStringList{QStringLiteral("TfmTalk"), QStringLiteral("TTools1"), QStringLiteral("TfmShape"),
                                          QStringLiteral("TfmSoundRec")}));
    EXPECT_FALSE(w("TfmSideliste")->isVisible());
    EXPECT_FALSE(w("TfmStatus")->isVisible());
    EXPECT_FALSE(toolBar2->isHidden()) << "the big tool bar comes back unless the small form was on";
}

TEST_F(ToolWindowMemoryTest, SmallToolWindowStaysSmall)
{
    w("TTools1")->show();
    toolBar2->hide();
    editor::HideOrRestoreToolWindows(true);
    // Shown in between so that only the stored ToolsSmall flag can hide it again.
    toolBar2->show();
    editor::HideOrRestoreToolWindows(false);
    EXPECT_TRUE(toolBar2->isHidden());
}

TEST_F(ToolWindowMemoryTest, OnDemandWindowsAreRememberedWhileTheyExist)
{
    int filledShows = 0;
    // The first hook is what the restore calls to open this window; here it only counts the calls.
    QWidget *templates = make(QStringLiteral("TfmTemplateObject"), {[&] { ++filledShows; }, {}});
    QWidget *effect = make(QStringLiteral("TfmEffect"));
    QWidget *multiPaste = make(QStringLiteral("TfmMultiPaste"));
    templates->show();
    effect->show();
    editor::HideOrRestoreToolWindows(true);
    EXPECT_TRUE(flag("WasOpenfmTemplateObject"));
    EXPECT_TRUE(flag("WasOpenfmEffect"));
    EXPECT_TRUE(hasFlag("WasOpenMultipaste"));
    EXPECT_FALSE(templates->isVisible());
    EXPECT_FALSE(effect->isVisible());

    // Opened after the hide, when its flag was stored as false, so the restore takes it away
    // again.
    multiPaste->show();
    editor::HideOrRestoreToolWindows(false);
    EXPECT_EQ(filledShows, 1) << "the templates window is shown through its filling command";
    EXPECT_TRUE(effect->isVisible());
    EXPECT_FALSE(multiPaste->isVisible());
    // A restore removes this key but leaves WasOpenfmEffect in place.
    EXPECT_FALSE(hasFlag("WasOpenfmTemplateObject"));
    EXPECT_FALSE(hasFlag("WasOpenfmObjects"));
    EXPECT_TRUE(hasFlag("WasOpenfmEffect"));
}

TEST_F(ToolWindowMemoryTest, OpeningAProjectForgetsTheWindowsMadeAtStartOnly)
{
    QWidget *effect = make(QStringLiteral("TfmEffect"));
    for (const QString &name : kMadeAtStart)
        windows[name]->show();
    effect->show();
    toolBar2->hide();
    editor::HideOrRestoreToolWindows(true);
    editor::ForgetOpenToolWindows();
    EXPECT_FALSE(hasFlag("ToolsSmall"));
    // TfmAutomation is the exception: it is made at start, but its flag survives.
    EXPECT_TRUE(flag("WasOpenAutomation"));
    EXPECT_TRUE(flag("WasOpenfmEffect"));

    log.clear();
    editor::HideOrRestoreToolWindows(false);
    EXPECT_EQ(logOf("show"), (QStringList{QStringLiteral("TfmEffect"), QStringLiteral("TfmAutomation")}));
    // Without the ToolsSmall key the bar counts as big.
    EXPECT_FALSE(toolBar2->isHidden());
}

TEST_F(ToolWindowMemoryTest, BringToFrontRaisesVisibleWindowsInOrderAndTheFormLast)
{
    // Three of these names exist already and get fresh windows; toolBar2 went with the old TTools1
    // and cannot be used from here on.
    for (const char *name : {"TfmSavedPages", "TfmTalk", "TTools1", "TfmEgenskGif"})
        make(QLatin1String(name));
    for (const char *name : {"TfmTalk", "TTools1", "TfmEgenskGif", "TfmShape", "TfmSideliste"})
        w(name)->show();
    log.clear();
    editor::BringToolWindowsToFront(w("TfmSideliste"));
    // TfmSavedPages is not visible, and TfmShape, though visible, is not raised. The window passed
    // in comes last.
    EXPECT_EQ(logOf("front"), (QStringList{QStringLiteral("TfmEgenskGif"), QStringLiteral("TTools1"),
                                           QStringLiteral("TfmTalk"), QStringLiteral("TfmSideliste")}));
    log.clear();
    editor::BringToolWindowsToFront(w("TfmStatus")); // a hidden form stays behind
    EXPECT_FALSE(logOf("front").contains(QStringLiteral("TfmStatus")));
}
