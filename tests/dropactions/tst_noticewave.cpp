/*
 * Checks that the built-in notice chime is a complete, audible PCM WAV of under a second, and that
 * noticewave::ensure writes it only at the default path and only when no file is there. init makes
 * sure the program folder exists before each test.
 */
#include "DataPaths.h"
#include "NoticeWave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace zentalo;

// The program's own notice sound: a WAV file a player accepts, written only
// where the default setting points and only when it is missing.
class TestNoticeWave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(paths::ensureProgramDir()); }

    void chimeIsAWholePcmWave() {
        const QByteArray wav = noticewave::chime();
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out the 8 bytes of "RIFF" and of the size field itself.
        QCOMPARE(u32(4), quint32(wav.size() - 8));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(u16(20), quint16(1)); // PCM
        const quint16 channels = u16(22);
        const quint32 rate = u32(24);
        const quint16 bits = u16(34);
        // Byte rate is rate × channels × bits / 8, e.g. 44100 × 1 × 16 / 8 = 88200.
        QCOMPARE(u32(28), rate * channels * bits / 8);
        QCOMPARE(u16(32), quint16(channels * bits / 8));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        // The data chunk must follow a 16-byte fmt chunk at offset 36, so the samples start at
        // byte 44.
        QCOMPARE(u32(40), quint32(wav.size() - 44));
        // Short, and not silence.
        const double seconds = double(u32(40)) / u32(28);
        QVERIFY(seconds > 0.1 && seconds < 1.0);
        qint16 loudest = 0;
        // Reads the samples as 16-bit little-endian values and keeps the largest magnitude.
        for (int at = 44; at + 1 < wav.size(); at += 2)
            loudest =
                std::max<qint16>(loudest, qAbs(qFromLittleEndian<qint16>(wav.constData() + at)));
        QVERIFY(loudest > 8000);
    }

    // Only the default file is drawn, and never over a file that is there.
    void ensure_data() {
        QTest::addColumn<bool>("defaultPath");
        QTest::addColumn<QByteArray>("before"); // empty: no file
        QTest::addColumn<bool>("written");
        QTest::newRow("default, missing") << true << QByteArray() << true;
        QTest::newRow("default, the user's own sound") << true << QByteArray("mine") << false;
        QTest::newRow("another path, missing") << false << QByteArray() << false;
    }
    void ensure() {
        QFETCH(bool, defaultPath);
        QFETCH(QByteArray, before);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = defaultPath ? noticewave::defaultPath() : dir.filePath("001.WAV");
        // The default path is shared between rows, so a file from an earlier row is removed first.
        QFile::remove(path);
        if (!before.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        // ensure must return true also when it leaves an existing file alone.
        QVERIFY(noticewave::ensure(path));
        QFile file(path);
        // A file that was never written reads as empty, which matches the "another path, missing"
        // row.
        const QByteArray after = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        QCOMPARE(after, written ? noticewave::chime() : before);
    }
};

QTEST_MAIN(TestNoticeWave)
#include "tst_noticewave.moc"
