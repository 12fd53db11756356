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
    QDir root(m_dir.path());
    for (const char *sub : {"billeder", "lyd", "tekster"})
        root.mkpath(m_name + QLatin1Char('/') + QLatin1String(sub));
    if (!iniText.isNull()) {
        QFile f(projectFile());
        if (f.open(QIODevice::WriteOnly))
            f.write(withCrLf(iniText));
    }
}

QString TestProject::folder() const
{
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
