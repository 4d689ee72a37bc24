#pragma once

#include "BorderlessWindow.h"

class QLabel;

namespace zentalo {

// The small saving window: one message line on a dark panel, shown while
// the program loads or saves, so the user sees that it is working.
class FormSave : public BorderlessWindow {
    Q_OBJECT

public:
    explicit FormSave(QWidget* parent = nullptr);

    // Sets the line and paints it at once: the work that follows runs
    // without returning to the event loop.
    void showMessage(const QString& text);
    QString message() const;

    QLabel* Label1 = nullptr;
};

} // namespace zentalo
