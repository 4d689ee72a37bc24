#include "RunComment.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QtTest>

using namespace zentalo;

namespace {
using Values = QList<QPair<QString, QString>>; // "Section/Key", value
// Both are std::nullopt; the two names only make each row say which argument is missing.
const std::optional<QString> kNoName;
const std::optional<QString> kNotLoaded;
} // namespace

class TestRunComment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void text_data();
    void text();
};

void TestRunComment::text_data() {
    QTest::addColumn<Values>("stored");
    QTest::addColumn<std::optional<QString>>("userName");
    QTest::addColumn<std::optional<QString>>("windowText");
    QTest::addColumn<QString>("expected");

    const Values comment{{"Comment/KIDOU_Comment_Text", "stored comment"}};
    const Values nameMode{{"Settings/GetUserName", "1"},
                          {"Comment/KIDOU_Comment_Text", "stored comment"}};
    const std::optional<QString> alice(QStringLiteral("alice"));
    const std::optional<QString> typed(QStringLiteral("typed now"));

    QTest::newRow("empty store") << Values{} << alice << kNotLoaded << QString();
    QTest::newRow("window not loaded: the stored comment")
        << comment << alice << kNotLoaded << "stored comment";
    QTest::newRow("window loaded: its input box, not the store")
        << comment << alice << typed << "typed now";
    // A loaded window holding an empty string still beats the stored comment.
    QTest::newRow("window loaded and emptied")
        << comment << alice << std::optional<QString>(QString()) << QString();
    QTest::newRow("write switch 1: nothing")
        << (comment + Values{{"Settings/KIDOU_CommentWrightFlag", "1"}}) << alice << typed
        << QString();
    QTest::newRow("write switch 1 beats user-name mode")
        << (nameMode + Values{{"Settings/KIDOU_CommentWrightFlag", "1"}}) << alice << kNotLoaded
        << QString();
    QTest::newRow("user-name mode, window never opened")
        << nameMode << alice << kNotLoaded << "alice";
    QTest::newRow("user-name mode beats the window's text")
        << nameMode << alice << typed << "alice";
    QTest::newRow("user-name mode, no name") << nameMode << kNoName << kNotLoaded << "不　　明";
    QTest::newRow("user-name mode, empty name")
        << nameMode << std::optional<QString>(QString()) << kNotLoaded << "不　　明";
    QTest::newRow("user-name flag other than 1: comment mode")
        << (comment + Values{{"Settings/GetUserName", "2"}}) << alice << kNotLoaded
        << "stored comment";
    QTest::newRow("unreadable switches count as 0")
        << (comment +
            Values{{"Settings/GetUserName", "x"}, {"Settings/KIDOU_CommentWrightFlag", "x"}})
        << alice << kNotLoaded << "stored comment";
}

void TestRunComment::text() {
    QFETCH(Values, stored);
    QFETCH(std::optional<QString>, userName);
    QFETCH(std::optional<QString>, windowText);
    QFETCH(QString, expected);

    // Each row builds its own temporary folders and store, so no row sees another row's values.
    test::TempXdg xdg;
    auto store = SettingsStore::open(xdg.configHome() + QStringLiteral("/settings.sqlite3"));
    // The section is the part before the first slash and the key is everything after it.
    for (const auto& [where, value] : stored)
        store->write(where.section(QLatin1Char('/'), 0, 0), where.section(QLatin1Char('/'), 1),
                     value);

    QCOMPARE(runComment(*store, userName, windowText), expected);
}

QTEST_GUILESS_MAIN(TestRunComment)
#include "tst_runcomment.moc"
