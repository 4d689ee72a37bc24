#include "Usage.h"

namespace zentalo::cli {

QString usage() {
    QStringList lines{QStringLiteral("使い方: zentalo [コマンド]"),
                      QStringLiteral("コマンドを付けずに起動すると、常駐プログラムが始まります。"),
                      QString(), QStringLiteral("コマンド:")};
    for (const Subcommand& command : subcommands()) {
        const QString synopsis =
            QStringLiteral("zentalo %1 %2").arg(command.words.join(u' '), command.operands);
        lines << QStringLiteral("  ") + synopsis.trimmed()
              << QStringLiteral("      ") + command.summary;
    }
    lines << QString() << QStringLiteral("セクションとキーの名前は大文字と小文字を区別しません。")
          << QStringLiteral("list は値などの中の \\ タブ 改行 復帰 を \\\\ \\t \\n \\r と、"
                            "ほかの制御文字を \\x1B のように書きます。")
          << QStringLiteral("設定は $XDG_CONFIG_HOME/Windows_ZENTALO/settings.sqlite3 にあります。")
          << QStringLiteral("終了コード: 0 成功、1 "
                            "失敗（値がない、読み取れない値がある、データベースを使えない）、"
                            "2 使い方の誤り");
    return lines.join(u'\n') + u'\n';
}

int usageError(QTextStream& err, const QString& message) {
    err << QStringLiteral("zentalo: ") << message << QStringLiteral("\n\n") << usage();
    return kUsage;
}

} // namespace zentalo::cli
