/*
 * Checks how the editor answers questions about the current selection and how it finds controls by
 * name. The selection lives in the fake main window's SelectObject, which the tests set directly
 * before calling the free functions that read it. What kind an object is follows from its name,
 * helped by the project's INI keys and by text files in its tekster folder. Several tests end by
 * marking the window as closing, after which the same questions must answer false or null.
 */
#include "editor/common/object_selection.h"

#include "editor/fake_main_window.h"

#include <gtest/gtest.h>

using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

// The two Q sections differ only in AShape, which separates a shape (1) from a hotspot (0). Both K
// sections carry the same Function value, so a search for it has two candidates.
const char *const kObjectSelectionProject = "[Side1]\n"
                             "Objstr=B0S1 Q0S1 Q1S1\n"
                             "[Q0S1]\n"
                             "AShape=0\n"
                             "[Q1S1]\n"
                             "AShape=1\n"
                             "[K0S1]\n"
                             "Function=ttt:spellbtn\n"
                             "[K1S1]\n"
                             "Function=ttt:spellbtn\n";

// The order of the fields is a contract: askAll and the rows of the case table fill them by
// position, so a new kind has to be added at the same place in all three.
struct SelectionAnswers
{
    bool image, labelImage, textField, button, flash, video, gif, shape, hotspot;
};

SelectionAnswers askAll()
{
    return {IsImageSelected(),  IsLabelImageSelected(), IsTextFieldSelected(),
            IsButtonSelected(), IsFlashSelected(),      IsVideoSelected(),
            IsGifSelected(),    IsShapeSelected(),      IsHotspotSelected()};
}

// Lets one check cover all nine kinds where none of them may answer true.
bool anyTrue(const SelectionAnswers &a)
{
    return a.image || a.labelImage || a.textField || a.button || a.flash || a.video || a.gif || a.shape
        || a.hotspot;
}

} // namespace

TEST(ObjectSelection, KindTestsFollowTheSelectedName)
{
    FakeMainWindow main(QString::fromLatin1(kObjectSelectionProject));
    // B1S1 becomes a label image only because this file carries its name; B0S1 has none and stays
    // a plain image.
    main.project().writeDataFile(QStringLiteral("tekster/B1S1.txt"), "Hej");
    main.project().writeDataFile(QStringLiteral("tekster/b2s1.TXT"), "Hej");
    // Writing this file creates the folder tekster/B. With it in place, a path built from
    // "B/../B1S1" would lead to the existing B1S1.txt, so a false answer shows that the name was
    // turned down and not merely that nothing was found.
    main.project().writeDataFile(QStringLiteral("tekster/B/note"), "");

    // Image and label image may both be true; the other kinds exclude each other. Q7S1 has no
    // section in the project and counts as a hotspot, like AShape=0, and b0S1 fits no kind because
    // the prefix is case-sensitive.
    const struct {
        const char *name;
        SelectionAnswers expected;
    } cases[] = {
        //              img    label  text   knap   flash  video  gif    shape  hotspot
        {"B0S1", {true, false, false, false, false, false, false, false, false}},
        {"B1S1", {true, true, false, false, false, false, false, false, false}},
        // A text file from a project made on Windows, in another letter case.
        {"B2S1", {true, true, false, false, false, false, false, false, false}},
        // A name that is not one path component never reaches the disk.
        {"B/../B1S1", {true, false, false, false, false, false, false, false, false}},
        {"T0S1", {false, false, true, false, false, false, false, false, false}},
        {"K0S1", {false, false, false, true, false, false, false, false, false}},
        {"F0S1", {false, false, false, false, true, false, false, false, false}},
        {"V0S1", {false, false, false, false, false, true, false, false, false}},
        {"GI0S1", {false, false, false, false, false, false, true, false, false}},
        {"Gxyz", {false, false, false, false, false, false, true, false, false}},
        {"Q0S1", {false, false, false, false, false, false, false, false, true}},
        {"Q1S1", {false, false, false, false, false, false, false, true, false}},
        {"Q7S1", {false, false, false, false, false, false, false, false, true}},
        {"b0S1", {false, false, false, false, false, false, false, false, false}},
    };
    for (const auto &c : cases) {
        // Objects from earlier turns stay on the page, so the answers must follow the selected
        // control and not what the page holds.
        main.SelectObject().Ctrl = main.addObject(QString::fromLatin1(c.name));
        const SelectionAnswers a = askAll();
        const SelectionAnswers &e = c.expected;
        EXPECT_EQ(a.image, e.image) << c.name;
        EXPECT_EQ(a.labelImage, e.labelImage) << c.name;
        EXPECT_EQ(a.textField, e.textField) << c.name;
        EXPECT_EQ(a.button, e.button) << c.name;
        EXPECT_EQ(a.flash, e.flash) << c.name;
        EXPECT_EQ(a.video, e.video) << c.name;
        EXPECT_EQ(a.gif, e.gif) << c.name;
        EXPECT_EQ(a.shape, e.shape) << c.name;
        EXPECT_EQ(a.hotspot, e.hotspot) << c.name;
        // Holds for b0S1 as well: being an object does not depend on having a known kind.
        EXPECT_TRUE(IsAnyObjectSelected()) << c.name;
        EXPECT_FALSE(IsPageSelected()) << c.name;
    }
}

TEST(ObjectSelection, NothingAnswersTrueWithoutAnObjectSelected)
{
    FakeMainWindow main(QString::fromLatin1(kObjectSelectionProject));
    QWidget *image = main.addObject(QStringLiteral("B0S1"));
    // Goes in as a component, without a name to tell a kind from.
    QWidget *unnamed = main.addComponent(QString());

    // Nothing selected.
    EXPECT_FALSE(anyTrue(askAll()));
    EXPECT_FALSE(IsPageSelected());
    EXPECT_FALSE(IsAnyObjectSelected());

    // The page itself: only the page test answers.
    main.SelectObject().Ctrl = main.Siden();
    EXPECT_FALSE(anyTrue(askAll()));
    EXPECT_TRUE(IsPageSelected());
    EXPECT_FALSE(IsAnyObjectSelected());

    // A control without a name is selected, but of no kind.
    main.SelectObject().Ctrl = unnamed;
    EXPECT_FALSE(anyTrue(askAll()));
    EXPECT_TRUE(IsAnyObjectSelected());

    // The arrows count as selected but not as objects.
    for (QWidget *arrow : {main.Frem(), main.Tilbage()}) {
        main.SelectObject().Ctrl = arrow;
        EXPECT_FALSE(IsAnyObjectSelected());
        EXPECT_FALSE(IsPageSelected());
    }

    // While closing every test answers false.
    main.SelectObject().Ctrl = image;
    // Proves that the image is recognised just before closing, so the false answers below are due
    // to the closing flag alone.
    EXPECT_TRUE(IsImageSelected());
    main.setClosing(true);
    EXPECT_FALSE(anyTrue(askAll()));
    EXPECT_FALSE(IsAnyObjectSelected());
    // The page test gets its own check, since it would be false for the image anyway.
    main.SelectObject().Ctrl = main.Siden();
    EXPECT_FALSE(IsPageSelected());
}

TEST(ObjectSelection, FindMainFormControlTakesTheFirstExactMatch)
{
    FakeMainWindow main;
    QWidget *first = main.addComponent(QStringLiteral("btnTools"));
    // A second control under the same name: the one added first must be returned.
    main.addComponent(QStringLiteral("btnTools"));

    QObject *found = nullptr;
    EXPECT_TRUE(FindMainFormControl(QStringLiteral("btnTools"), &found));
    EXPECT_EQ(found, first);
    EXPECT_TRUE(FindMainFormControl(QStringLiteral("Siden"), &found));
    EXPECT_EQ(found, main.Siden());

    // Still holds the page from the lookup above. It is cleared so that the null check shows a
    // failed lookup puts no control there.
    found = nullptr;
    EXPECT_FALSE(FindMainFormControl(QStringLiteral("btntools"), &found));
    EXPECT_EQ(found, nullptr);

    main.setClosing(true);
    EXPECT_FALSE(FindMainFormControl(QStringLiteral("btnTools"), &found));
    EXPECT_EQ(found, nullptr);
}

TEST(ObjectSelection, FindSpellButtonReadsTheFunctionKey)
{
    FakeMainWindow main(QString::fromLatin1(kObjectSelectionProject));
    // The project already has two sections with the spell function, but a section without an
    // object on the page gives no button.
    EXPECT_EQ(FindSpellButton(), nullptr);

    main.addObject(QStringLiteral("B0S1"));
    // K1S1 is added before K0S1, so the result follows the order on the page and not the number in
    // the name. B0S1 comes before both and is passed over, having no Function key.
    QWidget *speller = main.addObject(QStringLiteral("K1S1"));
    main.addObject(QStringLiteral("K0S1"));
    EXPECT_EQ(FindSpellButton(), speller);

    main.setClosing(true);
    EXPECT_EQ(FindSpellButton(), nullptr);
}

TEST(ObjectSelection, SelectObjectByName)
{
    FakeMainWindow main;
    QWidget *image = main.addObject(QStringLiteral("B0S1"));
    QWidget *text = main.addObject(QStringLiteral("T0S1"));
    QWidget *loose = main.addComponent(QStringLiteral("loose"));
    // A reference to the live selection, so every check below sees what the last call changed.
    TSelectObject &sel = main.SelectObject();

    // Filled beforehand to show that a successful selection also empties the tag; the failed call
    // further down must leave it alone.
    sel.sTag = QStringLiteral("Side1");
    EXPECT_TRUE(SelectObjectByName(QStringLiteral("T0S1")));
    EXPECT_EQ(sel.Ctrl, text);
    EXPECT_TRUE(sel.sTag.isEmpty());

    // The empty name selects the given control; with none it changes nothing.
    sel.sTag = QStringLiteral("Side1");
    EXPECT_FALSE(SelectObjectByName(QString()));
    EXPECT_EQ(sel.Ctrl, text);
    EXPECT_EQ(sel.sTag, QStringLiteral("Side1"));
    EXPECT_TRUE(SelectObjectByName(QString(), loose));
    EXPECT_EQ(sel.Ctrl, loose);
    EXPECT_TRUE(sel.sTag.isEmpty());

    EXPECT_TRUE(SelectObjectByName(QStringLiteral("Frem")));
    EXPECT_EQ(sel.Ctrl, main.Frem());
    EXPECT_TRUE(SelectObjectByName(QStringLiteral("Tilbage")));
    EXPECT_EQ(sel.Ctrl, main.Tilbage());

    // Only the page's object list counts: a component of the window is not an object, and a
    // name removed from the list is no longer found.
    EXPECT_FALSE(SelectObjectByName(QStringLiteral("loose")));
    EXPECT_FALSE(SelectObjectByName(QStringLiteral("b0s1")));
    // B0S1 could be found until here. The failed search leaves the previous selection, the Tilbage
    // arrow, in place.
    main.removeObject(QStringLiteral("B0S1"));
    EXPECT_FALSE(SelectObjectByName(QStringLiteral("B0S1")));
    EXPECT_EQ(sel.Ctrl, main.Tilbage());
    Q_UNUSED(image);

    main.setClosing(true);
    // Closing refuses both ways in, the name lookup and the control handed over directly.
    EXPECT_FALSE(SelectObjectByName(QStringLiteral("T0S1")));
    EXPECT_FALSE(SelectObjectByName(QString(), loose));
    EXPECT_EQ(sel.Ctrl, main.Tilbage());
}
