#include "DropWorkList.h"

#include "BytePaths.h"
#include "DataPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sys/stat.h>

namespace zentalo {

namespace {

bool startsWithNoCase(QByteArrayView text, QByteArrayView prefix) {
    return text.size() >= prefix.size() &&
           text.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// "file:///p", "file://localhost/p", "file://<this host>/p" and the short
// "file:/p" some programs write; empty for anything that is not a local
// file. `local` tells a file: URI of another machine from no URI at all.
QByteArrayView localPathPart(QByteArrayView uri, const QByteArray& hostName, bool* local) {
    *local = false;
    static constexpr QByteArrayView scheme("file:");
    if (!startsWithNoCase(uri, scheme))
        return {};
    QByteArrayView rest = uri.sliced(scheme.size());
    if (rest.startsWith("//")) {
        rest = rest.sliced(2);
        const qsizetype slash = rest.indexOf('/');
        if (slash < 0)
            return {};
        const QByteArrayView host = rest.first(slash);
        if (!host.isEmpty() && host.compare("localhost", Qt::CaseInsensitive) != 0 &&
            host.compare(hostName, Qt::CaseInsensitive) != 0)
            return {};
        rest = rest.sliced(slash);
    }
    if (!rest.startsWith('/'))
        return {};
    *local = true;
    return rest;
}

} // namespace

DropWorkList parseUriList(const QByteArray& uriList, const QByteArray& hostName) {
    DropWorkList list;
    QByteArrayView rest(uriList);
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        // CR LF is the rule, a bare LF is common; a sender that ends the
        // data with NUL is forgiven too.
        while (!line.isEmpty() && (line.back() == '\r' || line.back() == '\0'))
            line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.front() == '#')
            continue;
        bool local = false;
        const QByteArrayView pathPart = localPathPart(line, hostName, &local);
        if (!local) {
            // A line with no scheme is no URI: nothing to refuse by name.
            if (line.contains(':'))
                list.refused << QString::fromUtf8(line);
            else
                ++list.unreadable;
            continue;
        }
        QByteArray path = QByteArray::fromPercentEncoding(pathPart.toByteArray());
        if (path.contains('\0')) {
            ++list.unreadable;
            continue;
        }
        // "file:///home/a/folder/" names the folder itself.
        while (path.size() > 1 && path.endsWith('/'))
            path.chop(1);
        list.paths << std::move(path);
    }
    return list;
}

QList<QByteArray> pathsHolding(const QList<QByteArray>& paths, const QList<QByteArray>& keep) {
    QList<QByteArray> kept;
    for (const QByteArray& folder : keep) {
        const QByteArray real = bytepaths::resolved(folder);
        if (!real.isEmpty())
            kept << real;
    }
    QList<QByteArray> holding;
    for (const QByteArray& path : paths) {
        // A symbolic link is moved or trashed as the link: it holds nothing.
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || S_ISLNK(st.st_mode))
            continue;
        const QByteArray real = bytepaths::resolved(path);
        if (real.isEmpty())
            continue;
        const QByteArray prefix = real == "/" ? real : real + '/';
        for (const QByteArray& folder : kept) {
            if (folder == real || folder.startsWith(prefix)) {
                holding << path;
                break;
            }
        }
    }
    return holding;
}

QList<QByteArray> programFolders() {
    return {QFile::encodeName(paths::ProgramDir()),
            QFile::encodeName(QFileInfo(paths::settingsFile()).absolutePath())};
}

QString holdsRecordsText(const QList<QByteArray>& holding) {
    QStringList lines;
    for (const QByteArray& path : holding)
        lines << QStringLiteral("[ ") + QFile::decodeName(path) + QStringLiteral(" ]");
    lines << QString()
          << QStringLiteral("このフォルダには Windows ZENTALO の記録と設定が入っています。")
          << QStringLiteral("動作中は移動・削除できません（コピーはできます）。") << QString()
          << QStringLiteral("何も処理していません。");
    return lines.join(QLatin1Char('\n'));
}

} // namespace zentalo
