#pragma once

#include "core/text/speech/speech_voice.h"
#include "editor/common/play/text_to_speech.h"

#include <QList>
#include <QStringList>

namespace quorelle::test {

/// Installs, for its lifetime, an editor speech voice that only records what it is asked
/// to say and in which language.
class RecordingVoice
{
public:
    struct Said
    {
        QString text;
        core::SpeechLanguage language;
    };

    RecordingVoice() { editor::setSpeechVoice(std::make_unique<Voice>(&m_said)); }
    ~RecordingVoice() { editor::setSpeechVoice(nullptr); }
    RecordingVoice(const RecordingVoice &) = delete;
    RecordingVoice &operator=(const RecordingVoice &) = delete;

    const QList<Said> &said() const { return m_said; }
    QStringList texts() const
    {
        QStringList list;
        for (const Said &s : m_said)
            list << s.text;
        return list;
    }
    void clear() { m_said.clear(); }

private:
    struct Voice : core::SpeechVoice
    {
        QList<Said> *said;
        explicit Voice(QList<Said> *out) : said(out) {}
        void speak(const QString &text, core::SpeechLanguage language) override { said->append({text, language}); }
        void stop() override {}
    };
    QList<Said> m_said;
};

} // namespace quorelle::test
