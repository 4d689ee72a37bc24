// The input, less its first byte, becomes a file; the first byte picks the
// method. The file is packed by our writer, then tested, listed and
// extracted by our reader, and must come back byte for byte.
#include "ArchiveReader.h"
#include "FuzzScratch.h"
#include "LzhWriter.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

using namespace zentalo::archiver;
using namespace zentalo::fuzz;

namespace {

[[noreturn]] void fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "fuzz_lzhroundtrip: %s %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no byte to pick the method from.
    if (size == 0)
        return 0;
    const LzhMethod methods[] = {LzhMethod::Lh5, LzhMethod::Lh6, LzhMethod::Lh7};
    // The first byte modulo 3 picks the method: 0x05 gives 2, so Lh7.
    const LzhMethod method = methods[data[0] % 3];
    const char* content = reinterpret_cast<const char*>(data + 1);
    // The rest may be empty; a zero-length file must round-trip as well.
    const size_t length = size - 1;

    const QString folder = scratchFolder() + QStringLiteral("/rt");
    // The folder is cleared first so files from an earlier input cannot reach the checks on out.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString input = folder + QStringLiteral("/data.bin");
    const QString archive = folder + QStringLiteral("/a.lzh");
    const QString out = folder + QStringLiteral("/out");
    if (!writeFile(input, content, length))
        fail("cannot write the input file");

    const LzhWriteResult written =
        writeLzh(QFile::encodeName(archive),
                 {{QFile::encodeName(input), QStringLiteral("data.bin")}}, method);
    // The writer must report success, exactly one file and an input size equal to the content's
    // length.
    if (!written.ok || written.files != 1 || written.bytesIn != qint64(length))
        fail("writer failed:", written.error);

    const ArchiveReader reader(archive);
    const QStringList faults = reader.test();
    if (!faults.isEmpty())
        fail("test found faults:", faults.join(QLatin1Char('\n')));
    // The listing must hold exactly one entry, named data.bin, with the original size.
    const ArchiveListing listing = reader.list();
    if (!listing.error.isEmpty() || listing.entries.size() != 1 ||
        listing.entries.first().name != QLatin1String("data.bin") ||
        listing.entries.first().size != qint64(length))
        fail("listing differs", listing.error);

    ExtractOptions options;
    options.sameName = SameName::Replace;
    const ExtractResult result = ArchiveExtractor(archive, out, options).run();
    if (!result.ok())
        fail("extraction failed:", result.error);
    // The only entry allowed under out is data.bin; any folder or temporary file fails here.
    if (entriesBelow(out) != QStringList{QStringLiteral("data.bin")})
        fail("extraction left other files:", entriesBelow(out).join(QLatin1Char(' ')));
    if (readFile(out + QStringLiteral("/data.bin")) != QByteArray(content, qsizetype(length)))
        fail("extracted bytes differ");

    // Cleared only on success, because every failure aborts before this line.
    QDir(folder).removeRecursively();
    return 0;
}
