/*
 * Checks the volume filter with a fixed table and the drive list on the machine running the test.
 * Mounted volumes differ between machines, so the second test checks only relations between
 * entries: which comes first, that roots are unique and that labels begin with their root.
 */
#include "ui/files/drive_list.h"

#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cs {
namespace {

TEST(DriveList, LeavesOutVolumesThatHoldNoUserFiles) {
    // The type alone does not decide: tmpfs is left out under /run/user and /dev/shm but kept at
    // /tmp. /running begins with the letters of /run yet is an ordinary folder.
    const std::tuple<QByteArray, QString, bool> cases[] = {
        {"proc", "/proc", true},
        {"sysfs", "/sys", true},
        {"cgroup2", "/sys/fs/cgroup", true},
        {"devpts", "/dev/pts", true},
        {"tmpfs", "/run/user/1000", true},
        {"tmpfs", "/dev/shm", true},
        {"mqueue", "/dev/mqueue", true},
        {"ext4", "/", false},
        {"overlay", "/", false},
        {"ext4", "/home", false},
        {"tmpfs", "/tmp", false},
        {"vfat", "/media/usb", false},
        {"ext4", "/running", false},
        {"nfs4", "/srv/share", false},
    };
    for (const auto& [type, root, pseudo] : cases)
        EXPECT_EQ(IsPseudoVolume(type, root), pseudo) << type.constData() << " " << root.toStdString();
}

TEST(DriveList, PutsTheDataFoldersVolumeFirstAndListsEachRootOnce) {
    QTemporaryDir dataFolder;
    ASSERT_TRUE(dataFolder.isValid());
    const QList<Drive> drives = ListDrives(dataFolder.path());
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first().rootPath, QStorageInfo(dataFolder.path()).rootPath());
    EXPECT_TRUE(drives.first().holdsDataFolder);

    QSet<QString> roots;
    for (qsizetype i = 0; i < drives.size(); ++i) {
        EXPECT_FALSE(roots.contains(drives[i].rootPath)) << drives[i].rootPath.toStdString();
        roots.insert(drives[i].rootPath);
        EXPECT_EQ(drives[i].holdsDataFolder, i == 0);
        EXPECT_TRUE(drives[i].label.startsWith(drives[i].rootPath)) << drives[i].label.toStdString();
        // The first entry is exempt, since the data folder's volume is expected there whatever its
        // type.
        if (i > 0) {
            EXPECT_FALSE(
                IsPseudoVolume(QStorageInfo(drives[i].rootPath).fileSystemType(), drives[i].rootPath));
        }
    }
}

} // namespace
} // namespace cs
