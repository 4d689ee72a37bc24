#pragma once

#include "Disks.h"

namespace zentalo {

// The disks of /proc/self/mountinfo: every file system mounted from a block
// device under /dev, with its space from statvfs(3).
//
// Left out: what lives in memory or the kernel (tmpfs, proc, sysfs, cgroup),
// a container's overlay, and squashfs images (snap packages and live
// systems, read-only and always full). A file system mounted more than once
// (bind mounts of a folder or file, as containers and sandboxes make them,
// btrfs subvolumes of one pool) has one space, so it is listed once, at its
// first mount.
class MountinfoDisks : public Disks {
public:
    explicit MountinfoDisks(QString mountinfoPath = QStringLiteral("/proc/self/mountinfo"));

    QList<Disk> disks() const override;

private:
    QString m_mountinfoPath;
};

} // namespace zentalo
