/*
 * Judges devices and folders as removable or optical without real hardware, by passing the
 * functions the root of a sysfs tree made in a temporary folder, where writeMark supplies the
 * kernel's removable files.
 */
#include "platform/removable_drive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::platform;

namespace {

// Returns void because a failed ASSERT leaves by a plain return; that ends this function only, not
// the calling test.
void writeMark(const QString &file, const char *value)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(value);
}

TEST(RemovableDrive, DevicesByTheirKernelMarkAndFileSystem)
{
    // A fake sysfs: sdb is a stick (removable 1) with partition sdb1, sda a fixed disk.
    QTemporaryDir sys;
    const QString devices = sys.path() + QStringLiteral("/devices/pci/block");
    writeMark(devices + QStringLiteral("/sdb/removable"), "1\n");
    QDir().mkpath(devices + QStringLiteral("/sdb/sdb1"));
    writeMark(devices + QStringLiteral("/sda/removable"), "0\n");
    QDir().mkpath(devices + QStringLiteral("/sda/sda1"));
    QDir().mkpath(sys.path() + QStringLiteral("/class/block"));
    // As in the real sysfs, class/block is a flat list of links. Only whole disks have a removable
    // file, so sdb1 gets its answer from the folder above its link target, .../sdb/sdb1.
    for (const char *link : {"sda/sda1", "sdb/sdb1", "sda", "sdb"})
        ASSERT_TRUE(QFile::link(devices + QLatin1Char('/') + QLatin1String(link),
                                sys.path() + QStringLiteral("/class/block/") + QFileInfo(QLatin1String(link)).fileName()));

    struct Case
    {
        const char *device;
        const char *type;
        bool readOnly;
        bool refused;
    };
    // The tree has no sr0, so its cases rest on the device name and type. The two sda1 cases
    // differ only in the read-only flag, which alone turns the answer.
    const Case cases[] = {
        {"/dev/sdb1", "vfat", false, true}, // partition of a stick: its disk carries the mark
        {"/dev/sdb", "vfat", false, true},
        {"/dev/sda1", "ext4", false, false},
        {"/dev/sr0", "iso9660", false, true},
        {"/dev/sr0", "udf", false, true},
        {"/dev/sda1", "ext4", true, true}, // mounted read-only
        {"server:/home", "nfs", false, false},
        {"tmpfs", "tmpfs", false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsRemovableOrOpticalDevice(QLatin1String(c.device), QLatin1String(c.type), c.readOnly, sys.path()),
                  c.refused)
            << c.device << " " << c.type;
}

TEST(RemovableDrive, AFolderNotMadeYetIsJudgedByItsParent)
{
    QTemporaryDir dir;
    QTemporaryDir emptySys;
    // What the temporary folder really lies on is unknown, so two answers are compared instead of
    // expecting a fixed one.
    EXPECT_EQ(IsRemovableOrOpticalDrive(dir.path() + QStringLiteral("/not/yet"), emptySys.path()),
              IsRemovableOrOpticalDrive(dir.path(), emptySys.path()));
}

} // namespace
