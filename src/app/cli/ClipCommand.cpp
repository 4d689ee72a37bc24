// zentalo clip list|get|add: the saved clipboard history, and a text put on
// the clipboard for the resident program to capture.

#include "ClipCapture.h"
#include "ClipStore.h"
#include "DataPaths.h"
#include "DisplayCheck.h"
#include "OutputEscaping.h"
#include "SettingsStore.h"
#include "StandardInput.h"
#include "Subcommand.h"
#include "TextFiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace zentalo::cli {

namespace {

// The saved history as the window would load it; a folder that cannot be
// read is said on stderr and is no empty history.
std::optional<ClipLoad> loadHistory(const Invocation& call) {
    ClipLoad load = ClipStore().load();
    if (!load.error.isEmpty()) {
        call.err << load.error << '\n';
        return std::nullopt;
    }
    return load;
}

QString joinNumbers(const QList<int>& numbers) {
    QStringList texts;
    for (const int n : numbers)
        texts << QString::number(n);
    return texts.join(QStringLiteral(", "));
}

// The owner of the clipboard, in a process of its own: an X selection is
// only there while the program that set it answers for it. Puts `text` on
// the CLIPBOARD selection, writes one byte to `ready` once it owns it, and
// then serves whoever pastes until another program takes the clipboard.
int ownClipboard(const QString& text, int ready) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    static int argc = 1;
    static char name[] = "zentalo";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (!clipboard->ownsClipboard())
        return kFailure;
    QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    const char byte = 1;
    while (::write(ready, &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(ready);
    return QGuiApplication::exec() == 0 ? kSuccess : kFailure;
}

// The owning process leaves the shell's terminal and streams alone: a
// pipeline or $(...) around the command ends when the command does.
void detach() {
    ::setsid();
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO)
            ::close(null);
    }
}

} // namespace

// One line per entry, top first. The list line is the one the history
// window shows, with the user's mark for line breaks; fields are escaped so
// that a tab or a line break left in them cannot split the line.
int listClips(const Invocation& call) {
    const std::optional<ClipLoad> load = loadHistory(call);
    if (!load)
        return kFailure;
    const auto store = SettingsStore::openReadOnly(paths::settingsFile());
    const QString mark = clipcapture::Settings::read(*store).newLineMark;
    int n = 0;
    for (const ClipEntry& entry : load->entries) {
        call.out << ++n << '\t' << escapeField(entry.stamp) << '\t'
                 << clipcapture::byteSize(entry.text) << '\t' << escapeField(entry.source) << '\t'
                 << escapeField(clipcapture::listLine(entry.text, mark, clipcapture::kMarksInLine))
                 << '\n';
    }
    // What there is is still worth listing; the window would ask whether to
    // empty the store.
    if (load->inconsistent())
        call.err << QStringLiteral("履歴のファイルがそろっていない番号があります: %1\n")
                        .arg(joinNumbers(load->incomplete));
    return kSuccess;
}

// The text itself, nothing added, so that `zentalo clip get 1 > file` gives
// the very text.
int getClip(const Invocation& call) {
    bool ok = false;
    const int n = call.operands.first().toInt(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("N は数です: %1").arg(call.operands.first())};
    const std::optional<ClipLoad> load = loadHistory(call);
    if (!load)
        return kFailure;
    if (n < 1 || n > load->entries.size()) {
        if (load->entries.isEmpty())
            call.err << QStringLiteral("クリップボード履歴は空です。\n");
        else
            call.err
                << QStringLiteral("N は 1 から %1 の数です: %2\n").arg(load->entries.size()).arg(n);
        return kFailure;
    }
    call.out << load->entries.at(n - 1).text;
    return kSuccess;
}

// Reads stdin whole (UTF-8, or CP932 when it is not valid UTF-8, like the
// program's text files) and leaves it on the clipboard, as xclip does: a
// child process owns the clipboard until another program takes it, and the
// command returns once the child really owns it.
//
// Qt's application object must be made in the child after the fork (a Qt
// application does not survive a fork), so main makes none for this
// subcommand.
int addClip(const Invocation& call) {
    if (QCoreApplication::instance() != nullptr) {
        call.err << QStringLiteral("このプロセスからはクリップボードに置けません。\n");
        return kFailure;
    }
    if (!x11DisplayReachable(QString())) {
        call.err << QStringLiteral("クリップボードを使うには X のディスプレイが必要です。\n");
        return kFailure;
    }
    const std::optional<QByteArray> bytes = readStandardInput();
    if (!bytes) {
        call.err << QStringLiteral("標準入力を読めません: %1\n")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return kFailure;
    }
    const QString text = TextFiles::decode(*bytes);
    if (text.isEmpty()) {
        // The history never records an empty text.
        call.err << QStringLiteral("標準入力が空です。クリップボードには何も置きませんでした。\n");
        return kFailure;
    }

    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        call.err << QStringLiteral("クリップボードに置けません: %1\n")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return kFailure;
    }
    call.out.flush();
    call.err.flush();
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(ready[0]);
        ::close(ready[1]);
        call.err << QStringLiteral("クリップボードに置けません: %1\n")
                        .arg(QString::fromLocal8Bit(std::strerror(error)));
        return kFailure;
    }
    if (child == 0) {
        ::close(ready[0]);
        detach();
        // _exit: the parent's buffers and exit handlers are not the child's.
        ::_exit(ownClipboard(text, ready[1]));
    }
    ::close(ready[1]);
    char byte = 0;
    ssize_t got;
    while ((got = ::read(ready[0], &byte, 1)) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    if (got == 1)
        return kSuccess;
    // The child ended without owning the clipboard.
    ::waitpid(child, nullptr, 0);
    call.err << QStringLiteral("クリップボードに置けませんでした。\n");
    return kFailure;
}

} // namespace zentalo::cli
