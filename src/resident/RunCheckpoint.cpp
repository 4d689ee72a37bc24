#include "RunCheckpoint.h"

#include "RecordFile.h"
#include "VbText.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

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
    const QString text = QStringLiteral("RunStart=%1\nBootId=%2\nLastSeen=%3\nState=%4\n")
                             .arg(vbtext::formatDouble(state.runStart), state.bootId,
                                  vbtext::formatDouble(state.lastSeen),
                                  state.open ? QStringLiteral("open") : QStringLiteral("closed"));
    // The old checkpoint stays whole until the new one is on the disk, its
    // folder entry included: a power loss right after a run was saved would
    // otherwise bring back its open checkpoint, and the run would be
    // recorded twice.
    QString error;
    if (!recordfile::rewrite(m_path, text.toUtf8(), &error)) {
        m_error = error;
        return false;
    }
    return true;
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

std::optional<RunCheckpoint::State> RunCheckpoint::continuedRun() const {
    const auto state = read();
    const QString boot = m_bootId();
    if (!state || !state->open || boot.isEmpty() || state->bootId != boot)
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
