#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace zentalo {

// Every failure of the store: an unreadable database, a value that does not
// parse as the kind asked for, or deleting a section that is not there. The
// windows catch it in their error handlers, as the program always has.
class SettingsError : public std::runtime_error {
public:
    enum class Kind { Database, Unparsable, Absent };
    SettingsError(Kind kind, const QString& message);
    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

struct SettingsEntry {
    QString section;
    QString key;
    QString value;
};

// The per-user store of the program: sections of keys with text values,
// section and key names compared without regard to case. Backed by one SQLite
// table; every value is the exact text the program has always written, so a
// number is stored as "37432.3784722222" and read back by parsing it.
class SettingsStore {
public:
    enum class Durability {
        Settings, // window positions, flags: survives a crash, may lose the last change on power
                  // loss
        Record    // a saved run: on disk before the transaction returns
    };

    // Opens (creating when needed) the database at `path`. A database that
    // cannot be opened, is locked or is not a database throws SettingsError
    // naming the path, and is left exactly as it was.
    static std::unique_ptr<SettingsStore> open(const QString& path);
    // For a look only: never creates, writes or converts the database; an
    // absent or empty file reads as a store without values. Not for writing.
    static std::unique_ptr<SettingsStore> openReadOnly(const QString& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString path() const { return m_path; }

    // Raw texts.
    QString read(const QString& section, const QString& key, const QString& fallback = {}) const;
    std::optional<QString> find(const QString& section, const QString& key) const;
    void write(const QString& section, const QString& key, const QString& value);
    void deleteSection(const QString& section); // throws Absent when there is no such section
    void deleteKey(const QString& section,
                   const QString& key); // throws Absent when there is no such key
    void deleteAll();
    // Makes section `to` a copy of section `from`, key for key: what `to`
    // held goes; an absent `from` leaves `to` absent.
    void copySection(const QString& from, const QString& to);
    QList<SettingsEntry> list(const QString& section = {}) const;
    bool hasSection(const QString& section) const;

    // Typed reads: an absent key gives the fallback; a stored text that does
    // not parse as the kind (empty, letters, out of the 16-bit range) throws
    // SettingsError::Unparsable.
    qint16 readInt(const QString& section, const QString& key, qint16 fallback = 0) const;
    qint32 readLong(const QString& section, const QString& key, qint32 fallback = 0) const;
    double readDouble(const QString& section, const QString& key, double fallback = 0) const;
    double readDate(const QString& section, const QString& key) const {
        return readDouble(section, key, 0);
    }
    // Colours: empty text (or an absent key) means "the window's own colour".
    std::optional<qint32> readColor(const QString& section, const QString& key) const;

    void writeInt(const QString& section, const QString& key, qint64 value);
    void writeDouble(const QString& section, const QString& key, double value);
    void writeDate(const QString& section, const QString& key, double value) {
        writeDouble(section, key, value);
    }
    void writeColor(const QString& section, const QString& key, std::optional<qint32> value);

    // Groups writes into one transaction; commits when commit() is called,
    // rolls back when destroyed without it. Nesting joins the outer one.
    class Transaction {
    public:
        explicit Transaction(SettingsStore& store, Durability durability = Durability::Settings);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        SettingsStore& m_store;
        bool m_outer = false;
        bool m_done = false;
        Durability m_durability;
    };

private:
    SettingsStore(QString path, sqlite3* db);
    // Opens `file` with SQLite `flags`; errors name `path`.
    static std::unique_ptr<SettingsStore> connect(const QString& file, const QString& path,
                                                  int flags);
    sqlite3_stmt* statement(int which) const;
    void exec(const char* sql) const;
    [[noreturn]] void fail(const QString& what) const;

    QString m_path;
    sqlite3* m_db = nullptr;
    mutable sqlite3_stmt* m_statements[9] = {}; // one for each statement of kSql
    int m_transactionDepth = 0;
};

} // namespace zentalo
