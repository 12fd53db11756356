#pragma once

#include "core/base/status.h"
#include "core/project/ini_document.h"
#include "platform/file_stamp.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace quorelle::core {

/// The per-user settings that the editor, the Viewer, Run and Setup share: one INI file in
/// the user's config folder. A section name is a key path taken verbatim, so "QTB\temp" and
/// "QTB/Temp" are two sections.
///
/// Every write takes a lock beside the file, reads the file again, changes the one key (or
/// deletes it, or erases a section) and saves the file atomically at once, so programs that
/// run side by side never undo each other's writes. Reads use a copy in memory that is read
/// again whenever the file has changed on disk.
///
/// Values are plain text: integers in decimal, booleans "1" or "0". Reading an integer
/// accepts text numbers; text that is no number, and a missing key or section, gives the
/// default, and a read never creates anything.
class SettingsStore
{
public:
    /// Opens the store on a file; it need not exist yet.
    explicit SettingsStore(const QString &filePath = defaultFilePath());

    /// The user's settings file: the config folder + "/Tessarin/settings.ini".
    static QString defaultFilePath();

    QString filePath() const { return m_filePath; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    /// True when the value reads as an integer that is not 0.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    /// Key names of a section, in order.
    QStringList readSection(const QString &section) const;
    QStringList readSections() const;
    /// "key=value" lines of a section, in order.
    QStringList readSectionValues(const QString &section) const;

    // Each write is saved before it returns. A failure (the folder cannot be written, the
    // lock is held too long) leaves the file as it was and is told to the user by the store
    // itself (ReportWrite); the change stays pending and is written with the next write of
    // the file or the next retry. True when the change was saved.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool deleteKey(const QString &section, const QString &key);
    bool eraseSection(const QString &section);

private:
    const IniDocument &current() const;
    /// Applies edit to the file's current content under the lock and saves it when edit
    /// reports a change.
    bool change(const std::function<bool(IniDocument &)> &edit);
    /// `unreadable` is set when the file could not be read, so nothing was changed.
    Status changeLocked(const std::function<bool(IniDocument &)> &edit, bool &unreadable);
    /// Keeps the file with its unwritten changes as its pending write (write_report.h), which
    /// a retry makes.
    void keepUnwritten() const;

    QString m_filePath;
    mutable IniDocument m_document;
    mutable platform::FileStamp m_stamp;
    mutable bool m_loaded = false;
};

/// The settings store of this program, opened on the user's settings file at first use.
/// Programs call it once at start; everything else shares it.
SettingsStore &SettingsIni();

} // namespace quorelle::core
