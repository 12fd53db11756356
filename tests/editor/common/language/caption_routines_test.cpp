/*
 * Checks that windows and lists show their Danish and English texts as the language changes. The
 * texts arrive by separate roads: a window's caption routine, found by class name or run as the
 * window is shown; the texts registered for the main window, which TranslateMainForm sets; and the
 * list of transition names, filled anew for each language. A further test applies a list of
 * assignments straight to the controls of a plain form. The language belongs to the whole program,
 * so the tests that change it hold a LanguageGuard.
 */
#include "core/base/scripted_dialog_service.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/language/language_switch.h"
#include "editor/common/language/transition_names.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/pictures/fm_resize.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/objects/fm_objects.h"
#include "editor/objects/undo/fm_undo.h"
#include "editor/project/about_form.h"
#include "editor/project/new_project_form.h"
#include "editor/project/res_form.h"
#include "editor/project/start_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

// Puts Danish back however the test ends, also when a failed ASSERT returns early. It is made
// first in each test, so it is destroyed last, after the windows. It sets Danish whatever language
// was there before.
struct LanguageGuard
{
    ~LanguageGuard() { core::setUILanguage(core::Language::Danish); }
};

/// One text of a window as the program shows it in Danish and in English.
struct ShownText
{
    const char *what;
    // A function and not a control name, because some texts are a window title or an entry of a
    // form's own list.
    std::function<QString(QWidget *)> read;
    const char *danish;
    const char *english;
};

QString title(QWidget *form)
{
    return form->windowTitle();
}

/// The text a menu item, button or label of the window shows.
std::function<QString(QWidget *)> caption(const char *control)
{
    // Only the pointer is captured, so the name has to outlive the returned function, as the
    // string literals used here do. The control is looked up at each reading, not when the table
    // is built.
    return [control](QWidget *form) {
        // Searched as a QObject, because a menu item is a QAction and not a widget.
        QObject *found = form->findChild<QObject *>(QLatin1String(control));
        if (auto *action = qobject_cast<QAction *>(found))
            return action->text();
        if (auto *button = qobject_cast<QAbstractButton *>(found))
            return button->text();
        if (auto *label = qobject_cast<QLabel *>(found))
            return label->text();
        // Also reached when no child has the name, since each cast of a null pointer gives null.
        // ADD_FAILURE notes the failure and goes on; an ASSERT could not be used in a function
        // that returns a value.
        ADD_FAILURE() << "no menu item, button or label " << control;
        return QString();
    };
}

/// A window with a caption routine, how the program makes it, and how its routine is
/// reached: by showing the window, or by the language switch's call of the registered one.
struct WindowCase
{
    const char *className;
    // Returns a new window without a parent; the test takes ownership of it.
    std::function<QWidget *()> make;
    // True: hiding and showing the window has to renew the texts. False: RunCaptionRoutine is
    // called with the class name.
    bool runsWhenShown;
    QList<ShownText> texts;
};

QList<WindowCase> windowCases()
{
    // Reads the fifth entry of the form's own list. The cast is not checked, so this reader may
    // stand only in the TfmRes case.
    const auto ratio4 = [](QWidget *form) { return static_cast<TfmRes *>(form)->ratioItems.at(4)->text(); };
    return {
        // Shown, the list's refresh puts the number of objects into the caption after the
        // routine; the routine itself is read here.
        {"TfmObjects", [] { return new TfmObjects; }, false,
         {{"caption", title, "Objekter på siden", "Objects on page"},
          {"menu", caption("Visgemteobjekter1"), "Vis gemte objekter", "Show saved objects"}}},
        {"TfmResize", [] { return new TfmResize; }, false,
         {{"caption", title, "Skal projektet optimeres?", "Optimize the project?"}}},
        // "Fortryd" alone is "Cancel" elsewhere; the undo history's command undoes.
        {"TfmUndo", [] { return new TfmUndo; }, false,
         {{"caption", title, "Fortryd \"Historie\"", "Undo \"History\""},
          {"menu", caption("Fortryd1"), "Fortryd", "Undo"}}},
        {"TStartForm", [] { return new TStartForm; }, false,
         {{"new", caption("bntNewProject"), "&Nyt projekt", "&New project"},
          {"open", caption("btnOpenProject"), "Åben &projekt", "Open &project"},
          {"recent", caption("btnReOpen"), "&Sidst redigerede", "&Recent edited"},
          {"package", caption("btnUpdatePack"), "Opdater projektpakning", "Update distribution package"}}},
        {"TfmRes", [] { return new TfmRes; }, true, {{"ratio 4", ratio4, "Andet", "Custom"}}},
        {"TfmAbout", [] { return new TfmAbout(QStringLiteral("08-09-2022")); }, true,
         {{"caption", title, "Om Quorelle", "About Quorelle"},
          {"version", caption("lbVersion"), "  Version: 08-09-2022  ", "  Version: 08-09-2022  "}}},
        {"TfmNewProject", [] { return new TfmNewProject; }, true,
         {{"caption", title, "Skriv projektnavn   -   Vælg placering!!",
           "Write project name   -   Select destination!!"}}},
    };
}

// Each built window's routine gives the texts the program is meant to show, switching back
// and forth, whether it runs when the window is shown or from the language switch.
TEST(CaptionRoutines, EachBuiltWindowShowsItsTextsInBothLanguages)
{
    LanguageGuard guard;
    FakeMainWindow main;
    for (const WindowCase &c : windowCases()) {
        // Each window is made in Danish and then taken to English, back to Danish and to English
        // again. The way back would fail if a routine could only translate from Danish.
        core::setUILanguage(core::Language::Danish);
        // The window has to live while its routine is called, for the routine goes with the
        // window.
        std::unique_ptr<QWidget> form(c.make());
        for (const core::Language language :
             {core::Language::English, core::Language::Danish, core::Language::English}) {
            core::setUILanguage(language);
            if (c.runsWhenShown) {
                // Showing a window that is already visible does nothing, so it is hidden first to
                // make each round a real showing.
                form->hide();
                form->show();
            } else {
                ASSERT_TRUE(RunCaptionRoutine(QString::fromLatin1(c.className))) << c.className;
            }
            const bool danish = language == core::Language::Danish;
            for (const ShownText &t : c.texts) {
                EXPECT_EQ(t.read(form.get()), QString::fromUtf8(danish ? t.danish : t.english))
                    << c.className << " " << t.what << (danish ? " (Danish)" : " (English)");
            }
        }
        form->hide();
    }
}

TEST(CaptionRoutines, UndoHistoryMadeInEnglishIsEnglish)
{
    LanguageGuard guard;
    core::setUILanguage(core::Language::English);
    // No routine is called and the window is not shown: the constructor alone has to give the
    // English texts.
    TfmUndo undo;
    EXPECT_EQ(undo.windowTitle(), QStringLiteral("Undo \"History\""));
    EXPECT_EQ(caption("Fortryd1")(&undo), QStringLiteral("Undo"));
}

// The main window's texts come from the routine's own two languages, never from the
// translation table: a text the table lacks, or translates otherwise, still changes.
TEST(MainFormCaptions, RegisteredTextsShowInTheChosenLanguage)
{
    LanguageGuard guard;
    FakeMainWindow window;
    auto *known = new QLabel(&window.widget());
    known->setObjectName(QStringLiteral("lbCaptionKnown"));
    auto *unknown = new QAction(&window.widget());
    unknown->setObjectName(QStringLiteral("miCaptionUnknown"));
    const QString danishKnown = QStringLiteral("Bekræft Lukning!!");
    const QString englishOwn = QStringLiteral("Close the editor?");
    // The table's English is read first and has to differ from the English registered below. If
    // the two were equal, the test could not tell which source the shown text came from.
    core::setUILanguage(core::Language::English);
    const QString englishOfTable = core::TranslateText(danishKnown);
    ASSERT_NE(englishOfTable, danishKnown) << "the table has a row for it";
    ASSERT_NE(englishOfTable, englishOwn);
    // The order is Danish text, English text, Danish hint, English hint.
    registerMainFormText(QStringLiteral("lbCaptionKnown"),
                         {danishKnown, englishOwn, QStringLiteral("Luk"), QStringLiteral("Close")});
    registerMainFormText(QStringLiteral("miCaptionUnknown"),
                         {QStringLiteral("Lås objekt (prøve)"), QStringLiteral("Lock object (trial)")});
    // No control has this name. TranslateMainForm has to pass over it and still set the others.
    registerMainFormText(QStringLiteral("lbNotMadeYet"), {QStringLiteral("Ikke lavet"), QStringLiteral("Not made")});

    TranslateMainForm();
    EXPECT_EQ(known->text(), englishOwn);
    EXPECT_EQ(known->toolTip(), QStringLiteral("Close"));
    EXPECT_EQ(unknown->text(), QStringLiteral("Lock object (trial)"));

    // Back to Danish, which has to be the registered text itself and not a translation of the
    // English one.
    core::setUILanguage(core::Language::Danish);
    TranslateMainForm();
    EXPECT_EQ(known->text(), danishKnown);
    EXPECT_EQ(known->toolTip(), QStringLiteral("Luk"));
    EXPECT_EQ(unknown->text(), QStringLiteral("Lås objekt (prøve)"));
}

// The main window registers its texts as it builds its controls, so the language switch
// changes them.
TEST(MainFormCaptions, TheMainWindowsTextsFollowTheLanguageSwitch)
{
    LanguageGuard guard;
    core::ScopedScriptedDialogs dialogs;
    // Belongs to the whole application and would outlast the form, so it is kept here and put back
    // once the form is gone.
    const int doubleClick = QApplication::doubleClickInterval();
    QTemporaryDir programData;
    MainFormOptions options;
    // path() ends without a slash, so the option gets one added.
    options.programDataFolder = programData.path() + QLatin1Char('/');
    options.shutdownPauseMs = 0;
    options.logoFadeMs = 10;
    {
        TMainForm form(options);
        auto *pageNumber = form.findChild<QWidget *>(QStringLiteral("lbSidetal"));
        ASSERT_NE(pageNumber, nullptr);
        // 1 chooses English and 0 Danish, as the hints below show. The label's hint was registered
        // while the form was built; the test registers nothing itself.
        SetLanguage(1);
        EXPECT_EQ(pageNumber->toolTip(), QStringLiteral("Page number"));
        SetLanguage(0);
        EXPECT_EQ(pageNumber->toolTip(), QStringLiteral("Sidetal"));
    }
    QApplication::setDoubleClickInterval(doubleClick);
}

TEST(CaptionRoutines, AWindowThatIsGoneHasNoRoutine)
{
    auto *objects = new TfmObjects;
    EXPECT_TRUE(captionRoutine(QStringLiteral("TfmObjects")));
    // Deleting the window has to take its routine out of the register. A routine left there would
    // run on a window that no longer exists; instead the call below returns false.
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
    // Made without a parent: addTab puts it below the form, where the search by name finds it. Its
    // caption is not its own text but that of its tab.
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheet1"));
    tabs->addTab(sheet, QStringLiteral("x"));
    auto *combo = new QComboBox(&form);
    combo->setObjectName(QStringLiteral("ComboBox1"));
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    auto *list = new QListWidget(&form);
    list->setObjectName(QStringLiteral("ListBox1"));
    // Three entries, so that a list rebuilt with one line can be told from one that was added to.
    list->addItems({QStringLiteral("old1"), QStringLiteral("old2"), QStringLiteral("old3")});

    using P = CaptionProperty;
    // Each entry holds the control's name, the property, the text and, for ItemAt, the index. They
    // are applied in order, so "Sidst" replaces "Først" on the same label. The window's own
    // caption names no control, and "Mangler" matches none, which must not stop the rest.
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
    // Only index 1 was assigned, so the first entry keeps its text.
    EXPECT_EQ(combo->itemText(0), QStringLiteral("a"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("B"));
    ASSERT_EQ(list->count(), 1) << "a list is rebuilt, not added to";
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("en linje"));
}

TEST(TransitionNames, FortySevenNamesInEffectNumberOrderRebuiltEachTime)
{
    LanguageGuard guard;
    QListWidget lbPStyle;
    // The rows count from 0: the ninth name stands in row 8 and the last of the 47 in row 46.
    struct Expect { core::Language language; const char *first; const char *ninth; const char *last; };
    const Expect cases[] = {
        {core::Language::Danish, "Ingen_Effekt", "Cirkel_Ind", "Bitmap_Text"},
        {core::Language::English, "No_Effect", "Circle_In", "Bitmap_Text"},
    };
    for (const Expect &c : cases) {
        core::setUILanguage(c.language);
        FillTransitionNames(&lbPStyle);
        // Filled a second time on purpose: a list that was not emptied first would hold 94
        // entries.
        FillTransitionNames(&lbPStyle);
        ASSERT_EQ(lbPStyle.count(), 47);
        EXPECT_EQ(lbPStyle.item(0)->text(), QString::fromUtf8(c.first));
        EXPECT_EQ(lbPStyle.item(8)->text(), QString::fromUtf8(c.ninth));
        EXPECT_EQ(lbPStyle.item(46)->text(), QString::fromUtf8(c.last));
    }
    // The loop ends in English, so Danish is chosen again. TransitionNames() is read directly
    // here, without a list widget, and the index is the row number used above.
    core::setUILanguage(core::Language::Danish);
    EXPECT_EQ(TransitionNames().at(32), QStringLiteral("Radial_From_Hjørne"));
    EXPECT_EQ(TransitionNames().at(25), QStringLiteral("Interlaced_Horizontal"));
}

} // namespace
