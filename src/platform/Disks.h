#pragma once

#include <QList>
#include <QString>

namespace zentalo {

// The mounted file systems that live on the machine's own disks, with their
// space: what a disk-capacity snapshot lists.
class Disks {
public:
    struct Disk {
        QString mountPoint;
        QString device;
        QString fileSystemType;
        // False when the file system did not answer for its space; the
        // three sizes are 0 then.
        bool sizeKnown = false;
        quint64 totalBytes = 0;
        // What the user may still write (blocks kept for root not counted).
        quint64 freeBytes = 0;
        // What is written (total minus every free block, as df counts it).
        quint64 usedBytes = 0;

        friend bool operator==(const Disk&, const Disk&) = default;
    };

    virtual ~Disks() = default;

    // Asked afresh on every call, in the order the system mounted them;
    // each file system once.
    virtual QList<Disk> disks() const = 0;
};

} // namespace zentalo
