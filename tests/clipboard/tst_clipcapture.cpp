/*
 * Checks the capture step of the clipboard history. From the clipboard text, the window title, the
 * moment, the options and the current history, capture works out whether to record, the entry, its
 * slot, how many old rows to drop from the bottom, the byte size, the size icon and the list line.
 * The byte count, size icon, newline marks and limited replacement are also checked on their own.
 * The options are read from a settings store with defaults and range limits.
 */
#include "ClipCapture.h"
#include "ClipKeys.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;
using namespace zentalo::clipcapture;

namespace {

// The 600 ms show that the stamp is cut, not rounded, to 14:03:07.
const QDateTime kNow(QDate(2002, 6, 25), QTime(14, 3, 7, 600));

// A history of `rows` entries in slots 0 .. rows-1, the last capture on top.
History historyOf(int rows, const QString& last = {}) {
    // Slots 0 to rows-1 are filled, so the lowest free slot, and thus the expected one, is rows.
    History h;
    h.lastClipText = last;
    for (int i = 0; i < rows; ++i)
        h.slotTable.append(
            {QStringLiteral("entry %1").arg(i), QStringLiteral("stamp"), QStringLiteral("source")});
    h.rows = rows;
    return h;
}

// Only the size limit and GetNum are set; other fields keep the Settings defaults.
Settings settingsOf(bool sizeLimit, int getNum = 15) {
    Settings s;
    s.sizeLimit = sizeLimit;
    s.getNum = getNum;
    return s;
}

QString withNul(const QString& before, const QString& after) {
    return before + QChar(0) + after;
}

// For 2 it gives L0, CR LF, L1, CR LF, L2: the number of breaks asked for, each line named by its
// number, so a tail shows where marking stopped.
QString crlfLines(int breaks) {
    QString text = QStringLiteral("L0");
    for (int i = 1; i <= breaks; ++i)
        text += QStringLiteral("\r\nL%1").arg(i);
    return text;
}

} // namespace

class TestClipCapture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whether a look records, by text, the last known text, the size limit
    // and the number of rows against GetNum.
    void decision_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("sizeLimit");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("getNum");
        QTest::addColumn<bool>("record");
        QTest::addColumn<int>("drop");

        const QString a = QStringLiteral("A");
        QTest::newRow("new text") << a << QString() << true << 0 << 15 << true << 0;
        QTest::newRow("same text twice") << a << a << true << 1 << 15 << false << 0;
        QTest::newRow("A again after B")
            << a << QStringLiteral("B") << true << 2 << 15 << true << 0;
        // The comparison with the last text is case-sensitive, so A after a is recorded.
        QTest::newRow("differs only in case")
            << a << QStringLiteral("a") << true << 1 << 15 << true << 0;
        // An empty clipboard, or one whose text begins with NUL and so cuts to nothing, is never
        // recorded.
        QTest::newRow("empty clipboard") << QString() << a << true << 1 << 15 << false << 0;
        QTest::newRow("NUL first")
            << withNul({}, QStringLiteral("abc")) << a << true << 1 << 15 << false << 0;

        const QString limit(500000, u'x');
        const QString over(500001, u'x');
        // The limit is 500000 bytes inclusive: 500000 is taken, and 500001 is not unless the limit
        // is off.
        QTest::newRow("500000 bytes, limit on") << limit << a << true << 1 << 15 << true << 0;
        QTest::newRow("500001 bytes, limit on") << over << a << true << 1 << 15 << false << 0;
        QTest::newRow("500001 bytes, limit off") << over << a << false << 1 << 15 << true << 0;
        // Full-width characters count twice against the limit.
        QTest::newRow("250000 full-width, limit on")
            << QString(250000, u'あ') << a << true << 1 << 15 << true << 0;
        QTest::newRow("250001 full-width, limit on")
            << QString(250001, u'あ') << a << true << 1 << 15 << false << 0;
        // The limit is checked before the comparison: a text over it is
        // never taken, even when it differs from the last one.
        QTest::newRow("over the limit equal to last")
            << over << over << false << 1 << 15 << false << 0;

        QTest::newRow("one below GetNum") << a << QString() << true << 14 << 15 << true << 0;
        // With the rows already at GetNum, capture drops rows - GetNum + 1 from the bottom: 15
        // rows with GetNum 15 drop 1, and 12 rows with GetNum 5 drop 8, leaving room for the new
        // entry.
        QTest::newRow("GetNum reached") << a << QString() << true << 15 << 15 << true << 1;
        QTest::newRow("GetNum 2, third capture") << a << QString() << true << 2 << 2 << true << 1;
        QTest::newRow("more rows than GetNum") << a << QString() << true << 12 << 5 << true << 8;
    }
    void decision() {
        QFETCH(QString, text);
        QFETCH(QString, last);
        QFETCH(bool, sizeLimit);
        QFETCH(int, rows);
        QFETCH(int, getNum);
        QFETCH(bool, record);
        QFETCH(int, drop);

        const Result r = capture(text, QStringLiteral("メモ帳"), kNow,
                                 settingsOf(sizeLimit, getNum), historyOf(rows, last));
        QCOMPARE(r.record, record);
        // bytes is given whether or not the text is recorded; indexOf returns -1 when there is no
        // NUL, and left(-1) gives the whole string.
        QCOMPARE(r.bytes, clipcapture::byteSize(text.left(text.indexOf(QChar(0)))));
        if (record) {
            QCOMPARE(r.entry.text, text);
            QCOMPARE(r.slot, rows);
            QCOMPARE(r.dropFromBottom, drop);
        } else {
            // Not recording shows as slot -1 and an empty entry.
            QCOMPARE(r.slot, -1);
            QVERIFY(r.entry.text.isEmpty());
        }
    }

    // The recorded entry: stamp of the moment cut to the second, source from
    // the title, the text kept exactly whatever its characters.
    void entry_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("source");
        QTest::addColumn<qsizetype>("bytes");

        QTest::newRow("ascii") << QStringLiteral("hello") << QStringLiteral("Editor")
                               << QStringLiteral("hello") << QStringLiteral("Editor")
                               << qsizetype(5);
        // Kanji count 2 bytes and half-width katakana 1: 2 + 2 + 1 + 1 = 6.
        QTest::newRow("japanese, half-width kana")
            << QStringLiteral("日本ｶﾅ") << QStringLiteral("メモ帳") << QStringLiteral("日本ｶﾅ")
            << QStringLiteral("メモ帳") << qsizetype(6);
        // A character outside the BMP counts 2 like any double-byte character: o, k and the space
        // 3, the two emoji 2 each, ! 1, total 8.
        QTest::newRow("emoji") << QStringLiteral("ok 👍🏽!") << QStringLiteral("chat")
                               << QStringLiteral("ok 👍🏽!") << QStringLiteral("chat")
                               << qsizetype(8);
        // Characters the Japanese code page lacks still count 2 each and are kept as they are: 7
        // such characters × 2 plus 3 spaces = 17.
        QTest::newRow("outside CP932")
            << QStringLiteral("𠮷野家 한국 € é") << QStringLiteral("x")
            << QStringLiteral("𠮷野家 한국 € é") << QStringLiteral("x") << qsizetype(17);
        QTest::newRow("NUL inside cuts the text")
            << withNul(QStringLiteral("abc"), QStringLiteral("def")) << QStringLiteral("x")
            << QStringLiteral("abc") << QStringLiteral("x") << qsizetype(3);
        QTest::newRow("empty title") << QStringLiteral("t") << QString() << QStringLiteral("t")
                                     << QStringLiteral("不　明") << qsizetype(1);
        QTest::newRow("title cut at NUL")
            << QStringLiteral("t") << withNul(QStringLiteral("Term"), QStringLiteral("junk"))
            << QStringLiteral("t") << QStringLiteral("Term") << qsizetype(1);
        QTest::newRow("title only NUL")
            << QStringLiteral("t") << withNul({}, QStringLiteral("x")) << QStringLiteral("t")
            << QStringLiteral("不　明") << qsizetype(1);
    }
    void entry() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, expectedText);
        QFETCH(QString, source);
        QFETCH(qsizetype, bytes);

        const Result r = capture(text, title, kNow, Settings{}, History{});
        QVERIFY(r.record);
        QCOMPARE(r.entry.text, expectedText);
        // The weekday is written in Japanese here, whatever the title or text.
        QCOMPARE(r.entry.stamp, QStringLiteral("02/06/25(火) 14:03:07"));
        QCOMPARE(r.entry.source, source);
        QCOMPARE(r.bytes, bytes);
        // Every text here is between 1 and 1000000 bytes, hence the Text icon.
        QCOMPARE(r.icon, SizeIcon::Text);
    }

    // A text seen while it is the last one is not taken again once NUL-cut:
    // the cut text is what LastClipText holds after the first capture.
    void nulTextNotTakenTwice() {
        const QString text = withNul(QStringLiteral("abc"), QStringLiteral("def"));
        const Result first = capture(text, {}, kNow, Settings{}, History{});
        QVERIFY(first.record);
        History h = historyOf(1, first.entry.text);
        QVERIFY(!capture(text, {}, kNow, Settings{}, h).record);
    }

    // The Japanese byte rule at the edges of the half-width ranges.
    void byteSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("bytes");
        QTest::newRow("U+007F") << QString(QChar(0x7F)) << qsizetype(1);
        QTest::newRow("U+0080") << QString(QChar(0x80)) << qsizetype(2);
        QTest::newRow("U+FF60") << QString(QChar(0xFF60)) << qsizetype(2);
        // U+FF61 to U+FF9F, the half-width katakana, count one byte; the code points on either
        // side count two.
        QTest::newRow("U+FF61") << QString(QChar(0xFF61)) << qsizetype(1);
        QTest::newRow("U+FF9F") << QString(QChar(0xFF9F)) << qsizetype(1);
        QTest::newRow("U+FFA0") << QString(QChar(0xFFA0)) << qsizetype(2);
        QTest::newRow("emoji") << QStringLiteral("😀") << qsizetype(2);
        // The code page keeps the yen sign and the overline in one byte.
        QTest::newRow("yen sign") << QStringLiteral("¥100") << qsizetype(4);
        QTest::newRow("overline") << QString(QChar(0x203E)) << qsizetype(1);
        QTest::newRow("fullwidth yen") << QString(QChar(0xFFE5)) << qsizetype(2);
        // A lone surrogate counts 2, the same as a full pair.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << qsizetype(2);
        // CR LF is two single-byte characters.
        QTest::newRow("CR LF") << QStringLiteral("\r\n") << qsizetype(2);
    }
    void byteSize() {
        QFETCH(QString, text);
        QFETCH(qsizetype, bytes);
        QCOMPARE(clipcapture::byteSize(text), bytes);
    }

    // The lowest free slot, and none when all 101 are taken.
    void slot_data() {
        QTest::addColumn<QList<int>>("taken");
        QTest::addColumn<int>("slot");
        QTest::newRow("empty table") << QList<int>{} << 0;
        QTest::newRow("gap at 1") << QList<int>{0, 2, 3} << 1;
        QTest::newRow("first freed") << QList<int>{1, 2} << 0;
        QList<int> all;
        for (int i = 0; i < kSlotCount; ++i)
            all.append(i);
        QTest::newRow("table full") << all << -1;
    }
    void slot() {
        QFETCH(QList<int>, taken);
        QFETCH(int, slot);
        History h;
        // Entries with an empty text count as free slots, so only the listed indices are taken.
        h.slotTable.resize(kSlotCount);
        for (int i : taken)
            h.slotTable[i].text = QStringLiteral("e%1").arg(i);
        h.rows = int(taken.size());
        // GetNum is set to 100, the largest the options allow, as the settings rows below show.
        const Result r = capture(QStringLiteral("new"), {}, kNow, settingsOf(true, 100), h);
        QCOMPARE(r.slot, slot);
        // A full table means nothing is recorded.
        QCOMPARE(r.record, slot >= 0);
    }

    // The size icon by class, shown whether or not the text is recorded.
    void sizeIcon_data() {
        QTest::addColumn<qsizetype>("bytes");
        QTest::addColumn<SizeIcon>("icon");
        // Thresholds are inclusive: up to 1000000 bytes is Text, up to 2000000 is Large, and
        // beyond that is VeryLarge; zero alone is Empty.
        QTest::newRow("0") << qsizetype(0) << SizeIcon::Empty;
        QTest::newRow("1") << qsizetype(1) << SizeIcon::Text;
        QTest::newRow("1000000") << qsizetype(1000000) << SizeIcon::Text;
        QTest::newRow("1000001") << qsizetype(1000001) << SizeIcon::Large;
        QTest::newRow("2000000") << qsizetype(2000000) << SizeIcon::Large;
        QTest::newRow("2000001") << qsizetype(2000001) << SizeIcon::VeryLarge;
    }
    void sizeIcon() {
        QFETCH(qsizetype, bytes);
        QFETCH(SizeIcon, icon);
        QCOMPARE(clipcapture::sizeIcon(bytes), icon);
        // A text of x characters has exactly as many bytes as characters, so the icon from capture
        // is checked against the same count; it is recorded only between 1 and the size limit.
        const Result r = capture(QString(bytes, u'x'), {}, kNow, settingsOf(true), History{});
        QCOMPARE(r.icon, icon);
        QCOMPARE(r.record, bytes > 0 && bytes <= kSizeLimit);
    }

    // The list line: 38 line breaks become marks (5 for texts over 1000000
    // bytes), later ones stay as they are.
    void listLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("marks");
        QTest::addColumn<QString>("tail");

        QTest::newRow("no break") << QStringLiteral("abc") << 0 << QStringLiteral("abc");
        // With exactly 38 breaks every break is marked, the last one just before L38.
        QTest::newRow("38 breaks") << crlfLines(38) << 38 << QStringLiteral("(改)L38");
        // With 40 breaks, the 39th and 40th stay as CR LF.
        QTest::newRow("40 breaks") << crlfLines(40) << 38 << QStringLiteral("L38\r\nL39\r\nL40");
        // LF alone, CR alone and CR LF each count as one break.
        QTest::newRow("LF and lone CR")
            << QStringLiteral("a\nb\rc\r\nd") << 3 << QStringLiteral("a(改)b(改)c(改)d");
        // CR CR LF is a lone CR followed by a CR LF: two breaks, two marks.
        QTest::newRow("CR CR LF") << QStringLiteral("a\r\r\nb") << 2
                                  << QStringLiteral("a(改)(改)b");
        QString large = crlfLines(10) + QString(1000000, u'x');
        // Over 1000000 bytes only the first 5 of the 10 breaks are marked, so the break after L5
        // stays.
        QTest::newRow("over 1000000 bytes") << large << 5 << QStringLiteral("L4(改)L5\r\nL6\r\n");
        QString atLimit = crlfLines(10);
        // The x padding brings the byte size to exactly 1000000, which is not over the line, so
        // all 10 breaks are marked.
        atLimit += QString(1000000 - clipcapture::byteSize(atLimit), u'x');
        QTest::newRow("exactly 1000000 bytes") << atLimit << 10 << QStringLiteral("L9(改)L10x");
    }
    void listLine() {
        QFETCH(QString, text);
        QFETCH(int, marks);
        QFETCH(QString, tail);
        // The size limit is off, so the million-byte rows are recorded.
        const Result r = capture(text, {}, kNow, settingsOf(false), History{});
        QVERIFY(r.record);
        QCOMPARE(r.entry.text, text); // the entry keeps its breaks
        // (改) is the mark of a default Settings, so counting it counts the marks.
        QCOMPARE(r.line.count(QStringLiteral("(改)")), marks);
        QVERIFY2(r.line.contains(tail), qPrintable(r.line.left(80)));
    }

    void marks_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("mark");
        QTest::newRow("1") << 1 << QStringLiteral("(改)");
        QTest::newRow("5") << 5 << QStringLiteral("\u2018改\u2019");
        QTest::newRow("6") << 6 << QStringLiteral("\"改\"");
        QTest::newRow("11") << 11 << QStringLiteral("\u301D改\u301F");
        QTest::newRow("12") << 12 << QStringLiteral("\u3007");
        QTest::newRow("35") << 35 << QStringLiteral("\uFF0D");
        QTest::newRow("47") << 47 << QStringLiteral("\uFFE3");
        QTest::newRow("50") << 50 << QStringLiteral("\uFF3C");
        QTest::newRow("51") << 51 << QStringLiteral("\uFF5E");
        QTest::newRow("52") << 52 << QStringLiteral("\u2225");
        QTest::newRow("53") << 53 << QStringLiteral("\uFF5C");
        QTest::newRow("66") << 66 << QStringLiteral("¶");
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("67") << 67 << QString();
    }
    void marks() {
        QFETCH(int, index);
        QFETCH(QString, mark);
        // Indexes 1 to 66 each give a mark; 0 and 67, outside that range, give an empty string.
        QCOMPARE(newLineMark(index), mark);
    }

    void replaceLimited_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("count");
        QTest::newRow("all") << "a-b-c"
                             << "-"
                             << "+" << 38 << "a+b+c" << 2;
        // A maximum of 2 stops after the second dash, leaving the third.
        QTest::newRow("limited") << "a-b-c-d"
                                 << "-"
                                 << "+" << 2 << "a+b+c-d" << 2;
        // A maximum of 0 is taken as 30000.
        QTest::newRow("0 means 30000") << "a-b"
                                       << "-"
                                       << "+" << 0 << "a+b" << 1;
        // An empty find replaces nothing and returns 0.
        QTest::newRow("empty find") << "abc"
                                    << ""
                                    << "+" << 5 << "abc" << 0;
        // The search goes on after the replacement, not inside it.
        QTest::newRow("replacement holds find") << "aa"
                                                << "a"
                                                << "aa" << 5 << "aaaa" << 2;
        // Matching is case-sensitive: only the capital A is replaced.
        QTest::newRow("case-sensitive") << "aAa"
                                        << "A"
                                        << "b" << 5 << "aba" << 1;
    }
    void replaceLimited() {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(int, maximum);
        QFETCH(QString, result);
        QFETCH(int, count);
        // The text is changed in place, and the number of replacements is returned.
        QCOMPARE(clipcapture::replaceLimited(text, find, replacement, maximum), count);
        QCOMPARE(text, result);
    }

    // The options as stored: absent keys read as defaults, out-of-range
    // values are brought into range, unreadable ones read as defaults.
    void settings_data() {
        QTest::addColumn<QString>("getSize");
        QTest::addColumn<QString>("getNum");
        QTest::addColumn<QString>("newLine");
        QTest::addColumn<bool>("sizeLimit");
        QTest::addColumn<int>("num");
        QTest::addColumn<QString>("mark");
        const QString absent;
        // With no keys written, the size limit is on, GetNum is 15 and the mark is (改).
        QTest::newRow("absent") << absent << absent << absent << true << 15
                                << QStringLiteral("(改)");
        // GetSize 0 turns the limit on and any other readable value turns it off; NewLine picks
        // the mark by its index.
        QTest::newRow("set") << "0"
                             << "40"
                             << "28" << true << 40 << QStringLiteral("→");
        QTest::newRow("no limit") << "3"
                                  << "2"
                                  << "6" << false << 2 << QStringLiteral("\"改\"");
        QTest::newRow("other GetSize") << "1"
                                       << "100"
                                       << "66" << false << 100 << QStringLiteral("¶");
        // GetNum is kept within 2 to 100, so 500 becomes 100 and 1 becomes 2; a NewLine outside 1
        // to 66 gives no mark rather than the default.
        QTest::newRow("out of range") << "0"
                                      << "500"
                                      << "0" << true << 100 << QString();
        QTest::newRow("below range") << "0"
                                     << "1"
                                     << "67" << true << 2 << QString();
        // Text that cannot be read falls back to each default, the empty NewLine included.
        QTest::newRow("unreadable") << "x"
                                    << "many"
                                    << "" << true << 15 << QStringLiteral("(改)");
    }
    void settings() {
        QFETCH(QString, getSize);
        QFETCH(QString, getNum);
        QFETCH(QString, newLine);
        QFETCH(bool, sizeLimit);
        QFETCH(int, num);
        QFETCH(QString, mark);

        test::TempXdg xdg;
        auto store = SettingsStore::open(xdg.configHome() + QStringLiteral("/s.sqlite3"));
        const auto put = [&](QLatin1StringView key, const QString& value) {
            // Only the null absent value skips the write; an empty string from "" is stored as an
            // empty value.
            if (!value.isNull())
                store->write(sections::ClipBord, key, value);
        };
        put(clipkeys::GetSize, getSize);
        put(clipkeys::GetNum, getNum);
        put(clipkeys::NewLine, newLine);

        // read takes the options from the ClipBord section, by the rules the rows above show.
        const Settings s = Settings::read(*store);
        QCOMPARE(s.sizeLimit, sizeLimit);
        QCOMPARE(s.getNum, num);
        QCOMPARE(s.newLineMark, mark);
    }
};

QTEST_GUILESS_MAIN(TestClipCapture)
#include "tst_clipcapture.moc"
