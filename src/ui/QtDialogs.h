#pragma once

#include "Dialogs.h"

namespace zentalo {

// The dialog service of the running program: Qt's own dialogs with the
// Japanese button texts the program has always shown. One object is made in
// main and shared by every window, so the colour dialog opens on the colour
// chosen last, whichever window asked for it.
class QtDialogs : public Dialogs {
public:
    Answer message(QWidget* parent, const Message& message) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& initial = {}) override;
    std::optional<QColor> colour(QWidget* parent) override;
    std::optional<QString> openFile(QWidget* parent, const FileOpen& request) override;
    std::optional<QString> folder(QWidget* parent, const QString& title,
                                  const QString& start = {}) override;

private:
    QColor m_lastColour = Qt::black;
};

} // namespace zentalo
