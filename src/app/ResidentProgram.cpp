#include "ResidentProgram.h"

#include "Help.h"

namespace zentalo {

ResidentProgram::ResidentProgram(Services& services)
    : m_services(services)
    , m_resident(services, m_host)
    , m_stats(services, m_host)
    , m_activity(services, m_host)
    , m_clipboard(services, m_host)
    , m_dropActions(services, m_host) {
    // The help window belongs to no part: it closes with the others.
    m_host.addWindowCloser(Closing::Both, [this] { m_services.help.close(); });
}

ResidentProgram::~ResidentProgram() = default;

bool ResidentProgram::start() {
    return m_resident.start();
}

} // namespace zentalo
