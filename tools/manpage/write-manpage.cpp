// Writes the manual page zentalo(1) from the text of `zentalo --help`: run at
// build time, so the page always describes the command line that was built.
//
//   zentalo_write_manpage OUTPUT VERSION DATE

#include "Usage.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT VERSION DATE\n", argv[0]);
        return 2;
    }
    QSaveFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    file.write(
        zentalo::cli::manPage(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3])).toUtf8());
    if (!file.commit()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
