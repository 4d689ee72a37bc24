/*
 * Keeps the program's settings in one SQLite table, matched by case-folded section and key names,
 * with the names as first written kept beside them for listing. open and openReadOnly build a
 * store through connect. Each read or write takes a statement that statement() prepares once and
 * caches, binds folded names, steps it and resets it through Reset on the way out. Every SQLite
 * failure goes through fail and throws SettingsError of kind Database, and the typed reads throw
 * Unparsable when vbtext cannot parse the text. Transaction counts nesting in m_transactionDepth
 * so that only the outermost one begins and commits.
 */
#include "SettingsStore.h"

#include "PrivateFiles.h"
#include "VbText.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <type_traits>

namespace zentalo {

SettingsError::SettingsError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_message(message) {}

namespace {

// Indexes both kSql and m_statements. Count must stay last, because the static_assert in
// statement() checks the array's size against it.
enum Statement {
    Read,
    Write,
    DeleteSection,
    DeleteKey,
    DeleteAll,
    ListAll,
    ListSection,
    HasSection,
    CopySection,
    Count
};

// The upsert in Write changes only the value on a clash of folded names, so writing "kidou_top"
// after "KIDOU_Top" keeps the first spelling in section and key. CopySection gives each copied row
// the target's folded name (?1) and spelling (?2), and takes the keys of the source (?3) as they
// are stored.
const char* const kSql[Count] = {
    "SELECT value FROM settings WHERE section_fold = ?1 AND key_fold = ?2",
    "INSERT INTO settings(section_fold, key_fold, section, key, value) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(section_fold, key_fold) DO UPDATE SET value = excluded.value",
    "DELETE FROM settings WHERE section_fold = ?1",
    "DELETE FROM settings WHERE section_fold = ?1 AND key_fold = ?2",
    "DELETE FROM settings",
    "SELECT section, key, value FROM settings ORDER BY section_fold, key_fold",
    "SELECT section, key, value FROM settings WHERE section_fold = ?1 ORDER BY key_fold",
    "SELECT 1 FROM settings WHERE section_fold = ?1 LIMIT 1",
    "INSERT INTO settings(section_fold, key_fold, section, key, value)"
    " SELECT ?1, key_fold, ?2, key, value FROM settings WHERE section_fold = ?3",
};

// The primary key on the folded pair allows one row for each name, whatever its case. IF NOT
// EXISTS lets an existing store keep its rows.
const char kCreateTable[] = "CREATE TABLE IF NOT EXISTS settings ("
                            " section_fold TEXT NOT NULL, key_fold TEXT NOT NULL,"
                            " section TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
                            " PRIMARY KEY(section_fold, key_fold)) WITHOUT ROWID";

// Names are folded once on the way in, so that "kidou_top" finds
// "KIDOU_Top" whatever letters (ASCII or not) the name holds.
QByteArray fold(const QString& name) {
    return name.toCaseFolded().toUtf8();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the temporary QByteArray that fold() returns
// may go as soon as the call returns.
void bindText(sqlite3_stmt* st, int index, const QByteArray& utf8) {
    sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    // Uses the byte count rather than a terminating zero. The pointer belongs to SQLite and is
    // valid only until the statement steps again or is reset.
    return QString::fromUtf8(text, sqlite3_column_bytes(st, column));
}

// Resets a statement whatever way the caller leaves.
struct Reset {
    sqlite3_stmt* st;
    // Also runs when fail() throws. Clearing the bindings means the next call on the cached
    // statement starts with no values left over from this one.
    ~Reset() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        // The folder and the file are the user's alone: window titles and
        // clipboard texts end up beside the settings. SQLite gives its WAL
        // and shared-memory files the mode of the database.
        if (!privatefiles::makeFolder(info.absolutePath())) {
            throw SettingsError(SettingsError::Kind::Database,
                                QStringLiteral("設定の保存先フォルダを作成できません。\n%1")
                                    .arg(info.absolutePath()));
        }
        privatefiles::createFile(path);
    }

    // The file is both opened and named in errors by `path`.
    std::unique_ptr<SettingsStore> store =
        connect(path, path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Reading the schema first finds a file that is not a database (or is
    // damaged) before anything is written to it.
    store->exec("SELECT count(*) FROM sqlite_master");
    // WAL with synchronous=NORMAL is the Settings durability. Record transactions switch to FULL
    // for their commit.
    store->exec("PRAGMA journal_mode=WAL");
    store->exec("PRAGMA synchronous=NORMAL");
    store->exec(kCreateTable);
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::openReadOnly(const QString& path) {
    // An empty file is what SQLite takes for an empty database, too.
    const QFileInfo info(path);
    if (info.exists() && info.size() > 0) {
        // Not SQLITE_OPEN_READONLY: such a connection cannot remove the WAL
        // and shared-memory files it has to make, and would leave them behind.
        // A connection that may write but is told not to closes as any other.
        std::unique_ptr<SettingsStore> store = connect(path, path, SQLITE_OPEN_READWRITE);
        store->exec("PRAGMA query_only=ON");
        // Finds a file that is not a database, and a database without the
        // table (made by hand, or cut off before its first save).
        sqlite3_stmt* st = nullptr;
        // This check statement is finalized straight away and is not cached in m_statements.
        if (sqlite3_prepare_v2(
                store->m_db,
                "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1, &st,
                nullptr) != SQLITE_OK)
            store->fail(QStringLiteral("SELECT sqlite_master"));
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc == SQLITE_ROW)
            return store;
        // On SQLITE_DONE the file has no settings table. The file connection closes as `store`
        // leaves this block, and the store in memory below answers instead.
        if (rc != SQLITE_DONE)
            store->fail(QStringLiteral("SELECT sqlite_master"));
    }
    // Nothing stored yet: an empty store in memory answers every question
    // with "no value" and leaves the file system as it is.
    std::unique_ptr<SettingsStore> store =
        connect(QStringLiteral(":memory:"), path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    store->exec(kCreateTable);
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::connect(const QString& file, const QString& path,
                                                      int flags) {
    sqlite3* db = nullptr;
    // With SQLITE_OPEN_NOMUTEX SQLite does not serialize this connection, so one store must be
    // used from one thread at a time.
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                                   flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still give a handle. Its message is more exact than the code's, and
        // the handle must be closed all the same.
        const QString why =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw SettingsError(
            SettingsError::Kind::Database,
            QStringLiteral("設定データベースを開けません。\n%1\n(%2)").arg(path, why));
    }
    std::unique_ptr<SettingsStore> store(new SettingsStore(path, db));
    // A lock held by another connection is retried for up to three seconds before SQLITE_BUSY
    // reaches fail().
    sqlite3_busy_timeout(db, 3000);
    return store;
}

SettingsStore::SettingsStore(QString path, sqlite3* db)
    : m_path(std::move(path))
    , m_db(db) {}

SettingsStore::~SettingsStore() {
    // The statements are finalized before the close, because sqlite3_close refuses to close a
    // connection while prepared statements remain. Entries never prepared are null and pass
    // harmlessly.
    for (auto* st : m_statements)
        sqlite3_finalize(st);
    sqlite3_close(m_db);
}

void SettingsStore::fail(const QString& what) const {
    // Reads the code of the last call on this connection, so fail must run straight after the call
    // that failed.
    const int code = sqlite3_errcode(m_db);
    QString message;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        message = QStringLiteral("設定データベースは他のプログラムが使用中です。");
    else if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        message = QStringLiteral("設定データベースが壊れています。");
    else
        message = QStringLiteral("設定データベースを読み書きできません。");
    throw SettingsError(SettingsError::Kind::Database,
                        QStringLiteral("%1\n%2\n(%3: %4)")
                            .arg(message, m_path, what, QString::fromUtf8(sqlite3_errmsg(m_db))));
}

void SettingsStore::exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        // Names the failed step by the first two words of the SQL: "SELECT count(*) FROM
        // sqlite_master" gives "SELECT count(*)".
        fail(QString::fromUtf8(sql).section(QLatin1Char(' '), 0, 1));
    }
}

sqlite3_stmt* SettingsStore::statement(int which) const {
    static_assert(std::extent_v<decltype(m_statements)> == Count,
                  "one prepared statement for each of kSql");
    // Prepared on first use and kept for the life of the store. m_statements is mutable so that
    // const reads can fill it.
    if (!m_statements[which]) {
        if (sqlite3_prepare_v3(m_db, kSql[which], -1, SQLITE_PREPARE_PERSISTENT,
                               &m_statements[which], nullptr) != SQLITE_OK)
            fail(QStringLiteral("prepare"));
    }
    return m_statements[which];
}

// Tells an absent key (nullopt) from a key stored with empty text.
std::optional<QString> SettingsStore::find(const QString& section, const QString& key) const {
    sqlite3_stmt* st = statement(Read);
    Reset reset{st};
    bindText(st, 1, fold(section));
    bindText(st, 2, fold(key));
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        return columnText(st, 0);
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("read"));
    return std::nullopt;
}

QString SettingsStore::read(const QString& section, const QString& key,
                            const QString& fallback) const {
    return find(section, key).value_or(fallback);
}

void SettingsStore::write(const QString& section, const QString& key, const QString& value) {
    sqlite3_stmt* st = statement(Write);
    Reset reset{st};
    bindText(st, 1, fold(section));
    bindText(st, 2, fold(key));
    bindText(st, 3, section.toUtf8());
    bindText(st, 4, key.toUtf8());
    bindText(st, 5, value.toUtf8());
    if (sqlite3_step(st) != SQLITE_DONE)
        fail(QStringLiteral("write"));
}

// A section exists only through its rows, so one row found is enough.
bool SettingsStore::hasSection(const QString& section) const {
    sqlite3_stmt* st = statement(HasSection);
    Reset reset{st};
    bindText(st, 1, fold(section));
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(QStringLiteral("read"));
    return rc == SQLITE_ROW;
}

void SettingsStore::deleteSection(const QString& section) {
    sqlite3_stmt* st = statement(DeleteSection);
    Reset reset{st};
    bindText(st, 1, fold(section));
    if (sqlite3_step(st) != SQLITE_DONE)
        fail(QStringLiteral("delete"));
    // sqlite3_changes counts the rows that the last statement on this connection removed, so 0
    // means nothing matched.
    if (sqlite3_changes(m_db) == 0)
        throw SettingsError(SettingsError::Kind::Absent,
                            QStringLiteral("セクション「%1」はありません。").arg(section));
}

void SettingsStore::copySection(const QString& from, const QString& to) {
    const QByteArray target = fold(to);
    {
        sqlite3_stmt* st = statement(DeleteSection);
        Reset reset{st};
        bindText(st, 1, target);
        if (sqlite3_step(st) != SQLITE_DONE)
            fail(QStringLiteral("delete"));
    }
    sqlite3_stmt* st = statement(CopySection);
    Reset reset{st};
    bindText(st, 1, target);
    bindText(st, 2, to.toUtf8());
    bindText(st, 3, fold(from));
    if (sqlite3_step(st) != SQLITE_DONE)
        fail(QStringLiteral("write"));
}

void SettingsStore::deleteKey(const QString& section, const QString& key) {
    sqlite3_stmt* st = statement(DeleteKey);
    Reset reset{st};
    bindText(st, 1, fold(section));
    bindText(st, 2, fold(key));
    if (sqlite3_step(st) != SQLITE_DONE)
        fail(QStringLiteral("delete"));
    if (sqlite3_changes(m_db) == 0)
        throw SettingsError(SettingsError::Kind::Absent,
                            QStringLiteral("キー「%1」「%2」はありません。").arg(section, key));
}

void SettingsStore::deleteAll() {
    sqlite3_stmt* st = statement(DeleteAll);
    Reset reset{st};
    if (sqlite3_step(st) != SQLITE_DONE)
        fail(QStringLiteral("delete"));
}

QList<SettingsEntry> SettingsStore::list(const QString& section) const {
    // An empty name lists every row, ordered by folded section and then folded key.
    sqlite3_stmt* st = statement(section.isEmpty() ? ListAll : ListSection);
    Reset reset{st};
    if (!section.isEmpty())
        bindText(st, 1, fold(section));
    QList<SettingsEntry> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.append({columnText(st, 0), columnText(st, 1), columnText(st, 2)});
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("list"));
    return out;
}

namespace {
[[noreturn]] void unparsable(const QString& section, const QString& key, const QString& text,
                             const char* kind) {
    throw SettingsError(SettingsError::Kind::Unparsable,
                        QStringLiteral("設定値を読み取れません: [%1] %2 = \"%3\" (%4)")
                            .arg(section, key, text, QLatin1String(kind)));
}
} // namespace

// An absent key gives the fallback. Text that is present but does not parse throws, empty text
// included.
qint16 SettingsStore::readInt(const QString& section, const QString& key, qint16 fallback) const {
    const auto text = find(section, key);
    if (!text)
        return fallback;
    const auto v = vbtext::parseInt16(*text);
    if (!v)
        unparsable(section, key, *text, "16-bit integer");
    return *v;
}

qint32 SettingsStore::readLong(const QString& section, const QString& key, qint32 fallback) const {
    const auto text = find(section, key);
    if (!text)
        return fallback;
    const auto v = vbtext::parseInt32(*text);
    if (!v)
        unparsable(section, key, *text, "32-bit integer");
    return *v;
}

double SettingsStore::readDouble(const QString& section, const QString& key,
                                 double fallback) const {
    const auto text = find(section, key);
    if (!text)
        return fallback;
    const auto v = vbtext::parseDouble(*text);
    if (!v)
        unparsable(section, key, *text, "number");
    return *v;
}

std::optional<qint32> SettingsStore::readColor(const QString& section, const QString& key) const {
    const auto text = find(section, key);
    // Unlike readLong, empty text gives nullopt, which is what writeColor stores for nullopt.
    if (!text || text->isEmpty())
        return std::nullopt;
    const auto v = vbtext::parseInt32(*text);
    if (!v)
        unparsable(section, key, *text, "colour");
    return *v;
}

// Written as plain decimal text, so 300 is stored as "300".
void SettingsStore::writeInt(const QString& section, const QString& key, qint64 value) {
    write(section, key, QString::number(value));
}

void SettingsStore::writeDouble(const QString& section, const QString& key, double value) {
    write(section, key, vbtext::formatDouble(value));
}

void SettingsStore::writeColor(const QString& section, const QString& key,
                               std::optional<qint32> value) {
    write(section, key, value ? QString::number(*value) : QString());
}

// Only a transaction opened with none already running is outer. Inner ones just raise the depth
// and share the outer one's BEGIN and COMMIT.
SettingsStore::Transaction::Transaction(SettingsStore& store, Durability durability)
    : m_store(store)
    , m_outer(store.m_transactionDepth == 0)
    , m_durability(durability) {
    if (m_outer) {
        if (m_durability == Durability::Record)
            m_store.exec("PRAGMA synchronous=FULL");
        m_store.exec("BEGIN IMMEDIATE");
    }
    ++m_store.m_transactionDepth;
}

void SettingsStore::Transaction::commit() {
    if (m_done)
        return;
    m_done = true;
    // An inner commit only lowers the depth. Its writes become lasting only when the outer
    // transaction commits.
    --m_store.m_transactionDepth;
    if (!m_outer)
        return;
    m_store.exec("COMMIT");
    if (m_durability == Durability::Record)
        m_store.exec("PRAGMA synchronous=NORMAL");
}

// Uses sqlite3_exec directly and ignores errors, so that nothing throws from a destructor. An
// outer transaction destroyed without commit() rolls back every write made in it, inner ones
// included.
SettingsStore::Transaction::~Transaction() {
    if (m_done)
        return;
    --m_store.m_transactionDepth;
    if (m_outer) {
        sqlite3_exec(m_store.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (m_durability == Durability::Record)
            sqlite3_exec(m_store.m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
}

} // namespace zentalo
