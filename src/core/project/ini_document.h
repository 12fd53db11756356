#pragma once

#include "core/base/status.h"
#include "core/text/text_codec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quorelle::core {

/// An INI-style document held in memory: the project file, the settings store, the undo
/// document, user logs, templates and caches all use it.
///
/// Section and key names compare without regard to case; the first occurrence of a key wins;
/// section and key order are kept. Reads and writes touch only the memory; updateFile() writes
/// the whole document atomically in the encoding it was read in.
///
/// A section that a file holds twice is read as one (later copies add only keys the first
/// lacks), so it is written once. A document without a byte-order mark that holds a
/// character Windows-1252 lacks is written as UTF-8 with a mark rather than lose it. A line
/// break in a written name or value is stored as a blank: the format cannot hold one.
///
/// Sections are parsed when first read, so even const calls change the object inside: one
/// document must not be used from two threads at once.
class IniDocument
{
public:
    IniDocument();
    /// Reads the file; a missing or unreadable file gives an empty document bound to the path.
    explicit IniDocument(const QString &filePath);
    ~IniDocument();
    IniDocument(const IniDocument &other);
    IniDocument &operator=(const IniDocument &other);
    IniDocument(IniDocument &&other) noexcept;
    IniDocument &operator=(IniDocument &&other) noexcept;

    /// Replaces the content with the file's; the document is bound to the path either way.
    Status load(const QString &filePath);
    /// Replaces the content by parsing bytes (encoding from the byte-order mark).
    void loadFromBytes(const QByteArray &bytes);
    /// The bytes updateFile() would write.
    QByteArray toBytes() const;

    QString filePath() const;
    void setFilePath(const QString &filePath);
    TextEncoding encoding() const;
    void setEncoding(TextEncoding encoding);

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    /// The value with the blanks the file holds between "=" and it, which readString() drops:
    /// what writeStringAsStored() needs to put the line back as it was.
    QString readStringAsStored(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    /// Writes a value read with readStringAsStored(): reads give it without its leading
    /// blanks, the file gets them back.
    void writeStringAsStored(const QString &section, const QString &key, const QString &stored);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);
    /// Moves `section` to just before `before` in the file's order; nothing when either is
    /// missing. An undone delete puts a section back where it stood.
    void moveSectionBefore(const QString &section, const QString &before);

    /// Key names of a section, in order.
    QStringList readSection(const QString &section) const;
    /// Section names, in order.
    QStringList readSections() const;
    /// "key=value" lines of a section, in order.
    QStringList readSectionValues(const QString &section) const;
    void clear();

    /// True once a write, delete, erase, clear or encoding change has altered the document
    /// since it was loaded or last written; a write of the value a key already holds is no
    /// change.
    bool isModified() const;
    void setModified(bool modified);

    /// Writes the whole document to filePath() atomically. On failure the document keeps its
    /// content and stays modified, so the next write stores everything; the caller tells the
    /// user (ReportWrite, core/files/write_report.h). A successful write clears the modified flag.
    Status updateFile() const;
    /// updateFile() only when the document was modified: a document that another program
    /// may have saved meanwhile is not overwritten with an unchanged, older copy.
    Status updateFileIfModified() const;
    /// For a document that another program may save meanwhile (the Viewer's copy of a
    /// project the editor has open): reads the file as it is on disk now, puts in only the
    /// keys and sections this document changed since it was loaded or last written, and
    /// writes that atomically; nothing when this document changed nothing. A file that is no
    /// longer there is written whole. Clears the modified flag on success.
    Status updateFileWithOwnChanges() const;

private:
    class Private;
    Private *d;
};

} // namespace quorelle::core
