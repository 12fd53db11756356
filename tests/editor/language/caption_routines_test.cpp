/*
 * Checks that the texts of editor windows follow the user interface language. A caption routine is
 * looked up by the class name of its window, and the lookup succeeds only while such a window
 * exists, so each test makes the window first, then sets the language, then runs the routine and
 * reads the texts back. The language is one setting shared by the whole process, so tests that
 * change it put it back to Danish on leaving. Further tests apply a handmade list of assignments
 * to a plain form and fill a list with the transition names.
 */
#include "core/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/language/transition_names.h"
#include "editor/common/pictures/fm_resize.h"
#include "editor/common/undo/fm_undo.h"
#include "editor/objects/fm_objects.h"
#include "editor/objects/fm_template_object.h"
#include "../fake_main_window.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

// Declared first in a test, so it is destroyed last, after the windows. As a destructor it also
// runs when a failed ASSERT leaves the test early.
struct LanguageGuard
{
    ~LanguageGuard() { core::setUILanguage(core::Language::Danish); }
};

/// A window of the editor with its caption routine and its two lists of texts.
struct CaptionCase
{
    // The key given to RunCaptionRoutine; a name that matches no living window makes the ASSERT
    // fail.
    const char *className;
    // Returns a new window that the caller must delete; only the template window uses the folder.
    std::function<QWidget *(const QString &folder)> make;
    std::function<const CaptionTexts &()> texts;
};

const CaptionCase kCases[] = {
    {"TfmObjects", [](const QString &) -> QWidget * { return new TfmObjects; }, &TfmObjects::captionTexts},
    {"TfmResize", [](const QString &) -> QWidget * { return new TfmResize; }, &TfmResize::captionTexts},
    {"TfmTemplateObject", [](const QString &folder) -> QWidget * { return new TfmTemplateObject(folder); },
     &TfmTemplateObject::captionTexts},
};

// Every text a routine names lands on a control of its window, in both languages; a
// misspelt control name would leave a text unset.
TEST(CaptionRoutines, EveryRoutineSetsEveryTextItNamesInBothLanguages)
{
    LanguageGuard guard;
    FakeMainWindow main;
    QTemporaryDir store;
    for (const CaptionCase &c : kCases) {
        // Freed at the end of each round, before the next window is made.
        std::unique_ptr<QWidget> form(c.make(store.path()));
        const CaptionTexts &texts = c.texts();
        // Catches a text added to one language's list and forgotten in the other.
        EXPECT_EQ(texts.danish.size(), texts.english.size()) << c.className;
        // Danish comes second, so its run has to replace the English texts already on the
        // controls.
        for (const core::Language language : {core::Language::English, core::Language::Danish}) {
            core::setUILanguage(language);
            ASSERT_TRUE(RunCaptionRoutine(QString::fromLatin1(c.className))) << c.className;
            const auto &list = language == core::Language::Danish ? texts.danish : texts.english;
            for (const CaptionAssignment &a : list) {
                EXPECT_FALSE(a.text.isEmpty());
                // Read back after the whole routine has run, so a list that gave one property of a
                // control two different texts would fail on the earlier one.
                EXPECT_EQ(CaptionAssignmentText(form.get(), a), a.text)
                    << c.className << " " << qPrintable(a.control);
            }
        }
    }
}

TEST(CaptionRoutines, UndoHistoryWindowFollowsTheLanguage)
{
    LanguageGuard guard;
    TfmUndo undo;
    core::setUILanguage(core::Language::English);
    ASSERT_TRUE(RunCaptionRoutine(QStringLiteral("TfmUndo")));
    EXPECT_EQ(undo.windowTitle(), QStringLiteral("Undo \"History\""));
    core::setUILanguage(core::Language::Danish);
    RunCaptionRoutine(QStringLiteral("TfmUndo"));
    EXPECT_EQ(undo.windowTitle(), QStringLiteral("Fortryd \"Historie\""));
}

TEST(CaptionRoutines, AWindowThatIsGoneHasNoRoutine)
{
    // On the heap so that it can be deleted halfway, between the two lookups.
    auto *objects = new TfmObjects;
    EXPECT_TRUE(captionRoutine(QStringLiteral("TfmObjects")));
    delete objects;
    EXPECT_FALSE(captionRoutine(QStringLiteral("TfmObjects")));
    EXPECT_FALSE(RunCaptionRoutine(QStringLiteral("TfmObjects")));
}

TEST(CaptionRoutines, AssignmentsReachEveryKindOfControl)
{
    QWidget form;
    auto *label = new QLabel(&form);
    label->setObjectName(QStringLiteral("Label1"));
    auto *box = new QGroupBox(&form);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto *action = new QAction(&form);
    action->setObjectName(QStringLiteral("Luk1"));
    auto *tabs = new QTabWidget(&form);
    // Made without a parent; addTab hands it to the tab widget, and its caption is expected on the
    // tab.
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheet1"));
    tabs->addTab(sheet, QStringLiteral("x"));
    auto *combo = new QComboBox(&form);
    combo->setObjectName(QStringLiteral("ComboBox1"));
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    auto *list = new QListWidget(&form);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->addItems({QStringLiteral("old1"), QStringLiteral("old2"), QStringLiteral("old3")});

    using P = CaptionProperty;
    // Order counts: Label1 is named twice and must end as "Sidst". ItemAt with index 1 changes "b"
    // to "B" and leaves "a" alone, while Items replaces all three old rows with one. No control is
    // called "Mangler", and the call has to get past that entry.
    const QList<CaptionAssignment> assignments = {
        {QString(), P::WindowCaption, QStringLiteral("Vindue")},
        {QStringLiteral("Label1"), P::Caption, QStringLiteral("Først")},
        {QStringLiteral("Label1"), P::Caption, QStringLiteral("Sidst")},
        {QStringLiteral("GroupBox1"), P::Caption, QStringLiteral("Gruppe")},
        {QStringLiteral("Luk1"), P::Caption, QStringLiteral("&Luk")},
        {QStringLiteral("Luk1"), P::Hint, QStringLiteral("Lukker")},
        {QStringLiteral("TabSheet1"), P::Caption, QStringLiteral("Side 1")},
        {QStringLiteral("ComboBox1"), P::ItemAt, QStringLiteral("B"), 1},
        {QStringLiteral("ListBox1"), P::Items, QStringLiteral("en linje")},
        {QStringLiteral("Mangler"), P::Caption, QStringLiteral("ingen")},
    };
    ApplyCaptionAssignments(&form, assignments);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vindue"));
    EXPECT_EQ(label->text(), QStringLiteral("Sidst")) << "the later text of one control stands";
    EXPECT_EQ(box->title(), QStringLiteral("Gruppe"));
    EXPECT_EQ(action->text(), QStringLiteral("&Luk"));
    EXPECT_EQ(action->toolTip(), QStringLiteral("Lukker"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Side 1"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("a"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("B"));
    // Stops here on a wrong count, since item(0) of an empty list is null and is dereferenced
    // next.
    ASSERT_EQ(list->count(), 1) << "a list is rebuilt, not added to";
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("en linje"));
}

TEST(TransitionNames, FortySevenNamesInEffectNumberOrderRebuiltEachTime)
{
    LanguageGuard guard;
    QListWidget lbPStyle;
    struct Expect { core::Language language; const char *first; const char *ninth; const char *last; };
    const Expect cases[] = {
        {core::Language::Danish, "Ingen_Effekt", "Cirkel_Ind", "Bitmap_Text"},
        {core::Language::English, "No_Effect", "Circle_In", "Bitmap_Text"},
    };
    for (const Expect &c : cases) {
        core::setUILanguage(c.language);
        FillTransitionNames(&lbPStyle);
        // The second fill must leave 47 rows, not 94.
        FillTransitionNames(&lbPStyle);
        ASSERT_EQ(lbPStyle.count(), 47);
        EXPECT_EQ(lbPStyle.item(0)->text(), QString::fromUtf8(c.first));
        EXPECT_EQ(lbPStyle.item(8)->text(), QString::fromUtf8(c.ninth));
        EXPECT_EQ(lbPStyle.item(46)->text(), QString::fromUtf8(c.last));
    }
    // The loop ended in English, so Danish is set again before the names are read by position,
    // counted from 0: at(32) is the 33rd name.
    core::setUILanguage(core::Language::Danish);
    EXPECT_EQ(TransitionNames().at(32), QStringLiteral("Radial_From_Hjørne"));
    EXPECT_EQ(TransitionNames().at(25), QStringLiteral("Interlaced_Horizontal"));
}

} // namespace
