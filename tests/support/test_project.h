#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace quorelle::test {

/// A project folder in a temporary directory: the project file NAME.qtb written from
/// inline INI text, and the data folder NAME/ with billeder, lyd and tekster.
class TestProject
{
public:
    explicit TestProject(const QString &iniText = QString(), const QString &name = QStringLiteral("Prove"));

    /// True when the folder, its data folders and the project file were all written whole.
    bool isValid() const { return m_error.isEmpty(); }
    /// What could not be written (a full drive, a temporary folder that could not be made);
    /// empty when the project is whole.
    QString error() const { return m_error; }

    /// Folder that holds the project file, with a trailing slash.
    QString folder() const;
    QString name() const { return m_name; }
    /// Full path of the project file.
    QString projectFile() const;
    /// The data folder (folder + name + "/"), with a trailing slash.
    QString dataFolder() const;

    /// Writes a file below the data folder, e.g. writeDataFile("tekster/T0S1.txt", "hi").
    QString writeDataFile(const QString &relativePath, const QByteArray &content) const;
    /// Reads the project file as it is on disk.
    QByteArray projectFileBytes() const;

private:
    QTemporaryDir m_dir;
    QString m_name;
    QString m_error;
};

/// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString &path);

/// Converts "\n" line ends of inline text to the CR LF that project files use.
QByteArray withCrLf(const QString &text);

} // namespace quorelle::test
