// The Viewer in the user's language: every window it opens, walked text by text.

#include "viewer/viewer_windows_fixture.h"

#include "support/language_walk.h"
#include "support/test_project.h"

#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "viewer/access/viewer_user_settings.h"
#include "viewer/access/viewer_users.h"
#include "viewer/app/viewer_tools_window.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/media/viewer_sound_recorder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

#include <functional>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Words both languages write alike: a window may show them in either language.
const QSet<QString> kViewerSharedWords = {
    QStringLiteral("Menu"), QStringLiteral("OK"), QStringLiteral("Stop"), QStringLiteral("Start"),
    QStringLiteral("Tab"), QStringLiteral("Enter"), QStringLiteral("Pause"), QStringLiteral("Vital"),
};

/// The Danish and the English texts of every table the Viewer's windows are captioned from.
quorelle::test::LanguageTexts viewerTexts(Language shown)
{
    // Both columns go into sets, so a wording that several tables share counts once and the order
    // of the tables does not matter.
    QSet<QString> danish;
    QSet<QString> english;
    for (const core::TranslationTable &table :
         {core::translationTable(), core::ownTextsTable(), viewerTextTable(), viewerMessageTable()}) {
        for (const core::TranslationRow &row : table) {
            danish << row.danish.toString();
            english << row.english.toString();
        }
    }
    // The caption tables have their own row type, so they need a second loop, but they feed the
    // same two sets. A window whose captions come from a table that neither loop names would have
    // its texts missing from the check.
    for (const CaptionTable &table : {mainFormCaptions(), pageListCaptions(), toolsFormCaptions(), sideDesignCaptions()}) {
        for (const CaptionRow &row : table) {
            danish << row.danish.toString();
            english << row.english.toString();
        }
    }
    quorelle::test::LanguageTexts texts;
    // The shown language decides which set is which. With English shown, the Danish texts are the
    // foreign ones, and the English texts plus the shared words are the window's own.
    texts.foreign = shown == Language::English ? danish : english;
    texts.own = (shown == Language::English ? english : danish) + kViewerSharedWords;
    // This applies only when English is shown: Danish has letters that English lacks, while
    // English has none that Danish lacks, so the other direction cannot be told by letters.
    texts.noDanishLetters = shown == Language::English;
    return texts;
}

// A test first calls start(), which stores the user's language and opens the project, and then
// either walks all windows or looks at a single one. Language and settings outlive a test, so
// TearDown puts them back.
class ViewerLanguageWalk : public viewer::test::ViewerWindowsTest
{
protected:
    // The windows made here go first, while the main form still exists, then the languages and the
    // stored key are reset, and the base fixture's own clean-up comes last.
    void TearDown() override
    {
        FreeViewerSettingsWindow();
        FreeViewerToolsWindow();
        // The Viewer and the core library each hold a current language, so both are set back.
        // Otherwise the next test would begin in the language this one left.
        setViewerUILanguage(Language::Danish);
        core::setUILanguage(Language::Danish);
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("Sprog"));
        ViewerWindowsTest::TearDown();
    }

    /// The Viewer started as the user starts it on `project`, with `sprog` as the user's
    /// stored language.
    void start(const TestProject &project, const char *sprog)
    {
        // The language has to be stored before FormCreate runs, because the start takes the user's
        // choice from the settings.
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QLatin1String(sprog));
        // Every project the editor makes has its page list.
        writePageList(project, "Forsiden\r\nKoen\r\n", "1\r\n2\r\n");
        // A failed ASSERT leaves only this function, so callers wrap start() in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(form->FormCreate(QStringLiteral("/usr/bin/viewer"), {project.projectFile()}));
    }

    /// Every window the Viewer opens, each shown, with what the walk found in it.
    QStringList walkEveryWindow(Language shown)
    {
        const quorelle::test::LanguageTexts texts = viewerTexts(shown);
        // Findings are collected rather than asserted one by one, so a single run reports the
        // faults of all windows. An empty list means that nothing was found.
        QStringList found;
        QSet<const QWidget *> walked;
        const auto walk = [&](QWidget *window, const QString &name) {
            if (!window) {
                found << name + QStringLiteral(": not made");
                return;
            }
            // Noted before it is shown, so a window that fails to open is reported once and not
            // met again by the sweep over the top-level windows.
            walked << window;
            window->show();
            // Showing and laying out a window takes effect through events, so they are handled
            // before its texts and sizes are read.
            QCoreApplication::processEvents();
            if (!window->isVisible()) {
                found << name + QStringLiteral(": cannot be opened");
                return;
            }
            for (const QString &left : texts.leftovers(quorelle::test::ReadableTexts(window)))
                found << name + QStringLiteral(": ") + left;
            for (const QString &cut : quorelle::test::CaptionsCut(window))
                found << name + QStringLiteral(" cut: ") + cut;
            for (const QString &unnamed : quorelle::test::ButtonsWithoutName(window))
                found << name + QStringLiteral(": ") + unnamed;
            // Every window but the player's own shows a way out and closes by Esc; the recorder
            // only holds the recording's state and is never shown to the user.
            if (window != form.get() && !window->inherits("quorelle::viewer::TfmSoundRec")) {
                const QSet<QString> closeWords = shown == Language::English
                    ? QSet<QString>{QStringLiteral("Close"), QStringLiteral("OK"), QStringLiteral("Cancel")}
                    : QSet<QString>{QStringLiteral("Luk"), QStringLiteral("OK"), QStringLiteral("Annuller")};
                if (!quorelle::test::HasVisibleClose(window, closeWords))
                    found << name + QStringLiteral(": no visible Close");
                // The key goes to the widget with the focus, as a user's key press would, and to
                // the window itself if nothing in it has the focus.
                QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
                QCoreApplication::processEvents();
                if (window->isVisible())
                    found << name + QStringLiteral(": Esc does not close it");
            }
            window->hide();
        };
        walk(form.get(), QStringLiteral("main window"));
        walk(pageList.get(), QStringLiteral("page list"));
        CreateViewerToolsWindow();
        CreateViewerSettingsWindow();
        walk(viewerWindows().Tools1, QStringLiteral("menu window"));
        if (TSideDesign *settings = viewerWindows().SideDesign) {
            // Each tab page is read while it is the one shown.
            auto *tabs = settings->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
            for (int i = 0; tabs && i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                // The same window is walked once per tab. Each pass shows it again after the last
                // one closed it, and the index in the name, counted from 0, tells which page a
                // finding belongs to.
                walk(settings, QStringLiteral("settings window tab ") + QString::number(i));
            }
        } else {
            found << QStringLiteral("settings window: not made");
        }
        // This window and the recorder live on the stack until the function returns, so they are
        // still among the top-level windows during the sweep below and are skipped there by their
        // addresses.
        TfmUsers users;
        walk(&users, QStringLiteral("user window"));
        TfmSoundRec recorder(form.get());
        walk(&recorder, QStringLiteral("sound recorder"));
        // Every other window the Viewer has made by now, found rather than listed.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // Menus, tooltips and popups are passed over, and so are windows whose class is
            // outside the program's namespace, such as Qt's own helpers.
            if (walked.contains(window) || qobject_cast<QMenu *>(window) || window->windowType() == Qt::ToolTip
                || window->windowType() == Qt::Popup || !QByteArray(window->metaObject()->className()).startsWith("quorelle::"))
                continue;
            walk(window, quorelle::test::widgetPlace(window));
        }
        return found;
    }
};

TEST_F(ViewerLanguageWalk, AProjectFolderFollowsTheUsersLanguageAndAPackedProjectItsOwn)
{
    // The first three projects are not packed and follow the stored language, with "NotSelected"
    // giving Danish. The last two are packed and keep their own: Sprog=dan stays Danish although
    // the user stored "eng".
    const struct
    {
        const char *project;
        const char *sprog;
        Language expected;
        const char *closeItem;
    } cases[] = {
        {"[Project]\nTitel=Dyr\n", "eng", Language::English, "Close"},
        {"[Project]\nTitel=Dyr\n", "dan", Language::Danish, "Luk"},
        {"[Project]\nTitel=Dyr\n", "NotSelected", Language::Danish, "Luk"},
        {"[Projekt]\nPacked=1\nSprog=dan\n", "eng", Language::Danish, "Luk"},
        {"[Projekt]\nPacked=1\nSprog=eng\n", "dan", Language::English, "Close"},
    };
    for (const auto &c : cases) {
        TestProject project(QString::fromUtf8(c.project));
        ASSERT_NO_FATAL_FAILURE(start(project, c.sprog));
        EXPECT_EQ(UILanguage(), c.expected) << c.project << c.sprog;
        EXPECT_EQ(core::UILanguage(), c.expected) << "shared messages follow";
        // The menu window is made anew in each pass and freed at its end, so its captions come
        // from the language of that pass.
        CreateViewerToolsWindow();
        auto *close = viewerWindows().Tools1->findChild<QAction *>(QStringLiteral("Stop1"));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text().trimmed(), QLatin1String(c.closeItem)) << c.project << c.sprog;
        FreeViewerToolsWindow();
    }
}

TEST_F(ViewerLanguageWalk, EveryWindowInEnglishShowsNoDanishAndEveryCaptionFits)
{
    TestProject project(QStringLiteral("[Project]\nTitel=Dyr\n"));
    ASSERT_NO_FATAL_FAILURE(start(project, "eng"));
    ASSERT_EQ(UILanguage(), Language::English);
    const QStringList found = walkEveryWindow(Language::English);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ViewerLanguageWalk, EveryWindowInDanishShowsNoEnglish)
{
    TestProject project(QStringLiteral("[Project]\nTitel=Dyr\n"));
    ASSERT_NO_FATAL_FAILURE(start(project, "dan"));
    ASSERT_EQ(UILanguage(), Language::Danish);
    // The list is not const because the width findings are taken out below. They are known by the
    // " cut: " that walkEveryWindow puts in their text, so the two must stay alike.
    QStringList found = walkEveryWindow(Language::Danish);
    // Danish captions are the program's first, and some are wider than their controls in
    // every release; only the English ones are this check's concern.
    found.erase(std::remove_if(found.begin(), found.end(), [](const QString &f) { return f.contains(QStringLiteral(" cut: ")); }),
                found.end());
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
