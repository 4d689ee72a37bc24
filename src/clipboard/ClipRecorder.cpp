#include "ClipRecorder.h"

#include "ClipKeys.h"
#include "Clipboard.h"
#include "Clock.h"
#include "SettingsStore.h"
#include "VbText.h"
#include "WindowSystem.h"

#include <QLoggingCategory>
#include <QThread>
#include <algorithm>

Q_LOGGING_CATEGORY(lcClip, "zentalo.clipboard", QtWarningMsg)

namespace zentalo {

namespace {

int readNumber(const SettingsStore& store, QLatin1StringView key, int fallback) {
    const std::optional<QString> text = store.find(sections::ClipBord, key);
    if (!text)
        return fallback;
    return vbtext::parseInt16(*text).value_or(fallback);
}

void writeNumber(SettingsStore& store, QLatin1StringView key, int value) {
    store.write(sections::ClipBord, key, QString::number(value));
}

} // namespace

// The thread the history is written on. Its jobs run one after another in
// the order given, so a save asked for while another runs follows it.
class ClipRecorder::Saver {
public:
    Saver() {
        m_thread.setObjectName(QStringLiteral("clip history saver"));
        m_worker.moveToThread(&m_thread);
        m_thread.start(QThread::LowPriority);
    }
    ~Saver() {
        m_thread.quit();
        m_thread.wait();
    }

    template <typename Job> void post(Job job) {
        QMetaObject::invokeMethod(&m_worker, std::move(job), Qt::QueuedConnection);
    }
    // Runs `job` after every job posted before it and waits for it.
    template <typename Job> void run(Job job) {
        QMetaObject::invokeMethod(&m_worker, std::move(job), Qt::BlockingQueuedConnection);
    }

private:
    QThread m_thread;
    QObject m_worker;
};

ClipRecorder::ClipRecorder(SettingsStore& store, Clock& clock, Clipboard& clipboard,
                           WindowSystem& windows, const QString& programDir)
    : m_settings(store)
    , m_clock(clock)
    , m_clipboard(clipboard)
    , m_windows(windows)
    , m_store(programDir)
    , m_saver(std::make_unique<Saver>()) {
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(kSaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &ClipRecorder::startSave);
    connect(&m_history, &ClipHistory::contentChanged, this, &ClipRecorder::scheduleSave);
}

ClipRecorder::~ClipRecorder() {
    listen(false);
    m_saver.reset();
}

ClipLoad ClipRecorder::load() {
    clipcapture::Settings settings = clipcapture::Settings::read(m_settings);
    m_newLine = readNumber(m_settings, clipkeys::NewLine, clipcapture::kNewLineDefault);
    m_saves = readNumber(m_settings, storekeys::DataSave, 0) == 0;
    m_history.setSettings(settings);

    ClipLoad loaded;
    if (m_saves) {
        loaded = m_store.load(m_history.settings().getNum);
        m_history.load(loaded.entries);
    }
    // What was just read is what the disk holds.
    m_dirty = false;
    m_saveTimer.stop();
    // A load is part of the program's start-up, and asking the clipboard's
    // owner may take Qt's whole timeout when it does not answer: the first
    // look waits for the event loop, after the windows have painted.
    applyCapturing(readNumber(m_settings, clipkeys::Get, 0) == 0, FirstLook::Queued);
    return loaded;
}

void ClipRecorder::setCapturing(bool on) {
    writeNumber(m_settings, clipkeys::Get, on ? 0 : 1);
    if (on != m_capturing)
        applyCapturing(on, FirstLook::Now);
}

void ClipRecorder::applyCapturing(bool on, FirstLook first) {
    m_capturing = on;
    listen(on);
    if (on) {
        // What the clipboard holds now counts as a change: the timer of old
        // would have seen it at its next tick.
        if (first == FirstLook::Now)
            look();
        else
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_capturing)
                        look();
                },
                Qt::QueuedConnection);
    } else {
        m_icon = clipcapture::SizeIcon::Empty;
        Q_EMIT sizeIconChanged(m_icon);
    }
    Q_EMIT capturingChanged(on);
}

void ClipRecorder::listen(bool on) {
    if (on && !m_listening)
        m_listening = connect(&m_clipboard, &Clipboard::changed, this, &ClipRecorder::look);
    else if (!on && m_listening)
        disconnect(std::exchange(m_listening, {}));
}

void ClipRecorder::setSizeLimit(bool on) {
    writeNumber(m_settings, clipkeys::GetSize, on ? 0 : 3);
    clipcapture::Settings settings = m_history.settings();
    settings.sizeLimit = on;
    m_history.setSettings(settings);
    // A large text already on the clipboard is taken now that it may be.
    if (!on && m_capturing)
        look();
}

void ClipRecorder::setGetNum(int limit) {
    limit = std::clamp(limit, clipcapture::kGetNumMin, clipcapture::kGetNumMax);
    writeNumber(m_settings, clipkeys::GetNum, limit);
    clipcapture::Settings settings = m_history.settings();
    settings.getNum = limit;
    m_history.setSettings(settings);
}

void ClipRecorder::setNewLineIndex(int index) {
    writeNumber(m_settings, clipkeys::NewLine, index);
    m_newLine = index;
    clipcapture::Settings settings = m_history.settings();
    settings.newLineMark = clipcapture::newLineMark(index);
    m_history.setSettings(settings);
}

void ClipRecorder::setSavesHistory(bool on) {
    writeNumber(m_settings, storekeys::DataSave, on ? 0 : 1);
    m_saves = on;
    if (on)
        scheduleSave();
}

void ClipRecorder::look() {
    // A password manager's offer is not even read: nothing of it may end
    // up in the history, on disk or in the last text known.
    if (m_clipboard.isSecret())
        return;
    const clipcapture::Result result =
        m_history.capture(m_clipboard.text(), m_windows.activeWindowTitle(), m_clock.now());
    if (result.icon != m_icon || result.record) {
        m_icon = result.icon;
        Q_EMIT sizeIconChanged(m_icon);
    }
}

void ClipRecorder::copyToClipboard(const QString& text, const QString& lastClipText) {
    m_history.setLastClipText(lastClipText);
    m_clipboard.setText(text);
}

void ClipRecorder::clearClipboard() {
    m_clipboard.setText(QString());
}

void ClipRecorder::scheduleSave() {
    m_dirty = true;
    if (!m_saves || m_saving || m_saveTimer.isActive())
        return;
    m_saveTimer.start();
}

void ClipRecorder::startSave() {
    if (!m_saves || !m_dirty)
        return;
    m_dirty = false;
    m_saving = true;
    // The texts are shared, not copied: the list costs a few bytes an entry.
    m_saver->post([this, store = m_store, entries = m_history.entries()] {
        const QString error = store.save(entries);
        QMetaObject::invokeMethod(
            this, [this, error] { saveFinished(error); }, Qt::QueuedConnection);
    });
}

void ClipRecorder::saveFinished(const QString& error) {
    m_saving = false;
    if (!error.isEmpty()) {
        qCWarning(lcClip) << error;
        // Tried again with the next change; said once until a save works.
        if (!std::exchange(m_failing, true))
            Q_EMIT saveFailed(error);
        return;
    }
    m_failing = false;
    // Changes made while it was written follow at once: they have waited.
    if (m_dirty)
        startSave();
}

bool ClipRecorder::savePending() const {
    return m_saving || m_dirty;
}

QString ClipRecorder::saveNow() {
    m_saveTimer.stop();
    m_dirty = false;
    QString error;
    const QList<ClipEntry> entries = m_saves ? m_history.entries() : QList<ClipEntry>();
    m_saver->run([&] { error = m_store.save(entries); });
    // A save as it goes that was under way has finished before this one; its
    // report, still queued, must not start another.
    return error;
}

QString ClipRecorder::emptyStore() {
    m_saveTimer.stop();
    m_dirty = false;
    QString error;
    m_saver->run([&] { error = m_store.clear(); });
    return error;
}

} // namespace zentalo
