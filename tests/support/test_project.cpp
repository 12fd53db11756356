#include "test_project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorelle::test {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray withCrLf(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t.toLatin1();
}

TestProject::TestProject(const QString &iniText, const QString &name)
    : m_dir(QDir::tempPath() + QStringLiteral("/quorelle-project-XXXXXX"))
    , m_name(name)
{
    // On a full drive the folder cannot be made, nor a file written whole; the case is then
    // told so instead of opening half a project.
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("the temporary folder could not be made in %1 (a full drive?): %2")
                      .arg(QDir::tempPath(), m_dir.errorString());
        return;
    }
    QDir root(m_dir.path());
    for (const char *sub : {"billeder", "lyd", "tekster"}) {
        if (!root.mkpath(m_name + QLatin1Char('/') + QLatin1String(sub)) && m_error.isEmpty())
            m_error = QStringLiteral("the folder %1 could not be made (a full drive?)").arg(dataFolder() + QLatin1String(sub));
    }
    if (!iniText.isNull()) {
        // A write the drive has no room for may fail only when the buffer goes out.
        const QByteArray bytes = withCrLf(iniText);
        QFile f(projectFile());
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
            if (m_error.isEmpty())
                m_error = QStringLiteral("the project file %1 could not be written (a full drive?): %2")
                              .arg(projectFile(), f.errorString());
        }
    }
}

QString TestProject::folder() const
{
    // Never the root folder: the path of a folder not made is empty, and its files would land
    // in the root, where every suite running beside this one would share them.
    if (!m_dir.isValid())
        return QDir::tempPath() + QStringLiteral("/quorelle-project-not-made/");
    return m_dir.path() + QLatin1Char('/');
}

QString TestProject::projectFile() const
{
    return folder() + m_name + QStringLiteral(".qtb");
}

QString TestProject::dataFolder() const
{
    return folder() + m_name + QLatin1Char('/');
}

QString TestProject::writeDataFile(const QString &relativePath, const QByteArray &content) const
{
    const QString path = dataFolder() + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

QByteArray TestProject::projectFileBytes() const
{
    QFile f(projectFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace quorelle::test
