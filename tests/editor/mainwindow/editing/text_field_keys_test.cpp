/*
 * Checks that links in an editor text field stay on their words while keys change the text, and
 * that each link's section and sound file follow it. A link is stored as start_length in the
 * field's Linkstr value, and that entry is also part of its section name and sound file name.
 * Tests send key events to a field, then read the project file from disk, so a change held only in
 * memory does not pass. Other tests cover saving typed text, the answer check on Enter, and
 * selection by the pointer. Time comes from a manual clock shared with the fixture.
 */
#include "controls/objects/rich_edit_with_links.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/files/save_project_as.h"
#include "editor/common/object_selection.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/text_field_content.h"
#include "editor/open_main_form.h"
#include "platform/file_stamp.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/ordinary_user.h"
#include "support/status_check.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// Records the answer actions that a check runs; waits move the test clock.
class KeyAnswerActions : public editor::ClickNeighbourServices
{
public:
    // Registers itself as the one set of neighbour services, so the editor calls this object from
    // here until the destructor clears the pointer. Two of these must not overlap: the first to
    // end would unregister the other.
    KeyAnswerActions(QStringList &calls, test::ManualClockScope &clock) : m_calls(calls), m_clock(clock)
    {
        editor::setClickNeighbours(this);
    }
    ~KeyAnswerActions() override { editor::setClickNeighbours(nullptr); }
    void ShowObjectsFromKey(const QString &section, const QString &key) override
    {
        m_calls << QStringLiteral("show %1 %2").arg(section, key);
    }
    void HideObjectsFromKey(const QString &section, const QString &key) override
    {
        m_calls << QStringLiteral("hide %1 %2").arg(section, key);
    }
    void ChangePageOnEvent(const QString &trigger) override { m_calls << QStringLiteral("page ") + trigger; }
    void WaitWithMessages(int ms) override
    {
        // The clock moves first, so that timers falling due within the wait are already due when
        // they are fired. No real time passes.
        m_clock.clock.advance(quint64(ms));
        platform::fireDueTimers();
    }

private:
    // Both are references: the list and the clock must outlive this object, so a test declares its
    // list before it.
    QStringList &m_calls;
    test::ManualClockScope &m_clock;
};

// T1S1 has a right answer, an action for a wrong one and a link. T2S1 has none of these and serves
// as the counter-example.
const char *kTextFieldKeysProject = "[Project]\n"
                       "[Side1]\n"
                       "[T1S1]\nLeft=10\nTop=10\nWidth=300\nHeight=40\nReadonly=0\nRightText=Hund\n"
                       "ErrorVis=K2S1\nLinkstr=4_5\n"
                       "[T2S1]\nLeft=10\nTop=100\nWidth=300\nHeight=40\nReadonly=0\n";

/// The main window on a page with two text fields.
class TextFieldKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = test::OpenMainFormOnPage1(programData.path(), project.projectFile());
        // The tests put sound files straight into this folder, and opening a QFile for writing
        // does not create missing folders.
        QDir().mkpath(project.dataFolder() + QStringLiteral("lyd"));
    }
    // The window goes while the project folder, the scripted dialogs and the clock still exist.
    void TearDown() override { form.reset(); }

    /// A text field made by the author, holding `text` with the stored links `links`.
    controls::TRichEditWithLinks *newField(const QString &text, const QString &links)
    {
        auto *f = qobject_cast<controls::TRichEditWithLinks *>(editor::CreateTextFieldObject());
        if (!f)
            return nullptr;
        // Text set from code comes without a key press, so the links are given to match the
        // finished text. Positions count from 0: in "Hej store verden", 4_5 covers characters 4 to
        // 8.
        f->setPlainText(text);
        form->ProjectIni().writeString(f->objectName(), QStringLiteral("Linkstr"), links);
        return f;
    }
    // Without `to` only the caret is placed. With it, the characters from `at` up to but not
    // including `to` are selected: 6, 12 takes six characters, 6 to 11.
    void placeCaret(controls::TRichEditWithLinks *f, int at, int to = -1)
    {
        QTextCursor c(f->document());
        c.setPosition(at);
        if (to >= 0)
            c.setPosition(to, QTextCursor::KeepAnchor);
        // The cursor made above is separate from the field's own, so the field sees the position
        // only once it is handed back.
        f->setTextCursor(c);
    }
    QString storedLinks(const QString &name) const
    {
        return core::IniDocument(project.projectFile()).readString(name, QStringLiteral("Linkstr"), QStringLiteral("<none>"));
    }
    QString sound(const QString &stem) const { return project.dataFolder() + QStringLiteral("lyd/") + stem + QStringLiteral(".wav"); }

    // Declared first and so destroyed last: the members below, the window among them, can rely on
    // the test clock for their whole life.
    test::ManualClockScope clock{5000};
    test::TestProject project{QString::fromLatin1(kTextFieldKeysProject), QStringLiteral("Prove")};
    QTemporaryDir programData;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
};

} // namespace

// "Hej store verden": the link 4_5 is "store".
TEST_F(TextFieldKeys, TypingKeepsALinkOnItsWordWithItsActionsAndSound)
{
    controls::TRichEditWithLinks *f = newField(QStringLiteral("Hej store verden"), QStringLiteral("4_5"));
    ASSERT_NE(f, nullptr);
    const QString name = f->objectName();
    // The section of a link is "L", the field's name, "_" and the link's entry. When the entry
    // changes, the section and the sound must be renamed with it.
    form->ProjectIni().writeString(QStringLiteral("L") + name + QStringLiteral("_4_5"), QStringLiteral("SkiftTil"),
                                   QStringLiteral("3"));
    QFile wav(sound(QStringLiteral("L") + name + QStringLiteral("_4_5")));
    // An empty file is enough, since only its name is checked.
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.close();

    placeCaret(f, 0);
    // One character before the link moves its start from 4 to 5 and leaves its length at 5.
    QTest::keyClick(f, Qt::Key_X);
    EXPECT_EQ(storedLinks(name), QStringLiteral("5_5")) << "typed before";
    const core::IniDocument onDisk(project.projectFile());
    EXPECT_EQ(onDisk.readString(QStringLiteral("L") + name + QStringLiteral("_5_5"), QStringLiteral("SkiftTil"), QString()),
              QStringLiteral("3"));
    EXPECT_FALSE(onDisk.sectionExists(QStringLiteral("L") + name + QStringLiteral("_4_5")));
    EXPECT_TRUE(QFileInfo::exists(sound(QStringLiteral("L") + name + QStringLiteral("_5_5"))));

    // The text is now "xHej store verden" with the link on 5 to 9. Position 7 lies inside it, so
    // the typed letter makes it longer: 5_5 becomes 5_6.
    placeCaret(f, 7);
    QTest::keyClick(f, Qt::Key_Y);
    EXPECT_EQ(storedLinks(name), QStringLiteral("5_6")) << "typed inside";
    // Backspace here removes character 1, ahead of the link, so the start goes back from 5 to 4
    // and the length stays 6.
    placeCaret(f, 2);
    QTest::keyClick(f, Qt::Key_Backspace);
    EXPECT_EQ(storedLinks(name), QStringLiteral("4_6")) << "Backspace before";
    EXPECT_EQ(f->toPlainText().mid(4, 6), QStringLiteral("styore"));
    EXPECT_TRUE(QFileInfo::exists(sound(QStringLiteral("L") + name + QStringLiteral("_4_6"))));
}

TEST_F(TextFieldKeys, BackspaceThatEmptiesALinkDropsItsEntryButKeepsItsSection)
{
    // The entry 4_1 is the single letter "s", and 10_6 is "verden". They are listed out of text
    // order, so the result cannot depend on sorted entries.
    controls::TRichEditWithLinks *f = newField(QStringLiteral("Hej store verden"), QStringLiteral("10_6 4_1"));
    ASSERT_NE(f, nullptr);
    const QString section = QStringLiteral("L") + f->objectName() + QStringLiteral("_4_1");
    form->ProjectIni().writeString(section, QStringLiteral("SkiftTil"), QStringLiteral("3"));
    placeCaret(f, 5);
    // Removing the "s" leaves 4_1 with no characters, so its entry goes, while 10_6 moves one to
    // the left.
    QTest::keyClick(f, Qt::Key_Backspace);
    EXPECT_EQ(storedLinks(f->objectName()), QStringLiteral("9_6"));
    EXPECT_TRUE(form->ProjectIni().sectionExists(section));

    // A selection holding a whole link takes the link with it.
    placeCaret(f, 8, 15); // " verden"
    QTest::keyClick(f, Qt::Key_Delete);
    EXPECT_EQ(f->toPlainText(), QStringLiteral("Hej tore"));
    // With the last link gone the Linkstr key itself is absent from the file, which is why the
    // default comes back.
    EXPECT_EQ(storedLinks(f->objectName()), QStringLiteral("<none>"));
}

TEST_F(TextFieldKeys, AReplacementRunningOverALinksEndLeavesThatLink)
{
    controls::TRichEditWithLinks *f = newField(QStringLiteral("Hej store verden"), QStringLiteral("4_5 10_6"));
    ASSERT_NE(f, nullptr);
    // The range begins inside the first link (4 to 8) and ends inside the second (10 to 15), so
    // one key cuts into both.
    placeCaret(f, 6, 12); // "ore ve"
    QTest::keyClick(f, Qt::Key_Z);
    EXPECT_EQ(f->toPlainText(), QStringLiteral("Hej stzrden"));
    // The second link lost the characters before the end of the replaced range.
    EXPECT_EQ(storedLinks(f->objectName()), QStringLiteral("4_5 7_5"));
}

TEST_F(TextFieldKeys, AKeyUpWithoutItsKeyDownChangesNothing)
{
    controls::TRichEditWithLinks *f = newField(QStringLiteral("Hej store verden"), QStringLiteral("4_5"));
    ASSERT_NE(f, nullptr);
    // Pending changes are written out first, so that any later difference in the bytes comes from
    // the keys below.
    ASSERT_TRUE(test::Succeeded(form->ProjectIni().updateFile()));
    const QByteArray before = project.projectFileBytes();
    // This changes the text without a key press, so no text from before a key has been noted when
    // the release arrives.
    f->textCursor().insertText(QStringLiteral("abc"));
    placeCaret(f, 0);
    QTest::keyRelease(f, Qt::Key_A);
    EXPECT_EQ(project.projectFileBytes(), before);

    // An arrow key changes no text: nothing is written either.
    QTest::keyClick(f, Qt::Key_Right);
    EXPECT_EQ(project.projectFileBytes(), before);
    // The next key is followed again.
    QTest::keyClick(f, Qt::Key_Q);
    // The arrow left the caret at 1, so the letter lands before the link and moves it by one. The
    // three characters inserted from code are not counted: 4_5 becomes 5_5, not 8_5.
    EXPECT_EQ(storedLinks(f->objectName()), QStringLiteral("5_5"));
}

// A key whose release goes to the message box that opens once its press is handled (a
// write the drive refused) leaves the next key's release to compare the text with the one
// from before that key. The typed letter was saved as it was typed: an arrow key after it,
// which changes no text, writes nothing, as in the Viewer.
TEST_F(TextFieldKeys, AnArrowAfterAKeyWhoseReleaseWasLostWritesNoUnchangedText)
{
    controls::TRichEditWithLinks *f = newField(QStringLiteral("Hej"), QString());
    ASSERT_NE(f, nullptr);
    const QString file = editor::TextFieldFilePath(f->objectName());
    placeCaret(f, 3);
    // Only the press is sent, which stands for the release that went to the message box.
    QTest::keyPress(f, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(f->toPlainText(), QStringLiteral("Heja"));
    const platform::FileStamp typed = platform::fileStamp(file);
    ASSERT_NE(typed, platform::FileStamp()) << "the letter is saved as it is typed";

    for (const Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right}) {
        QTest::keyClick(f, arrow);
        QCoreApplication::processEvents();
    }
    // The stamp is compared as well as the text, because rewriting the same text would leave the
    // contents equal.
    EXPECT_EQ(platform::fileStamp(file), typed);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Heja"));
}

TEST_F(TextFieldKeys, EnterChecksTheAnswerOnlyInTestModeInAFieldWithARightAnswer)
{
    QStringList calls;
    KeyAnswerActions actions(calls, clock);
    // Loading builds the fields from their sections in the project, so T1S1 comes with its
    // RightText and ErrorVis.
    editor::LoadTextFieldObject(QStringLiteral("T1S1"));
    editor::LoadTextFieldObject(QStringLiteral("T2S1"));
    auto *withAnswer = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T1S1"));
    auto *without = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T2S1"));
    ASSERT_TRUE(withAnswer && without);

    QTest::keyClick(withAnswer, Qt::Key_Return);
    EXPECT_TRUE(calls.isEmpty()) << "edit mode";

    form->setEditMode(false);
    // Test mode alone is not enough: this field has no right answer to compare with. Nor does an
    // ordinary letter in the other field start a check.
    QTest::keyClick(without, Qt::Key_Return);
    QTest::keyClick(withAnswer, Qt::Key_A);
    EXPECT_TRUE(calls.isEmpty());
    // The keypad's Enter is a different key code from Return. The field does not hold "Hund", so
    // the check runs the wrong-answer action, ErrorVis.
    QTest::keyClick(withAnswer, Qt::Key_Enter);
    EXPECT_TRUE(calls.contains(QStringLiteral("show T1S1 ErrorVis"))) << calls.join(QLatin1Char('|')).toStdString();
}

TEST_F(TextFieldKeys, ThePointerEnteringAFieldInTestModeSelectsItWithItsLinks)
{
    editor::LoadTextFieldObject(QStringLiteral("T1S1"));
    editor::LoadTextFieldObject(QStringLiteral("T2S1"));
    auto *f = form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T1S1"));
    ASSERT_NE(f, nullptr);
    f->show();
    f->setPlainText(QStringLiteral("Hej store verden"));
    // The enter event is sent straight to the widget, so the test does not depend on where the
    // real pointer is.
    const auto enter = [](QWidget *w) {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(w, &event);
    };

    enter(f);
    EXPECT_NE(form->SelectObject().Ctrl, f) << "edit mode";

    form->setEditMode(false);
    enter(f);
    EXPECT_EQ(form->SelectObject().Ctrl, f);
    EXPECT_EQ(form->TextFieldLinks().field, QStringLiteral("T1S1"));
    EXPECT_EQ(form->TextFieldLinks().entries, QStringList{QStringLiteral("4_5")});
    EXPECT_EQ(form->focusWidget(), f);
    // A new cursor stands at position 0, outside the link, where the text must not be underlined.
    EXPECT_FALSE(QTextCursor(f->document()).charFormat().fontUnderline());

    // The link covers 4 to 8, yet position 9, just after its last letter, still counts as on it.
    // Position 10 does not, and a miss also clears the current link.
    EXPECT_TRUE(editor::FindLinkAtPosition(9));
    EXPECT_EQ(form->TextFieldLinks().currentLink, QStringLiteral("4_5"));
    EXPECT_FALSE(editor::FindLinkAtPosition(10));
    EXPECT_EQ(form->TextFieldLinks().currentLink, QString());
}

// "Hej d abc de xyz slut": the links 6_3 "abc" and 13_3 "xyz".
TEST_F(TextFieldKeys, ALinkMovedOntoADroppedLinksNameTakesNoneOfItsKeysOrSound)
{
    controls::TRichEditWithLinks *f = newField(QStringLiteral("Hej d abc de xyz slut"), QStringLiteral("6_3 13_3"));
    ASSERT_NE(f, nullptr);
    const QString name = f->objectName();
    const auto section = [&](const char *entry) { return QStringLiteral("L") + name + QLatin1Char('_') + QLatin1String(entry); };
    const auto writeSound = [&](const char *entry, const QByteArray &bytes) {
        QFile wav(sound(section(entry)));
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
        wav.write(bytes);
    };
    form->ProjectIni().writeString(section("6_3"), QStringLiteral("SkiftTil"), QStringLiteral("3"));
    // Only the section to be dropped has this key, so it would show up later if the two sections
    // were merged instead of replaced.
    form->ProjectIni().writeString(section("6_3"), QStringLiteral("MusKlikVis"), QStringLiteral("B1S1"));
    // The two sounds hold different bytes, so the test can tell which one ends up under the shared
    // name.
    writeSound("6_3", "dropped");
    form->ProjectIni().writeString(section("13_3"), QStringLiteral("SkiftTil"), QStringLiteral("5"));
    writeSound("13_3", "moved");

    placeCaret(f, 6, 9); // "abc": its link is dropped, its section stays
    QTest::keyClick(f, Qt::Key_Delete);
    // Three characters removed ahead of the second link move it from 13 to 10. Removing four more
    // below brings it to 6, the start the dropped link had.
    EXPECT_EQ(storedLinks(name), QStringLiteral("10_3"));
    placeCaret(f, 6, 10); // " de " before the moved link: it moves onto the dropped link's name
    QTest::keyClick(f, Qt::Key_Delete);
    EXPECT_EQ(f->toPlainText().mid(6, 3), QStringLiteral("xyz"));
    EXPECT_EQ(storedLinks(name), QStringLiteral("6_3"));

    const core::IniDocument onDisk(project.projectFile());
    // The whole key list is compared, so a leftover MusKlikVis from the dropped link would fail
    // here.
    EXPECT_EQ(onDisk.readSection(section("6_3")), QStringList{QStringLiteral("SkiftTil")});
    EXPECT_EQ(onDisk.readString(section("6_3"), QStringLiteral("SkiftTil"), QString()), QStringLiteral("5"));
    EXPECT_FALSE(onDisk.sectionExists(section("10_3")));
    QFile wav(sound(section("6_3")));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    EXPECT_EQ(wav.readAll(), QByteArray("moved"));
    EXPECT_FALSE(QFileInfo::exists(sound(section("10_3"))));
}

// A key moves a link while the project file's folder may not be written: the file on the disk
// keeps the old section, and the link's sound keeps the name that section gives it. "Gem som"
// takes the moved section to the copy, and the sound under its new name with it.
TEST_F(TextFieldKeys, ALinksSoundStaysWithTheSectionTheFileHoldsAndTheCopyTakesBothAlong)
{
    core::ResetWriteFailures();
    controls::TRichEditWithLinks *f = newField(QStringLiteral("Hej store verden"), QStringLiteral("4_5"));
    ASSERT_NE(f, nullptr);
    const QString name = f->objectName();
    const QString before = QStringLiteral("L") + name + QStringLiteral("_4_5");
    const QString after = QStringLiteral("L") + name + QStringLiteral("_5_5");
    form->ProjectIni().writeString(before, QStringLiteral("SkiftTil"), QStringLiteral("3"));
    // The old section must be on disk before the folder is closed to writing, since the file is
    // expected to keep it.
    ASSERT_TRUE(form->ProjectIni().updateFile().ok());
    QFile wav(sound(before));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.close();

    // The ordinary user may write the data folder, not the folder of the project file.
    const auto everyone = QFileDevice::Permissions(0x7777);
    for (const char *sub : {"", "lyd", "tekster", "billeder"})
        QFile::setPermissions(project.dataFolder() + QLatin1String(sub), everyone);
    // Read and enter rights for all, write for none: files in the project file's folder can be
    // neither created nor replaced by an ordinary user.
    ASSERT_TRUE(QFile::setPermissions(project.folder(), QFileDevice::Permissions(0x5555)));
    bool ordinaryRoad = false;
    {
        // The switch of user lasts for this block only, so the rights are changed back by the user
        // who set them.
        test::OrdinaryUser ordinary;
        ordinaryRoad = ordinary.active();
        if (ordinaryRoad) {
            placeCaret(f, 0);
            QTest::keyClick(f, Qt::Key_X);
        }
    }
    // The rights are restored before the skip and the checks, which may leave the test early, so
    // that the temporary folder can still be written to and removed.
    ASSERT_TRUE(QFile::setPermissions(project.folder(), QFileDevice::Permissions(0x7700)));
    if (!ordinaryRoad)
        GTEST_SKIP() << "run as root, and the switch to an ordinary user was refused";
    // The refused write leaves 4_5 on disk, while the window already holds 5_5, as the copy shows
    // further down.
    EXPECT_EQ(storedLinks(name), QStringLiteral("4_5"));
    EXPECT_TRUE(QFileInfo::exists(sound(before))) << "the sound of the section the file names";
    EXPECT_FALSE(QFileInfo::exists(sound(after)));

    QTemporaryDir elsewhere;
    // The copy's notice waits on the test clock.
    const test::WaitingClockDriver waits(100);
    // The chosen name becomes a folder of its own: "Reddet.qtb" is saved as Reddet/Reddet.qtb,
    // with its data in Reddet/Reddet.
    ASSERT_TRUE(editor::SaveProjectCopy(elsewhere.filePath(QStringLiteral("Reddet.qtb"))));
    const core::IniDocument copy(elsewhere.filePath(QStringLiteral("Reddet/Reddet.qtb")));
    EXPECT_EQ(copy.readString(name, QStringLiteral("Linkstr"), QString()), QStringLiteral("5_5"));
    EXPECT_EQ(copy.readString(after, QStringLiteral("SkiftTil"), QString()), QStringLiteral("3"));
    const QString copiedSounds = elsewhere.filePath(QStringLiteral("Reddet/Reddet/lyd/"));
    EXPECT_TRUE(QFileInfo::exists(copiedSounds + after + QStringLiteral(".wav")));
    // The copy holds the sound under the new name only, as its project file has no section for the
    // old one.
    EXPECT_FALSE(QFileInfo::exists(copiedSounds + before + QStringLiteral(".wav")));
    EXPECT_TRUE(QFileInfo::exists(sound(before))) << "the old place is left as its file has it";
    // The record of failed writes is not part of the fixture, so the refusal provoked here is
    // cleared before other tests run.
    core::ResetWriteFailures();
}
