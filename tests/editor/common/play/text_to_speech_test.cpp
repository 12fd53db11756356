/*
 * Runs sentences through SpeakText and SpeakWithSapi and checks where they end up: at the voice,
 * on the clipboard or nowhere. The tests build a FakeMainWindow, mostly from ini text, call the
 * editor function and then read the voice's record, the clipboard or the window's tiZuzerava
 * timer. While that timer runs SpeakText does nothing, so it acts as a lock. The clipboard and the
 * interface language are shared by the whole process, so the fixture seeds the first and resets
 * the second.
 */
#include "editor/common/play/text_to_speech.h"

#include "core/text/ui_language.h"
#include "editor/fake_main_window.h"
#include "editor/recording_voice.h"
#include "media/synthesising_voice.h"
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace quorelle;
using quorelle::test::FakeMainWindow;

namespace {

class SpeakTextTest : public ::testing::Test
{
protected:
    void SetUp() override { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }
    void TearDown() override { core::setUILanguage(core::Language::Danish); }

    test::RecordingVoice voice;
    // Refers to the voice's own list, so later sentences show up here; it has to be declared after
    // voice because members are initialised in that order.
    const QList<test::RecordingVoice::Said> &said = voice.said();
};

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace

TEST_F(SpeakTextTest, ModeDecidesWhetherVoiceOrClipboardReads)
{
    // A missing key means the voice, but an empty value or a lower-case "external" matches no
    // mode, and then neither output is used.
    struct Case
    {
        const char *projectIni;
        bool voiced;
        bool onClipboard;
    } cases[] = {
        {"[Project]\nAutoSpeak=Default\n", true, false},
        {"[Project]\nTitel=x\n", true, false}, // missing key: the voice
        {"[Project]\nAutoSpeak=External\n", false, true},
        {"[Project]\nAutoSpeak=\n", false, false},
        {"[Project]\nAutoSpeak=external\n", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.projectIni);
        // The voice outlives the loop's windows, so its record is emptied or said.size() would
        // count earlier cases.
        voice.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        FakeMainWindow window(QString::fromUtf8(c.projectIni));
        // Mixed case with an æ shows the difference between the routes: the voice gets HEJ ÆBLE,
        // the clipboard gets the text as written.
        editor::SpeakText(QStringLiteral("Hej æble"));
        EXPECT_EQ(window.closeMediaPlayerCalls, 1);
        ASSERT_EQ(said.size(), c.voiced ? 1 : 0);
        if (c.voiced)
            EXPECT_EQ(said.front().text, QStringLiteral("HEJ ÆBLE"));
        EXPECT_EQ(clipboardText(), c.onClipboard ? QStringLiteral("Hej æble") : QStringLiteral("before"));
        EXPECT_EQ(window.tiZuzerava()->isActive(), c.onClipboard);
    }
}

TEST_F(SpeakTextTest, ExternalModeReadsOnceWithinTheLockAndAgainAfterIt)
{
    FakeMainWindow window(QStringLiteral("[Project]\nAutoSpeak=External\n"));
    editor::SpeakText(QStringLiteral("første"));
    editor::SpeakText(QStringLiteral("anden"));
    EXPECT_EQ(clipboardText(), QStringLiteral("første"));
    EXPECT_EQ(window.closeMediaPlayerCalls, 1) << "a locked call touches nothing";

    // Shortens the lock to 1 ms; qWaitFor keeps the event loop running so that the timer can
    // expire.
    window.tiZuzerava()->setInterval(1);
    window.tiZuzerava()->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.tiZuzerava()->isActive(); }, 2000));
    editor::SpeakText(QStringLiteral("tredje"));
    EXPECT_EQ(clipboardText(), QStringLiteral("tredje"));
}

TEST_F(SpeakTextTest, LockAlsoSilencesTheVoice)
{
    FakeMainWindow window(QStringLiteral("[Project]\nAutoSpeak=Default\n"));
    window.tiZuzerava()->start();
    editor::SpeakText(QStringLiteral("hej"));
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(SpeakTextTest, VoiceLanguageFollowsProjectOrInterface)
{
    {
        FakeMainWindow english(QStringLiteral("[Projekt]\nSprog=eng\n"));
        editor::SpeakWithSapi(QStringLiteral("hi"));
        // Made while the English window still exists; the next sentence is spoken in Danish, so
        // the newer window is the one consulted.
        FakeMainWindow danish(QStringLiteral("[Projekt]\nSprog=dan\n"));
        core::setUILanguage(core::Language::English); // the project wins over the interface
        editor::SpeakWithSapi(QStringLiteral("hej"));
    }
    {
        FakeMainWindow none;
        // With no project paths the interface language decides, and it is still English from the
        // block above.
        none.setProjectPath(QString(), QString(), QString());
        editor::SpeakWithSapi(QStringLiteral("hi"));
    }
    ASSERT_EQ(said.size(), 3);
    EXPECT_EQ(said[0].language, core::SpeechLanguage::English);
    EXPECT_EQ(said[1].language, core::SpeechLanguage::Danish);
    EXPECT_EQ(said[2].language, core::SpeechLanguage::English);
}

// The editor's road down to the engine: the samples of the project's voice come out.
TEST(EditorSpeech, SpeakTextSynthesisesTheSentenceInTheProjectsVoice)
{
    test::SynthesisingVoice voice;
    FakeMainWindow window(QStringLiteral("[Projekt]\nSprog=dan\n"));
    editor::SpeakText(QStringLiteral("Grisen ligger i mudderet"));
    EXPECT_EQ(window.closeMediaPlayerCalls, 1);
    ASSERT_EQ(voice.spoken().size(), 1);
    const test::SynthesisingVoice::Spoken &spoken = voice.spoken().front();
    EXPECT_EQ(spoken.text, QStringLiteral("GRISEN LIGGER I MUDDERET"));
    EXPECT_EQ(spoken.language, core::SpeechLanguage::Danish);
    EXPECT_GT(spoken.pcm.size(), core::SpeechSynthesizer::sampleRate());
}

TEST_F(SpeakTextTest, WithoutVoiceThePlayerStillStopsAndTheClipboardStillServes)
{
    // The fixture has already built its voice, so this takes it away again.
    editor::setSpeechVoice(nullptr);
    {
        FakeMainWindow window;
        editor::SpeakText(QStringLiteral("hej"));
        editor::SpeakWithSapi(QStringLiteral("hej"));
        // One stop for two calls: SpeakText stops the player, SpeakWithSapi does not.
        EXPECT_EQ(window.closeMediaPlayerCalls, 1);
        EXPECT_EQ(clipboardText(), QStringLiteral("before"));
    }
    FakeMainWindow external(QStringLiteral("[Project]\nAutoSpeak=External\n"));
    editor::SpeakText(QStringLiteral("ude"));
    EXPECT_EQ(clipboardText(), QStringLiteral("ude"));
    EXPECT_TRUE(external.tiZuzerava()->isActive());
}
