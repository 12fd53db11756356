/*
 * Runs the synthesis on a thread that holds its own share of the queue and never touches the
 * stream object.
 */
#include "core/text/speech/speech_stream.h"

namespace quorelle::core {

SpeechStream::SpeechStream(const QString &text, SpeechLanguage language, qsizetype aheadBytes)
    : m_queue(std::make_shared<PcmQueue>(aheadBytes))
{
    m_worker = std::thread([queue = m_queue, text, language] {
        SpeechSynthesizer::synthesize(text, language, [&queue](const qint16 *samples, int count) {
            return queue->push(reinterpret_cast<const char *>(samples), qsizetype(count) * qsizetype(sizeof(qint16)));
        });
        queue->finish();
    });
}

SpeechStream::~SpeechStream()
{
    stop();
}

void SpeechStream::stop()
{
    // Must come before the join: a worker waiting for room in push would otherwise never end.
    m_queue->cancel();
    if (m_worker.joinable())
        m_worker.join();
}

} // namespace quorelle::core
