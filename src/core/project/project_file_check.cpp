/*
 * Decides whether a file can be taken for a project, and reads it without letting a failed read
 * pass for an empty document. CheckProjectFile goes from cheap to costly: the path, the file's
 * metadata, its first 64 KB, and only then a full load searched for a known section name.
 * ProjectFileReadFailure and ReadProjectDocument share one text builder, so both report a failed
 * load in the same words; the first returns the message, the second queues it.
 */
#include "core/project/project_file_check.h"

#include "core/base/queued_messages.h"
#include "core/files/regular_file.h"
#include "core/project/ini_document.h"
#include "core/text/text_codec.h"
#include "core/text/translate.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace quorelle::core {

namespace {

// A project file of any age carries at least one of these; a file with none of them is
// not one, and opening it would overwrite it with an empty project.
bool isProjectSection(const QString &section)
{
    // Anchored at both ends: "side12" matches, "Side" alone and "Side12_x" do not.
    static const QRegularExpression page(QStringLiteral("^Side\\d+$"), QRegularExpression::CaseInsensitiveOption);
    for (const char *name : {"Project", "Projekt", "Siden", "StandardSiden", "ScreenRes"}) {
        if (section.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return page.match(section).hasMatch();
}

// Enough to tell text from a picture or a program; never the whole of a large file.
constexpr qint64 kHeadBytes = 64 * 1024;

} // namespace

bool ProjectFileHeadUnusable(const QString &projectFile)
{
    if (!IsReadableIniFile(projectFile))
        return true;
    QFile file;
    if (!openRegularFile(file, projectFile))
        return true;
    const QByteArray head = file.read(kHeadBytes);
    // The NUL is looked for after decoding: in UTF-16 plain letters carry a zero byte, so a test
    // on the raw bytes would take such text for binary.
    return head.trimmed().isEmpty() || decodeText(head).contains(QChar(0));
}

ProjectFileKind CheckProjectFile(const QString &projectFile)
{
    const QFileInfo info(projectFile);
    if (!QFileInfo(info.absolutePath()).isDir())
        return ProjectFileKind::FolderMissing;
    if (!info.exists() || info.isDir())
        return ProjectFileKind::FileMissing;
    if (ProjectFileHeadUnusable(projectFile))
        return ProjectFileKind::NotAProject;

    IniDocument ini;
    if (!ini.load(projectFile))
        return ProjectFileKind::NotAProject;
    for (const QString &section : ini.readSections()) {
        if (isProjectSection(section))
            return ProjectFileKind::Project;
    }
    return ProjectFileKind::NotAProject;
}

namespace {

QString projectReadFailureText(const QString &projectFile, const Status &read)
{
    QString text = TranslateText(QStringLiteral("Projektfilen kunne ikke læses og er ikke ændret: ")) + projectFile;
    const QString why = read.details().isEmpty() ? read.message() : read.details();
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    return text;
}

} // namespace

std::optional<QString> ProjectFileReadFailure(const QString &projectFile)
{
    if (!IsReadableIniFile(projectFile))
        return std::nullopt;
    IniDocument ini;
    const Status read = ini.load(projectFile);
    if (read)
        return std::nullopt;
    return projectReadFailureText(projectFile, read);
}

bool ReadProjectDocument(IniDocument &ini, const QString &projectFile, MissingProjectFile missing)
{
    // Loaded into a local document, so that `ini` is replaced only after the checks have passed.
    IniDocument read;
    Status status = read.load(projectFile);
    // A load that succeeded does not prove that the file is there, so an absent file is turned
    // into a failure here unless the caller expects a new project.
    if (status && missing == MissingProjectFile::Refused && !QFileInfo::exists(projectFile))
        status = Status::failure(QStringLiteral("Filen kunne ikke læses"),
                                 projectFile + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOENT)));
    if (!status) {
        QueueWarning(projectReadFailureText(projectFile, status));
        return false;
    }
    ini = std::move(read);
    return true;
}

} // namespace quorelle::core
