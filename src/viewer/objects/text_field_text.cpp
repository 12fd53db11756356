#include "viewer/objects/text_field_text.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/text/rtf/rich_text_file.h"
#include "media/page/text_field_builder.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/viewer_page_build_host.h"

namespace quorelle::viewer {

bool LoadTextFieldText(controls::TRichEditWithLinks *field)
{
    if (!field)
        return false;
    ViewerPageBuildHost host(viewerState(), viewerWindows().Mainform);
    const bool loaded = media::LoadTextFieldText(host, field->objectName(), field->document()).ok();
    // A text kept because its file could not be read takes no typing.
    if (core::isUnreadText(field->document()))
        field->setReadOnly(true);
    return loaded;
}

} // namespace quorelle::viewer
