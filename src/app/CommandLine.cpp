#include "CommandLine.h"

#include "DataPaths.h"
#include "LinuxClock.h"
#include "OperatingStatus.h"
#include "SettingsStore.h"
#include "TextFiles.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <memory>

namespace zentalo {

namespace {

enum ExitCode { kSuccess = 0, kFailure = 1, kUsage = 2 };

// Thrown by a subcommand whose operands make no sense; reported with the
// usage, like a wrong number of operands.
struct UsageError {
    QString message;
};

struct Streams {
    QTextStream& out;
    QTextStream& err;
};

// One line of the command table. A subcommand is found by its words, then
// gets the operands that follow them once their count is within range.
struct Subcommand {
    QStringList words;
    QString operands; // for the usage text
    int minOperands;
    int maxOperands;
    QString summary;
    int (*run)(const QStringList& operands, Streams io);
};

// --- settings ---------------------------------------------------------------

// The store to change, made when there is none yet.
std::unique_ptr<SettingsStore> openStore() {
    return SettingsStore::open(paths::settingsFile());
}

// The store for a look: never created, written or converted, so a look
// changes no byte of the database (an empty or absent one has no values).
std::unique_ptr<SettingsStore> lookAtStore() {
    return SettingsStore::openReadOnly(paths::settingsFile());
}

void requireName(const QString& name, const char* what) {
    if (name.trimmed().isEmpty())
        throw UsageError{QStringLiteral("%1 が空です。").arg(QLatin1String(what))};
}

// One line per entry must stay one line, and a tab must stay a separator:
// whatever a value holds, `cut -f3` and `while read` see it whole. Other
// control characters (an escape sequence, a form feed, a NUL) would act on
// the terminal or the reader instead of being seen, so they are written as
// \xHH too.
QString escapeField(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        default:
            if (c.category() == QChar::Other_Control)
                escaped += QLatin1String("\\x") +
                           QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
            else
                escaped += c;
        }
    }
    return escaped;
}

int settingsGet(const QStringList& operands, Streams io) {
    const QString& section = operands[0];
    const QString& key = operands[1];
    const auto value = lookAtStore()->find(section, key);
    if (!value) {
        io.err << QStringLiteral("zentalo: キー「%1」「%2」はありません。").arg(section, key)
               << '\n';
        return kFailure;
    }
    io.out << *value << '\n';
    return kSuccess;
}

int settingsSet(const QStringList& operands, Streams) {
    requireName(operands[0], "SECTION");
    requireName(operands[1], "KEY");
    openStore()->write(operands[0], operands[1], operands[2]);
    return kSuccess;
}

int settingsList(const QStringList& operands, Streams io) {
    const auto entries = lookAtStore()->list(operands.value(0));
    for (const SettingsEntry& entry : entries) {
        io.out << escapeField(entry.section) << '\t' << escapeField(entry.key) << '\t'
               << escapeField(entry.value) << '\n';
    }
    return kSuccess;
}

int settingsDelete(const QStringList& operands, Streams io) {
    const QString& section = operands[0];
    // Deleting what is not there changes nothing, not even an empty file.
    const bool there = operands.size() > 1 ? lookAtStore()->find(section, operands[1]).has_value()
                                           : lookAtStore()->hasSection(section);
    if (!there) {
        // Worded as the store words it, so the answer does not depend on
        // whether the database happens to exist yet.
        io.err << QStringLiteral("zentalo: ")
               << (operands.size() > 1
                       ? QStringLiteral("キー「%1」「%2」はありません。").arg(section, operands[1])
                       : QStringLiteral("セクション「%1」はありません。").arg(section))
               << '\n';
        return kFailure;
    }
    const auto store = openStore();
    if (operands.size() > 1)
        store->deleteKey(section, operands[1]);
    else
        store->deleteSection(section);
    return kSuccess;
}

// --- status -----------------------------------------------------------------

// The rows of the status view, one "caption<TAB>value" line each; the
// averaging-period line has no caption. The longest run shows as opening the
// view would show it, but only the resident program writes it back. Without
// a database nothing was ever saved: the rows of a first use.
int printStatus(const QStringList&, Streams io) {
    LinuxClock clock;
    const auto status = OperatingStatus::look(*lookAtStore(), clock.now());
    for (const StatusRow& row : status.rows())
        io.out << row.caption << '\t' << row.value << '\n';
    return kSuccess;
}

// --- log ---------------------------------------------------------------------

// A month log (this month's by default, or the one of MONTHKEY such as
// 2002_6) or, with --cumulative, the cumulative log, as UTF-8 with plain
// line feeds whatever encoding the file has on disk. Only a month key is
// taken as a name, so the operand can never reach outside the record folder.
int printLog(const QStringList& operands, Streams io) {
    QString name;
    if (operands.isEmpty()) {
        const QDate today = QDate::currentDate();
        name = paths::monthLogName(today.year(), today.month());
    } else if (operands.first() == QLatin1String("--cumulative")) {
        name = QString::fromUtf16(paths::kCumulativeLog);
    } else {
        static const QRegularExpression monthKey(QStringLiteral("^([0-9]{4})_(1[0-2]|[1-9])$"));
        const auto match = monthKey.match(operands.first());
        if (!match.hasMatch())
            throw UsageError{QStringLiteral("月の指定は 2002_6 のように「年_月」で書いてください: %1").arg(operands.first())};
        name = paths::monthLogName(match.captured(1).toInt(), match.captured(2).toInt());
    }
    const QString path = paths::resolveNoCase(paths::ProgramDir(), name);
    if (!QFileInfo(path).isFile()) {
        io.err << QStringLiteral("記録ファイルがありません: %1").arg(path) << '\n';
        return kFailure;
    }
    const std::optional<QString> text = TextFiles::readText(path);
    if (!text) {
        io.err << QStringLiteral("記録ファイルを読み込めません: %1").arg(path) << '\n';
        return kFailure;
    }
    QString lines = *text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    io.out << lines;
    return kSuccess;
}

// --- the program itself ---------------------------------------------------

QString usage();

int printVersion(const QStringList&, Streams io) {
    io.out << QStringLiteral("Windows ZENTALO " ZENTALO_VERSION) << '\n';
    return kSuccess;
}

int printHelp(const QStringList&, Streams io) {
    io.out << usage();
    return kSuccess;
}

// --- the table --------------------------------------------------------------

const Subcommand kSubcommands[] = {
    {{QStringLiteral("settings"), QStringLiteral("get")},
     QStringLiteral("SECTION KEY"),
     2,
     2,
     QStringLiteral("設定値を表示します。"),
     settingsGet},
    {{QStringLiteral("settings"), QStringLiteral("set")},
     QStringLiteral("SECTION KEY VALUE"),
     3,
     3,
     QStringLiteral("設定値を書き込みます。"),
     settingsSet},
    {{QStringLiteral("settings"), QStringLiteral("list")},
     QStringLiteral("[SECTION]"),
     0,
     1,
     QStringLiteral("設定を「セクション<TAB>キー<TAB>値」の行で表示します。"),
     settingsList},
    {{QStringLiteral("settings"), QStringLiteral("delete")},
     QStringLiteral("SECTION [KEY]"),
     1,
     2,
     QStringLiteral("キーを、KEY がなければセクションごと削除します。"),
     settingsDelete},
    {{QStringLiteral("status")},
     QString(),
     0,
     0,
     QStringLiteral("稼動状況を「項目<TAB>値」の行で表示します。"),
     printStatus},
    {{QStringLiteral("log")},
     QStringLiteral("[MONTHKEY | --cumulative]"),
     0,
     1,
     QStringLiteral("今月（または MONTHKEY の月、例 2002_6）の稼動状況ファイルか、累積稼動ファイルを表示します。"),
     printLog},
    {{QStringLiteral("--version")},
     QString(),
     0,
     0,
     QStringLiteral("バージョンを表示します。"),
     printVersion},
    {{QStringLiteral("--help")},
     QString(),
     0,
     0,
     QStringLiteral("この説明を表示します (-h も同じ)。"),
     printHelp},
};

QString usage() {
    QStringList lines{QStringLiteral("使い方: zentalo [コマンド]"),
                      QStringLiteral("コマンドを付けずに起動すると、常駐プログラムが始まります。"),
                      QString(), QStringLiteral("コマンド:")};
    for (const Subcommand& command : kSubcommands) {
        const QString synopsis =
            QStringLiteral("zentalo %1 %2").arg(command.words.join(u' '), command.operands);
        lines << QStringLiteral("  ") + synopsis.trimmed()
              << QStringLiteral("      ") + command.summary;
    }
    lines << QString() << QStringLiteral("セクションとキーの名前は大文字と小文字を区別しません。")
          << QStringLiteral("list は値などの中の \\ タブ 改行 復帰 を \\\\ \\t \\n \\r と、"
                            "ほかの制御文字を \\x1B のように書きます。")
          << QStringLiteral("設定は $XDG_CONFIG_HOME/Windows_ZENTALO/settings.sqlite3 にあります。")
          << QStringLiteral(
                 "終了コード: 0 成功、1 失敗（値がない、データベースを使えない）、2 使い方の誤り");
    return lines.join(u'\n') + u'\n';
}

int usageError(Streams io, const QString& message) {
    io.err << QStringLiteral("zentalo: ") << message << QStringLiteral("\n\n") << usage();
    return kUsage;
}

int run(QStringList args, Streams io) {
    if (args.first() == QLatin1String("-h"))
        args.first() = QStringLiteral("--help");

    // The entry with the most words that begin the command line.
    const Subcommand* found = nullptr;
    bool knownFirstWord = false;
    for (const Subcommand& command : kSubcommands) {
        knownFirstWord = knownFirstWord || command.words.first() == args.first();
        if (args.mid(0, command.words.size()) == command.words &&
            (!found || command.words.size() > found->words.size()))
            found = &command;
    }
    if (!found) {
        return usageError(
            io, knownFirstWord
                    ? QStringLiteral("「%1」の使い方が違います。").arg(args.join(u' '))
                    : QStringLiteral("「%1」というコマンドはありません。").arg(args.first()));
    }
    const QStringList operands = args.mid(found->words.size());
    if (operands.size() < found->minOperands || operands.size() > found->maxOperands) {
        const QString wanted = found->operands.isEmpty()
                                   ? QStringLiteral("引数を付けません")
                                   : QStringLiteral(" %1 を指定します").arg(found->operands);
        return usageError(
            io, QStringLiteral("zentalo %1 には%2。").arg(found->words.join(u' '), wanted));
    }
    try {
        return found->run(operands, io);
    } catch (const UsageError& e) {
        return usageError(io, e.message);
    } catch (const SettingsError& e) {
        io.err << QStringLiteral("zentalo: ") << e.message() << '\n';
        return kFailure;
    }
}

// A word that is not UTF-8, shown so that every byte can be seen: ASCII as
// it is, any other byte as \xHH.
QString showBytes(const QByteArray& word) {
    QString shown;
    for (const char byte : word) {
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0x20 && b < 0x7F)
            shown += QLatin1Char(byte);
        else
            shown +=
                QLatin1String("\\x") + QString::number(b, 16).rightJustified(2, u'0').toUpper();
    }
    return shown;
}

} // namespace

std::optional<int> runCommandLine(const QList<QByteArray>& args, QTextStream& out,
                                  QTextStream& err) {
    QStringList words;
    for (const QByteArray& arg : args) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString word = utf8.decode(arg);
        if (utf8.hasError()) {
            err << QStringLiteral("zentalo: 引数が UTF-8 の文字列ではありません: ")
                << showBytes(arg) << '\n';
            err.flush();
            return kUsage;
        }
        words << word;
    }
    return runCommandLine(words, out, err);
}

std::optional<int> runCommandLine(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.isEmpty())
        return std::nullopt;
    int code = run(args, {out, err});
    out.flush();
    // A script that reads the output must not take a cut-off list for a
    // whole one (a full disk, a closed pipe).
    if (code == kSuccess && out.status() != QTextStream::Ok) {
        err << QStringLiteral("zentalo: 出力を書き込めません。") << '\n';
        code = kFailure;
    }
    err.flush();
    return code;
}

} // namespace zentalo
