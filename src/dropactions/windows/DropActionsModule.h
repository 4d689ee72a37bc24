#pragma once

#include "CompressAction.h"
#include "CopyMoveAction.h"
#include "Dialogs.h"
#include "DropAction.h"
#include "DropTarget.h"
#include "DropWorkList.h"
#include "DustAction.h"
#include "FormButton.h"
#include "Module.h"
#include "Services.h"
#include "ThawingAction.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class QThread;

namespace zentalo {

class ModuleHost;

// The drop actions: files and folders dropped on the resident window are
// copied or moved, trashed or deleted, unpacked or packed, as the target
// they fell on is set up to do; "機能割り当て" chooses what each target does.
//
// A drop arrives as the file manager's URI list. It is read into the work
// list on a thread of its own, since a drop of a whole disk's worth of
// files is tens of megabytes of text, and the action then runs with the
// event loop going: the clock never stops and the file manager is told at
// once that the drop arrived. While one drop is worked on, the resident
// window refuses the next.
class DropActionsModule : public QObject, public Module {
    Q_OBJECT

public:
    DropActionsModule(Services& services, ModuleHost& host);
    ~DropActionsModule() override;

    QString name() const override { return QStringLiteral("dropactions"); }

    // Starts the work on a drop; returns at once. Refused (false) while the
    // last drop is still being worked on.
    bool drop(DropTarget target, const QByteArray& uriList);
    bool busy() const { return m_busy; }

    // The paths of the last drop, in the order dropped; the actions work on
    // them.
    const QList<QByteArray>& workList() const { return m_workList; }

    CopyMoveAction& copyMove() { return m_copyMove; }
    DustAction& dust() { return m_dust; }
    ThawingAction& thawing() { return m_thawing; }
    CompressAction& compress() { return m_compress; }

    // "機能割り当て": what each target does, and the settings of each action
    // for each target.
    void showFunctionWindow();
    FormButton* functionWindow() const { return m_functionWindow.data(); }
    // The settings window of `action` for `target`, modal over `parent`.
    void openSettings(QWidget* parent, DropAction action, DropTarget target);
    // The archive engines the program has.
    static ArchiverAvailability archivers();

    // The name file: URIs of this machine carry; the system's by default.
    void setHostName(const QByteArray& name) { m_hostName = name; }

    static QString tooManyText();
    static QString notLocalText(const QStringList& refused);

signals:
    // A drop was worked on to its end, whatever came of it.
    void dropHandled();

private:
    void dispatch(DropTarget target, const DropWorkList& list);
    void tell(const QString& text, DropAction action, Dialogs::Icon icon);

    Services& m_services;
    ModuleHost& m_host;
    CopyMoveAction m_copyMove;
    DustAction m_dust;
    ThawingAction m_thawing;
    CompressAction m_compress;
    QList<QByteArray> m_workList;
    QByteArray m_hostName;
    QThread* m_reader = nullptr;
    QPointer<FormButton> m_functionWindow;
    bool m_busy = false;
};

} // namespace zentalo
