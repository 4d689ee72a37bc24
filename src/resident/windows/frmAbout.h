#pragma once

#include "Services.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;

namespace zentalo {

// The version window.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(Services& services, QWidget* parent = nullptr);

    // System-information programs of the common desktops, the first one on
    // PATH is started; replaceable by tests, like the way it is started.
    QStringList systemInfoPrograms = {QStringLiteral("gnome-system-monitor"),
                                      QStringLiteral("kinfocenter"),
                                      QStringLiteral("hardinfo"),
                                      QStringLiteral("xfce4-about"),
                                      QStringLiteral("lshw-gtk"),
                                      QStringLiteral("mate-system-monitor")};
    std::function<bool(const QString& program)> startProgram;

    void cmdSysInfo_Click();

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

private:
    Services& m_services;
};

} // namespace zentalo
