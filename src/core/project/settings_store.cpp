#include "core/project/settings_store.h"

#include "core/files/regular_file.h"
#include "core/files/write_report.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QLockFile>
#include <QStandardPaths>

namespace quorelle::core {

namespace {

// Long enough for another program's write (a few milliseconds) to finish; a lock left by a
// program that died is taken over by QLockFile's stale-lock test.
constexpr int kLockTimeoutMs = 10000;

using Edit = std::function<bool(IniDocument &)>;

/// The changes of each settings file that its drive did not take, oldest first: reads see
/// them on top of the file, and the next write of the file makes them with its own, so a
/// learner's answer is not lost and what other programs wrote meanwhile is kept.
QHash<QString, QList<Edit>> &unwrittenEdits()
{
    static QHash<QString, QList<Edit>> edits;
    return edits;
}

QString editKey(const QString &filePath)
{
    return QDir::cleanPath(QFileInfo(filePath).absoluteFilePath());
}

/// The file's unwritten changes; none once its pending write was made (a retry).
QList<Edit> editsNotWritten(const QString &filePath)
{
    QHash<QString, QList<Edit>> &all = unwrittenEdits();
    const auto it = all.find(editKey(filePath));
    if (it == all.end())
        return {};
    if (!HasPendingWrites(filePath)) {
        all.erase(it);
        return {};
    }
    return *it;
}

} // namespace

SettingsStore::SettingsStore(const QString &filePath)
    : m_filePath(filePath)
{
}

QString SettingsStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tessarin/settings.ini");
}

const IniDocument &SettingsStore::current() const
{
    const platform::FileStamp now = platform::fileStamp(m_filePath);
    const QList<Edit> unwritten = editsNotWritten(m_filePath);
    if (!m_loaded || now != m_stamp || !unwritten.isEmpty()) {
        // Another program (or another store on the same file) has written it.
        if (const Status loaded = m_document.load(m_filePath); !loaded && QFileInfo::exists(m_filePath)) {
            // An unreadable file reads as empty settings; a change is not written over it
            // (changeLocked reads it again first).
            qWarning("Settings read as empty: %s", qPrintable(loaded.details()));
        }
        // A change the drive has not taken yet is part of the settings.
        for (const Edit &edit : unwritten)
            edit(m_document);
        m_stamp = now;
        m_loaded = unwritten.isEmpty();
    }
    return m_document;
}

QString SettingsStore::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return current().readString(section, key, defaultValue);
}

int SettingsStore::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    return current().readInteger(section, key, defaultValue);
}

bool SettingsStore::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return current().readBool(section, key, defaultValue);
}

bool SettingsStore::sectionExists(const QString &section) const
{
    return current().sectionExists(section);
}

bool SettingsStore::valueExists(const QString &section, const QString &key) const
{
    return current().valueExists(section, key);
}

QStringList SettingsStore::readSection(const QString &section) const
{
    return current().readSection(section);
}

QStringList SettingsStore::readSections() const
{
    return current().readSections();
}

QStringList SettingsStore::readSectionValues(const QString &section) const
{
    return current().readSectionValues(section);
}

bool SettingsStore::change(const std::function<bool(IniDocument &)> &edit)
{
    bool unreadable = false;
    Status result = changeLocked(edit, unreadable);
    if (result) {
        unwrittenEdits().remove(editKey(m_filePath));
    } else {
        // What the change made is kept to be written once the drive takes it (a log's answer,
        // a point): the next read sees it, and the next write of the file carries it.
        if (!unreadable) {
            unwrittenEdits()[editKey(m_filePath)] = editsNotWritten(m_filePath) << edit;
            keepUnwritten();
        }
        m_loaded = false;
    }
    return ReportWrite(result.setFilePath(m_filePath));
}

void SettingsStore::keepUnwritten() const
{
    IniDocument made;
    if (QFileInfo::exists(m_filePath) && !made.load(m_filePath))
        return;
    // A file whose folder or drive is gone is not a new one: its changes alone, written back
    // once the drive is there again, would replace everything else it holds. They stay changes,
    // made on the file as it is then by the next write.
    if (!QFileInfo::exists(m_filePath) && !IsNeverHadFile(m_filePath))
        return;
    made.setFilePath(m_filePath);
    for (const Edit &edit : unwrittenEdits().value(editKey(m_filePath)))
        edit(made);
    KeepFailedWrite(m_filePath, made.toBytes());
}

Status SettingsStore::changeLocked(const std::function<bool(IniDocument &)> &edit, bool &unreadable)
{
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return Status::failure(WriteFailureReason(m_filePath, QString(), 0),
                               QStringLiteral("cannot create the folder %1").arg(folder));

    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockTimeoutMs)) {
        // A lock that could not even be made (a full drive, a folder that went) says why;
        // only one held by another program is the lock's own doing.
        const QString reason = lock.error() == QLockFile::LockFailedError
            ? QStringLiteral("Filen kunne ikke gemmes")
            : WriteFailureReason(m_filePath, QString(), 1);
        return Status::failure(reason, QStringLiteral("the settings file cannot be locked: %1").arg(m_filePath));
    }

    // Merge into what is on disk now, not into our copy, so keys that other programs wrote
    // since our last read survive.
    IniDocument fresh;
    if (QFileInfo::exists(m_filePath)) {
        const Status loaded = fresh.load(m_filePath);
        // Writing now would replace a file we could not read with our one key.
        if (!loaded) {
            unreadable = true;
            return loaded;
        }
    } else {
        fresh.setFilePath(m_filePath);
    }
    // The changes its drive did not take before go first, in their order.
    const QList<Edit> unwritten = editsNotWritten(m_filePath);
    for (const Edit &earlier : unwritten)
        earlier(fresh);
    // A delete of something that is not there leaves the file (or its absence) alone.
    if (edit(fresh) || !unwritten.isEmpty()) {
        const Status written = fresh.updateFile();
        if (!written)
            return written;
    }
    m_document = fresh;
    m_stamp = platform::fileStamp(m_filePath);
    m_loaded = true;
    return Status::success();
}

bool SettingsStore::writeString(const QString &section, const QString &key, const QString &value)
{
    return change([=](IniDocument &doc) {
        doc.writeString(section, key, value);
        return true;
    });
}

bool SettingsStore::writeInteger(const QString &section, const QString &key, int value)
{
    return change([=](IniDocument &doc) {
        doc.writeInteger(section, key, value);
        return true;
    });
}

bool SettingsStore::writeBool(const QString &section, const QString &key, bool value)
{
    return change([=](IniDocument &doc) {
        doc.writeBool(section, key, value);
        return true;
    });
}

bool SettingsStore::deleteKey(const QString &section, const QString &key)
{
    // A key that is not there (as read again when the file changed on disk) costs no lock
    // and no flush: a page turn asks this for each of its objects.
    if (!valueExists(section, key))
        return true;
    return change([=](IniDocument &doc) {
        if (!doc.valueExists(section, key))
            return false;
        doc.deleteKey(section, key);
        return true;
    });
}

bool SettingsStore::eraseSection(const QString &section)
{
    if (!current().sectionExists(section))
        return true;
    return change([=](IniDocument &doc) {
        if (!doc.sectionExists(section))
            return false;
        doc.eraseSection(section);
        return true;
    });
}

SettingsStore &SettingsIni()
{
    static SettingsStore store;
    return store;
}

} // namespace quorelle::core
