#include "core/project_file_check.h"

#include "core/ini_document.h"
#include "core/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace quorelle::core {

namespace {

// A project file of any age carries at least one of these; a file with none of them is
// not one, and opening it would overwrite it with an empty project.
bool isProjectSection(const QString &section)
{
    static const QRegularExpression page(QStringLiteral("^Side\\d+$"), QRegularExpression::CaseInsensitiveOption);
    for (const char *name : {"Project", "Projekt", "Siden", "StandardSiden", "ScreenRes"}) {
        if (section.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return page.match(section).hasMatch();
}

} // namespace

ProjectFileKind CheckProjectFile(const QString &projectFile)
{
    const QFileInfo info(projectFile);
    if (!QFileInfo(info.absolutePath()).isDir())
        return ProjectFileKind::FolderMissing;
    if (!info.isFile())
        return ProjectFileKind::FileMissing;

    QFile file(projectFile);
    if (!file.open(QIODevice::ReadOnly))
        return ProjectFileKind::NotAProject;
    const QByteArray bytes = file.readAll();
    const QString text = decodeText(bytes);
    if (text.contains(QChar(0)))
        return ProjectFileKind::NotAProject;

    IniDocument ini;
    ini.loadFromBytes(bytes);
    for (const QString &section : ini.readSections()) {
        if (isProjectSection(section))
            return ProjectFileKind::Project;
    }
    return ProjectFileKind::NotAProject;
}

} // namespace quorelle::core
