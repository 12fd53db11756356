// Every window the editor makes answers F1 and its "?" with the manual's section about itself:
// the table of windows has a row for each window class of the editor and of the media windows
// its test mode opens, each row's section is in the manual in both languages, and F1 pressed in
// each window the editor can make opens that section, not the contents page.

#include "core/base/scripted_dialog_service.h"
#include "core/help/context_help.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/access/automation_form.h"
#include "editor/access/crossword_form.h"
#include "editor/access/memory_form.h"
#include "editor/common/language/language_switch.h"
#include "editor/common/windows/window_help.h"
#include "editor/events/pages/page_change_picker.h"
#include "editor/events/pages/slideshow.h"
#include "editor/events/picture_choice.h"
#include "editor/events/select_folder_form.h"
#include "editor/events/select_form.h"
#include "editor/events/timeline_picker.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/mainwindow/editing/insert_page_form.h"
#include "editor/mainwindow/run_editor.h"
#include "editor/media/auto_open_form.h"
#include "editor/media/convert_video_form.h"
#include "editor/media/hint_panels.h"
#include "editor/media/images_board.h"
#include "editor/media/sound_board.h"
#include "editor/objects/fm_objects.h"
#include "editor/objects/fm_template_object.h"
#include "editor/open_main_form.h"
#include "editor/packaging/pak_form.h"
#include "editor/packaging/update_pack_form.h"
#include "editor/project/about_form.h"
#include "editor/project/grid_form.h"
#include "editor/project/multi_paste_form.h"
#include "editor/project/new_project_form.h"
#include "editor/project/print_form.h"
#include "editor/project/pstyle_form.h"
#include "editor/project/random_page_form.h"
#include "editor/project/res_form.h"
#include "editor/project/start_form.h"
#include "editor/properties/editor_choice_form.h"
#include "editor/properties/effect_form.h"
#include "editor/properties/puzzle_form.h"
#include "editor/properties/shape_form.h"
#include "editor/properties/symbols_form.h"
#include "media/play/memory_popup.h"
#include "media/windows/image_display.h"
#include "media/windows/popup_window.h"
#include "media/windows/select_key_form.h"
#include "support/file_opener.h"
#include "support/language_walk.h"
#include "support/test_project.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

/// Classes of the two folders that are parts of windows, never windows of their own.
const QStringList kNotWindows = {
    QStringLiteral("TZelbutton"), QStringLiteral("TimeRuler"), QStringLiteral("TransitionOverlay"),
};

QString manualFolder(const char *language)
{
    return QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/help/") + QLatin1String(language) + QLatin1Char('/');
}

/// True when the manual in that language has the section ("page" or "page#anchor").
bool manualHas(const QString &section, const char *language)
{
    QFile page(manualFolder(language) + section.section(QLatin1Char('#'), 0, 0) + QStringLiteral(".html"));
    if (!page.open(QIODevice::ReadOnly))
        return false;
    const QString anchor = section.section(QLatin1Char('#'), 1);
    return anchor.isEmpty() || page.readAll().contains(QByteArray("id=\"") + anchor.toUtf8() + '"');
}

/// The window classes the sources of the editor and of the shared media windows declare.
QStringList windowClassesInSources()
{
    const QRegularExpression declared(
        QStringLiteral("class (T[A-Za-z0-9_]+) (?:final )?: public (?:QDialog|QWidget|QFrame|QMainWindow|VideoServiceForm)\\b"));
    QStringList found;
    for (const char *folder : {"src/editor", "src/media"}) {
        QDirIterator it(QStringLiteral(QUORELLE_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile header(it.next());
            if (!header.open(QIODevice::ReadOnly))
                continue;
            for (auto match = declared.globalMatch(QString::fromUtf8(header.readAll())); match.hasNext();)
                found << match.next().captured(1);
        }
    }
    found.removeDuplicates();
    return found;
}

QString classNameOf(const QWidget *window)
{
    return QString::fromLatin1(window->metaObject()->className()).section(QStringLiteral("::"), -1);
}

TEST(WindowHelpRows, EveryWindowClassHasARowWhoseSectionIsInBothManuals)
{
    const QStringList classes = windowClassesInSources();
    ASSERT_GE(classes.size(), 60) << "the sources were read";
    for (const QString &className : classes) {
        if (kNotWindows.contains(className))
            continue;
        const std::optional<WindowHelpPlace> row = WindowHelpRowOf(className);
        EXPECT_TRUE(row.has_value()) << className.toStdString() << " has no row in the table of windows";
        if (!row)
            continue;
        for (const char *language : {"en", "da"})
            EXPECT_TRUE(manualHas(row->manualSection, language))
                << className.toStdString() << ": the " << language << " manual has no section " << row->manualSection.toStdString();
    }
}

class WindowHelpF1 : public testing::Test
{
protected:
    ~WindowHelpF1() override
    {
        for (QPointer<QWidget> &made : m_own)
            delete made.data();
        form.reset();
        FreeStartForm();
        core::setUILanguage(core::Language::Danish);
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("Sprog"));
    }

    void SetUp() override
    {
        form = quorelle::test::StartMainFormOn(project.projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        SetLanguage(1);
        CreateEditorWindows();
    }

    /// A window the test makes itself, freed with the test.
    template <typename W>
    W *own(W *window)
    {
        m_own << window;
        return window;
    }

    /// The windows the editor makes, each as its command makes it, by the name the check gives it.
    QList<std::pair<QString, std::function<QWidget *()>>> windows()
    {
        QWidget *main = form.get();
        QList<std::pair<QString, std::function<QWidget *()>>> list = {
            {QStringLiteral("TfmChooseTimeline"), [=] { return own(new TfmChooseTimeline({QStringLiteral("Intro")}, main)); }},
            {QStringLiteral("TfmTransmitEvent"), [] { return fmTransmitEvent(); }},
            {QStringLiteral("TfmTimeEvents"), [] { return fmTimeEvents(); }},
            {QStringLiteral("TfmTimeline"), [] { return fmTimeline(); }},
            {QStringLiteral("TfmRes"), [=] { return own(new TfmRes(main)); }},
            {QStringLiteral("TfmAbout"), [=] { return own(new TfmAbout(form->VersionText(), form->logicalDpiX(), main)); }},
            {QStringLiteral("TfmNewProject"), [=] { return own(new TfmNewProject(main)); }},
            {QStringLiteral("TfmInfo"), [=] { return own(new TfmInfo(TfmInfo::Panel::Resize, main)); }},
            {QStringLiteral("TfmEditor"), [=] { return own(new TfmEditor(main)); }},
            {QStringLiteral("TfmselectKey"), [=] { return own(new media::TfmselectKey(QList<QLineEdit *>{})); }},
            {QStringLiteral("TfmPuzzle"), [=] { return own(new TfmPuzzle(main)); }},
            {QStringLiteral("TfmPStyle"),
             [=] { return own(new TfmPStyle(TransitionUse{QStringLiteral("PStyle"), QStringLiteral("Side1")}, main)); }},
            {QStringLiteral("TfmMemoryPopUp"), [=] { return own(new media::TfmMemoryPopUp(main)); }},
            {QStringLiteral("TfmInsertPage"), [=] { return own(new TfmInsertPage(main)); }},
            {QStringLiteral("TfmAutomation"), [] { return fmAutomation(); }},
            {QStringLiteral("TfmTemplateObject"), [] { return openTemplateWindow(); }},
            {QStringLiteral("TfmConvertVideo"), [] {
                 ShowConvertVideoForFolder(QDir::tempPath());
                 return fmConvertVideo();
             }},
            {QStringLiteral("TfmAlign"), [] {
                 ShowAlignWindow();
                 return fmAlign();
             }},
            {QStringLiteral("TfmEffect"), [] { return fmEffect(); }},
            {QStringLiteral("TfmSoundboard"), [] { return fmSoundboard(); }},
            {QStringLiteral("TfmObjects"), [] { return fmObjects(); }},
            {QStringLiteral("TfmMultiPaste"), [] { return fmMultiPaste(); }},
            {QStringLiteral("TfmGrid"), [] { return fmGrid(); }},
            {QStringLiteral("TfmRandomPage"), [] { return fmRandomPage(); }},
            {QStringLiteral("TfmUpdatePack"), [=] { return own(new TfmUpdatePack(main)); }},
            {QStringLiteral("TfmPrint"), [] { return fmPrint(); }},
            {QStringLiteral("TfmLup"), [=] { return own(new TfmLup(main)); }},
            {QStringLiteral("TfmDisplay"), [=] { return own(new TfmDisplay(main)); }},
            {QStringLiteral("TfmCrossword"), [] { return fmCrossword(); }},
            {QStringLiteral("TfmSymbols"), [] { return fmSymbols(); }},
            {QStringLiteral("TfmAutoOpen"), [] { return fmAutoOpen(); }},
            {QStringLiteral("TfmShape"), [] { return fmShape(); }},
            {QStringLiteral("TfmValg"), [] {
                 ShowPictureChoice();
                 return fmValg();
             }},
            {QStringLiteral("TfmSelect"), [] { return fmSelect(); }},
            {QStringLiteral("TfmPak"), [] { return fmPak(); }},
            {QStringLiteral("TfmPopUp"), [=] { return own(new media::TfmPopUp()); }},
            {QStringLiteral("TfmImageDisplay"), [=] { return own(new media::TfmImageDisplay()); }},
        };
        for (const char *panel : {"FV", "JB", "YT"}) {
            list.append({QStringLiteral("TfmSelectFolder ") + QLatin1String(panel), [=] {
                             auto *links = own(new TfmSelectFolder(main));
                             links->preparePanel(QLatin1String(panel));
                             return links;
                         }});
        }
        return list;
    }

    /// The manual's page and anchor (language folder, file and "#anchor") an address names.
    static QString placeOf(const QUrl &url)
    {
        const QString page = url.toLocalFile().section(QLatin1Char('/'), -2);
        return url.hasFragment() ? page + QLatin1Char('#') + url.fragment() : page;
    }
    static QString placeOf(const QString &section)
    {
        const QString page = section.section(QLatin1Char('#'), 0, 0), anchor = section.section(QLatin1Char('#'), 1);
        return QStringLiteral("en/") + page + QStringLiteral(".html") + (anchor.isEmpty() ? QString() : QLatin1Char('#') + anchor);
    }

    /// What the desktop was asked to open while `press` ran: one page of the manual.
    QString openedBy(const std::function<void()> &press)
    {
        quorelle::test::FileOpener files;
        press();
        QCoreApplication::processEvents();
        if (files.opened.size() != 1)
            return QStringLiteral("%1 pages opened").arg(files.opened.size());
        return placeOf(files.opened.front());
    }

    quorelle::test::TestProject project{QStringLiteral("[Project]\nTitel=Dyr\n[Side1]\nObjstr=\nTimelineStr=Intro\n[Intro]\nEventstr=\n")};
    std::unique_ptr<TMainForm> form;
    core::ScopedScriptedDialogs said;

private:
    QList<QPointer<QWidget>> m_own;
};

/// The sections a window's "?" buttons open besides its own: the action editor's tabs and the
/// templates' panels each have one, and the start window's "?" opens the manual's contents, as
/// the manual says.
bool questionMarkMayOpen(const QString &className, const QString &place)
{
    const QString page = place.section(QLatin1Char('#'), 0, 0);
    if (className == QLatin1String("TStartForm") || className == QLatin1String("TfmNewProject"))
        return place == QLatin1String("en/index.html");
    if (className == QLatin1String("TfmStatus"))
        return page == QLatin1String("en/actions.html");
    if (className == QLatin1String("TfmAutomation"))
        return page == QLatin1String("en/templates.html");
    return false;
}

TEST_F(WindowHelpF1, F1AndEveryQuestionMarkOfEveryWindowOpenItsOwnSection)
{
    QSet<QString> checked;
    const auto check = [&](const QString &name, QPointer<QWidget> window) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(window) << "cannot be made";
        window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window && window->isVisible()) << "cannot be opened";
        const QString className = classNameOf(window);
        checked << className;
        const std::optional<WindowHelpPlace> row = WindowHelpRowOf(className);
        ASSERT_TRUE(row.has_value()) << className.toStdString() << " has no row in the table of windows";
        // A window that shows one of several subjects names the one shown.
        const QString section = window->property(kWindowHelpSection).toString().isEmpty()
            ? row->manualSection
            : window->property(kWindowHelpSection).toString();
        const QString expected = placeOf(section);
        // The page's window and the tool windows answer F1 by their "Help" command, a short cut of
        // the window in front.
        window->activateWindow();
        QCoreApplication::processEvents();
        QWidget *focus = window->focusWidget() ? window->focusWidget() : window.data();
        EXPECT_EQ(openedBy([&] { QTest::keyClick(focus, Qt::Key_F1); }), expected) << "F1";
        // Each "?" on each of the window's tabs.
        const auto pressQuestionMarks = [&] {
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                if (!button->isVisibleTo(window) || button->text() != QLatin1String("?"))
                    continue;
                const QString opened = openedBy([&] { QTest::mouseClick(button, Qt::LeftButton); });
                // The tool window's help pointer waits for the button it is to tell of.
                while (QApplication::overrideCursor())
                    QApplication::restoreOverrideCursor();
                // A "?" that is not a help button (a random page's, a hint's) opens no page.
                const bool help = button->accessibleName() == QLatin1String("Help") || button->toolTip() == QLatin1String("Help");
                if (!help && opened == QLatin1String("0 pages opened"))
                    continue;
                EXPECT_TRUE(opened == expected || questionMarkMayOpen(className, opened))
                    << "\"?\" " << button->objectName().toStdString() << " opens " << opened.toStdString() << ", not "
                    << expected.toStdString();
                window->show();
            }
        };
        pressQuestionMarks();
        quorelle::test::ForEveryTab(window, [&](const QString &) { pressQuestionMarks(); });
        if (window)
            window->hide();
    };
    // Every window there is once the editor has started, then each the commands make.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu *>(window) || window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup
            || window->windowType() == Qt::Desktop || !QByteArray(window->metaObject()->className()).startsWith("quorelle::"))
            continue;
        // The page's own window and the two tool windows have their own "Help" on F1.
        check(classNameOf(window), window);
    }
    for (const auto &[name, make] : windows())
        check(name, make());
    // Every window made on the way (dialogs, pickers) is known to the table too.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!QByteArray(window->metaObject()->className()).startsWith("quorelle::") || qobject_cast<QMenu *>(window))
            continue;
        EXPECT_TRUE(WindowHelpRowOf(classNameOf(window)).has_value()) << classNameOf(window).toStdString() << " has no row";
    }
    EXPECT_GE(checked.size(), 50) << "the windows were made";
}

} // namespace
