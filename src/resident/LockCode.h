#pragma once

#include <QByteArray>
#include <QString>

namespace zentalo {

class SettingsStore;

// The lock's numbers as they are kept in the store: never the digits
// themselves, only a salted PBKDF2-HMAC-SHA256 key, written as
// "pbkdf2-sha256$<iterations>$<salt base64>$<key base64>". Anyone who can
// read the store could still try all ten thousand numbers, so this keeps the
// number from being read at a glance; the lock stays a guard against casual
// use of the menu.
namespace lockcode {

constexpr int kIterations = 20000;

// RFC 8018 PBKDF2 with HMAC-SHA256.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int keyLength);

// A fresh salted hash of `number`.
QString hash(const QString& number, int iterations = kIterations);

// Whether `number` is the one `stored` was made from. A value that is not a
// hash of this form matches nothing.
bool matches(const QString& number, const QString& stored);

} // namespace lockcode

// The lock state of the program in the store: `LockApp`, `LockNum` and the
// master number `LockMasterNum` of section `Settings`.
class AppLock {
public:
    explicit AppLock(SettingsStore& store);

    bool isLocked() const;
    // Locks with a number of four digits.
    void lock(const QString& number);
    // Unlocks when `number` is the locking number or the master number.
    bool unlock(const QString& number);
    // Writes the master number's hash when the store has none yet, so that
    // it can be changed in the store like any other setting.
    void ensureMasterNumber();

    static constexpr const char* kDefaultMasterNumber = "8461";

private:
    SettingsStore& m_store;
};

} // namespace zentalo
