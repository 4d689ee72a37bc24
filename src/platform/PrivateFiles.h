#pragma once

#include <QString>
#include <sys/types.h>

// Everything the program writes is the user's alone (window titles, clipboard
// texts and comments are personal): every folder it creates is 0700 and
// every file 0600, whatever umask it was started with. What exists already
// keeps the modes it has.
namespace zentalo::privatefiles {

// Creates `path` and every missing folder above it, each 0700. True when the
// folder exists afterwards.
bool makeFolder(const QString& path);

// open(2) of `path` with `flags` (O_CREAT is added): a file it creates is
// 0600. The descriptor, or -1 with errno set.
int openFile(const QString& path, int flags);

// Creates `path` as an empty file when it does not exist. True when it
// exists afterwards.
bool createFile(const QString& path);

// While it lives, files and folders made by code that takes no mode (Qt's
// lock file) get no access for group and others, even under umask 000. The umask is the process's:
// hold it only around the call that creates the file.
class UmaskGuard {
public:
    UmaskGuard();
    ~UmaskGuard();
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t m_previous;
};

} // namespace zentalo::privatefiles
