#pragma once

#include <QDialog>

class QLabel;

namespace zentalo {

// The busy window: "please wait" in a small fixed dialog, centred, with the
// hourglass pointer while it is open. Long commands show it before they
// start and close it when they are done.
class FormMessege : public QDialog {
    Q_OBJECT

public:
    explicit FormMessege(QWidget* parent = nullptr);
    ~FormMessege() override;

    QLabel* Label1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void restoreCursor();
    bool m_cursorSet = false;
};

} // namespace zentalo
