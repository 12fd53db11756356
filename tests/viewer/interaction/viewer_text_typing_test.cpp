#include "viewer/viewer_windows_fixture.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/services/paste_guard.h"
#include "controls/services/widget_dialog_service.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/text/rtf/rich_text_file.h"
#include "media/fake_sound_players.h"
#include "media/wav_file.h"
#include "platform/timer.h"
#include "support/large_paste.h"
#include "support/learner_session.h"
#include "support/logged_warnings.h"
#include "support/manual_clock_scope.h"
#include "support/ordinary_user.h"
#include "support/test_environment.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <optional>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// "stor" is characters 10 to 13, "hund" 15 to 18; each link has a section, "hund" a sound.
const char *const kText = "Det er en stor hund i haven";

QString project(const char *fieldKeys, const char *links = "10_4 15_4")
{
    return QStringLiteral("[Side1]\nObjstr=T1S1\n[T1S1]\nleft=10\ntop=10\nwidth=400\nheight=100\nLinkstr=")
        + QLatin1String(links) + QLatin1Char('\n') + QLatin1String(fieldKeys)
        + QStringLiteral("[LT1S1_10_4]\nSkiftTil=2\n[LT1S1_15_4]\nSkiftTil=3\n");
}

using quorelle::test::Warnings;

class ViewerTextTyping : public viewer::test::ViewerWindowsTest
{
protected:
    void TearDown() override
    {
        // A failed test may leave the project's folder taken away.
        if (!away.isEmpty() && QFileInfo::exists(away))
            QDir().rename(away, folder);
        clock.reset();
        if (form)
            form->hide();
        ViewerWindowsTest::TearDown();
    }

    /// Opens the project on page 1 with the text file of T1S1 and the sound of "hund"'s link.
    void open(const QString &ini)
    {
        // Each page is built on the real clock; the typing runs on the test clock.
        clock.reset();
        files.emplace(ini);
        files->writeDataFile(QStringLiteral("tekster/T1S1.txt"), QByteArray(kText));
        files->writeDataFile(QStringLiteral("lyd/LT1S1_15_4.wav"), quorelle::test::wavBytes(50));
        core::forgetMediaListing();
        installPageEngine();
        openProject(*files);
        ASSERT_NO_FATAL_FAILURE(showPageOneThenTestClock());
        field = qobject_cast<controls::TRichEditWithLinks *>(FindViewerObject(QStringLiteral("T1S1"))->AObject.data());
        ASSERT_TRUE(field);
        // The pointer enters the field, which makes it the one the keys are for.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), field->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(field, &enter);
        ASSERT_EQ(viewerSelection().Ctrl, field);
    }

    /// Puts the caret at `from`, or selects from `from` to `to`.
    void place(int from, int to = -1)
    {
        QTextCursor cursor(field->document());
        cursor.setPosition(from);
        if (to >= 0)
            cursor.setPosition(to, QTextCursor::KeepAnchor);
        field->setTextCursor(cursor);
    }

    /// With the project's folder taken away (a pulled stick), "a" typed at the start of the
    /// text, whose first link lies after it; the key's own handling is all that has run.
    void typeWhileTheFolderIsAway()
    {
        core::ResetWriteFailures();
        open(project("Readonly=0\n"));
        place(0);
        folder = QDir::cleanPath(files->folder());
        away = folder + QStringLiteral("-ude");
        ASSERT_TRUE(QDir().rename(folder, away));
        QTest::keyClick(field, Qt::Key_A);
    }

    /// The project file as it is on disk now.
    core::IniDocument onDisk() const { return core::IniDocument(files->projectFile()); }
    QString lyd(const char *name) const { return files->dataFolder() + QStringLiteral("lyd/") + QLatin1String(name); }

    std::optional<TestProject> files;
    controls::TRichEditWithLinks *field = nullptr;
    QString folder; // the project's folder, and its name while taken away
    QString away;
};

} // namespace

TEST_F(ViewerTextTyping, LinksMoveAndStretchWithTheTypingAndTakeTheirSectionsAlong)
{
    struct Case
    {
        int caret;
        const char *linkstr;
        const char *stor; // section now holding "stor"'s link keys
        const char *hund;
    };
    const Case cases[] = {
        {10, "11_4 16_4", "LT1S1_11_4", "LT1S1_16_4"}, // directly in front of a link: it moves
        {12, "10_5 16_4", "LT1S1_10_5", "LT1S1_16_4"}, // inside a link: it grows
        {14, "10_5 16_4", "LT1S1_10_5", "LT1S1_16_4"}, // right at its end: it grows too
        {27, "10_4 15_4", "LT1S1_10_4", "LT1S1_15_4"}, // after every link: nothing moves
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caret);
        open(project("Readonly=0\n"));
        place(c.caret);
        QTest::keyClick(field, Qt::Key_X);
        ASSERT_EQ(field->toPlainText().size(), 28);

        const core::IniDocument ini = onDisk();
        EXPECT_EQ(ini.readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()), QLatin1String(c.linkstr));
        EXPECT_EQ(ini.readString(QLatin1String(c.stor), QStringLiteral("SkiftTil"), QString()), QStringLiteral("2"));
        EXPECT_EQ(ini.readString(QLatin1String(c.hund), QStringLiteral("SkiftTil"), QString()), QStringLiteral("3"));
        for (const char *old : {"LT1S1_10_4", "LT1S1_15_4"}) {
            if (qstrcmp(old, c.stor) && qstrcmp(old, c.hund))
                EXPECT_FALSE(ini.sectionExists(QLatin1String(old))) << old;
        }
        // The link's sound goes with its section.
        const QString sound = QLatin1String(c.hund) + QStringLiteral(".wav");
        EXPECT_TRUE(QFileInfo::exists(lyd(qPrintable(sound))));
        if (sound != QLatin1String("LT1S1_15_4.wav"))
            EXPECT_FALSE(QFileInfo::exists(lyd("LT1S1_15_4.wav")));
        // The grown link is marked as a link over its whole new length.
        EXPECT_TRUE(field->linkAt(c.caret == 27 ? 13 : 14).isValid());
        ClearViewerPage();
    }
}

// The stored ranges are marked through the field's own link style on the way: underlined,
// blue, pressable; the user's caret is where it was before each marking.
TEST_F(ViewerTextTyping, TheStoredLinksShowAsLinksAndTheCaretStaysWhereTheUserPutIt)
{
    open(project("Readonly=0\n"));
    for (int at : {10, 13, 15, 18})
        EXPECT_TRUE(field->linkAt(at).isValid()) << at;
    for (int at : {9, 14, 19})
        EXPECT_FALSE(field->linkAt(at).isValid()) << at;
    QTextCursor hund(field->document());
    hund.setPosition(17);
    EXPECT_TRUE(hund.charFormat().fontUnderline());
    EXPECT_EQ(hund.charFormat().foreground().color(), QColor(Qt::blue));
    // The loaded text leaves the caret at its end.
    EXPECT_FALSE(field->textCursor().hasSelection());
    EXPECT_EQ(field->textCursor().position(), 27);

    // A key in front of the links moves them, and they are marked again where they now are.
    place(10);
    QTest::keyClick(field, Qt::Key_X);
    EXPECT_FALSE(field->textCursor().hasSelection());
    EXPECT_EQ(field->textCursor().position(), 11);
    EXPECT_TRUE(field->linkAt(16).isValid());
    EXPECT_FALSE(field->linkAt(15).isValid());

    QSignalSpy pressed(field, &controls::TRichEditWithLinks::urlClick);
    hund.setPosition(18);
    const QPoint overHund = field->cursorRect(hund).center() + QPoint(2, 0);
    QTest::mousePress(field->viewport(), Qt::LeftButton, {}, overHund);
    QTest::mouseRelease(field->viewport(), Qt::LeftButton, {}, overHund);
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toString(), QStringLiteral("hund"));
}

TEST_F(ViewerTextTyping, DeletingALinksWholeTextDropsTheLinkButKeepsItsSection)
{
    open(project("Readonly=0\n"));
    place(10, 14);
    QTest::keyClick(field, Qt::Key_Backspace);
    ASSERT_EQ(field->toPlainText(), QStringLiteral("Det er en  hund i haven"));

    const core::IniDocument ini = onDisk();
    EXPECT_EQ(ini.readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()), QStringLiteral("11_4"));
    EXPECT_EQ(ini.readString(QStringLiteral("LT1S1_10_4"), QStringLiteral("SkiftTil"), QString()), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(QStringLiteral("LT1S1_11_4"), QStringLiteral("SkiftTil"), QString()), QStringLiteral("3"));
    EXPECT_TRUE(QFileInfo::exists(lyd("LT1S1_11_4.wav")));
}

TEST_F(ViewerTextTyping, AFieldReachedWithTheKeyboardMovesItsOwnLinks)
{
    // T1S1 is entered with the mouse, which loads its links; T2S1 then takes the focus
    // without the mouse and gets the typing.
    open(project("Readonly=0\n").replace(QStringLiteral("Objstr=T1S1"), QStringLiteral("Objstr=T1S1 T2S1"))
         + QStringLiteral("[T2S1]\nleft=10\ntop=300\nwidth=400\nheight=100\nReadonly=0\nLinkstr=0_3\n"));
    auto *other = qobject_cast<controls::TRichEditWithLinks *>(FindViewerObject(QStringLiteral("T2S1"))->AObject.data());
    ASSERT_TRUE(other);
    other->setPlainText(QStringLiteral("Kat og hund"));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    other->setFocus();
    ASSERT_EQ(viewerSelection().Ctrl, other);
    other->moveCursor(QTextCursor::Start);
    QTest::keyClick(other, Qt::Key_A);

    const core::IniDocument ini = onDisk();
    EXPECT_EQ(ini.readString(QStringLiteral("T2S1"), QStringLiteral("Linkstr"), QString()), QStringLiteral("1_3"));
    EXPECT_EQ(ini.readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()), QStringLiteral("10_4 15_4"));
}

TEST_F(ViewerTextTyping, OnlyAWritableFieldFollowsTheTypingOnDisk)
{
    // Readonly absent: the field takes no typing and nothing on disk changes.
    open(project(""));
    const QByteArray iniBefore = files->projectFileBytes();
    QFile text(files->dataFolder() + QStringLiteral("tekster/T1S1.txt"));
    place(10);
    QTest::keyClicks(field, QStringLiteral("ab"));
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->toPlainText(), QLatin1String(kText));
    EXPECT_EQ(files->projectFileBytes(), iniBefore);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), QByteArray(kText));
    text.close();
    ClearViewerPage();

    // Readonly false: the text file holds the typed text and Linkstr the moved links.
    open(project("Readonly=0\n"));
    place(0);
    QTest::keyClick(field, Qt::Key_A);
    // The save waits until the key has been handled.
    QCoreApplication::processEvents();
    QTextDocument saved;
    ASSERT_TRUE(core::loadRichTextFile(files->dataFolder() + QStringLiteral("tekster/T1S1.txt"), &saved));
    EXPECT_EQ(saved.toPlainText(), QStringLiteral("aDet er en stor hund i haven"));
    EXPECT_EQ(onDisk().readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()), QStringLiteral("11_4 16_4"));
}

// A learner pastes five megabytes of text, which held the Viewer for minutes: by each paste key
// and by a drop the paste is refused at once and told once the key or drop is handled; the text
// typed before it stays in the field and on disk, and the next key is typed and saved as ever.
TEST_F(ViewerTextTyping, AFiveMegabytePasteIsRefusedAndToldAndTheTextTypedBeforeItIsKept)
{
    core::ScopedScriptedDialogs dialogs;
    controls::PasteGuard guard;
    open(project("Readonly=0\n"));
    place(0);
    QTest::keyClicks(field, QStringLiteral("ab"));
    const QString typed = QStringLiteral("ab") + QLatin1String(kText);
    const QString &huge = quorelle::test::FiveMegabytesOfText();
    QGuiApplication::clipboard()->setText(huge);
    const auto refused = [&](const char *road) {
        SCOPED_TRACE(road);
        EXPECT_TRUE(dialogs.shown().isEmpty()) << "no message opens inside the handling";
        EXPECT_EQ(field->toPlainText(), typed);
        QCoreApplication::processEvents();
        const QStringList told = dialogs.texts(core::ScriptedDialogService::Kind::Warning);
        ASSERT_EQ(told.size(), 1) << "the refusal is told once it is handled";
        EXPECT_TRUE(told.first().contains(QStringLiteral("Der er ikke sat noget ind"))) << qPrintable(told.first());
        EXPECT_TRUE(told.first().contains(QStringLiteral("5000000"))) << qPrintable(told.first());
        dialogs.reset();
    };
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    refused("Ctrl+V");
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    refused("Shift+Insert");
    // A drag from another program: it enters the field, then drops there.
    QMimeData dragged;
    dragged.setText(huge);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field->viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field->viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    refused("a drop");

    QTest::keyClick(field, Qt::Key_C);
    QCoreApplication::processEvents();
    EXPECT_EQ(field->toPlainText(), QStringLiteral("abc") + QLatin1String(kText));
    QTextDocument saved;
    ASSERT_TRUE(core::loadRichTextFile(files->dataFolder() + QStringLiteral("tekster/T1S1.txt"), &saved));
    EXPECT_EQ(saved.toPlainText(), QStringLiteral("abc") + QLatin1String(kText));

    // A paste within the bound goes in whole.
    QGuiApplication::clipboard()->setText(huge.left(controls::kLargestPastedText));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(field->toPlainText().size(), 3 + controls::kLargestPastedText + qsizetype(qstrlen(kText)));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    QGuiApplication::clipboard()->clear();
}

TEST_F(ViewerTextTyping, AKeyHeldDownIsOneEdit)
{
    open(project("Readonly=0\n"));
    place(10);
    // The first press takes the edit's start; the repeats type on; the system's repeated
    // releases are no key-up of their own. Taking the start again at the last repeat would
    // read the link as holding the caret and stretch it.
    const auto send = [this](QEvent::Type type, bool repeat) {
        QKeyEvent key(type, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), repeat);
        QApplication::sendEvent(field, &key);
    };
    send(QEvent::KeyPress, false);
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, false);
    ASSERT_EQ(field->toPlainText(), QStringLiteral("Det er en xxxstor hund i haven"));
    EXPECT_EQ(onDisk().readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()), QStringLiteral("13_4 18_4"));
    EXPECT_TRUE(onDisk().sectionExists(QStringLiteral("LT1S1_13_4")));
}

TEST_F(ViewerTextTyping, BadLinkEntriesAreSkippedWithAWarning)
{
    for (const char *bad : {"5_", "_3", "a_b", "-1_3", "25_4"}) {
        SCOPED_TRACE(bad);
        Warnings warnings;
        open(project("Readonly=0\n", qPrintable(QLatin1String(bad) + QStringLiteral(" 15_4"))));
        EXPECT_TRUE(std::any_of(warnings.texts.cbegin(), warnings.texts.cend(),
                                [bad](const QString &t) { return t.contains(QLatin1String(bad)); }));
        EXPECT_EQ(viewerState().TextLinks.entries, QStringList{QStringLiteral("15_4")});
        // The good link still follows the text.
        place(0);
        QTest::keyClick(field, Qt::Key_A);
        EXPECT_EQ(onDisk().readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()), QStringLiteral("16_4"));
        ClearViewerPage();
    }
}

TEST_F(ViewerTextTyping, TheMouseRoadKnowsTheLinkUnderThePointerAndThePressedOne)
{
    open(project(""));
    const auto moveTo = [this](int position) {
        QTextCursor at(field->document());
        at.setPosition(position);
        const QPoint point = field->cursorRect(at).center() + QPoint(2, 0);
        QMouseEvent move(QEvent::MouseMove, point, field->viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(field->viewport(), &move);
        return point;
    };
    moveTo(3);
    EXPECT_FALSE(viewerState().MouseOverLink);
    EXPECT_TRUE(viewerState().LinkUnderMouse.isEmpty());

    const QPoint overHund = moveTo(16);
    EXPECT_TRUE(viewerState().MouseOverLink);
    EXPECT_EQ(viewerState().LinkUnderMouse, QStringLiteral("15_4"));

    // The field taking the focus takes the link under the pointer as the selection's.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    field->clearFocus();
    ClearViewerSelection();
    field->setFocus();
    EXPECT_EQ(viewerSelection().Ctrl, field);
    EXPECT_EQ(viewerSelection().sTag, QStringLiteral("LT1S1_15_4"));

    // Entering starts without a link, though the field takes the focus on the way: the
    // link the pointer was last over may be another field's.
    field->clearFocus();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), field->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(field, &enter);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(viewerSelection().Ctrl, field);
    EXPECT_TRUE(viewerSelection().sTag.isEmpty());
    ClearViewerSelection();

    QTest::mousePress(field->viewport(), Qt::LeftButton, {}, overHund);
    EXPECT_EQ(viewerSelection().Ctrl, field);
    EXPECT_TRUE(viewerSelection().LinkClicked);
    EXPECT_EQ(viewerSelection().sTag, QStringLiteral("LT1S1_15_4"));
    QTest::mouseRelease(field->viewport(), Qt::LeftButton, {}, overHund);
}

TEST_F(ViewerTextTyping, F12PlaysThePageSoundOnceWhateverTheSoundKey)
{
    open(project(""));
    auto *player = new quorelle::test::FakeEventSoundPlayer;
    form->setMediaPlayer1(player);
    InstallViewerSounds();
    files->writeDataFile(QStringLiteral("lyd/1.wav"), quorelle::test::wavBytes(50));
    core::forgetMediaListing();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QAction *pageSound = form->menuAction(QStringLiteral("AfspilSideLyd1"));
    // The project's sound key F12 (the command's short-cut) and none at all.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_F12), QKeySequence()}) {
        SCOPED_TRACE(key.toString().toStdString());
        pageSound->setShortcut(key);
        player->played.clear();
        QTest::keyClick(field, Qt::Key_F12);
        EXPECT_EQ(player->played.size(), 1);
        player->close();
    }
}

TEST_F(ViewerTextTyping, ALearnersRightClickOnATextFieldOpensNoEditingMenu)
{
    // A writable field and a read-only one: neither offers the learner cut, paste or delete.
    for (const char *keys : {"Readonly=0\n", "Readonly=1\n"}) {
        SCOPED_TRACE(keys);
        open(project(keys));
        QStringList menus;
        // A menu opened by the click runs a loop of its own; it is noted and closed.
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                menus << QString::fromLatin1(popup->metaObject()->className());
                popup->close();
            }
        });
        QTest::mouseClick(field->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 20), field->viewport()->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(field->viewport(), &request);
        QCoreApplication::processEvents();
        EXPECT_TRUE(menus.isEmpty()) << menus.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// A key that moves a field's links while the project's folder cannot be written (a pulled
// stick): the key's handling ends first, then the failure is told; nothing waits inside it.
TEST_F(ViewerTextTyping, ALinkListThatCannotBeWrittenIsToldAfterTheKey)
{
    core::ScopedScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(typeWhileTheFolderIsAway());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "no message opens inside the key's handling";
    QCoreApplication::processEvents();
    ASSERT_TRUE(QDir().rename(away, folder));
    const QStringList told = dialogs.texts(core::ScriptedDialogService::Kind::Warning);
    ASSERT_EQ(told.size(), 1) << "the failure is told once the key is handled";
    EXPECT_TRUE(told.first().contains(QStringLiteral("Mappen findes ikke længere"))) << qPrintable(told.first());
    core::ResetWriteFailures();
}

// The learner types on after the key the drive refused: the failure box took the keys typed
// after it ("XYZ", "ej"), and a typed Space or Return closed it unread. It takes no key in
// its first second; then its OK answers.
TEST_F(ViewerTextTyping, TheFailureBoxAfterAKeyTakesNoKeyTypedInItsFirstSecond)
{
    controls::WidgetDialogService boxes(nullptr);
    core::setDialogService(&boxes);
    bool closedEarly = true;
    bool closedAfter = false;
    bool shown = false;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        shown = true;
        QTest::keyClicks(box, QStringLiteral("XYZ ej"));
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape})
            QTest::keyClick(box, key);
        advance(900);
        QTest::keyClick(box, Qt::Key_Return);
        closedEarly = !box->isVisible();
        if (closedEarly)
            return;
        advance(100);
        QTest::keyClick(box, Qt::Key_Return);
        closedAfter = !box->isVisible();
        if (!closedAfter)
            box->reject();
    });
    poll.start();
    ASSERT_NO_FATAL_FAILURE(typeWhileTheFolderIsAway());
    const bool told = QTest::qWaitFor([&] { return shown; }, quorelle::test::untilHangMs());
    core::setDialogService(nullptr);
    ASSERT_TRUE(QDir().rename(away, folder));
    ASSERT_TRUE(told) << "no failure box";
    EXPECT_FALSE(closedEarly);
    EXPECT_TRUE(closedAfter);
    EXPECT_TRUE(field->toPlainText().startsWith(QStringLiteral("a"))) << "only the key before the box";
    EXPECT_FALSE(field->toPlainText().contains(QStringLiteral("XYZ")));
    core::ResetWriteFailures();
}

// The drive refused a key's moved links and text, came back, and the learner ends the
// Viewer before any next page: what was refused is written as the program ends, not lost.
TEST_F(ViewerTextTyping, LinksAndTextRefusedByTheDriveAreWrittenWhenTheViewerEnds)
{
    core::ScopedScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(typeWhileTheFolderIsAway());
    QCoreApplication::processEvents();
    ASSERT_TRUE(QDir().rename(away, folder));
    ASSERT_EQ(onDisk().readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()), QStringLiteral("10_4 15_4"));

    form->ShutdownViewer(true);
    const core::IniDocument ini = onDisk();
    EXPECT_EQ(ini.readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()), QStringLiteral("11_4 16_4"));
    EXPECT_EQ(ini.readString(QStringLiteral("LT1S1_16_4"), QStringLiteral("SkiftTil"), QString()), QStringLiteral("3"));
    QTextDocument text;
    ASSERT_TRUE(core::loadRichTextFile(files->dataFolder() + QStringLiteral("tekster/T1S1.txt"), &text).ok());
    EXPECT_EQ(text.toPlainText(), QStringLiteral("aDet er en stor hund i haven"));
    core::ResetWriteFailures();
}

namespace {

/// A close request of the desktop's, marked so that the nesting watch sees its delivery.
class DriverCloseEvent : public QCloseEvent, public quorelle::test::DriverInput
{
};

/// The scripted answers, with what happens meanwhile as each question is answered (the
/// learner makes room on the drive).
class AnswersMeanwhile : public core::ScopedScriptedDialogs
{
public:
    bool questionWithAnswers(const QString &text, const QString &title, const QString &yes, const QString &no,
                             core::QuestionKeys keys) override
    {
        const bool answer = ScopedScriptedDialogs::questionWithAnswers(text, title, yes, no, keys);
        if (meanwhile)
            meanwhile(int(texts(Kind::Question).size()));
        return answer;
    }
    std::function<void(int asked)> meanwhile;
};

} // namespace

namespace {

/// The learner types while the project's drive is out, then ends the Viewer: with
/// `tryAgain` she answers "Prøv igen" twice, putting the drive back at the second question;
/// else "Afslut alligevel" at the first. With `key` her first answer is that key (Return or
/// Space, as a switch sends), which must give "Prøv igen".
class ViewerEndsWithUnsavedWork : public ViewerTextTyping
{
protected:
    void endWhileTheDriveIsOut(bool tryAgain, int key = 0)
    {
        TMainform::closingLogoTiming() = {0, 0};
        AnswersMeanwhile dialogs;
        ASSERT_NO_FATAL_FAILURE(typeWhileTheFolderIsAway());
        QCoreApplication::processEvents();
        dialogs.reset();
        if (key != 0)
            dialogs.answerQuestionByKey(key);
        else
            dialogs.answerQuestion(tryAgain);
        if (tryAgain) {
            dialogs.answerQuestion(true);
            dialogs.meanwhile = [&](int asked) {
                if (asked == 2)
                    QDir().rename(away, folder);
            };
        }

        // The closing logo dissolves on the real clock.
        clock.reset();
        Warnings warnings;
        {
            quorelle::test::InputNestingWatch watch([&] { return dialogs.shown().size(); });
            QCoreApplication::postEvent(form.get(), new DriverCloseEvent);
            ASSERT_TRUE(QTest::qWaitFor([] { return viewerState().Closing; }, quorelle::test::untilHangMs()));
            EXPECT_TRUE(watch.nested().isEmpty()) << watch.nested().join(QLatin1Char('\n')).toStdString();
        }
        if (!tryAgain)
            ASSERT_TRUE(QDir().rename(away, folder));
        const QStringList asked = dialogs.texts(core::ScriptedDialogService::Kind::Question);
        ASSERT_EQ(asked.size(), tryAgain ? 2 : 1);
        const QString &question = asked.first();
        EXPECT_TRUE(question.startsWith(QStringLiteral("Det, du har lavet, kunne ikke gemmes i filen:"))) << qPrintable(question);
        EXPECT_TRUE(question.contains(files->projectFile())) << qPrintable(question);
        EXPECT_TRUE(question.contains(files->dataFolder() + QStringLiteral("tekster/T1S1.txt"))) << qPrintable(question);
        EXPECT_TRUE(question.contains(QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?")));
        EXPECT_EQ(dialogs.shown().first().detail, QStringLiteral("Prøv igen|Afslut alligevel"));

        EXPECT_EQ(onDisk().readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()),
                  tryAgain ? QStringLiteral("11_4 16_4") : QStringLiteral("10_4 15_4"));
        // What the drive holds, not what was waiting to be written.
        if (!tryAgain)
            core::ResetWriteFailures();
        QTextDocument text;
        ASSERT_TRUE(core::loadRichTextFile(files->dataFolder() + QStringLiteral("tekster/T1S1.txt"), &text).ok());
        EXPECT_EQ(text.toPlainText(), tryAgain ? QStringLiteral("aDet er en stor hund i haven") : QLatin1String(kText));
        EXPECT_EQ(warnings.texts.filter(QStringLiteral("Lost as the Viewer ends")).size(), tryAgain ? 0 : 2)
            << warnings.texts.join(QLatin1Char('\n')).toStdString();
        core::ResetWriteFailures();
    }
};

} // namespace

// The learner ends the Viewer while the drive still refuses the typed text and the moved link
// list: nothing is dropped without a word. The question comes once the close request has
// been handled, names the files and the reason, and "Prøv igen" writes them once there is
// room.
TEST_F(ViewerEndsWithUnsavedWork, TryAgainWritesTheWorkOnceTheDriveIsBack)
{
    endWhileTheDriveIsOut(true);
}

// "Afslut alligevel" ends without the work, and the log names what was lost.
TEST_F(ViewerEndsWithUnsavedWork, EndAnywayEndsAndLogsWhatWasLost)
{
    endWhileTheDriveIsOut(false);
}

// "Prøv igen" is the question's default: Return and Space, the keys a switch sends, try
// again as a press on it does, rather than end without the work.
TEST_F(ViewerEndsWithUnsavedWork, ReturnTriesAgain)
{
    endWhileTheDriveIsOut(true, Qt::Key_Return);
}

TEST_F(ViewerEndsWithUnsavedWork, SpaceTriesAgain)
{
    endWhileTheDriveIsOut(true, Qt::Key_Space);
}

// A key moves a link whose section has a sound while the project's folder may not be written:
// the file keeps the old section, so the sound keeps the old name with it; once the file can
// be written, the section and its sound move together.
TEST_F(ViewerTextTyping, ALinksSoundKeepsTheNameOfTheSectionTheProjectFileHolds)
{
    core::ScopedScriptedDialogs dialogs;
    core::ResetWriteFailures();
    open(project("Readonly=0\n"));
    place(0);
    // The ordinary user may write the data folder, but not the folder of the project file.
    const auto everyone = QFileDevice::Permissions(0x7777);
    for (const char *sub : {"", "lyd", "tekster"})
        ASSERT_TRUE(QFile::setPermissions(files->dataFolder() + QLatin1String(sub), everyone));
    ASSERT_TRUE(QFile::setPermissions(files->folder(), QFileDevice::Permissions(0x5555)));
    bool ordinaryRoad = false;
    {
        quorelle::test::OrdinaryUser ordinary;
        ordinaryRoad = ordinary.active();
        if (ordinaryRoad) {
            QTest::keyClick(field, Qt::Key_A);
            QCoreApplication::processEvents();
        }
    }
    ASSERT_TRUE(QFile::setPermissions(files->folder(), QFileDevice::Permissions(0x7700)));
    if (!ordinaryRoad)
        GTEST_SKIP() << "run as root, and the switch to an ordinary user was refused";
    ASSERT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning).size(), 1);
    EXPECT_TRUE(dialogs.texts(core::ScriptedDialogService::Kind::Warning).first().contains(QStringLiteral("Mappen må ikke skrives i.")));
    core::IniDocument ini = onDisk();
    EXPECT_EQ(ini.readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()), QStringLiteral("10_4 15_4"));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("LT1S1_15_4")));
    EXPECT_TRUE(QFileInfo::exists(lyd("LT1S1_15_4.wav"))) << "the sound of the section the file names";
    EXPECT_FALSE(QFileInfo::exists(lyd("LT1S1_16_4.wav")));

    // The folder may be written again: the next key writes the file, and the sound follows
    // both moves.
    place(0);
    QTest::keyClick(field, Qt::Key_B);
    QCoreApplication::processEvents();
    ini = onDisk();
    EXPECT_EQ(ini.readString(QStringLiteral("T1S1"), QStringLiteral("Linkstr"), QString()), QStringLiteral("12_4 17_4"));
    EXPECT_EQ(ini.readString(QStringLiteral("LT1S1_17_4"), QStringLiteral("SkiftTil"), QString()), QStringLiteral("3"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("LT1S1_15_4")));
    EXPECT_TRUE(QFileInfo::exists(lyd("LT1S1_17_4.wav")));
    EXPECT_FALSE(QFileInfo::exists(lyd("LT1S1_15_4.wav")));
    EXPECT_FALSE(QFileInfo::exists(lyd("LT1S1_16_4.wav")));
    core::ResetWriteFailures();
}

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

// A page shown while the project's stick is out: its field's text cannot be read, so the
// field is unread, not empty. It takes no typing (the Right arrow, "hej"), nothing of it is
// written or left pending, the text file holds what it held byte for byte once the stick is
// back, and the next showing of the page shows the real text again.
TEST_F(ViewerTextTyping, APageShownWhileTheDriveIsOutTakesNoTypingAndWritesNothing)
{
    core::ScopedScriptedDialogs dialogs;
    core::ResetWriteFailures();
    open(project("Readonly=0\n"));
    const QString textFile = files->dataFolder() + QStringLiteral("tekster/T1S1.txt");
    const QByteArray before = bytesOf(textFile);
    folder = QDir::cleanPath(files->folder());
    away = folder + QStringLiteral("-ude");
    ASSERT_TRUE(QDir().rename(folder, away));

    withoutTransitions();
    goToPage(1);
    field = qobject_cast<controls::TRichEditWithLinks *>(FindViewerObject(QStringLiteral("T1S1"))->AObject.data());
    ASSERT_TRUE(field);
    EXPECT_TRUE(core::isUnreadText(field->document()));
    EXPECT_TRUE(field->isReadOnly()) << "a text that could not be read takes no typing";
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), field->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(field, &enter);
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClicks(field, QStringLiteral("hej"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(core::HasPendingWrites(folder)) << "nothing of the field waits to be written";

    ASSERT_TRUE(QDir().rename(away, folder));
    core::RetryPendingWrites();
    EXPECT_EQ(bytesOf(textFile), before);

    goToPage(1);
    field = qobject_cast<controls::TRichEditWithLinks *>(FindViewerObject(QStringLiteral("T1S1"))->AObject.data());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->toPlainText(), QLatin1String(kText));
    EXPECT_FALSE(core::isUnreadText(field->document()));
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_EQ(bytesOf(textFile), before) << "showing the page writes nothing";
    core::ResetWriteFailures();
}

// Keys that change no text (arrows, Home, Ctrl+End, Shift) and the showing of a page whose
// field's links are marked as links write no file: its bytes stay as the author saved them,
// plain text and all. A letter then writes it.
TEST_F(ViewerTextTyping, OnlyAKeyThatChangesTheTextWritesTheFile)
{
    open(project("Readonly=0\n"));
    QCoreApplication::processEvents();
    const QString textFile = files->dataFolder() + QStringLiteral("tekster/T1S1.txt");
    EXPECT_EQ(bytesOf(textFile), QByteArray(kText)) << "showing the page writes nothing";
    place(3);
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Left, Qt::NoModifier},
                                         {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier},
                                         {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Down, Qt::NoModifier}}) {
        QTest::keyClick(field, key, modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(bytesOf(textFile), QByteArray(kText)) << key;
    }
    place(0);
    QTest::keyClick(field, Qt::Key_A);
    QCoreApplication::processEvents();
    QTextDocument saved;
    ASSERT_TRUE(core::loadRichTextFile(textFile, &saved));
    EXPECT_EQ(saved.toPlainText(), QStringLiteral("aDet er en stor hund i haven"));
}
