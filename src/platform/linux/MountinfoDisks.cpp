#include "MountinfoDisks.h"

#include <QFile>
#include <QSet>
#include <sys/statvfs.h>
#include <utility>

namespace zentalo {

namespace {

// Fields of mountinfo escape blank, tab, newline and backslash as \ooo
// (octal); a mount point "/media/u/USB DISK" reads /media/u/USB\040DISK.
// The bytes are the kernel's, UTF-8 on this desktop.
QString unescape(const QByteArray& field) {
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](qsizetype at) {
            return at < field.size() && field[at] >= '0' && field[at] <= '7';
        };
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            bytes += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                          (field[i + 3] - '0'));
            i += 3;
        } else {
            bytes += field[i];
        }
    }
    return QString::fromUtf8(bytes);
}

// Squashfs images are mounted from loop devices under /dev too, but they are
// packages, not disks.
bool onRealDisk(const QByteArray& source, const QByteArray& type) {
    return source.startsWith("/dev/") && type != "squashfs";
}

void measure(Disks::Disk& disk) {
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(disk.mountPoint).constData(), &fs) != 0)
        return;
    const quint64 unit = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
    disk.sizeKnown = true;
    disk.totalBytes = quint64(fs.f_blocks) * unit;
    disk.freeBytes = quint64(fs.f_bavail) * unit;
    disk.usedBytes = (quint64(fs.f_blocks) - quint64(fs.f_bfree)) * unit;
}

} // namespace

MountinfoDisks::MountinfoDisks(QString mountinfoPath)
    : m_mountinfoPath(std::move(mountinfoPath)) {}

QList<Disks::Disk> MountinfoDisks::disks() const {
    QFile file(m_mountinfoPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // procfs reports a size of 0: read to the end, not by size.
    const QList<QByteArray> lines = file.readAll().split('\n');

    QList<Disk> found;
    QSet<QByteArray> devices;
    for (const QByteArray& line : lines) {
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-", 6);
        if (fields.size() < 7 || separator < 0 || separator + 2 >= fields.size())
            continue;
        const QByteArray& type = fields[separator + 1];
        const QByteArray& source = fields[separator + 2];
        if (!onRealDisk(source, type) || devices.contains(fields[2]))
            continue;
        devices.insert(fields[2]);
        Disk disk;
        disk.mountPoint = unescape(fields[4]);
        disk.device = unescape(source);
        disk.fileSystemType = unescape(type);
        measure(disk);
        found.append(disk);
    }
    return found;
}

} // namespace zentalo
