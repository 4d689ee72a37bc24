/*
 * Holds a registry for each kind of thing a part registers: one action per menu command, and lists
 * of actions per start-up step, end-of-run step and record change, plus window closers and shared
 * menus. Each run or changed call looks up its key, does nothing when nobody registered it, and
 * otherwise calls the actions in the order they were added. The host also owns the single record
 * viewer, keeping at most one open.
 */
#include "ModuleHost.h"

#include <QMenu>

namespace zentalo {

// An empty action takes the command away, and the signal tells listeners either way whether the
// command can now be run.
void ModuleHost::setCommand(MenuCommand command, Action action) {
    const bool available = bool(action);
    if (available)
        m_commands[command] = std::move(action);
    else
        m_commands.erase(command);
    emit commandChanged(command, available);
}

bool ModuleHost::hasCommand(MenuCommand command) const {
    return m_commands.contains(command);
}

bool ModuleHost::run(MenuCommand command) const {
    const auto it = m_commands.find(command);
    if (it == m_commands.end())
        return false;
    // A copy: the command may replace itself while it runs.
    const Action action = it->second;
    action();
    return true;
}

// Several parts may add to the same step; they run in the order they were added.
void ModuleHost::addStartUpStep(StartUpStep step, Step action) {
    m_startUp[step].push_back(std::move(action));
}

void ModuleHost::runStartUpStep(StartUpStep step, const StartUpState& state) const {
    const auto it = m_startUp.find(step);
    if (it == m_startUp.end())
        return;
    for (const Step& action : it->second)
        action(state);
}

bool ModuleHost::hasStartUpStep(StartUpStep step) const {
    return m_startUp.contains(step);
}

void ModuleHost::addEndOfRunStep(EndOfRunStep step, EndStep action) {
    m_endOfRun[step].push_back(std::move(action));
}

// The context is passed by reference, so a later action sees the progress callback and the
// unwritable entries left by earlier ones.
void ModuleHost::runEndOfRunStep(EndOfRunStep step, EndOfRunContext& context) const {
    const auto it = m_endOfRun.find(step);
    if (it == m_endOfRun.end())
        return;
    for (const EndStep& action : it->second)
        action(context);
}

bool ModuleHost::hasEndOfRunStep(EndOfRunStep step) const {
    return m_endOfRun.contains(step);
}

void ModuleHost::addChangeHandler(RecordChange change, Action action) {
    m_changes[change].push_back(std::move(action));
}

void ModuleHost::changed(RecordChange change) const {
    const auto it = m_changes.find(change);
    if (it == m_changes.end())
        return;
    for (const Action& action : it->second)
        action();
}

bool ModuleHost::hasChangeHandler(RecordChange change) const {
    return m_changes.contains(change);
}

void ModuleHost::addWindowCloser(Closing when, Action close) {
    m_closers.emplace_back(when, std::move(close));
}

// Once the viewer has closed and deleted itself, the QPointer reads null and this delete does
// nothing.
ModuleHost::~ModuleHost() {
    delete m_viewer.data();
}

// Closing values are bits, with Both = 3 = EndOfRun | Lock. A closer registered for Lock (2) is
// skipped at EndOfRun (1), since 2 & 1 = 0, while one registered for Both runs at either.
void ModuleHost::closeWindows(Closing when) const {
    for (const auto& [at, close] : m_closers) {
        if (int(at) & int(when))
            close();
    }
    if (m_viewer)
        m_viewer->close();
}

// The previous viewer is closed first. Because it deletes itself on close, only the new one stays
// alive.
bool ModuleHost::showRecordFile(Services& services, const QString& path,
                                FrmEditer::Headings headings, const FrmEditer::Opening& opening) {
    if (m_viewer)
        m_viewer->close();
    auto* viewer = new FrmEditer(services);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (m_resident && m_resident->isVisible())
        viewer->keepClearOf(m_resident->frameGeometry());
    // When showing fails, the new viewer is deleted here and m_viewer is not set to it.
    if (!viewer->showFile(path, headings, opening)) {
        delete viewer;
        return false;
    }
    m_viewer = viewer;
    return true;
}

void ModuleHost::setMenu(SharedMenu which, QMenu* menu) {
    m_menus[which] = menu;
}

// A menu that has since been deleted reads as null through its QPointer.
QMenu* ModuleHost::menu(SharedMenu which) const {
    const auto it = m_menus.find(which);
    return it == m_menus.end() ? nullptr : it->second.data();
}

} // namespace zentalo
