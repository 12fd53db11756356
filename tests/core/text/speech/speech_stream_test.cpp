#include "core/text/speech/speech_stream.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <chrono>
#include <thread>

using namespace quorelle::core;

namespace {

/// About 100 KB of text.
QString longText()
{
    return QStringLiteral("Her er en meget lang tekst, som ingen skal høre til ende. ").repeated(1800);
}

/// Waits until the condition holds; false only once the hang watch is about to end the
/// program: how fast the worker synthesises is no fault, a worker that never delivers is.
template <typename Condition>
bool eventually(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    const int limit = quorelle::test::untilHangMs();
    while (!condition()) {
        if (timer.elapsed() > limit)
            return false;
        // A spin would take a core from the worker it waits for.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

TEST(SpeechStream, DeliversAsMuchSpeechAsTheSynthesizer)
{
    const QString text = QStringLiteral("Hej med dig, hvordan går det?");
    const QByteArray whole = SpeechSynthesizer::synthesizeToBuffer(text, SpeechLanguage::Danish);
    SpeechStream stream(text, SpeechLanguage::Danish, 4096);
    QByteArray taken;
    ASSERT_TRUE(eventually([&] {
        taken += stream.take(1000);
        return stream.drained();
    }));
    // espeak-ng varies a sentence by a few samples from one run to the next.
    EXPECT_NEAR(double(taken.size()), double(whole.size()), whole.size() * 0.05);
}

// A long text must not be synthesised into memory faster than it is played.
TEST(SpeechStream, RunsNoFurtherAheadThanAllowed)
{
    const qsizetype ahead = 32 * 1024;
    SpeechStream stream(longText(), SpeechLanguage::Danish, ahead);
    ASSERT_TRUE(eventually([&] { return stream.queued() == ahead; }));
    EXPECT_EQ(stream.take(10 * ahead).size(), ahead);
    EXPECT_FALSE(stream.drained());
    ASSERT_TRUE(eventually([&] { return stream.queued() == ahead; })) << "taking makes room for more";
}

// A worker that went on after a stop, or a drop that waited for it, would wait for ever on its
// full queue of a kilobyte: the watchdog ends that run.
TEST(SpeechStream, StopAndDropEndTheWorkerAtOnce)
{
    {
        SpeechStream stopped(longText(), SpeechLanguage::Danish, 1024);
        stopped.stop();
        EXPECT_TRUE(stopped.drained());
        EXPECT_TRUE(stopped.take(100).isEmpty());
        SpeechStream dropped(longText(), SpeechLanguage::English, 1024);
    }
}
