#include "editor/common/play/text_to_speech.h"

#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "media/page/page_sounds.h"
#include "media/sound/text_to_speech.h"
#include "platform/timer.h"

namespace quorelle::editor {

namespace {

platform::Timer *clipboardSpeechTimer()
{
    QObject *timer = nullptr;
    if (!FindMainFormControl(QStringLiteral("tiZuzerava"), &timer))
        return nullptr;
    return qobject_cast<platform::Timer *>(timer);
}

// The open project, or none (the main window keeps an empty document then).
const core::IniDocument *openProject()
{
    MainWindowServices *w = mainWindow();
    return w && w->ProjectOpen() ? &w->ProjectIni() : nullptr;
}

} // namespace

void CreateSpeechVoice()
{
    media::CreateSpeechVoice();
}

void setSpeechVoice(std::unique_ptr<core::SpeechVoice> voice)
{
    media::setSpeechVoice(std::move(voice));
}

core::SpeechVoice *speechVoice()
{
    return media::speechVoice();
}

void SpeakWithSapi(const QString &text)
{
    media::SpeakWithSapi(text, media::SpeechLanguageOf(openProject()));
}

void SpeakText(const QString &text)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // AutoSpeak is read from the document the main window holds, open or not.
    media::SpeakPageText(text, w->ProjectIni(), openProject(), [w] { w->CloseMediaPlayer1(); }, clipboardSpeechTimer());
}

} // namespace quorelle::editor
