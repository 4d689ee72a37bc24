#include "MountinfoDisks.h"

#include <QStorageInfo>
#include <QtTest>

using namespace zentalo;

class TestMountinfoDisks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsRealDisksOnce();
    void measuresSpace();
    void missingTable();
};

void TestMountinfoDisks::listsRealDisksOnce() {
    const QString table = QFINDTESTDATA("data/mountinfo");
    QVERIFY(!table.isEmpty());
    const QList<Disks::Disk> disks = MountinfoDisks(table).disks();

    // Mount point, device, type. Left out: proc, sysfs, devtmpfs, tmpfs, the
    // snap (squashfs on a loop device), the container's overlay, gvfs, NFS,
    // and the second mounts of /dev/sda2 (a bind of a folder, a bind of the
    // whole) and of the btrfs pool on /dev/sdc1.
    const QList<QStringList> expected{
        {"/", "/dev/sda2", "ext4"},
        {"/boot/efi", "/dev/sda1", "vfat"},
        {"/home", "/dev/nvme0n1p2", "ext4"},
        {"/media/taro/USB DISK", "/dev/sdb1", "vfat"},
        {"/mnt/data", "/dev/sdc1", "btrfs"},
        {"/media/taro/tab\tand\\back", "/dev/sdc2", "ext4"},
        {"/media/taro/Windows", "/dev/sda3", "fuseblk"},
        {"/media/taro/写真", "/dev/sdc3", "ext4"},
    };
    QList<QStringList> seen;
    for (const Disks::Disk& disk : disks)
        seen.append({disk.mountPoint, disk.device, disk.fileSystemType});
    QCOMPARE(seen, expected);
    // The fixture's folders that do not exist here have no size.
    for (const Disks::Disk& disk : disks) {
        QCOMPARE(disk.sizeKnown, QFileInfo::exists(disk.mountPoint));
        if (!disk.sizeKnown)
            QCOMPARE(disk.totalBytes + disk.freeBytes + disk.usedBytes, 0u);
    }
}

void TestMountinfoDisks::measuresSpace() {
    // A table naming this machine's real root file system.
    QTemporaryDir dir;
    const QString table = dir.filePath(QStringLiteral("mountinfo"));
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n");
    file.close();

    const QList<Disks::Disk> disks = MountinfoDisks(table).disks();
    QCOMPARE(disks.size(), 1);
    const Disks::Disk& disk = disks[0];
    const QStorageInfo root(QStringLiteral("/"));
    QVERIFY(disk.sizeKnown);
    QCOMPARE(qint64(disk.totalBytes), root.bytesTotal());
    // Others write to the same disk meanwhile: near, not equal.
    const qint64 slack = 256 * 1024 * 1024;
    QVERIFY(qAbs(qint64(disk.freeBytes) - root.bytesAvailable()) < slack);
    QVERIFY(qAbs(qint64(disk.usedBytes) - (root.bytesTotal() - root.bytesFree())) < slack);
    QVERIFY(disk.usedBytes + disk.freeBytes <= disk.totalBytes);
}

void TestMountinfoDisks::missingTable() {
    QTemporaryDir dir;
    QVERIFY(MountinfoDisks(dir.filePath(QStringLiteral("mountinfo"))).disks().isEmpty());
}

QTEST_GUILESS_MAIN(TestMountinfoDisks)
#include "tst_mountinfodisks.moc"
