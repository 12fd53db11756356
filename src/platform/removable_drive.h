#pragma once

#include <QString>

namespace quorelle::platform {

/// True when a path lies on a drive that may go away or cannot keep an installation: a
/// removable device (a stick, a card: the kernel's "removable" mark of the device or of the
/// disk it is a partition of), an optical disc (iso9660 or udf file system), or a read-only
/// file system. The device facts are read below sysfsRoot ("/sys" on a running system;
/// tests give a folder of their own). A path that does not exist yet is judged by its
/// nearest existing folder.
bool IsRemovableOrOpticalDrive(const QString &path, const QString &sysfsRoot = QStringLiteral("/sys"));

/// The same question for a device name and file system type as the mount table gives them
/// ("/dev/sdb1", "vfat"); what IsRemovableOrOpticalDrive() asks once it found the mount.
bool IsRemovableOrOpticalDevice(const QString &device, const QString &fileSystemType, bool readOnly,
                                const QString &sysfsRoot);

} // namespace quorelle::platform
