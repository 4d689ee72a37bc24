// zentalo log: a month log or the cumulative log, as text for a pipe.

#include "Clock.h"
#include "DataPaths.h"
#include "Subcommand.h"
#include "TextFiles.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zentalo::cli {

// This month's log by default (the month of the injected clock), the one of
// MONTHKEY such as 2002_6, or with --cumulative the cumulative log; as UTF-8
// with plain line feeds whatever encoding the file has on disk. Only a month
// key is taken as a name, so the operand can never reach outside the record
// folder.
int printLog(const Invocation& call) {
    const QStringList& operands = call.operands;
    QString name;
    if (operands.isEmpty()) {
        const QDate today = call.context.clock.now().date();
        name = paths::monthLogName(today.year(), today.month());
    } else if (operands.first() == QLatin1String("--cumulative")) {
        name = QString::fromUtf16(paths::kCumulativeLog);
    } else {
        static const QRegularExpression monthKey(QStringLiteral("^([0-9]{4})_(1[0-2]|[1-9])$"));
        const auto match = monthKey.match(operands.first());
        if (!match.hasMatch())
            throw UsageError{
                QStringLiteral("月の指定は 2002_6 のように「年_月」で書いてください: %1")
                    .arg(operands.first())};
        name = paths::monthLogName(match.captured(1).toInt(), match.captured(2).toInt());
    }
    const QString path = paths::resolveNoCase(paths::ProgramDir(), name);
    if (!QFileInfo(path).isFile()) {
        call.err << QStringLiteral("記録ファイルがありません: %1").arg(path) << '\n';
        return kFailure;
    }
    const std::optional<QString> text = TextFiles::readText(path);
    if (!text) {
        call.err << QStringLiteral("記録ファイルを読み込めません: %1").arg(path) << '\n';
        return kFailure;
    }
    QString lines = *text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    call.out << lines;
    return kSuccess;
}

} // namespace zentalo::cli
