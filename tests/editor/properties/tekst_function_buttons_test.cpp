// The text-field window's conversions and function buttons clicked on a page of the real
// main window: what each creates, the keys it writes, that fields go without a second
// question, that the picture variant leaves the selected object's picture alone, and that
// the first drag of an object just made reaches the project file.

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/text_field_links.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/objects/page_object_controls.h"
#include "editor/objects/text_field_content.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "editor/properties/tekst_form.h"
#include "editor/tools/tools_window.h"
#include "support/test_project.h"
#include "support/tiny_gif.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

const char *kFieldsPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=T1S1 T2S1 K1S1
[T1S1]
left=40
top=160
width=300
height=120
Color=65535
AddFrame=1
stFontColor=255
stFontName=Verdana
MusKlikVis=K1S1
[T2S1]
left=40
top=350
width=300
height=80
[K1S1]
left=500
top=300
width=50
height=50
)";

class TextFieldFunctions : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        openDanishEditPage(QString::fromUtf8(kFieldsPage), QStringLiteral("K1S1"), {50, 50});
        if (HasFatalFailure())
            return;
        window = editor::FmTekst();
        t1 = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T1S1"));
        t2 = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T2S1"));
        ASSERT_TRUE(window && t1 && t2);
        window->cbAsImage->setChecked(false);
        messages.reset();
    }
    void TearDown() override { closeEditPage(window); }

    core::IniDocument &ini() { return form->ProjectIni(); }
    QString key(const QString &section, const char *name)
    {
        return ini().readString(section, QLatin1String(name), QStringLiteral("<none>"));
    }
    void select(const QString &name)
    {
        ASSERT_TRUE(editor::SelectObjectByName(name));
        form->setMeSelectList({name});
    }
    /// Shows the window on the label's tab and clicks the label.
    void clickOn(QLabel *label, int tab)
    {
        window->show();
        window->PageControl1->setCurrentIndex(tab);
        window->layout()->activate();
        QTest::mouseClick(label, Qt::LeftButton);
    }
    /// The one object the command made.
    QString made(const QStringList &before)
    {
        QStringList added;
        for (const QString &name : form->meObject())
            if (!before.contains(name))
                added << name;
        EXPECT_EQ(added.size(), 1) << added.join(QLatin1Char(' ')).toStdString();
        return added.value(0);
    }

    editor::TFmTekst *window = nullptr;
    controls::TRichEditWithLinks *t1 = nullptr;
    controls::TRichEditWithLinks *t2 = nullptr;
    core::ScopedScriptedDialogs messages;
};

} // namespace

TEST_F(TextFieldFunctions, ConvertToButtonCarriesLinesLookAndActions)
{
    t1->setPlainText(QStringLiteral("Hej\n\ndu"));
    // The text is navy in the field's own text; the stored field colour is red.
    QTextCursor all(t1->document());
    all.select(QTextCursor::Document);
    QTextCharFormat navy;
    navy.setForeground(QColor(0, 0, 128));
    all.mergeCharFormat(navy);
    select(QStringLiteral("T1S1"));
    const QStringList before = form->meObject();
    clickOn(window->Label1, 0);
    EXPECT_TRUE(messages.texts(Kind::Question).isEmpty()) << "the command can be undone: no warning, no question";
    const QString button = made(before);
    EXPECT_TRUE(button.startsWith(QLatin1Char('K')));
    EXPECT_FALSE(form->meObject().contains(QStringLiteral("T1S1")));
    EXPECT_EQ(key(button, "Caption"), QStringLiteral("Hej~ ~du~"));
    EXPECT_EQ(key(button, "Color"), key(button, "MouseOverColor"));
    EXPECT_EQ(key(button, "SHBorder"), QStringLiteral("1"));
    EXPECT_EQ(key(button, "FontName"), QStringLiteral("Verdana"));
    EXPECT_EQ(key(button, "FontColor"), QString::number(0x800000)) << "navy, as the text showed";
    EXPECT_EQ(key(button, "MusKlikVis"), QStringLiteral("K1S1"));
    EXPECT_EQ(key(button, "left"), QStringLiteral("40"));
    EXPECT_EQ(key(button, "top"), QStringLiteral("160"));
    EXPECT_EQ(key(button, "width"), QStringLiteral("300"));
    EXPECT_EQ(key(button, "height"), QStringLiteral("120"));
}

// A link is drawn in the link colour, not the text's: a field whose text starts with a link
// gives the button the colour of its text.
TEST_F(TextFieldFunctions, ConvertToButtonTakesTheTextsColourNotALinks)
{
    const struct
    {
        const char *what;
        controls::TRichEditWithLinks *field;
        std::optional<QColor> textColour; // the text's own colour after the link, if any
        int expected;                     // the button's FontColor
    } cases[] = {
        {"text of the field's stored colour (red)", t1, std::nullopt, 255},
        {"text of its own colour", t2, QColor(0, 128, 0), 0x008000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.field->setPlainText(QStringLiteral("Hest og ko"));
        QTextCursor link(c.field->document());
        link.setPosition(0);
        link.setPosition(4, QTextCursor::KeepAnchor);
        link.mergeCharFormat(controls::MarkedLinkFormat());
        if (c.textColour) {
            QTextCursor rest(c.field->document());
            rest.setPosition(4);
            rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            QTextCharFormat own;
            own.setForeground(*c.textColour);
            rest.mergeCharFormat(own);
        }
        select(c.field->objectName());
        const QStringList before = form->meObject();
        clickOn(window->Label1, 0);
        const QString button = made(before);
        EXPECT_EQ(key(button, "FontColor"), QString::number(c.expected));
    }
}

TEST_F(TextFieldFunctions, ConvertToPictureReplacesTheFieldAtItsPlace)
{
    t1->setPlainText(QStringLiteral("Billede"));
    select(QStringLiteral("T1S1"));
    const QStringList before = form->meObject();
    messages.answerQuestion(true);
    clickOn(window->lbKonverter, 0);
    EXPECT_EQ(messages.texts(Kind::Question), QStringList{QStringLiteral("Teksten vil ikke længere kunne redigeres!")});
    const QString picture = made(before);
    EXPECT_TRUE(picture.startsWith(QLatin1Char('B')));
    EXPECT_EQ(key(picture, "left"), QStringLiteral("40"));
    EXPECT_EQ(key(picture, "top"), QStringLiteral("160"));
    EXPECT_FALSE(form->meObject().contains(QStringLiteral("T1S1")));

    // Answered No, nothing changes.
    select(QStringLiteral("T2S1"));
    messages.answerQuestion(false);
    const QByteArray unchanged = ini().toBytes();
    clickOn(window->lbKonverter, 0);
    EXPECT_EQ(ini().toBytes(), unchanged);
}

TEST_F(TextFieldFunctions, EachFunctionButtonCarriesItsKeys)
{
    const struct
    {
        const char *label;
        int tab;
        const char *selected;
        QStringList keys; // name=value pairs
    } cases[] = {
        {"lbAddSpeakBtn", 3, "T2S1", {"Function=ttt:speak", "ttt_target=T2S1", "Caption=Oplæs~ tekstfelt~",
                                      "FontName=Comic Sans MS"}},
        {"lbAddSpeakAll", 3, "", {"Function=ttt:speakall", "Caption=Oplæs alle~ tekster~"}},
        {"btnDropboxPaste", 4, "T2S1", {"Function=dropbox:paste", "dropbox=dbtoqr.txt", "ftarget=T2S1"}},
        {"btnTextPaste", 4, "T1S1", {"Function=clipboard:paste", "ftarget=T1S1"}},
        {"lbAddSpellButtonClick", 3, "", {"Function=ttt:spellbtn", "Caption=Staveknap", "width=300", "height=80"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        if (*c.selected)
            select(QLatin1String(c.selected));
        const QStringList before = form->meObject();
        clickOn(window->findChild<QLabel *>(QLatin1String(c.label)), c.tab);
        EXPECT_TRUE(messages.shown().isEmpty());
        const QString button = made(before);
        for (const QString &pair : c.keys) {
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            EXPECT_EQ(key(button, name.toLatin1().constData()), pair.section(QLatin1Char('='), 1)) << pair.toStdString();
        }
        const bool pictured = QLatin1String(c.label) != QLatin1String("lbAddSpellButtonClick");
        EXPECT_EQ(QFileInfo::exists(project->dataFolder() + QStringLiteral("billeder/") + button + QStringLiteral(".png")),
                  pictured);
        // The file holds what the document holds.
        EXPECT_EQ(core::IniDocument(project->projectFile()).readString(button, QStringLiteral("Function"), QString()),
                  key(button, "Function"));
    }
}

TEST_F(TextFieldFunctions, TheSpellingButtonKeepsItsCaptionInEditModeAfterATestRunAndAReload)
{
    const QStringList before = form->meObject();
    clickOn(window->lbAddSpellButtonClick, 3);
    const QString name = made(before);
    const auto shown = [&] {
        auto *button = form->findChild<controls::TZelbutton *>(name);
        return button ? button->caption() : QStringLiteral("<gone>");
    };
    EXPECT_EQ(shown(), QStringLiteral("Staveknap"));
    QAction *modeSwitch = form->findChild<QAction *>(QStringLiteral("designmode1"));
    ASSERT_TRUE(modeSwitch);
    modeSwitch->trigger();
    ASSERT_FALSE(form->EditMode());
    EXPECT_EQ(shown(), QString()) << "the learner sees it empty until it spells";
    modeSwitch->trigger();
    ASSERT_TRUE(form->EditMode());
    EXPECT_EQ(shown(), QStringLiteral("Staveknap"));
    form->ShowPage();
    EXPECT_EQ(shown(), QStringLiteral("Staveknap"));
}

TEST_F(TextFieldFunctions, FieldCommandsWithoutAFieldSaySoAndTestModeDoesNothing)
{
    select(QStringLiteral("K1S1"));
    for (QLabel *label : {window->lbAddSpeakBtn, window->btnTextPaste, window->btnDropboxPaste}) {
        messages.reset();
        const QStringList before = form->meObject();
        clickOn(label, label == window->lbAddSpeakBtn ? 3 : 4);
        EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Klik først på et tekstfelt")});
        EXPECT_EQ(form->meObject(), before);
    }
    form->setEditMode(false);
    select(QStringLiteral("T2S1"));
    messages.reset();
    const QByteArray before = ini().toBytes();
    for (QLabel *label : {window->lbAddSpeakAll, window->lbAddSpeakBtn, window->lbAddSpellButtonClick,
                          window->btnTextPaste, window->btnDropboxPaste})
        clickOn(label, 3);
    EXPECT_EQ(ini().toBytes(), before);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(TextFieldFunctions, PictureVariantLeavesTheSelectedObjectsPictureAlone)
{
    const QString own = project->dataFolder() + QStringLiteral("billeder/K1S1.png");
    const QByteArray ownBytes = test::fileBytes(own);
    ASSERT_FALSE(ownBytes.isEmpty());
    select(QStringLiteral("K1S1"));
    const QStringList before = form->meObject();
    window->show();
    window->PageControl1->setCurrentIndex(3);
    QTest::mouseClick(window->cbAsImage, Qt::LeftButton, {}, QPoint(4, window->cbAsImage->height() / 2));
    ASSERT_TRUE(window->cbAsImage->isChecked());
    clickOn(window->lbAddSpeakAll, 3);
    const QString picture = made(before);
    EXPECT_TRUE(picture.startsWith(QLatin1Char('B')));
    EXPECT_EQ(key(picture, "Function"), QStringLiteral("ttt:speakall"));
    EXPECT_EQ(test::fileBytes(own), ownBytes);
}

TEST_F(TextFieldFunctions, ATenThousandLineFieldBecomesOneButton)
{
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("linje\n");
    text.chop(1);
    t2->setPlainText(text);
    select(QStringLiteral("T2S1"));
    const QStringList before = form->meObject();
    clickOn(window->Label1, 0);
    const QString button = made(before);
    EXPECT_EQ(key(button, "Caption").count(QLatin1Char('~')), 10000);
}

TEST_F(TextFieldFunctions, ConvertToButtonKeepsEveryRowTheFieldShows)
{
    const QString text = QStringLiteral("Der var engang en lille hest som boede paa en stor gaard ved havet og spiste hoe");
    t2->setPlainText(text);
    window->show();
    select(QStringLiteral("T2S1"));
    const QStringList before = form->meObject();
    clickOn(window->Label1, 0);
    const QString button = made(before);
    const QStringList rows = key(button, "Caption").split(QLatin1Char('~'), Qt::SkipEmptyParts);
    EXPECT_GT(rows.size(), 1) << "a 300 pixel field wraps the paragraph";
    EXPECT_EQ(rows.join(QLatin1Char(' ')), text) << "no word is cut off";
}

TEST_F(TextFieldFunctions, OneFortrydGivesTheConvertedFieldsBack)
{
    t1->setPlainText(QStringLiteral("Hej"));
    ASSERT_TRUE(bool(editor::SaveTextFieldContent(t1)));
    form->setMeSelectList({QStringLiteral("T1S1"), QStringLiteral("T2S1")});
    const QStringList before = form->meObject();
    clickOn(window->Label1, 0);
    QStringList buttons;
    for (const QString &name : form->meObject())
        if (!before.contains(name))
            buttons << name;
    ASSERT_EQ(buttons.size(), 2);
    auto *undo = editor::Tools1()->findChild<QToolButton *>(QStringLiteral("btnUndo"));
    ASSERT_TRUE(undo);
    undo->click();
    int fields = 0;
    for (const QString &name : form->meObject()) {
        EXPECT_FALSE(buttons.contains(name)) << name.toStdString();
        fields += name.startsWith(QLatin1Char('T')) ? 1 : 0;
    }
    EXPECT_EQ(fields, 2) << "both fields are back after one Fortryd";
    EXPECT_EQ(form->meObject().size(), before.size());
}

// The author clicks a text field on the page, then a command in another window, then drags
// the object just made. The press lands on the main window while it is inactive: the window
// manager activates it during the drag and Qt hands the focus back to the field clicked
// before. Only the object dragged may take that drag's place in the project file; the
// field must stay where it was, on the screen and in the file, through a page change and a
// test run.
TEST_F(TextFieldFunctions, TheFirstDragOfEveryObjectJustMadeReachesTheFile)
{
    QTemporaryDir sources;
    const QString png = sources.filePath(QStringLiteral("ny.png"));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(png));
    const QString gif = sources.filePath(QStringLiteral("ny.gif"));
    {
        QFile file(gif);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::OnePixelGif());
    }
    const struct
    {
        const char *label; // a function button of the text-field window, or empty
        int tab;
        const char *toolButton; // otherwise a button of the tool window
        const char *file = nullptr; // the file its chooser is answered with
    } cases[] = {
        {"btnDropboxPaste", 4, nullptr},
        {"btnTextPaste", 4, nullptr},
        {"lbAddSpeakBtn", 3, nullptr},
        {"lbAddSpeakAll", 3, nullptr},
        {"lbAddSpellButtonClick", 3, nullptr},
        {nullptr, 0, "btnButton"},
        {nullptr, 0, "btnHotspot"},
        {nullptr, 0, "btnShape"},
        {nullptr, 0, "btnTekstLabel"},
        {nullptr, 0, "btnMemo"},
        {nullptr, 0, "btnImage", "png"},
        {nullptr, 0, "btnGif", "gif"},
    };
    const QPoint fieldPlace = t1->pos();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label ? c.label : c.toolButton);
        // A click on the field: it is selected and holds the main window's focus.
        QApplication::setActiveWindow(form.get());
        QTest::mouseClick(t1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(form->SelectObject().Ctrl, t1);
        const QStringList before = form->meObject();
        if (c.file)
            messages.answerOpenFile(qstrcmp(c.file, "png") == 0 ? png : gif);
        if (c.label) {
            window->show();
            QApplication::setActiveWindow(window);
            clickOn(window->findChild<QLabel *>(QLatin1String(c.label)), c.tab);
        } else {
            auto *command = editor::Tools1()->findChild<QToolButton *>(QLatin1String(c.toolButton));
            ASSERT_TRUE(command) << c.toolButton;
            QApplication::setActiveWindow(command->window());
            QTest::mouseClick(command, Qt::LeftButton);
        }
        const QString name = made(before);
        ASSERT_FALSE(name.isEmpty());
        QWidget *control = form->findChild<QWidget *>(name);
        ASSERT_TRUE(control);
        QWidget *receiver = control;
        if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
            receiver = area->viewport();
        const QPoint made = control->pos();
        // Dragged by 60, 40 with the mouse, as the author does right after making it.
        const QPoint from(10, 10);
        QTest::mousePress(receiver, Qt::LeftButton, {}, from);
        QApplication::setActiveWindow(form.get());
        QTest::mouseMove(receiver, from + QPoint(30, 20));
        // While the drag runs the selection comes to name the field again (the focus handed
        // back to it was one road there): the move must still be the dragged object's.
        if (control != t1)
            editor::SelectObjectByName(QStringLiteral("T1S1"));
        QTest::mouseMove(receiver, from + QPoint(60, 40));
        QTest::mouseRelease(receiver, Qt::LeftButton, {}, from + QPoint(60, 40));
        ASSERT_NE(control->pos(), made) << "the drag moved the object on the screen";
        const QPoint moved = control->pos();
        const core::IniDocument stored(project->projectFile());
        EXPECT_EQ(stored.readInteger(name, QStringLiteral("left"), -1), moved.x());
        EXPECT_EQ(stored.readInteger(name, QStringLiteral("top"), -1), moved.y());
        EXPECT_EQ(t1->pos(), fieldPlace);
        EXPECT_EQ(stored.readInteger(QStringLiteral("T1S1"), QStringLiteral("left"), -1), fieldPlace.x());
        // A key move right after keeps going from there.
        QTest::keyClick(form.get(), Qt::Key_Right, Qt::ControlModifier);
        const QPoint keyed = control->pos();
        EXPECT_EQ(keyed, moved + QPoint(1, 0)) << "Ctrl+Right moves the object dragged";
        EXPECT_EQ(core::IniDocument(project->projectFile()).readInteger(name, QStringLiteral("left"), -1), keyed.x());
        // The page shown again, and a test run and back, put the object where it was put.
        editor::projectNeighbours().ShowPage(1);
        QWidget *again = form->findChild<QWidget *>(name);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->pos(), keyed);
        editor::MainMenuItem(form.get(), "Executetestmode")->trigger();
        ASSERT_FALSE(form->EditMode());
        editor::MainMenuItem(form.get(), "Executetestmode")->trigger();
        ASSERT_TRUE(form->EditMode());
        again = form->findChild<QWidget *>(name);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->pos(), keyed);
        t1 = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T1S1"));
        ASSERT_TRUE(t1);
        EXPECT_EQ(t1->pos(), fieldPlace);
    }
}

TEST_F(TextFieldFunctions, ADropboxButtonDraggedOffItsNewFieldKeepsItsMove)
{
    // As the author works: a text field from the tool window, then its Dropbox button, which
    // is dragged off the field at once.
    auto *memo = editor::Tools1()->findChild<QToolButton *>(QStringLiteral("btnMemo"));
    ASSERT_TRUE(memo);
    QStringList before = form->meObject();
    memo->click();
    const QString field = made(before);
    select(field);
    before = form->meObject();
    clickOn(window->btnDropboxPaste, 4);
    const QString button = made(before);
    ASSERT_FALSE(button.isEmpty());
    QWidget *control = form->findChild<QWidget *>(button);
    ASSERT_TRUE(control);
    const QPoint made = control->pos();
    const QPoint centre = control->rect().center();
    QTest::mousePress(control, Qt::LeftButton, {}, centre);
    QTest::mouseMove(control, centre + QPoint(100, 60));
    // Mid-drag the main window is activated again, which hands the focus back to the field
    // the button was made from, and the selection comes to name that field: the move must
    // still be the dragged button's.
    QApplication::setActiveWindow(form.get());
    editor::SelectObjectByName(field);
    QTest::mouseRelease(control, Qt::LeftButton, {}, centre + QPoint(200, 120));
    ASSERT_NE(control->pos(), made);
    const QPoint moved = control->pos();
    editor::projectNeighbours().ShowPage(1);
    QWidget *again = form->findChild<QWidget *>(button);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pos(), moved);
    EXPECT_EQ(core::IniDocument(project->projectFile()).readInteger(button, QStringLiteral("left"), -1), moved.x());
}
