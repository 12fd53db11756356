// The help commands of the windows an author meets first, pressed as the author presses them:
// each opens its page of the manual shipped with the programs, in the interface's language.

#include "editor/events/page_display_fixture.h"

#include "controls/services/widget_dialog_service.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/access/automation_form.h"
#include "editor/access/crossword_form.h"
#include "editor/access/memory_form.h"
#include "editor/access/task_template_panels.h"
#include "editor/common/language/language_switch.h"
#include "editor/events/select_folder_form.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/events/timelines/timelines.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/packaging/pak_form.h"
#include "editor/project/start_form.h"
#include "editor/properties/button_form.h"
#include "editor/properties/editor_choice_form.h"
#include "editor/properties/tekst_label_form.h"
#include "editor/tools/tools_window.h"
#include "support/file_opener.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace quorelle::test {
namespace {

class HelpOpeners : public PageDisplay
{
protected:
    void SetUp() override
    {
        PageDisplay::SetUp();
        open();
        show(1);
    }
    void TearDown() override
    {
        if (editor::TfmTimeline *timeline = editor::fmTimelineIfMade())
            timeline->hide();
        editor::fmCrossword()->hide();
        editor::StartForm()->hide();
        editor::SetLanguage(0);
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("Sprog"));
        PageDisplay::TearDown();
    }

    /// What the desktop was asked to open while `press` ran: exactly one page of the shipped
    /// manual, which exists, and no message instead.
    QUrl openedBy(const std::function<void()> &press)
    {
        FileOpener files;
        press();
        QCoreApplication::processEvents();
        EXPECT_TRUE(messages.texts(Kind::Information).isEmpty()) << messages.texts(Kind::Information).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(files.opened.size(), 1);
        if (files.opened.isEmpty())
            return QUrl();
        const QUrl url = files.opened.front();
        EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile()) << url.toString().toStdString();
        return url;
    }
};

/// The manual's page (its language folder and file) and the anchor an opened address names.
QString pageOf(const QUrl &url)
{
    const QString file = url.toLocalFile();
    const QString page = file.section(QLatin1Char('/'), -2);
    return url.hasFragment() ? page + QLatin1Char('#') + url.fragment() : page;
}

/// Clicks `item` of the menu that `button` opens, once the menu is up.
void clickMenuItem(QToolButton *button, QAction *item)
{
    bool clicked = false;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        clicked = true;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(clicked);
}

TEST_F(HelpOpeners, EachWindowsHelpOpensItsManualPageInTheInterfacesLanguage)
{
    const struct
    {
        int language; // as the Settings menu sets it: 0 Danish, 1 English
        const char *folder;
    } languages[] = {{1, "en"}, {0, "da"}};
    for (const auto &l : languages) {
        SCOPED_TRACE(l.folder);
        editor::SetLanguage(l.language);
        const QString in = QLatin1String(l.folder) + QLatin1Char('/');

        // F1 on the page: the main window's "Help".
        form->activateWindow();
        EXPECT_EQ(pageOf(openedBy([&] { QTest::keyClick(form->Siden(), Qt::Key_F1); })), in + QStringLiteral("index.html"));

        // The crossword builder's "?".
        editor::TfmCrossword *crossword = editor::fmCrossword();
        crossword->show();
        EXPECT_EQ(pageOf(openedBy([&] { QTest::mouseClick(crossword->SpeedButton2, Qt::LeftButton); })),
                  in + QStringLiteral("templates.html#crossword"));
        crossword->hide();

        // The timeline window's menu, its last item "Help".
        editor::TfmTimeline *timeline = editor::fmTimeline();
        timeline->show();
        EXPECT_EQ(timeline->Hjlp1->text(), l.language == 1 ? QStringLiteral("Help") : QStringLiteral("Hjælp"));
        EXPECT_EQ(pageOf(openedBy([&] { clickMenuItem(timeline->cbExecute, timeline->Hjlp1); })), in + QStringLiteral("timelines.html"));
        timeline->hide();

        // The start window's "?".
        editor::TStartForm *start = editor::StartForm();
        start->show();
        EXPECT_EQ(pageOf(openedBy([&] { QTest::mouseClick(start->btnInfo, Qt::LeftButton); })), in + QStringLiteral("index.html"));
        start->hide();
    }
}

// F1 in the box that names a new timeline opened the manual's contents: the boxes stand over
// the main window, and the help followed the window below. A box's help is that of the
// window that asked it.
TEST_F(HelpOpeners, F1InTheBoxThatNamesANewTimelineOpensTheTimelinesSection)
{
    editor::SetLanguage(1);
    editor::TfmTimeline *timeline = editor::fmTimeline();
    timeline->show();
    // The author's click on the window's menu makes it the active window.
    QApplication::setActiveWindow(timeline);
    controls::WidgetDialogService boxes(form.get());
    core::setDialogService(&boxes);
    FileOpener files;
    QString asked;
    QTimer poll;
    int polls = 0;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (++polls > 5000)
                poll.stop();
            return;
        }
        poll.stop();
        asked = box->labelText();
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_F1);
        box->reject();
    });
    poll.start();
    timeline->Opretnytidslinie1->trigger();
    core::setDialogService(&messages);
    ASSERT_FALSE(asked.isEmpty()) << "the name was asked";
    ASSERT_EQ(files.opened.size(), 1);
    EXPECT_EQ(pageOf(files.opened.front()), QStringLiteral("en/timelines.html"));
    timeline->hide();
}

/// True when the page an address names has the anchor it names.
bool hasAnchor(const QUrl &url)
{
    QFile page(url.toLocalFile());
    if (!page.open(QIODevice::ReadOnly))
        return false;
    return !url.hasFragment() || page.readAll().contains(QByteArray("id=\"") + url.fragment().toUtf8() + '"');
}

/// F1 pressed where the focus is in a window, as the author presses it.
void pressF1In(QWidget *window)
{
    QWidget *focus = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_F1);
}

/// The template of the given English name in the Auto functions list, chosen as a click does.
void chooseTemplate(editor::TfmAutomation *templates, const QString &name)
{
    const QList<QListWidgetItem *> found = templates->ListBox1->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    templates->ListBox1->setCurrentItem(found.front());
    templates->ListBox1MouseUp();
}

// Each window's F1 and its "?" open the manual's section about that window, not a neighbour's;
// the template window's "?" stays, and follows the template shown.
TEST_F(HelpOpeners, F1AndTheQuestionMarkOfEachWindowOpenTheSectionAboutIt)
{
    editor::SetLanguage(1);
    const auto both = [&](QWidget *window, QAbstractButton *questionMark, const char *section) {
        SCOPED_TRACE(window->metaObject()->className());
        window->show();
        QCoreApplication::processEvents();
        const QString expected = QStringLiteral("en/") + QLatin1String(section);
        const QUrl opened = openedBy([&] { pressF1In(window); });
        EXPECT_EQ(pageOf(opened), expected) << "F1";
        EXPECT_TRUE(hasAnchor(opened)) << opened.toString().toStdString();
        if (questionMark) {
            EXPECT_TRUE(questionMark->isVisible());
            EXPECT_EQ(pageOf(openedBy([&] { QTest::mouseClick(questionMark, Qt::LeftButton); })), expected) << "?";
        }
        window->hide();
    };
    both(editor::fmTimeline(), nullptr, "timelines.html");
    both(editor::fmTekstLabel(), editor::fmTekstLabel()->imgInfo, "objects.html#bubbles");
    both(editor::fmButton(), editor::fmButton()->findChild<QAbstractButton *>(QStringLiteral("btnWindowHelp")),
         "objects.html#buttons");
    both(editor::fmMemory(), editor::fmMemory()->findChild<QAbstractButton *>(QStringLiteral("btnWindowHelp")),
         "templates.html#memory");
    {
        // Its "?" showed an old hint about exe files instead.
        editor::TfmEditor programs(form.get());
        both(&programs, programs.btnInfo, "objects.html#pictures");
    }
    editor::ShowAlignWindow();
    both(editor::fmAlign(), editor::fmAlign()->findChild<QAbstractButton *>(QStringLiteral("btnWindowHelp")),
         "objects.html#align");
    {
        editor::TfmSelectFolder links(form.get());
        links.preparePanel(QStringLiteral("YT"));
        links.show();
        EXPECT_EQ(pageOf(openedBy([&] { QTest::mouseClick(links.SpeedButton5, Qt::LeftButton); })),
                  QStringLiteral("en/actions.html#links"));
    }

    editor::TfmAutomation *templates = editor::fmAutomation();
    templates->show();
    both(templates, templates->SpeedButton15, "templates.html#automation");
    templates->show();
    const struct {
        const char *entry;
        const char *section;
    } chosen[] = {
        {"Memory games", "templates.html#memory"},
        {"Crosswords", "templates.html#crossword"},
        {"Click and spell", "templates.html#spell"},
        {"Drag and drop objects", "templates.html#drag-drop"},
    };
    for (const auto &c : chosen) {
        ASSERT_NO_FATAL_FAILURE(chooseTemplate(templates, QLatin1String(c.entry)));
        both(templates, templates->SpeedButton15, c.section);
        templates->show();
    }
    // The drop template's example is the manual's when the maker has no site.
    chooseTemplate(templates, QStringLiteral("Drag and drop objects"));
    EXPECT_EQ(pageOf(openedBy([&] { QTest::mouseClick(templates->DragDrop->Label12, Qt::LeftButton); })),
              QStringLiteral("en/templates.html#drag-drop"));
    templates->hide();
}

// "Read about HTML" in the pack window opens the manual's section on HTML packages, and the
// window stays with what the author chose in it.
TEST_F(HelpOpeners, ThePackWindowsReadAboutHtmlOpensTheManualsSectionAndKeepsTheWindow)
{
    editor::SetLanguage(1);
    editor::TfmPak *pack = editor::fmPak();
    pack->show();
    QTest::mouseClick(pack->cbWeb, Qt::LeftButton);
    ASSERT_TRUE(pack->cbWeb->isChecked());
    pack->cbScale->setChecked(false);
    ASSERT_TRUE(pack->Label3->isVisible()) << "the HTML choice shows it";
    EXPECT_EQ(pageOf(openedBy([&] { QTest::mouseClick(pack->Label3, Qt::LeftButton); })),
              QStringLiteral("en/packing.html#html"));
    EXPECT_TRUE(pack->isVisible()) << "the pack window stays open";
    EXPECT_TRUE(pack->cbWeb->isChecked()) << "with the HTML package chosen";
    EXPECT_FALSE(pack->cbScale->isChecked());
    EXPECT_TRUE(pack->btnStartPak->isEnabled());
    pack->hide();
}

/// The ticks of the tool window's language items as the author sees them when the "Settings"
/// menu opens: Danish, English.
std::pair<bool, bool> languageTicksShown()
{
    editor::TTools1 *tools = editor::Tools1();
    auto *settings = tools->MainMenu1->findChild<QMenu *>(QStringLiteral("Indstillinger1"));
    EXPECT_NE(settings, nullptr);
    if (!settings)
        return {false, false};
    settings->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    const std::pair<bool, bool> ticks{tools->Dansk1->isChecked(), tools->Engelsk1->isChecked()};
    settings->close();
    return ticks;
}

TEST_F(HelpOpeners, TheSettingsMenuTicksTheLanguageChosenOnTheStartWindow)
{
    editor::TStartForm *start = editor::StartForm();
    start->show();
    QTest::mouseClick(start->btnUK, Qt::LeftButton);
    EXPECT_EQ(languageTicksShown(), std::make_pair(false, true)) << "after English";
    QTest::mouseClick(start->btnDk, Qt::LeftButton);
    EXPECT_EQ(languageTicksShown(), std::make_pair(true, false)) << "after Dansk";
    start->hide();
}

} // namespace
} // namespace quorelle::test
