#pragma once

#include <QString>

// The archive engines the drop actions unpack and pack with: libarchive
// reads LZH and ZIP, and the program's own LZH writer packs. Windows that
// list the engines show these lines.
namespace zentalo::archiver {

// "libarchive 3.6.2", as the library itself reports it.
QString readerVersion();
// The program's own LZH writer.
QString writerVersion();

} // namespace zentalo::archiver
