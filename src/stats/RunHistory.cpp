/*
 * Keeps the 35-slot run history in the [PastDate] section, three keys per slot, and shifts it as
 * runs are added or removed. Reads go through readRun, which turns any unparsable slot into an
 * empty entry. Every change opens a Record transaction, reads the slots it needs, writes them back
 * through write and commits last.
 */
#include "RunHistory.h"

#include "SettingsStore.h"
#include "StatsKeys.h"
#include "VbText.h"

namespace zentalo {

namespace {

bool inRange(int run) {
    return run >= 1 && run <= RunHistory::kRuns;
}

} // namespace

RunHistory::RunHistory(SettingsStore& store)
    : m_store(store) {}

RunEntry RunHistory::readRun(const SettingsStore& store, int run,
                             QList<UnreadableValue>* unreadable) {
    Q_ASSERT(inRange(run));
    bool readable = true;
    // All three keys are always read, even after one fails, so every unparsable value of the slot
    // lands in the list.
    auto value = [&](const QString& key) {
        const std::optional<QString> text = store.find(sections::PastDate, key);
        if (!text)
            return 0.0;
        if (const std::optional<double> v = vbtext::parseDouble(*text))
            return *v;
        readable = false;
        if (unreadable)
            unreadable->append({sections::PastDate, key, *text});
        return 0.0;
    };
    const RunEntry entry{value(statskeys::past(run)), value(statskeys::pastStart(run)),
                         value(statskeys::pastEnd(run))};
    return readable ? entry : RunEntry{};
}

RunHistory::Snapshot RunHistory::read(const SettingsStore& store) {
    Snapshot snapshot;
    for (int k = 1; k <= kRuns; ++k)
        snapshot.entries[std::size_t(k - 1)] = readRun(store, k, &snapshot.unreadable);
    return snapshot;
}

void RunHistory::write(int run, const RunEntry& entry) {
    m_store.writeDouble(sections::PastDate, statskeys::past(run), entry.duration);
    m_store.writeDate(sections::PastDate, statskeys::pastStart(run), entry.start);
    m_store.writeDate(sections::PastDate, statskeys::pastEnd(run), entry.end);
}

void RunHistory::clear(int run) {
    Q_ASSERT(inRange(run));
    SettingsStore::Transaction tx(m_store, SettingsStore::Durability::Record);
    write(run, {});
    tx.commit();
}

void RunHistory::remove(int run) {
    Q_ASSERT(inRange(run));
    SettingsStore::Transaction tx(m_store, SettingsStore::Durability::Record);
    // Each slot k takes slot k+1, which has not been written yet. Unreadable slots move up as
    // empty and are not listed. For run 35 the loop is skipped and only the clear below remains.
    for (int k = run; k < kRuns; ++k)
        write(k, readRun(m_store, k + 1));
    write(kRuns, {});
    tx.commit();
}

bool RunHistory::deleteAll() {
    SettingsStore::Transaction tx(m_store, SettingsStore::Durability::Record);
    if (!m_store.hasSection(sections::PastDate))
        return false;
    m_store.deleteSection(sections::PastDate);
    tx.commit();
    return true;
}

QList<UnreadableValue> RunHistory::add(const RunEntry& newest) {
    SettingsStore::Transaction tx(m_store, SettingsStore::Durability::Record);
    // Slot 35 drops out unread.
    QList<UnreadableValue> unreadable;
    // Slots 1 to 34 are all read before any write, so no slot is overwritten before its old value
    // is taken.
    std::array<RunEntry, kRuns - 1> kept;
    for (int k = 1; k < kRuns; ++k)
        kept[std::size_t(k - 1)] = readRun(m_store, k, &unreadable);
    for (int k = kRuns; k >= 2; --k)
        write(k, kept[std::size_t(k - 2)]);
    write(1, newest);
    tx.commit();
    return unreadable;
}

} // namespace zentalo
