#include "Autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace zentalo::autostart {

namespace {

const QString kEntryName = QStringLiteral("zentalo.desktop");
const QString kGroup = QStringLiteral("[Desktop Entry]");
const QString kExec = QStringLiteral("Exec");
const QString kTryExec = QStringLiteral("TryExec");
const QString kHidden = QStringLiteral("Hidden");
const QString kGnomeEnabled = QStringLiteral("X-GNOME-Autostart-enabled");

// An entry is a few hundred bytes; anything far larger is not one of ours
// and is not worth reading whole.
constexpr qint64 kMaxEntrySize = 1 << 20;

bool fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Desktop files read booleans as "true" / "false"; older writers used 1 / 0.
bool isTrue(const QString& value) {
    return value == QLatin1String("true") || value == QLatin1String("1");
}
bool isFalse(const QString& value) {
    return value == QLatin1String("false") || value == QLatin1String("0");
}

// Whether the entry asks the desktop for a start at login.
bool asksForStart(const QMap<QString, QString>& keys) {
    return !isTrue(keys.value(kHidden)) && !isFalse(keys.value(kGnomeEnabled));
}

// A program named with a slash is that file; a bare name is looked up along
// PATH, as the desktop does.
bool programThere(const QString& program) {
    if (program.isEmpty())
        return false;
    if (!program.contains(QLatin1Char('/')))
        return !QStandardPaths::findExecutable(program).isEmpty();
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable();
}

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// The path as a message can show it: control characters as \xNN.
QString showControls(const QString& text) {
    QString shown;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("\\x") +
                     QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}

// The string escapes of a desktop file value. A value never starts with a
// space here (it is a path or a quoted path), so \s is not needed.
QString escapeValue(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QLatin1String("\\\\");
            break;
        case u'\n':
            escaped += QLatin1String("\\n");
            break;
        case u'\t':
            escaped += QLatin1String("\\t");
            break;
        case u'\r':
            escaped += QLatin1String("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString unescapeValue(const QString& value) {
    QString plain;
    plain.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            plain += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case u's':
            plain += u' ';
            break;
        case u'n':
            plain += u'\n';
            break;
        case u't':
            plain += u'\t';
            break;
        case u'r':
            plain += u'\r';
            break;
        case u'\\':
            plain += u'\\';
            break;
        default:
            // Not an escape the format knows: kept as written.
            plain += c;
            plain += next;
        }
    }
    return plain;
}

QString entryText(const QString& program, bool hidden) {
    QString text = QStringLiteral(
        "# Written by \"zentalo autostart on\" and \"zentalo autostart off\".\n"
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Windows ZENTALO\n"
        "Name[ja]=Windows ZENTALO\n"
        "Comment=Shows the time since the computer was started and records each session\n"
        "Comment[ja]=パソコンを起動してからの経過時間を表示し、稼動を記録します\n"
        "Icon=zentalo\n");
    text += kExec + u'=' + escapeValue(quoteExecWord(program)) + u'\n';
    // The desktop skips an entry whose program is gone instead of failing to
    // start it at every login.
    text += kTryExec + u'=' + escapeValue(program) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    if (hidden)
        text += kHidden + QStringLiteral("=true\n") + kGnomeEnabled + QStringLiteral("=false\n");
    else
        text += kGnomeEnabled + QStringLiteral("=true\n");
    return text;
}

// Creates `path` and the folders above it as the desktop's own tools would
// (0755 less the umask), with the system's reason when one cannot be made.
bool makeFolders(const QString& path, QString* reason) {
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    const QString parent = info.absolutePath();
    if (parent != info.absoluteFilePath() && !makeFolders(parent, reason))
        return false;
    if (::mkdir(QFile::encodeName(path).constData(), 0755) == 0)
        return true;
    const int error = errno;
    if (error == EEXIST && QFileInfo(path).isDir())
        return true;
    *reason = systemReason(error == EEXIST ? ENOTDIR : error);
    return false;
}

// The entry replaces the old one only once it is whole, readable by all as
// desktop files are (0644).
bool writeEntry(const QString& path, const QString& text, QString* error) {
    const QString folder = QFileInfo(path).absolutePath();
    QString reason;
    if (!makeFolders(folder, &reason))
        return fail(
            error,
            QStringLiteral("自動起動のフォルダを作成できません: %1: %2").arg(folder, reason));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(
            error,
            QStringLiteral("自動起動の設定を書き込めません: %1: %2").arg(path, file.errorString()));
    (void)file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    file.write(text.toUtf8());
    if (!file.commit())
        return fail(
            error,
            QStringLiteral("自動起動の設定を書き込めません: %1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace

QString userEntryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + kEntryName;
}

QString systemEntryPath() {
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QStringList folders =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& folder : folders) {
        if (folder == home)
            continue;
        const QString path = folder + QStringLiteral("/autostart/") + kEntryName;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

std::optional<QMap<QString, QString>> readEntry(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.read(kMaxEntrySize));
    QMap<QString, QString> keys;
    bool found = false;
    bool inGroup = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inGroup = line == kGroup;
            found = found || inGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || equals < 0)
            continue;
        const QStringView key = line.left(equals).trimmed();
        // Name[ja] and the like: translations, never what decides.
        if (key.contains(u'['))
            continue;
        keys.insert(key.toString(), unescapeValue(line.mid(equals + 1).trimmed().toString()));
    }
    if (!found)
        return std::nullopt;
    return keys;
}

QStringList execWords(const QString& exec) {
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    bool wasQuoted = false;
    const auto endWord = [&] {
        // A word that was only a field code (%U) is gone with it.
        if (inWord && (!word.isEmpty() || wasQuoted))
            words << word;
        word.clear();
        inWord = wasQuoted = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (c == u'%' && i + 1 < exec.size()) {
            // %% is a percent sign; any other code stands for files or URLs
            // the desktop would fill in, and there are none at login.
            if (exec.at(++i) == u'%')
                word += u'%';
            inWord = true;
            continue;
        }
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size())
                word += exec.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                word += c;
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            endWord();
            continue;
        }
        inWord = true;
        if (c == u'"')
            quoted = wasQuoted = true;
        else
            word += c;
    }
    endWord();
    return words;
}

QString quoteExecWord(const QString& program) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool needsQuotes =
        std::any_of(program.cbegin(), program.cend(), [](QChar c) { return reserved.contains(c); });
    QString word;
    if (needsQuotes) {
        word += u'"';
        for (QChar c : program) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                word += u'\\';
            word += c;
        }
        word += u'"';
    } else {
        word = program;
    }
    word.replace(QLatin1String("%"), QLatin1String("%%"));
    return word;
}

Status status() {
    Status s;
    const QString user = userEntryPath();
    s.file = QFileInfo::exists(user) ? user : systemEntryPath();
    if (s.file.isEmpty())
        return s;
    // An entry the desktop cannot read starts nothing.
    const auto keys = readEntry(s.file);
    if (!keys) {
        s.unreadable = true;
        return s;
    }
    s.program = execWords(keys->value(kExec)).value(0);
    const QString tryExec = keys->value(kTryExec);
    s.programExists = programThere(s.program) && (tryExec.isEmpty() || programThere(tryExec));
    const bool asks = asksForStart(*keys);
    s.enabled = asks && s.programExists;
    s.programMissing = asks && !s.programExists;
    return s;
}

bool enable(const QString& programFile, QString* error) {
    const QString program = QFileInfo(programFile).absoluteFilePath();
    // The desktop reads an entry line by line; a path that breaks a line
    // could not be started from it.
    if (hasControlCharacter(program))
        return fail(error,
                    QStringLiteral("パスに制御文字があるプログラムは自動起動に登録できません: %1")
                        .arg(showControls(program)));
    if (!programThere(program))
        return fail(error, QStringLiteral("起動するプログラムがありません: %1").arg(program));
    return writeEntry(userEntryPath(), entryText(program, false), error);
}

std::optional<DisableOutcome> disable(const QString& programFile, QString* error) {
    const QString user = userEntryPath();
    const QString system = systemEntryPath();
    const auto systemKeys = system.isEmpty() ? std::nullopt : readEntry(system);
    if (systemKeys && asksForStart(*systemKeys)) {
        // The hidden entry must still be a valid one, so it names a program.
        QString program = QFileInfo(programFile).absoluteFilePath();
        if (programFile.isEmpty() || hasControlCharacter(program))
            program = QStringLiteral("zentalo");
        if (!writeEntry(user, entryText(program, true), error))
            return std::nullopt;
        return DisableOutcome::Hidden;
    }
    const QFileInfo entry(user);
    if (!entry.exists() && !entry.isSymLink())
        return DisableOutcome::AlreadyOff;
    QFile file(user);
    if (!file.remove()) {
        fail(
            error,
            QStringLiteral("自動起動の設定を削除できません: %1: %2").arg(user, file.errorString()));
        return std::nullopt;
    }
    return DisableOutcome::Removed;
}

} // namespace zentalo::autostart
