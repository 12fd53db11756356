#pragma once

#include <QString>

class QWidget;

namespace quorelle::editor {

// What a click on an object does in test mode: its link, then its click actions; and the
// link of a page when the page is shown in test mode.

/// Runs the selected object's link, then its click actions. Nothing while closing, while
/// another project is being opened or without a selection.
void ExecuteObjectLink();

/// Runs the shown page's link ([Side<n>] `ExeFile`), without click actions.
void ExecutePageLink();

/// The click actions of the control, which becomes the selection: show and hide lists,
/// page change, timelines, the end of the test and videos; for a clicked text link the
/// lists of the link's section.
void FireClickEvents(QWidget *clicked);

/// True when [name] `ExeFile` is a picture-folder link ("shif:"), which it then opens in
/// the folder viewer, or with `thumbs` the thumbnail overview.
bool OpenImageFolderLink(const QString &name, const QString &link, bool fromDest, bool thumbs);

/// True when [section] `ExeFile` is a video-service link, which it then opens.
bool OpenVideoServiceLink(const QString &section);

} // namespace quorelle::editor
