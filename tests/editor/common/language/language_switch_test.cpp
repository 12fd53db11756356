#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/language/language_switch.h"
#include "editor/common/tool_window_registry.h"
#include "editor/fake_main_window.h"
#include "editor/objects/fm_objects.h"

#include <QAction>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

class LanguageSwitch : public testing::Test
{
protected:
    ~LanguageSwitch() override
    {
        core::setUILanguage(core::Language::Danish);
        clearToolWindows();
    }
    FakeMainWindow window;
};

TEST_F(LanguageSwitch, OpenObjectsWindowComesBackInEnglishAndTheChoiceIsStored)
{
    TfmObjects *objects = fmObjects();
    objects->show();
    SetLanguage(1);
    EXPECT_TRUE(objects->isVisible());
    EXPECT_EQ(objects->Visgemteobjekter1()->text(), QStringLiteral("Show saved objects"));
    EXPECT_EQ(core::UILanguage(), core::Language::English);
    // The next start reads the stored value.
    EXPECT_EQ(core::UILanguageFromStoredSetting(
                  core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QString())),
              core::Language::English);
    SetLanguage(0);
    EXPECT_EQ(objects->Visgemteobjekter1()->text(), QStringLiteral("Vis gemte objekter"));
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QString()),
              QStringLiteral("dan"));
    delete objects;
}

TEST_F(LanguageSwitch, RoutinesRunInTheFixedOrderAndWindowsNotMadeArePassedBy)
{
    QList<QObject *> owners;
    QStringList ran;
    // Registered out of order, with windows of the list missing and one that is not in
    // the list at all.
    for (const char *name : {"TFmTekst", "TfmUndo", "TTools1", "TfmSavedPages", "TfmValg", "TfmPStyle"}) {
        owners << new QObject;
        const QString className = QString::fromLatin1(name);
        registerCaptionRoutine(className, owners.last(), [&ran, className] {
            ran << className;
            // The two windows that may be half made fail; the switch goes on.
            if (className == QLatin1String("TfmValg") || className == QLatin1String("TfmSavedPages"))
                throw std::runtime_error("window not made");
        });
    }
    SetLanguage(1);
    EXPECT_EQ(ran, QStringList({"TTools1", "TfmValg", "TfmSavedPages", "TfmUndo", "TFmTekst"}));
    ran.clear();
    SetLanguage(7);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(core::UILanguage(), core::Language::English);
    qDeleteAll(owners);
    // The 26 windows of the switch, then the text toolbar, which may stand open during it.
    EXPECT_EQ(languageSwitchOrder().size(), 27);
    EXPECT_EQ(languageSwitchOrder().last(), QStringLiteral("TfmEditText"));
}

} // namespace
