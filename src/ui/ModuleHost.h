#pragma once

#include "DropTarget.h"
#include "FrmEditer.h"
#include "MenuCommand.h"
#include "Module.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QMenu;
class QWidget;

namespace zentalo {

// Where the parts of the program meet. Each part's module registers here
// what it brings: the menu commands it carries out, the help topics of its
// windows, its start-up and end-of-run steps, what it does when records
// change, and how its windows close. The resident window, the menu and the
// end of the run reach the other parts only through it, so a part can be
// added or left out without touching them, and a test can see at once what
// is wired and what is not.
class ModuleHost : public QObject {
    Q_OBJECT

public:
    ~ModuleHost() override;

    using Action = std::function<void()>;
    using Step = std::function<void(const StartUpState&)>;

    // One part owns a command; setting it again replaces it, an empty one
    // takes it away.
    void setCommand(MenuCommand command, Action action);
    bool hasCommand(MenuCommand command) const;
    // Carries out a command; false when nobody has registered it.
    bool run(MenuCommand command) const;

    void addHelpTopic(int topic) { m_helpTopics.insert(topic); }
    const QSet<int>& helpTopics() const { return m_helpTopics; }

    void addStartUpStep(StartUpStep step, Step action);
    void runStartUpStep(StartUpStep step, const StartUpState& state = {}) const;
    bool hasStartUpStep(StartUpStep step) const;

    using EndStep = std::function<void(EndOfRunContext&)>;
    void addEndOfRunStep(EndOfRunStep step, EndStep action);
    void runEndOfRunStep(EndOfRunStep step, EndOfRunContext& context) const;
    bool hasEndOfRunStep(EndOfRunStep step) const;

    void addChangeHandler(RecordChange change, Action action);
    void changed(RecordChange change) const;
    bool hasChangeHandler(RecordChange change) const;

    // How a part closes its open windows, at the end of the run, on locking
    // the program or both; run in the order of registration.
    void addWindowCloser(Closing when, Action close);
    void closeWindows(Closing when) const;

    // The menus that windows of other parts pop up over themselves.
    enum class SharedMenu { Graph, File, JobOrUseFail, Past35Delete, ClipConvert };
    void setMenu(SharedMenu which, QMenu* menu);
    QMenu* menu(SharedMenu which) const;

    // The resident window: the parent of the other parts' messages, and what
    // their windows keep clear of, as it stays on top.
    void setResidentWindow(QWidget* window) { m_resident = window; }
    QWidget* residentWindow() const { return m_resident; }

    // The colours the resident window shows now, its time text and its
    // panel, which other windows take for their notes; the colours it starts
    // with until the resident part tells.
    struct ResidentColours {
        QColor text{192, 192, 0};
        QColor back{0, 0, 0};
    };
    void setResidentColours(std::function<ResidentColours()> colours) {
        m_residentColours = std::move(colours);
    }
    ResidentColours residentColours() const {
        return m_residentColours ? m_residentColours() : ResidentColours{};
    }

    // The short colour inversion of the resident window that tells a drop
    // action succeeded: the resident part sets how, the actions call it.
    // Nothing happens until the resident part has said how.
    void setResidentFlash(Action flash) { m_residentFlash = std::move(flash); }
    void flashResident() const {
        if (m_residentFlash)
            m_residentFlash();
    }

    // Files dropped on the resident window. The resident part hands over
    // the dropped list as it came (text/uri-list) with the target it fell
    // on; the drop actions' part takes it from there. `busy` says whether a
    // drop is still being worked on, so that the window refuses the next one
    // instead of queueing files the user may no longer mean to send.
    using DropHandler = std::function<void(DropTarget, const QByteArray& uriList)>;
    void setDropHandler(DropHandler handle, std::function<bool()> busy) {
        m_dropHandler = std::move(handle);
        m_dropBusy = std::move(busy);
    }
    bool takesDrops() const { return bool(m_dropHandler); }
    bool dropBusy() const { return m_dropBusy && m_dropBusy(); }
    // False when no part takes drops.
    bool drop(DropTarget target, const QByteArray& uriList) const {
        if (!m_dropHandler)
            return false;
        m_dropHandler(target, uriList);
        return true;
    }
    // The drop actions' choices of the three targets changed: the resident
    // window takes or refuses drops accordingly.
    void notifyDropFunctionsChanged() { emit dropFunctionsChanged(); }

    // The record viewer every part shows its files in: one at a time, made
    // afresh for each file so that it comes with that file's headings, and
    // kept clear of the resident window, which stays on top. False when the
    // file could not be shown (the user was told as `opening` says).
    bool showRecordFile(Services& services, const QString& path, FrmEditer::Headings headings,
                        const FrmEditer::Opening& opening);
    FrmEditer* recordViewer() const { return m_viewer; }

    // Every module registered, by name, for messages of the wiring checks.
    void addModule(const Module& module) { m_modules << module.name(); }
    const QStringList& modules() const { return m_modules; }

signals:
    void commandChanged(MenuCommand command, bool available);
    // The resident window's time text or panel took another colour.
    void residentColoursChanged();
    // The drop actions' choices of the three targets changed.
    void dropFunctionsChanged();

private:
    std::map<MenuCommand, Action> m_commands;
    QSet<int> m_helpTopics;
    std::map<StartUpStep, std::vector<Step>> m_startUp;
    std::map<EndOfRunStep, std::vector<EndStep>> m_endOfRun;
    std::map<RecordChange, std::vector<Action>> m_changes;
    std::vector<std::pair<Closing, Action>> m_closers;
    std::map<SharedMenu, QPointer<QMenu>> m_menus;
    QStringList m_modules;
    QPointer<QWidget> m_resident;
    QPointer<FrmEditer> m_viewer;
    std::function<ResidentColours()> m_residentColours;
    Action m_residentFlash;
    DropHandler m_dropHandler;
    std::function<bool()> m_dropBusy;
};

} // namespace zentalo
