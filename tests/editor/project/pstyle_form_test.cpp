// The transition chooser: what it loads and stores for each use, what "&Annuller" puts back,
// and that its preview leaves the shared effect list alone.

#include "controls/page/transition_controller.h"
#include "controls/page/transition_effect.h"
#include "core/project/ini_document.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/fake_main_window.h"
#include "editor/project/pstyle_form.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace quorelle;

namespace {

// Runs the transition chooser against a fake main window whose project ini is given as text. A
// test calls `choose` with a use and a function that acts as the author, then compares the
// returned transition and the stored keys.
class TransitionChooser : public ::testing::Test
{
protected:
    // The tests count on what is absent here as much as on what is present: there is no
    // `ShowDelay`, `HideEffectTime`, `PStyleSpeed` or `StandardSiden`, so those can only appear if
    // the chooser writes them.
    explicit TransitionChooser(const QString &ini = QStringLiteral("[B1S1]\nShowEffect=4\nShowEffectTime=700\n"
                                                                   "HideEffect=2\n[Side1]\nPStyle=7\n"))
        : window(ini)
    {
    }
    // The runner set by `choose` refers to that call's locals, which are gone once it returns, so
    // it must not stay installed.
    void TearDown() override { editor::setModalRunner({}); }

    /// Opens the chooser for `use`, lets `author` act in it (shown, as the author sees it)
    /// and hands back what the caller gets.
    editor::ChosenTransition choose(const editor::TransitionUse &use, std::function<void(editor::TfmPStyle &)> author)
    {
        editor::setModalRunner([&](QDialog *shown) {
            auto *chooser = qobject_cast<editor::TfmPStyle *>(shown);
            // `ADD_FAILURE` does not leave the function, so a rejected result is returned for a
            // dialog of another kind.
            if (!chooser) {
                ADD_FAILURE() << "not the chooser";
                return int(QDialog::Rejected);
            }
            chooser->show();
            author(*chooser);
            const int result = static_cast<QDialog *>(chooser)->result();
            chooser->hide();
            return result;
        });
        return editor::ChooseTransition(use);
    }
    static void clickEffect(editor::TfmPStyle &chooser, int row)
    {
        QListWidgetItem *item = chooser.lbPStyle->item(row);
        // An item outside the visible part has a rectangle outside the viewport, and a click there
        // would miss it. The rectangle is in viewport coordinates, which is why the viewport gets
        // the click.
        chooser.lbPStyle->scrollToItem(item);
        QTest::mouseClick(chooser.lbPStyle->viewport(), Qt::LeftButton, {},
                          chooser.lbPStyle->visualItemRect(item).center());
    }
    // A missing key reads as "-", which keeps it apart from a key stored with an empty value.
    QString key(const char *section, const char *name)
    {
        return window.ProjectIni().readString(QLatin1String(section), QLatin1String(name), QStringLiteral("-"));
    }

    test::FakeMainWindow window;
    test::ManualClockScope clock{1000};
    test::WaitingClockDriver waits{10};
};

} // namespace

TEST_F(TransitionChooser, CancelAfterTwoClicksPutsTheKeysBackAndHandsBackTheOldEffect)
{
    const editor::ChosenTransition chosen = choose({QStringLiteral("MusKlikVis"), QStringLiteral("B1S1")}, [&](auto &c) {
        EXPECT_EQ(c.lbPStyle->currentRow(), 4);
        EXPECT_EQ(c.seSpeed->value(), 700);
        // Switches the preview off, so that the clicks below only select and store.
        c.CheckBox1->setChecked(false);
        clickEffect(c, 2);
        EXPECT_EQ(key("B1S1", "ShowEffect"), QStringLiteral("2")) << "every click is stored at once";
        // After a second click, "&Annuller" must go back to the 4 found on opening and not to the
        // 2 of the click before.
        clickEffect(c, 5);
        EXPECT_EQ(c.edName->text(), c.lbPStyle->item(5)->text());
        EXPECT_EQ(c.btnCancel->text(), QStringLiteral("&Annuller"));
        c.btnCancel->click();
    });
    EXPECT_EQ(chosen.effect, 4);
    EXPECT_EQ(key("B1S1", "ShowEffect"), QStringLiteral("4"));
    EXPECT_EQ(key("B1S1", "ShowEffectTime"), QStringLiteral("700"));
    EXPECT_EQ(key("B1S1", "ShowDelay"), QStringLiteral("-")) << "a key the window added goes again";
}

TEST_F(TransitionChooser, AShowTriggerWritesOnlyItsOwnGroupWithTheDelay)
{
    editor::TransitionUse use{QStringLiteral("MusKlikVis"), QStringLiteral("B1S1")};
    // The action editor's field in milliseconds; the key holds the seconds both programs wait.
    use.delay = 3000;
    const editor::ChosenTransition chosen = choose(use, [&](auto &c) {
        c.CheckBox1->setChecked(false);
        clickEffect(c, 3);
        c.btnOK->click();
    });
    EXPECT_EQ(chosen.effect, 3);
    EXPECT_EQ(key("B1S1", "ShowEffect"), QStringLiteral("3"));
    EXPECT_EQ(key("B1S1", "ShowDelay"), QStringLiteral("3"));
    // The hide keys keep their starting state, one absent and one still 2, which shows that a show
    // trigger leaves the other group alone.
    EXPECT_EQ(key("B1S1", "HideDelay"), QStringLiteral("-"));
    EXPECT_EQ(key("B1S1", "HideEffect"), QStringLiteral("2"));
}

TEST_F(TransitionChooser, ALongDurationIsStoredAsSetAndThePreviewLeavesTheEffectListAlone)
{
    // The effect objects are shared, so a preview that set its 6000 ms on effect 6 itself would be
    // seen in the comparison at the end.
    const int before = controls::transitionList().effect(6).duration();
    choose({QStringLiteral("SideVisSkjul"), QStringLiteral("B1S1")}, [&](auto &c) {
        ASSERT_TRUE(c.CheckBox1->isChecked()) << "the preview is on at first";
        // Set before the click, so that the preview started by the click already has the long
        // duration.
        c.seSpeed->setValue(6000);
        clickEffect(c, 6);
        EXPECT_FALSE(c.pnlB->isHidden()) << "the preview swapped the panels";
        c.btnOK->click();
    });
    EXPECT_EQ(key("B1S1", "HideEffect"), QStringLiteral("6"));
    EXPECT_EQ(key("B1S1", "HideEffectTime"), QStringLiteral("6000"));
    EXPECT_EQ(controls::transitionList().effect(6).duration(), before);
}

TEST_F(TransitionChooser, TheCaptionNamesTheUse)
{
    // "SideVisSkjul" contains "Vis" but gets the hide caption, and "MemoryVis" ends in "Vis" but
    // gets the general one, so neither part of the key decides the caption by itself.
    const struct
    {
        const char *key;
        const char *caption;
    } cases[] = {
        {"Siden", "Vælg effekt til sideskiftet"},
        {"SideVisSkjul", "Vælg effekt når objektet skjules"},
        {"TimelineSkjul", "Vælg effekt når objektet skjules"},
        {"MusIndVis", "Vælg effekt når objektet vises"},
        {"TimelineVis", "Vælg effekt når objektet vises"},
        {"MemoryVis", "Vælg sideskiftsstil"},
    };
    for (const auto &c : cases) {
        editor::TfmPStyle chooser({QLatin1String(c.key), QStringLiteral("B1S1")});
        EXPECT_EQ(chooser.windowTitle(), QString::fromUtf8(c.caption)) << c.key;
    }
}

TEST_F(TransitionChooser, ThePageChangeStoresWhereThePageDesignsBoxesSay)
{
    editor::TransitionUse use{QStringLiteral("Siden"), QStringLiteral("Siden")};
    use.thisPage = true;
    choose(use, [&](auto &c) {
        EXPECT_EQ(c.lbPStyle->currentRow(), 7);
        c.CheckBox1->setChecked(false);
        clickEffect(c, 9);
        c.btnOK->click();
    });
    EXPECT_EQ(key("Side1", "PStyle"), QStringLiteral("9"));
    // The ini held no speed for the page and the test sets none, so 1000 is the chooser's own
    // starting value.
    EXPECT_EQ(key("Side1", "PStyleSpeed"), QStringLiteral("1000"));
    EXPECT_EQ(key("StandardSiden", "PStyle"), QStringLiteral("-"));

    // The same use now points at the standard for all pages; the last check makes sure that the
    // page keeps its own 9 after 1 is stored there.
    use.thisPage = false;
    use.allPages = true;
    choose(use, [&](auto &c) {
        EXPECT_EQ(c.lbPStyle->currentRow(), 0) << "the standard has no effect yet: it reads as none";
        c.CheckBox1->setChecked(false);
        clickEffect(c, 1);
        c.btnOK->click();
    });
    EXPECT_EQ(key("StandardSiden", "PStyle"), QStringLiteral("1"));
    EXPECT_EQ(key("Side1", "PStyle"), QStringLiteral("9"));
}

TEST_F(TransitionChooser, StoredNumbersOutsideTheListSelectNothing)
{
    // -1 and 47 are numbers without a row, so nothing is selected. "fade" is no number and reads
    // as 0, which is a real row and gets selected.
    const struct
    {
        const char *stored;
        int selected;
    } cases[] = {{"-1", -1}, {"47", -1}, {"fade", 0}};
    for (const auto &c : cases) {
        // Written anew for each case, since OK in the round before may have changed the key.
        window.ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("ShowEffect"), QLatin1String(c.stored));
        const editor::ChosenTransition chosen =
            choose({QStringLiteral("MusKlikVis"), QStringLiteral("B1S1")}, [&](auto &chooser) {
                const QList<QListWidgetItem *> selected = chooser.lbPStyle->selectedItems();
                EXPECT_EQ(selected.isEmpty() ? -1 : chooser.lbPStyle->row(selected.first()), c.selected) << c.stored;
                chooser.btnOK->click();
            });
        // OK hands back 0 in all three cases, whether row 0 was selected or no row at all, so a
        // caller never receives the stored -1 or 47.
        EXPECT_EQ(chosen.effect, 0) << c.stored;
    }
}
