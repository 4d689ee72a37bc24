#pragma once

// The text the archive benchmarks pack and unpack: the licence texts of
// /usr/share/common-licenses and the copyright files under /usr/share/doc,
// in sorted order, cut to 10 MiB, so that anyone can rebuild the same input
// on a Debian system.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace zentalo::bench {

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString buildCorpus(const QString& folder) {
    QStringList paths;
    for (const QString& name : QDir(QStringLiteral("/usr/share/common-licenses"))
                                   .entryList(QDir::Files | QDir::NoDotAndDotDot))
        paths << QStringLiteral("/usr/share/common-licenses/") + name;
    for (const QString& name :
         QDir(QStringLiteral("/usr/share/doc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path =
            QStringLiteral("/usr/share/doc/") + name + QStringLiteral("/copyright");
        if (QFileInfo(path).isFile())
            paths << path;
    }
    std::sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        return QFile::encodeName(a) < QFile::encodeName(b);
    });
    constexpr qsizetype kSize = 10 * 1024 * 1024;
    QByteArray corpus;
    for (const QString& path : paths) {
        corpus += readAll(path);
        if (corpus.size() >= kSize)
            break;
    }
    corpus.truncate(kSize);
    const QString out = folder + QStringLiteral("/corpus.txt");
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(corpus) != corpus.size())
        return {};
    return out;
}

} // namespace zentalo::bench
