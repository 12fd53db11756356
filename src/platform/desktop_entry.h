#pragma once

#include <QString>
#include <QStringList>

namespace quorelle::platform {

/// A freedesktop desktop entry file (".desktop", ".directory"): the form that shortcuts,
/// program associations and folder icons take on this platform.
///
/// Files are UTF-8; values are kept decoded (the "\s \n \t \r \\" escapes are undone on
/// reading and applied on writing); group, key and line order are kept, so a file read and
/// written back keeps the entries this class does not know.
class DesktopEntry
{
public:
    /// The group every desktop entry file holds.
    static QString mainGroup() { return QStringLiteral("Desktop Entry"); }

    /// Reads the file; false when it cannot be read (the entry is then empty).
    bool load(const QString &filePath);
    /// Parses text in the file format.
    void parse(const QString &text);
    /// The text save() writes.
    QString toText() const;
    /// Writes the file atomically; false on failure.
    bool save(const QString &filePath) const;

    /// Value of a key of a group, empty when absent. Localised keys ("Name[da]") are keys
    /// of their own.
    QString value(const QString &key, const QString &group = mainGroup()) const;
    bool contains(const QString &key, const QString &group = mainGroup()) const;
    void setValue(const QString &key, const QString &value, const QString &group = mainGroup());

    /// The Exec text for a program and its arguments: each argument that needs it is
    /// quoted and escaped as the desktop entry format demands, and "%" is doubled, so every
    /// argument reaches the program unchanged and as one argument.
    static QString execLine(const QString &program, const QStringList &arguments);
    /// Splits an Exec text into the program and its arguments, undoing the quoting.
    /// Field codes ("%f", "%U", ...) are left out, "%%" gives "%".
    static QStringList splitExecLine(const QString &exec);
    /// The command an Exec text runs to open `file`: the program and its arguments as
    /// splitExecLine gives them, with the file in place of the file and address codes
    /// ("%f", "%F", "%u", "%U"; inside an argument too) and the other codes left out. A line
    /// without such a code gets the file as its last argument.
    static QStringList openCommand(const QString &exec, const QString &file);

private:
    static QStringList splitExec(const QString &exec, const QString *file);

    struct Line
    {
        QString key; // empty for comments and blank lines
        QString text; // the decoded value, or the raw line when key is empty
    };
    struct Group
    {
        QString name; // empty for the lines before the first group
        QList<Line> lines;
    };
    const Line *find(const QString &key, const QString &group) const;
    QList<Group> m_groups;
};

} // namespace quorelle::platform
