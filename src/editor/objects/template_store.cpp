/*
 * Keeps saved objects as numbered templates: section [7] of template.ini holds the keys of
 * template 7, and its files lie beside it as 7 plus an ending. save() copies an object's section,
 * sounds, files and links out of a project, and copyInto() brings the keys, sounds and links back
 * under a new name; the caller fetches other files through existingFile(), videoFile() and
 * flashFile(). Changes are made in memory and reach template.ini through flush(), which refuses if
 * that file could not be read at construction.
 */
#include "editor/objects/template_store.h"

#include "core/base/queued_messages.h"
#include "core/files/folders.h"
#include "core/files/path_resolver.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/play/event_keys.h"
#include "core/play/event_sounds.h"
#include "core/project/ini_section_copy.h"
#include "core/project/object_files.h"
#include "core/project/object_names.h"
#include "core/text/translate.h"
#include "editor/objects/kind_icons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace quorelle::editor {

namespace {

// MaxObjID in [Reg] is the highest number given out; lookups run from 0 up to it, so a template
// above it would not be found.
const QString kReg = QStringLiteral("Reg");
const QString kMaxObjID = QStringLiteral("MaxObjID");

// A template keeps the sounds of these events only: scanning sounds stay behind.
const QStringList &soundSuffixes()
{
    static const QStringList list = [] {
        QStringList suffixes;
        for (const char *kind : {"MusKlik", "MusUd", "MusInd", "RightText", "WrongText"})
            suffixes << *core::eventSoundSuffix(QLatin1String(kind));
        return suffixes;
    }();
    return list;
}

const QStringList &templateStoreSoundExtensions()
{
    static const QStringList list = {QStringLiteral(".wav"), QStringLiteral(".mp3"), QStringLiteral(".wma")};
    return list;
}

const QStringList &linkSoundExtensions()
{
    static const QStringList list = {QStringLiteral(".mp3"), QStringLiteral(".wma"), QStringLiteral(".wav")};
    return list;
}

// remove() deletes files with these endings. One that save() stores and this list lacks would stay
// on disk, and a later template with the same number could pick it up.
const QStringList &deletedEndings()
{
    static const QStringList list = {
        QStringLiteral(".avi"),   QStringLiteral(".wmv"),   QStringLiteral(".mpg"),    QStringLiteral(".mpeg"),
        QStringLiteral(".mov"),   QStringLiteral(".mp4"),   QStringLiteral(".webm"),   QStringLiteral(".mts"),
        QStringLiteral(".ogv"),   QStringLiteral(".flv"),   QStringLiteral(".swf"),    QStringLiteral(".txt"),
        QStringLiteral(".jpg"),   QStringLiteral(".bmp"),   QStringLiteral(".wmf"),    QStringLiteral(".png"),
        QStringLiteral(".tif"),   QStringLiteral("_V.avi"), QStringLiteral("_V.wmv"),  QStringLiteral("_V.mpg"),
        QStringLiteral("_V.mpeg"), QStringLiteral("_V.gif"), QStringLiteral(".gif")};
    return list;
}

// Links are told apart by their place in this list, so save() and copyInto() must both split
// through here. Doubled blanks add no entry: a and b with two blanks between are still links 0 and
// 1.
QStringList linkNames(const QString &linkstr)
{
    return linkstr.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool isFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

} // namespace

TemplateStore::TemplateStore(const QString &folder)
    : m_folder(folder.isEmpty() ? core::GetTemplatesFolder() : folder)
{
    // File paths are made by plain joining, folder plus 7 plus ending, so the slash must be there.
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
    QDir().mkpath(m_folder);
    const QString file = m_folder + QStringLiteral("template.ini");
    if (QFileInfo::exists(file)) {
        if (const core::Status read = m_ini.load(file); !read) {
            // The author's saved objects are in that file: an empty store written over it
            // would lose them all, so this store writes nothing and says why.
            m_unreadable = core::TranslateText(QStringLiteral("Filen med gemte objekter kunne ikke læses og er ikke ændret: "))
                           + file + QLatin1Char('\n') + read.details();
            core::QueueWarning(m_unreadable);
        }
    }
    m_ini.setFilePath(file);
}

// save() deletes these keys from the copied section, and as copyInto() reads the template from
// that section, a new object does not receive them.
const QStringList &TemplateStore::removedKeys()
{
    static const QStringList keys = {
        QStringLiteral("MusKlikVis"),           QStringLiteral("MusKlikSkjul"),
        QStringLiteral("MusIndVis"),            QStringLiteral("MusUdVis"),
        QStringLiteral("VisObjekt"),            QStringLiteral("MusIndSkjul"),
        QStringLiteral("MusUdSkjul"),           QStringLiteral("StartTimelineMusKlik"),
        QStringLiteral("StopTimelineMusKlik"),  QStringLiteral("StartVideoMusKlik"),
        QStringLiteral("StopTimelineMusInd"),   QStringLiteral("StopTimelineMusUd"),
        QStringLiteral("StartTimelineMusInd"),  QStringLiteral("StartTimelineMusUd"),
        QStringLiteral("StartVideoMusInd"),     QStringLiteral("StartVideoMusUd"),
        QStringLiteral("sidetal")};
    return keys;
}

// Both save() and remove() write through here. On an unreadable store the warning is queued again
// at each attempt.
void TemplateStore::flush()
{
    if (!m_unreadable.isEmpty()) {
        core::QueueWarning(m_unreadable);
        return;
    }
    core::ReportWrite(m_ini.updateFile());
}

int TemplateStore::MaxObjID() const
{
    return m_ini.readInteger(kReg, kMaxObjID, 0);
}

// Numbers may have gaps, since remove() erases a section without renumbering the others; a number
// without UserObjName is passed by.
QList<TemplateStore::Row> TemplateStore::rows() const
{
    QList<Row> list;
    const int max = MaxObjID();
    for (int n = 0; n <= max; ++n) {
        const QString section = QString::number(n);
        if (!m_ini.valueExists(section, QStringLiteral("UserObjName")))
            continue;
        list.append({n, m_ini.readString(section, QStringLiteral("UserObjName"), QStringLiteral("xx")),
                     m_ini.readString(section, QStringLiteral("Name"), QStringLiteral("xxx"))});
    }
    return list;
}

// The match is case-sensitive and the lowest number wins. The valueExists() test keeps an empty
// caption from matching a number without a template.
std::optional<int> TemplateStore::findByCaption(const QString &caption) const
{
    const int max = MaxObjID();
    for (int n = 0; n <= max; ++n)
        if (m_ini.valueExists(QString::number(n), QStringLiteral("UserObjName"))
            && m_ini.readString(QString::number(n), QStringLiteral("UserObjName"), QString()) == caption)
            return n;
    return std::nullopt;
}

QString TemplateStore::existingFile(int number, const QString &ending) const
{
    const QString path = core::resolvePath(m_folder, QString::number(number) + ending);
    return isFile(path) ? path : QString();
}

bool TemplateStore::hasTextFile(int number) const
{
    return !existingFile(number, QStringLiteral(".txt")).isEmpty();
}

int TemplateStore::iconIndex(int number) const
{
    const QString name = m_ini.readString(QString::number(number), QStringLiteral("Name"), QStringLiteral("xxx"));
    const QString kind = core::ObjectKindFromName(name, m_ini);
    // A saved shape's `AShape` sits in the template's own section, not under its name.
    QString word = kind;
    if (name.startsWith(QLatin1Char('Q')))
        word = m_ini.readBool(QString::number(number), QStringLiteral("AShape"), false)
                   ? QStringLiteral("shape") : QStringLiteral("hotspot");
    return KindIconIndexFor(word, hasTextFile(number));
}

// When a template has several videos, the order of objectVideoExtensions() decides which one is
// taken.
QString TemplateStore::videoFile(int number) const
{
    for (const QString &ext : core::pictures::objectVideoExtensions()) {
        const QString file = existingFile(number, ext);
        if (!file.isEmpty())
            return file;
    }
    return QString();
}

QString TemplateStore::flashFile(int number) const
{
    // The page loader plays a Flash object's .flv before its .swf; the inserted object
    // shows that same file.
    const QString flv = existingFile(number, QStringLiteral(".flv"));
    return flv.isEmpty() ? existingFile(number, QStringLiteral(".swf")) : flv;
}

// QFile::copy() does not replace a file, so with overwrite the old target is removed first;
// without it an existing target is kept. A failed copy is logged and the caller goes on.
void TemplateStore::copyFile(const QString &source, const QString &target, bool overwrite) const
{
    if (!isFile(source))
        return;
    if (QFileInfo::exists(target)) {
        if (!overwrite)
            return;
        QFile::remove(target);
    }
    if (!QFile::copy(source, target))
        qWarning("Template store: %s was not copied", qUtf8Printable(source));
}

// Tries each suffix with each extension, so several formats of one sound are all copied. Link
// sounds have no suffix and pass a list of one empty string; an empty list would copy nothing.
void TemplateStore::copySounds(const QString &sourceFolder, const QString &sourceStem,
                               const QString &targetFolder, const QString &targetStem,
                               const QStringList &suffixes, const QStringList &extensions) const
{
    // A sound linked out of its folder is a file of the user's: it goes into no template and
    // no project.
    for (const QString &suffix : suffixes)
        for (const QString &ext : extensions)
            if (const QString source = core::resolvePath(sourceFolder, sourceStem + suffix + ext);
                core::IsProjectDataFile(sourceFolder, source))
                copyFile(source, core::resolvePath(targetFolder, targetStem + suffix + ext), false);
}

void TemplateStore::clearLeftovers(int number)
{
    // A deleted template keeps its sounds and link sections; a new template that gets its
    // number must not take them over.
    const QString n = QString::number(number);
    for (const QString &suffix : soundSuffixes())
        for (const QString &ext : templateStoreSoundExtensions())
            QFile::remove(core::resolvePath(m_folder, n + suffix + ext));
    // The underscore belongs to the tail, so for number 5 the section 0_5 matches and 0_15 does
    // not. What stands before it must be a number, which spares other sections ending in _5.
    const QString linkTail = QLatin1Char('_') + n;
    for (const QString &section : m_ini.readSections()) {
        if (!section.endsWith(linkTail))
            continue;
        bool isIndex = false;
        section.left(section.size() - linkTail.size()).toInt(&isIndex);
        if (!isIndex)
            continue;
        m_ini.eraseSection(section);
        for (const QString &ext : linkSoundExtensions())
            QFile::remove(core::resolvePath(m_folder, section + ext));
    }
}

// The new number is cleared of leftovers and written out with the counter before the object is
// copied. Keys are then removed from and added to the copy, not the project's section.
std::optional<int> TemplateStore::save(const QString &objectName, const QString &caption, const Project &project)
{
    if (!project.document || !core::isSafePathComponent(objectName))
        return std::nullopt;
    core::IniDocument &doc = *project.document;
    const QChar kind = objectName.at(0);
    const int number = MaxObjID() + 1;
    const QString n = QString::number(number);
    clearLeftovers(number);
    m_ini.writeInteger(kReg, kMaxObjID, number);
    flush();

    // Written once below, by the store itself, which refuses a file it could not read.
    core::CopyIniSection(objectName, doc, n, m_ini, false);
    copySounds(project.dataFolder, QStringLiteral("lyd/") + objectName, m_folder, n, soundSuffixes(),
               templateStoreSoundExtensions());

    // A template with SkiftTil also carries its project's ProID. A project without one gets it
    // now, its name plus a random number, such as Demo417, and later templates from it carry the
    // same.
    if (m_ini.valueExists(n, QStringLiteral("SkiftTil"))) {
        const QString project_ = QStringLiteral("Project");
        if (!doc.valueExists(project_, QStringLiteral("ProID"))) {
            const int random = project.random ? project.random(10000)
                                              : int(QRandomGenerator::global()->bounded(10000));
            doc.writeString(project_, QStringLiteral("ProID"), project.name + QString::number(random));
        }
        m_ini.writeString(n, QStringLiteral("ProID"), doc.readString(project_, QStringLiteral("ProID"), QStringLiteral("none")));
    }
    for (const QString &key : removedKeys())
        m_ini.deleteKey(n, key);
    // Written after the copy, so they win over copied keys. Name's first letter later decides the
    // kind of object made, and UserObjName makes the section count as a template.
    m_ini.writeString(n, QStringLiteral("Name"), objectName);
    m_ini.writeString(n, QStringLiteral("UserObjName"), caption);

    // The page's text target is named in the page's section, which is not copied, so the template
    // gets a mark of its own.
    if (kind == QLatin1Char('T')) {
        const QString page = QStringLiteral("Side") + QString::number(project.currentPage);
        if (doc.readString(page, QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == objectName)
            m_ini.writeBool(n, QStringLiteral("IsTextTarget"), true);
    }
    // The folder is dropped and the name becomes the number: the .txt of object T12 is stored as
    // 7.txt in template 7. Overwriting is on because clearLeftovers() does not remove these files.
    for (const core::OwnedFile &file : core::ObjectOwnedFiles(kind))
        if (const QString source = core::resolvePath(project.dataFolder, file.folder + QLatin1Char('/') + objectName + file.ending);
            core::IsProjectDataFile(project.dataFolder, source))
            copyFile(source, m_folder + n + file.ending, true);
    if (kind == QLatin1Char('T')) {
        const QStringList links = linkNames(doc.readString(objectName, QStringLiteral("Linkstr"), QString()));
        for (int i = 0; i < links.size(); ++i) {
            const QString linkSection = core::linkSection(objectName, links[i]);
            // The second link (i = 1) of a field saved as template 7 is stored as 1_7, the form
            // clearLeftovers() looks for and copyInto() builds again.
            const QString stored = QString::number(i) + QLatin1Char('_') + n;
            core::CopyIniSection(linkSection, doc, stored, m_ini, false);
            if (core::isSafePathComponent(linkSection))
                copySounds(project.dataFolder, QStringLiteral("lyd/") + linkSection, m_folder, stored,
                           {QString()}, linkSoundExtensions());
        }
    }
    // Two files are written, the store and then the project, because a ProID may have been added
    // to the project above.
    flush();
    core::ReportWrite(doc.updateFile());
    return number;
}

void TemplateStore::remove(int number)
{
    const QString n = QString::number(number);
    m_ini.eraseSection(n);
    for (const QString &ending : deletedEndings())
        QFile::remove(core::resolvePath(m_folder, n + ending));
    // The counter goes only with the last template: with 1 and 2 stored, removing 2 leaves it at 2
    // and the next gets 3; removing both drops it and numbering restarts at 1.
    if (rows().isEmpty())
        m_ini.deleteKey(kReg, kMaxObjID);
    flush();
}

void TemplateStore::copyInto(int number, const QString &newObject, core::IniDocument &project,
                             const QString &dataFolder) const
{
    const QString n = QString::number(number);
    for (const QString &key : m_ini.readSection(n))
        project.writeString(newObject, key, m_ini.readString(n, key, QString()));
    project.deleteKey(newObject, QStringLiteral("UndoType"));
    // The keys are in by now; for a name that is no plain file name the sounds and links are left
    // out.
    if (!core::isSafePathComponent(newObject))
        return;
    copySounds(m_folder, n, dataFolder, QStringLiteral("lyd/") + newObject, soundSuffixes(), templateStoreSoundExtensions());
    // The links of a text field come back with their actions and sounds, under the new
    // field's name.
    const QStringList links = linkNames(m_ini.readString(n, QStringLiteral("Linkstr"), QString()));
    for (int i = 0; i < links.size(); ++i) {
        const QString stored = QString::number(i) + QLatin1Char('_') + n;
        // A link without a stored section is skipped, but i still counts on, so the links after it
        // keep their own sections.
        if (!m_ini.sectionExists(stored))
            continue;
        const QString linkSection = core::linkSection(newObject, links[i]);
        for (const QString &key : m_ini.readSection(stored))
            project.writeString(linkSection, key, m_ini.readString(stored, key, QString()));
        if (core::isSafePathComponent(linkSection))
            copySounds(m_folder, stored, dataFolder, QStringLiteral("lyd/") + linkSection, {QString()},
                       linkSoundExtensions());
    }
}

} // namespace quorelle::editor
