#include "QtSound.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtTest>

using namespace zentalo;

// The Qt Multimedia backend where there is nothing to play on: the build
// and test machines have no sound device and the tests no X server.
class TestQtSound : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void silentWithoutDevice_data() {
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("existing file") << true;
        QTest::newRow("missing file") << false;
    }
    void silentWithoutDevice() {
        QFETCH(bool, fileExists);
        if (!QMediaDevices::audioOutputs().isEmpty())
            QSKIP("this machine has an audio device");
        QTemporaryDir dir;
        const QString path = dir.filePath("a.wav");
        if (fileExists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("RIFF\0\0\0\0WAVE", 12));
        }
        QtSound sound;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!sound.playFile(path));
        QVERIFY(timer.elapsed() < 1000);
    }

    // The offscreen platform has no X server and so no bell.
    void beepWithoutDisplay() {
        QtSound sound;
        QVERIFY(!sound.beep());
    }
};

QTEST_MAIN(TestQtSound)
#include "tst_qtsound.moc"
