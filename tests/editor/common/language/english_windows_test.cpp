/*
 * Checks that the captions of six editor windows follow the interface language, first from a fresh
 * start in English and then through switches to Danish and back. An EditorWindows object sets
 * English, makes the windows and runs their caption routines; shownTexts then flattens one window
 * into a list of strings, which the tests search for whole captions. The interface language
 * outlives each test, so the object's destructor sets Danish again. The language has to be set
 * before the windows are made, and the windows have to be gone before the main window they were
 * made beside.
 */
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/language/language_switch.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/status_form.h"
#include "editor/fake_main_window.h"
#include "editor/media/sound_board.h"
#include "editor/packaging/pak_form.h"
#include "editor/properties/button_form.h"
#include "editor/properties/tekst_form.h"
#include "editor/tools/tools_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

// Collects texts from the widget tree without asking whether a widget is visible, so captions on
// hidden panels and unselected tabs count too. Texts are kept exactly as set, with spaces and any
// shortcut ampersand.
QStringList shownTexts(QWidget *form)
{
    QStringList texts;
    // Dropping empty texts lets an empty result mean that nothing at all was read, which the first
    // test relies on.
    const auto add = [&texts](const QString &t) {
        if (!t.isEmpty())
            texts << t;
    };
    // findChildren goes through all levels below the form but leaves out the form itself, whose
    // title and tooltip would otherwise be missed.
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    widgets.prepend(form);
    for (QWidget *w : widgets) {
        add(w->toolTip());
        if (w->isWindow())
            add(w->windowTitle());
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            add(b->text());
        if (auto *l = qobject_cast<QLabel *>(w))
            add(l->text());
        if (auto *g = qobject_cast<QGroupBox *>(w))
            add(g->title());
        // Tab captions belong to the tab widget, not to the pages, so they are read by index.
        if (auto *t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
        // A widget may carry actions owned by another object; these are not found by the search
        // among the form's children below.
        for (QAction *a : w->actions()) {
            add(a->text());
            add(a->toolTip());
        }
    }
    // Catches the reverse case, actions the form owns that were not added to a widget. Many turn
    // up in both passes, and the duplicates are removed at the end.
    for (QAction *a : form->findChildren<QAction *>()) {
        add(a->text());
        add(a->toolTip());
    }
    texts.removeDuplicates();
    return texts;
}

/// The editor's windows that the texts below were seen in, in English.
struct EditorWindows
{
    // Declared before the list so that it exists when the constructor makes the forms and is
    // destroyed only after the destructor has deleted them.
    FakeMainWindow window;
    // Pairs a class name, the key for both the caption routine and the table of texts, with a
    // window that the destructor deletes.
    QList<QPair<QString, QWidget *>> forms;

    EditorWindows()
    {
        core::setUILanguage(core::Language::English);
        forms = {{"TTools1", Tools1()},   {"TfmButton", fmButton()}, {"TFmTekst", FmTekst()},
                 {"TfmStatus", fmStatus()}, {"TfmPak", fmPak()},     {"TfmSoundboard", fmSoundboard()}};
        // A window made earlier gets its texts from the language switch's routine; the
        // sound browser takes them as it shows.
        for (const auto &form : std::as_const(forms))
            RunCaptionRoutine(form.first);
        fmSoundboard()->show();
    }
    // Danish is set first, then the windows are deleted, and clearToolWindows runs last, while the
    // main window is still alive.
    ~EditorWindows()
    {
        core::setUILanguage(core::Language::Danish);
        for (const auto &form : std::as_const(forms))
            delete form.second;
        clearToolWindows();
    }
    // Reads the window anew on each call, so a list taken before a language switch stays as it
    // was. A name that is not in the list gives an empty result.
    QStringList texts(const QString &className) const
    {
        for (const auto &form : forms)
            if (form.first == className)
                return shownTexts(form.second);
        return {};
    }
};

// The Danish texts a new user saw in English, each with an English text it must now show
// (the window's own words where one is given for it).
const struct
{
    // Must equal a class name in EditorWindows::forms, or the row stops the test.
    const char *window;
    // Compared as a whole caption, with case and spaces: "Slet" and "SLET" need a row each, and "
    // Mus Klik" keeps its leading space.
    const char *danish;
    const char *english;
} kSeenDanish[] = {
    {"TTools1", "Åben værktøjslinjen helt", "Open the toolbar fully"},
    {"TTools1", "Åben", "Open"},
    {"TTools1", "Fortryd", "Undo"},
    {"TTools1", "Minimer", "Minimise"},
    {"TTools1", "Luk", "Close"},
    {"TTools1", "Tastatur", "Keyboard"},
    {"TTools1", "Mus", "Mouse"},
    {"TTools1", "Ny side", "New page"},
    {"TTools1", "Pile", "Arrows"},
    {"TTools1", "Gemte objekter", "Saved objects"},
    {"TTools1", "Kopier", "Copy"},
    {"TTools1", "Indsæt objekt", "Paste object"},
    {"TTools1", "SLET", "DELETE"},
    {"TTools1", "Udfyld med felter", "Button grid"},
    {"TTools1", "Rediger", "Edit"},
    {"TTools1", "Objekter", "Objects"},
    {"TTools1", "Juster", "Align"},
    {"TTools1", "Auto-funktioner", "Auto functions"},
    {"TTools1", "Handlinger", "Actions"},
    {"TTools1", "Tidslinier", "Timelines"},
    {"TTools1", "Valgflade", "Choice board"},
    {"TTools1", "Skanner", "Scanner"},
    {"TTools1", "Optag", "Record"},
    {"TTools1", "Fil", "File"},
    {"TTools1", "Slet", "Delete"},
    {"TTools1", "Tilbage", "Back"},
    {"TTools1", "Slet link", "Delete link"},
    {"TTools1", "Billedmappe", "Picture folder"},
    {"TTools1", "Lydmappe", "Sound folder"},
    {"TTools1", "Test i zereduvir", "Test in the Viewer"},
    {"TFmTekst", "Farve og format", "Colour and format"},
    {"TFmTekst", "Tekstmodtager", "Text receiver"},
    {"TFmTekst", "Rigtig tekst", "Right text"},
    {"TFmTekst", "Diverse", "Miscellaneous"},
    {"TfmButton", "Skrift", "Font"},
    {"TfmButton", "Tekstfarve", "Text colour"},
    {"TfmButton", "Hent", "Get"},
    {"TfmButton", "Popup ved klik", "Pop-up on click"},
    {"TfmButton", "Oplæs knaptekst", "Read button text"},
    {"TfmButton", "Stav tekst", "Spell text"},
    {"TfmStatus", " Mus Klik", " Mouse Click"},
    {"TfmStatus", " Mus Ind", " Mouse Enter"},
    {"TfmStatus", "Mus Ud", "Mouse Leave"},
    {"TfmStatus", " Side Vis", " Page Show"},
    {"TfmStatus", "Vis", "Show"},
    {"TfmStatus", "Skjul", "Hide"},
    {"TfmStatus", "Lyd", "Sound"},
    {"TfmStatus", "Programmer \"Træk\" og \"Slip\" her:", "Program \"Drag\" and \"Drop\" here:"},
    {"TfmStatus", "0 = Ingen \"programmering\"", "0 = No \"programming\""},
    {"TfmStatus", "Sideskifteffekter", "Page-turn effects"},
    {"TfmStatus", "Hent", "Get"},
    {"TfmStatus", "Optag", "Record"},
    {"TfmSoundboard", "Annuller", "Cancel"},
    {"TfmPak", "Vælg mappe:", "Select folder:"},
    {"TfmPak", "Vælg projektikon", "Choose the project icon"},
    {"TfmPak", "Læs om HTML", "Read about HTML"},
    {"TfmPak", "Klargør til iPad ", "Prepare for iPad "},
};

TEST(EnglishEditorWindows, TheTextsSeenInDanishAreEnglish)
{
    EditorWindows windows;
    for (const auto &seen : kSeenDanish) {
        SCOPED_TRACE(std::string(seen.window) + ": " + seen.danish);
        const QStringList shown = windows.texts(QLatin1String(seen.window));
        // Without this, a window that gave no texts would pass the check for missing Danish.
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_FALSE(shown.contains(QString::fromUtf8(seen.danish)));
        EXPECT_TRUE(shown.contains(QString::fromUtf8(seen.english)));
    }
}

// Compares three readings of the same window: English, Danish after SetLanguage(0), and English
// after SetLanguage(1).
TEST(EnglishEditorWindows, TheSwitchGivesTheDanishTextsBackAndEnglishAgain)
{
    EditorWindows windows;
    TTools1 *tools = Tools1();
    const QStringList english = windows.texts(QStringLiteral("TTools1"));
    SetLanguage(0);
    const QStringList danish = windows.texts(QStringLiteral("TTools1"));
    for (const char *text : {"Fortryd", "Minimer", "Pile", "Billedmappe", "Åben værktøjslinjen helt", "Test i zereduvir"})
        EXPECT_TRUE(danish.contains(QString::fromUtf8(text))) << text;
    for (const char *text : {"Undo", "Minimise", "Arrows", "Picture folder", "Test in the Viewer"})
        EXPECT_FALSE(danish.contains(QString::fromUtf8(text))) << text;
    SetLanguage(1);
    const QStringList again = windows.texts(QStringLiteral("TTools1"));
    for (const char *text : {"Undo", "Minimise", "Arrows", "Picture folder", "Test in the Viewer"})
        EXPECT_TRUE(english.contains(QString::fromUtf8(text)) && again.contains(QString::fromUtf8(text))) << text;
    // A caption the window changes as it is used follows the language too.
    tools->benvrktjslinjenhelt1->trigger();
    // The action may leave either caption, so both are accepted, and the one found decides the
    // Danish text expected below. After "Make the toolbar smaller" it must be "Gør værktøjslinjen
    // mindre"; a switch that merely put back the starting caption would fail here.
    const QString changed = tools->benvrktjslinjenhelt1->text();
    EXPECT_TRUE(changed == QStringLiteral("Make the toolbar smaller") || changed == QStringLiteral("Open the toolbar fully"))
        << changed.toStdString();
    // Besides changing the captions, SetLanguage stores the choice, so ending on 0 leaves Danish
    // in the settings as well.
    SetLanguage(0);
    EXPECT_EQ(tools->benvrktjslinjenhelt1->text(),
              changed.startsWith(QLatin1String("Make")) ? QStringLiteral("Gør værktøjslinjen mindre")
                                                       : QStringLiteral("Åben værktøjslinjen helt"));
}

} // namespace
