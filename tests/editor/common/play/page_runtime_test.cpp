#include "editor/common/play/page_runtime.h"

#include "controls/objects/windows_media_player2.h"
#include "core/play/event_keys.h"
#include "core/project/media_listing.h"
#include "core/text/speech/speech_synthesizer.h"
#include "editor/common/play/text_to_speech.h"
#include "editor/common/scanning_services.h"
#include "editor/fake_main_window.h"
#include "editor/fake_scanning.h"
#include "editor/recording_voice.h"
#include "platform/timer.h"

#include "support/click_action_keys.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QTest>
#include <QTextEdit>

using namespace quorelle;
using quorelle::test::FakeMainWindow;

namespace {

// One row of the click table. The section, the project text and the files together form the whole
// project of that row, so a true answer can come from nothing but what the row names.
struct ClickCase
{
    // The leading number is the rule the row belongs to; it is printed with a failure.
    const char *why;
    // The name also tells the kind of object, as no widget is made. SendText=1 counts for K0S1 but
    // not for B0S1, and a _V.avi file likewise.
    const char *name;
    const char *section; // keys of the object's section
    QStringList files;   // below the data folder
    bool expected;
    // Placed directly before the object's section header, so it must consist of whole lines with a
    // newline at the end.
    const char *project = "";
};

// One object on a fresh project per case: each of the fourteen rules alone, and the
// look-alikes that must not count.
const ClickCase kClickCases[] = {
    {"no keys", "B0S1", "", {}, false},
    {"1 shows nothing", "B0S1", "MusKlikVis=0\n", {}, false},
    {"1 shows an object", "B0S1", "MusKlikVis=B1S1\n", {}, true},
    {"1 empty", "B0S1", "MusKlikVis=\n", {}, false},
    {"2", "B0S1", "ZuzeRavaShowHide=1\n", {}, true},
    {"3 link shows", "T0S1", "LinkKlikVis=B1S1\n", {}, true},
    {"3 click hides", "B0S1", "MusKlikSkjul=B1S1 B2S1\n", {}, true},
    {"3 link hides", "T0S1", "LinkKlikSkjul=B1S1\n", {}, true},
    {"4 unset", "B0S1", "ExeFile=xyz\n", {}, false},
    {"4 zero", "B0S1", "ExeFile=0\n", {}, false},
    {"4 file", "B0S1", "ExeFile=brev.pdf\n", {}, true},
    {"5 line reader", "K0S1", "SLDButton=play\n", {}, true},
    {"5 function", "K0S1", "Function=ttt:spellbtn\n", {}, true},
    {"6 timeline", "B0S1", "StartTimelineMusKlik=t1\n", {}, true},
    {"6 stop timeline by link", "T0S1", "StopTimelineLinkKlik=t1\n", {}, true},
    {"6 video", "B0S1", "StartVideoMusKlik=V0S1\n", {}, true},
    {"6 no video", "B0S1", "StartVideoMusKlik=0\n", {}, false},
    {"7 dragable", "B0S1", "Dragable=1\n", {}, true},
    {"7 button sends text", "K0S1", "SendText=1\n", {}, true},
    {"7 only buttons send text", "B0S1", "SendText=1\n", {}, false},
    {"8 button movie", "K0S1", "", {QStringLiteral("billeder/K0S1_V.avi")}, true},
    {"8 only for buttons", "B0S1", "", {QStringLiteral("billeder/B0S1_V.avi")}, false},
    {"9 animation", "B0S1", "", {QStringLiteral("billeder/B0S1_V.gif")}, true},
    {"9 mpeg", "GI0S1", "", {QStringLiteral("billeder/GI0S1_V.mpeg")}, true},
    {"9 click sound, other case", "B0S1", "", {QStringLiteral("lyd/b0s1.MP3")}, true},
    {"9 another object's sound", "B0S1", "", {QStringLiteral("lyd/B0S10.wav")}, false},
    {"10", "B0S1", "AfslutLinkKlik=1\n", {}, true},
    {"11", "T0S1", "StartVideoLinkKlik=V0S1\n", {}, true},
    {"11 zero", "T0S1", "StartVideoLinkKlik=0\n", {}, false},
    {"11 empty names no video", "T0S1", "StartVideoLinkKlik=\n", {}, false},
    {"12 with picture", "B0S1", "ExImageLink=1\n", {QStringLiteral("billeder/B0S1.png")}, true},
    {"12 without picture", "B0S1", "ExImageLink=1\n", {}, false},
    {"13 page", "B0S1", "SkiftTil=3\n", {}, true},
    {"13 no target", "B0S1", "SkiftTil=1000000\n", {}, false},
    {"13 the other no-target marker", "B0S1", "SkiftTil=1234567\n", {}, false},
    {"13 next page by link", "T0S1", "LinkKlikSkiftTil=999998\n", {}, true},
    {"14 caption sound", "K0S1", "Caption=Hej\n", {QStringLiteral("lyd/hej.wav")}, true},
    {"14 off", "K0S1", "Caption=Hej\n", {QStringLiteral("lyd/Hej.wav")}, false, "[Project]\nPlayMS=0\n"},
    {"14 midi", "K0S1", "Caption=Sang\n", {QStringLiteral("lyd/Sang.mid")}, true},
    {"14 captions only for buttons", "B0S1", "Caption=Hej\n", {QStringLiteral("lyd/Hej.wav")}, false},
    // A caption is no path: it must not reach a file outside lyd.
    {"14 caption with a path", "K0S1", "Caption=../billeder/B0S1\n", {QStringLiteral("billeder/B0S1.wav")}, false},
};

class PageRuntime : public ::testing::Test
{
protected:
    // Without this the next test could be answered from file names listed for the project of the
    // test before.
    void TearDown() override { core::forgetMediaListing(); }
};

} // namespace

TEST_F(PageRuntime, HasClickActionFollowsTheFourteenRules)
{
    for (const ClickCase &c : kClickCases) {
        SCOPED_TRACE(c.why);
        // For the row "14 off" this gives [Project], PlayMS=0, [K0S1], Caption=Hej, one to a line.
        // The row has a fitting sound file, so the project setting alone makes the answer false.
        FakeMainWindow window(QString::fromUtf8(c.project) + QLatin1Char('[') + QLatin1String(c.name) + QStringLiteral("]\n")
                              + QString::fromUtf8(c.section));
        // The files have to exist before the question is asked, since a folder is listed once and
        // then remembered. Their content plays no part; one character is enough.
        for (const QString &file : c.files)
            window.project().writeDataFile(file, "x");
        // File names are matched whole but without regard to case: for B0S1 the file b0s1.MP3
        // counts, while B0S10.wav, which merely begins with the same letters, does not.
        EXPECT_EQ(editor::HasClickAction(QLatin1String(c.name), QStringLiteral("All")), c.expected);
    }
}

// Each event key the click test reads is a key of the event-key table, and the test finds it
// under that exact name: a key it spelt otherwise would leave its case false.
TEST_F(PageRuntime, HasClickActionReadsTheEventKeysUnderTheirStoredNames)
{
    // Two checks on each key: that the event-key table knows it in the given section, and that the
    // click test reacts to it. Either alone would let the two spellings drift apart.
    for (const test::ClickActionKey &k : test::kClickActionKeys) {
        SCOPED_TRACE(k.key);
        EXPECT_NE(core::findEventKey(QLatin1String(k.key), k.tableSection), nullptr);
        // The section holds this one key, so a true answer can have no other cause.
        FakeMainWindow window(QStringLiteral("[T0S1]\n") + QLatin1String(k.key) + QLatin1Char('=')
                              + QLatin1String(k.value) + QLatin1Char('\n'));
        EXPECT_TRUE(editor::HasClickAction(QStringLiteral("T0S1"), QStringLiteral("All")));
    }
    // Look-alikes of those keys are no actions.
    for (const char *key : {"SkiftTill", "MK_2P", "LinkKlik_2P", "StartTimelineSideVis", "MusIndVis", "DD_B2S1_Vis"}) {
        SCOPED_TRACE(key);
        FakeMainWindow window(QStringLiteral("[T0S1]\n") + QLatin1String(key) + QStringLiteral("=3\n"));
        EXPECT_FALSE(editor::HasClickAction(QStringLiteral("T0S1"), QStringLiteral("All")));
    }
}

TEST_F(PageRuntime, PointsForAClickCount)
{
    FakeMainWindow window;
    EXPECT_FALSE(editor::HasClickAction(QStringLiteral("B0S1"), QStringLiteral("All")));
    // Set after a first call on the same window, so the answer must not be remembered per object.
    // The event is the object's name followed by _MK.
    window.pointEvents = {QStringLiteral("B0S1_MK")};
    EXPECT_TRUE(editor::HasClickAction(QStringLiteral("B0S1"), QStringLiteral("All")));
}

TEST_F(PageRuntime, SoundAndFileModesAskOnlyTheirOwnQuestion)
{
    // B0S1 has a click action but neither sound nor file, and B1S1 has both. A mode that fell
    // through to the general rules would answer true for B0S1.
    FakeMainWindow window(QStringLiteral("[B0S1]\nMusKlikVis=B1S1\n[B1S1]\nExeFile=a.doc\n"));
    window.project().writeDataFile(QStringLiteral("lyd/B1S1.wma"), "x");
    EXPECT_FALSE(editor::HasClickAction(QStringLiteral("B0S1"), QStringLiteral("Sound")));
    EXPECT_FALSE(editor::HasClickAction(QStringLiteral("B0S1"), QStringLiteral("ExFile")));
    EXPECT_TRUE(editor::HasClickAction(QStringLiteral("B1S1"), QStringLiteral("Sound")));
    EXPECT_TRUE(editor::HasClickAction(QStringLiteral("B1S1"), QStringLiteral("ExFile")));
    // Modes are compared with regard to case. B0S1 has an action that "All" would find, so false
    // here means that "all" is taken for no mode.
    EXPECT_FALSE(editor::HasClickAction(QStringLiteral("B0S1"), QStringLiteral("all")));
    // The same object and mode as would otherwise give true; while the program is closing the
    // answer is false.
    window.setClosing(true);
    EXPECT_FALSE(editor::HasClickAction(QStringLiteral("B0S1"), QStringLiteral("All")));
}

TEST_F(PageRuntime, FilesAreListedOncePerPageAndAgainAfterAWrite)
{
    FakeMainWindow window;
    // The counter belongs to the shared listing and may already have counted for other tests, so
    // the checks compare differences from this value.
    const int before = core::mediaListing().listingsRead();
    for (int i = 0; i < 30; ++i)
        editor::HasClickAction(QStringLiteral("B%1S1").arg(i), QStringLiteral("All"));
    EXPECT_EQ(core::mediaListing().listingsRead() - before, 2) << "billeder and lyd, once each";

    window.project().writeDataFile(QStringLiteral("lyd/B3S1.wav"), "x");
    // The remembered names predate the new file; forgetting them makes the next question read the
    // folder again.
    core::forgetMediaListing();
    EXPECT_TRUE(editor::HasClickAction(QStringLiteral("B3S1"), QStringLiteral("Sound")));
    window.setCurrentPage(2);
    editor::HasClickAction(QStringLiteral("B3S2"), QStringLiteral("All"));
    // The sum is 2 for the first page, 1 for lyd after the write, as the Sound mode needs no other
    // folder, and 2 for page 2.
    EXPECT_EQ(core::mediaListing().listingsRead() - before, 5) << "lyd again after the write; both for the new page";
}

TEST_F(PageRuntime, HotspotsGoBehindTheObjectsAndThePageBehindAll)
{
    // AShape=1 makes Q1S1 a drawn shape, which must keep its place above the pictures although its
    // name begins like that of a hotspot.
    FakeMainWindow window(QStringLiteral("[Q1S1]\nAShape=1\n"));
    QWidget *picture = window.addObject(QStringLiteral("B0S1"));
    QWidget *hotspot = window.addObject(QStringLiteral("Q0S1"));
    QWidget *shape = window.addObject(QStringLiteral("Q1S1"));
    // Qt keeps sibling widgets in stacking order in the children list, so a lower index lies
    // further back.
    const auto stackIndex = [&](QWidget *w) { return window.widget().children().indexOf(w); };
    // While a multiple paste runs the call must change nothing: the hotspot was added after the
    // picture and stays above it.
    window.multiPasteRunning = true;
    editor::SendHotspotsToBack();
    EXPECT_GT(stackIndex(hotspot), stackIndex(picture));

    window.multiPasteRunning = false;
    editor::SendHotspotsToBack();
    // Two steps in one result: hotspots go to the back, and then the page behind them, since it
    // would cover them if it were lowered first.
    EXPECT_EQ(stackIndex(window.Siden()), 0);
    EXPECT_EQ(stackIndex(hotspot), 1);
    EXPECT_LT(stackIndex(picture), stackIndex(shape));
}

namespace {

/// A spoken word as a WAV file: something a player can really play.
QString writeSpokenWav(const QString &folder)
{
    // One channel of 16-bit samples takes rate * 2 bytes a second, so the two seconds of silence
    // below are rate * 2 * 2 zero bytes.
    const quint32 rate = quint32(core::SpeechSynthesizer::sampleRate());
    // Two seconds of quiet after the word: the player tells it plays a moment after it has
    // loaded a file without a picture, and a loaded machine must still find it playing.
    const QByteArray pcm = core::SpeechSynthesizer::synthesizeToBuffer(QStringLiteral("video"), core::SpeechLanguage::Danish)
        + QByteArray(int(rate) * 2 * 2, '\0');
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, and the numbers in a RIFF header are
    // little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    // Raw writing is needed for the tags: the stream operator for strings would put a length in
    // front and a zero byte behind.
    out.writeRawData("RIFF", 4);
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data header, then the samples. 4 + 24 + 8 = 36.
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << rate * 2 << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), int(pcm.size()));
    const QString path = folder + QStringLiteral("/video.wav");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(wav);
    return path;
}

} // namespace

TEST_F(PageRuntime, IsNoVideoPlayingAsksEveryVideoObject)
{
    FakeMainWindow window;
    window.addObject(QStringLiteral("B0S1"));
    EXPECT_TRUE(editor::IsNoVideoPlaying()) << "a page without videos";
    // The idle player is added first and the one that will play second, so a search that stopped
    // at the first video object would miss it.
    auto *idle = new controls::TWindowsMediaPlayer2;
    auto *player = new controls::TWindowsMediaPlayer2;
    window.addObject(QStringLiteral("V0S1"), idle);
    window.addObject(QStringLiteral("V1S1"), player);
    EXPECT_TRUE(editor::IsNoVideoPlaying());

    // Set before the URL because no play call follows; loading the file is what has to start it.
    player->setAutoStart(true);
    player->setURL(writeSpokenWav(window.project().dataFolder()));
    // Loading is asynchronous, so events are handled until the player reports that it plays, for
    // at most 10 seconds. If it does not start, the test ends here instead of judging a player
    // that is not running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->playState() == controls::wmppsPlaying; }, 10000));
    EXPECT_FALSE(editor::IsNoVideoPlaying());
    player->close();
    EXPECT_TRUE(editor::IsNoVideoPlaying());
}

TEST_F(PageRuntime, SpeakTextFieldsReadsTheFieldsInListOrder)
{
    test::RecordingVoice voice;
    FakeMainWindow window(QStringLiteral("[T0S1]\nSpeechSV=1\n[T1S1]\nSpeechSV=0\n"));
    // Added out of name order, with an object that is no text field in between, so that the order
    // of speaking can be told from sorting by name.
    window.addObject(QStringLiteral("T1S1"), new QTextEdit(QStringLiteral("Anden")));
    window.addObject(QStringLiteral("B0S1"));
    window.addObject(QStringLiteral("T0S1"), new QTextEdit(QStringLiteral("Første")));

    editor::SpeakTextFields(false); // edit mode: silent
    window.setEditMode(false);
    editor::SpeakTextFields(false);
    editor::SpeakTextFields(true);
    // Two entries for three calls, as the call in edit mode said nothing. The argument false takes
    // both fields in the order they were added, whatever their SpeechSV; true takes the field with
    // SpeechSV=1. The texts of one call are joined with a space and spoken in capitals.
    EXPECT_EQ(voice.texts(), (QStringList{QStringLiteral("ANDEN FØRSTE"), QStringLiteral("FØRSTE")}));
}

TEST_F(PageRuntime, SpeakTextFieldsWithNoMarkedFieldSaysNothing)
{
    test::RecordingVoice voice;
    FakeMainWindow window;
    window.setEditMode(false);
    window.addObject(QStringLiteral("T0S1"), new QTextEdit(QStringLiteral("Tekst")));
    editor::SpeakTextFields(true);
    // Nothing may be sent to the voice at all; speaking an empty text would also fail here.
    EXPECT_TRUE(voice.said().isEmpty());
}

namespace {

/// The scanning subsystem as the page run-time sees it, recording what it is asked.
using test::FakeScanning;

} // namespace

TEST_F(PageRuntime, BuildScanListChoosesTheModeByListAndScanType)
{
    // A stored object list gives mode 1, and without one ScanRows gives 3. The expected lists are
    // not plain copies: K1S1 comes out as K2S1, and LikeReading changes the order. The double
    // space in the last row must not produce an empty name.
    const struct
    {
        const char *page;
        int mode;
        QStringList list;
    } cases[] = {
        {"[Side1]\nScanType=ScanRows\n", 3, {}},
        {"[Side1]\nScanType=NoScan\n", 0, {}},
        {"[Side1]\n", 0, {}},
        {"[Side1]\nSkanObjstr=B0S1 K1S1\n", 1, {QStringLiteral("B0S1"), QStringLiteral("K2S1")}},
        {"[Side1]\nSkanObjstr=B0S1  K1S1\nScanType=LikeReading\n", 1, {QStringLiteral("K2S1"), QStringLiteral("B0S1")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        FakeMainWindow window(QString::fromUtf8(c.page));
        window.setEditMode(false);
        // Put in place after the window is ready and before the call, and made anew for each row
        // so that mode and calls start clean.
        FakeScanning scan;
        editor::BuildScanList();
        EXPECT_EQ(scan.mode, c.mode);
        EXPECT_EQ(scan.list, c.list);
        // This and the two checks below follow from the mode: anything but 0 marks scanning as
        // active, starts it and asks for a restart.
        EXPECT_EQ(scan.activeInProject, c.mode != 0);
        EXPECT_EQ(scan.started, c.mode != 0);
        EXPECT_EQ(scan.calls.contains(QStringLiteral("RestartScanning 1")), c.mode != 0);
    }
}

TEST_F(PageRuntime, BuildScanListInEditModeStopsScanning)
{
    FakeMainWindow window(QStringLiteral("[Side1]\nSkanObjstr=B0S1\nScanType=ScanRows\n"));
    FakeScanning scan;
    // Set up as if scanning were under way, so that stopping it can be seen. The timer's 100
    // seconds are far longer than the test, so it is the call that makes it inactive.
    scan.mode = 1;
    scan.startTimer.start(100000);
    editor::BuildScanList();
    EXPECT_EQ(scan.mode, 0);
    // The list is still loaded in edit mode; the mode is what stays 0, although both the list and
    // ScanRows would ask for scanning on a running page.
    EXPECT_EQ(scan.list, QStringList{QStringLiteral("B0S1")});
    EXPECT_FALSE(scan.startTimer.isActive());
    // An exact comparison, so a restart of scanning or a call in another order fails as well.
    EXPECT_EQ(scan.calls, (QStringList{QStringLiteral("LoadScanFrameSettings"), QStringLiteral("ShowScanFrame 0")}));
}

TEST_F(PageRuntime, BuildScanListAutomaticStartAndClosingPageAndDisabled)
{
    FakeMainWindow window(QStringLiteral("[Side1]\nScanType=NoScan\n"));
    window.setEditMode(false);
    // With this panel present the scan list becomes the panel's two buttons and the mode 1, even
    // though the page itself says NoScan.
    window.addComponent(QStringLiteral("pnlSlut"));
    {
        FakeScanning scan;
        scan.activeInProject = true;
        scan.autoScan = true;
        editor::BuildScanList();
        EXPECT_EQ(scan.mode, 1);
        EXPECT_EQ(scan.list, (QStringList{QStringLiteral("btnForfra"), QStringLiteral("btnStop2")}));
        // With automatic scanning the start is left to the timer: it runs, and scanning has not
        // yet begun when the call returns.
        EXPECT_TRUE(scan.startTimer.isActive());
        EXPECT_FALSE(scan.started);
    }
    {
        FakeScanning scan;
        scan.disabled = true;
        scan.mode = 3;
        scan.list = {QStringLiteral("old")};
        editor::BuildScanList();
        EXPECT_EQ(scan.mode, 0);
        // When scanning is disabled the mode is reset but the old list is left as it was, and the
        // scanning subsystem is not called.
        EXPECT_EQ(scan.list, QStringList{QStringLiteral("old")});
        EXPECT_TRUE(scan.calls.isEmpty());
    }
}
