// The editor in the user's language: every window the language switch captions, opened and
// walked text by text, in English and in Danish.

#include "editor/access/memory_form.h"
#include "editor/access/scan_form.h"
#include "editor/access/talk_form.h"
#include "editor/common/pictures/fm_resize.h"
#include "editor/common/undo/fm_undo.h"
#include "editor/events/page_change_picker.h"
#include "editor/events/picture_choice.h"
#include "editor/events/select_form.h"
#include "editor/events/sound_recorder_form.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/main_form.h"
#include "editor/media/images_board.h"
#include "editor/packaging/pak_form.h"
#include "editor/project/page_list_form.h"
#include "editor/project/saved_pages_form.h"
#include "editor/project/side_design.h"
#include "editor/project/start_form.h"
#include "editor/project/test_project_form.h"
#include "editor/project/tools2_window.h"
#include "editor/project/tools_window.h"
#include "editor/properties/button_form.h"
#include "editor/properties/gif_form.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/shape_form.h"
#include "editor/properties/tekst_form.h"
#include "editor/properties/tekst_label_form.h"
#include "core/settings_store.h"
#include "core/translate.h"
#include "core/ui_language.h"
#include "editor/common/language/language_switch.h"
#include "support/language_walk.h"
#include "support/test_project.h"
#include "../open_main_form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

// Windows whose English captions are still wider than their controls; they come off as their
// layouts are fitted.
const QStringList kWindowsNotYetFitting = {
    QStringLiteral("TfmTekstLabel"), // "Activate Text To Speech" is wider than its check box
};

// Words both languages write alike.
const QSet<QString> kSharedWords = {
    QStringLiteral("OK"), QStringLiteral("Menu"), QStringLiteral("Stop"), QStringLiteral("Start"), QStringLiteral("Tab"),
    QStringLiteral("Enter"), QStringLiteral("Pause"), QStringLiteral("Video"), QStringLiteral("Hotspot"), QStringLiteral("Timer"),
    QStringLiteral("Gif"), QStringLiteral("Flash"), QStringLiteral("Memory"), QStringLiteral("Test"), QStringLiteral("Layout"),
};

// Pools the rows of both translation tables into one set per language, then picks sides by the
// language on show. With English shown, the Danish column becomes the foreign set and the English
// column, joined by the shared words, the own set; with Danish shown the two change places. A text
// that stands in both columns lands in both sets.
quorelle::test::LanguageTexts editorTexts(core::Language shown)
{
    QSet<QString> danish;
    QSet<QString> english;
    for (const core::TranslationTable &table : {core::translationTable(), core::ownTextsTable()}) {
        for (const core::TranslationRow &row : table) {
            danish << row.danish.toString();
            english << row.english.toString();
        }
    }
    quorelle::test::LanguageTexts texts;
    texts.foreign = shown == core::Language::English ? danish : english;
    // The shared words join the own set whichever language is shown, and are not added to the
    // foreign set.
    texts.own = (shown == core::Language::English ? english : danish) + kSharedWords;
    return texts;
}

// Looks up how to fetch a window by its class name. The table holds functions, not windows, so
// building it on the first call opens nothing; the accessor runs when its name is asked for. A
// window added to the language switch's list needs a row here as well, or the walk reports it as
// missing.
QWidget *editorWindow(const QString &className)
{
    static const QHash<QString, std::function<QWidget *()>> windows = {
        {QStringLiteral("TTools1"), [] { return Tools1(); }},
        {QStringLiteral("TMainForm"), [] { return MainForm(); }},
        {QStringLiteral("TfmStatus"), [] { return fmStatus(); }},
        {QStringLiteral("TImagesBoard"), [] { return ImagesBoard(); }},
        {QStringLiteral("TfmSoundRec"), [] { return fmSoundRec(); }},
        {QStringLiteral("TfmShape"), [] { return fmShape(); }},
        {QStringLiteral("TfmTestProject"), [] { return fmTestProject(); }},
        {QStringLiteral("TStartForm"), [] { return StartForm(); }},
        {QStringLiteral("TfmEgenskBillede"), [] { return fmEgenskBillede(); }},
        {QStringLiteral("TfmValg"), [] {
             // This row takes two steps, and their order counts: the picture choice is shown
             // first, and the window is fetched after it.
             ShowPictureChoice();
             return fmValg();
         }},
        {QStringLiteral("TfmSelect"), [] { return fmSelect(); }},
        {QStringLiteral("TfmScanForm"), [] { return fmScanForm(); }},
        {QStringLiteral("TfmSideliste"), [] { return fmSideliste(); }},
        {QStringLiteral("TfmSideskift"), [] { return fmSideskift(); }},
        {QStringLiteral("TfmMemory"), [] { return fmMemory(); }},
        {QStringLiteral("TfmSavedPages"), [] { return fmSavedPages(); }},
        {QStringLiteral("TTools2"), [] { return Tools2(); }},
        {QStringLiteral("TfmUndo"), [] { return fmUndo(); }},
        {QStringLiteral("TfmPak"), [] { return fmPak(); }},
        {QStringLiteral("TfmButton"), [] { return fmButton(); }},
        {QStringLiteral("TfmEgenskGif"), [] { return fmEgenskGif(); }},
        {QStringLiteral("TfmTekstLabel"), [] { return fmTekstLabel(); }},
        {QStringLiteral("TfmResize"), [] { return fmResize(); }},
        {QStringLiteral("TfmTalk"), [] { return fmTalk(); }},
        {QStringLiteral("TSideDesign"), [] { return SideDesign(); }},
        {QStringLiteral("TFmTekst"), [] { return FmTekst(); }},
    };
    // An unknown name gives null, which walk() turns into a finding instead of dereferencing it.
    // The second pair of brackets calls the function that was found.
    const auto found = windows.constFind(className);
    return found == windows.cend() ? nullptr : found.value()();
}

// A test calls start() first, then walk(), and hands the findings to expectClean(). The language
// is state of the whole program and of the settings store, so the destructor puts both back for
// the tests that follow.
class EditorLanguageWalk : public testing::Test
{
protected:
    ~EditorLanguageWalk() override
    {
        // The form is a member and would otherwise live until after this body; the reset makes it
        // go before the start form is freed and before the language changes back to Danish.
        form.reset();
        FreeStartForm();
        core::setUILanguage(core::Language::Danish);
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("Sprog"));
    }

    /// The editor started as the user starts it, with `sprog` stored as her language.
    void start(const char *sprog)
    {
        // The old settings go first and the language is written before the form starts, so the
        // start finds this language and nothing left by an earlier test.
        QFile::remove(core::SettingsIni().filePath());
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QLatin1String(sprog));
        form = quorelle::test::StartMainFormOn(project.projectFile());
        // A fatal failure here leaves start() alone, not the test that called it; that is why the
        // tests wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(form->ProjectIniOpen());
        // The windows live for the whole program; one made by an earlier test in the other
        // language is captioned again by the switch, as the language menu does.
        SetLanguage(qstrcmp(sprog, "eng") == 0 ? 1 : 0);
    }

    /// What the walk finds in each window of the language switch's list, by window.
    QMap<QString, QStringList> walk(core::Language shown, bool measure)
    {
        const quorelle::test::LanguageTexts texts = editorTexts(shown);
        QMap<QString, QStringList> found;
        for (const QString &className : languageSwitchOrder()) {
            QWidget *window = editorWindow(className);
            if (!window) {
                // This finding has no "cut: " in front, so it counts among the text problems in
                // the two language tests, where no window is excused.
                found[className] << QStringLiteral("no such window to open");
                continue;
            }
            // The windows outlive the test, so one that was hidden before the walk is hidden again
            // after it, while one already on show, such as a started main form, stays open.
            const bool wasVisible = window->isVisible();
            window->show();
            // Showing a window posts events; they are handled here so that texts and sizes are
            // read from a window that has been laid out.
            QCoreApplication::processEvents();
            // Asking for the entry creates it even when nothing is found. A clean window therefore
            // still appears in the result, which expectClean() needs to tell that a listed window
            // passes now.
            QStringList &of = found[className];
            of << texts.leftovers(quorelle::test::ReadableTexts(window));
            if (measure) {
                // The "cut: " prefix is the mark by which expectClean() parts layout problems from
                // language problems. Overlapping controls get the same mark, so both kinds are
                // judged together.
                for (const QString &cut : quorelle::test::CaptionsCut(window))
                    of << QStringLiteral("cut: ") + cut;
                // The page is a canvas: its objects lie over it and each other by the author's hand.
                if (className != QLatin1String("TMainForm"))
                    for (const QString &overlap : quorelle::test::ControlsOverlapping(window))
                        of << QStringLiteral("cut: ") + overlap;
            }
            if (!wasVisible)
                window->hide();
        }
        return found;
    }

    // Judges one kind of finding per call: with cutOnly true those marked "cut: ", with false the
    // rest. A window with one foreign word and one cut caption thus shows one problem in each
    // call.
    static void expectClean(const QMap<QString, QStringList> &found, const QStringList &notYet, bool cutOnly)
    {
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            QStringList problems;
            for (const QString &p : it.value())
                if (p.startsWith(QStringLiteral("cut: ")) == cutOnly)
                    problems << p;
            // A window on the list cannot fail the test; it just prints a line once it has no
            // problems of this kind left.
            if (notYet.contains(it.key())) {
                if (problems.isEmpty())
                    std::cout << it.key().toStdString() << " passes now; take it off the list\n";
                continue;
            }
            // EXPECT lets the loop go on, so one run names every failing window and not just the
            // first.
            EXPECT_TRUE(problems.isEmpty()) << it.key().toStdString() << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
        }
    }

    // Declared before the form, so the project's files are removed after the form is gone. Its
    // single page has no objects.
    quorelle::test::TestProject project{QStringLiteral("[Project]\nTitel=Dyr\n[Side1]\nObjstr=\n")};
    std::unique_ptr<TMainForm> form;
};

TEST_F(EditorLanguageWalk, EveryWindowInEnglishShowsNoDanishAndItsCaptionsFit)
{
    ASSERT_NO_FATAL_FAILURE(start("eng"));
    // Without this check a start that ignored the stored language would be walked against the
    // wrong word sets.
    ASSERT_EQ(core::UILanguage(), core::Language::English);
    const QMap<QString, QStringList> found = walk(core::Language::English, true);
    // Foreign words are excused nowhere; the list of windows not yet fitting counts in the next
    // call, for captions alone.
    expectClean(found, {}, false);
    expectClean(found, kWindowsNotYetFitting, true);
}

TEST_F(EditorLanguageWalk, EveryWindowInDanishShowsNoEnglishAndItsCaptionsFit)
{
    ASSERT_NO_FATAL_FAILURE(start("dan"));
    ASSERT_EQ(core::UILanguage(), core::Language::Danish);
    // Danish is every window's first language: none may show English.
    const QMap<QString, QStringList> found = walk(core::Language::Danish, true);
    expectClean(found, {}, false);
    // In Danish the list is empty here too, so a cut caption fails in whichever window it stands.
    expectClean(found, {}, true);
}

// A screen of 120 dots per inch draws every point size a fifth larger; the windows' layouts
// must make room, in both languages.
TEST_F(EditorLanguageWalk, EveryWindowAt120DpiFitsItsCaptionsInBothLanguages)
{
    const QFont normal = QApplication::font();
    QFont larger = normal;
    // The point size is a floating number and is multiplied first, so nothing is lost to
    // whole-number division: 9 points become 9 * 120 / 96 = 11.25, whereas 120 / 96 alone would be
    // 1.
    larger.setPointSizeF(normal.pointSizeF() * 120 / 96);
    // The font belongs to the whole application, so the guard restores it even when an ASSERT
    // leaves the test in the middle of the loop.
    const auto restore = qScopeGuard([normal] { QApplication::setFont(normal); });
    for (const char *sprog : {"dan", "eng"}) {
        SCOPED_TRACE(sprog);
        ASSERT_NO_FATAL_FAILURE(start(sprog));
        // The font grows after the start, so windows that already exist must take the change too;
        // the events are handled before anything is measured.
        QApplication::setFont(larger);
        QCoreApplication::processEvents();
        const QMap<QString, QStringList> found = walk(core::UILanguage(), true);
        expectClean(found, kWindowsNotYetFitting, true);
        // The next language starts with the normal font and a new main form, as the first one did.
        QApplication::setFont(normal);
        form.reset();
    }
}

} // namespace
