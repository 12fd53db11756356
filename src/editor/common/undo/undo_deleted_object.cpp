#include "editor/common/undo/undo_deleted_object.h"

#include "core/ini_document.h"
#include "core/safe_names.h"
#include "editor/common/main_window_services.h"
#include "editor/common/undo/undo_files.h"
#include "editor/common/undo/undo_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorelle::editor {

namespace {

// The keys the recording adds to the entry; they describe the entry, not the object.
const char *const kRecordingKeys[] = {"sidetal", "UndoType", "Name", "OriginalName", "IsTextTarget"};
// An OriginalName the object itself had is kept under this key of the entry.
const QString kObjectOriginalName = QStringLiteral("ObjectOriginalName");
// A link section "L" + NAME + "_" + link is kept in the undo section ENTRY + this + link.
const QString kLinkSectionMark = QStringLiteral("|L_");

const QStringList &soundExtensions()
{
    static const QStringList exts{QStringLiteral(".wav"), QStringLiteral(".mp3"), QStringLiteral(".wma"),
                                  QStringLiteral(".mid")};
    return exts;
}

/// The object's sounds in lyd as suffixes after its name: the event sounds (none, MU, MI,
/// RT, WT and SK), the drag-and-drop sounds "_DD_" + target, in the folder's letter case.
QStringList objectSoundSuffixes(const QString &lydFolder, const QString &name)
{
    QStringList suffixes;
    for (const char *event : {"", "MU", "MI", "RT", "WT", "SK"}) {
        for (const QString &ext : soundExtensions())
            suffixes << QLatin1String(event) + ext;
    }
    const QString dragPrefix = name + QStringLiteral("_DD_");
    const QStringList files = QDir(lydFolder).entryList(QDir::Files);
    for (const QString &file : files) {
        if (file.startsWith(dragPrefix, Qt::CaseInsensitive))
            suffixes << file.mid(name.size());
    }
    return suffixes;
}

/// The link sounds: lyd files named after one of the object's link sections.
QStringList linkSoundFiles(const QString &lydFolder, const QString &name)
{
    QStringList found;
    const QString prefix = QStringLiteral("L") + name + QStringLiteral("_");
    const QStringList files = QDir(lydFolder).entryList(QDir::Files);
    for (const QString &file : files) {
        if (file.startsWith(prefix, Qt::CaseInsensitive))
            found << file;
    }
    return found;
}

void copyIntoUndo(const QString &source, const QString &copy)
{
    // An older file of the same name belongs to an entry that is gone.
    if (QFileInfo::exists(copy))
        deleteUndoFile(copy);
    copyUndoFile(source, copy, false);
}

void moveIntoUndo(const QString &source, const QString &copy)
{
    if (source.isEmpty() || copy.isEmpty() || !QFileInfo(source).isFile())
        return;
    if (QFileInfo::exists(copy))
        deleteUndoFile(copy);
    if (!QFile::rename(source, copy) && copyUndoFile(source, copy, false))
        deleteUndoFile(source);
}

} // namespace

void SaveDeletedObjectSection(const QString &entry, const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || entry.isEmpty() || name.isEmpty() || !core::isSafePathComponent(name))
        return;
    core::IniDocument &doc = w->ProjectIni();
    core::IniDocument &undo = UndoIni();
    CopyProjectSectionToUndo(name, entry);
    if (doc.valueExists(name, QStringLiteral("OriginalName")))
        undo.writeString(entry, kObjectOriginalName, doc.readString(name, QStringLiteral("OriginalName"), QString()));
    undo.writeString(entry, QStringLiteral("Name"), name);
    undo.writeString(entry, QStringLiteral("OriginalName"), name);

    // Link sections and their sounds go with the object.
    const QString linkPrefix = QStringLiteral("L") + name + QStringLiteral("_");
    const QStringList sections = doc.readSections();
    for (const QString &section : sections) {
        if (!section.startsWith(linkPrefix))
            continue;
        const QString kept = entry + kLinkSectionMark + section.mid(linkPrefix.size());
        const QStringList keys = doc.readSection(section);
        for (const QString &key : keys)
            undo.writeString(kept, key, doc.readString(section, key, QString()));
    }

    const QString lyd = QFileInfo(dataFilePath(QStringLiteral("lyd"), name)).absolutePath();
    for (const QString &suffix : objectSoundSuffixes(lyd, name))
        copyIntoUndo(dataFilePath(QStringLiteral("lyd"), name + suffix), undoCopyPath(entry, suffix));
    for (const QString &file : linkSoundFiles(lyd, name))
        copyIntoUndo(dataFilePath(QStringLiteral("lyd"), file), undoCopyPath(entry, QStringLiteral("#") + file.mid(1)));

    const auto billeder = [&](const QString &suffix) { return dataFilePath(QStringLiteral("billeder"), name + suffix); };
    const QChar kind = name.at(0).toLower();
    if (kind == QLatin1Char('v')) {
        for (const char *ext : {".avi", ".wmv", ".mpg", ".mov", ".mp4", ".webm", ".mts", ".ogv", ".flv", ".mpeg"})
            moveIntoUndo(billeder(QLatin1String(ext)), undoCopyPath(entry, QLatin1String(ext)));
    } else if (kind == QLatin1Char('f')) {
        for (const char *ext : {".swf", ".flv"})
            copyIntoUndo(billeder(QLatin1String(ext)), undoCopyPath(entry, QLatin1String(ext)));
    } else if (kind == QLatin1Char('b')) {
        copyIntoUndo(dataFilePath(QStringLiteral("tekster"), name + QStringLiteral(".txt")),
                     undoCopyPath(entry, QStringLiteral(".txt")));
        for (const char *ext : {".jpg", ".bmp", ".wmf", ".png", ".tif"})
            copyIntoUndo(billeder(QLatin1String(ext)), undoCopyPath(entry, QLatin1String(ext)));
    } else if (kind == QLatin1Char('k')) {
        for (const char *ext : {".bmp", ".png", "_V.avi", "_V.wmv", "_V.mpg", "_V.mpeg", "_V.gif"})
            copyIntoUndo(billeder(QLatin1String(ext)), undoCopyPath(entry, QLatin1String(ext)));
    } else if (kind == QLatin1Char('g')) {
        copyIntoUndo(billeder(QStringLiteral(".gif")), undoCopyPath(entry, QStringLiteral(".gif")));
    } else if (kind == QLatin1Char('t')) {
        const QString page = QStringLiteral("Side") + QString::number(w->CurrentPage());
        if (doc.readString(page, QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == name)
            undo.writeBool(entry, QStringLiteral("IsTextTarget"), true);
        const QString text = dataFilePath(QStringLiteral("tekster"), name + QStringLiteral(".txt"));
        const QString copy = undoCopyPath(entry, QStringLiteral(".txt"));
        copyIntoUndo(text, copy);
        // The text itself goes only once its copy is safe.
        if (QFileInfo(copy).isFile())
            deleteUndoFile(text);
        else if (QFileInfo(text).isFile())
            qWarning("Text of %s kept: its undo copy could not be made", qPrintable(name));
    }
}

void RenameObjectInHistory(const QString &entry, const QString &newName)
{
    core::IniDocument &undo = UndoIni();
    const QString old = undo.readString(entry, QStringLiteral("Name"), QStringLiteral("Oldname"));
    const QStringList history = undoStore().history();
    for (const QString &line : history) {
        if (undo.readString(line, QStringLiteral("Name"), QStringLiteral("AllNames")) == old)
            undo.writeString(line, QStringLiteral("Name"), newName);
    }
}

void RestoreObjectSection(const QString &entry, const QString &newName)
{
    MainWindowServices *w = mainWindow();
    if (!w || entry.isEmpty() || newName.isEmpty() || !core::isSafePathComponent(newName))
        return;
    core::IniDocument &doc = w->ProjectIni();
    core::IniDocument &undo = UndoIni();
    CopyUndoSectionToProject(entry, newName);
    for (const char *key : kRecordingKeys)
        doc.deleteKey(newName, QLatin1String(key));
    doc.deleteKey(newName, kObjectOriginalName);
    if (undo.valueExists(entry, kObjectOriginalName))
        doc.writeString(newName, QStringLiteral("OriginalName"), undo.readString(entry, kObjectOriginalName, QString()));

    const QString linkPrefix = entry + kLinkSectionMark;
    const QStringList sections = undo.readSections();
    for (const QString &section : sections) {
        if (!section.startsWith(linkPrefix))
            continue;
        const QString link = QStringLiteral("L") + newName + QStringLiteral("_") + section.mid(linkPrefix.size());
        const QStringList keys = undo.readSection(section);
        for (const QString &key : keys)
            doc.writeString(link, key, undo.readString(section, key, QString()));
        undo.eraseSection(section);
    }

    RenameObjectInHistory(entry, newName);

    // Every sound the entry kept, whatever its suffix, goes back under the new name.
    const QString prefix = entry;
    const QStringList copies = QDir(QFileInfo(undoCopyPath(entry, QStringLiteral(".x"))).absolutePath())
                                   .entryList({entry + QStringLiteral("*")}, QDir::Files);
    const QStringList soundSuffixes = soundExtensions();
    for (const QString &copy : copies) {
        const QString suffix = copy.mid(prefix.size());
        const bool linkSound = suffix.startsWith(QLatin1Char('#'));
        const bool sound = std::any_of(soundSuffixes.begin(), soundSuffixes.end(), [&](const QString &ext) {
            return suffix.endsWith(ext, Qt::CaseInsensitive);
        });
        if (!sound)
            continue;
        const QString target = linkSound ? QStringLiteral("L") + newName + QStringLiteral("_") + suffix.mid(1).section(QLatin1Char('_'), 1)
                                         : newName + suffix;
        const QString path = undoCopyPath(entry, suffix);
        copyUndoFile(path, dataFilePath(QStringLiteral("lyd"), target), false);
        deleteUndoFile(path);
    }
}

void RestoreDeletedObject(const QString &entry)
{
    Q_UNUSED(entry);
}

} // namespace quorelle::editor
