/*
 * Exercises the editor's free functions for the main window: ending a selection, showing grips and
 * frames, laying out the answer buttons, passing on a picked colour and answering questions about
 * names. The routines take no window argument, so each test builds its FakeMainWindow first, makes
 * the call and then reads the effect back from the fake's widgets and fields. Stored settings come
 * from the INI text handed to the fake's constructor. Tool windows are reached through a shared
 * registry, so the tests that register stack widgets also hold a scope object that empties it.
 */
#include "editor/common/main_window_routines.h"

#include "core/text/ui_language.h"
#include "editor/common/tool_window_registry.h"
#include "editor/fake_main_window.h"

#include <gtest/gtest.h>

#include <QColorDialog>

using namespace quorelle;
using quorelle::test::FakeMainWindow;

namespace {

const QStringList kGrips = {QStringLiteral("shaA"),  QStringLiteral("shaB"),  QStringLiteral("shaC"),
                            QStringLiteral("shaD"),  QStringLiteral("shaAB"), QStringLiteral("shaBD"),
                            QStringLiteral("shaCD"), QStringLiteral("shaCA")};

struct MainWindowRoutinesRegistryScope
{
    // Runs also when a test leaves early, so no pointer to a test's stack widgets stays registered
    // for the next test.
    ~MainWindowRoutinesRegistryScope() { editor::clearToolWindows(); }
};

QList<QWidget *> addAll(FakeMainWindow &window, const QStringList &names)
{
    QList<QWidget *> widgets;
    for (const QString &name : names)
        widgets << window.addComponent(name);
    return widgets;
}

// Asks isHidden and not isVisible, because a child counts as visible only while its ancestors are
// shown too. An empty list passes for either value of shown.
bool allShown(const QList<QWidget *> &widgets, bool shown)
{
    return std::all_of(widgets.begin(), widgets.end(), [&](QWidget *w) { return w->isHidden() != shown; });
}

} // namespace

TEST(ClearSelection, EndsSelectionAndResetsTheActionEditor)
{
    MainWindowRoutinesRegistryScope registry;
    FakeMainWindow window;
    const QList<QWidget *> grips = addAll(window, kGrips);
    QWidget status;
    QStringList buttons;
    // Crosses nine actions with four triggers into 36 names, from btnHideMK to btnStartVideoSV.
    // Widgets are made even for combinations the routine does not handle, so the count further
    // down can tell that those are left alone.
    for (const char *action : {"Hide", "Show", "Sideskift", "Lyd", "Link", "Afslut", "StartTimeline", "StopTimeline", "StartVideo"})
        for (const char *trigger : {"MK", "MI", "MU", "SV"})
            buttons << QStringLiteral("btn") + QLatin1String(action) + QLatin1String(trigger);
    for (const QString &name : buttons + QStringList{QStringLiteral("cbMI"), QStringLiteral("cbMu"), QStringLiteral("cbRT"),
                                                      QStringLiteral("cbDD"), QStringLiteral("gbLink")})
        (new QWidget(&status))->setObjectName(name);
    // A new child widget counts as hidden until it or its parent is shown. Without this call all
    // 36 buttons would report isHidden before ClearSelection had done anything.
    status.show();
    QWidget align;
    editor::registerToolWindow(QStringLiteral("TfmStatus"), &status);
    editor::registerToolWindow(QStringLiteral("TfmAlign"), &align);
    // Every part of the selection gets a value first, so the empty values checked afterwards can
    // only come from the call.
    window.SelectObject().Ctrl = window.addObject(QStringLiteral("B0S1"));
    window.SelectObject().sTag = QStringLiteral("Side1");
    window.setPickedButton(window.addObject(QStringLiteral("K0S1")));
    window.setLinkSelected(true);
    core::setUILanguage(core::Language::English);

    editor::ClearSelection();
    // The language is global state, so it goes back to Danish before the checks. The English title
    // expected below was therefore set during the call itself.
    core::setUILanguage(core::Language::Danish);

    EXPECT_EQ(window.SelectObject().Ctrl, nullptr);
    EXPECT_TRUE(window.SelectObject().sTag.isEmpty());
    EXPECT_EQ(window.PickedButton(), nullptr);
    EXPECT_FALSE(window.LinkSelected());
    EXPECT_EQ(align.windowTitle(), QStringLiteral("Align selected objects"));
    EXPECT_TRUE(allShown(grips, false));
    EXPECT_EQ(window.dragDropHandlesFreed, 1);
    // 36 buttons less btnLinkMI, btnLinkMU and btnStartVideoSV leaves 33 hidden.
    int hidden = 0;
    for (const QString &name : buttons)
        hidden += status.findChild<QWidget *>(name)->isHidden() ? 1 : 0;
    EXPECT_EQ(hidden, 33) << "Link has no MI and MU button and StartVideo no SV button";
    for (const char *name : {"cbMI", "cbMu", "cbRT"})
        EXPECT_FALSE(status.findChild<QWidget *>(QLatin1String(name))->isEnabled()) << name;
    // cbDD is the contrast to the three boxes above: it must come through the reset still enabled.
    EXPECT_TRUE(status.findChild<QWidget *>(QStringLiteral("cbDD"))->isEnabled());
    EXPECT_TRUE(status.findChild<QWidget *>(QStringLiteral("gbLink"))->isHidden());
}

TEST(ClearSelection, DuringShutdownTouchesNoWindow)
{
    MainWindowRoutinesRegistryScope registry;
    FakeMainWindow window;
    const QList<QWidget *> grips = addAll(window, kGrips);
    QWidget align;
    align.setWindowTitle(QStringLiteral("før"));
    editor::registerToolWindow(QStringLiteral("TfmAlign"), &align);
    // The page stands in as the selected control. Closing still drops this pointer, while the
    // title, the grips and the drag handles stay as they were.
    window.SelectObject().Ctrl = window.Siden();
    window.setClosing(true);
    editor::ClearSelection();
    EXPECT_EQ(window.SelectObject().Ctrl, nullptr);
    EXPECT_EQ(align.windowTitle(), QStringLiteral("før"));
    EXPECT_TRUE(allShown(grips, true));
    EXPECT_EQ(window.dragDropHandlesFreed, 0);
}

TEST(ShowResizeGrips, ShownOnlyInEditMode)
{
    FakeMainWindow window;
    const QList<QWidget *> grips = addAll(window, kGrips);
    editor::ShowResizeGrips(true);
    EXPECT_TRUE(allShown(grips, true));
    // The grips are visible from the first call, so the second one must actively hide them
    // although it is asked to show: outside edit mode the argument true does not win.
    window.setEditMode(false);
    editor::ShowResizeGrips(true);
    EXPECT_TRUE(allShown(grips, false));
}

TEST(ShowScanFieldFrames, EachRoutineSwitchesItsOwnFourEdges)
{
    FakeMainWindow window;
    QStringList first, second;
    for (const char *edge : {"Top", "Bottom", "Left", "Right"}) {
        // Gives names such as shScanFeltTop1; the final digit tells which of the two frames an
        // edge belongs to.
        first << QStringLiteral("shScanFelt") + QLatin1String(edge) + QLatin1Char('1');
        second << QStringLiteral("shScanFelt") + QLatin1String(edge) + QLatin1Char('2');
    }
    const QList<QWidget *> one = addAll(window, first), two = addAll(window, second);
    editor::ShowFirstScanFieldFrame(false);
    editor::ShowSecondScanFieldFrame(false);
    EXPECT_TRUE(allShown(one, false));
    editor::ShowFirstScanFieldFrame(true);
    EXPECT_TRUE(allShown(one, true));
    EXPECT_TRUE(allShown(two, false));
    // The states are now swapped in the opposite order, which would expose a routine that also
    // touched the other frame's edges.
    editor::ShowSecondScanFieldFrame(true);
    editor::ShowFirstScanFieldFrame(false);
    EXPECT_TRUE(allShown(one, false));
    EXPECT_TRUE(allShown(two, true));
}

TEST(LayoutTextAnswerButtons, ButtonsTakeTheStoredWidthSideBySideWithFontHalfTheHeight)
{
    FakeMainWindow window(QStringLiteral("[Project]\nbtnOkRightText.Width=55\nbtnOkRightText.Color=255\n"));
    QWidget *ok = window.btnOkRightText(), *erase = window.btnSletTekst(), *backspace = window.btnBackspace();
    // All three start on the same spot, so the different x values below come from the layout
    // alone. Top 7 and height 41 must survive it.
    for (QWidget *b : {backspace, ok, erase})
        b->setGeometry(300, 7, 10, 41);
    editor::LayoutTextAnswerButtons();
    // With the stored width of 55 the left edges are 0, 55 and 110. The font is half of 41 in
    // whole numbers, 20, and the stored colour 255 fills only the low byte, which is read as red.
    EXPECT_EQ(ok->geometry(), QRect(0, 7, 55, 41));
    EXPECT_EQ(erase->geometry(), QRect(55, 7, 55, 41));
    EXPECT_EQ(backspace->geometry(), QRect(110, 7, 55, 41));
    EXPECT_EQ(ok->font().pointSize(), 20);
    EXPECT_EQ(ok->palette().color(QPalette::Window), QColor(Qt::red));
}

TEST(LayoutTextAnswerButtons, DefaultsWithoutStoredKeys)
{
    FakeMainWindow window;
    QWidget *ok = window.btnOkRightText();
    ok->resize(10, 30);
    editor::LayoutTextAnswerButtons();
    // Without stored keys the width falls back to 40 and the background to the palette's button
    // colour; the font still follows the height, 30 / 2 = 15.
    EXPECT_EQ(ok->width(), 40);
    EXPECT_EQ(ok->font().pointSize(), 15);
    EXPECT_EQ(ok->palette().color(QPalette::Window), QPalette().color(QPalette::Button));
}

TEST(SetPickedColor, ReachesTheColourControlsOfTheEditorsAndTheColourDialog)
{
    MainWindowRoutinesRegistryScope registry;
    FakeMainWindow window;
    auto *dialog = new QColorDialog(&window.widget());
    dialog->setObjectName(QStringLiteral("ColorDialog1"));
    QStringList reached;
    QWidget editors[5];
    const char *names[] = {"TfmEgenskBillede", "TfmButton", "TfmTekstLabel", "TFmTekst", "TfmShape"};
    for (int i = 0; i < 5; ++i) {
        const QString name = QLatin1String(names[i]);
        // The name is captured by value because it ends with each turn of the loop, while reached
        // is shared by all the callbacks.
        editor::registerToolWindow(name, &editors[i], {{}, [&reached, name](const QColor &c) {
                                       reached << name + QLatin1Char(' ') + c.name();
                                   }});
    }
    editor::SetPickedColor(QColor(0x12, 0x34, 0x56));
    // The order differs from that of registration, so it is the routine's own. TfmShape has a
    // callback as well but must not be called.
    EXPECT_EQ(reached, (QStringList{QStringLiteral("TfmButton #123456"), QStringLiteral("TFmTekst #123456"),
                                    QStringLiteral("TfmTekstLabel #123456"), QStringLiteral("TfmEgenskBillede #123456")}));
    EXPECT_EQ(dialog->currentColor(), QColor(0x12, 0x34, 0x56));
}

TEST(SelectionQuestions, KindsNamesAndPointEvents)
{
    FakeMainWindow window(QStringLiteral("[Q1S1]\nAShape=1\n[Q2S1]\nAShape=0\n"));
    EXPECT_FALSE(editor::IsSelectionOfKind(QStringLiteral("billede"))) << "empty selection";
    // One matching entry is enough in a mixed selection: T0S1 answers for tekst and Q1S1, with
    // AShape=1, for shape. No entry is a hotspot, and the kind word itself is case-sensitive.
    window.selectList = {QStringLiteral("T0S1"), QStringLiteral("Q1S1")};
    EXPECT_TRUE(editor::IsSelectionOfKind(QStringLiteral("tekst")));
    EXPECT_TRUE(editor::IsSelectionOfKind(QStringLiteral("shape")));
    EXPECT_FALSE(editor::IsSelectionOfKind(QStringLiteral("hotspot")));
    EXPECT_FALSE(editor::IsSelectionOfKind(QStringLiteral("Tekst")));
    window.selectList = {QStringLiteral("Q2S1")};
    EXPECT_TRUE(editor::IsSelectionOfKind(QStringLiteral("hotspot")));

    const struct
    {
        const char *name;
        bool image, video, gif, text;
    } names[] = {
        {"B0S1", true, false, false, false}, {"V2S3", false, true, false, false}, {"GI3S2", false, false, true, false},
        {"Gx", false, false, true, false},   {"T1S1", false, false, false, true}, {"b0S1", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const auto &n : names) {
        const QString name = QLatin1String(n.name);
        EXPECT_EQ(editor::IsImageName(name), n.image) << n.name;
        EXPECT_EQ(editor::IsVideoName(name), n.video) << n.name;
        EXPECT_EQ(editor::IsGifName(name), n.gif) << n.name;
        EXPECT_EQ(editor::IsTextFieldName(name), n.text) << n.name;
    }

    window.pointEvents = {QStringLiteral("K0S1_MK"), QStringLiteral("B1S1_MK")};
    // An event must equal a list entry in full and in letter case, so the bare object name K0S1 is
    // not found.
    EXPECT_TRUE(editor::IsPointEvent(QStringLiteral("B1S1_MK")));
    EXPECT_FALSE(editor::IsPointEvent(QStringLiteral("k0s1_mk")));
    EXPECT_FALSE(editor::IsPointEvent(QStringLiteral("K0S1")));
}
