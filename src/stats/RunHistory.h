#pragma once

#include "UnreadableValue.h"

#include <QList>
#include <array>

namespace zentalo {

class SettingsStore;

// One slot of the history: a saved run, or nothing when all three are 0.
struct RunEntry {
    double duration = 0; // day count
    double start = 0;    // DateTime; 0: not recorded
    double end = 0;      // DateTime; 0: not recorded
    bool isEmpty() const { return duration == 0 && start == 0 && end == 0; }
    friend bool operator==(const RunEntry&, const RunEntry&) = default;
};

// The last 35 saved runs in [PastDate], run 1 the newest. The end of a run
// adds to it, the graph of the last runs edits it; nothing else touches its
// keys. Each change is one transaction, so a crash leaves the history as it
// was before the change or after it, never half shifted.
//
// A value that does not parse makes its whole slot read as empty and is
// listed as unreadable; a change that moves the slot writes it as empty.
class RunHistory {
public:
    static constexpr int kRuns = 35;

    struct Snapshot {
        std::array<RunEntry, kRuns> entries{}; // [0] is run 1
        QList<UnreadableValue> unreadable;
        const RunEntry& run(int k) const { return entries[std::size_t(k - 1)]; }
    };

    explicit RunHistory(SettingsStore& store);

    // All 35 slots; absent keys read as 0. Throws SettingsError only when
    // the database itself fails.
    static Snapshot read(const SettingsStore& store);
    // Slot `run` alone (1 to 35).
    static RunEntry readRun(const SettingsStore& store, int run,
                            QList<UnreadableValue>* unreadable = nullptr);

    // Writes "0" to the three keys of slot `run`; the slot stays and moves
    // down with the others at the next save.
    void clear(int run);
    // Takes slot `run` out and moves the older ones up one place; slot 35
    // becomes empty. Removing slot 35 clears it.
    void remove(int run);
    // Deletes the whole section. False, and nothing changed, when there was
    // no history to delete.
    bool deleteAll();
    // Puts a newly saved run into slot 1 and moves every slot, empty ones
    // too, one place down; slot 35 drops out. Gives the values that could
    // not be read and were moved as empty.
    QList<UnreadableValue> add(const RunEntry& newest);

private:
    void write(int run, const RunEntry& entry);

    SettingsStore& m_store;
};

} // namespace zentalo
