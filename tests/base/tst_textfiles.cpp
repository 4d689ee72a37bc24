#include "TextFiles.h"

#include <QtTest>

using namespace zentalo;

// Reading the record files back: what this program writes and what the
// Windows program before it wrote.
class TestTextFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesUtf8AndLegacyCp932_data();
    void decodesUtf8AndLegacyCp932();
};

void TestTextFiles::decodesUtf8AndLegacyCp932_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString line = QStringLiteral("02/06/25(火) 09:05:00  稼動時間 ｶﾀｶﾅ ～");
    QTest::newRow("utf-8") << line.toUtf8() << line;
    QTest::newRow("utf-8 with byte order mark")
        << QByteArray("\xEF\xBB\xBF") + line.toUtf8() << line;
    // "稼動" and "～" in the Japanese code page, as Windows wrote them.
    QTest::newRow("cp932") << QByteArray("\x89\xD2\x93\xAE \x81\x60 \xB6\xC0")
                           << QStringLiteral("稼動 ～ ｶﾀ");
    QTest::newRow("cp932 backslash byte in a double-byte character")
        << QByteArray("\x95\x5C\x8E\xA6") << QStringLiteral("表示");
    // A last byte that opens a UTF-8 sequence: read as UTF-8 piece by piece
    // it would wait for the rest and vanish. In CP932 it is a half-width
    // katakana, or a lead byte with nothing after it (the code page's
    // substitute, so the reader still sees that something was there).
    QTest::newRow("cp932 ending in a half-width katakana")
        << QByteArray("end \xC3") << QStringLiteral("end ﾃ");
    QTest::newRow("cp932 ending in a lone lead byte")
        << QByteArray("end \xE3") << QStringLiteral("end ") + QChar(0x1A);
}

void TestTextFiles::decodesUtf8AndLegacyCp932() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(TextFiles::decode(bytes), text);
}

QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
