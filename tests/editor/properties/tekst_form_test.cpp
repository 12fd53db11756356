// The text-field window and the in-place editor on a page of the real main window in edit
// mode: filled from the project file, its commands clicked on the selected field, links
// made, merged and deleted with their sections, sounds and copied files, and the field's
// text edited in place and handed back.

#include "controls/objects/rich_edit_with_links.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/ui_language.h"
#include "core/write_faults.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/language/language_switch.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/action_writers.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/editing/object_menus.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/page_loader.h"
#include "editor/objects/text_field_content.h"
#include "editor/project/page_lists.h"
#include "editor/project/start_form.h"
#include "editor/properties/edit_text_form.h"
#include "editor/properties/tekst_form.h"
#include "editor/properties/text_field_link_list.h"
#include "support/status_check.h"
#include "support/test_project.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Two text fields and a picture on page 1.
const char *kTextPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=T1S1 T2S1 B1S1
[T1S1]
left=40
top=160
width=300
height=120
[T2S1]
left=40
top=350
width=300
height=80
[B1S1]
left=500
top=300
width=50
height=50
fileext=.png
)";

const QString kNoField = QStringLiteral("Klik først på et tekstfelt");

class TextFieldWindow : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        openDanishEditPage(QString::fromUtf8(kTextPage), QStringLiteral("B1S1"), {50, 50});
        if (HasFatalFailure())
            return;
        window = editor::FmTekst();
        t1 = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T1S1"));
        t2 = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T2S1"));
        ASSERT_TRUE(window && t1 && t2);
        form->show();
        messages.reset();
    }
    void TearDown() override { closeEditPage(window); }

    core::IniDocument &ini() { return form->ProjectIni(); }
    QString key(const QString &section, const char *name) { return ini().readString(section, QLatin1String(name), QStringLiteral("<none>")); }
    QByteArray projectBytes() const
    {
        QFile file(project->projectFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void select(controls::TRichEditWithLinks *field)
    {
        editor::SelectObjectByName(field->objectName());
        window->LoadTextFieldPanel();
    }
    void clickOn(QWidget *control, int tab)
    {
        window->show();
        window->PageControl1->setCurrentIndex(tab);
        window->layout()->activate();
        // A check box takes clicks on its box at the left; a button anywhere inside its bevel.
        const QPoint at = qobject_cast<QCheckBox *>(control) ? QPoint(4, control->height() / 2) : control->rect().center();
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }
    QString lyd(const QString &file) const { return project->dataFolder() + QStringLiteral("lyd/") + file; }

    /// Runs `inEditor` once the in-place editor is open on `field`, then closes it with OK.
    void editInPlace(controls::TRichEditWithLinks *field, const std::function<void(editor::TfmEditText *)> &inEditor)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            editor::TfmEditText *e = editor::fmEditText();
            ran = e && e->isVisible();
            if (ran)
                inEditor(e);
            if (e)
                QTest::mouseClick(e->btnOK, Qt::LeftButton);
        });
        window->btnEditTextClick(field);
        EXPECT_TRUE(ran) << "the in-place editor was not open";
    }
    static void selectRange(QTextEdit *edit, int from, int to)
    {
        QTextCursor c(edit->document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
    }

    editor::TFmTekst *window = nullptr;
    controls::TRichEditWithLinks *t1 = nullptr;
    controls::TRichEditWithLinks *t2 = nullptr;
    core::ScopedScriptedDialogs messages;
};

} // namespace

// What the window shows comes from the project file; a fill writes nothing.
TEST_F(TextFieldWindow, FillShowsTargetsHintsAndWritesNothing)
{
    editor::pageList().lists.names = QStringList{QStringLiteral("Forside"), QStringLiteral("Tolv")};
    editor::pageList().lists.numbers = QStringList{QStringLiteral("1"), QStringLiteral("12")};
    ini().writeString(QStringLiteral("T1S1"), QStringLiteral("SuccesVis"), QStringLiteral("B1S2 K3S2"));
    ini().writeString(QStringLiteral("T1S1"), QStringLiteral("GoToRigthTextPage"), QStringLiteral("999998"));
    ini().writeString(QStringLiteral("T1S1"), QStringLiteral("GoToWrongTextPage"), QStringLiteral("12"));
    ASSERT_TRUE(test::Succeeded(ini().updateFile()));
    select(t1);
    EXPECT_EQ(window->PageChangeRT->text(), QStringLiteral("Til: #Frem"));
    EXPECT_EQ(window->PageChangeWT->text(), QStringLiteral("Tolv"));
    EXPECT_EQ(window->btnShowRT->toolTip(), QStringLiteral("Valgte objekter B1S2 K3S2"));
    EXPECT_EQ(window->btnHideRT->toolTip(), QStringLiteral("0"));
    EXPECT_FALSE(window->btnShowEffektRT->isHidden());
    EXPECT_TRUE(window->btnHideEffektRT->isHidden());
    EXPECT_FALSE(window->cbSpaces->isEnabled()) << "no receiver and no receiver-when-shown";

    const struct
    {
        const char *stored;
        const char *otherProject;
        const char *caption;
    } targets[] = {
        {"999999", "", "#SidstBesøgte"},
        {"999994", "", "#Tilfældig"},
        {"5", "..\\Andet\\Quiz.qtp", "Quiz.qtp"},
        {"tekst", "", "0"},       // no number
        {"1000000000", "", "0"},  // no page of the list
    };
    for (const auto &t : targets) {
        ini().writeString(QStringLiteral("T1S1"), QStringLiteral("GoToRigthTextPage"), QLatin1String(t.stored));
        if (*t.otherProject)
            ini().writeString(QStringLiteral("T1S1"), QStringLiteral("GoToRigthTextPage_2P"), QLatin1String(t.otherProject));
        else
            ini().deleteKey(QStringLiteral("T1S1"), QStringLiteral("GoToRigthTextPage_2P"));
        window->LoadTextFieldPanel();
        EXPECT_EQ(window->PageChangeRT->text(), QString::fromUtf8(t.caption)) << t.stored;
    }
    ASSERT_TRUE(test::Succeeded(ini().updateFile()));

    const QByteArray before = projectBytes();
    window->LoadTextFieldPanel();
    window->LoadTextFieldPanel();
    EXPECT_EQ(projectBytes(), before);
    EXPECT_TRUE(messages.shown().isEmpty());
}

// In English the window's own texts come from the translation table, also those its methods set
// (the tab captions each time it is shown, the show list's tool tip on each fill), and back in
// Danish after a switch back.
TEST_F(TextFieldWindow, TabsAndListHintsFollowTheLanguage)
{
    ini().writeString(QStringLiteral("T1S1"), QStringLiteral("SuccesVis"), QStringLiteral("B1S2"));
    ASSERT_TRUE(test::Succeeded(ini().updateFile()));
    const char *const danishTabs[] = {"Farve og format", "Tekstmodtager", "Rigtig tekst", "Diverse"};
    const char *const englishTabs[] = {"Colour and format", "Text receiver", "Right text", "Miscellaneous"};
    const auto look = [&](bool english) {
        window->hide();
        window->show();
        select(t1);
        for (int i = 0; i < 4; ++i) {
            const int tab = i < 3 ? i : 4;
            EXPECT_EQ(window->PageControl1->tabText(tab), QString::fromUtf8(english ? englishTabs[i] : danishTabs[i])) << tab;
        }
        EXPECT_EQ(window->btnShowRT->toolTip(),
                  english ? QStringLiteral("Selected objects B1S2") : QStringLiteral("Valgte objekter B1S2"));
    };
    look(false);
    editor::SetLanguage(1);
    look(true);
    editor::SetLanguage(0);
    look(false);
}

// "Definer" joins the field's lines, each followed by one blank; the main menu's command
// reaches the same routine.
// The toolbar is made in Danish; after a switch to English it opens in English, the letters on
// its bold and italic buttons too, and back in Danish after a switch back.
TEST_F(TextFieldWindow, InPlaceToolbarFollowsTheLanguageSwitch)
{
    const struct
    {
        const char *button;
        const char *danish;
        const char *english;
    } hints[] = {
        {"btnLoadFile", "Indlæs tekstfil", "Load a textfile"},
        {"CutButton", "Klip tekst", "Cut text"},
        {"CopyButton", "Kopier tekst", "Copy text"},
        {"PasteButton", "Indsæt tekst", "Paste text"},
        {"UndoButton", "Fortryd", "Undo"},
        {"LeftAlign", "Venstrestil tekst", "Left justify text"},
        {"CenterAlign", "Center tekst", "Center justify text"},
        {"RightAlign", "Højrestil tekst", "Right justify text"},
        {"MargenDown", "Mindre margen", "Decrease margin"},
        {"MargenUp", "Større margen", "Increase margin"},
        {"ToolButton1", "Indsæt hyperlink", "Insert hyperlink"},
        {"ToolButton3", "Slet hyperlink", "Delete hyperlink"},
        {"FontName", "Fontnavn", "Font name"},
        {"edFontSize", "Fontstørrelse", "Font Size"},
        {"FontColor", "Tekstfarve", "Text color"},
        {"SelBackColor", "Baggrundsfarve for markeret tekst", "Background color (selected text)"},
    };
    const auto look = [&](bool english) {
        editInPlace(t1, [&](editor::TfmEditText *e) {
            for (const auto &h : hints) {
                QWidget *control = e->findChild<QWidget *>(QLatin1String(h.button));
                ASSERT_TRUE(control) << h.button;
                EXPECT_EQ(control->toolTip(), QString::fromUtf8(english ? h.english : h.danish)) << h.button;
            }
            EXPECT_EQ(e->BoldButton->text(), english ? QStringLiteral("B") : QStringLiteral("F"));
            EXPECT_EQ(e->ItalicButton->text(), english ? QStringLiteral("I") : QStringLiteral("K"));
        });
    };
    look(false);
    editor::SetLanguage(1);
    look(true);
    editor::SetLanguage(0);
    look(false);
}

TEST_F(TextFieldWindow, RightAnswerJoinsTheLinesEachWithABlank)
{
    t1->setPlainText(QStringLiteral("a\nb"));
    select(t1);
    clickOn(window->btnRightText, 2);
    EXPECT_EQ(key(QStringLiteral("T1S1"), "RightText"), QStringLiteral("a b "));
    EXPECT_EQ(key(QStringLiteral("T1S1"), "Readonly"), QStringLiteral("0"));
    EXPECT_EQ(key(QStringLiteral("T1S1"), "SletTekst"), QStringLiteral("1"));

    // A long answer is kept whole. It is made of words: one word of 100 KB would cost the
    // field's layout, which is quadratic in the length of a word, seconds to break.
    const QString words = QStringLiteral("xxxxxxx ").repeated(100 * 1024 / 8);
    t1->setPlainText(words);
    editor::objectMenuNeighbours().DefineRightText();
    EXPECT_EQ(key(QStringLiteral("T1S1"), "RightText"), words + QLatin1Char(' '));
}

// Ticking "Ved OK-knap" stores both keys, and the right row's "Udfør" shows the opposite.
TEST_F(TextFieldWindow, OkButtonBoxWritesBothKeysAndTheRefillShowsTheNegation)
{
    ini().writeBool(QStringLiteral("T1S1"), QStringLiteral("ShowOkButton"), false);
    ini().writeBool(QStringLiteral("T1S1"), QStringLiteral("ExecuteOnlyRightOnOkButton"), false);
    select(t1);
    ASSERT_FALSE(window->cbShowOkButton->isChecked());
    ASSERT_TRUE(window->cbExecuteRightOnButton->isChecked());
    clickOn(window->cbShowOkButton, 2);
    EXPECT_EQ(key(QStringLiteral("T1S1"), "ShowOkButton"), QStringLiteral("1"));
    EXPECT_EQ(key(QStringLiteral("T1S1"), "ExecuteOnlyRightOnOkButton"), QStringLiteral("1"));
    EXPECT_TRUE(window->cbShowOkButton->isChecked());
    EXPECT_FALSE(window->cbExecuteRightOnButton->isChecked());
}

// A page has one line-reader field: ticking it on a second field takes it from the first.
TEST_F(TextFieldWindow, LineReaderMovesToTheSecondField)
{
    select(t1);
    clickOn(window->cbSLD, 4);
    EXPECT_EQ(key(QStringLiteral("T1S1"), "SLD"), QStringLiteral("1"));
    select(t2);
    clickOn(window->cbSLD, 4);
    EXPECT_EQ(key(QStringLiteral("T1S1"), "SLD"), QStringLiteral("<none>"));
    EXPECT_EQ(key(QStringLiteral("T2S1"), "SLD"), QStringLiteral("1"));
    EXPECT_EQ(key(QStringLiteral("T2S1"), "VisObjekt"), QStringLiteral("0"));
}

// Without a text field the four boxes the fill does not read go back to their state, with
// the message; the project file is not touched.
TEST_F(TextFieldWindow, WithoutAFieldTheBoxesArePutBack)
{
    editor::SelectObjectByName(QStringLiteral("B1S1"));
    const QByteArray before = projectBytes();
    for (QCheckBox *box : {window->cbSkriveBeskyt, window->cbZuzeRava, window->cbSletVedLuk, window->cbScrollbar}) {
        messages.reset();
        const bool was = box->isChecked();
        clickOn(box, box == window->cbZuzeRava ? 3 : 0);
        EXPECT_EQ(box->isChecked(), was) << box->objectName().toStdString();
        EXPECT_EQ(messages.texts(Kind::Information), QStringList{kNoField}) << box->objectName().toStdString();
    }
    EXPECT_EQ(projectBytes(), before);
}

// A link deleted with its field takes its sounds, its section and the project it copied
// into the data folder with the project's folder; a stored path that leads out of the
// data folder deletes nothing.
TEST_F(TextFieldWindow, DeletingLinksTakesCopiesOnlyInsideTheDataFolder)
{
    const QString data = project->dataFolder();
    QDir(data).mkpath(QStringLiteral("sub"));
    QDir(data).mkpath(QStringLiteral("lyd"));
    project->writeDataFile(QStringLiteral("sub.qtp"), "packed");
    project->writeDataFile(QStringLiteral("sub/inside.txt"), "x");
    project->writeDataFile(QStringLiteral("lyd/LT1S1_0_3.wav"), "RIFF");
    const QString outside = QDir::cleanPath(data + QStringLiteral("../../x.qtp"));
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // An absolute path, also one that names a file of the data folder, deletes nothing.
    const QString absolute = QDir::cleanPath(data + QStringLiteral("../../abs.qtp"));
    for (const QString &file : {absolute, data + QStringLiteral("own.qtp")}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    t1->setPlainText(QStringLiteral("abc def ghi jkl mno"));
    ini().writeString(QStringLiteral("LT1S1_8_3"), QStringLiteral("ExeFile"), absolute);
    ini().writeBool(QStringLiteral("LT1S1_8_3"), QStringLiteral("ExecuteFromDest"), false);
    ini().writeString(QStringLiteral("LT1S1_12_3"), QStringLiteral("ExeFile"), data + QStringLiteral("own.qtp"));
    ini().writeBool(QStringLiteral("LT1S1_12_3"), QStringLiteral("ExecuteFromDest"), false);
    ini().writeString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QStringLiteral("0_3 4_3 8_3 12_3"));
    ini().writeString(QStringLiteral("LT1S1_0_3"), QStringLiteral("ExeFile"), QStringLiteral("sub.qtp"));
    ini().writeBool(QStringLiteral("LT1S1_0_3"), QStringLiteral("ExecuteFromDest"), false);
    ini().writeString(QStringLiteral("LT1S1_4_3"), QStringLiteral("ExeFile"), QStringLiteral("..\\..\\x.qtp"));
    ini().writeBool(QStringLiteral("LT1S1_4_3"), QStringLiteral("ExecuteFromDest"), false);
    ASSERT_TRUE(test::Succeeded(ini().updateFile()));
    editor::SelectObjectByName(QStringLiteral("T1S1"));

    editor::DeleteTextFieldLinks(QStringLiteral("T1S1"));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("sub.qtp")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("sub")));
    EXPECT_FALSE(QFileInfo::exists(lyd(QStringLiteral("LT1S1_0_3.wav"))));
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_FALSE(ini().sectionExists(QStringLiteral("LT1S1_0_3")));
    EXPECT_FALSE(ini().sectionExists(QStringLiteral("LT1S1_4_3")));
    EXPECT_EQ(key(QStringLiteral("T1S1"), "Linkstr"), QStringLiteral("<none>"));
    EXPECT_TRUE(QFileInfo::exists(absolute));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("own.qtp")));
    EXPECT_FALSE(ini().sectionExists(QStringLiteral("LT1S1_8_3")));
    QFile::remove(outside);
    QFile::remove(absolute);
}

// In the in-place editor: the box lies on the field; a new link over 12-19 merges the link
// 10_5 into 10_10 with its section and sound; over two links it is refused and nothing
// changes.
TEST_F(TextFieldWindow, InPlaceLinksMergeOneLinkAndRefuseTwo)
{
    QDir(project->dataFolder()).mkpath(QStringLiteral("lyd"));
    project->writeDataFile(QStringLiteral("lyd/LT1S1_10_5.wav"), "RIFF");
    t1->setPlainText(QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz0123"));
    (void)editor::SaveTextFieldContent(t1);
    ini().writeString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QStringLiteral("10_5 30_2"));
    ini().writeString(QStringLiteral("LT1S1_10_5"), QStringLiteral("MusKlikVis"), QStringLiteral("B1S1"));
    ASSERT_TRUE(test::Succeeded(ini().updateFile()));

    editInPlace(t1, [&](editor::TfmEditText *e) {
        EXPECT_EQ(e->RichEditWithLinks1->geometry(), QRect(t1->mapTo(form.get(), QPoint(0, 0)), t1->size()));
        EXPECT_EQ(e->Panel1->geometry().bottom() + 1 + 5, e->RichEditWithLinks1->y());
        selectRange(e->RichEditWithLinks1, 12, 32);
        const QByteArray before = projectBytes();
        QTest::mouseClick(e->ToolButton1, Qt::LeftButton);
        EXPECT_EQ(messages.texts(Kind::Information),
                  QStringList{QStringLiteral("Der må højst være ét eksisterende link i \"markeringen\"")});
        EXPECT_EQ(projectBytes(), before);

        selectRange(e->RichEditWithLinks1, 12, 20);
        QTest::mouseClick(e->ToolButton1, Qt::LeftButton);
        EXPECT_EQ(e->RichEditWithLinks1->textCursor().selectionStart(), 10);
        EXPECT_EQ(e->RichEditWithLinks1->textCursor().selectionEnd(), 20);
    });
    EXPECT_EQ(key(QStringLiteral("T1S1"), "Linkstr"), QStringLiteral("30_2 10_10"));
    EXPECT_EQ(key(QStringLiteral("LT1S1_10_10"), "MusKlikVis"), QStringLiteral("B1S1"));
    EXPECT_FALSE(ini().sectionExists(QStringLiteral("LT1S1_10_5")));
    EXPECT_TRUE(QFileInfo::exists(lyd(QStringLiteral("LT1S1_10_10.wav"))));
    EXPECT_FALSE(QFileInfo::exists(lyd(QStringLiteral("LT1S1_10_5.wav"))));
}

// Bold, a bullet and a link made in place survive the hand-back, the save and a reload at
// the same offsets, also when the field was deselected meanwhile; a size typed with no
// selection is the field's size.
TEST_F(TextFieldWindow, InPlaceFormatsSurviveSaveAndReload)
{
    t1->setPlainText(QStringLiteral("one two three\nfour"));
    (void)editor::SaveTextFieldContent(t1);
    editInPlace(t1, [&](editor::TfmEditText *e) {
        QTextEdit *box = e->RichEditWithLinks1;
        ASSERT_EQ(box->toPlainText(), QStringLiteral("one two three\nfour"));
        box->moveCursor(QTextCursor::End);
        e->edFontSize->setValue(14);
        EXPECT_EQ(ini().readInteger(QStringLiteral("T1S1"), QStringLiteral("stFontSize"), 0), 14);
        selectRange(box, 4, 7);
        QTest::mouseClick(e->BoldButton, Qt::LeftButton);
        selectRange(box, 8, 13);
        QTest::mouseClick(e->ToolButton1, Qt::LeftButton);
        selectRange(box, 15, 15);
        QTest::mouseClick(e->BulletsButton, Qt::LeftButton);
        editor::ClearSelection();
    });
    EXPECT_EQ(key(QStringLiteral("T1S1"), "Linkstr"), QStringLiteral("8_5"));

    QTextDocument reloaded;
    ASSERT_TRUE(editor::LoadTextFieldText(QStringLiteral("T1S1"), &reloaded).ok());
    EXPECT_EQ(reloaded.toPlainText(), QStringLiteral("one two three\nfour")) << "the bullet is no character";
    QTextCursor at(&reloaded);
    at.setPosition(5);
    EXPECT_TRUE(at.charFormat().font().bold());
    at.setPosition(2);
    EXPECT_FALSE(at.charFormat().font().bold());
    at.setPosition(10);
    EXPECT_TRUE(at.charFormat().fontUnderline());
    EXPECT_FALSE(reloaded.firstBlock().textList());
    EXPECT_TRUE(reloaded.lastBlock().textList());
    EXPECT_EQ(t1->toPlainText(), QStringLiteral("one two three\nfour"));
}

// The hand-back marks every stored link of the field, and nothing between them, in one go;
// the field's own cursor is left without a selection.
TEST_F(TextFieldWindow, HandBackMarksEveryStoredLink)
{
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("ord nummer %1 og mere. ").arg(i, 2, 10, QLatin1Char('0'));
    QStringList links;
    for (int i = 0; i < 40; ++i)
        links << QStringLiteral("%1_6").arg(i * 23 + 4);
    ini().writeString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), links.join(QLatin1Char(' ')));
    editor::SelectObjectByName(QStringLiteral("T1S1"));
    QTextDocument edited;
    edited.setPlainText(text);
    editor::GiveEditedTextBack(&edited, t1);

    EXPECT_EQ(t1->toPlainText(), text);
    EXPECT_FALSE(t1->textCursor().hasSelection());
    QTextCursor at(t1->document());
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const int start = i * 23 + 4;
        for (const auto &[offset, linked] : {std::pair{start, false}, std::pair{start + 1, true},
                                             std::pair{start + 6, true}, std::pair{start + 7, false}}) {
            at.setPosition(offset); // the format of the character before `offset`
            EXPECT_EQ(at.charFormat().isAnchor(), linked) << offset;
            EXPECT_EQ(at.charFormat().fontUnderline(), linked) << offset;
        }
    }
    QTextDocument reloaded;
    ASSERT_TRUE(editor::LoadTextFieldText(QStringLiteral("T1S1"), &reloaded).ok());
    EXPECT_EQ(reloaded.toPlainText(), text);
}

// A program renamed ".txt" and chosen in the in-place editor is no text: the message shows and
// the field keeps its text and its links.
TEST_F(TextFieldWindow, BinaryTextFileLeavesTheFieldAsItWas)
{
    t1->setPlainText(QStringLiteral("abc def ghi"));
    (void)editor::SaveTextFieldContent(t1);
    ini().writeString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QStringLiteral("4_3"));
    ASSERT_TRUE(test::Succeeded(ini().updateFile()));
    QByteArray program("\x7f" "ELF\x02\x01\x01", 7);
    program += QByteArray(64, '\0') + "strings";
    project->writeDataFile(QStringLiteral("program.txt"), program);

    messages.answerOpenFile(project->dataFolder() + QStringLiteral("program.txt"));
    editInPlace(t1, [&](editor::TfmEditText *e) {
        QTest::mouseClick(e->btnLoadFile, Qt::LeftButton);
        EXPECT_EQ(e->RichEditWithLinks1->toPlainText(), QStringLiteral("abc def ghi"));
    });
    EXPECT_EQ(messages.texts(Kind::Information),
              QStringList{QStringLiteral("Tekstfilen kunne ikke indlæses.\nDet skyldes sandsynligvis at dokumentet "
                                         "indeholder grafiske elementer.")});
    EXPECT_EQ(t1->toPlainText(), QStringLiteral("abc def ghi"));
    EXPECT_EQ(key(QStringLiteral("T1S1"), "Linkstr"), QStringLiteral("4_3"));
}

// The roads that reach the window: a double click on a field in edit mode shows it filled,
// the action editor's refresh refills it, and the field's pen picture opens the in-place
// editor.
TEST_F(TextFieldWindow, DoubleClickRefreshAndPenReachTheWindows)
{
    ini().writeString(QStringLiteral("T1S1"), QStringLiteral("SuccesSkjul"), QStringLiteral("B1S1"));
    editor::SelectObjectByName(QStringLiteral("T1S1"));
    QTest::mouseDClick(t1->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->btnHideRT->text(), QStringLiteral("B1S1"));

    ini().writeString(QStringLiteral("T1S1"), QStringLiteral("SuccesSkjul"), QStringLiteral("B1S1 T2S1"));
    editor::actionEditorNeighbours().LoadTextFieldPanel();
    EXPECT_EQ(window->btnHideRT->text(), QStringLiteral("B1S1 T2S1"));

    form->CreateSelectionPoints(t1);
    QWidget *pen = form->findChild<QWidget *>(QStringLiteral("ET1S1"));
    ASSERT_TRUE(pen);
    bool opened = false;
    QTimer::singleShot(0, [&] {
        editor::TfmEditText *e = editor::fmEditText();
        opened = e && e->isVisible() && e->editedObj == QStringLiteral("T1S1");
        if (e)
            QTest::mouseClick(e->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(pen, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(opened);
}

// Text typed in "Rediger tekst" while its file cannot be written is kept: the field shows it,
// a rebuild of the page from the files shows it, and it is written once the folder is back
// and the next command runs. One message for it all.
TEST_F(TextFieldWindow, TextEditedWhileItsWriteFailsIsKeptAndWrittenLater)
{
    t1->setPlainText(QStringLiteral("gammel tekst"));
    ASSERT_TRUE(editor::SaveTextFieldContent(t1).ok());
    const QString texts = project->dataFolder() + QStringLiteral("tekster");
    // Past what the drive takes: every write beyond a few bytes fails as on a full disk.
    auto full = std::make_unique<test::FileSizeLimit>(64);
    ASSERT_TRUE(full->active());

    editInPlace(t1, [&](editor::TfmEditText *e) {
        e->RichEditWithLinks1->selectAll();
        QTest::keyClicks(e->RichEditWithLinks1, QStringLiteral("ny tekst"));
    });
    // The failure is told once the command has returned.
    QCoreApplication::processEvents();
    const QStringList told = messages.texts(Kind::Warning);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("Der er ikke plads på drevet."))) << told.first().toStdString();
    EXPECT_EQ(t1->toPlainText(), QStringLiteral("ny tekst"));

    // The page built again from the files, as a page key does.
    editor::ClearPageObjects();
    editor::LoadPageObjects();
    t1 = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T1S1"));
    t2 = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T2S1"));
    ASSERT_TRUE(t1 && t2);
    EXPECT_EQ(t1->toPlainText(), QStringLiteral("ny tekst")) << "the typed text is still on the page";

    // Room again; the next command (editing the other field) writes the first one too.
    full.reset();
    editInPlace(t2, [&](editor::TfmEditText *e) { QTest::keyClicks(e->RichEditWithLinks1, QStringLiteral("x")); });
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts(Kind::Warning).size(), 1);
    EXPECT_FALSE(core::HasPendingWrites());
    QTextDocument onDisk;
    ASSERT_TRUE(core::loadRichTextFile(texts + QStringLiteral("/T1S1.txt"), &onDisk).ok());
    EXPECT_EQ(onDisk.toPlainText(), QStringLiteral("ny tekst"));
}

// "Rediger tekst" while the stick is out: the edit starts from the text the page shows, not
// from the file that cannot be read now, so what the author types is added to the real text
// and the real text is never replaced by the edit of an empty box once the stick is back.
TEST_F(TextFieldWindow, AnEditWhileTheStickIsOutKeepsTheRealText)
{
    t1->setPlainText(QStringLiteral("Hesten står i stalden."));
    ASSERT_TRUE(editor::SaveTextFieldContent(t1).ok());
    const QString folder = QDir::cleanPath(project->folder());
    const QString away = folder + QStringLiteral("-ude");
    ASSERT_TRUE(QDir().rename(folder, away));

    QString shown;
    editInPlace(t1, [&](editor::TfmEditText *e) {
        shown = e->RichEditWithLinks1->toPlainText();
        e->RichEditWithLinks1->moveCursor(QTextCursor::End);
        QTest::keyClicks(e->RichEditWithLinks1, QStringLiteral(" TO"));
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringLiteral("Hesten står i stalden.")) << "the box shows the field's text";
    EXPECT_EQ(t1->toPlainText(), QStringLiteral("Hesten står i stalden. TO"));
    EXPECT_FALSE(messages.texts(Kind::Warning).isEmpty()) << "the pulled stick is told";

    // The stick back; the next command writes what is pending.
    ASSERT_TRUE(QDir().rename(away, folder));
    editInPlace(t2, [&](editor::TfmEditText *e) { QTest::keyClicks(e->RichEditWithLinks1, QStringLiteral("x")); });
    QTextDocument onDisk;
    ASSERT_TRUE(core::loadRichTextFile(project->dataFolder() + QStringLiteral("tekster/T1S1.txt"), &onDisk).ok());
    EXPECT_EQ(onDisk.toPlainText(), QStringLiteral("Hesten står i stalden. TO"));
}

// A field whose file could not be read shows nothing of its text: it is not edited, and
// nothing of it is written over the file.
TEST_F(TextFieldWindow, AFieldWhoseTextCouldNotBeReadIsNotEditedNorSaved)
{
    t1->setPlainText(QStringLiteral("Hesten står i stalden."));
    ASSERT_TRUE(editor::SaveTextFieldContent(t1).ok());
    const QString file = project->dataFolder() + QStringLiteral("tekster/T1S1.txt");
    const QByteArray before = test::fileBytes(file);
    // Read while the file may not be read (the folders on the way may be passed): the read
    // fails and the field is marked so.
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
        | QFileDevice::ExeOther;
    for (QString on = QFileInfo(file).absolutePath(); on.startsWith(QDir::cleanPath(project->folder())); on = QFileInfo(on).absolutePath())
        QFile::setPermissions(on, open);
    QFile::setPermissions(QDir::cleanPath(project->folder()), open);
    QFile::setPermissions(file, QFileDevice::Permissions());
    {
        test::FilePermissionsApply asUser;
        ASSERT_TRUE(asUser.active());
        EXPECT_FALSE(editor::LoadTextFieldContent(t1).ok());
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    bool opened = false;
    QTimer::singleShot(0, [&] {
        editor::TfmEditText *e = editor::fmEditText();
        opened = e && e->isVisible();
        if (opened)
            QTest::mouseClick(e->btnOK, Qt::LeftButton);
    });
    window->btnEditTextClick(t1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened) << "the edit is refused";
    const QStringList told = messages.texts(Kind::Warning);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told.last().startsWith(QStringLiteral("Teksten kan ikke redigeres, fordi den ikke kunne læses:"))) << qPrintable(told.last());
    EXPECT_FALSE(editor::SaveTextFieldContent(t1).ok());
    EXPECT_EQ(test::fileBytes(file), before);
}
