#include "DropWorkList.h"

#include "BytePaths.h"
#include "DataPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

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

namespace {

// Where an item itself lives: its folder resolved, its own name kept, so a
// symbolic link is the link. "." and ".." name a folder further up.
QByteArray itemLocation(const QByteArray& path) {
    const QByteArray clean = bytepaths::withoutTrailingSlashes(path);
    const QByteArray name = bytepaths::fileName(clean);
    if (name == "." || name == "..") {
        const QByteArray real = bytepaths::resolved(clean);
        if (!real.isEmpty())
            return real;
    }
    return bytepaths::absoluteOf(clean);
}

bool holds(const QByteArray& outer, const QByteArray& inner) {
    if (outer.isEmpty() || inner.isEmpty())
        return false;
    if (outer == "/" || outer == inner)
        return true;
    return inner.startsWith(outer) && inner.at(outer.size()) == '/';
}

} // namespace

std::optional<HeldFolder> firstHolding(const QList<QByteArray>& paths,
                                       const QList<QByteArray>& keep) {
    QList<std::pair<QByteArray, QByteArray>> guarded; // (form to compare, folder to name)
    for (const QByteArray& folder : keep) {
        const QByteArray clean = bytepaths::withoutTrailingSlashes(folder);
        guarded.append({QFile::encodeName(QDir::cleanPath(QFile::decodeName(clean))), clean});
        guarded.append({bytepaths::absoluteOf(clean), clean});
        guarded.append({bytepaths::resolved(clean), clean});
    }
    for (const QByteArray& path : paths) {
        const QByteArray location = itemLocation(path);
        for (const auto& [form, folder] : guarded) {
            if (holds(location, form))
                return HeldFolder{path, folder};
        }
    }
    return std::nullopt;
}

QList<QByteArray> programFolders() {
    return {bytepaths::withoutTrailingSlashes(QFile::encodeName(paths::ProgramDir())),
            QFile::encodeName(QFileInfo(paths::settingsFile()).absolutePath())};
}

QString holdsRecordsText(const HeldFolder& held, const QString& what) {
    return QStringLiteral(
               "次の項目には Windows ZENTALO が使用中の記録があるため、"
               "%1できません。\n\n%2\n\n記録のフォルダー: %3\n\n何も処理しませんでした。")
        .arg(what, QFile::decodeName(held.item), QFile::decodeName(held.folder));
}

} // namespace zentalo
