/*
 * Exercises SpeakText in its two modes and the choice of speech language. The project's AutoSpeak
 * entry sends the text either to the voice, which a test double captures, or to the clipboard for
 * an outside reader. The host carries the project, the language, a callback that closes the media
 * player and a timer that blocks repeated hand-overs. Each test fills in the host before it calls,
 * then looks at what was spoken, what the clipboard holds and how often the player was closed.
 */
#include "media/sound/text_to_speech.h"

#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "media/synthesising_voice.h"
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

using namespace quorelle;

namespace {

// Parses ini text from memory, so that no project file is needed. The host keeps a plain pointer
// to the result, so a test holds it in a local that outlives the calls.
core::IniDocument project(const char *text)
{
    core::IniDocument doc;
    doc.loadFromBytes(QByteArray(text));
    return doc;
}

class ReadingAloud : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A known text on the clipboard makes it visible whether a mode wrote to it.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        host.closeMediaPlayer = [this] { ++playerClosed; };
        host.clipboardLock = &lock;
        // Single shot, so the lock opens by itself half a second after it was started.
        lock.setSingleShot(true);
        lock.setInterval(500);
    }
    // The interface language is shared by the whole process, so it is put back to Danish for the
    // tests that follow.
    void TearDown() override { core::setUILanguage(core::Language::Danish); }

    test::SynthesisingVoice voice;
    media::SpeechHost host;
    platform::Timer lock;
    int playerClosed = 0;
};

} // namespace

TEST_F(ReadingAloud, DefaultModeSynthesisesTheTextInTheHostsLanguage)
{
    // An assertion, since without a working synthesiser the checks on the samples below would fail
    // for a reason that has nothing to do with SpeakText.
    ASSERT_GT(core::SpeechSynthesizer::sampleRate(), 0) << "espeak-ng and its Danish voice are installed";
    // The two sections are different: the mode is read from [Project], the language from
    // [Projekt].
    const core::IniDocument doc = project("[Project]\nAutoSpeak=Default\n[Projekt]\nSprog=dan\n");
    host.project = &doc;
    host.language = media::SpeechLanguageOf(&doc);
    media::SpeakText(QStringLiteral("Hesten står i stalden"), host);

    EXPECT_EQ(playerClosed, 1);
    ASSERT_EQ(voice.spoken().size(), 1);
    const test::SynthesisingVoice::Spoken &spoken = voice.spoken().front();
    // The voice receives the text in capitals, and the Danish å is raised with the rest.
    EXPECT_EQ(spoken.text, QStringLiteral("HESTEN STÅR I STALDEN"));
    EXPECT_EQ(spoken.language, core::SpeechLanguage::Danish);
    // A sentence of four words is at least half a second of 16-bit samples.
    EXPECT_GT(spoken.pcm.size(), core::SpeechSynthesizer::sampleRate());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(ReadingAloud, ExternalModeHandsTheTextOverAndLocksFurtherReading)
{
    const core::IniDocument doc = project("[Project]\nAutoSpeak=External\n");
    host.project = &doc;
    media::SpeakText(QStringLiteral("første"), host);
    // Comes while the lock started by the first call still runs, so the clipboard keeps "første"
    // and the player is not closed again.
    media::SpeakText(QStringLiteral("anden"), host);
    EXPECT_TRUE(voice.spoken().isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("første"));
    EXPECT_TRUE(lock.isActive());
    EXPECT_EQ(playerClosed, 1) << "a locked call touches nothing";
}

TEST_F(ReadingAloud, UnknownModeReadsNothingAndNoProjectMeansTheVoice)
{
    // Mode names are case-sensitive: "external" is not "External", and it does not fall back to
    // the voice either.
    const core::IniDocument doc = project("[Project]\nAutoSpeak=external\n");
    host.project = &doc;
    media::SpeakText(QStringLiteral("intet"), host);
    EXPECT_TRUE(voice.spoken().isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    host.project = nullptr;
    media::SpeakText(QStringLiteral("hej"), host);
    ASSERT_EQ(voice.spoken().size(), 1);
    EXPECT_EQ(voice.spoken().front().text, QStringLiteral("HEJ"));
}

TEST(SpeechLanguage, ProjectLanguageElseTheInterfaces)
{
    // The interface is English at first, so a Danish answer for "dan" can only come from the
    // project. "ENG" in capitals gives Danish too, which shows that an unrecognised code does not
    // fall back to the interface language.
    core::setUILanguage(core::Language::English);
    const core::IniDocument english = project("[Projekt]\nSprog=eng\n");
    const core::IniDocument danish = project("[Projekt]\nSprog=dan\n");
    const core::IniDocument capitals = project("[Projekt]\nSprog=ENG\n");
    EXPECT_EQ(media::SpeechLanguageOf(&english), core::SpeechLanguage::English);
    EXPECT_EQ(media::SpeechLanguageOf(&danish), core::SpeechLanguage::Danish);
    EXPECT_EQ(media::SpeechLanguageOf(&capitals), core::SpeechLanguage::Danish);
    EXPECT_EQ(media::SpeechLanguageOf(nullptr), core::SpeechLanguage::English);
    core::setUILanguage(core::Language::Danish);
    EXPECT_EQ(media::SpeechLanguageOf(nullptr), core::SpeechLanguage::Danish);
}
