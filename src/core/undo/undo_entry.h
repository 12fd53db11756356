#pragma once

#include <QList>
#include <QString>

namespace quorelle::core {

/// The name of an undo entry: the number of entries already in the page's history, the
/// undo type and the page number joined by hyphens ("3-MoveSizeObject-12"). It names the
/// entry's section of the undo document and begins the names of its file copies.
QString UndoEntryName(int historyCount, const QString &undoType, int page);

/// One file that an undo entry keeps a copy of: its path below the project's data folder
/// and the suffix that follows the entry name in the undo folder.
struct UndoFileCopy
{
    QString source; ///< "billeder/NAME.png", relative to the data folder
    QString suffix; ///< ".png": the copy is undo folder + entry name + suffix
};

/// The files that an entry of `undoType` copies, in the order they are copied. `name` is
/// the object's name (already checked to be one path component by the caller), `page` the
/// current page and `fileExt` the image's `fileext` (used by "Cut"). Types without copies,
/// and "SletObjekt" (recorded by object deletion itself), give an empty list.
QList<UndoFileCopy> UndoFileCopies(const QString &undoType, const QString &name, int page,
                                   const QString &fileExt);

/// True when the type's copies are named after the object (so a name is needed to make them).
bool UndoCopiesNeedObjectName(const QString &undoType);

} // namespace quorelle::core
