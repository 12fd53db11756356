/*
 * Works out what must change when objects are copied, pasted or deleted: the names in their stored
 * lists, their link sections, and the files named after them. The functions that build
 * ObjectFileCopy lists only propose moves; CopyDataFileIfAbsent() and RenameDataFileIfAbsent()
 * carry them out, both through one check of source and target. Name mapping goes through
 * CopiedName(), which relies on two lists running in step: the sources and, at the same index,
 * their copies.
 */
#include "core/project/object_clipboard.h"

#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/files/safe_names.h"
#include "core/project/ini_document.h"
#include "core/project/object_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorelle::core {

namespace {

const QChar kBlank = QLatin1Char(' ');

QStringList entriesOf(const QString &value)
{
    return value.split(kBlank, Qt::SkipEmptyParts);
}

// The empty last suffix stands for the sound named after the object alone, such as lyd/K1S2.wav.
const char *const kEventSoundSuffixes[] = {"RT", "MU", "MI", ""};
const char *const kEventSoundExtensions[] = {".wav", ".mp3", ".wma"};
const char *const kDropSoundExtensions[] = {".wav", ".mp3", ".wma", ".mid"};

/// The existing source (found without regard to case) and the free target of a file move
/// or copy inside the data folder; nothing when either is refused.
bool sourceAndFreeTarget(const QString &dataFolder, const ObjectFileCopy &file, QString *source, QString *target)
{
    const std::optional<QString> from = resolveInsideFolder(dataFolder, file.from);
    if (!from || !QFileInfo(*from).isFile())
        return false;
    const std::optional<QString> to = resolveInsideFolder(dataFolder, file.to);
    // A file already there, under any letter case, is somebody's and stays.
    if (!to || QFileInfo::exists(*to))
        return false;
    *source = *from;
    *target = *to;
    // QFile neither copies nor renames into a folder that does not exist, so it is made first. The
    // result is not checked here: without the folder the copy or rename itself fails and is
    // logged.
    QDir().mkpath(QFileInfo(*to).absolutePath());
    return true;
}

} // namespace

const QStringList &ActionObjectListKeys()
{
    static const QStringList keys = {
        QStringLiteral("MusKlikVis"),  QStringLiteral("LinkKlikVis"),  QStringLiteral("MusIndVis"),
        QStringLiteral("MusUdVis"),    QStringLiteral("MusKlikSkjul"), QStringLiteral("LinkKlikSkjul"),
        QStringLiteral("MusIndSkjul"), QStringLiteral("MusUdSkjul"),   QStringLiteral("SuccesVis"),
        QStringLiteral("SuccesSkjul"), QStringLiteral("ErrorVis"),     QStringLiteral("ErrorSkjul"),
    };
    return keys;
}

const QStringList &ObjectReferenceKeys()
{
    static const QStringList keys = ActionObjectListKeys() + QStringList{QStringLiteral("DDTargets")};
    return keys;
}

QStringList LinkSectionsOf(const IniDocument &project, const QString &field)
{
    QStringList found;
    // The closing underscore keeps fields apart: "LT1S2_" does not match the section "LT1S20_4",
    // which belongs to T1S20. A section that is only the prefix has no link id and is left out
    // below.
    const QString prefix = QLatin1Char('L') + field + QLatin1Char('_');
    const QStringList sections = project.readSections();
    for (const QString &section : sections) {
        if (section.startsWith(prefix) && section.size() > prefix.size())
            found << section;
    }
    return found;
}

QList<ObjectFileCopy> CopyLinkSections(IniDocument &project, const QString &dataFolder, const QString &source,
                                       const QString &copy)
{
    QList<ObjectFileCopy> sounds;
    const QString sourcePrefix = QLatin1Char('L') + source + QLatin1Char('_');
    const QString copyPrefix = QLatin1Char('L') + copy + QLatin1Char('_');
    for (const QString &section : LinkSectionsOf(project, source)) {
        const QString link = section.mid(sourcePrefix.size());
        // Both the old and the new section name are checked, because each becomes the start of a
        // sound's file name.
        if (!isSafePathComponent(section) || !isSafePathComponent(copyPrefix + link)) {
            qWarning("The link %s is passed by: it cannot name a file", qPrintable(section));
            continue;
        }
        const QStringList keys = project.readSection(section);
        for (const QString &key : keys)
            project.writeString(copyPrefix + link, key, project.readString(section, key, QString()));
    }
    // A link's sounds are named after its section: "L" + field + "_" + link + event + ending.
    const std::optional<QString> lyd = resolveInsideFolder(dataFolder, QStringLiteral("lyd"));
    // The sections are already copied at this point; without a usable sound folder only the list
    // of sounds stays empty.
    if (!lyd)
        return sounds;
    // Sounds are found by their prefix in the folder, not by asking for each link, so any event
    // and ending is picked up. The prefix matches in any letter case, and the part after it keeps
    // its spelling on disk.
    const QStringList files = QDir(*lyd).entryList(QDir::Files);
    for (const QString &file : files) {
        if (file.startsWith(sourcePrefix, Qt::CaseInsensitive))
            sounds.append({QStringLiteral("lyd/") + file, QStringLiteral("lyd/") + copyPrefix + file.mid(sourcePrefix.size())});
    }
    return sounds;
}

// With copied "T1S2", "K1S2" and pasted "T3S4", "", the name T1S2 gives T3S4, while K1S2 stays
// because its copy is empty. A name not in the list, or past the end of a shorter pasted list,
// stays too. Names match with regard to case, and the first of two equal entries counts.
QString CopiedName(const QString &name, const QStringList &copied, const QStringList &pasted)
{
    const qsizetype index = copied.indexOf(name);
    // A source that made no copy (it had gone) is still the object the link names.
    return index >= 0 && index < pasted.size() && !pasted.at(index).isEmpty() ? pasted.at(index) : name;
}

// Each entry is mapped once from its original name, so a copy's name that is also a source name is
// not mapped again. With copied "B1S1", "B2S1" and pasted "B2S1", "B3S1", the value "B1S1 0 B2S1"
// becomes "B2S1 B3S1".
std::optional<QString> RemapObjectReferences(const QString &value, const QStringList &copied, const QStringList &pasted)
{
    QStringList remapped;
    for (const QString &entry : entriesOf(value)) {
        if (entry == QLatin1String("0"))
            continue;
        remapped << CopiedName(entry, copied, pasted);
    }
    if (remapped.isEmpty())
        return std::nullopt;
    return remapped.join(kBlank);
}

// Whole entries are compared, so removing B1S2 leaves B11S2 in place. When every entry goes, the
// result is an empty string.
QString RemoveNamesFromList(const QString &value, const QStringList &removed)
{
    QStringList kept;
    for (const QString &entry : entriesOf(value)) {
        if (!removed.contains(entry))
            kept << entry;
    }
    return kept.join(kBlank);
}

QStringList SafeDropTargets(const QString &value)
{
    QStringList targets;
    for (const QString &entry : entriesOf(value)) {
        if (isSafePathComponent(entry))
            targets << entry;
        else
            qWarning("A drop target named %s is passed by: it cannot name a file", qPrintable(entry));
    }
    return targets;
}

// Lists every name the object could have without looking at the disk; files that do not exist are
// passed over later, when the copy is tried.
QList<ObjectFileCopy> ObjectCopyFiles(const QString &source, const QString &copy, bool button)
{
    QList<ObjectFileCopy> files;
    const auto add = [&files](const QString &from, const QString &to) { files.append({from, to}); };
    for (const char *trigger : {"MusInd", "MusKlik"}) {
        const QString ending = QLatin1String(trigger) + QStringLiteral(".txt");
        add(QStringLiteral("tekster/TB") + source + ending, QStringLiteral("tekster/TB") + copy + ending);
    }
    add(QStringLiteral("tekster/") + source + QStringLiteral(".txt"), QStringLiteral("tekster/") + copy + QStringLiteral(".txt"));
    for (const char *suffix : kEventSoundSuffixes) {
        for (const char *extension : kEventSoundExtensions) {
            const QString ending = QLatin1String(suffix) + QLatin1String(extension);
            add(QStringLiteral("lyd/") + source + ending, QStringLiteral("lyd/") + copy + ending);
        }
    }
    if (button) {
        for (const OwnedFile &file : ObjectOwnedFiles(QLatin1Char('K'))) {
            const QString folder = file.folder + QLatin1Char('/');
            add(folder + source + file.ending, folder + copy + file.ending);
        }
    }
    return files;
}

// The sound's name holds both the dragged object and its target, as in lyd/B1S2_DD_K1S2.wav, so a
// change of either name needs a new file name.
QList<ObjectFileCopy> DropTargetSoundFiles(const QString &from, const QString &fromTarget, const QString &to,
                                           const QString &toTarget)
{
    QList<ObjectFileCopy> files;
    for (const char *extension : kDropSoundExtensions) {
        files.append({QStringLiteral("lyd/") + from + QStringLiteral("_DD_") + fromTarget + QLatin1String(extension),
                      QStringLiteral("lyd/") + to + QStringLiteral("_DD_") + toTarget + QLatin1String(extension)});
    }
    return files;
}

// False without a warning is the ordinary case of a missing source or a taken target; only a copy
// that was tried and failed is logged.
bool CopyDataFileIfAbsent(const QString &dataFolder, const ObjectFileCopy &file)
{
    QString source, target;
    if (!sourceAndFreeTarget(dataFolder, file, &source, &target))
        return false;
    if (!QFile::copy(source, target)) {
        qWarning("%s was not copied to %s", qPrintable(file.from), qPrintable(file.to));
        return false;
    }
    return true;
}

bool RenameDataFileIfAbsent(const QString &dataFolder, const ObjectFileCopy &file)
{
    QString source, target;
    if (!sourceAndFreeTarget(dataFolder, file, &source, &target))
        return false;
    if (!QFile::rename(source, target)) {
        qWarning("%s was not renamed to %s", qPrintable(file.from), qPrintable(file.to));
        return false;
    }
    return true;
}

// Expects the pasted section to hold the keys still under the source's target names. If K1S2 was
// copied as K3S4, "DD_K1S2_Vis" becomes "DD_K3S4_Vis"; a target not copied along keeps its key,
// but the names inside its list are still mapped.
QList<QPair<QString, QString>> RenameDropTargetKeys(IniDocument &project, const QString &pasted,
                                                    const QStringList &sourceTargets, const QStringList &copied,
                                                    const QStringList &pasteList)
{
    QList<QPair<QString, QString>> renamed;
    for (const QString &target : sourceTargets) {
        const QString newTarget = CopiedName(target, copied, pasteList);
        for (const char *action : {"_Vis", "_Skjul"}) {
            const QString oldKey = QStringLiteral("DD_") + target + QLatin1String(action);
            if (!project.valueExists(pasted, oldKey))
                continue;
            const QString value = project.readString(pasted, oldKey, QString());
            const QString newKey = QStringLiteral("DD_") + newTarget + QLatin1String(action);
            // The hide list points at the copies as the show list does: objects copied
            // together hide each other, not the objects left on the source page.
            project.writeString(pasted, newKey, RemapObjectReferences(value, copied, pasteList).value_or(value));
            // For an unchanged target the old and new key are the same, and deleting it would
            // remove the value just written.
            if (newTarget != target)
                project.deleteKey(pasted, oldKey);
        }
        // The pair is reported even when the target had neither key.
        if (newTarget != target)
            renamed.append({target, newTarget});
    }
    return renamed;
}

} // namespace quorelle::core
