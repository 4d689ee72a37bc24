// The input is taken as an archive and extracted into a fresh folder beside
// an empty canary folder. Whatever the archive holds, nothing may appear
// outside the destination, no link inside it may point out of it, and no
// half-written temporary file may stay behind.
#include "ArchiveReader.h"
#include "FuzzScratch.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

using namespace zentalo::archiver;
using namespace zentalo::fuzz;

namespace {

[[noreturn]] void fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "fuzz_extract: %s %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString root = scratchFolder() + QStringLiteral("/x");
    const QString archive = root + QStringLiteral("/in.arc");
    const QString destination = root + QStringLiteral("/dest");
    const QString canary = root + QStringLiteral("/canary");
    QDir(root).removeRecursively();
    QDir().mkpath(destination);
    QDir().mkpath(canary);
    if (!writeFile(archive, reinterpret_cast<const char*>(data), size))
        fail("cannot write the archive");

    // Listing and testing read the same bytes through other paths.
    const ArchiveReader reader(archive);
    reader.list();
    reader.test();
    ExtractOptions options;
    options.sameName = SameName::Replace;
    ArchiveExtractor(archive, destination, options).run();

    if (!entriesBelow(canary).isEmpty())
        fail("written into the canary folder:", entriesBelow(canary).join(QLatin1Char(' ')));
    const QStringList outside = entriesBelow(root).filter(
        QRegularExpression(QStringLiteral("^(?!in\\.arc$|canary$|dest$|dest/)")));
    if (!outside.isEmpty())
        fail("written outside the destination:", outside.join(QLatin1Char(' ')));
    const QString inside = QDir(destination).absolutePath() + QLatin1Char('/');
    for (const QString& entry : entriesBelow(destination)) {
        const QFileInfo info(destination + QLatin1Char('/') + entry);
        if (info.fileName().startsWith(QLatin1String(".zentalo-extract-")))
            fail("temporary file left behind:", entry);
        const QString target = QDir::cleanPath(info.symLinkTarget());
        if (info.isSymLink() && !(target + QLatin1Char('/')).startsWith(inside))
            fail("link points outside:", entry + QStringLiteral(" -> ") + target);
    }

    QDir(root).removeRecursively();
    return 0;
}
