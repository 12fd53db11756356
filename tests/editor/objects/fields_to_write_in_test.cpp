// Showing a page of fields to write in, in edit mode and in test mode, nothing typed: the
// texts in their files stay as they are, and the font keys of an older project move into
// the text the file holds, not into what the field shows; and a paste too large for a field
// is refused in either mode. Through the real main window's page keys and its switch to test
// mode.

#include "controls/objects/rich_edit_with_links.h"
#include "controls/services/paste_guard.h"
#include "core/project/ini_document.h"
#include "core/text/rtf/rich_text_file.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/project/tool_window_fixture.h"
#include "support/large_paste.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// Page 5: the page's answer field (its text the right answer), a field shown from the page's
// show list as the receiving field, a plain field to write in, and two "slet ved luk" fields
// in an older project's font.
const char *kPages = R"([Side3]
Objstr=
[Side5]
Objstr=T1S5 T2S5 T3S5 T4S5 T5S5
TextTarget=T1S5
SideVisVisObjekt=T2S5
[T1S5]
Readonly=0
RightText=ko 
left=10
top=10
width=200
height=60
[T2S5]
Readonly=0
ShowTextTarget=1
VisObjekt=0
left=220
top=10
width=200
height=60
[T3S5]
Readonly=0
left=10
top=100
width=200
height=60
[T4S5]
Readonly=0
SletTekst=1
stFontSize=20
FontName=Times New Roman
FontSize=26
left=220
top=100
width=200
height=60
[T5S5]
Readonly=0
SletTekst=1
stFontSize=20
FontName=Times New Roman
FontSize=26
left=10
top=200
width=200
height=60
)";

class EditorShowsFieldsToWriteIn : public test::ToolWindowFixture
{
protected:
    EditorShowsFieldsToWriteIn()
        : ToolWindowFixture(test::PagesThreeAndFiveProject(kPages), {3, 5})
    {
        openEditor();
        messages.reset();
    }

    QString textFile(const char *name) const
    {
        return project->dataFolder() + QStringLiteral("tekster/") + QLatin1String(name) + QStringLiteral(".txt");
    }
    QByteArray bytes(const char *name) const
    {
        QFile file(textFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    void key(Qt::Key page)
    {
        QTest::keyClick(form.get(), page);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(EditorShowsFieldsToWriteIn, ShowingThePageInEitherModeWritesNoText)
{
    const QMap<QByteArray, QByteArray> texts{{"T1S5", "ko"}, {"T2S5", "Gemt svar"}, {"T3S5", "Gemt tekst"}};
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        project->writeDataFile(QStringLiteral("tekster/%1.txt").arg(QLatin1String(it.key())), it.value());
    const auto unchanged = [&](const char *when) {
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            EXPECT_EQ(bytes(it.key().constData()), it.value()) << it.key().constData() << " " << when;
    };

    ASSERT_EQ(form->CurrentPage(), 3);
    key(Qt::Key_PageDown);
    ASSERT_EQ(form->CurrentPage(), 5);
    key(Qt::Key_PageUp);
    key(Qt::Key_PageDown);
    unchanged("in edit mode");

    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    ASSERT_EQ(form->CurrentPage(), 5);
    auto *shown = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T2S5"));
    ASSERT_TRUE(shown);
    ASSERT_FALSE(shown->isHidden()) << "shown from the page's show list";
    EXPECT_EQ(form->AnswerField(), shown);
    key(Qt::Key_PageUp);
    key(Qt::Key_PageDown);
    ASSERT_EQ(form->CurrentPage(), 5);
    unchanged("in test mode");

    // What the learner types in the receiving field is theirs, and is kept.
    shown = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T2S5"));
    ASSERT_TRUE(shown);
    QTest::keyClick(shown, Qt::Key_A);
    QCoreApplication::processEvents();
    QTextDocument typed;
    ASSERT_TRUE(core::loadRichTextFile(textFile("T2S5"), &typed));
    EXPECT_EQ(typed.toPlainText(), QStringLiteral("a"));
    form->designmode1Click();
}

// Five megabytes pasted into a field to write in, which held test mode for minutes and left the
// field's file unwritten: in edit mode (the field clicked) and in test mode (the pointer on the
// field) the paste is refused at once and told once the key is handled; the text typed before
// it stays and is saved, and the next key is typed and saved as ever.
TEST_F(EditorShowsFieldsToWriteIn, AFiveMegabytePasteIsRefusedInEitherModeAndTheTextTypedBeforeItIsKept)
{
    controls::PasteGuard guard;
    QGuiApplication::clipboard()->setText(test::FiveMegabytesOfText());
    key(Qt::Key_PageDown);
    ASSERT_EQ(form->CurrentPage(), 5);
    for (const bool editMode : {true, false}) {
        SCOPED_TRACE(editMode ? "edit mode" : "test mode");
        if (!editMode) {
            form->designmode1Click();
            ASSERT_FALSE(form->EditMode());
        }
        auto *field = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T3S5"));
        ASSERT_TRUE(field);
        if (editMode) {
            QTest::mouseClick(field->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        } else {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), field->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(field, &enter);
        }
        QCoreApplication::processEvents();
        const QString before = field->toPlainText();
        QTest::keyClicks(field, QStringLiteral("ab"));
        QCoreApplication::processEvents();
        messages.reset();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(messages.shown().isEmpty()) << "no message opens inside the key's handling";
        EXPECT_EQ(field->toPlainText(), before + QStringLiteral("ab"));
        QCoreApplication::processEvents();
        const QStringList told = messages.texts(core::ScriptedDialogService::Kind::Warning);
        ASSERT_EQ(told.size(), 1) << "the refusal is told once the key is handled";
        EXPECT_TRUE(told.first().contains(QStringLiteral("Der er ikke sat noget ind"))) << qPrintable(told.first());

        QTest::keyClick(field, Qt::Key_C);
        QCoreApplication::processEvents();
        EXPECT_EQ(field->toPlainText(), before + QStringLiteral("abc"));
        QTextDocument saved;
        ASSERT_TRUE(core::loadRichTextFile(textFile("T3S5"), &saved));
        EXPECT_EQ(saved.toPlainText(), before + QStringLiteral("abc"));
    }
    form->designmode1Click();
    QGuiApplication::clipboard()->clear();
}

// A "slet ved luk" field shows no text, so an older project's font goes into the text its file
// holds (here one typed in test mode before): the words are kept and take the font, and the
// keys go. One without a file keeps its keys and gets no file made at the showing.
TEST_F(EditorShowsFieldsToWriteIn, AnOlderFontGoesIntoTheStoredTextOfAFieldNotShown)
{
    project->writeDataFile(QStringLiteral("tekster/T4S5.txt"), "Skrevet i testmode");
    QFile::remove(textFile("T5S5"));
    key(Qt::Key_PageDown);
    ASSERT_EQ(form->CurrentPage(), 5);

    QTextDocument stored;
    ASSERT_TRUE(core::loadRichTextFile(textFile("T4S5"), &stored));
    EXPECT_EQ(stored.toPlainText(), QStringLiteral("Skrevet i testmode"));
    QTextCursor first(&stored);
    first.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(first.charFormat().fontPointSize(), 26) << "the older project's size, not the field's 20";
    const core::IniDocument onDisk(project->projectFile());
    EXPECT_FALSE(onDisk.valueExists(QStringLiteral("T4S5"), QStringLiteral("FontName")));
    EXPECT_FALSE(onDisk.valueExists(QStringLiteral("T4S5"), QStringLiteral("FontSize")));

    EXPECT_FALSE(QFileInfo::exists(textFile("T5S5"))) << "showing the page makes no text file";
    EXPECT_TRUE(onDisk.valueExists(QStringLiteral("T5S5"), QStringLiteral("FontName")));
    auto *field = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T5S5"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->currentCharFormat().fontPointSize(), 26) << "what is typed there takes the font all the same";
}
