#include "BytePaths.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentalo::bytepaths {

QString errorText(int error) {
    char buffer[256] = {};
    // The GNU strerror_r returns the text, which need not be in the buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}

QByteArray withoutTrailingSlashes(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

QByteArray fileName(const QByteArray& path) {
    const QByteArray clean = withoutTrailingSlashes(path);
    const qsizetype slash = clean.lastIndexOf('/');
    return slash < 0 ? clean : clean.mid(slash + 1);
}

QByteArray parentOf(const QByteArray& path) {
    const QByteArray clean = withoutTrailingSlashes(path);
    const qsizetype slash = clean.lastIndexOf('/');
    if (slash < 0)
        return ".";
    if (slash == 0)
        return "/";
    return clean.left(slash);
}

QByteArray join(const QByteArray& folder, const QByteArray& name) {
    if (folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

QByteArray resolved(const QByteArray& path) {
    char* real = realpath(path.constData(), nullptr);
    if (!real)
        return {};
    QByteArray result(real);
    std::free(real);
    return result;
}

QByteArray absoluteOf(const QByteArray& path) {
    const QByteArray clean = withoutTrailingSlashes(path);
    const QByteArray name = fileName(clean);
    QByteArray folder = resolved(parentOf(clean));
    // A folder that does not exist (any more) stays as written; only a
    // relative one is taken from the current folder.
    if (folder.isEmpty())
        folder = clean.startsWith('/')
                     ? parentOf(clean)
                     : QFile::encodeName(QDir::currentPath()) + '/' + parentOf(clean);
    if (name.isEmpty() || name == "/")
        return folder;
    return join(folder, name);
}

QByteArray cutName(const QByteArray& name, qsizetype bytes) {
    if (name.size() <= bytes)
        return name;
    qsizetype end = bytes;
    // Back off over continuation bytes so the cut falls between characters.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.left(end);
}

bool removeTree(const QByteArray& path, QByteArray* failedPath, int* error) {
    auto fail = [&](const QByteArray& where) {
        *error = errno;
        *failedPath = where;
        return false;
    };
    struct stat st {};
    if (lstat(path.constData(), &st) != 0)
        return fail(path);
    if (!S_ISDIR(st.st_mode)) {
        if (unlink(path.constData()) != 0)
            return fail(path);
        return true;
    }
    DIR* dir = opendir(path.constData());
    if (!dir && errno == EACCES) {
        // A folder without read or write right for its owner: give the right
        // back first, as the owner may, so that its contents can go.
        chmod(path.constData(), (st.st_mode & 07777) | S_IRWXU);
        dir = opendir(path.constData());
    }
    if (!dir)
        return fail(path);
    if ((st.st_mode & S_IRWXU) != S_IRWXU)
        chmod(path.constData(), (st.st_mode & 07777) | S_IRWXU);
    bool ok = true;
    while (dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (!removeTree(join(path, name), failedPath, error)) {
            ok = false;
            break;
        }
    }
    closedir(dir);
    if (!ok)
        return false;
    if (rmdir(path.constData()) != 0)
        return fail(path);
    return true;
}

} // namespace zentalo::bytepaths
