/*
 * Hands text to the speech output the project chose: the held voice, or the clipboard for an
 * outside reader. SpeakText reads the project's AutoSpeak setting and routes the text, while
 * SpeakWithSapi picks the language and speaks through one voice shared by the whole program. That
 * voice starts out empty, and until CreateSpeechVoice or setSpeechVoice fills it, SpeakWithSapi
 * does nothing.
 */
#include "editor/common/text_to_speech.h"

#include "controls/espeak_voice.h"
#include "core/ini_document.h"
#include "core/ui_language.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QTimer>

namespace quorelle::editor {

namespace {

std::unique_ptr<core::SpeechVoice> &theVoice()
{
    static std::unique_ptr<core::SpeechVoice> voice;
    return voice;
}

QTimer *clipboardSpeechTimer()
{
    QObject *timer = nullptr;
    if (!FindMainFormControl(QStringLiteral("tiZuzerava"), &timer))
        return nullptr;
    return qobject_cast<QTimer *>(timer);
}

core::SpeechLanguage voiceLanguage()
{
    MainWindowServices *w = mainWindow();
    // An open project decides by its own language: "eng" gives English, and another value or a
    // missing key gives Danish. The interface language counts only while no project is open.
    if (w && w->ProjectOpen())
        return w->ProjectIni().readString(QStringLiteral("Projekt"), QStringLiteral("Sprog"), QString())
                       == QLatin1String("eng")
                   ? core::SpeechLanguage::English
                   : core::SpeechLanguage::Danish;
    return core::UILanguage() == core::Language::English ? core::SpeechLanguage::English
                                                         : core::SpeechLanguage::Danish;
}

} // namespace

void CreateSpeechVoice()
{
    // A voice already held, such as one given to setSpeechVoice earlier, is kept.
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

void SpeakWithSapi(const QString &text)
{
    if (core::SpeechVoice *voice = speechVoice())
        voice->speak(QLocale().toUpper(text), voiceLanguage());
}

void SpeakText(const QString &text)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QTimer *lock = clipboardSpeechTimer();
    // While the timer started by the last clipboard hand-over runs, new text is dropped, not
    // queued.
    if (lock && lock->isActive())
        return;
    w->CloseMediaPlayer1();

    const QString mode = w->ProjectIni().readString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"),
                                                    QStringLiteral("Default"));
    // A missing key reads as "Default" and speaks; a value other than the two tested here leaves
    // the text unspoken.
    if (mode == QLatin1String("Default")) {
        SpeakWithSapi(text);
    } else if (mode == QLatin1String("External")) {
        // No key strokes are sent to other programs: the outside reader watches the clipboard.
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
        if (lock)
            lock->start();
    }
}

} // namespace quorelle::editor
