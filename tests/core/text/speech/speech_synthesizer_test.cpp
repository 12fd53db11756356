/*
 * Feeds short texts to the synthesizer and judges the 16-bit samples by length and loudness, never
 * by exact content. Whole sentences go through synthesizeToBuffer, whose bytes the two helpers
 * measure, while synthesize hands blocks to a sink that counts them and can end the run by
 * returning false. The sample rate has to be above zero before a length means anything.
 */
#include "core/text/speech/speech_synthesizer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cstdlib>

using namespace quorelle::core;

namespace {

/// Largest absolute sample of 16-bit PCM bytes.
int peak(const QByteArray &pcm)
{
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    int largest = 0;
    // Halving the byte count leaves out an odd last byte. Widening to int before abs lets -32768
    // become 32768, which 16 bits cannot hold.
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        largest = std::max(largest, std::abs(int(samples[i])));
    return largest;
}

double seconds(const QByteArray &pcm)
{
    // Each pair of bytes counts as one moment of sound, so the figure holds for a single channel.
    return double(pcm.size() / 2) / SpeechSynthesizer::sampleRate();
}

} // namespace

TEST(SpeechSynthesizer, DanishSentenceBecomesAudibleSpeechOfPlausibleLength)
{
    ASSERT_GT(SpeechSynthesizer::sampleRate(), 0);
    const QByteArray pcm = SpeechSynthesizer::synthesizeToBuffer(
        QStringLiteral("Rødgrød med fløde er en dansk ret."), SpeechLanguage::Danish);
    // Seven words take one to five seconds at any normal speaking rate.
    EXPECT_GT(seconds(pcm), 1.0);
    EXPECT_LT(seconds(pcm), 5.0);
    EXPECT_GT(peak(pcm), 1000) << "speech must not be silence";
}

TEST(SpeechSynthesizer, EnglishVoiceSpeaksToo)
{
    const QByteArray pcm = SpeechSynthesizer::synthesizeToBuffer(QStringLiteral("Hello there."), SpeechLanguage::English);
    EXPECT_GT(seconds(pcm), 0.3);
    EXPECT_GT(peak(pcm), 1000);
}

TEST(SpeechSynthesizer, TextWithNothingToSayGivesNoSamplesAndNoFailure)
{
    for (const QString &text : {QString(), QStringLiteral("   "), QStringLiteral("\x01\x02\x1b\x7f")}) {
        int blocks = 0;
        EXPECT_TRUE(SpeechSynthesizer::synthesize(text, SpeechLanguage::Danish, [&](const qint16 *, int) {
            ++blocks;
            return true;
        })) << text.toStdString();
        EXPECT_EQ(blocks, 0);
    }
}

TEST(SpeechSynthesizer, ControlCharactersAreNotSpokenOrObeyed)
{
    // Each control character turns into one blank, so the carriage return and line feed leave two,
    // while the printable rest of the escape sequence stays. The literal is split after \x07
    // because the b would otherwise be read as a further hex digit.
    EXPECT_EQ(speakableText(QStringLiteral("a\x07" "b\x1b[0m\tc\r\nd")), QStringLiteral("a b [0m c  d"));
    // Markup is plain text to the engine: a tag is read out, not obeyed as a pause of an hour.
    const QByteArray pcm = SpeechSynthesizer::synthesizeToBuffer(
        QStringLiteral("hej <break time=\"3600s\"/> igen"), SpeechLanguage::Danish);
    EXPECT_GT(peak(pcm), 1000);
    EXPECT_LT(seconds(pcm), 20.0);
}

TEST(SpeechSynthesizer, SinkStopsLongTextAtOnce)
{
    QString text;
    while (text.size() < 100 * 1024)
        text += QStringLiteral("Dette er en lang tekst som ingen vil høre til ende. ");
    int blocks = 0;
    // The sink answers true, true, false, so exactly three blocks arrive and the call reports
    // false for a text not spoken to its end.
    const bool whole = SpeechSynthesizer::synthesize(text, SpeechLanguage::Danish, [&](const qint16 *, int) {
        return ++blocks < 3;
    });
    EXPECT_FALSE(whole);
    EXPECT_EQ(blocks, 3) << "the engine went on after the sink said stop";
    // The engine is usable again after a stop.
    EXPECT_GT(peak(SpeechSynthesizer::synthesizeToBuffer(QStringLiteral("igen"), SpeechLanguage::Danish)), 1000);
}
