#include "LinuxSession.h"

#include <cerrno>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace zentalo {

std::optional<QString> LinuxSession::userName() const {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    // A directory service may answer with more than the suggested size; grow
    // the buffer while it says so, within reason.
    for (;;) {
        const int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || !found || !found->pw_name || !*found->pw_name)
            return std::nullopt;
        return QString::fromLocal8Bit(found->pw_name);
    }
}

} // namespace zentalo
