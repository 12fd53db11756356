/*
 * Shows an information dialog saying SWF movies cannot be played, once per flag reset; the flag is
 * set before the dialog opens, so a call made meanwhile returns.
 */
#include "editor/objects/swf_notice.h"

#include "core/base/dialog_service.h"
#include "core/text/translate.h"

namespace quorelle::editor {

namespace {
bool swfNoticeGiven = false;
}

void resetSwfNotice()
{
    swfNoticeGiven = false;
}

void NoteSwfNotPlayable()
{
    if (swfNoticeGiven)
        return;
    swfNoticeGiven = true;
    core::dialogs().information(
        core::TranslateText(QStringLiteral("Flash-film (SWF) kan ikke afspilles i dette program.")));
}

} // namespace quorelle::editor
