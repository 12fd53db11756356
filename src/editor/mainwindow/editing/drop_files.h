#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace quorelle::editor {

// Files dropped on the main window in edit mode become page content: a new picture, GIF,
// text field, Flash or video object at the drop point; a new picture, sound or link of the
// object dropped on; the page's sound; or an opened project. Shortcuts (".desktop"
// launchers, or Windows ".url" files) stand for the file or address they point to; a
// program behind a shortcut is only ever stored as a link, never started here.

/// The window's drop handling: in edit mode only, the first of the dropped files, with the
/// drop point in the window's client coordinates. When no object is hovered, the object
/// under the drop point becomes the target.
void PJFormDropFiles1DropFiles(QWidget *window, const QStringList &files, const QPoint &dropPoint);

/// Makes a file page content by its extension, dropped on a page object or on the page
/// itself (`target` may be the page) at a point in the window's client coordinates; new
/// objects stand with their top-left corner there. Nothing for an empty path.
/// The caller decides whether drops are taken now.
void ExecuteDropFile(const QString &path, QWidget *target, const QPoint &windowPoint);

/// The first page object, in page-list order, whose rectangle strictly contains the point
/// (window client coordinates); none when there is none.
QWidget *FindObjectAtPoint(const QPoint &point);

/// True when a file exists at the path with its last four characters replaced by ".mp3",
/// ".wav" or ".wma".
bool SoundFileExists(const QString &path);

/// Flashes the window's 30-pixel feedback panel `epExp` with the picture of kind "url" or
/// "sound": centred on the hovered object, else at the mouse position, shown with effect 10
/// for 250 ms and hidden again.
void ShowDropFeedback(const QString &kind);

} // namespace quorelle::editor
