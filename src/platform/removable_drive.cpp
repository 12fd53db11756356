/*
 * Decides whether a path or a mounted device counts as removable, optical or read-only. A path is
 * first reduced to its nearest existing ancestor, whose mount supplies the device, the file system
 * type and the read-only state. These facts are then tested in turn, and sysfs is read only when
 * the earlier tests have not settled the answer. A mark that cannot be read counts as not
 * removable.
 */
#include "platform/removable_drive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace quorelle::platform {

namespace {

QString readSysfsLine(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readLine()).trimmed();
}

/// The sysfs folder of a block device by name ("sdb1"): /sys/class/block/<name>.
bool removableMark(const QString &sysfsRoot, const QString &name)
{
    const QString block = sysfsRoot + QStringLiteral("/class/block/") + name;
    if (readSysfsLine(block + QStringLiteral("/removable")) == QLatin1String("1"))
        return true;
    // A partition carries no mark of its own: its disk (the parent folder) does.
    const QString resolved = QFileInfo(block).canonicalFilePath();
    if (resolved.isEmpty())
        return false;
    // For sdb1 the resolved folder ends in block/sdb/sdb1, so the mark is read from its parent,
    // block/sdb.
    return readSysfsLine(QFileInfo(resolved).path() + QStringLiteral("/removable")) == QLatin1String("1");
}

} // namespace

bool IsRemovableOrOpticalDevice(const QString &device, const QString &fileSystemType, bool readOnly,
                                const QString &sysfsRoot)
{
    if (readOnly)
        return true;
    const QString type = fileSystemType.toLower();
    if (type == QLatin1String("iso9660") || type == QLatin1String("udf"))
        return true;
    if (!device.startsWith(QLatin1String("/dev/")))
        return false; // network, memory and virtual file systems stay where they are
    QString name = QFileInfo(device).fileName();
    const QString resolved = QFileInfo(device).canonicalFilePath(); // /dev/disk/by-... links
    // Sysfs lists kernel names, so a link is replaced by its target's name, say sdb1; a device
    // that does not resolve keeps the name it came with.
    if (!resolved.isEmpty())
        name = QFileInfo(resolved).fileName();
    return removableMark(sysfsRoot, name);
}

bool IsRemovableOrOpticalDrive(const QString &path, const QString &sysfsRoot)
{
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        // The root folder is its own parent, so without this the climb would not end there.
        if (parent == existing)
            break;
        existing = parent;
    }
    const QStorageInfo storage(existing);
    if (!storage.isValid())
        return false;
    return IsRemovableOrOpticalDevice(QString::fromLocal8Bit(storage.device()), QString::fromLatin1(storage.fileSystemType()),
                                      storage.isReadOnly(), sysfsRoot);
}

} // namespace quorelle::platform
