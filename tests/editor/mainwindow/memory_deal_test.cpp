/*
 * Plays a twelve-card memory page through the main form in test mode and checks the deal, the pair
 * clicks and the end of the game. The fixture builds a project on disk, opens it on page 1 and
 * runs the waits on a manual clock, so a click passes time without sleeping. Cards are dealt as
 * the page is shown in test mode, so a test sets the random generator first. Show, page and
 * timeline actions land in one list of strings that the checks read.
 */
#include "controls/objects/zel_button.h"
#include "core/base/random_source.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/testmode/memory_game.h"
#include "editor/open_main_form.h"
#include "editor/recording_click_neighbours.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// Page 1 holds twelve button cards K1..K12 in a 4 x 3 grid, valued 1A 1B 2A 2B ... 6B.
QString twelveCardEditorProject()
{
    QString text = QStringLiteral("[Project]\nMemPopup=3\n[Side1]\nMemoryDelay=1000\nMemoryVis=Q1S1\nGoToMemoryPage=2\n"
                                  "StartTimelineMemory=Slut\nObjstr=");
    for (int k = 1; k <= 12; ++k)
        text += QStringLiteral("K%1S1 ").arg(k);
    text += QLatin1Char('\n');
    // Zero-based k = 5 gives K6: Left 20 + 1 * 80 = 100, Top 100, value 5 / 2 + 1 = 3 and side B,
    // the partner of K5. designedPlace repeats the position formula with one-based numbers, so
    // both must change together.
    for (int k = 0; k < 12; ++k) {
        text += QStringLiteral("[K%1S1]\nLeft=%2\nTop=%3\nWidth=60\nHeight=60\nMemValue=%4\nMemAorB=%5\nCaption=Kort%1\n")
                    .arg(k + 1)
                    .arg(20 + (k % 4) * 80)
                    .arg(20 + (k / 4) * 80)
                    .arg(k / 2 + 1)
                    .arg(QLatin1String(k % 2 ? "B" : "A"));
    }
    return text;
}

QPoint designedPlace(int card)
{
    return QPoint(20 + ((card - 1) % 4) * 80, 20 + ((card - 1) / 4) * 80);
}

class EditorMemoryDeal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = std::make_unique<test::TestProject>(twelveCardEditorProject(), QStringLiteral("Mem"));
        form = test::OpenMainFormOnPage1(programData.path(), project->projectFile());
        core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("MemPopupAutoClose"), true);
        core::SettingsIni().writeInteger(QStringLiteral("QTB"), QStringLiteral("MemCloseDelay"), 3);
        editor::SoundFree().freeAll();
    }
    void TearDown() override
    {
        // The form goes while the clock, project and recorders still exist. The generator is
        // static and in one test refers to a local of that test, so it must be replaced before
        // anything draws again.
        form.reset();
        core::RandomSource::setGenerator({});
    }
    controls::TZelbutton *card(int number) const
    {
        return form->findChild<controls::TZelbutton *>(QStringLiteral("K%1S1").arg(number));
    }
    // ASSERT_TRUE leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
    // otherwise they would go on and use a null card.
    void showInTestMode()
    {
        form->setEditMode(false);
        form->ShowPage();
        for (int k = 1; k <= 12; ++k)
            ASSERT_TRUE(card(k)) << k;
    }
    void click(int number)
    {
        QTest::mouseClick(card(number), Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        // 3000 ms is well past the page's MemoryDelay=1000, so a matched pair is already hidden
        // when the second click returns.
        clock.pass(3000);
    }

    test::ManualClockScope clock{5000};
    // The page show's, the judgements' and the pop-up's waits run on the test clock.
    test::WaitingClockDriver waits{20};
    QTemporaryDir programData;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<test::TestProject> project;
    std::unique_ptr<editor::TMainForm> form;
    // Declared before clickNeighbours, which is constructed with this list and destroyed ahead of
    // it.
    QStringList calls;
    test::RecordingClickNeighbours clickNeighbours{calls};
};

TEST_F(EditorMemoryDeal, TestModeDealsTheCardsAndPlaysTheGameToItsEnd)
{
    core::RandomSource::setGenerator([](int bound) { return bound - 1; }); // reverses the cards
    ASSERT_NO_FATAL_FAILURE(showInTestMode());
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(card(k)->pos(), designedPlace(13 - k)) << "K" << k << " on the place of K" << 13 - k;
    EXPECT_EQ(form->UserTempIni().readInteger(QStringLiteral("K1S1"), QStringLiteral("left"), -1), designedPlace(12).x());
    EXPECT_EQ(editor::GetShuffledCardName(QStringLiteral("K1S1")), QStringLiteral("K12S1"));
    EXPECT_TRUE(card(1)->caption().isEmpty()) << "face down";

    for (int pair = 0; pair < 6; ++pair) {
        click(2 * pair + 1);
        EXPECT_EQ(card(2 * pair + 1)->caption(), QStringLiteral("Kort%1").arg(2 * pair + 1));
        click(2 * pair + 2);
        EXPECT_FALSE(card(2 * pair + 1)->isVisible());
        EXPECT_FALSE(card(2 * pair + 2)->isVisible());
    }
    // Six pairs give five of these entries. filter matches substrings, while contains below
    // compares whole entries, so none of the five can pass for "page GoToMemoryPage".
    EXPECT_EQ(calls.filter(QStringLiteral("GoToMemoryPageMR")).size(), 5);
    EXPECT_TRUE(calls.contains(QStringLiteral("show Side1 MemoryVis")));
    EXPECT_TRUE(calls.contains(QStringLiteral("page GoToMemoryPage")));
    EXPECT_TRUE(calls.contains(QStringLiteral("start Slut")));
    // The deal never reaches the project file: its designed places stay.
    const core::IniDocument stored(project->projectFile());
    for (int k = 1; k <= 12; ++k) {
        const QString name = QStringLiteral("K%1S1").arg(k);
        EXPECT_EQ(QPoint(stored.readInteger(name, QStringLiteral("left"), -1), stored.readInteger(name, QStringLiteral("top"), -1)),
                  designedPlace(k));
    }

    // Back in edit mode the names are the designed ones again.
    form->setEditMode(true);
    EXPECT_EQ(editor::GetShuffledCardName(QStringLiteral("K1S1")), QStringLiteral("K1S1"));
}

TEST_F(EditorMemoryDeal, EachShowingDealsAnewAndModeZeroLeavesTheDesign)
{
    int draw = 0;
    core::RandomSource::setGenerator([&draw](int bound) { return (draw++ * 5 + 1) % bound; });
    ASSERT_NO_FATAL_FAILURE(showInTestMode());
    QList<QPoint> first;
    for (int k = 1; k <= 12; ++k)
        first << card(k)->pos();
    // With a bound of 12, draws counted from 0 begin 1, 6, 11; counted from 3 they begin (3 * 5 +
    // 1) % 12 = 4. Both deals are fixed, so their difference does not depend on luck.
    draw = 3;
    ASSERT_NO_FATAL_FAILURE(showInTestMode());
    QList<QPoint> second;
    for (int k = 1; k <= 12; ++k)
        second << card(k)->pos();
    EXPECT_NE(first, second);

    // The cards stand where the second deal left them, so this showing must also put them back.
    form->ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("BlendMemoryCards"), QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(showInTestMode());
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(card(k)->pos(), designedPlace(k));
}

} // namespace
