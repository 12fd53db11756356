#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::core::pictures {

// Picture optimisation stores the picture of each image ("B") and button ("K") object at
// the size at which it is shown, scaled to a 1536-pixel-high reference screen. The work is
// split so that a whole folder can use every core: planning reads headers only, rendering
// (decode, scale, encode into a temporary file beside the picture) runs on any thread, and
// committing (renames, deletes, the `fileext` key) runs on the calling thread in list
// order. Nothing here can be undone, so an old picture is removed only after its new one
// is whole on disk, and an existing NAME.png is never overwritten.

/// The file's size in bytes; nullopt when it cannot be opened for reading.
std::optional<qint64> GetStreamFileSize(const QString &fileName);

/// `PictureScaleFactor`: 1536 / the main window's height (1 for a height below 1).
double PictureScaleFactor(int mainWindowHeight);

/// One picture that needs shrinking, as planned from its header.
struct OptimiseJob
{
    QString name;        ///< the object name
    QString folder;      ///< the folder, ending with "/"
    QString file;        ///< the picture's file name in the folder (NAME + extension)
    QString resultFile;  ///< the file name the result takes (NAME.png for a .jpg)
    QSize target;        ///< the size to scale to
    bool bitmapRoute = false; ///< keep name and format (`UseBitmapResize`)
    bool writesFileExt = false; ///< an image object whose picture becomes a PNG
};

/// Steps 1 to 7 of the optimisation of one object's picture: the file to use (NAME.bmp,
/// else .jpg, else .png), its header size and the object's stored size give the target.
/// Nullopt when there is nothing to do: another kind, an unsafe name, no file, an empty or
/// unreadable file, a picture already no higher than its target, or a .jpg whose NAME.png
/// already exists (it would be overwritten).
std::optional<OptimiseJob> PlanObjectPicture(const QString &name, const QString &folder,
                                             const IniDocument &projectDoc, double scaleFactor,
                                             bool bitmapRoute);

/// Decodes, scales and encodes the job's picture into a new temporary file in the job's
/// folder and returns its path; nullopt on failure (nothing is left behind). Safe on any
/// thread: it touches no shared state.
std::optional<QString> RenderOptimisedPicture(const OptimiseJob &job);

/// Puts a rendered picture in place: the new file takes the result name (replacing the
/// old picture of the same name at once), a .jpg is deleted only after its NAME.png is in
/// place, and an image object's `fileext` becomes ".png" and is written to the project
/// file at once. False (and the temporary file removed) when the result cannot be put in
/// place; the old picture then stays.
bool CommitOptimisedPicture(const OptimiseJob &job, const QString &renderedFile,
                            IniDocument &projectDoc);

/// Plans, renders and commits one object's picture on the calling thread. Folder may end
/// with "/" or "\\". True when the picture was replaced.
bool OptimizeObjectPicture(const QString &name, const QString &folder, IniDocument &projectDoc,
                           double scaleFactor, bool bitmapRoute);

/// Optimises the object pictures among `files` (file names in `folder`, in list order):
/// the object name of each is its file name without its last four characters. Rendering
/// runs on up to `threads` worker threads (0: one per core); commits run on the calling
/// thread in list order, and `progress(k, count)` is called after the k-th file. Returns
/// the number of pictures replaced.
int OptimizeFolderPictureList(const QStringList &files, const QString &folder,
                              IniDocument &projectDoc, double scaleFactor, bool bitmapRoute,
                              const std::function<void(int, int)> &progress = {},
                              int threads = 0);

/// The files of a folder in name order, as the file lister gives them (no folders).
QStringList ListFolderFiles(const QString &folder);

/// The target of a linked folder's picture: 1500 pixels wide at the picture's aspect;
/// nullopt when it is at most 1500 wide, "folder.jpg", empty or unreadable.
std::optional<OptimiseJob> PlanFolderPicture(const QString &fileName, const QString &folder);

/// Shrinks one picture of a linked folder to 1500 pixels wide (see PlanFolderPicture),
/// keeping its name and format. True when it was replaced.
bool ShrinkFolderPicture(const QString &fileName, const QString &folder);

} // namespace quorelle::core::pictures
