#include "core/play/event_sound_files.h"

#include "core/files/path_resolver.h"
#include "core/files/regular_file.h"
#include "core/files/replace_file.h"
#include "core/files/save_file.h"
#include "core/files/shell_files.h"
#include "core/play/event_sounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace quorelle::core {

namespace {
const char *const kExtensions[] = {".wav", ".mp3", ".wma"};

/// Copies through the save routine, so the copy gets a plain file's mode rather than the
/// private one of the temporary recording.
bool copyToNewFile(const QString &source, const QString &target)
{
    QFile in;
    if (!openRegularFile(in, source))
        return false;
    SaveFile out(target);
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        if (block.isEmpty())
            return false;
        out.write(block);
    }
    return out.commit().ok();
}
} // namespace

QStringList EventSoundFilesOf(const QString &stem)
{
    const QFileInfo info(stem);
    const QDir folder(resolvePath(QString(), info.absolutePath()));
    // Only the stem's own names are read, so a sound folder of thousands of files is not
    // listed and sorted whole for every event; a stem that reads as a pattern is matched
    // against the whole listing instead.
    const QString name = info.fileName();
    const bool plain = !name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')) &&
                       !name.contains(QLatin1Char('['));
    const QStringList entries =
        plain ? folder.entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
              : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList files;
    for (const char *ext : kExtensions) {
        const QString wanted = info.fileName() + QLatin1String(ext);
        for (const QString &entry : entries)
            if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
                files << folder.filePath(entry);
    }
    return files;
}

bool DeleteEventSoundFiles(const QString &stem)
{
    bool allGone = true;
    for (const QString &file : EventSoundFilesOf(stem)) {
        MakeFileWritable(file);
        if (!QFile::remove(file))
            allGone = false;
    }
    return allGone;
}

QString CreateRecordingFile(const QString &stem)
{
    const QFileInfo info(stem);
    // The recording lies beside the sound it may replace, so keeping it is a rename in one
    // folder; the name starts with the stem's own so that it is easy to place if left behind.
    QTemporaryFile file(QDir(info.absolutePath()).filePath(info.fileName() + QStringLiteral(".rec-XXXXXX.wav")));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

bool KeepRecording(const QString &stem, const QString &recorded, QString *error, const QString &extension)
{
    const QFileInfo info(recorded);
    // A recorder that heard nothing may still have written a sound file's header.
    const SoundFileLength length = info.exists() && info.size() > 0 ? GetSoundFileLength(recorded) : SoundFileLength{};
    if (!info.exists() || info.size() == 0 || (length.error.isEmpty() && length.milliseconds == 0)) {
        if (error)
            *error = QStringLiteral("nothing was recorded");
        return false;
    }
    if (!DeleteEventSoundFiles(stem)) {
        if (error)
            *error = QStringLiteral("the old sound could not be deleted");
        return false;
    }
    const QString target = stem + extension;
    if (ReplaceFile(recorded, target))
        return true;
    // A rename can fail across file systems; a copy then keeps the recording all the same.
    if (copyToNewFile(recorded, target)) {
        QFile::remove(recorded);
        return true;
    }
    if (error)
        *error = QStringLiteral("the recording could not be moved to ") + target;
    return false;
}

bool CopySoundToEvent(const QString &source, const QString &stem, QString *error)
{
    const QFileInfo info(source);
    const QString extension = QLatin1Char('.') + info.suffix().toLower();
    bool known = false;
    for (const char *ext : kExtensions)
        known = known || extension == QLatin1String(ext);
    if (!info.isFile() || !known) {
        if (error)
            *error = QStringLiteral("no sound file: ") + source;
        return false;
    }
    const QFileInfo target(stem);
    QTemporaryFile copy(QDir(target.absolutePath()).filePath(target.fileName() + QStringLiteral(".copy-XXXXXX") + extension));
    copy.setAutoRemove(false);
    QFile in(source);
    bool whole = copy.open() && in.open(QIODevice::ReadOnly);
    while (whole && !in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        whole = !block.isEmpty() && copy.write(block) == block.size();
    }
    whole = whole && copy.flush();
    const QString copied = copy.fileName();
    copy.close();
    if (!whole) {
        if (!copied.isEmpty())
            QFile::remove(copied);
        if (error)
            *error = QStringLiteral("the sound could not be copied beside ") + stem;
        return false;
    }
    if (KeepRecording(stem, copied, error, extension))
        return true;
    QFile::remove(copied);
    return false;
}

bool SettleRecording(const QString &stem, const QString &recorded, bool keep)
{
    QString error;
    if (keep && KeepRecording(stem, recorded, &error))
        return true;
    if (keep)
        qWarning("The recording was not kept: %s", qPrintable(error));
    QFile::remove(recorded);
    return false;
}

} // namespace quorelle::core
