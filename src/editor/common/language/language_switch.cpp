/*
 * Changes the interface language of the running editor and has the windows redo their texts.
 * SetLanguage puts the language in place and stores the setting, then goes through a fixed list of
 * class names and runs the caption routine registered for each. The tool windows are put away
 * before this and brought back after it.
 */
#include "editor/common/language/language_switch.h"

#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/windows/tool_window_memory.h"

#include <exception>

namespace quorelle::editor {

const QStringList &languageSwitchOrder()
{
    static const QStringList order = {
        QStringLiteral("TTools1"),          QStringLiteral("TMainForm"),
        QStringLiteral("TfmStatus"),        QStringLiteral("TImagesBoard"),
        QStringLiteral("TfmSoundRec"),      QStringLiteral("TfmShape"),
        QStringLiteral("TfmTestProject"),   QStringLiteral("TStartForm"),
        QStringLiteral("TfmEgenskBillede"), QStringLiteral("TfmValg"),
        QStringLiteral("TfmSelect"),        QStringLiteral("TfmScanForm"),
        QStringLiteral("TfmSideliste"),     QStringLiteral("TfmSideskift"),
        QStringLiteral("TfmMemory"),        QStringLiteral("TfmSavedPages"),
        QStringLiteral("TTools2"),          QStringLiteral("TfmUndo"),
        QStringLiteral("TfmPak"),           QStringLiteral("TfmButton"),
        QStringLiteral("TfmEgenskGif"),     QStringLiteral("TfmTekstLabel"),
        QStringLiteral("TfmResize"),        QStringLiteral("TfmTalk"),
        QStringLiteral("TSideDesign"),      QStringLiteral("TFmTekst"),
        // The text toolbar may stand open over a text field while the language changes.
        QStringLiteral("TfmEditText"),
    };
    return order;
}

void SetLanguage(int language)
{
    // Checked before anything is touched, so a refused value neither hides the tool windows nor
    // writes the setting.
    if (language != 0 && language != 1)
        return;
    HideOrRestoreToolWindows(true);
    const core::Language chosen = language == 0 ? core::Language::Danish : core::Language::English;
    // Has to come before the routines run: ApplyCaptionTexts and the table lookups ask for the
    // current language, and would otherwise set the old texts again.
    core::setUILanguage(chosen);
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("Sprog"), core::storedSettingForLanguage(chosen));
    for (const QString &className : languageSwitchOrder()) {
        // These two windows exist only once they have been opened; their routines may
        // fail on a window half made, and the switch goes on with the next one.
        const bool guarded = className == QLatin1String("TfmValg")
                             || className == QLatin1String("TfmSavedPages");
        // A name without a live window makes RunCaptionRoutine return false, which is ignored
        // here, so the list may name windows that are not open.
        if (!guarded) {
            RunCaptionRoutine(className);
            continue;
        }
        // The catch is inside the loop, so a standard exception from one of these two windows ends
        // only that window's routine.
        try {
            RunCaptionRoutine(className);
        } catch (const std::exception &) {
        }
    }
    HideOrRestoreToolWindows(false);
}

} // namespace quorelle::editor
