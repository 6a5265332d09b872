#pragma once
// The drives offered by the file windows' drive list. Linux has no drive letters, so every mounted
// volume that holds real files stands for a drive. The volume holding the program's data folder plays
// the part of drive "c:": choosing it leads to the data folder, choosing any other leads to its root.

#include <QByteArray>
#include <QList>
#include <QString>

namespace cs {

struct Drive {
    QString rootPath;
    QString label;
    bool holdsDataFolder = false;
};

// Kernel and memory file systems (proc, sysfs, cgroups, ...) and mounts under /proc, /sys, /dev and
// /run hold no user files and are not offered.
bool IsPseudoVolume(const QByteArray& fileSystemType, const QString& rootPath);

// The data folder's volume first, then the other volumes in mount order, each root listed once.
QList<Drive> ListDrives(const QString& dataFolder);

} // namespace cs
