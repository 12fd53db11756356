// The main tool window on the real main window: the insert commands through its buttons
// with scripted file dialogs, the test group, the edit-mode shortcuts and the page-name box.

#include "core/base/scripted_dialog_service.h"
#include "core/base/viewer_command_line.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/object_menus.h"
#include "editor/mainwindow/mode_switch.h"
#include "editor/open_main_form.h"
#include "editor/project/page_list_form.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/side_design.h"
#include "editor/project/tool_window_fixture.h"
#include "editor/tools/tools_window.h"
#include "platform/timer.h"
#include "support/language_walk.h"
#include "support/manual_clock_scope.h"
#include "support/status_check.h"
#include "support/test_project.h"
#include "support/tiny_gif.h"
#include "support/waiting_clock_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quorelle;
using editor::TTools1;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Only pages 1 and 4 exist although MaxSidetal is 4, so a page's number and its place in the list
// differ: page 4 is the second page. The fixture passes the matching list {1, 4}.
const char *kToolsProject = R"([ScreenRes]
Height=480
Width=640
[Siden]
MaxSidetal=4
1=Side1
4=Side4
[Side1]
[Side4]
)";

const QString kToolsNotInEditMode = QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"");

// Reads the names from the open project's Objstr, a list parted by blanks: "B1S1 Q1S1" gives two
// names. Skipping empty parts matters, since an empty or absent Objstr would otherwise give one
// empty name, and the tests that expect no objects would fail.
QStringList toolsPageObjects(editor::TMainForm &form)
{
    return form.ProjectIni().readString(QStringLiteral("Side%1").arg(form.CurrentPage()), QStringLiteral("Objstr"), QString())
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Opens the editor on the project above for every test and supplies real files in a folder of its
// own, which the tests hand to the scripted file dialogs as the author's choice.
class ToolsWindow : public test::ToolWindowFixture
{
protected:
    ToolsWindow()
        : ToolWindowFixture(QString::fromUtf8(kToolsProject), {1, 4})
    {
        openEditor();
    }
    ~ToolsWindow() override
    {
        tools->hide();
        // setChecked() alone does not run what a mouse release on the box runs, so the handler is
        // called after it. Some tests end with the box ticked; this takes the viewer choice back
        // before the form goes.
        tools->cbTestInViewer->setChecked(false);
        tools->cbTestInViewerMouseUp();
        form.reset();
    }

    // Writes the bytes into the sources folder and gives back the full path. The file is closed
    // when the function returns, so its content is complete before a dialog answer names it.
    QString sourceFile(const QString &name, const QByteArray &content)
    {
        const QString path = sources.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    QString gifFile(const QString &name)
    {
        return sourceFile(name, test::OnePixelGif());
    }
    // Makes a real picture of 40 by 30 pixels. save() picks the format from the suffix, so the
    // name must end in one that Qt can write.
    QString pngFile(const QString &name)
    {
        const QString path = sources.filePath(name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::green);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The default "-" marks a key that was never stored, which a default of an empty string could
    // not tell from a stored empty folder.
    QString storedLastOpenDir() const
    {
        return core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("lastOpenDir"), QStringLiteral("-"));
    }

    // The folder and its files are deleted after the destructor body above has dropped the form.
    QTemporaryDir sources;
};

TEST_F(ToolsWindow, IsMadeAtStartUpAndShownAboveTheMainWindowWithItsPageName)
{
    // The window found under this name in the registry must be the very object the fixture holds,
    // not a second one.
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TTools1")), tools);
    EXPECT_TRUE(tools->isVisible());
    EXPECT_TRUE(tools->ToolBar2->isVisible());
    EXPECT_EQ(tools->edSideNavn->text(), QStringLiteral("Side1"));
    EXPECT_GE(tools->y(), 0);
    EXPECT_EQ(tools->GroupBox2->title(), QStringLiteral("Objekter"));
    EXPECT_EQ(tools->GroupBox6->title(), QStringLiteral("Test projektet - F6"));
    EXPECT_EQ(tools->cbTestInViewer->text(), QStringLiteral("Test i zereduvir"));
}

// A group wider than the test screen (800 pixels) on its own: the window stays on the screen and
// the groups scroll sideways, so that the end of the last one can still be reached.
TEST_F(ToolsWindow, OnANarrowScreenTheWindowFitsAndItsGroupsScrollToTheLast)
{
    auto *scroll = tools->findChild<QScrollArea *>(QStringLiteral("GroupsScroll"));
    ASSERT_TRUE(scroll);
    auto *last = tools->findChild<QGroupBox *>(QStringLiteral("GroupBox4"));
    ASSERT_TRUE(last);
    const QRect screen = tools->screen()->availableGeometry();
    // Makes one group 200 pixels wider than the screen, 1000 on a screen of 800. No breaking into
    // rows can then make it fit, so the scroll bar has to appear.
    last->setMinimumWidth(screen.width() + 200);
    for (bool small : {true, false}) {
        SCOPED_TRACE(small ? "small layout" : "full layout");
        // The button toggles between the layouts, so it is clicked only if the window is not yet
        // in the wanted one.
        if (tools->SmallLayout() != small)
            QTest::mouseClick(tools->btnOpenTools, Qt::LeftButton);
        // The places are measured only after the window has been primed and the waiting layout
        // events have run; before that the sizes could still be the old ones.
        tools->PrimeToolWindow();
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen.contains(tools->frameGeometry())) << "window at " << tools->frameGeometry().x() << " width "
                                                            << tools->frameGeometry().width();
        QScrollBar *bar = scroll->horizontalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        // The groups keep their full height above the scroll bar.
        EXPECT_EQ(scroll->viewport()->height(), tools->Panel1->height());
        EXPECT_GT(tools->Panel1->height(), last->height()) << "the groups take more than one row";
        // Looks at one point only, the group's top right corner in the viewport's coordinates. The
        // whole group can't be asked for, since it is wider than the viewport; what counts is that
        // its end can be reached.
        const auto shown = [&](QWidget *group) {
            return scroll->viewport()->rect().contains(group->mapTo(scroll->viewport(), QPoint(group->width() - 1, 0)));
        };
        // Scrolled fully left the end of the wide group is out of sight, scrolled fully right it
        // is in sight. Afterwards the bar goes back, so that the next layout starts from the left
        // too.
        bar->setValue(bar->minimum());
        EXPECT_FALSE(shown(last));
        bar->setValue(bar->maximum());
        EXPECT_TRUE(shown(last));
        bar->setValue(bar->minimum());
    }
    // The loop ends in the full layout, so one click returns to the small one. The forced width is
    // taken off as well.
    QTest::mouseClick(tools->btnOpenTools, Qt::LeftButton);
    EXPECT_TRUE(tools->SmallLayout());
    last->setMinimumWidth(0);
}

TEST_F(ToolsWindow, AnUpperCaseGifFromThePictureDialogMakesAGifObject)
{
    // The file comes through the picture button, not the gif button, and its suffix is in
    // capitals: the kind of object has to follow from the suffix whatever its case.
    messages.answerOpenFile(gifFile(QStringLiteral("X.GIF")));
    QTest::mouseClick(tools->btnImage, Qt::LeftButton);
    const QStringList names = toolsPageObjects(*form);
    ASSERT_EQ(names.size(), 1);
    EXPECT_TRUE(names.first().startsWith(QStringLiteral("GI"))) << names.first().toStdString();
    // A picture insert stores its folder.
    EXPECT_EQ(storedLastOpenDir(), sources.path() + QLatin1Char('/'));
    EXPECT_EQ(form->LastOpenFolder(), sources.path() + QLatin1Char('/'));
}

TEST_F(ToolsWindow, APictureInsertMakesAnImageObject)
{
    // The name holds a letter outside ASCII, so the insert must also manage such a path.
    messages.answerOpenFile(pngFile(QStringLiteral("grøn.png")));
    QTest::mouseClick(tools->btnImage, Qt::LeftButton);
    const QStringList names = toolsPageObjects(*form);
    ASSERT_EQ(names.size(), 1);
    // An image object's name begins with B, where the gif in the test before got GI.
    EXPECT_TRUE(names.first().startsWith(QLatin1Char('B')));
}

TEST_F(ToolsWindow, GifAndVideoInsertsKeepTheFolderUntilTheProgramEndsOnly)
{
    messages.answerOpenFile(gifFile(QStringLiteral("a.gif")));
    QTest::mouseClick(tools->btnGif, Qt::LeftButton);
    EXPECT_EQ(messages.shown().last().title, QStringLiteral("Åben et gif-billede eller animation"));
    EXPECT_EQ(form->LastOpenFolder(), sources.path() + QLatin1Char('/'));
    QTemporaryDir videos;
    const QString clip = videos.filePath(QStringLiteral("clip.mp4"));
    // Creates an empty file; the unnamed QFile is closed again at the end of the statement. The
    // test looks only at which folder is remembered, not at the clip.
    QFile(clip).open(QIODevice::WriteOnly);
    // Gives the path straight to the command, so no file dialog has to be answered.
    tools->btnVideoClick(clip);
    EXPECT_EQ(form->LastOpenFolder(), videos.path() + QLatin1Char('/'));
    // After both inserts the setting is still absent: the form's folder went from the gif's to the
    // clip's, but nothing was written for the next start.
    EXPECT_EQ(storedLastOpenDir(), QStringLiteral("-"));
}

TEST_F(ToolsWindow, ANewButtonHasTheButtonFaceColours)
{
    QTest::mouseClick(tools->btnButton, Qt::LeftButton);
    const QStringList names = toolsPageObjects(*form);
    ASSERT_EQ(names.size(), 1);
    // Loads the project file from the disk, so the insert must have saved the new button and not
    // only put it on the page.
    core::IniDocument saved;
    ASSERT_TRUE(test::Succeeded(saved.load(project->projectFile())));
    // Read as text, so the file has to hold this number with its sign in just this spelling.
    EXPECT_EQ(saved.readString(names.first(), QStringLiteral("Color"), QString()), QStringLiteral("-16777201"));
    EXPECT_EQ(saved.readString(names.first(), QStringLiteral("MouseOverColor"), QString()), QStringLiteral("-16777201"));
    EXPECT_EQ(saved.readInteger(names.first(), QStringLiteral("width"), 0), 200);
    EXPECT_EQ(saved.readInteger(names.first(), QStringLiteral("height"), 0), 50);
}

TEST_F(ToolsWindow, AHotspotOrShapeIsTheOneSelectedObjectWithItsGrips)
{
    for (QToolButton *button : {tools->btnHotspot, tools->btnShape}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Shows page 4 anew for each button. In the second round the page already holds the
        // hotspot from the first, so the new object is the last name in the list and not the only
        // one.
        editor::projectNeighbours().ShowPage(4);
        // Set to 0 so that the 4 expected below can only come from this round's insert.
        tools->CopyPage = 0;
        QTest::mouseClick(button, Qt::LeftButton);
        const QStringList names = toolsPageObjects(*form);
        ASSERT_FALSE(names.isEmpty());
        // The list holds the new object alone: in the second round the hotspot must have lost its
        // selection.
        EXPECT_EQ(form->meSelectList(), QStringList{names.last()});
        EXPECT_EQ(tools->CopyPage, 4);
        auto *grip = form->findChild<QWidget *>(QStringLiteral("shaA"));
        ASSERT_NE(grip, nullptr);
        EXPECT_TRUE(grip->isVisible());
    }
}

TEST_F(ToolsWindow, ANewTextFieldIsEmptyWithSize20IndentsAndTheFocus)
{
    // Starts with the tool window active, so that the focus check at the end shows the insert
    // moving the keyboard to the page.
    tools->activateWindow();
    QTest::mouseClick(tools->btnMemo, Qt::LeftButton);
    const QStringList names = toolsPageObjects(*form);
    ASSERT_EQ(names.size(), 1);
    auto *field = form->findChild<QTextEdit *>(names.first());
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->toPlainText().isEmpty());
    // The field has no text whose size could be read, so the format at the cursor is asked: the
    // one the first typed letter will get.
    EXPECT_EQ(field->currentCharFormat().fontPointSize(), 20);
    const QTextBlockFormat paragraph = field->textCursor().blockFormat();
    EXPECT_EQ(paragraph.textIndent(), 15);
    EXPECT_EQ(paragraph.rightMargin(), 15);
    EXPECT_EQ(field->textCursor().position(), 0);
    // QApplication::focusWidget() is null while no window of the program is active, so the form's
    // own focus widget is accepted as well.
    EXPECT_EQ(QApplication::focusWidget() == field || form->focusWidget() == field, true);
}

TEST_F(ToolsWindow, InTestModeEveryInsertOnlySaysSo)
{
    form->setEditMode(false);
    const QList<QToolButton *> buttons = {tools->btnImage, tools->btnGif,    tools->btnMemo,
                                          tools->btnTekstLabel, tools->btnHotspot, tools->btnShape,
                                          tools->btnButton, tools->btnVideo};
    for (QToolButton *button : buttons)
        QTest::mouseClick(button, Qt::LeftButton);
    tools->btnFlashClick();
    // Eight buttons and the direct call make nine messages, all with the same text. A command that
    // stayed silent or spoke twice would change the count.
    EXPECT_EQ(messages.texts(Kind::Information), QStringList(buttons.size() + 1, kToolsNotInEditMode));
    // The mode is checked before any file dialog opens, so the author is not asked for a file that
    // would then be refused.
    EXPECT_TRUE(messages.texts(Kind::OpenFile).isEmpty());
    EXPECT_TRUE(toolsPageObjects(*form).isEmpty());
}

TEST_F(ToolsWindow, ACancelledDialogChangesNothing)
{
    for (QToolButton *button : {tools->btnImage, tools->btnGif, tools->btnVideo}) {
        // std::nullopt plays the cancelled dialog; the answer is given anew for each button.
        messages.answerOpenFile(std::nullopt);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    messages.answerOpenFile(std::nullopt);
    tools->btnFlashClick();
    EXPECT_TRUE(toolsPageObjects(*form).isEmpty());
    EXPECT_EQ(storedLastOpenDir(), QStringLiteral("-"));
    // The flash command keeps its folder under a key of its own, so that one has to be looked at
    // too.
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("FlashCol"), QStringLiteral("-")),
              QStringLiteral("-"));
}

TEST_F(ToolsWindow, MissingStoredFoldersGiveTheDialogsNoStartFolder)
{
    // The two dialogs take their start folder from different places: flash from the FlashCol
    // setting, pictures from the folder the form remembers. Both are set to paths that don't
    // exist.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("FlashCol"), QStringLiteral("/no/such/flash/"));
    form->setLastOpenFolder(QStringLiteral("/no/such/folder/"));
    messages.answerOpenFile(std::nullopt);
    tools->btnFlashClick();
    messages.answerOpenFile(std::nullopt);
    tools->btnImageClick();
    // One noted text from each dialog. It is empty when the dialog got no start folder, so the
    // missing paths must not have been passed on.
    ASSERT_EQ(messages.texts(Kind::OpenFile).size(), 2);
    for (const QString &folder : messages.texts(Kind::OpenFile))
        EXPECT_TRUE(folder.isEmpty()) << folder.toStdString();
}

TEST_F(ToolsWindow, WithoutTheViewerF6TogglesTheEditorsTestMode)
{
    ASSERT_TRUE(form->EditMode());
    // The same command is called twice with the viewer box unticked: the first call leaves edit
    // mode, the second returns to it.
    editor::objectMenuNeighbours().TestProject();
    EXPECT_FALSE(form->EditMode());
    editor::objectMenuNeighbours().TestProject();
    EXPECT_TRUE(form->EditMode());
}

TEST_F(ToolsWindow, TheViewerCommandLineParsesBackToProjectPageAndSize)
{
    // A project in a folder with a blank, tested from page 4 in full screen: the arguments
    // the shared builder makes, read back as the Viewer reads them.
    QTemporaryDir folder;
    // The project need not exist, since the path is only packed into arguments and read back.
    const QString path = folder.path() + QStringLiteral("/a b/Dyr.qtb");
    const core::ViewerCommandLine line = core::ParseViewerCommandLine(core::BuildViewerCommandLine(path, 4, 1));
    EXPECT_EQ(line.projectPath, path);
    EXPECT_EQ(line.startPage, 4);
    EXPECT_EQ(line.scaleMode, 1);
    // Quotes, a dollar sign and a leading dash have a meaning for shells or argument parsers; as
    // parts of a file name they must come back unchanged.
    for (const QString &name : {QStringLiteral("\"quoted\".qtb"), QStringLiteral("$HOME.qtb"), QStringLiteral("-x.qtb")}) {
        const QString odd = folder.path() + QLatin1Char('/') + name;
        EXPECT_EQ(core::ParseViewerCommandLine(core::BuildViewerCommandLine(odd, 2, -1)).projectPath, odd);
    }
}

TEST_F(ToolsWindow, TheSizeBoxesAreOneChoiceAndFollowTheViewerBox)
{
    EXPECT_FALSE(tools->cbTilpas->isEnabled());
    // A real click and not setChecked(), so that the box's mouse handler runs and wakes the size
    // and frame choices.
    QTest::mouseClick(tools->cbTestInViewer, Qt::LeftButton);
    EXPECT_TRUE(tools->cbTilpas->isEnabled());
    EXPECT_TRUE(tools->btnTestFirst->isEnabled());
    EXPECT_TRUE(tools->rbInframe->isEnabled());
    QTest::mouseClick(tools->cb100pc, Qt::LeftButton);
    // The three sizes are check boxes but act as one choice: ticking 100 percent leaves the other
    // two unticked.
    EXPECT_TRUE(tools->cb100pc->isChecked());
    EXPECT_FALSE(tools->cbTilpas->isChecked());
    EXPECT_FALSE(tools->cb75pc->isChecked());
    QTest::mouseClick(tools->cbTestInViewer, Qt::LeftButton);
    // Unticking the viewer box greys a size again, even the one that is chosen.
    EXPECT_FALSE(tools->cb100pc->isEnabled());
}

/// The tool tip a pointer resting on `widget` brings up, greyed or not.
QString hoverTip(QWidget *widget)
{
    // Takes away the tip of the widget asked before, so that its text is not read as the answer
    // for this one.
    QToolTip::hideText();
    const QPoint at = widget->rect().center();
    // The event is sent straight to the widget, as no real pointer rests there. A disabled widget
    // drops mouse and key events but still answers this one, so greyed choices can be asked too.
    QHelpEvent hover(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &hover);
    // An empty string means that no tip came up.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(ToolsWindow, TheGreyTestChoicesSayTheViewerBoxWakesThem)
{
    struct Case
    {
        core::Language language;
        const char *firstHint, *why;
    };
    const Case cases[] = {
        {core::Language::Danish, "Test fra første side i projektet", "Kan vælges, når der er flueben i \"Test i zereduvir\""},
        {core::Language::English, "Test from the first page of the project", "Can be chosen when \"Test in the Viewer\" is ticked"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firstHint);
        core::setUILanguage(c.language);
        // The tips are put into the new language by this call, so it has to follow the change of
        // language.
        tools->TranslateTools1Form();
        const QString why = QString::fromUtf8(c.why);
        ASSERT_FALSE(tools->btnTestFirst->isEnabled());
        // This button has a hint of its own, so the reason comes on a second line below it. The
        // two frame choices have no hint, and their tip is the reason alone.
        EXPECT_EQ(hoverTip(tools->btnTestFirst), QString::fromUtf8(c.firstHint) + QLatin1Char('\n') + why);
        EXPECT_EQ(hoverTip(tools->rbWindow), why);
        EXPECT_EQ(hoverTip(tools->rbInframe), why);

        QTest::mouseClick(tools->cbTestInViewer, Qt::LeftButton);
        ASSERT_TRUE(tools->rbWindow->isEnabled());
        EXPECT_EQ(hoverTip(tools->btnTestFirst), QString::fromUtf8(c.firstHint)) << "awake, only its own hint";
        EXPECT_EQ(tools->rbWindow->toolTip(), QString());
        // Unticking also restores the grey start that the next language's round asserts at its
        // top.
        QTest::mouseClick(tools->cbTestInViewer, Qt::LeftButton);
        EXPECT_EQ(hoverTip(tools->rbInframe), why) << "grey again, the reason is back";
    }
    QToolTip::hideText();
    // The language counts for the whole program, so it is set back and the window translated once
    // more.
    core::setUILanguage(core::Language::Danish);
    tools->TranslateTools1Form();
}

TEST_F(ToolsWindow, TheFrameChoiceIsStoredAndReadAtTheLoad)
{
    tools->cbTestInViewer->setChecked(true);
    // The frame choices are greyed until the viewer box's handler has run, and a greyed button
    // takes no clicks.
    tools->cbTestInViewerMouseUp();
    QTest::mouseClick(tools->rbWindow, Qt::LeftButton);
    core::IniDocument saved;
    ASSERT_TRUE(test::Succeeded(saved.load(project->projectFile())));
    // The default is the opposite of the expected value, here and after the next click, so a key
    // that was never written fails the test.
    EXPECT_FALSE(saved.readBool(QStringLiteral("Projekt"), QStringLiteral("FullScreenWithFrame"), true));
    QTest::mouseClick(tools->rbInframe, Qt::LeftButton);
    ASSERT_TRUE(test::Succeeded(saved.load(project->projectFile())));
    EXPECT_TRUE(saved.readBool(QStringLiteral("Projekt"), QStringLiteral("FullScreenWithFrame"), false));

    // Text where a flag belongs reads as false.
    form->ProjectIni().writeString(QStringLiteral("Projekt"), QStringLiteral("FullScreenWithFrame"), QStringLiteral("ja"));
    // Makes the tool window take the choice from the open project again. Until then the framed
    // choice is still ticked from the click above.
    tools->PrimeClickDelays();
    EXPECT_FALSE(tools->rbInframe->isChecked());
    EXPECT_TRUE(tools->rbWindow->isChecked());
}

TEST_F(ToolsWindow, ARecordingBlocksTheViewerTest)
{
    tools->cbTestInViewer->setChecked(true);
    // Running this timer is how the test plays a recording in progress; the recorder itself is not
    // started.
    editor::fmSoundRec()->tiRecordBlink->start(500);
    tools->btnTestClick();
    // Stopped before the checks, so that it does not go on ticking in later tests.
    editor::fmSoundRec()->tiRecordBlink->stop();
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Stop lydoptageren")});
    // The command turned back before it noted anything for a viewer run.
    EXPECT_FALSE(core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("ShowToolsAT"), false));
}

TEST_F(ToolsWindow, AMissingViewerIsReportedAndTheWindowStays)
{
    // The test program's folder holds no Viewer.
    tools->cbTestInViewer->setChecked(true);
    const int top = tools->y();
    tools->btnTestClick();
    // The warning is the sign that no viewer was found. Without it a viewer lies beside this
    // program and was started, and the rest of the test would have no meaning.
    if (messages.texts(Kind::Warning).isEmpty())
        GTEST_SKIP() << "the Viewer of this build started";
    EXPECT_EQ(tools->y(), top);
    EXPECT_FALSE(core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("ShowToolsAT"), false));
}

TEST_F(ToolsWindow, TestModeClearsTheEditingShortcutsButF10OfThePageProperties)
{
    QWidget toolsFake;
    auto *statusPanel = new QAction(&toolsFake);
    statusPanel->setObjectName(QStringLiteral("VisStatuspanel1"));
    auto *pageProperties = new QAction(&toolsFake);
    pageProperties->setObjectName(QStringLiteral("miPageProperties"));
    editor::registerToolWindow(QStringLiteral("TTools1"), &toolsFake);
    editor::SetDesignShortcuts(false);
    EXPECT_TRUE(statusPanel->shortcut().isEmpty());
    EXPECT_EQ(pageProperties->shortcut(), QKeySequence(Qt::Key_F10));
    // This action belongs to the main form and not to the tool window, so both places are covered.
    auto *insert = form->findChild<QAction *>(QStringLiteral("IndstSide2"));
    ASSERT_NE(insert, nullptr);
    EXPECT_TRUE(insert->shortcut().isEmpty());
    editor::SetDesignShortcuts(true);
    EXPECT_EQ(statusPanel->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(insert->shortcut(), QKeySequence(Qt::Key_Insert));
    editor::registerToolWindow(QStringLiteral("TTools1"), tools);
}

// The page-design window opened from the tool window takes the keyboard: Esc closes it, not
// something of the tool window the click came from.
TEST_F(ToolsWindow, ThePageWindowOpenedHereTakesTheKeysAndEscClosesIt)
{
    tools->show();
    // Makes the tool window the active one first, so that the page window really has to take the
    // keyboard from it.
    QApplication::setActiveWindow(tools);
    QTest::mouseClick(tools->btnPageProperties, Qt::LeftButton);
    editor::TSideDesign *design = editor::SideDesign();
    ASSERT_TRUE(design->isVisible());
    // Activation arrives through the event loop and not with the click, so the test waits for it,
    // up to 2 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == design; }, 2000));
    // The key goes where a typed key would go, to the widget with the focus, or to the window
    // itself if no widget has it. The check after it makes sure that this lies in the page window.
    QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : design;
    ASSERT_EQ(keys->window(), design);
    QTest::keyClick(keys, Qt::Key_Escape);
    EXPECT_FALSE(design->isVisible());
    EXPECT_TRUE(tools->isVisible());
}

TEST_F(ToolsWindow, ARightClickOnThePageNameOpensThePageNameMenu)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), tools->edSideNavn->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(tools->edSideNavn, &event);
    QMenu *menu = editor::PopupMenuSidenavn(*form);
    // sendEvent() returns only when the handler is done, so reaching this line with the menu in
    // sight means it was opened without waiting for a choice.
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(ToolsWindow, ThePageListButtonShowsAndHidesThePageList)
{
    QWidget *pageList = editor::fmSideliste();
    // Hidden first, whatever the start-up left, so that the first click has to show it.
    pageList->hide();
    QTest::mouseClick(tools->btnSideListe, Qt::LeftButton);
    EXPECT_TRUE(pageList->isVisible());
    // The menu entry and the button work the same toggle: what the button showed, the entry hides.
    tools->Sideliste1->trigger();
    EXPECT_FALSE(pageList->isVisible());
}

} // namespace

// Run by OnCommonScreensEveryGroupIsInSightWithItsCaptionsWhole in a program of its own whose
// offscreen screen has the size named in QUORELLE_TOOLS_SCREEN. The author starts in Danish,
// opens the full layout, switches to English from the menu, goes back to the small layout and
// then to Danish again: after each step every group, every button and every caption is in sight.
TEST_F(ToolsWindow, DISABLED_EveryGroupIsInSightOnTheScreenItRunsOn)
{
    // The name has the form 1024x768 and is split at the x into width and height. Without the
    // variable the split gives a single empty part, and the test stops at the size check.
    const QString screenName = qEnvironmentVariable("QUORELLE_TOOLS_SCREEN");
    const QStringList wanted = screenName.split(QLatin1Char('x'));
    ASSERT_EQ(wanted.size(), 2);
    const QSize size(wanted[0].toInt(), wanted[1].toInt());
    auto *scroll = tools->findChild<QScrollArea *>(QStringLiteral("GroupsScroll"));
    ASSERT_TRUE(scroll);
    tools->PrimeToolWindow();
    ASSERT_TRUE(tools->SmallLayout());
    const auto chooseLanguage = [this](QAction *entry) {
        entry->trigger();
        QCoreApplication::processEvents();
    };
    const auto switchLayout = [this] {
        QTest::mouseClick(tools->btnOpenTools, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    // One step of the walk: what the author does, and the layout and language the window must be
    // in afterwards.
    struct Step
    {
        const char *name;
        std::function<void()> act;
        bool small;
        core::Language language;
    };
    // The order matters, as each step starts from where the one before ended: the layout button
    // only toggles, so a step left out or moved would turn the expected layouts round.
    const Step steps[] = {
        {"danish-small", [] { QCoreApplication::processEvents(); }, true, core::Language::Danish},
        {"danish-full", switchLayout, false, core::Language::Danish},
        {"english-full", [&] { chooseLanguage(tools->Engelsk1); }, false, core::Language::English},
        {"english-small", switchLayout, true, core::Language::English},
        {"danish-small-again", [&] { chooseLanguage(tools->Dansk1); }, true, core::Language::Danish},
    };
    for (const Step &step : steps) {
        const QString name = screenName + QLatin1Char('-') + QLatin1String(step.name);
        SCOPED_TRACE(name.toStdString());
        step.act();
        // Layout and language are asserted before anything is measured; measures taken in the
        // wrong state would say nothing about this step.
        ASSERT_EQ(tools->SmallLayout(), step.small);
        ASSERT_EQ(core::UILanguage(), step.language);
        const QRect screen = tools->screen()->availableGeometry();
        // Shows that the screen from the configuration file is in use and that the whole of it is
        // available.
        ASSERT_EQ(screen.size(), size);
        EXPECT_TRUE(screen.contains(tools->frameGeometry()))
            << "window at " << tools->frameGeometry().x() << "," << tools->frameGeometry().y() << " size "
            << tools->frameGeometry().width() << "x" << tools->frameGeometry().height();
        // The page lies below the tool window, never under it: a new object at its top is in sight.
        const QRect page = form->frameGeometry();
        EXPECT_FALSE(page.intersects(tools->frameGeometry()))
            << "page at " << page.x() << "," << page.y() << " size " << page.width() << "x" << page.height();
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        const QRect inside = tools->rect();
        QList<QRect> groupPlaces;
        // Takes only the groups lying directly on the panel. A box nested in another would always
        // overlap the one around it and fail the check below.
        for (QGroupBox *group : tools->Panel1->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect placed(group->mapTo(tools, QPoint(0, 0)), group->size());
            EXPECT_TRUE(group->isVisible()) << group->title().toStdString();
            EXPECT_TRUE(inside.contains(placed)) << group->title().toStdString() << " at " << placed.x() << ","
                                                 << placed.y() << " " << placed.width() << "x" << placed.height();
            // Each group is compared with those placed before it, so every pair is looked at once.
            for (const QRect &other : groupPlaces)
                EXPECT_FALSE(other.intersects(placed)) << group->title().toStdString() << " lies on another group";
            groupPlaces << placed;
            for (QAbstractButton *button : group->findChildren<QAbstractButton *>()) {
                // Passes over buttons that are themselves hidden in this layout; they have no
                // place to check.
                if (!button->isVisibleTo(tools))
                    continue;
                const std::string caption = button->text().toStdString();
                const QRect at(button->mapTo(tools, QPoint(0, 0)), button->size());
                EXPECT_TRUE(inside.contains(at)) << caption;
                // The same measure the language walk takes of every caption.
                const std::optional<test::CaptionFit> fit = test::CaptionFitOf(button);
                // Some buttons give no measure, and for those the comparison is left out.
                if (fit)
                    EXPECT_LE(fit->needed, fit->available) << caption << " is cut";
                if (qobject_cast<QToolButton *>(button))
                    EXPECT_GE(button->height(), button->minimumSizeHint().height()) << caption << " is squeezed";
            }
        }
        // With QUORELLE_TOOLS_GRAB naming a folder, a picture of every step is saved there, named
        // after screen and step, such as 1024x768-danish-full.png.
        if (qEnvironmentVariableIsSet("QUORELLE_TOOLS_GRAB"))
            tools->grab().save(QDir(qEnvironmentVariable("QUORELLE_TOOLS_GRAB")).filePath(name + QStringLiteral(".png")));
    }
    // Leaves the small layout behind even if the list of steps is changed to end in the full one.
    if (!tools->SmallLayout())
        switchLayout();
}

// On the screens authors have, every group is in sight at once: the groups take a second row
// rather than a scroll bar, and no caption is cut, in either language and either layout.
// The offscreen screen's size is fixed per program, so each size runs in a program of its own.
TEST(ToolsWindowScreens, OnCommonScreensEveryGroupIsInSightWithItsCaptionsWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QSize size : {QSize(1280, 1024), QSize(1024, 768)}) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        const QString config = dir.filePath(name + QStringLiteral(".json"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Describes one screen at the origin with the wanted size, at 96 dpi and scale 1, so that
        // the measures do not depend on the machine's own screen.
        file.write(QStringLiteral(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
 "screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(size.width())
                       .arg(size.height())
                       .toUtf8());
        // Closing writes out what is still buffered; the child program reads this file as it
        // starts.
        file.close();
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt picks its platform when the application object is made, so the value has to stand in
        // the child's environment before the start. The rest of the environment is passed on
        // unchanged.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        env.insert(QStringLiteral("QUORELLE_TOOLS_SCREEN"), name);
        run.setProcessEnvironment(env);
        // Joins both output streams, so that a failure here shows the child's Qt warnings together
        // with its test report.
        run.setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same test program again with a filter for the one test above. The DISABLED_
        // prefix keeps that test out of ordinary runs, so the child also needs the flag that lets
        // disabled tests run.
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=ToolsWindow.DISABLED_EveryGroupIsInSightOnTheScreenItRunsOn")});
        // Allows the child 120000 ms, two minutes.
        ASSERT_TRUE(run.waitForFinished(120000));
        const QByteArray output = run.readAll();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        // The exit code alone is not enough: a filter that matches no test, for example after a
        // renaming, also ends with 0. The line about one passed test shows that it really ran.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}
