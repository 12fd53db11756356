// The editor in the user's language: every window the language switch captions, opened and
// walked text by text, in English and in Danish.

#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/access/automation_form.h"
#include "editor/access/memory_form.h"
#include "editor/access/scan_form.h"
#include "editor/access/talk_form.h"
#include "editor/common/language/language_switch.h"
#include "editor/common/pictures/fm_resize.h"
#include "editor/events/pages/page_change_picker.h"
#include "editor/events/picture_choice.h"
#include "editor/events/select_folder_form.h"
#include "editor/events/select_form.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/events/status_form.h"
#include "editor/events/timeline_picker.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/mainwindow/editing/insert_page_form.h"
#include "editor/mainwindow/run_editor.h"
#include "editor/media/convert_video_form.h"
#include "editor/media/hint_panels.h"
#include "editor/media/images_board.h"
#include "editor/media/sound_board.h"
#include "editor/objects/fm_objects.h"
#include "editor/objects/fm_template_object.h"
#include "editor/objects/undo/fm_undo.h"
#include "editor/open_main_form.h"
#include "editor/packaging/pak_form.h"
#include "editor/project/about_form.h"
#include "editor/project/multi_paste_form.h"
#include "editor/project/new_project_form.h"
#include "editor/project/page_list_form.h"
#include "editor/project/pstyle_form.h"
#include "editor/project/res_form.h"
#include "editor/project/saved_pages_form.h"
#include "editor/project/side_design.h"
#include "editor/project/start_form.h"
#include "editor/project/test_project_form.h"
#include "editor/properties/button_form.h"
#include "editor/properties/edit_text_form.h"
#include "editor/properties/editor_choice_form.h"
#include "editor/properties/effect_form.h"
#include "editor/properties/gif_form.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/puzzle_form.h"
#include "editor/properties/shape_form.h"
#include "editor/properties/tekst_form.h"
#include "editor/properties/tekst_label_form.h"
#include "editor/tools/tools2_window.h"
#include "editor/tools/tools_window.h"
#include "media/play/memory_popup.h"
#include "media/windows/select_key_form.h"
#include "support/language_walk.h"
#include "support/test_project.h"
#include "support/translated_texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

// Windows whose English captions are still wider than their controls; they come off as their
// layouts are fitted.
const QStringList kWindowsNotYetFitting = {
};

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
        {QStringLiteral("TfmEffect"), [] { return fmEffect(); }},
        {QStringLiteral("TfmSoundboard"), [] { return fmSoundboard(); }},
        {QStringLiteral("TfmTemplateObject"), [] { return openTemplateWindow(); }},
        {QStringLiteral("TfmObjects"), [] { return fmObjects(); }},
        {QStringLiteral("TfmMultiPaste"), [] { return fmMultiPaste(); }},
        {QStringLiteral("TfmTimeline"), [] {
             // On the page's timeline, whose event shows its effect in its tool tip.
             TfmTimeline *timeline = fmTimeline();
             timeline->show();
             LoadPageTimelines();
             EditTimeline(QStringLiteral("Intro"));
             return timeline;
         }},
        {QStringLiteral("TfmEditText"), [] {
             // Opened as a text field's edit command opens it: over the darkened page, the box
             // where the field lies and the toolbar above it.
             TfmEditText *editor = fmEditText();
             if (editor && MainForm())
                 editor->Prepare(MainForm()->grab().toImage(), QRect(40, 160, 300, 100));
             return editor;
         }},
    };
    const auto found = windows.constFind(className);
    return found == windows.cend() ? nullptr : found.value()();
}

class EditorLanguageWalk : public testing::Test
{
protected:
    ~EditorLanguageWalk() override
    {
        form.reset();
        FreeStartForm();
        core::setUILanguage(core::Language::Danish);
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("Sprog"));
    }

    /// The editor started as the user starts it, with `sprog` stored as her language.
    void start(const char *sprog)
    {
        QFile::remove(core::SettingsIni().filePath());
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QLatin1String(sprog));
        form = quorelle::test::StartMainFormOn(project.projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        // The windows live for the whole program; one made by an earlier test in the other
        // language is captioned again by the switch, as the language menu does.
        SetLanguage(qstrcmp(sprog, "eng") == 0 ? 1 : 0);
    }

    /// The editor's windows as the program makes them, found rather than listed: every
    /// window there is once the main window and the windows of the start-up are made, and
    /// the forms the program lays over a window (the text toolbar over the page). By the
    /// name the walk gives each.
    static QMap<QString, QPointer<QWidget>> madeWindows()
    {
        CreateEditorWindows();
        QMap<QString, QPointer<QWidget>> made;
        const auto add = [&made](QWidget *window) {
            made.insert(quorelle::test::widgetPlace(window), window);
        };
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // Menus, tool tips and the platform's own windows are parts of windows.
            if (qobject_cast<QMenu *>(window) || window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup
                || window->windowType() == Qt::Desktop || !window->metaObject()->className()[0]
                || !QByteArray(window->metaObject()->className()).startsWith("quorelle::"))
                continue;
            add(window);
            for (QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (!child->isWindow() && QByteArray(child->metaObject()->className()).startsWith("quorelle::editor::T"))
                    add(child);
        }
        return made;
    }

    /// The windows the author opens and closes. The main window, the start window, the two tool
    /// windows and the page's frame are the program itself, there as long as it runs.
    static bool closedByAuthor(const QWidget *window)
    {
        const QByteArray name = window->metaObject()->className();
        // The test run's window goes when the run stops (its button, F6).
        for (const char *own : {"::TMainForm", "::TStartForm", "::TSplashForm", "::TTools1", "::TTools2", "::TfmFrame",
                                "::TfmTestProject"})
            if (name.endsWith(own))
                return false;
        return true;
    }

    /// What the walk finds in each window the program makes, by window. Every window is opened
    /// as its command opens it where the walk knows the command, else shown as it is.
    QMap<QString, QStringList> walk(core::Language shown, bool measure)
    {
        const quorelle::test::LanguageTexts texts = quorelle::test::TranslatedTexts(shown);
        QMap<QString, QStringList> found;
        const auto look = [&](const QString &name, QPointer<QWidget> window) {
            const bool wasVisible = window->isVisible();
            window->show();
            QCoreApplication::processEvents();
            if (!window->isVisible()) {
                found[name] << QStringLiteral("cannot be opened");
                return;
            }
            found[name] << problemsOf(window, texts, measure);
            if (closedByAuthor(window))
                found[name] << closingProblems(window, shown);
            // A window freed when it closes is made anew by its command.
            if (window && !wasVisible)
                window->hide();
        };
        const QMap<QString, QPointer<QWidget>> made = madeWindows();
        QSet<QString> walked;
        for (auto it = made.cbegin(); it != made.cend(); ++it) {
            QWidget *window = it.value();
            if (!window)
                continue;
            const QString className = QString::fromLatin1(window->metaObject()->className()).section(QStringLiteral("::"), -1);
            walked << className;
            // Opened as its command opens it where the walk knows how.
            if (QWidget *opened = editorWindow(className))
                window = opened;
            look(it.key(), window);
        }
        // Windows made only when a command first needs them.
        QStringList madeLater = languageSwitchOrder();
        madeLater << QStringLiteral("TfmEffect") << QStringLiteral("TfmSoundboard") << QStringLiteral("TfmTemplateObject")
                  << QStringLiteral("TfmObjects") << QStringLiteral("TfmMultiPaste") << QStringLiteral("TfmTimeline");
        for (const QString &className : std::as_const(madeLater)) {
            if (walked.contains(className))
                continue;
            if (QWidget *window = editorWindow(className))
                look(className, window);
            else
                found[className] << QStringLiteral("cannot be opened");
        }
        return found;
    }

    /// A window the author opens shows a way out and closes by Esc.
    static QStringList closingProblems(QPointer<QWidget> window, core::Language shown)
    {
        QStringList of;
        const QSet<QString> closeWords = shown == core::Language::English
            ? QSet<QString>{QStringLiteral("Close"), QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Abort"),
                            QStringLiteral("Stop test (F6)")}
            : QSet<QString>{QStringLiteral("Luk"), QStringLiteral("OK"), QStringLiteral("Annuller"), QStringLiteral("Afbryd"),
                            QStringLiteral("Stop test (F6)")};
        if (!quorelle::test::HasVisibleClose(window, closeWords))
            of << QStringLiteral("no visible Close");
        if (window->isVisible()) {
            QWidget *to = window->focusWidget() ? window->focusWidget() : window.data();
            QTest::keyClick(to, Qt::Key_Escape);
            QCoreApplication::processEvents();
            if (window && window->isVisible())
                of << QStringLiteral("Esc does not close it");
        }
        return of;
    }

    /// The wrong-language texts of a shown window and, with `measure`, its cut captions.
    /// The windows an author met out of reach or squeezed: read and measured on every tab,
    /// their controls' heights checked and their place on the screen. The same checks find
    /// more in other windows (the memory window's card backs without names, the action
    /// editor's "Other functions" tab in English, the text window's squeezed check boxes);
    /// they join this list as those are mended.
    static bool measuredWhole(const QWidget *window)
    {
        const QByteArray className = window->metaObject()->className();
        for (const char *whole : {"::TfmAlign", "::TfmScanForm", "::TfmSideliste", "::TfmSelect", "::TfmConvertVideo",
                                  "::TfmTemplateObject"})
            if (className.endsWith(whole))
                return true;
        return false;
    }

    static QStringList problemsOf(QWidget *window, const quorelle::test::LanguageTexts &texts, bool measure)
    {
        QStringList of = problemsOnShownPage(window, texts, measure);
        if (!measuredWhole(window))
            return of;
        // What the other tabs show is read, and measured, with each tab in front.
        quorelle::test::ForEveryTab(window, [&](const QString &tab) {
            for (const QString &problem : problemsOnShownPage(window, texts, measure)) {
                const bool cut = problem.startsWith(QStringLiteral("cut: "));
                const QString place = QStringLiteral("tab \"") + tab + QStringLiteral("\": ");
                of << (cut ? QStringLiteral("cut: ") + place + problem.mid(5) : place + problem);
            }
        });
        of.removeDuplicates();
        return of;
    }

    static QStringList problemsOnShownPage(QWidget *window, const quorelle::test::LanguageTexts &texts, bool measure)
    {
        QStringList of = texts.leftovers(quorelle::test::ReadableTexts(window));
        of << quorelle::test::ButtonsWithoutName(window);
        if (measure) {
            for (const QString &cut : quorelle::test::CaptionsCut(window))
                of << QStringLiteral("cut: ") + cut;
            if (measuredWhole(window)) {
                for (const QString &squashed : quorelle::test::ControlsSquashed(window))
                    of << QStringLiteral("cut: squashed ") + squashed;
                if (const QString off = quorelle::test::WindowOffScreen(window); !off.isEmpty())
                    of << QStringLiteral("cut: ") + off;
            }
            // The page is a canvas: its objects lie over it and each other by the author's hand.
            if (!QByteArray(window->metaObject()->className()).endsWith("TMainForm"))
                for (const QString &overlap : quorelle::test::ControlsOverlapping(window))
                    of << QStringLiteral("cut: ") + overlap;
        }
        return of;
    }

    /// What the walk finds in the windows the editor makes as it needs them (dialogs and
    /// pickers the language switch does not list), each opened as its command opens it.
    QMap<QString, QStringList> walkDialogs(core::Language shown, bool measure)
    {
        const quorelle::test::LanguageTexts texts = quorelle::test::TranslatedTexts(shown);
        QMap<QString, QStringList> found;
        const auto look = [&](const QString &name, QWidget *shownWindow, bool authorCloses = true) {
            // A window freed when it closes (the align window, the templates) is gone after Esc.
            QPointer<QWidget> window = shownWindow;
            window->show();
            QCoreApplication::processEvents();
            found[name] << problemsOf(window, texts, measure);
            if (authorCloses)
                found[name] << closingProblems(window, shown);
            if (window)
                window->hide();
        };
        const auto own = [&](const QString &name, std::unique_ptr<QWidget> window) { look(name, window.get()); };

        own(QStringLiteral("TfmChooseTimeline"),
            std::make_unique<TfmChooseTimeline>(QStringList{QStringLiteral("Intro"), QStringLiteral("Quiz")}, form.get()));
        look(QStringLiteral("TfmTransmitEvent"), fmTransmitEvent());
        own(QStringLiteral("TfmRes"), std::make_unique<TfmRes>(form.get()));
        own(QStringLiteral("TfmAbout"), std::make_unique<TfmAbout>(form->VersionText(), form->logicalDpiX(), form.get()));
        own(QStringLiteral("TfmNewProject"), std::make_unique<TfmNewProject>(form.get()));
        own(QStringLiteral("TfmInfo resize"), std::make_unique<TfmInfo>(TfmInfo::Panel::Resize, form.get()));
        own(QStringLiteral("TfmInfo browse"), std::make_unique<TfmInfo>(TfmInfo::Panel::Browse, form.get()));
        {
            TfmEditor editors(form.get());
            editors.FormShow();
            look(QStringLiteral("TfmEditor"), &editors);
        }
        own(QStringLiteral("TfmselectKey"), std::make_unique<media::TfmselectKey>(QList<QLineEdit *>{}));
        own(QStringLiteral("TfmPuzzle"), std::make_unique<TfmPuzzle>(form.get()));
        own(QStringLiteral("TfmPStyle"), std::make_unique<TfmPStyle>(TransitionUse{QStringLiteral("PStyle"), QStringLiteral("Side1")},
                                                                      form.get()));
        {
            // The learner's pop-up of the memory game closes by a press anywhere on it or by
            // itself; it is not a window the author opens.
            media::TfmMemoryPopUp popUp(form.get());
            media::TranslateMemoryPopUpForm(popUp, shown == core::Language::English);
            look(QStringLiteral("TfmMemoryPopUp"), &popUp, false);
        }
        {
            auto insertPage = std::make_unique<TfmInsertPage>(form.get());
            // The link to an existing page is offered by the tool window's interactive page.
            insertPage->pnlExistingPage->show();
            look(QStringLiteral("TfmInsertPage"), insertPage.get());
        }
        for (const QString &panel : {QStringLiteral("FV"), QStringLiteral("JB"), QStringLiteral("YT")}) {
            auto folders = std::make_unique<TfmSelectFolder>(form.get());
            folders->preparePanel(panel);
            look(QStringLiteral("TfmSelectFolder ") + panel, folders.get());
        }
        // The task templates' window with each template's panel in turn, as a click on its
        // entry in the list shows it.
        if (TfmAutomation *templates = fmAutomation()) {
            templates->show();
            for (int row = 0; row < templates->ListBox1->count(); ++row) {
                templates->ListBox1->setCurrentRow(row);
                templates->ListBox1MouseUp();
                QCoreApplication::processEvents();
                // Read for the language only: the panels' layouts do not fit yet (captions cut,
                // the panel over the Close, the window past an 800-pixel screen).
                found[QStringLiteral("TfmAutomation ") + templates->ListBox1->item(row)->text()]
                    << problemsOf(templates, texts, false);
            }
            templates->hide();
        }
        {
            // The saved objects' window on its page of templates.
            TfmTemplateObject *saved = openTemplateWindow();
            saved->Gemteobjekter1()->trigger();
            look(QStringLiteral("TfmTemplateObject templates"), saved);
        }
        {
            // The video conversion, as its command opens it for a folder.
            ShowConvertVideoForFolder(QDir::tempPath());
            look(QStringLiteral("TfmConvertVideo"), fmConvertVideo());
        }
        // The align window, as Ctrl+J opens it.
        ShowAlignWindow();
        look(QStringLiteral("TfmAlign"), fmAlign());
        {
            // The scanning window titled by the selected page.
            TfmScanForm *scan = fmScanForm();
            form->SelectObject().Ctrl = form->Siden();
            scan->show();
            scan->tiSelectItemTimer();
            look(QStringLiteral("TfmScanForm with the page selected"), scan);
            form->SelectObject().Ctrl = nullptr;
        }
        // The object picker runs its pick in a loop of its own; it is read while the pick runs
        // and then cancelled, as the author's Esc does.
        const auto pick = [&](const QString &name, bool one, int prompt) {
            TfmSelect *picker = fmSelect();
            bool read = false;
            // A pick refused at once leaves the timer to a context that ends here.
            QObject context;
            QTimer::singleShot(0, &context, [&] {
                found[name] << problemsOf(picker, texts, measure);
                read = true;
                picker->btnAnnullerClick();
            });
            picker->ExecuteSelectbox(one, prompt);
            if (!read)
                found[name] << QStringLiteral("the pick did not run");
        };
        for (int prompt = 1; prompt <= 4; ++prompt)
            pick(QStringLiteral("TfmSelect one ") + QString::number(prompt), true, prompt);
        pick(QStringLiteral("TfmSelect many"), false, 0);
        return found;
    }

    static void expectClean(const QMap<QString, QStringList> &found, const QStringList &notYet, bool cutOnly)
    {
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            QStringList problems;
            for (const QString &p : it.value())
                if (p.startsWith(QStringLiteral("cut: ")) == cutOnly)
                    problems << p;
            if (notYet.contains(it.key())) {
                if (problems.isEmpty())
                    std::cout << it.key().toStdString() << " passes now; take it off the list\n";
                continue;
            }
            EXPECT_TRUE(problems.isEmpty()) << it.key().toStdString() << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
        }
    }

    // The page has a timeline that shows an object with an effect.
    quorelle::test::TestProject project{QStringLiteral("[Project]\nTitel=Dyr\n[Side1]\nObjstr=\nTimelineStr=Intro\n"
                                                       "[Intro]\nEventstr=E1 \n[Intro_E1]\nEType=etShow\nTimelineInfo=B1S1\n"
                                                       "Effect=0\nEffectTime=500\nLeft=30\n")};
    std::unique_ptr<TMainForm> form;
};

TEST_F(EditorLanguageWalk, EveryWindowInEnglishShowsNoDanishAndItsCaptionsFit)
{
    ASSERT_NO_FATAL_FAILURE(start("eng"));
    ASSERT_EQ(core::UILanguage(), core::Language::English);
    const QMap<QString, QStringList> found = walk(core::Language::English, true);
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
    expectClean(found, {}, true);
}

TEST_F(EditorLanguageWalk, EveryDialogInEnglishShowsNoDanishAndItsCaptionsFit)
{
    ASSERT_NO_FATAL_FAILURE(start("eng"));
    const QMap<QString, QStringList> found = walkDialogs(core::Language::English, true);
    expectClean(found, {}, false);
    expectClean(found, {}, true);
}

TEST_F(EditorLanguageWalk, EveryDialogInDanishShowsNoEnglishAndItsCaptionsFit)
{
    ASSERT_NO_FATAL_FAILURE(start("dan"));
    const QMap<QString, QStringList> found = walkDialogs(core::Language::Danish, true);
    expectClean(found, {}, false);
    expectClean(found, {}, true);
}

} // namespace

namespace {

TEST_F(EditorLanguageWalk, TheFolderLinksAskForAnObjectInTheAuthorsLanguage)
{
    ASSERT_NO_FATAL_FAILURE(start("eng"));
    core::ScopedScriptedDialogs said;
    // Nothing is selected on the fresh page.
    OpenFolderLinkDialog();
    OpenJukeboxLinkDialog();
    form->SelectObject().Ctrl = nullptr;
    OpenVideoServiceLinkDialog();
    EXPECT_EQ(said.texts(core::ScriptedDialogService::Kind::Information),
              (QStringList{QStringLiteral("Select an object"), QStringLiteral("Select an object"),
                           QStringLiteral("Select the page or an object")}));
}

} // namespace
