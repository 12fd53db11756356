#include "controls/services/espeak_voice.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace quorelle;

namespace {
/// About 100 KB of text.
QString longText()
{
    return QStringLiteral("En meget lang tekst, som bliver læst op. ").repeated(2600);
}
} // namespace

// A long text must neither hold up the window while it is synthesised nor keep the
// program waiting when it is replaced, stopped or dropped mid-way. A voice that waited for the
// whole text would wait on its full queue for ever: the watchdog ends that run.
TEST(EspeakVoice, LongTextIsReplacedStoppedAndDroppedPromptly)
{
    {
        controls::EspeakVoice voice;
        voice.speak(longText(), core::SpeechLanguage::Danish);
        voice.speak(longText(), core::SpeechLanguage::English);
        voice.stop();
        EXPECT_FALSE(voice.isSpeaking());
        voice.speak(longText(), core::SpeechLanguage::Danish);
    }
}

TEST(EspeakVoice, EmptyTextSpeaksNothing)
{
    controls::EspeakVoice voice;
    voice.speak(QStringLiteral(" \x01 "), core::SpeechLanguage::Danish);
    EXPECT_FALSE(voice.isSpeaking());
}
