#pragma once

#include "ClipCapture.h"
#include "ClipHistory.h"
#include "ClipStore.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace zentalo {

class Clipboard;
class Clock;
class SettingsStore;
class WindowSystem;

// The resident clipboard history: the history, its capture from the
// clipboard and its copy on disk, while the history is loaded.
//
// Capture follows the clipboard's change notification: every new text
// becomes the top entry, nothing runs while the clipboard is still, and a
// pause stops listening. An offer a password manager marks as a secret is
// never looked at. Every change of the history reaches the disk within
// kSaveDelayMs on a thread of its own (the disk may take a second to
// confirm a write; the window never waits for it), the whole set at once,
// so that a crash keeps the history of a moment ago.
class ClipRecorder : public QObject {
    Q_OBJECT

public:
    static constexpr int kSaveDelayMs = 1000;

    // The history of `programDir` (ProgramDir by default).
    ClipRecorder(SettingsStore& store, Clock& clock, Clipboard& clipboard, WindowSystem& windows,
                 const QString& programDir = QString());
    // Waits for a save under way; saves nothing more (see saveNow()).
    ~ClipRecorder() override;

    ClipHistory& history() { return m_history; }
    const ClipHistory& history() const { return m_history; }
    ClipStore& store() { return m_store; }

    // Reads the options and, unless DataSave says not to, the saved history,
    // then starts or leaves paused the capture as Get says; its first look at
    // the clipboard comes from the event loop. What was found
    // incomplete or could not be read is in the result for the window to ask
    // or tell; what could be read is in the history.
    ClipLoad load();

    // The options, each written to its key at once and applied.
    bool capturing() const { return m_capturing; }
    void setCapturing(bool on); // Get
    bool sizeLimit() const { return m_history.settings().sizeLimit; }
    void setSizeLimit(bool on); // GetSize 0 / 3; a text let through now is captured now
    int getNum() const { return m_history.settings().getNum; }
    void setGetNum(int limit); // GetNum, 2..100; drops rows past it
    int newLineIndex() const { return m_newLine; }
    void setNewLineIndex(int index); // NewLine, 1..66
    bool savesHistory() const { return m_saves; }
    void setSavesHistory(bool on); // DataSave 0 / 1

    // One look at the clipboard now, as after a change notification.
    void look();
    // The size class of what the clipboard held at the last look (Empty
    // while paused).
    clipcapture::SizeIcon sizeIcon() const { return m_icon; }

    // Puts `text` on the clipboard as a copy from the history: the history
    // takes it for known first (`lastClipText`), so it is not captured again.
    void copyToClipboard(const QString& text, const QString& lastClipText);
    // Empties the clipboard (the history's probe before it writes to it).
    void clearClipboard();

    // Writes the history now and waits for it: the end of the program and
    // the release. With DataSave 1 the set on disk is emptied instead. Empty
    // on success, else the message (the history stays in memory).
    QString saveNow();
    // Removes every history file (after the question on an inconsistent
    // set). Empty on success, else the message.
    QString emptyStore();
    // Whether a change waits to be written or is being written.
    bool savePending() const;

Q_SIGNALS:
    // A look at the clipboard gave this class of size (also when nothing
    // was recorded).
    void sizeIconChanged(clipcapture::SizeIcon icon);
    // A save as it goes failed (message naming the folder), once per
    // failing spell: the next success resets it. The history stays in memory.
    void saveFailed(const QString& message);
    // Capture started or paused.
    void capturingChanged(bool on);

private:
    class Saver;
    enum class FirstLook { Now, Queued };
    void applyCapturing(bool on, FirstLook first);
    void listen(bool on);
    void scheduleSave();
    void startSave();
    void saveFinished(const QString& error);

    SettingsStore& m_settings;
    Clock& m_clock;
    Clipboard& m_clipboard;
    WindowSystem& m_windows;
    ClipStore m_store;
    ClipHistory m_history;
    bool m_capturing = false;
    bool m_saves = true;
    int m_newLine = clipcapture::kNewLineDefault;
    clipcapture::SizeIcon m_icon = clipcapture::SizeIcon::Empty;
    QMetaObject::Connection m_listening;
    QTimer m_saveTimer;
    std::unique_ptr<Saver> m_saver;
    bool m_dirty = false;
    bool m_saving = false;
    bool m_failing = false;
};

} // namespace zentalo
