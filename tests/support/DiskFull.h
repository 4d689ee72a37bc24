#pragma once

#include <csignal>
#include <sys/resource.h>

namespace zentalo::test {

// A disk that is full: no file grows past `bytes` bytes, and every write
// beyond fails. The limit of the file size does it without a mount and
// without root. For the life of the object.
class DiskFullAfter {
public:
    explicit DiskFullAfter(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~DiskFullAfter() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

} // namespace zentalo::test
