#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace zentalo {

// What the program last knew of the open run, kept in a tiny file next to
// the records, so that a run cut off by a power loss, a crash or the X
// server's death is recorded at the next start instead of lost.
//
// The file is a few "Key=value" lines written whole through QSaveFile:
//     RunStart=37432.3784722222
//     BootId=6f1d...
//     LastSeen=37432.7710648148
//     State=open            (or "closed": saved, or not to be saved)
class RunCheckpoint {
public:
    struct State {
        double runStart = 0;
        QString bootId;
        double lastSeen = 0;
        bool open = false;
        friend bool operator==(const State&, const State&) = default;
    };

    // `bootId` names the running boot; the Linux one reads
    // /proc/sys/kernel/random/boot_id (bootIdOfThisMachine).
    RunCheckpoint(QString filePath, std::function<QString()> bootId);

    static QString bootIdOfThisMachine();
    // ProgramDir + the file's name.
    static QString defaultPath(const QString& programDir);

    QString filePath() const { return m_path; }
    QString currentBootId() const { return m_bootId(); }

    // Nullopt when there is no file or it cannot be understood.
    std::optional<State> read() const;
    // False when the file could not be written: the old one then stays as
    // it was, byte for byte, and lastError() says why. A true is a file on
    // the disk, its folder entry included.
    bool write(const State& state);
    QString lastError() const { return m_error; }

    // An open run of an earlier boot: the one to recover. A run of this boot
    // is the same run continued by a restart of the program.
    std::optional<State> lostRun() const;
    // An open run of this boot: the program starts again within the run
    // (after a crash), which goes on.
    std::optional<State> continuedRun() const;

    // Each false only when the file could not be written.
    bool beginRun(double runStart, double now);
    // The run begun here is still alive at `now`; nothing to do without one.
    bool touch(double now);
    // Saved, or not to be saved: whatever run the file holds is closed.
    bool closeRun();

private:
    QString m_path;
    std::function<QString()> m_bootId;
    QString m_error;
    std::optional<State> m_run; // begun by this process and not closed
};

} // namespace zentalo
