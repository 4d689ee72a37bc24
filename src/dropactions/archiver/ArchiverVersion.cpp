/*
 * Reports both engine versions: the reader's from libarchive itself, the writer's from the LZH
 * writer.
 */
#include "ArchiverVersion.h"

#include "LzhWriter.h"

#include <archive.h>

namespace zentalo::archiver {

QString readerVersion() {
    return QString::fromLatin1(archive_version_string());
}

QString writerVersion() {
    return lzhWriterVersion();
}

} // namespace zentalo::archiver
