#include "editor/objects/undo/undo_deleted_object.h"

#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "controls/pictures/image_object_picture.h"
#include "core/base/windows_color.h"
#include "core/files/folder_containment.h"
#include "core/files/picture_file_names.h"
#include "core/files/safe_names.h"
#include "core/files/save_file.h"
#include "core/files/write_report.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_document.h"
#include "core/project/object_clipboard.h"
#include "core/project/object_names.h"
#include "core/text/font_substitution.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/object_selection.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/shape_type_map.h"
#include "editor/objects/text_field_content.h"
#include "editor/objects/undo/undo_files.h"
#include "editor/objects/undo/undo_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quorelle::editor {

namespace {

// The keys the recording adds to the entry; they describe the entry, not the object.
const char *const kRecordingKeys[] = {"sidetal",      "UndoType",  "Name",        "OriginalName",
                                     "IsTextTarget", "PageIndex", "FilesWaiting"};
// An OriginalName the object itself had is kept under this key of the entry.
const QString kObjectOriginalName = QStringLiteral("ObjectOriginalName");
// A link section "L" + NAME + "_" + link is kept in the undo section ENTRY + this + link.
const QString kLinkSectionMark = QStringLiteral("|L_");
// What the delete takes from other places, each kept in a section of its own beside the entry:
// other objects' drop-target lists that named the object (object = its list then),
const QString kDropListsMark = QStringLiteral("|DD");
// the speech-bubble sections "TB" + NAME + "MK" / "MI" (under ENTRY + this + "MK" / "MI"),
const QString kBubbleMark = QStringLiteral("|TB");
// the data files kept whole (number = path in the data folder; the copy is ENTRY + "@" + number),
const QString kFilesMark = QStringLiteral("|Filer");
// and the file order of every section it removes (section = the section that followed it).
const QString kOrderMark = QStringLiteral("|Orden");
// The delete could not reach the data folder (a pulled stick): the object's files are still
// where they were and are kept once the drive is back.
const QString kFilesWaiting = QStringLiteral("FilesWaiting");

const QStringList &soundExtensions()
{
    static const QStringList exts{QStringLiteral(".wav"), QStringLiteral(".mp3"), QStringLiteral(".wma"),
                                  QStringLiteral(".mid")};
    return exts;
}

/// The object's sounds in lyd as suffixes after its name: its own event sounds and the
/// drag-and-drop sounds "_DD_" + target, in the folder's letter case.
QStringList objectSoundSuffixes(const QString &lydFolder, const QString &name)
{
    QStringList suffixes;
    for (const QString &event : core::objectEventSoundSuffixes()) {
        for (const QString &ext : soundExtensions())
            suffixes << event + ext;
    }
    const QString dragPrefix = core::eventSoundStem(QStringLiteral("DragDrop"), name, {});
    if (dragPrefix.isEmpty())
        return suffixes;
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

/// Copies the data file into the undo folder; `again` when the files are kept late (the
/// drive back after a delete that could not reach it): a copy made then already is this
/// entry's, of a write that waited for the drive.
void copyIntoUndo(const QString &entry, const QString &source, const QString &copy, bool again)
{
    if (copy.isEmpty() || (again && QFileInfo::exists(copy)))
        return;
    // An older file of the same name belongs to an entry that is gone.
    if (QFileInfo::exists(copy))
        deleteUndoFile(copy);
    // A file whose write the drive has not taken yet is what the author sees: undo gives
    // that back, also when the drive is gone.
    if (const std::optional<QByteArray> pending = source.isEmpty() ? std::nullopt : core::PendingContent(source)) {
        if (core::SaveFile::writeFile(copy, *pending).ok())
            undoStore().noteCopy(entry, copy);
        return;
    }
    if (copyUndoFile(source, copy, false))
        undoStore().noteCopy(entry, copy);
}

void moveIntoUndo(const QString &entry, const QString &source, const QString &copy, bool again)
{
    if (source.isEmpty() || copy.isEmpty() || !QFileInfo(source).isFile() || (again && QFileInfo::exists(copy)))
        return;
    if (QFileInfo::exists(copy))
        deleteUndoFile(copy);
    if (!QFile::rename(source, copy) && copyUndoFile(source, copy, false))
        deleteUndoFile(source);
    if (QFileInfo(copy).isFile())
        undoStore().noteCopy(entry, copy);
}

/// A file of the data folder by its path there; empty when the path would lead out of it.
QString dataFileAt(const QString &relative)
{
    return core::resolveInsideFolder(mainWindow()->DataFolder(), relative).value_or(QString());
}

/// A data file the delete removes and no suffix of the object's name describes: kept whole,
/// to go back under the same path.
void keepDataFile(const QString &entry, const QString &relative, bool again)
{
    const QString source = dataFileAt(relative);
    if (source.isEmpty() || (!QFileInfo(source).isFile() && !core::PendingContent(source)))
        return;
    core::IniDocument &undo = UndoIni();
    const QString files = entry + kFilesMark;
    const QStringList kept = undo.readSection(files);
    for (const QString &number : kept) {
        if (undo.readString(files, number, QString()) == relative)
            return;
    }
    const QString number = QString::number(kept.size());
    const QString copy = undoCopyPath(entry, QStringLiteral("@") + number);
    copyIntoUndo(entry, source, copy, again);
    if (QFileInfo(copy).isFile())
        undo.writeString(files, number, relative);
}

/// Everything the delete of `name` changes in the project file outside the object's own
/// section: its place among the page's objects, the drop-target lists of the other objects,
/// its speech-bubble sections, and where each section it removes stands in the file.
void saveWhatTheDeleteTakesElsewhere(const QString &entry, const QString &name)
{
    MainWindowServices *w = mainWindow();
    core::IniDocument &doc = w->ProjectIni();
    core::IniDocument &undo = UndoIni();
    undo.writeInteger(entry, QStringLiteral("PageIndex"), int(w->meObject().indexOf(name)));

    const QString dropTargets = QStringLiteral("DDTargets");
    for (const QString &other : w->meObject()) {
        if (other == name || !doc.valueExists(other, dropTargets))
            continue;
        const QString list = doc.readString(other, dropTargets, QString());
        if (!list.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(name))
            continue;
        undo.writeString(entry + kDropListsMark, other, list);
        // The key the list followed, so that a list the delete empties (and so removes)
        // comes back at its place in the section.
        const QStringList keys = doc.readSection(other);
        const qsizetype at = keys.indexOf(dropTargets);
        undo.writeString(entry + kDropListsMark + QStringLiteral("|efter"), other, at > 0 ? keys.at(at - 1) : QString());
    }

    QStringList removed{name};
    for (const char *trigger : {"MK", "MI"}) {
        const QString section = QStringLiteral("TB") + name + QLatin1String(trigger);
        if (doc.sectionExists(section)) {
            CopyProjectSectionToUndo(section, entry + kBubbleMark + QLatin1String(trigger));
            removed << section;
        }
    }
    for (const QString &link : core::LinkSectionsOf(doc, name))
        removed << link;

    const QStringList sections = doc.readSections();
    for (const QString &section : removed) {
        const qsizetype at = sections.indexOf(section);
        if (at < 0)
            continue;
        // The sections that follow it, up to the first that stays: it goes back before the
        // first of them that is there again.
        QStringList following;
        for (qsizetype next = at + 1; next < sections.size(); ++next) {
            following << sections.at(next);
            if (!removed.contains(sections.at(next)))
                break;
        }
        undo.writeString(entry + kOrderMark, section, following.join(QLatin1Char(' ')));
    }
}

/// `name` back into a stored list of names it was taken from: after the nearest name that
/// stood before it and is still there, else first.
QString putNameBackInList(const QString &before, const QString &now, const QString &oldName, const QString &name)
{
    QStringList current = now.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (current.contains(name))
        return current.join(QLatin1Char(' '));
    const QStringList old = before.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype insertAt = 0;
    for (const QString &entry : old) {
        if (entry == oldName)
            break;
        if (const qsizetype at = current.indexOf(entry); at >= 0)
            insertAt = at + 1;
    }
    current.insert(insertAt, name);
    return current.join(QLatin1Char(' '));
}

/// Gives back what saveWhatTheDeleteTakesElsewhere() kept, for the object now named `name`.
void restoreWhatTheDeleteTookElsewhere(const QString &entry, const QString &name)
{
    MainWindowServices *w = mainWindow();
    core::IniDocument &doc = w->ProjectIni();
    core::IniDocument &undo = UndoIni();
    const QString oldName = undo.readString(entry, QStringLiteral("Name"), name);
    const auto renamed = [&](const QString &text) {
        return oldName == name ? text : QString(text).replace(oldName, name);
    };

    const QString dropLists = entry + kDropListsMark;
    const QString dropTargets = QStringLiteral("DDTargets");
    for (const QString &other : undo.readSection(dropLists)) {
        if (!doc.sectionExists(other))
            continue;
        const QString list = putNameBackInList(undo.readString(dropLists, other, QString()),
                                               doc.readString(other, dropTargets, QString()), oldName, name);
        if (doc.valueExists(other, dropTargets)) {
            doc.writeString(other, dropTargets, list);
            continue;
        }
        // The key is written again after the key it followed: the keys after that one are
        // written anew behind it.
        const QString after = undo.readString(dropLists + QStringLiteral("|efter"), other, QString());
        const QStringList keys = doc.readSection(other);
        // A key no longer there (or none before it) puts the list first.
        const qsizetype from = after.isEmpty() ? 0 : keys.indexOf(after) + 1;
        QList<QPair<QString, QString>> behind;
        for (qsizetype i = from; i < keys.size(); ++i) {
            behind.append({keys.at(i), doc.readStringAsStored(other, keys.at(i), QString())});
            doc.deleteKey(other, keys.at(i));
        }
        doc.writeString(other, dropTargets, list);
        for (const auto &[key, value] : std::as_const(behind))
            doc.writeStringAsStored(other, key, value);
    }
    undo.eraseSection(dropLists);
    undo.eraseSection(dropLists + QStringLiteral("|efter"));

    for (const char *trigger : {"MK", "MI"}) {
        const QString kept = entry + kBubbleMark + QLatin1String(trigger);
        if (undo.sectionExists(kept))
            CopyUndoSectionToProject(kept, QStringLiteral("TB") + name + QLatin1String(trigger));
        undo.eraseSection(kept);
    }

    const QString files = entry + kFilesMark;
    for (const QString &number : undo.readSection(files)) {
        const QString relative = renamed(undo.readString(files, number, QString()));
        const QString target = dataFileAt(relative);
        const QString copy = undoCopyPath(entry, QStringLiteral("@") + number);
        copyUndoFile(copy, target, false);
        deleteUndoFile(copy);
    }
    undo.eraseSection(files);

    // Each section back where it stood, the last first, so that a run of them keeps its order.
    const QString order = entry + kOrderMark;
    const QStringList placed = undo.readSection(order);
    for (auto it = placed.crbegin(); it != placed.crend(); ++it) {
        const QStringList following = undo.readString(order, *it, QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &next : following) {
            if (doc.sectionExists(renamed(next))) {
                doc.moveSectionBefore(renamed(*it), renamed(next));
                break;
            }
        }
    }
    undo.eraseSection(order);
}

/// The object's section exactly as the delete found it, key for key and in its order: the
/// writers the restore runs add keys the section never had. A picture the import stored in
/// another format keeps the `fileext` that names it.
void putBackSectionAsKept(const QString &entry, const QString &name)
{
    core::IniDocument &doc = mainWindow()->ProjectIni();
    const core::IniDocument &undo = UndoIni();
    const QStringList kept = undo.readSection(entry);
    if (kept.isEmpty())
        return;
    const QString fileExt = QStringLiteral("fileext");
    const QString importedExt = doc.readString(name, fileExt, QString());
    const QStringList now = doc.readSection(name);
    for (const QString &key : now)
        doc.deleteKey(name, key);
    for (const QString &key : kept) {
        const bool recording = std::any_of(std::begin(kRecordingKeys), std::end(kRecordingKeys),
                                           [&key](const char *k) { return key == QLatin1String(k); });
        if (key == QLatin1String("OriginalName") && undo.valueExists(entry, kObjectOriginalName))
            doc.writeString(name, key, undo.readString(entry, kObjectOriginalName, QString()));
        else if (!recording && key != kObjectOriginalName)
            doc.writeStringAsStored(name, key, undo.readStringAsStored(entry, key, QString()));
    }
    if (!importedExt.isEmpty()) {
        const QString stored = dataFilePath(QStringLiteral("billeder"), name + doc.readString(name, fileExt, QString()));
        if (stored.isEmpty() || !QFileInfo(stored).isFile())
            doc.writeString(name, fileExt, importedExt);
    }
}

/// The restored object back at its place in the page's drawing order.
void putBackInDrawingOrder(const QString &entry, const QString &name)
{
    MainWindowServices *w = mainWindow();
    const int index = UndoIni().readInteger(entry, QStringLiteral("PageIndex"), -1);
    QStringList names = w->meObject();
    if (index < 0 || !names.contains(name))
        return;
    names.removeAll(name);
    names.insert(std::min<qsizetype>(index, names.size()), name);
    QList<PMyObject> nodes;
    for (PMyObject node = w->FirstObject(); node; node = node->PNext)
        nodes << node;
    std::stable_sort(nodes.begin(), nodes.end(), [&names](PMyObject a, PMyObject b) {
        return names.indexOf(a->Navn) < names.indexOf(b->Navn);
    });
    w->relinkObjects(nodes);
    w->setMeObject(names);
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (nodes.at(i)->Navn != name || !nodes.at(i)->AObject)
            continue;
        // Drawn behind whatever followed it on the page.
        QWidget *behind = nullptr;
        for (qsizetype j = i + 1; j < nodes.size() && !behind; ++j)
            behind = nodes.at(j)->AObject;
        if (behind)
            nodes.at(i)->AObject->stackUnder(behind);
    }
    WritePageObjectList();
}

} // namespace

namespace {

/// The files of the deleted object `name` into the undo folder: its sounds and link sounds,
/// its speech-bubble texts and the files its text links copied into the data folder, and by
/// its kind its pictures, movies and text (a text field's text goes from the data folder once
/// its copy is safe). `again` when they are kept late (see copyIntoUndo).
void keepDeletedObjectFiles(const QString &entry, const QString &name, bool again)
{
    const core::IniDocument &undo = UndoIni();
    for (const char *trigger : {"MusKlik", "MusInd"})
        keepDataFile(entry, QStringLiteral("tekster/TB") + name + QLatin1String(trigger) + QStringLiteral(".txt"), again);
    // A file a link copied lies straight in the data folder; it goes with the link, whose
    // section the entry holds.
    const QString linkPrefix = entry + kLinkSectionMark;
    for (const QString &section : undo.readSections()) {
        const QString file = section.startsWith(linkPrefix) ? undo.readString(section, QStringLiteral("ExeFile"), QString())
                                                             : QString();
        if (!file.isEmpty() && core::isSafePathComponent(file))
            keepDataFile(entry, file, again);
    }

    const QString lyd = QFileInfo(dataFilePath(QStringLiteral("lyd"), name)).absolutePath();
    for (const QString &suffix : objectSoundSuffixes(lyd, name))
        copyIntoUndo(entry, dataFilePath(QStringLiteral("lyd"), name + suffix), undoCopyPath(entry, suffix), again);
    for (const QString &file : linkSoundFiles(lyd, name))
        copyIntoUndo(entry, dataFilePath(QStringLiteral("lyd"), file), undoCopyPath(entry, QStringLiteral("#") + file.mid(1)),
                     again);

    const auto billeder = [&](const QString &suffix) { return dataFilePath(QStringLiteral("billeder"), name + suffix); };
    const QChar kind = name.at(0).toLower();
    if (kind == QLatin1Char('v')) {
        for (const char *ext : {".avi", ".wmv", ".mpg", ".mov", ".mp4", ".webm", ".mts", ".ogv", ".flv", ".mpeg"})
            moveIntoUndo(entry, billeder(QLatin1String(ext)), undoCopyPath(entry, QLatin1String(ext)), again);
    } else if (kind == QLatin1Char('f')) {
        for (const char *ext : {".swf", ".flv"})
            copyIntoUndo(entry, billeder(QLatin1String(ext)), undoCopyPath(entry, QLatin1String(ext)), again);
    } else if (kind == QLatin1Char('b')) {
        copyIntoUndo(entry, dataFilePath(QStringLiteral("tekster"), name + QStringLiteral(".txt")),
                     undoCopyPath(entry, QStringLiteral(".txt")), again);
        for (const char *ext : {".jpg", ".bmp", ".wmf", ".png", ".tif"})
            copyIntoUndo(entry, billeder(QLatin1String(ext)), undoCopyPath(entry, QLatin1String(ext)), again);
    } else if (kind == QLatin1Char('k')) {
        for (const char *ext : {".bmp", ".png", "_V.avi", "_V.wmv", "_V.mpg", "_V.mpeg", "_V.gif"})
            copyIntoUndo(entry, billeder(QLatin1String(ext)), undoCopyPath(entry, QLatin1String(ext)), again);
    } else if (kind == QLatin1Char('g')) {
        copyIntoUndo(entry, billeder(QStringLiteral(".gif")), undoCopyPath(entry, QStringLiteral(".gif")), again);
    } else if (kind == QLatin1Char('t')) {
        const QString text = dataFilePath(QStringLiteral("tekster"), name + QStringLiteral(".txt"));
        const QString copy = undoCopyPath(entry, QStringLiteral(".txt"));
        copyIntoUndo(entry, text, copy, again);
        // The text itself goes only once its copy is safe.
        if (QFileInfo(copy).isFile())
            deleteUndoFile(text);
        else if (QFileInfo(text).isFile())
            qWarning("Text of %s kept: its undo copy could not be made", qPrintable(name));
    }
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
    SaveLinkSectionsToUndo(entry, name);
    saveWhatTheDeleteTakesElsewhere(entry, name);
    if (name.at(0).toLower() == QLatin1Char('t')) {
        const QString page = QStringLiteral("Side") + QString::number(w->CurrentPage());
        if (doc.readString(page, QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == name)
            undo.writeBool(entry, QStringLiteral("IsTextTarget"), true);
    }
    // With the drive gone the delete takes nothing from it: the files stay where they are
    // until the drive is back, and an undo then keeps them first (RestoreDeletedObject).
    // What waits to be written to it is kept now, as nothing else holds it once the object
    // has gone.
    if (!UnreachedDataFolderReason().isEmpty())
        undo.writeBool(entry, kFilesWaiting, true);
    keepDeletedObjectFiles(entry, name, false);
}

void SaveLinkSectionsToUndo(const QString &entry, const QString &field)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const QString linkPrefix = QStringLiteral("L") + field + QStringLiteral("_");
    const QStringList sections = w->ProjectIni().readSections();
    for (const QString &section : sections) {
        if (section.startsWith(linkPrefix))
            CopyProjectSectionToUndo(section, entry + kLinkSectionMark + section.mid(linkPrefix.size()));
    }
}

void RestoreLinkSectionsFromUndo(const QString &entry, const QString &field)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &undo = UndoIni();
    const QString linkPrefix = entry + kLinkSectionMark;
    const QStringList sections = undo.readSections();
    for (const QString &section : sections) {
        if (!section.startsWith(linkPrefix))
            continue;
        CopyUndoSectionToProject(section, QStringLiteral("L") + field + QStringLiteral("_") + section.mid(linkPrefix.size()));
        undo.eraseSection(section);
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
    // Locked, the object would drag the object it is locked to along while the restore
    // places it; the lock comes back with the rest of the section at the end.
    doc.deleteKey(newName, QStringLiteral("LockedToObjekt"));
    doc.deleteKey(newName, kObjectOriginalName);
    if (undo.valueExists(entry, kObjectOriginalName))
        doc.writeString(newName, QStringLiteral("OriginalName"), undo.readString(entry, kObjectOriginalName, QString()));

    RestoreLinkSectionsFromUndo(entry, newName);

    RenameObjectInHistory(entry, newName);

    // Every sound the entry kept, whatever its suffix, goes back under the new name.
    const QString prefix = entry;
    const QStringList copies = QDir(QFileInfo(undoCopyPath(entry, QStringLiteral(".x"))).absolutePath())
                                   .entryList({entry + QStringLiteral("*")}, QDir::Files);
    const QStringList soundSuffixes = soundExtensions();
    for (const QString &copy : copies) {
        const QString suffix = copy.mid(prefix.size());
        // "3-SletObjekt-1" also begins the copies of "3-SletObjekt-12": only the suffixes
        // this entry writes are its own.
        static const QStringList own = [] {
            QStringList starts;
            for (const QString &event : core::objectEventSoundSuffixes())
                starts << (event.isEmpty() ? QStringLiteral(".") : event);
            return starts << core::eventSoundStem(QStringLiteral("DragDrop"), QString(), {}) << QStringLiteral("#");
        }();
        if (std::none_of(own.begin(), own.end(), [&](const QString &start) { return suffix.startsWith(start); }))
            continue;
        const bool linkSound = suffix.startsWith(QLatin1Char('#'));
        const bool sound = std::any_of(soundSuffixes.begin(), soundSuffixes.end(), [&](const QString &ext) {
            return suffix.endsWith(ext, Qt::CaseInsensitive);
        });
        if (!sound)
            continue;
        const QString target = linkSound ? QStringLiteral("L") + newName + QStringLiteral("_") + suffix.mid(1).section(QLatin1Char('_'), 1, -1)
                                         : newName + suffix;
        const QString path = undoCopyPath(entry, suffix);
        copyUndoFile(path, dataFilePath(QStringLiteral("lyd"), target), false);
        deleteUndoFile(path);
    }
}

namespace {

QWidget *selectedControl()
{
    return mainWindow()->SelectObject().Ctrl;
}

/// Top, left, width and height of the restored object from its section, in that order.
void applySectionGeometry(QWidget *c)
{
    const core::IniDocument &doc = mainWindow()->ProjectIni();
    const QString name = c->objectName();
    c->move(c->x(), doc.readInteger(name, QStringLiteral("top"), c->y()));
    c->move(doc.readInteger(name, QStringLiteral("left"), c->x()), c->y());
    c->resize(doc.readInteger(name, QStringLiteral("width"), c->width()), c->height());
    c->resize(c->width(), doc.readInteger(name, QStringLiteral("height"), c->height()));
}

/// The font the section stores (`FontName`, `FontSize`, `FontStyle`), each defaulting to
/// the control's. A button's size is converted for the screen as the page loader does.
QFont sectionFont(const QString &name, const QFont &current, bool button)
{
    const core::IniDocument &doc = mainWindow()->ProjectIni();
    const QString family = doc.readString(name, QStringLiteral("FontName"), current.family());
    const int style = doc.readInteger(name, QStringLiteral("FontStyle"), core::fontStyleBits(current));
    if (button) {
        const int ppi = mainWindow()->PixelsPerInch();
        return core::fontFromStoredSize(
            family, doc.readInteger(name, QStringLiteral("FontSize"), core::storedSizeOfFont(current, ppi, 14)), style, ppi);
    }
    const int points = doc.readInteger(name, QStringLiteral("FontSize"), current.pointSize() > 0 ? current.pointSize() : 10);
    return core::fontFromStored(family, points, style);
}

/// The one media file to make the object from: the preferred extension when the entry
/// kept it, else the first kept in `order`. Empty when none was kept.
QString pickKeptFile(const QString &entry, const QString &preferred, const QStringList &order)
{
    if (!preferred.isEmpty()) {
        const QString path = undoCopyPath(entry, preferred);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    for (const QString &ext : order) {
        const QString path = undoCopyPath(entry, ext);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

void deleteKept(const QString &entry, const QStringList &suffixes)
{
    for (const QString &suffix : suffixes)
        deleteUndoFile(undoCopyPath(entry, suffix));
}

QString restoreButton(const QString &entry)
{
    CreateButtonObject(100, 100, true);
    auto *button = qobject_cast<controls::TZelbutton *>(selectedControl());
    if (!button || !IsButtonSelected())
        return {};
    const QString name = button->objectName();
    RestoreObjectSection(entry, name);
    const core::IniDocument &doc = mainWindow()->ProjectIni();
    button->setColor(doc.readInteger(name, QStringLiteral("Color"), button->color()));
    const int over = doc.readInteger(name, QStringLiteral("MouseOverColor"), button->color());
    button->setColorOver(over);
    button->setColorDown(over);
    button->setFontColor(doc.readInteger(name, QStringLiteral("FontColor"), button->fontColor()));
    button->setFont(sectionFont(name, button->font(), true));
    button->setCaption(doc.readString(name, QStringLiteral("Caption"), button->caption()));
    applySectionGeometry(button);
    button->setShowBorder(doc.readBool(name, QStringLiteral("SHBorder"), button->showBorder()));
    const int align = doc.readInteger(name, QStringLiteral("TAlignV"), 1);
    if (align == 2)
        button->setTextAlignment(controls::atTop);
    else if (align == 1)
        button->setTextAlignment(controls::atMiddle);
    else if (align == 0)
        button->setTextAlignment(controls::atBottom);

    const QString bmp = undoCopyPath(entry, QStringLiteral(".bmp"));
    const QString png = undoCopyPath(entry, QStringLiteral(".png"));
    if (QFileInfo(bmp).isFile() || QFileInfo(png).isFile()) {
        copyUndoFile(bmp, dataFilePath(QStringLiteral("billeder"), name + QStringLiteral(".bmp")), false);
        copyUndoFile(png, dataFilePath(QStringLiteral("billeder"), name + QStringLiteral(".png")), false);
        deleteUndoFile(bmp);
        deleteUndoFile(png);
        button->update();
        const QString found = core::pictures::FindBmpOrPng(dataFilePath(QStringLiteral("billeder"), name));
        if (found != QLatin1String("notfound")) {
            const int margin = doc.readInteger(name, QStringLiteral("Margen"), int(std::nearbyint(button->width() / 20.0)));
            PlaceButtonImage(false, found, button, margin);
        }
    }
    for (const char *suffix : {"_V.avi", "_V.wmv", "_V.mpg", "_V.mpeg", "_V.gif"}) {
        const QString copy = undoCopyPath(entry, QLatin1String(suffix));
        copyUndoFile(copy, dataFilePath(QStringLiteral("billeder"), name + QLatin1String(suffix)), false);
        deleteUndoFile(copy);
    }
    WriteButtonObjectKeys(button);
    editorWindowNeighbours().LoadButtonEditor(button);
    return name;
}

QString restoreTextField(const QString &entry)
{
    CreateTextFieldObject();
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(selectedControl());
    if (!field || !IsTextFieldSelected())
        return {};
    MainWindowServices *w = mainWindow();
    const QString name = field->objectName();
    RestoreObjectSection(entry, name);
    core::IniDocument &doc = w->ProjectIni();
    if (UndoIni().readBool(entry, QStringLiteral("IsTextTarget"), false))
        doc.writeString(QStringLiteral("Side") + QString::number(w->CurrentPage()), QStringLiteral("TextTarget"), name);
    // A text field keeps its background under its own key `Color` (the colour writer and the
    // page loader use it); `BackColor` is never written for a text field.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base,
                     core::colorFromWindows(doc.readInteger(name, QStringLiteral("Color"),
                                                            core::colorToWindows(palette.color(QPalette::Base)))));
    field->setPalette(palette);
    field->setFont(sectionFont(name, field->font(), false));
    applySectionGeometry(field);

    field->clear();
    const QString copy = undoCopyPath(entry, QStringLiteral(".txt"));
    const QString text = dataFilePath(QStringLiteral("tekster"), name + QStringLiteral(".txt"));
    // A text that could not be read leaves the field marked so: nothing saves it over the file.
    if (copyUndoFile(copy, text, true)) {
        if (const core::Status loaded = LoadTextFieldContent(field); !loaded)
            qWarning("The text of %s was not read back: %s", qPrintable(name), qPrintable(loaded.details()));
    }
    field->setReadOnly(doc.readBool(name, QStringLiteral("Readonly"), true));
    WriteProjectFile();
    WriteTextFieldObjectKeys(field);
    WriteTextFieldColor();
    editorWindowNeighbours().LoadTextFieldPanel();
    MarkTextFieldLinks(field, true);
    // Marking the links saves the field; the text goes back as it was stored, byte for byte.
    copyUndoFile(copy, text, true);
    deleteUndoFile(copy);
    return name;
}

QString restoreShape(const QString &entry)
{
    const core::IniDocument &undo = UndoIni();
    const bool isShape = undo.readBool(entry, QStringLiteral("AShape"), false);
    CreateShapeObject(isShape);
    auto *shape = qobject_cast<controls::TManyShape *>(selectedControl());
    if (!shape || !(IsShapeSelected() || IsHotspotSelected()))
        return {};
    if (isShape) {
        shape->setOutlineStyle(controls::psSolid);
        shape->setOutlineWidth(undo.readInteger(entry, QStringLiteral("OLWidth"), 1));
        shape->setOutlineColor(undo.readInteger(entry, QStringLiteral("PColor"), 0));
        shape->setBackColor(undo.readInteger(entry, QStringLiteral("BRColor"), 0xFFFFFF));
        shape->setSurfaceType(undo.readInteger(entry, QStringLiteral("SurfaceType"), 1) != 0 ? controls::stBrushOpaque
                                                                                              : controls::stBrushTransparent);
        shape->raise();
        shape->setShape(SShapeToShapeType(undo.readInteger(entry, QStringLiteral("SShape"), 1)));
        shape->setRoundPerc(10);
    } else {
        shape->raise();
        shape->setSurfaceType(controls::stBrushTransparent);
        shape->setOutlineWidth(1);
        shape->setOutlineColor(0x0080FF);
        shape->setOutlineStyle(controls::psDashDot);
    }
    RestoreObjectSection(entry, shape->objectName());
    applySectionGeometry(shape);
    WriteShapeObjectKeys(shape);
    return shape->objectName();
}

QString restoreImage(const QString &entry)
{
    const QStringList exts{QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".wmf"),
                           QStringLiteral(".png"), QStringLiteral(".tif")};
    // The picture the page loader would show: the one named by the saved `fileext`.
    const QString file =
        pickKeptFile(entry, UndoIni().readString(entry, QStringLiteral("fileext"), QStringLiteral(".bmp")).toLower(), exts);
    if (!file.isEmpty())
        CreateImageObject(file, false, false);
    if (file.isEmpty() || !IsImageSelected()) {
        deleteKept(entry, exts);
        return {};
    }
    QWidget *image = selectedControl();
    const QString name = image->objectName();
    // The import stores the picture anew; when it kept the format, the picture goes back as
    // it was, byte for byte.
    const QString keptExt = QLatin1Char('.') + QFileInfo(file).suffix();
    if (mainWindow()->ProjectIni().readString(name, QStringLiteral("fileext"), QString()).compare(keptExt, Qt::CaseInsensitive) == 0)
        copyUndoFile(file, dataFilePath(QStringLiteral("billeder"), name + keptExt), true);
    deleteKept(entry, exts);
    // The import may have stored the kept picture in another format (a bitmap, TIFF or
    // metafile becomes a PNG or JPEG); the saved section's `fileext` would name a file that
    // does not exist, so the one the import wrote stays.
    const QString imported = mainWindow()->ProjectIni().readString(name, QStringLiteral("fileext"), QString());
    RestoreObjectSection(entry, name);
    if (!imported.isEmpty())
        mainWindow()->ProjectIni().writeString(name, QStringLiteral("fileext"), imported);
    WriteProjectFile();
    applySectionGeometry(image);
    if (auto *picture = qobject_cast<controls::TImage2 *>(image))
        (void)controls::LoadImageObjectPicture(*picture, mainWindow()->ProjectIni(), mainWindow()->DataFolder());
    const QString text = undoCopyPath(entry, QStringLiteral(".txt"));
    copyUndoFile(text, dataFilePath(QStringLiteral("tekster"), name + QStringLiteral(".txt")), false);
    deleteUndoFile(text);
    WriteImageObjectKeys(image);
    return name;
}

/// GIF, Flash and video: one object from one kept file, then its section and geometry.
QString restoreMedia(const QString &entry, QChar kind)
{
    QStringList kept;
    QString file;
    if (kind == QLatin1Char('g')) {
        kept = {QStringLiteral(".gif")};
        file = pickKeptFile(entry, QString(), kept);
        if (file.isEmpty())
            return {};
        CreateGifObject(file);
    } else if (kind == QLatin1Char('f')) {
        // The page loader plays an .flv before an .swf of the same name.
        kept = {QStringLiteral(".flv"), QStringLiteral(".swf")};
        file = pickKeptFile(entry, QString(), kept);
        if (!file.isEmpty())
            CreateFlashObject(file);
    } else {
        kept = core::pictures::objectVideoExtensions();
        file = pickKeptFile(entry, QString(), kept);
        if (!file.isEmpty())
            CreateVideoObject(file);
    }
    deleteKept(entry, kept);
    const bool right = kind == QLatin1Char('g') ? IsGifSelected() : kind == QLatin1Char('f') ? IsFlashSelected() : IsVideoSelected();
    if (file.isEmpty() || !right)
        return {};
    QWidget *control = selectedControl();
    RestoreObjectSection(entry, control->objectName());
    applySectionGeometry(control);
    if (kind == QLatin1Char('g'))
        WriteGifObjectKeys(control);
    else if (kind == QLatin1Char('f'))
        WriteFlashObjectKeys(control);
    else
        WriteVideoObjectKeys(control);
    return control->objectName();
}

} // namespace

void RestoreDeletedObject(const QString &entry)
{
    MainWindowServices *w = mainWindow();
    const QString old = UndoIni().readString(entry, QStringLiteral("Name"), QString());
    if (!w || old.isEmpty())
        return;
    // The delete could not reach the drive: the files it left there are kept now, unless the
    // name has been given to another object since, whose files they are then.
    if (UndoIni().readBool(entry, kFilesWaiting, false)) {
        UndoIni().deleteKey(entry, kFilesWaiting);
        if (!w->ProjectIni().sectionExists(old) && !w->meObject().contains(old))
            keepDeletedObjectFiles(entry, old, true);
    }
    // A restore that finds the selection of another kind ends quietly; whatever the factory
    // already stored stays, as the deletion would have left it.
    w->SelectObject().Ctrl = nullptr;
    // The object comes back under its own name, free again since the delete, so that every
    // action, drop target and history entry that names it works on it again.
    core::objectNameCounters().ReuseNameOnce(old);
    const QChar kind = old.at(0).toLower();
    QString name;
    if (kind == QLatin1Char('k'))
        name = restoreButton(entry);
    else if (kind == QLatin1Char('t'))
        name = restoreTextField(entry);
    else if (kind == QLatin1Char('q'))
        name = restoreShape(entry);
    else if (kind == QLatin1Char('b'))
        name = restoreImage(entry);
    else if (kind == QLatin1Char('g') || kind == QLatin1Char('f') || kind == QLatin1Char('v'))
        name = restoreMedia(entry, kind);
    core::objectNameCounters().ReuseNameOnce(QString());
    if (name.isEmpty())
        return;
    putBackSectionAsKept(entry, name);
    restoreWhatTheDeleteTookElsewhere(entry, name);
    putBackInDrawingOrder(entry, name);
    WriteProjectFile();
}

} // namespace quorelle::editor
