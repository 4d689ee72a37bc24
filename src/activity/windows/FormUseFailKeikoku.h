#pragma once

#include "Services.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zentalo {

// The one-point advice at start-up: the used-file recorder learns of
// opened documents only from the desktop's recently-used list, so the
// desktop has to keep one. Shown modeless at every start until the user
// ticks "今後このメッセージを表示しない" and closes it.
class FormUseFailKeikoku : public QDialog {
    Q_OBJECT

public:
    explicit FormUseFailKeikoku(Services& services, QWidget* parent = nullptr);

    // The recently-used list the recorder reads, with the home folder as
    // "~" (~/.local/share/recently-used.xbel unless XDG_DATA_HOME moves it).
    static QString recentListPath();

    void Command1_Click(); // 閉じる

    QLabel* Label1 = nullptr; // the advice, two lines
    QFrame* Frame1 = nullptr; // the white framed box
    QLabel* Text1 = nullptr;  // in it: how to check the desktop
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;

    // Closing by any way (the button, Escape, the window manager) goes
    // through here: a ticked box is remembered.
    void done(int result) override;

private:
    Services& m_services;
};

} // namespace zentalo
