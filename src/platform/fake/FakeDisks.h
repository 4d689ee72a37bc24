#pragma once

#include "Disks.h"

#include <utility>

namespace zentalo {

// The disks the test mounts.
class FakeDisks : public Disks {
public:
    QList<Disk> disks() const override { return m_disks; }
    void setDisks(QList<Disk> disks) { m_disks = std::move(disks); }

private:
    QList<Disk> m_disks;
};

} // namespace zentalo
