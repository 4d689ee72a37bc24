/*
 * Turns lock numbers into salted PBKDF2-HMAC-SHA256 strings and checks a typed number against
 * them. AppLock keeps the lock state and both hashes in the store's Settings section. lock writes
 * the state and a fresh hash together. unlock first makes sure a master hash exists, then accepts
 * a number that matches either hash and clears only the state.
 */
#include "LockCode.h"

#include "ResidentKeys.h"
#include "SettingsStore.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace zentalo {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
constexpr int kMaxIterations = 10'000'000;

// Compares without leaving the position of the first difference in the time taken.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    // Keys of different lengths return at once, so only their contents are compared in constant
    // time.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

namespace lockcode {

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int keyLength) {
    QByteArray key;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // Each pass appends one 32-byte block, with the 1-based block counter added big-endian after
    // the salt. A 32-byte key takes one pass and a 40-byte key takes two, and left() then cuts the
    // result back.
    for (quint32 block = 1; key.size() < keyLength; ++block) {
        QByteArray counter(4, '\0');
        counter[0] = char(block >> 24);
        counter[1] = char(block >> 16);
        counter[2] = char(block >> 8);
        counter[3] = char(block);
        mac.reset();
        mac.addData(salt);
        mac.addData(counter);
        QByteArray u = mac.result();
        QByteArray t = u;
        // Each later round runs the HMAC over the previous output and XORs it into the block, so
        // an iterations value of 1 gives just the first HMAC.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        key += t;
    }
    return key.left(keyLength);
}

QString hash(const QString& number, int iterations) {
    QByteArray salt(kSaltBytes, '\0');
    // Each call gets a fresh salt, so two hashes of the same number differ and can only be
    // compared through matches().
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray key = pbkdf2Sha256(number.toUtf8(), salt, iterations, kKeyBytes);
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(QLatin1Char('$'));
}

bool matches(const QString& number, const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    // The count, salt and key length are all taken from the stored string, so hashes made with
    // another iteration count still verify.
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    // The key is derived at the stored key's length. An empty stored key is refused, because an
    // empty derived key would then compare equal to it.
    if (!salt || !key || key.decoded.isEmpty())
        return false;
    return sameBytes(
        pbkdf2Sha256(number.toUtf8(), salt.decoded, iterations, int(key.decoded.size())),
        key.decoded);
}

} // namespace lockcode

AppLock::AppLock(SettingsStore& store)
    : m_store(store) {}

bool AppLock::isLocked() const {
    return m_store.readInt(sections::Settings, residentkeys::LockApp) != 0;
}

void AppLock::lock(const QString& number) {
    SettingsStore::Transaction transaction(m_store);
    m_store.writeInt(sections::Settings, residentkeys::LockApp, 1);
    m_store.write(sections::Settings, residentkeys::LockNum, lockcode::hash(number));
    transaction.commit();
}

bool AppLock::unlock(const QString& number) {
    // The master hash is written before the check, so a store that lacks one still accepts the
    // default master number.
    ensureMasterNumber();
    if (!lockcode::matches(number, m_store.read(sections::Settings, residentkeys::LockNum)) &&
        !lockcode::matches(number, m_store.read(sections::Settings, residentkeys::LockMasterNum)))
        return false;
    // The number stays: only the state changes.
    m_store.writeInt(sections::Settings, residentkeys::LockApp, 0);
    return true;
}

void AppLock::ensureMasterNumber() {
    if (!m_store.find(sections::Settings, residentkeys::LockMasterNum))
        m_store.write(sections::Settings, residentkeys::LockMasterNum,
                      lockcode::hash(QString::fromLatin1(kDefaultMasterNumber)));
}

} // namespace zentalo
