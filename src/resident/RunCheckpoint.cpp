#include "RunCheckpoint.h"

#include "VbText.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcCheckpoint, "zentalo.checkpoint", QtWarningMsg)

namespace zentalo {

namespace {

// Times as the store writes them, whatever the locale.
bool readNumber(const QString& text, double* value) {
    const auto number = vbtext::parseDouble(text);
    if (number)
        *value = *number;
    return number.has_value();
}

} // namespace

RunCheckpoint::RunCheckpoint(QString filePath, std::function<QString()> bootId)
    : m_path(std::move(filePath))
    , m_bootId(std::move(bootId)) {}

QString RunCheckpoint::bootIdOfThisMachine() {
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).trimmed();
}

QString RunCheckpoint::defaultPath(const QString& programDir) {
    return programDir + QStringLiteral("open-run.checkpoint");
}

std::optional<RunCheckpoint::State> RunCheckpoint::read() const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    State state;
    bool haveStart = false, haveSeen = false, haveState = false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        if (key == "RunStart")
            haveStart = readNumber(value, &state.runStart);
        else if (key == "BootId")
            state.bootId = value;
        else if (key == "LastSeen")
            haveSeen = readNumber(value, &state.lastSeen);
        else if (key == "State") {
            haveState = value == QLatin1String("open") || value == QLatin1String("closed");
            state.open = value == QLatin1String("open");
        }
    }
    if (!haveStart || !haveSeen || !haveState) {
        qCWarning(lcCheckpoint) << "checkpoint not understood:" << m_path;
        return std::nullopt;
    }
    return state;
}

bool RunCheckpoint::write(const State& state) {
    m_error.clear();
    QSaveFile file(m_path);
    // Writing over the old file in place would lose it on a full disk.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        qCWarning(lcCheckpoint) << "cannot make" << m_path << "private:" << file.errorString();
    const QString text = QStringLiteral("RunStart=%1\nBootId=%2\nLastSeen=%3\nState=%4\n")
                             .arg(vbtext::formatDouble(state.runStart), state.bootId,
                                  vbtext::formatDouble(state.lastSeen),
                                  state.open ? QStringLiteral("open") : QStringLiteral("closed"));
    const QByteArray bytes = text.toUtf8();
    // The new text replaces the old file only once every byte of it is on
    // the disk. QSaveFile buffers the bytes and would rename the new file
    // over the old one even when the flush of that buffer failed (a full
    // disk leaves an empty or cut file), and it ignores a failed sync.
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    if (!written) {
        m_error = file.error() != QFileDevice::NoError
                      ? file.errorString()
                      : QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    syncFolder();
    return true;
}

// The rename that replaced the file is only lasting once the folder is on
// the disk too: a power loss right after a run was saved would otherwise
// bring back its open checkpoint, and the run would be recorded twice.
void RunCheckpoint::syncFolder() const {
    const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        qCWarning(lcCheckpoint) << "cannot sync the folder of" << m_path << std::strerror(errno);
    if (fd >= 0)
        ::close(fd);
}

std::optional<RunCheckpoint::State> RunCheckpoint::lostRun() const {
    const auto state = read();
    if (!state || !state->open)
        return std::nullopt;
    // An unknown boot (no /proc) cannot tell a restart from a new boot:
    // recovering then could record one run twice, so it is left alone.
    const QString boot = m_bootId();
    if (boot.isEmpty() || state->bootId.isEmpty() || state->bootId == boot)
        return std::nullopt;
    return state;
}

bool RunCheckpoint::beginRun(double runStart, double now) {
    m_run = State{runStart, m_bootId(), now, true};
    return write(*m_run);
}

bool RunCheckpoint::touch(double now) {
    if (!m_run)
        return true;
    // Written whole each time from what this process knows, so a beat after
    // a failed write puts the run back on the disk.
    m_run->lastSeen = now;
    return write(*m_run);
}

bool RunCheckpoint::closeRun() {
    m_run.reset();
    auto state = read();
    if (!state)
        return false;
    if (!state->open)
        return true;
    state->open = false;
    return write(*state);
}

} // namespace zentalo
