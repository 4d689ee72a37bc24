/*
 * Checks the defaults that writeDropDefaults puts into a SettingsStore, and how dropActionOf turns
 * a stored name into a DropAction. Every slot runs against a fresh store in temporary XDG folders,
 * made in init and dropped in cleanup. For the defaults, allDefaults gives the full expected key
 * set, and each data row removes from it, or adds to it, what its presets should leave alone. The
 * store's contents are then compared both ways, and a second write must change nothing.
 * FakeUserFolders supplies the documents and desktop paths, so the real home folder is never read.
 */
#include "DropAction.h"
#include "DropDefaults.h"
#include "FakeUserFolders.h"
#include "SettingsStore.h"
#include "StoreValues.h"
#include "TempXdg.h"

#include <QFileInfo>
#include <QMap>
#include <QtTest>

using namespace zentalo;
using Values = test::StoreValues;

Q_DECLARE_METATYPE(DropTarget)
Q_DECLARE_METATYPE(DropAction)

namespace {

// Everything the function-assignment window writes into an empty store,
// with the documents folder "/home/u/文書" and ProgramDir "/p/".
QMap<QString, QString> allDefaults() {
    // Keys are "section/key", the same form everything() builds from the store, so the two maps
    // can be compared directly.
    QMap<QString, QString> all;
    for (const char* section : {"LeftButton", "RightButton"}) {
        const QString s = QLatin1String(section) + QLatin1Char('/');
        // These keys are written only for the two buttons; the unpacking and packing keys below
        // also go to FileStocker.
        const Values copyMove = {{"Op1", "1"},
                                 {"Op2", "0"},
                                 {"Op3", "1"},
                                 {"Op4", "0"},
                                 {"Op5", "0"},
                                 {"Op6", "1"},
                                 {"Op7", "0"},
                                 {"Op8", "有効"},
                                 {"Op9", "0"},
                                 {"Op10", "1"},
                                 {"Path_Name", "/home/u/文書"},
                                 {"Wave_Name", "/p/001.WAV"}};
        for (const auto& [key, value] : copyMove)
            all.insert(s + key, value);
    }
    for (const char* section : {"FileStocker", "LeftButton", "RightButton"}) {
        const QString s = QLatin1String(section) + QLatin1Char('/');
        // Value i belongs to Thawing_Op(i+1) or Compress_Op(i+1); the lists are zero-based while
        // the key numbers start at 1.
        const QStringList thawing{"1", "0", "1", "0", "0", "0", "1"};
        const QStringList compress{"1", "0", "0", "1", "0", "0", "1"};
        for (int i = 0; i < 7; ++i) {
            all.insert(s + "Thawing_Op" + QString::number(i + 1), thawing[i]);
            all.insert(s + "Compress_Op" + QString::number(i + 1), compress[i]);
        }
        // The check keys do not follow the seven-entry lists: unpacking has two, packing three,
        // and all of them default to "1".
        all.insert(s + "Thawing_Check1", "1");
        all.insert(s + "Thawing_Check2", "1");
        for (int i = 1; i <= 3; ++i)
            all.insert(s + "Compress_Check" + QString::number(i), "1");
    }
    return all;
}

} // namespace

// The defaults the function-assignment window writes: every group of keys
// is written only while all of its keys are missing, per section.
class TestDropDefaults : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that init can build a new pair for every run and cleanup can drop them in
    // a set order.
    std::unique_ptr<test::TempXdg> m_xdg;
    std::unique_ptr<SettingsStore> m_store;

    // Flattens every stored entry into "section/key" form; an entry with the same section and key
    // as an earlier one replaces it.
    QMap<QString, QString> everything() const {
        QMap<QString, QString> all;
        for (const SettingsEntry& e : m_store->list())
            all.insert(e.section + QLatin1Char('/') + e.key, e.value);
        return all;
    }

private Q_SLOTS:
    // A new temporary XDG tree and a store file inside its config folder, so no run sees another
    // run's values.
    void init() {
        m_xdg = std::make_unique<test::TempXdg>();
        m_store = SettingsStore::open(m_xdg->configHome() + QStringLiteral("/s.sqlite3"));
    }
    void cleanup() {
        // The store is released before the temporary folders it lives in.
        m_store.reset();
        m_xdg.reset();
    }

    // `preset` is in the store beforehand; `untouched` are the keys of the
    // groups that must then stay as they are (absent unless preset). Every
    // other default is written, and nothing else.
    void writesMissingGroups_data() {
        QTest::addColumn<Values>("preset");
        QTest::addColumn<QStringList>("untouched");

        // With nothing preset, the untouched list is empty and the whole of allDefaults is
        // expected.
        QTest::newRow("empty store: everything") << Values{} << QStringList{};
        QTest::newRow("same-name choice set on the left")
            << Values{{"LeftButton/Op2", "1"}} << QStringList{"LeftButton/Op1"};
        QTest::newRow("copy/move choice set on the right")
            << Values{{"RightButton/Op4", "1"}} << QStringList{"RightButton/Op3"};
        QTest::newRow("one sound key set") << Values{{"RightButton/Op7", "1"}}
                                           << QStringList{"RightButton/Op5", "RightButton/Op6"};
        // Op8 forms a group on its own, so any non-empty, non-zero text keeps it, and nothing else
        // is left out.
        QTest::newRow("flash switched off") << Values{{"LeftButton/Op8", "無効"}} << QStringList{};
        QTest::newRow("tool tip choice set")
            << Values{{"LeftButton/Op10", "1"}} << QStringList{"LeftButton/Op9"};
        // An empty text or "0" counts as missing, so these groups are written, and their presets
        // are replaced by the defaults.
        QTest::newRow("explicit zeros and empty texts count as missing")
            << Values{{"LeftButton/Op1", "0"}, {"LeftButton/Op2", ""}, {"RightButton/Op8", ""}}
            << QStringList{};
        // A non-numeric text is not "0", so it counts as set: the sound group keeps "abc" and gets
        // no Op6 or Op7.
        QTest::newRow("a text that is no number keeps its group")
            << Values{{"LeftButton/Op5", "abc"}} << QStringList{"LeftButton/Op6", "LeftButton/Op7"};
        QTest::newRow("own folder and sound kept")
            << Values{{"RightButton/Path_Name", "/data/受信"}, {"LeftButton/Wave_Name", "/s/a.wav"}}
            << QStringList{};
        QTest::newRow("unpacking set up on the window")
            << Values{{"FileStocker/Thawing_Op2", "1"}}
            << QStringList{"FileStocker/Thawing_Op1",    "FileStocker/Thawing_Op3",
                           "FileStocker/Thawing_Op4",    "FileStocker/Thawing_Op5",
                           "FileStocker/Thawing_Op6",    "FileStocker/Thawing_Op7",
                           "FileStocker/Thawing_Check1", "FileStocker/Thawing_Check2"};
        QTest::newRow("packing method set on the right")
            << Values{{"RightButton/Compress_Op3", "1"}}
            << QStringList{"RightButton/Compress_Op1",    "RightButton/Compress_Op2",
                           "RightButton/Compress_Op4",    "RightButton/Compress_Op5",
                           "RightButton/Compress_Op6",    "RightButton/Compress_Op7",
                           "RightButton/Compress_Check1", "RightButton/Compress_Check2",
                           "RightButton/Compress_Check3"};
        // Both presets are "0", so they count as missing; both groups are written and the two keys
        // become "1".
        QTest::newRow("only the group's condition keys count")
            << Values{{"LeftButton/Thawing_Op3", "0"}, {"LeftButton/Compress_Check1", "0"}}
            << QStringList{};
    }
    void writesMissingGroups() {
        QFETCH(Values, preset);
        QFETCH(QStringList, untouched);
        test::writeValues(*m_store, preset);
        // The documents folder given here is the one that allDefaults expects in Path_Name.
        const FakeUserFolders folders(QStringLiteral("/home/u/文書"), QStringLiteral("/home/u/机"));
        dropdefaults::writeDropDefaults(*m_store, QStringLiteral("/p/"), folders);

        QMap<QString, QString> expected = allDefaults();
        for (const QString& key : untouched)
            expected.remove(key);
        // Worked case: LeftButton/Op5 = "abc" is expected, but is not in untouched and is not
        // empty or "0", so groupWritten is false and "abc" stays expected. LeftButton/Op1 = "0"
        // gives true, so the default "1" stays instead.
        for (const auto& [where, value] : preset) {
            // A preset key of a written group is overwritten by the group.
            const bool groupWritten = expected.contains(where) && !untouched.contains(where) &&
                                      (value.isEmpty() || value == QLatin1String("0"));
            if (!groupWritten)
                expected.insert(where, value);
        }
        const QMap<QString, QString> actual = everything();
        // A key that is absent reads as "<absent>", which no default equals, so a missing key
        // fails here.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(actual.value(it.key(), QStringLiteral("<absent>")) == it.value(),
                     qPrintable(it.key() + QLatin1String(" = ") + actual.value(it.key())));
        // The reverse check: any key in the store that is not expected counts as an extra write.
        for (auto it = actual.cbegin(); it != actual.cend(); ++it)
            QVERIFY2(expected.contains(it.key()), qPrintable(it.key() + QLatin1String(" written")));

        // A second opening finds nothing missing and changes nothing.
        dropdefaults::writeDropDefaults(*m_store, QStringLiteral("/p/"), folders);
        // The whole store must equal the snapshot taken after the first write, both in its keys
        // and in their values.
        QCOMPARE(everything(), actual);
    }

    // Without a documents folder both buttons get ProgramDir "MY FILE",
    // made on the spot; the desktop path is the start-up's and stays alone.
    void folderWithoutDocuments() {
        // ProgramDir lies in the temporary data folder, so the folder created as a side effect is
        // removed with it.
        const QString programDir = m_xdg->dataHome() + QStringLiteral("/Windows_ZENTALO/");
        const FakeUserFolders folders(QString(), QStringLiteral("/home/u/机"));
        dropdefaults::writeDropDefaults(*m_store, programDir, folders);
        for (const char* section : {"LeftButton", "RightButton"})
            QCOMPARE(m_store->read(QLatin1String(section), QStringLiteral("Path_Name")),
                     programDir + QStringLiteral("MY FILE"));
        QVERIFY(QFileInfo(programDir + QStringLiteral("MY FILE")).isDir());
        // writeDropDefaults receives the desktop path but must not create a Settings section.
        QVERIFY(!m_store->hasSection(QStringLiteral("Settings")));
    }

    // The stored name to the action, as the window and the drops read it.
    void actionOfStoredValue_data() {
        QTest::addColumn<DropTarget>("target");
        QTest::addColumn<std::optional<QString>>("value"); // nullopt: absent
        QTest::addColumn<DropAction>("action");
        // Short names for the targets; V() is an absent value and V("") is a stored empty text.
        const auto W = DropTarget::Window;
        const auto L = DropTarget::LeftButton;
        const auto R = DropTarget::RightButton;
        using V = std::optional<QString>;
        QTest::newRow("window first start") << W << V("有効") << DropAction::CopyMove;
        QTest::newRow("window copy/move") << W << V("CopyMove") << DropAction::CopyMove;
        QTest::newRow("window dust") << W << V("Dust") << DropAction::Dust;
        QTest::newRow("window thawing") << W << V("Thawing") << DropAction::Thawing;
        QTest::newRow("window compress") << W << V("Compress") << DropAction::Compress;
        QTest::newRow("window no") << W << V("No") << DropAction::None;
        QTest::newRow("window switched off") << W << V("無効") << DropAction::None;
        QTest::newRow("window absent") << W << V() << DropAction::None;
        QTest::newRow("left copy/move") << L << V("CopyMove") << DropAction::CopyMove;
        QTest::newRow("right compress") << R << V("Compress") << DropAction::Compress;
        QTest::newRow("left empty") << L << V("") << DropAction::None;
        // The same text that gives CopyMove for the window gives None for a button.
        QTest::newRow("right 有効 is the window's value only")
            << R << V("有効") << DropAction::None;
        // Names are compared case-sensitively: "dust" does not match "Dust".
        QTest::newRow("case matters") << L << V("dust") << DropAction::None;
        QTest::newRow("unknown") << R << V("Paint") << DropAction::None;
    }
    void actionOfStoredValue() {
        QFETCH(DropTarget, target);
        QFETCH(std::optional<QString>, value);
        QFETCH(DropAction, action);
        // The other targets hold other names, to catch a read of the wrong key.
        test::writeValues(*m_store, {{"FileStocker/Function", "Dust"},
                                     {"LeftButton/Op11", "Dust"},
                                     {"RightButton/Op11", "CopyMove"}});
        // For an absent value nothing is written for the target, so only the other targets'
        // presets are in the store.
        if (value) {
            const bool window = target == DropTarget::Window;
            // The value goes into the section that dropSection returns for the target, under one
            // key for the window and another for the buttons.
            m_store->write(dropSection(target),
                           window ? QStringLiteral("Op11") : QStringLiteral("Function"), *value);
        }
        QCOMPARE(dropActionOf(*m_store, target), action);
    }
};

QTEST_GUILESS_MAIN(TestDropDefaults)
#include "tst_dropdefaults.moc"
