#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

class IniDocument;

// The editor's object clipboard without widgets: which keys of a pasted object name other
// objects and how they are pointed at the copies, which files travel with a copy, and the
// clean-up of drop-target lists after a delete.

/// The show and hide lists the action editor writes into an object's own section (or a
/// text link's section): blank-separated names of objects on the same page. The action
/// editor's writers and the paste both read this one table, so a list the editor can write
/// is never left naming the source page's objects.
const QStringList &ActionObjectListKeys();

/// The keys of an object (or of one of its link sections) whose blank-separated names a
/// paste points at the copies: every key of ActionObjectListKeys() and `DDTargets`.
const QStringList &ObjectReferenceKeys();

/// The name of the copy of `name` made by the running paste: the entry of `pasted` at the
/// index of `name` in `copied`; `name` itself when it was not copied along.
QString CopiedName(const QString &name, const QStringList &copied, const QStringList &pasted);

/// A stored list of object names with every name copied along replaced by its copy, joined
/// by single blanks; "0" entries are dropped. Nothing when no entry remains (the key is then
/// left as it is).
std::optional<QString> RemapObjectReferences(const QString &value, const QStringList &copied, const QStringList &pasted);

/// A stored list of object names without `removed`, joined by single blanks.
QString RemoveNamesFromList(const QString &value, const QStringList &removed);

/// The entries of a `DDTargets` value that can name files: blanks dropped, an entry that is
/// not one path component left out with a warning.
QStringList SafeDropTargets(const QString &value);

/// One file of the data folder and where its copy goes, both relative to the data folder.
struct ObjectFileCopy
{
    QString from;
    QString to;
};

/// The files that belong to an object and go with its copy: its speech-bubble and text
/// files, its event sounds, and for buttons their pictures and movies.
QList<ObjectFileCopy> ObjectCopyFiles(const QString &source, const QString &copy, bool button);

/// Copies the link sections of text field `source` ("L" + source + "_" + link) under the
/// copy's name, key for key, and returns the link sounds (lyd files named after a link
/// section, found in `dataFolder`) with the names they take for the copy. A link whose name
/// could lead out of the data folder is left out with a warning.
QList<ObjectFileCopy> CopyLinkSections(IniDocument &project, const QString &dataFolder, const QString &source,
                                       const QString &copy);

/// The names of the link sections of text field `field`.
QStringList LinkSectionsOf(const IniDocument &project, const QString &field);

/// The drop sounds of object `from` on target `fromTarget` with the names they take as the
/// sounds of `to` on `toTarget` (".wav", ".mp3", ".wma" and ".mid").
QList<ObjectFileCopy> DropTargetSoundFiles(const QString &from, const QString &fromTarget, const QString &to,
                                           const QString &toTarget);

/// Copies one file of the data folder when the source exists and nothing lies at the
/// target (letter case ignored, as projects come from Windows); both must stay inside the
/// folder. True when a copy was made.
bool CopyDataFileIfAbsent(const QString &dataFolder, const ObjectFileCopy &file);
/// Renames one file of the data folder the same way; an existing target is kept.
bool RenameDataFileIfAbsent(const QString &dataFolder, const ObjectFileCopy &file);

/// For the pasted object `pasted` made from a source whose drop targets were
/// `sourceTargets`, pasted on another page: each target copied along gets its copy's name
/// in the `DD_<target>_Vis` and `DD_<target>_Skjul` keys (their object lists pointed at the
/// copies as well). Returns the targets whose names changed, as (old, new) pairs.
QList<QPair<QString, QString>> RenameDropTargetKeys(IniDocument &project, const QString &pasted,
                                                    const QStringList &sourceTargets, const QStringList &copied,
                                                    const QStringList &pasteList);

} // namespace quorelle::core
