// The effect window on a page of the real main window in edit mode: opened from the object
// menu, filled from the selected object and refilled by the action editor when another
// object is clicked, its fields and boxes typed and clicked, and its preview run on the
// test clock.

#include "core/base/scripted_dialog_service.h"
#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/project/start_form.h"
#include "editor/properties/effect_form.h"
#include "platform/timer.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// B1S1 has a click action and an animation; B2S1 neither.
const char *kEffectPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=B1S1 B2S1
[B1S1]
left=20
top=20
width=60
height=60
fileext=.png
MusKlikVis=B2S1
OEEffect=2
OESpeed=300
OEDuration=2000
HighlightStyle=2
[B2S1]
left=300
top=20
width=60
height=60
fileext=.png
)";

// Each test begins with page 1 shown in edit mode, both objects found and the message record
// empty. The effect window is not opened here, so a test can prepare the project text first and
// then open it through the menu.
class EffectWindow : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        // The action editor is made at program start; its refresh refills the window.
        openDanishEditPage(QString::fromUtf8(kEffectPage), QStringLiteral("B1S1"), {60, 60});
        // A fatal assertion inside openDanishEditPage returns only from that function, so its
        // failure has to be asked for here. Without the check the lines below would go on with a
        // page that was never set up.
        if (HasFatalFailure())
            return;
        QImage other(60, 60, QImage::Format_RGB32);
        other.fill(Qt::blue);
        // The 60 x 60 picture matches B2S1's width and height in the page text. It is saved before
        // ShowPage(1), so the file is in place when the page is shown, and the object pointers are
        // fetched only afterwards.
        ASSERT_TRUE(other.save(project->dataFolder() + QStringLiteral("billeder/B2S1.png")));
        editor::projectNeighbours().ShowPage(1);
        editor::fmStatus();
        b1 = form->findChild<QWidget *>(QStringLiteral("B1S1"));
        b2 = form->findChild<QWidget *>(QStringLiteral("B2S1"));
        ASSERT_TRUE(b1 && b2);
        // Comes last, so nothing recorded during set-up counts when a test compares the whole list
        // of messages.
        messages.reset();
    }
    // The window is asked for at this moment because a test opens it midway and SetUp has no
    // pointer to keep.
    void TearDown() override { closeEditPage(editor::existingFmEffect()); }

    // Presses near the object's top left corner, then moves the test clock on one second so that
    // timers started by the click have run before the caller looks at the window.
    void click(QWidget *object)
    {
        QTest::mouseClick(object, Qt::LeftButton, {}, {5, 5});
        clock->pass(1000);
    }

    /// Opens the window as the author does: the object's menu, "Animér objekt".
    editor::TfmEffect *openFromMenu(QWidget *object)
    {
        click(object);
        return triggerMenuItem();
    }
    // Kept apart from openFromMenu so that a test can take a copy of the project text between the
    // click and the opening. A missing menu item is reported without a crash, and callers assert
    // the returned window themselves.
    editor::TfmEffect *triggerMenuItem()
    {
        QAction *item = form->PopupMenuImage()->findChild<QAction *>(QStringLiteral("Animerobjekt0"));
        EXPECT_TRUE(item);
        if (item)
            item->trigger();
        return editor::existingFmEffect();
    }

    /// Types a number into a field and confirms it with Return.
    static void type(QSpinBox *field, int value)
    {
        // The old number is selected first so that the typed digits replace it instead of landing
        // beside it. Return then ends the editing, which is when the tests expect the field's rule
        // to have been applied.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::number(value));
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The default tells an absent key apart from one that is stored empty.
    QString key(const char *section, const char *name) const
    {
        return form->ProjectIni().readString(QLatin1String(section), QLatin1String(name), QStringLiteral("<none>"));
    }

    /// A click on a box or radio button where the author aims: its mark.
    static void clickBox(QAbstractButton *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    // Records the messages for the length of one test, so they can be read back by kind instead of
    // waiting for a user.
    core::ScopedScriptedDialogs messages;
    QWidget *b1 = nullptr;
    QWidget *b2 = nullptr;
};

TEST_F(EffectWindow, TheObjectMenuOpensItFilledAndFillingWritesNothing)
{
    click(b1);
    // Copied after the click and before the menu, so the comparison below covers the opening and
    // filling alone and not what selecting the object may store.
    const QByteArray before = form->ProjectIni().toBytes();
    editor::TfmEffect *window = triggerMenuItem();
    ASSERT_TRUE(window);
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmEffect")), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fremhævning"));
    EXPECT_EQ(window->rbEffect[1]->text(), QStringLiteral("Pulsér"));
    // The stored OEEffect is the index of the radio button: 2 ticks rbEffect[2].
    EXPECT_TRUE(window->rbEffect[2]->isChecked());
    EXPECT_EQ(window->SpinEdit2->value(), 300);
    EXPECT_EQ(window->SpinEdit1->value(), 2000);
    EXPECT_TRUE(window->egbHighlight->isEnabled());
    // HighlightStyle=2 stands for shadow with animation, so Animate and Shadow are ticked and
    // Frame is not.
    EXPECT_TRUE(window->cbAnimate->isChecked());
    EXPECT_FALSE(window->cbFrame->isChecked());
    EXPECT_TRUE(window->cbShadow->isChecked());
    EXPECT_FALSE(window->updating);
    EXPECT_EQ(form->ProjectIni().toBytes(), before);

    // A click on the other object refills the open window through the action editor.
    const QStringList b1Keys = form->ProjectIni().readSectionValues(QStringLiteral("B1S1"));
    // From here only the two objects' own sections are compared, since what matters is that
    // refilling the window changes neither object.
    const QStringList b2Keys = form->ProjectIni().readSectionValues(QStringLiteral("B2S1"));
    click(b2);
    // B2S1 has no effect keys, so the window shows its fallbacks: no effect, tempo 200 and
    // duration -1.
    EXPECT_TRUE(window->rbEffect[0]->isChecked());
    EXPECT_EQ(window->SpinEdit2->value(), 200);
    EXPECT_EQ(window->SpinEdit1->value(), -1);
    EXPECT_FALSE(window->egbHighlight->isEnabled()) << "no click action";
    EXPECT_FALSE(window->cbShadow->isChecked());
    EXPECT_EQ(form->ProjectIni().readSectionValues(QStringLiteral("B1S1")), b1Keys);
    EXPECT_EQ(form->ProjectIni().readSectionValues(QStringLiteral("B2S1")), b2Keys);

    // English captions at the next opening.
    core::setUILanguage(core::Language::English);
    // The checks below read the pointer from the first opening, so they also rely on the window
    // being reused with new captions, not made again.
    openFromMenu(b1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Highlight"));
    EXPECT_EQ(window->rbEffect[1]->text(), QStringLiteral("Flash"));
}

TEST_F(EffectWindow, DurationAndTempoAreRuledAsTyped)
{
    editor::TfmEffect *window = openFromMenu(b1);
    ASSERT_TRUE(window);
    const struct
    {
        // Durations go up to whole seconds: 2500 becomes 3000 and 1000 stays. Zero becomes -1, the
        // value that gives an endless preview. Field and stored key must both hold the ruled
        // number.
        int typed;
        int shown;
    } durations[] = {{2500, 3000}, {0, -1}, {1000, 1000}};
    for (const auto &d : durations) {
        type(window->SpinEdit1, d.typed);
        EXPECT_EQ(window->SpinEdit1->value(), d.shown) << d.typed;
        EXPECT_EQ(key("B1S1", "OEDuration"), QString::number(d.shown)) << d.typed;
    }
    // A tempo below 100 is raised to 100, while the large number that follows must be stored in
    // full, with no upper limit cutting it.
    type(window->SpinEdit2, 50);
    EXPECT_EQ(window->SpinEdit2->value(), 100);
    EXPECT_EQ(key("B1S1", "OESpeed"), QStringLiteral("100"));
    type(window->SpinEdit2, 1000000000);
    EXPECT_EQ(key("B1S1", "OESpeed"), QStringLiteral("1000000000"));

    // Stored values no field takes show as the nearest the field allows, and nothing is written.
    form->ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("OEDuration"), QStringLiteral("-7"));
    // Text that is no number shows as tempo 200, the same as a missing key. Likewise -7 shows as
    // -1, and the unknown style 99 ticks no box.
    form->ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("OESpeed"), QStringLiteral("tekst"));
    form->ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("HighlightStyle"), QStringLiteral("99"));
    const QByteArray before = form->ProjectIni().toBytes();
    // The project text was changed without the window knowing, so it has to be refilled by hand.
    // The copy taken just before holds the bad values, which proves that showing corrected numbers
    // does not store them.
    window->FillFromSelection();
    EXPECT_EQ(window->SpinEdit1->value(), -1);
    EXPECT_EQ(window->SpinEdit2->value(), 200);
    EXPECT_FALSE(window->cbAnimate->isChecked() || window->cbFrame->isChecked() || window->cbShadow->isChecked());
    EXPECT_EQ(form->ProjectIni().toBytes(), before);
}

// The clicks walk through the style codes: 2 is shadow with animation, 1 frame with animation, 3
// frame alone and 4 shadow alone. Ticking Frame clears Shadow and the other way round, so no code
// for both is needed.
TEST_F(EffectWindow, FrameAndShadowExcludeEachOtherAndTheCodeFollowsAnimate)
{
    editor::TfmEffect *window = openFromMenu(b1);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->cbShadow->isChecked());
    clickBox(window->cbFrame);
    EXPECT_FALSE(window->cbShadow->isChecked());
    EXPECT_EQ(key("B1S1", "HighlightStyle"), QStringLiteral("1"));
    // This click takes the Animate tick away while Frame stays, which moves the code from 1 to 3.
    clickBox(window->cbAnimate);
    EXPECT_EQ(key("B1S1", "HighlightStyle"), QStringLiteral("3"));
    clickBox(window->cbShadow);
    EXPECT_FALSE(window->cbFrame->isChecked());
    EXPECT_EQ(key("B1S1", "HighlightStyle"), QStringLiteral("4"));
    clickBox(window->cbShadow);
    EXPECT_EQ(key("B1S1", "HighlightStyle"), QStringLiteral("<none>")) << "no box: the key goes";

    // The frame colour button writes the project's colour.
    editor::setModalRunner([](QDialog *dialog) {
        // The runner takes the place of the real modal loop, which would wait for a user. It sets
        // blue in the colour dialog and answers as if OK had been pressed.
        if (auto *colours = qobject_cast<QColorDialog *>(dialog))
            colours->setCurrentColor(QColor(0, 0, 255));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(window->btnFrameColor, Qt::LeftButton);
    // The colour is stored once in the Project section, not with B1S1, as the decimal text of its
    // Windows number. Blue has different red and blue parts, so a swapped byte order would show.
    EXPECT_EQ(key("Project", "HLFrameColor"), QString::number(core::colorToWindows(QColor(0, 0, 255))));
}

TEST_F(EffectWindow, NoEffectDeletesTheKeysWhateverTheirCase)
{
    // The keys from the page text go first, so that the section holds only the oddly spelt ones
    // written next. The window must still read 3 from "oeeffect".
    form->ProjectIni().deleteKey(QStringLiteral("B1S1"), QStringLiteral("OEEffect"));
    form->ProjectIni().deleteKey(QStringLiteral("B1S1"), QStringLiteral("OESpeed"));
    form->ProjectIni().deleteKey(QStringLiteral("B1S1"), QStringLiteral("OEDuration"));
    form->ProjectIni().writeInteger(QStringLiteral("B1S1"), QStringLiteral("oeeffect"), 3);
    form->ProjectIni().writeInteger(QStringLiteral("B1S1"), QStringLiteral("OESPEED"), 400);
    form->ProjectIni().writeInteger(QStringLiteral("B1S1"), QStringLiteral("oeduration"), 5000);
    editor::TfmEffect *window = openFromMenu(b1);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->rbEffect[3]->isChecked());
    clickBox(window->rbEffect[0]);
    for (const char *name : {"OEEffect", "OESpeed", "OEDuration"})
        EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("B1S1"), QLatin1String(name))) << name;
    // After a click on "no effect" the tempo field shows 100, unlike the 200 shown when an object
    // without keys is selected.
    EXPECT_EQ(window->SpinEdit1->value(), -1);
    EXPECT_EQ(window->SpinEdit2->value(), 100);

    // Choosing an effect again writes it and shows the object's tempo and duration.
    clickBox(window->rbEffect[4]);
    EXPECT_EQ(key("B1S1", "OEEffect"), QStringLiteral("4"));
    // The tempo and duration keys were deleted above, so choosing an effect shows the fallbacks
    // 200 and -1, not the earlier 400 and 5000.
    EXPECT_EQ(window->SpinEdit2->value(), 200);
    EXPECT_EQ(window->SpinEdit1->value(), -1);
}

TEST_F(EffectWindow, WithThePageSelectedTheRadioGroupAsksForAnObject)
{
    editor::TfmEffect *window = openFromMenu(b1);
    ASSERT_TRUE(window);
    const QByteArray before = form->ProjectIni().toBytes();
    window->updating = false;
    // The page itself as the selected control, together with an empty selection list, makes up the
    // state of no object being selected.
    form->SelectObject().Ctrl = form->Siden();
    form->setMeSelectList({});
    window->FillFromSelection();
    EXPECT_FALSE(window->SpinEdit1->isEnabled());
    // The author's click on a disabled box reaches nothing; the handlers still refuse.
    window->rbEffect[1]->setChecked(true);
    window->RadioGroup1Click();
    window->HighlightBoxClick(window->cbFrame);
    // The radio button change and both handler calls together may give just one message; a second
    // would make the list longer and fail here.
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Vælg et objekt")});
    EXPECT_EQ(form->ProjectIni().toBytes(), before);
}

TEST_F(EffectWindow, ThePulsePreviewGrowsShrinksAndStaysCentred)
{
    // Stored before the window opens, so that the filling picks up tempo 100 in place of the
    // page's 300.
    form->ProjectIni().writeInteger(QStringLiteral("B1S1"), QStringLiteral("OESpeed"), 100);
    editor::TfmEffect *window = openFromMenu(b1);
    ASSERT_TRUE(window);
    clickBox(window->rbEffect[1]);
    ASSERT_EQ(window->SpinEdit2->value(), 100);
    QList<int> sizes{window->imgSample->width()};
    // Steps of 5 ms are short enough to catch each size once. The loop ends at twelve sizes, or
    // after 3000 ms if the preview stands still.
    for (int ms = 0; ms < 3000 && sizes.size() < 12; ms += 5) {
        clock->pass(5);
        const QRect shown = window->imgSample->geometry();
        if (shown.width() != sizes.last()) {
            sizes << shown.width();
            EXPECT_EQ(shown.height(), shown.width());
            // The sample starts at 10 with width 100, and its corner moves by half the growth: at
            // width 106 it is 10 - 3 = 7, at 94 it is 10 + 3 = 13. The centre stays at 60
            // throughout.
            EXPECT_EQ(shown.topLeft(), QPoint(10 - (shown.width() - 100) / 2, 10 - (shown.width() - 100) / 2));
        }
    }
    // The width changes by 2 between 94 and 106, and twelve sizes are enough to see both turning
    // points.
    EXPECT_EQ(sizes, (QList<int>{100, 102, 104, 106, 104, 102, 100, 98, 96, 94, 96, 98}));
}

TEST_F(EffectWindow, AnEndlessPreviewStopsAfterTenSecondsInItsFirstPlace)
{
    // B2S1 has no stored duration, so the field stays at -1 and the preview runs without an end of
    // its own.
    editor::TfmEffect *window = openFromMenu(b2);
    ASSERT_TRUE(window);
    clickBox(window->rbEffect[2]);
    ASSERT_EQ(window->SpinEdit1->value(), -1);
    clock->pass(100);
    EXPECT_EQ(window->imgSample->pos(), QPoint(7, 10)) << "circling: the first step";
    clock->pass(100);
    EXPECT_EQ(window->imgSample->pos(), QPoint(7, 7));
    // With the two steps above this makes 9900 ms, just short of the limit. The next 300 ms bring
    // it to 10200, past ten seconds, and the sample must be back at its starting point.
    clock->pass(9700);
    EXPECT_TRUE(window->tiPreview->isActive());
    clock->pass(300);
    EXPECT_FALSE(window->tiPreview->isActive());
    EXPECT_EQ(window->imgSample->pos(), QPoint(10, 10));

    // Right-left, then the window hidden: its timers stop.
    clickBox(window->rbEffect[3]);
    clock->pass(100);
    EXPECT_EQ(window->imgSample->pos(), QPoint(7, 10));
    // Hidden after only 100 ms, while the preview is still running, so the timers can only have
    // been stopped by the hiding.
    window->hide();
    EXPECT_FALSE(window->tiPreview->isActive());
    EXPECT_FALSE(window->tiDuration->isActive());
}

} // namespace
