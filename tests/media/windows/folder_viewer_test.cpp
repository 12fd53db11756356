/*
 * Drives the folder viewer and its thumbnail overview through their real widgets, over pictures
 * written to a temporary folder, and checks what is shown, what lands on disk and what the windows
 * asked of the program. The fixture fills two host structs with lambdas that write to its own
 * lists and counters; they take effect when they are registered, which happens as the viewer is
 * opened. Dialogs are answered from a script, so an answer is queued before the click that raises
 * the question. Slide show and scanning tests move a manual clock and end fake sounds by hand,
 * while one test at the end plays a sound in real time. Both windows are shared objects that
 * outlive a close, so they are released before the hosts that point into the fixture are cleared.
 */
#include "media/windows/folder_viewer.h"

#include "controls/objects/zel_button.h"
#include "controls/services/modal_runner.h"
#include "core/base/scripted_dialog_service.h"
#include "core/play/folder_viewer_rules.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "media/fake_sound_players.h"
#include "media/wav_file.h"
#include "media/windows/folder_viewer_rec.h"
#include "media/windows/media_window_scanner.h"
#include "media/windows/thumb_viewer.h"
#include "platform/timer.h"
#include "support/fake_wave_audio.h"
#include "support/manual_clock_scope.h"
#include "support/ordinary_user.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>


using namespace quorelle;
using media::TfmFolderViewer;
using media::TfmThumbViewer;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Section of the program's settings that holds the viewer's own options; the tests both set and
// read keys here.
const QString kFvTestQtb = QStringLiteral("QTB");

/// A folder of pictures in a temporary folder, the folder viewer and overview with players
/// that play nothing, and a record of what they asked of the program.
class FolderViewer : public ::testing::Test
{
protected:
    // Fills the hosts but does not register them, so a derived fixture or a test can still change
    // a hook before open() hands them over.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("Ferie"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // The settings are shared by the whole process, so keys left by another test would change
        // the order or layout here. They are cleared before and after.
        for (const char *key : {"CAT", "DisplayOrder", "videoMaximize"})
            core::SettingsIni().deleteKey(kFvTestQtb, QLatin1String(key));
        // The hooks capture this and return addresses of members, so they must not stay registered
        // after the fixture is gone; TearDown replaces them.
        media.project = [this] { return &project; };
        media.saveProject = [this] { ++saves; };
        media.buttonSize = [] { return 100; };
        // Pauses are cut to nothing, so the tests lose no real time to them.
        media.wait = [](int) {};
        media.closeMainPlayer = [this] { ++mainPlayerClosed; };
        media.windowMade = [this](const QString &className, QWidget *) { made << className; };
        host.openFolder = [this](const QString &f) { opened << f; };
        // A request to open the folder again is kept as one string, with the two flags as 0 or 1:
        // section B1S1 from the destination with thumbnails ends in "1 1".
        host.openImageFolderLink = [this](const QString &section, const QString &link, bool fromDest, bool thumbs) {
            reopened << QStringLiteral("%1 %2 %3 %4").arg(section, link).arg(int(fromDest)).arg(int(thumbs));
            return true;
        };
        // The owner passed in becomes the parent and deletes the player, so the pointer kept in
        // the fixture is valid only while that owner lives.
        host.makePlayer = [this](QObject *owner) -> media::EventSoundPlayer * {
            player = new test::FakeEventSoundPlayer;
            player->setParent(owner);
            return player;
        };
        host.mainPlayer = [this]() -> media::EventSoundPlayer * { return &mainPlayer; };
        // The folder is one of the project's: its tools change it without asking.
        host.projectDataFolder = [this] { return dir.path() + QLatin1Char('/'); };
        // The link the section opens. The options test finds it again in the reopen request, there
        // in lower case.
        project.writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"), QStringLiteral("shif:Ferie"));
    }
    // The order matters: the windows go first, while the hooks still reach a live fixture, and
    // empty hosts then take the place of the lambdas that captured it.
    void TearDown() override
    {
        media::releaseThumbViewer();
        media::releaseFolderViewer();
        media::setMediaWindowHost(media::MediaWindowHost());
        media::setFolderViewerHost(media::FolderViewerHost());
        controls::setModalRunner({});
        for (const char *key : {"CAT", "DisplayOrder", "videoMaximize"})
            core::SettingsIni().deleteKey(kFvTestQtb, QLatin1String(key));
    }

    /// A w x h picture in the folder.
    QString picture(const QString &name, int w = 40, int h = 20)
    {
        // The ending of the name picks the file format when the image is saved, so it must be one
        // Qt can write, such as .jpg or .png.
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return path;
    }
    // The sound's name keeps the whole item name: a.jpg gives Quorelle/Sounds/a.jpg.wav. The bytes
    // are those of a WAV whatever the ending, so an .mp3 made here serves tests of names and
    // replacement, not of decoding.
    QString soundOf(const QString &item, const QString &ending = QStringLiteral(".wav"))
    {
        QDir().mkpath(folder + QStringLiteral("/Quorelle/Sounds"));
        const QString path = folder + QStringLiteral("/Quorelle/Sounds/") + item + ending;
        EXPECT_TRUE(test::writeBytes(path, test::wavBytes(300)));
        return path;
    }
    // A test that changes a hook after this call registers the host again, as the one that removes
    // the video conversion does.
    void install()
    {
        media::setMediaWindowHost(media);
        media::setFolderViewerHost(host);
    }
    // Registers the hooks before the windows can ask for them. With thumbs set the overview is
    // what shows, yet the viewer is still returned. The same windows are reused by later calls, so
    // references from an earlier open stay usable until TearDown.
    TfmFolderViewer &open(bool thumbs = false)
    {
        install();
        media::OpenFolderViewer(folder, QStringLiteral("B1S1"), thumbs);
        return *media::fmFolderViewer();
    }
    // A hidden button fails the test and is not pressed. The ASSERT returns from this helper only,
    // so the calling test runs on after such a failure. Visibility is judged within the button's
    // own window, not by whether that window is on screen.
    static void click(QPushButton *button)
    {
        ASSERT_TRUE(button->isVisibleTo(button->window())) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QTemporaryDir dir;
    // A subfolder of the temporary folder, so that the parent can play the project and a test can
    // also move the project beside it.
    QString folder;
    core::IniDocument project;
    core::ScopedScriptedDialogs dialogs;
    media::MediaWindowHost media;
    media::FolderViewerHost host;
    // Null until the viewer asks for a player; tests read it after open().
    test::FakeEventSoundPlayer *player = nullptr;
    test::FakeEventSoundPlayer mainPlayer;
    QStringList made;
    QStringList opened;
    QStringList reopened;
    int saves = 0;
    int mainPlayerClosed = 0;
};

} // namespace

TEST_F(FolderViewer, NextOnTheLastShowsTheFirstAndPreviousOnTheFirstTheLast)
{
    for (const char *name : {"a.jpg", "b.png", "c.jpg"})
        picture(QLatin1String(name));
    TfmFolderViewer &w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(made.contains(QStringLiteral("TfmFolderViewer")));
    // The items are listed by name, so a.jpg comes first although nothing chose it.
    EXPECT_EQ(w.currentItem(), QStringLiteral("a.jpg"));
    EXPECT_EQ(w.lbCount()->text(), QStringLiteral("1 / 3"));
    EXPECT_FALSE(w.Image1()->pixmap().isNull()) << "a small picture is shown as it is";
    EXPECT_EQ(w.Image1()->pixmap().size(), QSize(40, 20));
    // Previous from 1 of 3 wraps to 3 of 3, and next from there wraps back to 1.
    click(w.btnPrev());
    EXPECT_EQ(w.currentItem(), QStringLiteral("c.jpg"));
    EXPECT_EQ(w.lbCount()->text(), QStringLiteral("3 / 3"));
    click(w.btnNext());
    EXPECT_EQ(w.currentItem(), QStringLiteral("a.jpg"));
    click(w.btnClose());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.FVStringlist.isEmpty()) << "the item list goes with the close";
    EXPECT_FALSE(media::FolderViewerShown());
}

// A switch or gaze user tells "start the slide show" from "next picture" by the picture alone:
// the two buttons must not look alike (they once differed by a 4-pixel shift).
TEST_F(FolderViewer, ThePlayAndNextButtonsLookDifferent)
{
    picture(QStringLiteral("a.jpg"));
    TfmFolderViewer &w = open();
    // Both icons are drawn at one fixed size and without transparency, so the comparison sees
    // brightness alone.
    const auto look = [](QPushButton *b) {
        return b->icon().pixmap(QSize(96, 96)).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage play = look(w.btnPlay());
    const QImage next = look(w.btnNext());
    // The loop reads both images at the same coordinates, so the sizes must agree before it runs.
    ASSERT_EQ(play.size(), next.size());
    int differing = 0;
    int lit = 0;
    for (int y = 0; y < play.height(); ++y)
        for (int x = 0; x < play.width(); ++x) {
            // Bright pixels of the play icon give the measure: with 2000 of them, more than 1000
            // pixels must flip between dark and bright. A shape moved by a few pixels flips only
            // along its edges and stays below that.
            lit += qGray(play.pixel(x, y)) > 128 ? 1 : 0;
            differing += qAbs(qGray(play.pixel(x, y)) - qGray(next.pixel(x, y))) > 128 ? 1 : 0;
        }
    EXPECT_GT(differing, lit / 2) << "the next button needs a mark of its own, not the play triangle moved";
}

TEST_F(FolderViewer, DisplayOrderOneReversesBothWindowsAndATileOpensThatItem)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        picture(QLatin1String(name));
    // Written before the viewer opens, because the item list is built in its final order then.
    core::SettingsIni().writeInteger(kFvTestQtb, QStringLiteral("DisplayOrder"), 1);
    TfmFolderViewer &w = open();
    EXPECT_EQ(w.FVStringlist, (QStringList{QStringLiteral("d.jpg"), QStringLiteral("c.jpg"), QStringLiteral("b.jpg"),
                                           QStringLiteral("a.jpg")}));
    // Moves to c.jpg at index 1, so that opening tile 2 afterwards must really change the item to
    // b.jpg.
    click(w.btnNext());
    click(w.btnThumbs());
    EXPECT_FALSE(w.isVisible());
    TfmThumbViewer &t = *media::fmThumbViewer();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.TVStringlist, (QStringList{QStringLiteral("d.jpg"), QStringLiteral("c.jpg"), QStringLiteral("b.jpg"),
                                           QStringLiteral("a.jpg")}));
    ASSERT_NE(t.tileOf(2), nullptr);
    EXPECT_FALSE(t.tileOf(2)->buttonPng().isNull()) << "each tile shows its thumbnail";
    EXPECT_LE(t.tileOf(2)->buttonPng().height(), 20) << "a small picture is not enlarged";
    QTest::mouseClick(t.tileOf(2), Qt::LeftButton);
    EXPECT_FALSE(t.isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.currentItem(), QStringLiteral("b.jpg")) << "the same item in both windows";
    // The section given at opening survives the trip through the overview.
    EXPECT_EQ(w.fvTrigger, QStringLiteral("B1S1"));
}

TEST_F(FolderViewer, TheSlideShowWaitsForTheItemsSoundAndAFailingSoundFreesIt)
{
    // Time stands still except in pass(), so the slide show's ticks come exactly when the test
    // wants them.
    test::ManualClockScope clock;
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        picture(QLatin1String(name));
    // Only the middle picture has a sound, so the show has to wait at b.jpg and nowhere else.
    soundOf(QStringLiteral("b.jpg"));
    TfmFolderViewer &w = open();
    click(w.btnPlay());
    EXPECT_EQ(w.currentItem(), QStringLiteral("b.jpg")) << "play shows the next item at once";
    EXPECT_TRUE(w.btnPause()->isVisible());
    ASSERT_FALSE(player->played.isEmpty());
    EXPECT_TRUE(player->played.last().endsWith(QStringLiteral("b.jpg.wav")));
    EXPECT_TRUE(w.imgPlaySound()->isVisible());
    // The slide's time runs out within these three seconds, but the sound has not ended, so the
    // show goes into its wait instead of moving on.
    clock.pass(3000);
    EXPECT_TRUE(w.waitingForSound());
    clock.pass(20000);
    EXPECT_EQ(w.currentItem(), QStringLiteral("b.jpg")) << "however long the sound is";
    player->playOut();
    // Gives a reaction queued by the sound's end its turn before the item is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.currentItem(), QStringLiteral("c.jpg"));
    EXPECT_TRUE(w.tiSlideShow()->isActive());

    // A sound that fails ends as any other: the show goes on.
    click(w.btnNext());
    // Next wrapped from c.jpg to a.jpg and ended the running show, so play is offered again and
    // moves on to b.jpg, the item with the sound.
    click(w.btnPlay());
    ASSERT_EQ(w.currentItem(), QStringLiteral("b.jpg"));
    clock.pass(3000);
    ASSERT_TRUE(w.waitingForSound());
    player->stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.currentItem(), QStringLiteral("c.jpg"));
}

TEST_F(FolderViewer, AStopDuringTheSoundWaitEndsTheShowWithoutAdvancing)
{
    test::ManualClockScope clock;
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        picture(QLatin1String(name));
    soundOf(QStringLiteral("b.jpg"));
    // Each round opens on a.jpg and play moves to b.jpg, where the show waits. From there previous
    // gives a.jpg, next gives c.jpg and pause stays on b.jpg; close empties the list, so the
    // current item is an empty string.
    const struct {
        const char *button;
        const char *shown; // the item after the press, before the sound ends
    } cases[] = {{"btnPrev", "a.jpg"}, {"btnNext", "c.jpg"}, {"btnPause", "b.jpg"}, {"btnClose", ""}};
    for (const auto &c : cases) {
        TfmFolderViewer &w = open();
        click(w.btnPlay());
        clock.pass(3000);
        ASSERT_TRUE(w.waitingForSound()) << c.button;
        // The buttons are looked up by object name, so the names in the table must match those the
        // viewer gives its widgets.
        click(w.findChild<QPushButton *>(QLatin1String(c.button)));
        // Taken before the sound ends. The late end of the sound and ten more seconds must leave
        // it unchanged, which shows that the stop also cancelled the pending step.
        const QString shown = w.currentItem();
        EXPECT_EQ(shown, QLatin1String(c.shown)) << c.button;
        player->playOut();
        QCoreApplication::processEvents();
        clock.pass(10000);
        EXPECT_EQ(w.currentItem(), shown) << c.button << ": the show does not go on";
        EXPECT_FALSE(w.tiSlideShow()->isActive()) << c.button;
        // Must be true again after every kind of stop, so that no wait is left over for the next
        // show.
        EXPECT_TRUE(w.soundTimerTimeOut) << c.button;
        // The close case has already hidden the window; the other three are closed here so that
        // the next round starts from the first item.
        if (w.isVisible())
            click(w.btnClose());
    }
}

TEST_F(FolderViewer, ACaptionIsStoredPerItemAndAnEmptyOneHidesTheLine)
{
    // An equals sign would end the key in an ini line, so the name is stored encoded: a=b.jpg
    // becomes a%3Db.jpg, 3D being the sign's code in hexadecimal.
    picture(QStringLiteral("a=b.jpg"));
    picture(QStringLiteral("c.jpg"));
    TfmFolderViewer &w = open();
    EXPECT_FALSE(w.pnlCaption()->isVisible());
    click(w.btnTool());
    // Queued first, because the input dialog is raised and answered inside the click that follows.
    dialogs.answerInput(QStringLiteral("Stranden"));
    click(w.tool(QStringLiteral("imgText")));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Tekst til billedet"));
    EXPECT_TRUE(w.pnlCaption()->isVisible());
    EXPECT_EQ(w.pnlCaption()->text(), QStringLiteral("Stranden"));
    // A fresh document reads the file itself, so this checks what was written and not what the
    // viewer holds in memory.
    core::IniDocument ini(folder + QStringLiteral("/Quorelle/text.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("Captions"), QStringLiteral("a%3Db.jpg"), QString()), QStringLiteral("Stranden"));
    click(w.btnNext());
    EXPECT_FALSE(w.pnlCaption()->isVisible()) << "the next item has none";
    click(w.btnPrev());
    EXPECT_EQ(w.pnlCaption()->text(), QStringLiteral("Stranden"));

    dialogs.answerInput(QString());
    // A double click on the caption line is a second way to the same question. The empty answer
    // removes the key altogether, instead of storing an empty value.
    QTest::mouseDClick(w.pnlCaption(), Qt::LeftButton);
    EXPECT_FALSE(w.pnlCaption()->isVisible());
    // Read anew, since the document opened above was loaded before the key was removed.
    core::IniDocument after(folder + QStringLiteral("/Quorelle/text.ini"));
    EXPECT_FALSE(after.valueExists(QStringLiteral("Captions"), QStringLiteral("a%3Db.jpg")));
}

TEST_F(FolderViewer, ACaptionThatCannotBeWrittenSaysSo)
{
    picture(QStringLiteral("a.jpg"));
    // A plain file takes the name of the folder that should hold text.ini, so the caption file
    // cannot be created. Unlike missing write permission, this also stops root.
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/Quorelle"), QByteArray("x")));
    TfmFolderViewer &w = open();
    click(w.btnTool());
    click(w.tool(QStringLiteral("imgText")));
    EXPECT_EQ(dialogs.texts(Kind::Warning), QStringList{QStringLiteral("Teksten kunne ikke gemmes.")});
    EXPECT_TRUE(dialogs.texts(Kind::Input).isEmpty()) << "nothing is asked that cannot be kept";
}

TEST_F(FolderViewer, TheBarAtTheBottomPutsTheCaptionLineOnTop)
{
    picture(QStringLiteral("a.jpg"));
    // The caption is there before the window opens, so its line is shown and its place can be
    // compared with that of the button bar.
    ASSERT_TRUE(core::WriteFolderViewerCaption(folder, QStringLiteral("a.jpg"), QStringLiteral("Hej"), folder));
    TfmFolderViewer &w = open();
    EXPECT_EQ(w.pnlMain()->y(), 10);
    EXPECT_GT(w.pnlCaption()->y(), w.pnlMain()->y());
    click(w.imgPosTools());
    // The default asked for is true, so reading false proves that the click wrote the key.
    EXPECT_FALSE(core::SettingsIni().readBool(kFvTestQtb, QStringLiteral("CAT"), true));
    EXPECT_EQ(w.pnlCaption()->y(), 0);
    EXPECT_GT(w.pnlMain()->y(), w.pnlCaption()->geometry().bottom());
    // With the bar at the bottom the picture has to end above it.
    EXPECT_LE(w.Image1()->geometry().bottom(), w.pnlMain()->y());
    EXPECT_EQ(w.pnlCaption()->x(), 150);
}

TEST_F(FolderViewer, RotatingTurnsThePictureOnDiskAndVideosRefuse)
{
    // The sides differ, so a quarter turn shows in the size: 40 x 20 becomes 20 x 40. The size is
    // read back from the file, not from the widget.
    const QString file = picture(QStringLiteral("a.jpg"), 40, 20);
    const QString jpeg = picture(QStringLiteral("b.jpeg"), 40, 20);
    // The content is no video at all; the ending alone makes the viewer treat the item as one and
    // refuse.
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/c.mp4"), QByteArray("no video")));
    TfmFolderViewer &w = open();
    click(w.btnTool());
    click(w.tool(QStringLiteral("imgRorateR")));
    EXPECT_EQ(QImageReader(file).size(), QSize(20, 40));
    click(w.btnNext());
    click(w.tool(QStringLiteral("imgRorateL")));
    EXPECT_EQ(QImageReader(jpeg).size(), QSize(20, 40)) << "a .jpeg keeps its name";
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/b.jpg")));
    click(w.btnNext());
    click(w.tool(QStringLiteral("imgRorateR")));
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Videoer kan ikke roteres!")});

    // A folder the user may read but not write, as the user's own picture in it: root writes
    // into any folder, so the click is an ordinary user's.
    click(w.btnNext());
    // Next has wrapped from the video to a.jpg, which was turned once already. Another turn would
    // make it 40 x 20 again, so 20 x 40 at the end proves that this press changed nothing.
    const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto enterable = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A temporary folder is closed to other users, so the parent has to be opened for the ordinary
    // user to reach the picture at all.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readable | enterable | QFileDevice::WriteOwner));
    // The picture itself may be written by anyone, which leaves the folder's own permission as the
    // only thing that can stop the turn.
    ASSERT_TRUE(QFile::setPermissions(file, readable | writable));
    ASSERT_TRUE(QFile::setPermissions(folder, readable | enterable));
    bool ordinaryRoad = false;
    {
        // The switch of user lasts for this block, so the permissions below are restored by the
        // user who started the test.
        test::OrdinaryUser ordinary;
        ordinaryRoad = ordinary.active();
        if (ordinaryRoad)
            click(w.tool(QStringLiteral("imgRorateR")));
    }
    // Restored before any check or skip can leave the test, so that the temporary folder can be
    // removed again.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!ordinaryRoad)
        GTEST_SKIP() << "run as root, and the switch to an ordinary user was refused: a read-only folder "
                        "cannot be shown to root";
    EXPECT_EQ(QImageReader(file).size(), QSize(20, 40)) << "a read-only folder keeps the picture";
    EXPECT_EQ(dialogs.texts(Kind::Warning), QStringList{QStringLiteral("Billedet kunne ikke roteres.")});
}

// A stranger's project may swap a shown item, or the shown folder itself, for a link to the
// user's own photo between its listing and a press of "Roter": the turn is read and written
// through the folder's door, so the user's photo never changes, however the presses fall.
TEST_F(FolderViewer, TurningAnItemSwappedForALinkWritesNothingOutsideTheProject)
{
    // A second temporary folder plays the user's home, outside the project.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("Pictures/Ferie"))));
    QImage photo(30, 60, QImage::Format_RGB32);
    photo.fill(Qt::darkRed);
    const QString outsidePhoto = home.filePath(QStringLiteral("Pictures/photo2.jpg"));
    ASSERT_TRUE(photo.save(outsidePhoto));
    // The outside folder holds a picture of the same name as the shown item, so a path through the
    // swapped folder still leads to a real file that a turn could change.
    ASSERT_TRUE(photo.save(home.filePath(QStringLiteral("Pictures/Ferie/a.jpg"))));
    // An unreadable file gives a fixed word that equals no hash, so a photo that vanished or was
    // locked also fails the comparison.
    const auto hashOf = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().toStdString()
                   : std::string("unread");
    };
    const QString item = picture(QStringLiteral("a.jpg"), 40, 20);
    QFile original(item);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Kept in memory to put the item back during the swapping and after it.
    const QByteArray pictureBytes = original.readAll();
    original.close();

    const struct {
        const char *name;
        bool folder;
        QString outside;
    } cases[] = {
        {"the item", false, outsidePhoto},
        {"the shown folder", true, home.filePath(QStringLiteral("Pictures/Ferie/a.jpg"))},
    };
    TfmFolderViewer &w = open();
    click(w.btnTool());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = hashOf(c.outside);
        // The path that is swapped: the shown folder in one case, the item in the other. The
        // helper files get names beside it, because a rename has to stay on one file system.
        const QByteArray name = QFile::encodeName(c.folder ? folder : item);
        const QByteArray swap = name + ".swap";
        const QByteArray plain = name + ".plain";
        const QByteArray target = QFile::encodeName(c.folder ? home.filePath(QStringLiteral("Pictures/Ferie")) : outsidePhoto);
        // The link must exist before the thread starts, since an exchange needs both names. This
        // is also the last ASSERT before the join: leaving the loop with a running thread would
        // end the whole program.
        ASSERT_EQ(::symlink(target.constData(), swap.constData()), 0);
        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            // The flag is read between rounds only, so a round once begun runs to its end, where
            // the plain picture is renamed over the link.
            while (!stop) {
                // The exchange is a single step, so the name exists at every moment and stands in
                // turn for the real folder and for the link.
                if (c.folder) {
                    ::renameat2(AT_FDCWD, swap.constData(), AT_FDCWD, name.constData(), RENAME_EXCHANGE);
                    continue;
                }
                // As a shell loop of `ln -sf` and `mv` does: a link, then the picture again.
                ::unlink(swap.constData());
                // A rename replaces the item in one step; unlinking it first would leave moments
                // with no item to turn.
                if (::symlink(target.constData(), swap.constData()) == 0)
                    ::rename(swap.constData(), name.constData());
                // Written under another name and then renamed, so the viewer never meets a
                // half-written picture.
                if (FILE *f = std::fopen(plain.constData(), "w")) {
                    std::fwrite(pictureBytes.constData(), 1, size_t(pictureBytes.size()), f);
                    std::fclose(f);
                    ::rename(plain.constData(), name.constData());
                }
            }
        });
        // The turns run on this thread against the swapping one, so the many presses let a swap
        // fall at many different points of a turn.
        for (int press = 0; press < 150; ++press)
            click(w.tool(QStringLiteral("imgRorateR")));
        stop = true;
        // The thread uses variables of this round by reference, so it must be finished before they
        // go and before the photo is hashed.
        swapper.join();
        EXPECT_EQ(hashOf(c.outside), before);
        // The folder back in its place, the item a picture again.
        struct stat st;
        // An odd number of exchanges leaves the link under the folder's name. lstat looks at the
        // link itself and not at its target, and one more exchange brings the folder back.
        if (c.folder && ::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            ::renameat2(AT_FDCWD, swap.constData(), AT_FDCWD, name.constData(), RENAME_EXCHANGE);
        ::unlink(swap.constData());
        if (!c.folder)
            ASSERT_TRUE(test::writeBytes(item, pictureBytes));
    }
    // Pressed on the picture itself, the turns were made.
    EXPECT_TRUE(w.isVisible());
}

namespace {

/// Every file below `folder` with a hash of its bytes, to see that nothing changed.
QStringList folderListing(const QString &folder)
{
    // One line per entry, the path followed by a hash. A folder cannot be read as a file and gets
    // a fixed text, so a newly made subfolder shows as a new line too.
    QStringList listing;
    // Hidden entries and subfolders are included, so a leftover temporary file or a new sound
    // folder is noticed as well.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(folder)");
        listing << path + QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    }
    // The iterator promises no order, and the lists are compared entry by entry.
    listing.sort();
    return listing;
}

} // namespace

// A project may link any folder of the machine, the user's own photos among them: the
// viewer's tools turned, shrank and wrote beside them unasked. Outside the project each tool
// now asks first, and "Nej" leaves the folder as it was.
TEST_F(FolderViewer, AFolderOutsideTheProjectIsChangedByNoToolUnasked)
{
    // Wider than the compression limit, so the resize tool would have something to change if it
    // did not ask.
    picture(QStringLiteral("photo1.jpg"), 1600, 100);
    picture(QStringLiteral("photo2.jpg"), 40, 20);
    // The project moves to a sibling of the shown folder, which puts the folder outside it. This
    // has to precede open(), which registers the host.
    host.projectDataFolder = [this] { return dir.filePath(QStringLiteral("Projekt/")); };
    const QStringList before = folderListing(folder);
    TfmFolderViewer &w = open();
    const QString question = QStringLiteral("Mappen ligger uden for projektet:\n") + QDir::toNativeSeparators(folder)
        + QStringLiteral("\n\nVil du ændre filerne i den?");
    for (const char *tool : {"imgRorateR", "imgRorateL", "btnResize", "imgRecord", "imgText"}) {
        // Starts each tool with an empty record and no answer queued; an unanswered question then
        // counts as "Nej".
        dialogs.reset();
        // The panel may be open or closed after the tool before it, so it is opened only when its
        // buttons are hidden.
        if (!w.tool(QStringLiteral("imgRorateR"))->isVisible())
            click(w.btnTool());
        click(w.tool(QLatin1String(tool)));
        EXPECT_EQ(dialogs.texts(Kind::Question), QStringList{question}) << tool;
        EXPECT_TRUE(dialogs.texts(Kind::Input).isEmpty()) << tool;
        EXPECT_EQ(folderListing(folder), before) << tool;
    }
    // Agreed once, the folder's tools work while it is shown.
    dialogs.reset();
    // A single yes is queued for two tools. The second turn must go ahead without a question, so
    // the count stays at one.
    dialogs.answerQuestion(true);
    if (!w.tool(QStringLiteral("imgRorateR"))->isVisible())
        click(w.btnTool());
    click(w.tool(QStringLiteral("imgRorateR")));
    EXPECT_NE(folderListing(folder), before);
    click(w.tool(QStringLiteral("imgRorateL")));
    EXPECT_EQ(dialogs.texts(Kind::Question).size(), 1);
}

TEST_F(FolderViewer, CompressingShrinksWidePicturesButKeepsFolderJpgAndEmptyFiles)
{
    // Compression brings the width down to 1500, so 1600 is just wide enough to be touched.
    // folder.jpg has the same size and is left alone because of its name.
    const QString wide = picture(QStringLiteral("a.jpg"), 1600, 100);
    const QString cover = picture(QStringLiteral("folder.jpg"), 1600, 100);
    // An empty file cannot be decoded; it must come out still empty and must not stop the run.
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/tom.jpg"), QByteArray()));
    TfmFolderViewer &w = open();
    click(w.btnTool());
    dialogs.answerQuestion(false);
    click(w.tool(QStringLiteral("btnResize")));
    EXPECT_EQ(QImageReader(wide).size().width(), 1600) << "No leaves the pictures";
    dialogs.answerQuestion(true);
    click(w.tool(QStringLiteral("btnResize")));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Bekræft komprimering!!"));
    EXPECT_EQ(QImageReader(wide).size().width(), 1500);
    EXPECT_EQ(QImageReader(cover).size().width(), 1600);
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/tom.jpg")).size(), 0);
    EXPECT_FALSE(w.ProgressBar1()->isVisible());
    // The bar's range counts all three files, including the two that are left unchanged.
    EXPECT_EQ(w.ProgressBar1()->maximum(), 3);
}

TEST_F(FolderViewer, OverviewPagesHoldTwelveItems)
{
    // Twelve tiles fill a page of 4 x 3. Starting at item 13 of 20, the page index is 13 / 12 = 1
    // and the page holds 20 - 12 = 8 tiles. An empty folder still has one page, with no tiles.
    const struct {
        int items;
        int start;
        int pages;
        int page;
        int tiles;
    } cases[] = {{12, 0, 1, 0, 12}, {13, 0, 2, 0, 12}, {13, 12, 2, 1, 1}, {0, 0, 1, 0, 0}, {20, 13, 2, 1, 8}};
    install();
    for (const auto &c : cases) {
        QTemporaryDir other;
        // Two digits keep the order by name equal to the order by number. The files are empty, so
        // a tile is expected even where no picture can be read.
        for (int i = 0; i < c.items; ++i)
            ASSERT_TRUE(test::writeBytes(other.filePath(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'))), QByteArray()));
        TfmFolderViewer *w = media::ensureFolderViewer();
        // The overview takes its folder from the viewer, so the viewer is pointed at it directly,
        // without being opened. Clearing folderViewerDir keeps the folder of the round before from
        // being used.
        w->fvBaseDir = other.path() + QLatin1Char('/');
        w->folderViewerDir.clear();
        TfmThumbViewer *t = media::ensureThumbViewer();
        ASSERT_EQ(t->Cols, 4);
        ASSERT_EQ(t->Rows, 3);
        t->toThumbViewer(c.start);
        EXPECT_EQ(t->thumbPageList.size(), c.pages) << c.items;
        EXPECT_EQ(t->thumbPageIndex, c.page) << c.items << " from " << c.start;
        EXPECT_EQ(t->tiles().size(), c.tiles) << c.items << " from " << c.start;
        // The index counts from 0 and the label from 1.
        EXPECT_EQ(t->lbPage()->text(), QStringLiteral("Side %1/%2").arg(c.page + 1).arg(c.pages));
        // There is no wrapping between pages: next is missing on the last page and previous on the
        // first.
        EXPECT_EQ(t->btnNext()->isVisibleTo(t), c.page < c.pages - 1);
        EXPECT_EQ(t->btnPrev()->isVisibleTo(t), c.page > 0);
        click(t->btnClose());
    }
}

TEST_F(FolderViewer, TheOverviewTurnsPagesAndItsToolsFollowTheProgram)
{
    for (int i = 0; i < 14; ++i)
        picture(QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
    QStringList converted;
    // With this hook set, the overview offers its conversion button.
    host.convertVideos = [&converted](const QString &f) { converted << f; };
    TfmFolderViewer &w = open();
    // Items count from 0, so 13 is the last of 14. The overview opens on that item's page, 13 / 12
    // = 1, which holds items 12 and 13.
    w.LoadFirstImage(13);
    click(w.btnThumbs());
    TfmThumbViewer &t = *media::fmThumbViewer();
    EXPECT_EQ(t.thumbPageIndex, 1) << "item 14 is on page 2";
    EXPECT_EQ(t.tiles().size(), 2);
    click(t.btnPrev());
    EXPECT_EQ(t.tiles().size(), 12);
    // Tile 5 with four columns is row 1, column 1. The first column starts one step in from the
    // left, so the second starts at two steps; the second row lies one step below the first.
    EXPECT_EQ(t.tileOf(5)->geometry().topLeft(),
              QPoint(2 * (t.tileSize().width() + 10), t.thumbDefaultTop + 10 + (t.tileSize().height() + 10)));
    click(t.btnTool());
    EXPECT_TRUE(t.imgMp4()->isVisible());
    click(t.imgMp4());
    // The converter gets the folder with a closing slash, while the open-folder hook further down
    // gets it without.
    EXPECT_EQ(converted, QStringList{QDir::cleanPath(folder) + QLatin1Char('/')});
    EXPECT_FALSE(t.isVisible());

    // The Viewer has no conversion: its tool button shows the open-folder button only.
    host.convertVideos = nullptr;
    // The changed hook must be registered again before the overview is opened anew.
    media::setFolderViewerHost(host);
    media::OpenFolderViewer(folder, QStringLiteral("B1S1"), true);
    click(t.btnTool());
    EXPECT_FALSE(t.imgMp4()->isVisible());
    click(t.imgOpenfolder());
    EXPECT_EQ(dialogs.texts(Kind::Information).last(), QStringLiteral("Billedviseren lukkes, når billedmappen åbnes."));
    EXPECT_EQ(opened, QStringList{QDir::cleanPath(folder)});
}

TEST_F(FolderViewer, TheOptionsAreStoredOnTheObjectAndTheFolderOpensAgain)
{
    picture(QStringLiteral("a.jpg"));
    // Makes the first flag of the reopen request 1; the second comes from the thumbnail choice
    // made below.
    project.writeBool(QStringLiteral("B1S1"), QStringLiteral("ExecuteFromDest"), true);
    // Lets the chosen order go to the program's settings as well as to the project object.
    host.copyDisplayOrderOnReopen = true;
    TfmFolderViewer &w = open();
    click(w.btnTool());
    click(w.tool(QStringLiteral("imgOptions")));
    EXPECT_TRUE(w.rbOrder(0)->isChecked());
    EXPECT_TRUE(w.rbShow(0)->isChecked());
    // The number of a radio button is the value that gets stored, so choosing 1 in both groups
    // must give two ones in the project.
    w.rbOrder(1)->setChecked(true);
    w.rbShow(1)->setChecked(true);
    click(w.btnOK());
    EXPECT_EQ(project.readInteger(QStringLiteral("B1S1"), QStringLiteral("DisplayOrder"), 0), 1);
    EXPECT_EQ(project.readInteger(QStringLiteral("B1S1"), QStringLiteral("ShowThumbs"), 0), 1);
    // Two values are written but the project is saved once.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(core::SettingsIni().readInteger(kFvTestQtb, QStringLiteral("DisplayOrder"), 0), 1);
    EXPECT_EQ(reopened, QStringList{QStringLiteral("B1S1 shif:ferie 1 1")});
    EXPECT_FALSE(w.isVisible());
}

/// Switch scanning over the viewer's and the overview's buttons.
class FolderViewerScanning : public FolderViewer
{
protected:
    // The base class fills the hosts first, and the scanning hooks are then added to the same
    // struct before a test registers it.
    void SetUp() override
    {
        FolderViewer::SetUp();
        media.scanningRuns = [] { return true; };
        media.autoScan = [] { return true; };
        media.pageHasScanMode = [] { return true; };
        // One scan step takes 1000 ms, so clock.pass(1000) moves the scanner by one button.
        media.scanStepInterval = [] { return 1000; };
        media.scanBlinkInterval = [] { return 250; };
        media.pauseMainScanning = [this] { calls << QStringLiteral("pause"); };
        media.resumeMainScanning = [this] { calls << QStringLiteral("resume"); };
        media.setMainScanKeys = [this](int click, int move) { calls << QStringLiteral("keys %1 %2").arg(click).arg(move); };
    }
    // The three main-window hooks write to one list, so their order can be checked as well as
    // their number.
    QStringList calls;
};

TEST_F(FolderViewerScanning, ClosingTheOverviewPressesTheMainSwitchOnce)
{
    test::ManualClockScope clock;
    picture(QStringLiteral("a.jpg"));
    open(true);
    TfmThumbViewer &t = *media::fmThumbViewer();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.scanner()->scanList().size(), 4) << "previous, close, next and the tile";
    // Drops the calls made while opening, so what is counted belongs to the close.
    calls.clear();
    click(t.btnClose());
    EXPECT_EQ(calls.count(QStringLiteral("resume")), 1);
    // The main window gets its keys back before its scanning resumes, Down to press and Up to
    // move.
    EXPECT_EQ(calls.first(), QStringLiteral("keys %1 %2").arg(int(Qt::Key_Down)).arg(int(Qt::Key_Up)));
}

TEST_F(FolderViewerScanning, TheOverviewHandsTheKeysToTheViewerAndOnlyTheViewerGivesThemBack)
{
    test::ManualClockScope clock;
    picture(QStringLiteral("a.jpg"));
    TfmFolderViewer &w = open();
    calls.clear();
    click(w.btnThumbs());
    // The viewer closes here too, but another media window follows, so the main page must stay
    // paused.
    EXPECT_FALSE(calls.contains(QStringLiteral("resume"))) << "the overview takes the switch over";
    TfmThumbViewer &t = *media::fmThumbViewer();
    QTest::mouseClick(t.tileOf(0), Qt::LeftButton);
    EXPECT_FALSE(calls.contains(QStringLiteral("resume")));
    EXPECT_TRUE(w.isVisible());
    calls.clear();
    click(w.btnClose());
    EXPECT_EQ(calls.count(QStringLiteral("resume")), 1);
}

TEST_F(FolderViewerScanning, APressAfterTheIdleStopOnlyRestartsScanning)
{
    test::ManualClockScope clock;
    // One round without a press is enough to stop the automatic scan, which keeps the loop below
    // short.
    project.writeInteger(QStringLiteral("Skanner"), QStringLiteral("RoundsOfInactivity"), 1);
    picture(QStringLiteral("a.jpg"));
    picture(QStringLiteral("b.jpg"));
    TfmFolderViewer &w = open();
    media::MediaWindowScanner &s = *w.scanner();
    EXPECT_EQ(s.scObject(), w.btnPrev());
    // The bound of 20 steps makes a scan that never rests fail at the ASSERT instead of looping
    // for ever.
    for (int i = 0; i < 20 && s.tiScan()->isActive(); ++i)
        clock.pass(1000);
    ASSERT_FALSE(s.tiScan()->isActive()) << "automatic scanning rests after the idle rounds";
    const QString item = w.currentItem();
    // Down is the pressing key. While the scan rests, the press is spent on waking it and must not
    // reach the button it rested on.
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_TRUE(s.tiScan()->isActive());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.currentItem(), item) << "the press pressed nothing";
    // It rested at close; then the order goes on with the hidden pause, sound and video
    // buttons passed over.
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        clock.pass(1000);
        seen << s.scObject()->objectName();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("btnThumbs"), QStringLiteral("btnPrev"), QStringLiteral("btnPlay"),
                                 QStringLiteral("btnNext"), QStringLiteral("btnClose")}));
}

/// The recorder behind "Lyd:", with a recorder and a player that need no device.
class FolderViewerRecorder : public FolderViewer
{
protected:
    void SetUp() override
    {
        FolderViewer::SetUp();
        picture(QStringLiteral("a.jpg"));
        // The path without its ending, to which the tests add .wav or .mp3.
        stem = folder + QStringLiteral("/Quorelle/Sounds/a.jpg");
    }
    /// Opens the recorder from the tool panel; `script` drives the window.
    void record(const std::function<void(media::TfmFolderviewerRec &)> &script)
    {
        // Stands in for the dialog's own event loop: the script runs while the window is shown,
        // and the click on the record tool returns only afterwards. The viewer must already be
        // open.
        controls::setModalRunner([&script](QDialog *dialog) {
            auto *window = qobject_cast<media::TfmFolderviewerRec *>(dialog);
            EXPECT_NE(window, nullptr);
            dialog->show();
            if (window)
                script(*window);
            // A script that leaves the window open gets it cancelled, so the caller receives a
            // result as from a real close.
            if (dialog->isVisible())
                dialog->reject();
            return dialog->result();
        });
        TfmFolderViewer &w = *media::fmFolderViewer();
        // The panel may still be open from an earlier recording; the tool button is pressed only
        // while it is shown.
        if (w.btnTool()->isVisible())
            click(w.btnTool());
        click(w.tool(QStringLiteral("imgRecord")));
    }
    QString stem;
};

TEST_F(FolderViewerRecorder, ATakeOverAnMp3ReplacesItOnlyWhenSaved)
{
    test::FakeWaveAudioScope audio;
    soundOf(QStringLiteral("a.jpg"), QStringLiteral(".mp3"));
    TfmFolderViewer &w = open();
    EXPECT_TRUE(w.imgPlaySound()->isVisible());

    // "&Luk" after a take: the old sound stays.
    dialogs.answerQuestion(true);
    record([](media::TfmFolderviewerRec &r) {
        EXPECT_EQ(r.windowTitle(), QStringLiteral("Lyd til billedet"));
        QTest::mouseClick(r.btnRecord, Qt::LeftButton);
        EXPECT_TRUE(r.btnOK->isEnabled());
        // Focus can be claimed only in an active window, and a test platform may not activate one,
        // so that case is let through.
        EXPECT_TRUE(r.btnOK->hasFocus() || !r.isActiveWindow()) << "\"Gem\" takes the focus";
        QTest::mouseClick(r.btnLuk, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.texts(Kind::Question), QStringList{QStringLiteral("Der eksisterer en lyd i forvejen!! Slet??")});
    EXPECT_TRUE(QFile::exists(stem + QStringLiteral(".mp3")));
    EXPECT_FALSE(QFile::exists(stem + QStringLiteral(".wav")));
    // One file in the folder means the unsaved take was cleaned up, whatever name it had.
    EXPECT_EQ(QDir(folder + QStringLiteral("/Quorelle/Sounds")).entryList(QDir::Files).size(), 1) << "no take is left";
    EXPECT_TRUE(w.imgPlaySound()->isVisible());

    // "Gem": only the new .wav is left.
    dialogs.answerQuestion(true);
    record([](media::TfmFolderviewerRec &r) {
        QTest::mouseClick(r.btnRecord, Qt::LeftButton);
        QTest::mouseClick(r.btnStop, Qt::LeftButton);
        QTest::mouseClick(r.btnOK, Qt::LeftButton);
    });
    // Saving removes the sound with the other ending too; two files for one item would leave it
    // open which one plays.
    EXPECT_FALSE(QFile::exists(stem + QStringLiteral(".mp3")));
    EXPECT_TRUE(QFile::exists(stem + QStringLiteral(".wav")));
    EXPECT_EQ(QDir(folder + QStringLiteral("/Quorelle/Sounds")).entryList(QDir::Files),
              QStringList{QStringLiteral("a.jpg.wav")});
    EXPECT_TRUE(w.imgPlaySound()->isVisible());

    // Over the .wav the question comes before the window, and once.
    const int questions = int(dialogs.texts(Kind::Question).size());
    dialogs.answerQuestion(true);
    record([](media::TfmFolderviewerRec &r) {
        // The question was answered before the window opened and the window was told, so recording
        // does not ask a second time.
        EXPECT_TRUE(r.replaceConfirmed());
        QTest::mouseClick(r.btnRecord, Qt::LeftButton);
        QTest::mouseClick(r.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.texts(Kind::Question).size(), questions + 1);
    // Each queued yes was used, so no expected question was left out along the way.
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

TEST_F(FolderViewerRecorder, DeleteWithoutASoundSaysSoAndNoMicrophoneKeepsTheOldSound)
{
    {
        // "Slet" is disabled on opening; its handler still answers for the keys.
        test::FakeWaveAudioScope audio;
        open();
        record([](media::TfmFolderviewerRec &r) {
            // Called directly, because a click on a disabled button does nothing.
            r.btnSletClick();
            r.btnAnnullerClick();
        });
        EXPECT_EQ(dialogs.texts(Kind::Information),
                  QStringList{QStringLiteral("Der er ingen lyd knyttet til denne \"hændelse\"")});
    }
    // The flag makes the fake audio report no input device. The first fake ended with its block,
    // so the two never overlap.
    test::FakeWaveAudioScope noMicrophone(true);
    soundOf(QStringLiteral("a.jpg"), QStringLiteral(".mp3"));
    open();
    dialogs.answerQuestion(true);
    record([](media::TfmFolderviewerRec &r) {
        QTest::mouseClick(r.btnRecord, Qt::LeftButton);
        EXPECT_FALSE(r.btnOK->isEnabled());
        // The click lands on a disabled button, so nothing is saved and the old sound stays,
        // although replacing it was agreed to.
        QTest::mouseClick(r.btnOK, Qt::LeftButton);
        QTest::mouseClick(r.btnLuk, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.texts(Kind::Information).last(), QStringLiteral("Ingen mikrofon fundet"));
    EXPECT_TRUE(QFile::exists(stem + QStringLiteral(".mp3")));
    EXPECT_EQ(QDir(folder + QStringLiteral("/Quorelle/Sounds")).entryList(QDir::Files).size(), 1);
}

TEST_F(FolderViewerRecorder, ASoundRecordedForAPicturePlaysInTheSlideShow)
{
    test::ManualClockScope clock;
    test::FakeWaveAudioScope audio;
    picture(QStringLiteral("b.jpg"));
    TfmFolderViewer &w = open();
    record([](media::TfmFolderviewerRec &r) {
        QTest::mouseClick(r.btnRecord, Qt::LeftButton);
        QTest::mouseClick(r.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(QFile::exists(stem + QStringLiteral(".wav")));
    // Goes to b.jpg, so that play, which shows the next of the two items at once, wraps to a.jpg
    // with the new sound.
    click(w.btnNext());
    click(w.btnPlay());
    ASSERT_EQ(w.currentItem(), QStringLiteral("a.jpg"));
    EXPECT_TRUE(player->played.last().endsWith(QStringLiteral("a.jpg.wav")));
    // The fake player ends a sound only when told to, so the show is still waiting once the
    // slide's time is up.
    clock.pass(3000);
    EXPECT_TRUE(w.waitingForSound());
}

// Uses no fixture, because the fixture would supply a fake player; here the real one plays a short
// file.
TEST(FolderViewerRealSound, AShortWavThroughTheBackEndEndsTheShowsWait)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Lyd"));
    QDir().mkpath(folder + QStringLiteral("/Quorelle/Sounds"));
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"}) {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(folder + QLatin1Char('/') + QLatin1String(name)));
    }
    ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/Quorelle/Sounds/b.jpg.wav"), test::wavBytes(300)));
    core::ScopedScriptedDialogs dialogs;
    core::IniDocument project;
    media::MediaWindowHost media;
    media.project = [&project] { return &project; };
    media::setMediaWindowHost(media);
    // An empty host has no makePlayer hook, which leaves the viewer to its own player.
    media::setFolderViewerHost(media::FolderViewerHost());
    test::ManualClockScope clock;
    media::OpenFolderViewer(folder, QStringLiteral("B1S1"), false);
    TfmFolderViewer &w = *media::fmFolderViewer();
    QTest::mouseClick(w.btnPlay(), Qt::LeftButton);
    ASSERT_EQ(w.currentItem(), QStringLiteral("b.jpg"));
    // The slide timer follows the manual clock while the sound runs in real time, so the tick is
    // forced here and the end of the sound is waited for below.
    clock.pass(3000);
    // The sound may already have ended (a busy machine): then the tick went straight on.
    EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.waitingForSound() && w.currentItem() == QStringLiteral("c.jpg"); },
                                20000));
    // Released before the local project goes out of scope, since the registered hook refers to it.
    media::releaseThumbViewer();
    media::releaseFolderViewer();
    media::setMediaWindowHost(media::MediaWindowHost());
}

// ---- Gaze targets ----

namespace {

// Keeps the ids in the order of the targets, so the comparisons below check the order as well as
// the set.
std::vector<qint32> fvGazeIds(const media::GazeTargets &targets)
{
    std::vector<qint32> ids;
    for (const media::GazeTarget &target : targets)
        ids.push_back(target.id);
    return ids;
}

} // namespace

TEST_F(FolderViewer, GazeTargetsAreTheShownButtonsWithReplayOnlyOnItsPanel)
{
    for (const char *name : {"a.jpg", "b.jpg"})
        picture(QLatin1String(name));
    TfmFolderViewer &w = open();
    const struct
    {
        // Listed in the order in which the engine reports its targets, so that filtering out the
        // hidden ones gives the expected list.
        qint32 id;
        QWidget *control;
    } table[] = {{1, w.btnClose()},       {2, w.btnNext()},         {3, w.btnPause()},      {4, w.btnPlay()},
                 {5, w.btnPrev()},        {6, w.btnThumbs()},       {7, w.imgFullScreen()}, {8, w.imgNFullScreen()},
                 {9, w.imgPlaySound()},   {10, w.imgPosTools()}};
    const auto shownIds = [&table] {
        std::vector<qint32> ids;
        for (const auto &t : table) {
            // Asked of the widgets at that moment, because which buttons show depends on the
            // viewer's state and not on this test.
            if (t.control->isVisibleTo(t.control->window()))
                ids.push_back(t.id);
        }
        return ids;
    };
    for (const bool replay : {false, true}) {
        w.pnlReplay()->setVisible(replay);
        std::vector<qint32> expected = shownIds();
        // Guards against an empty expectation, with which the comparison would prove nothing.
        EXPECT_TRUE(std::find(expected.begin(), expected.end(), 2) != expected.end()) << "next is shown";
        if (replay)
            expected.push_back(11);
        EXPECT_EQ(fvGazeIds(w.gazeTargets(media::GazePath::Engine)), expected) << replay;
    }
    // The library: the play buttons when shown, then previous, next, overview and close always.
    const std::vector<qint32> library = fvGazeIds(w.gazeTargets(media::GazePath::Library));
    ASSERT_GE(library.size(), 4u);
    EXPECT_EQ(std::vector<qint32>(library.end() - 5, library.end()), (std::vector<qint32>{5, 2, 6, 1, 11}));
    w.pnlMain()->hide();
    EXPECT_EQ(fvGazeIds(w.gazeTargets(media::GazePath::Library)), std::vector<qint32>{11})
        << "without the main panel only the replay stays";
    w.pnlReplay()->hide();
    EXPECT_TRUE(w.gazeTargets(media::GazePath::Library).empty());

    // A look at next shows the next item.
    w.pnlMain()->show();
    // With two pictures next always leads to the other one, so a changed item is proof enough.
    const QString first = w.currentItem();
    for (const media::GazeTarget &target : w.gazeTargets(media::GazePath::Engine)) {
        if (target.id == 2)
            target.press();
    }
    EXPECT_NE(w.currentItem(), first);
}

TEST_F(FolderViewer, TheOverviewsGazeTargetsAreItsButtonsAndTilesByTag)
{
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        picture(QLatin1String(name));
    TfmFolderViewer &w = open();
    click(w.btnThumbs());
    TfmThumbViewer &t = *media::fmThumbViewer();
    std::vector<qint32> engine;
    const struct
    {
        // The buttons use ids from 101 up, out of reach of the tile tags, which run from 0 to 11
        // on a full page.
        qint32 id;
        QWidget *control;
    } fixed[] = {{101, t.btnNext()}, {102, t.btnPrev()}, {103, t.btnClose()}, {104, t.imgPosTools()}};
    for (const auto &f : fixed) {
        // Three items fit on one page, so next and previous are hidden and must not be looked for
        // among the targets.
        if (f.control->isVisibleTo(&t))
            engine.push_back(f.id);
    }
    // The tiles follow the buttons, each with its tag as id.
    for (const qint32 tag : {0, 1, 2})
        engine.push_back(tag);
    EXPECT_EQ(fvGazeIds(t.gazeTargets(media::GazePath::Engine)), engine);
    const std::vector<qint32> library = fvGazeIds(t.gazeTargets(media::GazePath::Library));
    EXPECT_EQ(std::count(library.begin(), library.end(), 104), 0) << "no position tools for the library";
    EXPECT_EQ(std::vector<qint32>(library.end() - 4, library.end()), (std::vector<qint32>{103, 0, 1, 2}));

    // A look at the tile of the second item opens it in the folder viewer.
    for (const media::GazeTarget &target : t.gazeTargets(media::GazePath::Engine)) {
        // Tag 1 is the second tile, so pressing it must open b.jpg just as a click on the tile
        // would.
        if (target.id == 1)
            target.press();
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.currentItem(), QStringLiteral("b.jpg"));
}
