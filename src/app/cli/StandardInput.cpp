/*
 * Reads standard input to end of file in 64 KiB chunks with read(2), retrying a read a signal
 * interrupted and giving up on any other error.
 */
#include "StandardInput.h"

#include <cerrno>
#include <unistd.h>

namespace zentalo::cli {

std::optional<QByteArray> readStandardInput() {
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        bytes.append(buffer, got);
    }
}

} // namespace zentalo::cli
