// The Viewer's speaker buttons, the record and delete-sound buttons under an object and the
// sound recorder behind them, driven through the page's own mouse road with a fake recorder.

#include "viewer/viewer_windows_fixture.h"

#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "core/text/speech/speech_voice.h"
#include "media/sound/wave_store.h"
#include "platform/timer.h"
#include "support/fake_wave_audio.h"
#include "support/manual_clock_scope.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/media/viewer_sound_recorder.h"
#include "viewer/media/viewer_speech_buttons.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QtEndian>

#include <optional>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// K1S1 asks for the recording buttons in the middle of the page, K2S1 at its bottom edge
// (600 high); K3S1 does not ask. T1S1 has a speaker button, T2S1 a hidden one.
const char *const kViewerSpeechButtonsProject = R"([Side1]
Objstr=K1S1 K2S1 K3S1 T1S1 T2S1
[Side2]
Objstr=K3S1
[K1S1]
left=10
top=10
width=80
height=30
Caption=En
showRecButtons=1
[K2S1]
left=100
top=560
width=80
height=40
Caption=To
showRecButtons=1
[K3S1]
left=300
top=10
width=80
height=30
Caption=Tre
[T1S1]
left=200
top=100
width=150
height=120
ZuzeRavaShowHide=1
[T2S1]
left=500
top=300
width=100
height=100
ZuzeRavaShowHide=1
VisObjekt=0
)";

/// A voice that only notes what it is asked to say.
struct NotingVoice : core::SpeechVoice
{
    // Borrowed, not owned. SetUp passes the fixture's `said`, so the spoken texts can be read
    // there after the voice has been moved into the media layer.
    QStringList *said;
    explicit NotingVoice(QStringList *out) : said(out) {}
    void speak(const QString &text, core::SpeechLanguage) override { *said << text; }
    void stop() override {}
};

class SpeechButtons : public viewer::test::ViewerWindowsTest
{
protected:
    // The order matters: the page is shown on the real clock, and the manual clock takes over once
    // it stands. From then on time moves only through advance().
    void SetUp() override
    {
        // The recorder is made with the main window, so the fakes are in place first.
        audio.emplace(noMicrophone());
        ViewerWindowsTest::SetUp();
        QDir().mkpath(project.dataFolder() + QStringLiteral("lyd"));
        ASSERT_NO_FATAL_FAILURE(showFirstPage(project));
        clock.emplace(1000);
        // A wait inside the mouse code moves the test clock forward by the same amount, so a press
        // or release needs no real waiting.
        viewerMouseHooks().wait = [this](int ms) { advance(ms); };
        form->timer(QStringLiteral("tiHoldMouseDelay"))->setInterval(1);
        media::setSpeechVoice(std::make_unique<NotingVoice>(&said));
    }

    // Undoes SetUp in reverse. The wait hook goes first because it captures `this`, and the fake
    // audio goes last because the recorder made with the main window still uses it during the base
    // TearDown.
    void TearDown() override
    {
        viewerMouseHooks() = ViewerMouseHooks();
        clock.reset();
        form->hide();
        ViewerWindowsTest::TearDown();
        audio.reset();
    }

    // SetUp asks this rather than the constructor, because a virtual call reaches a derived
    // fixture's override only once construction is over.
    virtual bool noMicrophone() const { return false; }

    /// The page is built on the real clock, as at the start.
    void turnToPage(int page)
    {
        // The manual clock must be released before goToPage() and made afresh afterwards, the same
        // order as in SetUp.
        clock.reset();
        goToPage(page);
        clock.emplace(1000);
    }

    void click(QWidget *widget)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(5, 5));
        // The click delay runs out before the next press counts.
        advance(400);
    }

    void click(const char *name) { click(object(name)); }

    QString sound(const QString &file) const { return project.dataFolder() + QStringLiteral("lyd/") + file; }

    /// Files in the sound folder, a take left behind included.
    QStringList soundFolder() const
    {
        return QDir(project.dataFolder() + QStringLiteral("lyd")).entryList(QDir::Files, QDir::Name);
    }

    // Dereferences `audio` unchecked, so it may be called only between SetUp and TearDown.
    quorelle::test::FakeWaveRecorder *recorder() const { return audio->recorder(); }

    TestProject project{QString::fromLatin1(kViewerSpeechButtonsProject)};
    // Optional so that SetUp can build it after noMicrophone() is known, and TearDown can drop it
    // at a chosen point instead of at the fixture's destruction.
    std::optional<quorelle::test::FakeWaveAudioScope> audio;
    QStringList said;
};

/// A recorder whose takes are whatever bytes the test gives, written when it stops.
class BytesRecorder : public media::WaveRecorder
{
public:
    using WaveRecorder::WaveRecorder;
    // Must be set before stop(), which writes it as it is. An empty take still creates a file, of
    // 0 bytes.
    QByteArray take;
    media::PcmFormat format() const override { return m_format; }
    void setFormat(const media::PcmFormat &format) override { m_format = format; }
    // Creates no file yet, it only remembers the path. The state is set before the signal, so a
    // listener that asks isActive() gets true.
    bool start(const QString &file) override
    {
        m_file = file;
        m_active = true;
        Q_EMIT activated();
        return true;
    }
    bool isActive() const override { return m_active; }
    bool isPaused() const override { return false; }
    void setPaused(bool) override {}
    // The guard keeps a second stop from writing the file or signalling twice. The file is closed
    // before deactivated() goes out, so a listener can read the whole take at once.
    void stop() override
    {
        if (!m_active)
            return;
        m_active = false;
        QFile out(m_file);
        if (out.open(QIODevice::WriteOnly))
            out.write(take);
        out.close();
        Q_EMIT deactivated();
    }

private:
    media::PcmFormat m_format;
    QString m_file;
    bool m_active = false;
};

/// The 44-byte header of a 16-bit stereo 44100 Hz wave whose data chunk claims `claimed`
/// bytes, followed by `actual` bytes of a steady non-zero sample.
QByteArray lyingWave(quint32 claimed, int actual)
{
    // Starts from a truthful wave and then overwrites its two length fields. lyingWave(1000000,
    // 17640) is a file of 17684 bytes whose data chunk claims 1000000.
    QByteArray out = quorelle::test::pcmWavBytes(QByteArray(actual, char(0x40)), 44100, 2, 16);
    // The RIFF length at offset 4 counts everything after its own 8 bytes: 36 remaining header
    // bytes plus the data. The data length itself stands at offset 40.
    qToLittleEndian<quint32>(36 + claimed, out.data() + 4);
    qToLittleEndian<quint32>(claimed, out.data() + 40);
    return out;
}

// The same page and clock, but with fake audio that has no microphone to record from.
class NoMicrophone : public SpeechButtons
{
protected:
    bool noMicrophone() const override { return true; }
};

} // namespace

// Clicks objects with different places and settings in turn, and checks where the button pair
// lands and which object the recorder is pointed at.
TEST_F(SpeechButtons, RecordingButtonsStandUnderTheirObjectOrInsideItAtTheBottomEdge)
{
    QPushButton *rec = form->btnRec1();
    QPushButton *del = form->btnSletLyd();
    ASSERT_TRUE(rec->isHidden());

    click("K1S1");
    ASSERT_FALSE(rec->isHidden());
    EXPECT_FALSE(del->isHidden());
    // K1S1 has top 10 and height 30, so the buttons start at y = 40.
    EXPECT_EQ(rec->pos(), QPoint(10, 40)) << "below the object's left edge";
    EXPECT_EQ(del->pos(), QPoint(10 + rec->width(), 40));
    EXPECT_EQ(fmSoundRec()->RecSelectName, QStringLiteral("K1S1"));

    // An object on the bottom edge: the buttons would leave the window, so they stand
    // inside the object's lower edge.
    click("K2S1");
    // K2S1 ends at 560 + 40 = 600, the page's lower edge, so the buttons move up by their own
    // height.
    EXPECT_EQ(rec->pos(), QPoint(100, 600 - rec->height()));
    EXPECT_EQ(del->pos(), QPoint(100 + rec->width(), 600 - rec->height()));
    EXPECT_EQ(fmSoundRec()->RecSelectName, QStringLiteral("K2S1"));

    // An object that does not ask for them hides them.
    click("K3S1");
    EXPECT_TRUE(rec->isHidden());
    EXPECT_TRUE(del->isHidden());

    // A page change takes them away with their object.
    click("K1S1");
    ASSERT_FALSE(rec->isHidden());
    turnToPage(2);
    EXPECT_TRUE(rec->isHidden());
    EXPECT_TRUE(del->isHidden());
}

// Follows one sound from the first press to its deletion. The steps build on each other: the
// refused delete needs the running take, and the second take needs the first one's file gone.
TEST_F(SpeechButtons, AClickSoundIsRecordedBlinkingKeptAndDeleted)
{
    core::ScopedScriptedDialogs dialogs;
    click("K1S1");
    QPushButton *rec = form->btnRec1();
    // Read before the take starts, since the blink changes this palette colour and later checks
    // compare against it.
    const QColor face = rec->palette().color(QPalette::Button);

    QTest::mouseClick(rec, Qt::LeftButton);
    ASSERT_TRUE(recorder()->isActive());
    EXPECT_TRUE(pageBehaviours().RecorderRecording());
    EXPECT_FALSE(QFileInfo::exists(sound(QStringLiteral("K1S1.wav")))) << "the take has a file of its own";
    EXPECT_EQ(recorder()->format(), (media::PcmFormat{44100, 16, 2}));
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Rec"), QString()),
              QStringLiteral("btnRec1"));

    // The record button blinks red every 500 ms while the take runs.
    advance(500);
    EXPECT_EQ(rec->palette().color(QPalette::Button), QColor(255, 0, 0));
    advance(500);
    EXPECT_EQ(rec->palette().color(QPalette::Button), face);
    // Red at 500 ms, normal at 1000, red again at 1500. The take is thus stopped in a red phase,
    // so the later check that the normal colour is back really tests the reset.
    advance(500);
    EXPECT_EQ(rec->palette().color(QPalette::Button), QColor(255, 0, 0));

    // Deleting is refused while recording.
    QTest::mouseClick(form->btnSletLyd(), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Stop lydoptageren")});
    EXPECT_TRUE(recorder()->isActive());

    // The second press stops the take: it becomes the object's click sound.
    QTest::mouseClick(rec, Qt::LeftButton);
    EXPECT_FALSE(recorder()->isActive());
    EXPECT_FALSE(pageBehaviours().RecorderRecording());
    EXPECT_EQ(rec->palette().color(QPalette::Button), face);
    EXPECT_EQ(soundFolder(), QStringList{QStringLiteral("K1S1.wav")}) << "no take left behind";
    media::WaveStore kept;
    ASSERT_TRUE(kept.load(sound(QStringLiteral("K1S1.wav"))));
    EXPECT_EQ(kept.format().sampleRate, 44100);
    EXPECT_GT(kept.lengthMs(), 0);
    // 600 ms is longer than one 500 ms blink step, so a timer left running would have turned the
    // button red.
    advance(600);
    EXPECT_EQ(rec->palette().color(QPalette::Button), face) << "the blink has stopped";

    // Deleting asks once and removes it; then a new take may start.
    dialogs.answerQuestion(true);
    // The answer is scripted before the click because the question comes up while the click is
    // being handled.
    QTest::mouseClick(form->btnSletLyd(), Qt::LeftButton);
    EXPECT_TRUE(soundFolder().isEmpty());
    QTest::mouseClick(rec, Qt::LeftButton);
    EXPECT_TRUE(recorder()->isActive());
    EXPECT_EQ(recorder()->starts.size(), 2);
    QTest::mouseClick(rec, Qt::LeftButton);
}

// The object's name becomes the sound's file name, so a name with path separators must give
// neither buttons nor a take. K1S1 runs last through the same steps and shows that the name alone
// makes the difference.
TEST_F(SpeechButtons, AnObjectWhoseNameIsNoFileNameGetsNoRecording)
{
    core::ScopedScriptedDialogs dialogs;
    const QStringList before = QDir(project.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const char *name : {"K/../x", "K..\\x", "K1S1"}) {
        SCOPED_TRACE(name);
        const QString objectName = QString::fromLatin1(name);
        // The page's K1S1 under the name a project file gave it.
        QWidget *button = object("K1S1");
        ASSERT_TRUE(button);
        button->setObjectName(objectName);
        // Asks for the buttons under the new name too, otherwise they would stay hidden merely for
        // lack of the setting.
        viewerState().ProjectIni.writeBool(objectName, QStringLiteral("showRecButtons"), true);
        click(button);
        const bool safe = objectName == QLatin1String("K1S1");
        EXPECT_EQ(!form->btnRec1()->isHidden(), safe);
        // click() on a QPushButton works even while it is hidden, so this also checks that the
        // handler itself starts no take for such a name.
        form->btnRec1()->click();
        EXPECT_EQ(recorder()->isActive(), safe);
        if (safe)
            form->btnRec1()->click();
        // The next round looks the button up as K1S1 again.
        button->setObjectName(QStringLiteral("K1S1"));
    }
    EXPECT_EQ(QDir(project.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before)
        << "nothing appears beside the data folder";
    EXPECT_EQ(soundFolder(), QStringList{QStringLiteral("K1S1.wav")});
    EXPECT_FALSE(QFileInfo::exists(project.dataFolder() + QStringLiteral("lyd/K")));
}

// A take is saved as .wav, but an old sound in another format under the same name blocks it too.
TEST_F(SpeechButtons, RecordingOverAnExistingSoundIsRefused)
{
    setViewerUILanguage(Language::English);
    for (const char *file : {"K1S1.wav", "K1S1.mp3", "K1S1.wma"}) {
        SCOPED_TRACE(file);
        // Made anew in each round, so the list of shown texts holds just this round's message.
        core::ScopedScriptedDialogs dialogs;
        const QString existing = project.writeDataFile(QStringLiteral("lyd/") + QLatin1String(file), "old sound");
        click("K1S1");
        QTest::mouseClick(form->btnRec1(), Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
                  QStringList{QStringLiteral("A sound exists. You must delete it to record another!!")});
        EXPECT_FALSE(recorder()->isActive());
        EXPECT_TRUE(recorder()->starts.isEmpty());
        EXPECT_EQ(soundFolder(), QStringList{QLatin1String(file)});
        // Leaves the folder empty, so the next extension is tested alone.
        QFile::remove(existing);
    }
    // The language is not part of the fixture, so it is put back by hand. The checks above do not
    // abort the test, so a failure still reaches this line.
    setViewerUILanguage(Language::Danish);
}

// Even after a yes to deleting, the old sound must survive when no take can be made.
TEST_F(NoMicrophone, NoMicrophoneKeepsTheOldSoundAndLeavesNoTake)
{
    core::ScopedScriptedDialogs dialogs;
    const QString old = project.writeDataFile(QStringLiteral("lyd/K1S1.mp3"), "old sound");
    TfmSoundRec *recorderForm = fmSoundRec();
    recorderForm->RECFileName = sound(QStringLiteral("K1S1.wav"));
    dialogs.answerQuestion(true);
    // Calls the recorder form directly, because a press on the page's button is refused when a
    // sound exists and would not get as far as the question.
    recorderForm->btnRecordClick(form->btnRec1());
    // Shows that the yes was really used. Without it the surviving mp3 would prove nothing.
    ASSERT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Question),
              QStringList{QStringLiteral("Der eksisterer en lyd i forvejen!! Slet??")});
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Ingen mikrofon fundet")});
    EXPECT_FALSE(recorderForm->IsRecording());
    EXPECT_EQ(soundFolder(), QStringList{QStringLiteral("K1S1.mp3")});
    EXPECT_TRUE(recorderForm->PendingRecording().isEmpty());
}

TEST_F(SpeechButtons, SpeakerButtonsStandLeftOfTheirFieldSpeakAndGoWithThePage)
{
    TMyObject *shown = FindViewerObject(QStringLiteral("T1S1"));
    TMyObject *hidden = FindViewerObject(QStringLiteral("T2S1"));
    ASSERT_TRUE(shown && hidden);
    auto *speaker = qobject_cast<QWidget *>(shown->SPointTextToSpeech.data());
    ASSERT_TRUE(speaker);
    // The name is "TT" followed by the object's own name, here T1S1.
    EXPECT_EQ(speaker->objectName(), QStringLiteral("TTT1S1"));
    // An 80 x 80 button with a 3 pixel gap to the field: x = 200 - 83 = 117. Its lower edge lines
    // up with the field's: y = 220 - 80 = 140.
    EXPECT_EQ(speaker->geometry(), QRect(200 - 83, 100 + 120 - 80, 80, 80));
    EXPECT_TRUE(speaker->isVisible());
    auto *hiddenSpeaker = qobject_cast<QWidget *>(hidden->SPointTextToSpeech.data());
    ASSERT_TRUE(hiddenSpeaker);
    EXPECT_TRUE(hiddenSpeaker->isHidden()) << "a hidden object's speaker is hidden";
    EXPECT_FALSE(FindViewerObject(QStringLiteral("K1S1"))->SPointTextToSpeech);

    // The speaker reads its field's text, and a second call makes no second button.
    qobject_cast<QTextEdit *>(shown->AObject.data())->setPlainText(QStringLiteral("Hej med dig"));
    CreateSpeechButton(*shown);
    EXPECT_EQ(form->findChildren<QWidget *>(QStringLiteral("TTT1S1")).size(), 1);
    QTest::mouseClick(speaker, Qt::LeftButton, {}, QPoint(40, 40));
    // The field's text reaches the voice in capitals.
    EXPECT_EQ(said, QStringList{QStringLiteral("HEJ MED DIG")});

    // Entering it silences the warning beep, leaving switches it on again.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), speaker->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(speaker, &enter);
    EXPECT_FALSE(WarningBeepOn());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(speaker, &leave);
    EXPECT_TRUE(WarningBeepOn());

    turnToPage(2);
    EXPECT_TRUE(form->findChildren<QWidget *>(QStringLiteral("TTT1S1")).isEmpty());
    EXPECT_TRUE(form->findChildren<QWidget *>(QStringLiteral("TTT2S1")).isEmpty());
}

// The rows set the precedence: a text file in `tekster` wins over the TTT setting. The one-element
// list compared below also demands exactly one call to the voice per click.
TEST_F(SpeechButtons, APictureSpeaksItsTextFileElseItsTTTElseNothing)
{
    struct Case
    {
        const char *ttt;
        const char *textFile;
        const char *said;
    };
    const Case cases[] = {
        {"Et billede", nullptr, "ET BILLEDE"},
        {"Et billede", "Boble tekst", "BOBLE TEKST"},
        {nullptr, nullptr, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.said);
        said.clear();
        // The section and the text file are cleared first, so nothing from the row before can
        // supply the text.
        viewerState().ProjectIni.eraseSection(QStringLiteral("B9S1"));
        if (c.ttt)
            viewerState().ProjectIni.writeString(QStringLiteral("B9S1"), QStringLiteral("TTT"), QLatin1String(c.ttt));
        QFile::remove(project.dataFolder() + QStringLiteral("tekster/B9S1.txt"));
        if (c.textFile)
            project.writeDataFile(QStringLiteral("tekster/B9S1.txt"), c.textFile);
        QWidget picture(form.get());
        picture.setGeometry(300, 300, 50, 50);
        TMyObject node;
        node.Navn = QStringLiteral("B9S1");
        node.AObject = &picture;
        viewerObjects().push_back(node);
        // Takes the element in the list, not the local `node`, because the new button is stored in
        // the object passed in and read back from there.
        CreateSpeechButton(viewerObjects().back());
        auto *speaker = qobject_cast<QWidget *>(viewerObjects().back().SPointTextToSpeech.data());
        ASSERT_TRUE(speaker);
        btnZuzeRavaClick(speaker);
        EXPECT_EQ(said, QStringList{QLatin1String(c.said)});
        // The button and the list entry go before `picture`, a local widget, is destroyed at the
        // end of the round.
        delete speaker;
        viewerObjects().pop_back();
    }
}

// Runs without the fixture, so it builds its own main window and puts the shared state back
// itself. What counts is the samples present in the take, not the length its header claims.
TEST(ViewerSoundRecorder, ATakeWithALyingHeaderReplacesTheSoundOnlyWhenItHoldsSound)
{
    struct Case
    {
        const char *what;
        QByteArray take;
        bool kept;
    };
    // 44100 Hz x 2 channels x 2 bytes is 176400 bytes a second, so 17640 bytes are a tenth of a
    // second.
    const Case cases[] = {
        {"a header claiming a megabyte over no samples", lyingWave(1000000, 0), false},
        {"a header claiming a megabyte over a tenth of a second", lyingWave(1000000, 17640), true},
        {"a header alone", lyingWave(0, 0), false},
        {"no file content at all", QByteArray(), false},
    };
    BytesRecorder *made = nullptr;
    // Installed before the main window is built, since the recorder is made with it. `made` then
    // gives the test access to that recorder.
    media::setWaveRecorderFactory([&made](QObject *parent) { return made = new BytesRecorder(parent); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TestProject project(QStringLiteral("[Project]\n"));
        const QString old = project.writeDataFile(QStringLiteral("lyd/K1S1.mp3"), "old sound");
        core::ScopedScriptedDialogs dialogs;
        dialogs.answerQuestion(true);
        TMainform form;
        viewerWindows().Mainform = &form;
        TfmSoundRec *recorder = fmSoundRec();
        ASSERT_TRUE(recorder && made);
        // Set before btnStopClick(), as the fake writes these bytes when it is stopped.
        made->take = c.take;
        recorder->RECFileName = project.dataFolder() + QStringLiteral("lyd/K1S1.wav");
        recorder->btnRecordClick(form.btnRec1());
        ASSERT_TRUE(recorder->IsRecording());
        recorder->btnStopClick();
        const QStringList left = QDir(project.dataFolder() + QStringLiteral("lyd")).entryList(QDir::Files);
        // Exactly one file may remain: the new wav with the mp3 gone, or the untouched mp3 with
        // the rejected take removed.
        EXPECT_EQ(left, QStringList{c.kept ? QStringLiteral("K1S1.wav") : QStringLiteral("K1S1.mp3")});
        // `form` is local to the round, so the shared pointer must be cleared before it goes out
        // of scope.
        viewerWindows().Mainform = nullptr;
        pageBehaviours() = PageBehaviours();
        viewerMouseHooks() = ViewerMouseHooks();
    }
    // The factory captures the local `made` by reference and must not outlive this test.
    media::setWaveRecorderFactory({});
}
