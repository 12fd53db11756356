/*
 * Loads a text field's links into the viewer state, marks them, finds the one under the pointer
 * and writes changes back to the project. `TrackLinkUnderMouse` sets `MouseOverLink` and
 * `LinkUnderMouse` as the mouse moves, and `TakeLinkUnderMouse` later copies them into the
 * selection.
 */
#include "viewer/interaction/viewer_text_links.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/text_field_links.h"
#include "core/project/ini_document.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/objects/viewer_objects.h"

namespace quorelle::viewer {

void LoadViewerTextLinks(controls::TRichEditWithLinks *field, bool mark)
{
    if (!field)
        return;
    ViewerState &state = viewerState();
    const QStringList links =
        core::LoadTextFieldLinkList(state.TextLinks, state.ProjectIni, field->objectName(), controls::TextFieldLength(field));
    // Without `mark` only the list in the state changes and the field's text formatting is left
    // alone.
    if (mark)
        controls::MarkLinkRanges(field, links);
}

bool FindLinkAtPosition(int position)
{
    ViewerState &state = viewerState();
    state.TextLinks.currentLink = core::FindLinkAtPosition(state.TextLinks.entries, position);
    state.LinkUnderMouse = state.TextLinks.currentLink;
    return !state.LinkUnderMouse.isEmpty();
}

// The entries come from the shared list, not from the named field, so that field's links must be
// the ones loaded.
void SaveViewerTextLinks(const QString &fieldName)
{
    ViewerState &state = viewerState();
    core::StoreTextFieldLinks(state.ProjectIni, fieldName, state.TextLinks.entries);
}

void RenameLinkSection(const QString &fieldName, const QList<core::SectionRename> &renames)
{
    ViewerState &state = viewerState();
    core::MoveObjectSections(state.ProjectIni, renames);
    // The link list's write writes the moved sections too: one write of a large project file
    // per key, not two.
    SaveViewerTextLinks(fieldName);
    core::MoveLinkSoundsAfterWrite(state.ProjectIni, state.dataFolder(), renames);
}

void TakeLinkUnderMouse(ViewerSelection &selection, const QString &fieldName)
{
    const ViewerState &state = viewerState();
    selection.LinkClicked = state.MouseOverLink;
    // Emptied when the pointer is over no link, so the section of an earlier link does not linger
    // in the selection.
    selection.sTag = state.MouseOverLink ? core::LinkSectionName(fieldName, state.LinkUnderMouse) : QString();
}

void TrackLinkUnderMouse(controls::TRichEditWithLinks *field, const QPoint &pos)
{
    if (!field)
        return;
    ViewerState &state = viewerState();
    const int position = field->CharacterAtPoint(pos.x(), pos.y());
    // The list holds one field's links: a move over another field reads its own first.
    if (position >= 0 && state.TextLinks.field != field->objectName())
        LoadViewerTextLinks(field, false);
    // A negative position skips the search, which would otherwise have reset `LinkUnderMouse`;
    // that is why it is cleared below.
    const bool overLink = position >= 0 && FindLinkAtPosition(position);
    if (!overLink)
        state.LinkUnderMouse.clear();
    state.MouseOverLink = overLink;
    if (overLink)
        ApplyViewerObjectCursor(field->viewport(), true);
    else
        field->viewport()->setCursor(Qt::PointingHandCursor);
}

} // namespace quorelle::viewer
