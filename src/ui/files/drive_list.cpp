#include "ui/files/drive_list.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

namespace cs {
namespace {

QString LabelFor(const QStorageInfo& volume) {
    const QString root = volume.rootPath();
    const QString name = volume.name();
    return name.isEmpty() || name == root ? root : root + QStringLiteral(" [") + name + QLatin1Char(']');
}

} // namespace

bool IsPseudoVolume(const QByteArray& fileSystemType, const QString& rootPath) {
    static const QSet<QByteArray> kPseudoTypes{
        "proc",   "sysfs",       "devtmpfs", "devpts",          "cgroup",     "cgroup2", "securityfs",
        "pstore", "debugfs",     "tracefs",  "configfs",        "fusectl",    "mqueue",  "hugetlbfs",
        "bpf",    "binfmt_misc", "autofs",   "efivarfs",        "selinuxfs",  "nsfs",    "rpc_pipefs",
        "ramfs",  "nfsd",        "rootfs",   "fuse.gvfsd-fuse", "fuse.portal"};
    if (kPseudoTypes.contains(fileSystemType))
        return true;
    for (const char* system : {"/proc", "/sys", "/dev", "/run"}) {
        const QString prefix = QString::fromLatin1(system);
        if (rootPath == prefix || rootPath.startsWith(prefix + QLatin1Char('/')))
            return true;
    }
    return false;
}

QList<Drive> ListDrives(const QString& dataFolder) {
    QList<Drive> drives;
    QSet<QString> roots;

    const QStorageInfo dataVolume(dataFolder);
    if (dataVolume.isValid()) {
        drives.append({dataVolume.rootPath(), LabelFor(dataVolume), true});
        roots.insert(dataVolume.rootPath());
    }
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // Containers bind single files (such as /etc/hosts) as mounts; only folders are drives.
        if (!volume.isValid() || !volume.isReady() || roots.contains(root) || !QFileInfo(root).isDir() ||
            IsPseudoVolume(volume.fileSystemType(), root))
            continue;
        drives.append({root, LabelFor(volume), false});
        roots.insert(root);
    }
    return drives;
}

} // namespace cs
