// zentalo --help, zentalo --version: the program itself.

#include "Usage.h"

namespace zentalo::cli {

int printVersion(const Invocation& call) {
    call.out << QStringLiteral("Windows ZENTALO " ZENTALO_VERSION) << '\n';
    return kSuccess;
}

int printHelp(const Invocation& call) {
    call.out << usage();
    return kSuccess;
}

} // namespace zentalo::cli
