// The sound browser driven as an author drives it: opened modally, its folder chosen in the
// open dialog that comes up by itself, tiles clicked to hear and double-clicked to choose.

#include "editor/media/sound_board.h"

#include "controls/objects/image2.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/status_form.h"
#include "editor/fake_main_window.h"
#include "media/sound/event_sound_player.h"
#include "media/sound_output_probe.h"
#include "media/wav_file.h"
#include "platform/wait.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"
#include "support/write_bytes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace quorelle;
using namespace quorelle::editor;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Fixture in which a modal runner stands in for the blocking dialog loop: it receives the browser,
// shows it, acts in it and returns. The sounds lie in a temporary folder of their own for each
// test.
class SoundBoard : public ::testing::Test
{
protected:
    SoundBoard()
    {
        main.setEditMode(true);
        // The lengths tell the sounds apart: 300 and 12000 ms lie on either side of one second for
        // the length texts, and the 200 ms of Bell.wav identify it by its bytes in the action
        // editor's test.
        writeSound(QStringLiteral("short.wav"), 300);
        writeSound(QStringLiteral("long.wav"), 12000);
        writeSound(QStringLiteral("Bell.wav"), 200);
        // What another system leaves beside a sound on a stick: hidden, and no sound.
        EXPECT_TRUE(test::writeBytes(sounds.filePath(QStringLiteral("._Bell.wav")), QByteArray(4096, '\0')));
    }
    // The runner is dropped because it holds references to locals of an execute() call that has
    // returned. Deleting the window makes the next test's show a first one again, so the open
    // dialog comes up there too.
    ~SoundBoard() override
    {
        setModalRunner({});
        delete existingFmSoundboard();
    }
    // A failed write ends only this helper, since ASSERT_TRUE returns from the function it stands
    // in; the test itself goes on.
    void writeSound(const QString &name, int ms) { ASSERT_TRUE(test::writeBytes(sounds.filePath(name), test::wavBytes(ms))); }

    /// Runs Execute() with `author` acting in the shown browser once its folder is listed
    /// through the open dialog that comes up by itself.
    bool execute(const std::function<void(TfmSoundboard *)> &author)
    {
        // The dialog comes up by itself at the window's first show only; later shows keep
        // the listing.
        const bool firstShow = !existingFmSoundboard();
        setModalRunner([&, firstShow](QDialog *dialog) {
            auto *board = qobject_cast<TfmSoundboard *>(dialog);
            EXPECT_TRUE(board);
            if (firstShow)
                dialogs.answerOpenFile(sounds.filePath(QStringLiteral("short.wav")));
            // The answer must be queued before this call, because showing the window is what
            // brings up the open dialog.
            board->show();
            platform::WaitWithMessages(300);
            // Three of the four files written: "._Bell.wav" ends in .wav too but must not be
            // listed.
            EXPECT_EQ(board->fileList().size(), 3) << "the folder of the chosen file is listed";
            author(board);
            board->hide();
            // The same 0 is returned after a choice and after a cancel, so what Execute() answers
            // has to come from what the author did in the window.
            return 0;
        });
        return fmSoundboard()->Execute();
    }
    // Finds a tile through its file's place in the listing, as tiles are named by index: with
    // Bell.wav, long.wav, short.wav listed, "short.wav" is 2 and gives Image2. A file that is not
    // listed gives index -1, for which no tile is named.
    controls::TImage2 *tile(TfmSoundboard *board, const char *file)
    {
        const int index = int(board->fileList().indexOf(QLatin1String(file)));
        return board->TilePanel->findChild<controls::TImage2 *>(QStringLiteral("Image%1").arg(index));
    }

    test::FakeMainWindow main;
    core::ScopedScriptedDialogs dialogs;
    test::ManualClockScope clock{1000};
    test::WaitingClockDriver waits{10};
    // Declared last and so destroyed first, but only after the destructor's body has deleted the
    // browser that lists this folder.
    QTemporaryDir sounds;
};

TEST_F(SoundBoard, LengthTextsOfShortAndLongSounds)
{
    // 300 ms is less than a whole second and gets the "< 1" form; 12000 ms is 12 seconds, padded
    // with spaces on the left.
    EXPECT_EQ(TfmSoundboard::LengthText(sounds.filePath(QStringLiteral("short.wav"))), QStringLiteral("sek.< 1"));
    EXPECT_EQ(TfmSoundboard::LengthText(sounds.filePath(QStringLiteral("long.wav"))), QStringLiteral("sek.   12"));
    QFile broken(sounds.filePath(QStringLiteral("broken.wav")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("RIFF no wave");
    // Closing flushes the buffered bytes, so the measurement below reads the broken header and not
    // an empty file.
    broken.close();
    EXPECT_EQ(TfmSoundboard::LengthText(broken.fileName()), QString()) << "no length text when it cannot be measured";
}

// All four rounds use one window, so only the first goes through the open dialog and the later
// ones work on the same listing.
TEST_F(SoundBoard, ChoosingNeedsADoubleClickOrInsert)
{
    const bool playsSound = test::mediaBackEndPlaysSound();
    // Cancel after a look.
    EXPECT_FALSE(execute([](TfmSoundboard *board) { QTest::mouseClick(board->btnAbort, Qt::LeftButton); }));
    EXPECT_TRUE(TfmSoundboard::ChosenSoundFile().isEmpty());

    // Only listening: a click plays the sound, and nothing is chosen.
    EXPECT_FALSE(execute([&](TfmSoundboard *board) {
        test::PlayWitness witness(*board->MediaPlayer1);
        bool ended = false;
        QObject scope; // the connection ends with this block
        // Connected before the click, so the end of a sound of only 300 ms cannot be missed.
        QObject::connect(board->MediaPlayer1, &media::EventSoundPlayer::ended, &scope, [&] { ended = true; });
        QTest::mouseClick(tile(board, "short.wav"), Qt::LeftButton);
        EXPECT_EQ(board->MediaPlayer1->fileName(), QDir(board->listedFolder()).filePath(QStringLiteral("short.wav")));
        EXPECT_TRUE(board->btnInsert->isEnabled());
        // The 20 seconds are an upper limit; the wait returns as soon as the flag is set. The end
        // is expected even without sound output, and only the witness below depends on it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000));
        if (playsSound)
            EXPECT_TRUE(witness.heard()) << "the clicked sound was not played";
        QTest::mouseClick(board->btnAbort, Qt::LeftButton);
    }));

    // A double click chooses the tile's sound and closes the window.
    EXPECT_TRUE(execute([&](TfmSoundboard *board) {
        QTest::mouseDClick(tile(board, "long.wav"), Qt::LeftButton);
        // Checked inside the author's step, before execute() hides the window itself, so it is the
        // double click that closed it.
        EXPECT_FALSE(board->isVisible());
    }));
    EXPECT_EQ(QFileInfo(TfmSoundboard::ChosenSoundFile()).fileName(), QStringLiteral("long.wav"));

    // "Indsæt" chooses the clicked one.
    EXPECT_TRUE(execute([&](TfmSoundboard *board) {
        QTest::mouseClick(tile(board, "Bell.wav"), Qt::LeftButton);
        QTest::mouseClick(board->btnInsert, Qt::LeftButton);
    }));
    EXPECT_EQ(QFileInfo(TfmSoundboard::ChosenSoundFile()).fileName(), QStringLiteral("Bell.wav"));
    // The skip comes last so that every check of choosing has already run on a machine without
    // sound output.
    if (!playsSound)
        GTEST_SKIP() << test::kNoSoundOutput;
}

TEST_F(SoundBoard, TilesShowNameAndLengthInNameOrder)
{
    execute([&](TfmSoundboard *board) {
        EXPECT_EQ(board->fileList(), (QStringList{QStringLiteral("Bell.wav"), QStringLiteral("long.wav"), QStringLiteral("short.wav")}));
        const QList<controls::TImage2 *> tiles = board->tiles();
        ASSERT_EQ(tiles.size(), 3);
        EXPECT_EQ(tiles.at(0)->size(), QSize(250, 22));
        EXPECT_EQ(tiles.at(0)->objectName(), QStringLiteral("Image0"));
        EXPECT_EQ(board->windowTitle(), QStringLiteral("Aktuel mappe: ") + board->listedFolder());
        // The clicked tile is framed in blue, the others in black.
        QTest::mouseClick(tiles.at(1), Qt::LeftButton);
        // Row 10 is near the middle of the 22 pixel height, so both samples meet the left edge of
        // the frame away from its corners.
        EXPECT_EQ(tiles.at(1)->picture().pixelColor(2, 10), QColor(Qt::blue));
        EXPECT_EQ(tiles.at(0)->picture().pixelColor(0, 10), QColor(Qt::black));
        QTest::mouseClick(board->btnAbort, Qt::LeftButton);
    });
}

TEST_F(SoundBoard, CopyToTheCollectionMakesItAndKeepsAnExistingFile)
{
    const QString collection = core::GetDataFolder() + QStringLiteral("Sound/");
    // With the folder gone, the first copy has to create it.
    QDir(collection).removeRecursively();
    execute([&](TfmSoundboard *board) {
        for (const char *file : {"short.wav", "long.wav"}) {
            // The request is emitted directly in place of a right click. It comes before the
            // trigger because the menu action itself carries no file; the tile asked for its menu
            // is what tells which sound to copy.
            emit tile(board, file)->customContextMenuRequested(QPoint(3, 3));
            board->PopupMenu1->hide();
            board->Kopiertillydsamling1->trigger();
        }
        QFile::remove(collection + QStringLiteral("long.wav"));
        // The copy from the loop is replaced by four bytes no sound file has, so a second copy
        // that overwrote it would show in the content.
        ASSERT_TRUE(test::writeBytes(collection + QStringLiteral("long.wav"), "mine"));
        emit tile(board, "long.wav")->customContextMenuRequested(QPoint(3, 3));
        board->PopupMenu1->hide();
        board->Kopiertillydsamling1->trigger();
        QTest::mouseClick(board->btnAbort, Qt::LeftButton);
    });
    EXPECT_TRUE(QFileInfo::exists(collection + QStringLiteral("short.wav")));
    QFile kept(collection + QStringLiteral("long.wav"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));
}

TEST_F(SoundBoard, TheActionEditorsHentPicksASoundInTheBrowser)
{
    main.addObject(QStringLiteral("K1S1"));
    main.setCurrentPage(1);
    TfmStatus *status = fmStatus();
    main.SelectObject().Ctrl = main.widget().findChild<QWidget *>(QStringLiteral("K1S1"));
    UpdateActionEditor(QStringLiteral("K1S1"));
    actionEditorState().SoundEvent = QStringLiteral("MusKlik");
    // This test installs its own runner because the button below opens the browser itself, where
    // execute() would call Execute() directly. Any other dialog is left at once with 0.
    setModalRunner([&](QDialog *dialog) {
        auto *board = qobject_cast<TfmSoundboard *>(dialog);
        if (!board)
            return 0;
        dialogs.answerOpenFile(sounds.filePath(QStringLiteral("Bell.wav")));
        board->show();
        platform::WaitWithMessages(300);
        QTest::mouseDClick(tile(board, "Bell.wav"), Qt::LeftButton);
        board->hide();
        return 0;
    });
    status->findChild<QPushButton *>(QStringLiteral("btnHentLyd"))->click();
    // The copy is named after the object K1S1, not after the chosen Bell.wav, so the bytes are
    // compared to prove which sound it is.
    QFile copied(main.DataFolder() + QStringLiteral("lyd/K1S1.wav"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly)) << "the chosen sound became the click sound";
    EXPECT_EQ(copied.readAll(), test::wavBytes(200));
}

} // namespace
