#pragma once

#include "core/text/speech/pcm_queue.h"
#include "core/text/speech/speech_synthesizer.h"

#include <memory>
#include <thread>

namespace quorelle::core {

/// One text being synthesised on a worker thread while its PCM is taken out as it is
/// needed. The worker runs at most `aheadBytes` ahead of the taker, so a long text never
/// sits whole in memory; stopping (or dropping the stream) ends the worker at its next block.
class SpeechStream
{
public:
    SpeechStream(const QString &text, SpeechLanguage language, qsizetype aheadBytes);
    ~SpeechStream();
    SpeechStream(const SpeechStream &) = delete;
    SpeechStream &operator=(const SpeechStream &) = delete;

    /// Up to maxSize bytes of 16-bit mono PCM at SpeechSynthesizer::sampleRate(), without waiting.
    QByteArray take(qsizetype maxSize) { return m_queue->take(maxSize); }
    /// True once the whole text was synthesised (or stopped) and everything was taken.
    bool drained() const { return m_queue->drained(); }
    /// Bytes synthesised and not yet taken.
    qsizetype queued() const { return m_queue->queued(); }
    /// Stops the synthesis and waits for the worker to end.
    void stop();

private:
    std::shared_ptr<PcmQueue> m_queue;
    std::thread m_worker;
};

} // namespace quorelle::core
