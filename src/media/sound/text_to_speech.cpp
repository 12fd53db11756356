/*
 * Reads texts aloud through one voice shared by the whole program. CreateSpeechVoice or
 * setSpeechVoice fills the shared slot, and until then SpeakWithSapi finds no voice and does
 * nothing. SpeakText chooses between that voice and the clipboard from the project's setting, with
 * the host's timer blocking calls after a clipboard hand-over.
 */
#include "media/sound/text_to_speech.h"

#include "controls/services/espeak_voice.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "platform/timer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

namespace quorelle::media {

namespace {

std::unique_ptr<core::SpeechVoice> &theVoice()
{
    static std::unique_ptr<core::SpeechVoice> voice;
    return voice;
}

} // namespace

void CreateSpeechVoice()
{
    // An installed voice is kept, so a voice set earlier through setSpeechVoice survives this
    // call.
    if (!theVoice())
        theVoice() = std::make_unique<controls::EspeakVoice>();
}

void setSpeechVoice(std::unique_ptr<core::SpeechVoice> voice)
{
    theVoice() = std::move(voice);
}

core::SpeechVoice *speechVoice()
{
    return theVoice().get();
}

core::SpeechLanguage SpeechLanguageOf(const core::IniDocument *project)
{
    if (project)
        return project->readString(QStringLiteral("Projekt"), QStringLiteral("Sprog"), QString()) == QLatin1String("eng")
            ? core::SpeechLanguage::English
            : core::SpeechLanguage::Danish;
    return core::UILanguage() == core::Language::English ? core::SpeechLanguage::English
                                                         : core::SpeechLanguage::Danish;
}

void SpeakWithSapi(const QString &text, core::SpeechLanguage language)
{
    if (core::SpeechVoice *voice = speechVoice())
        voice->speak(QLocale().toUpper(text), language);
}

void SpeakText(const QString &text, const SpeechHost &host)
{
    platform::Timer *lock = host.clipboardLock;
    // Checked before the player is closed, so a blocked call leaves a playing sound alone.
    if (lock && lock->isActive())
        return;
    if (host.closeMediaPlayer)
        host.closeMediaPlayer();

    const QString mode = host.project ? host.project->readString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"),
                                                                 QStringLiteral("Default"))
                                      : QStringLiteral("Default");
    if (mode == QLatin1String("Default")) {
        // The language comes from the host as it stands; SpeechLanguageOf is not consulted here.
        SpeakWithSapi(text, host.language);
    } else if (mode == QLatin1String("External")) {
        // No key strokes are sent to other programs: the outside reader watches the clipboard.
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
        // Only this mode starts the lock; voice reading can be repeated at once.
        if (lock)
            lock->start();
    }
}

} // namespace quorelle::media
