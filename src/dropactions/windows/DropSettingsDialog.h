#pragma once

#include "DropTarget.h"
#include "Services.h"

#include <QDialog>

class QAbstractButton;

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace zentalo {

class SettingsStore;

// What the settings windows of the drop actions share. Each edits the keys
// of one action in one drop target's section: it shows the target's picture
// and the heading "ボタン以外の…設定" / "左ボタンの…設定" / "右ボタンの…設定",
// has "OK", "ｷｬﾝｾﾙ" and "ヘルプ" (after help the focus rests on no button,
// so that Enter presses none by accident), is fixed in size in the middle of
// the screen, and stores everything in one transaction on "OK" — or nothing
// at all, telling why. "ｷｬﾝｾﾙ" and closing the window store nothing.
class DropSettingsDialog : public QDialog {
    Q_OBJECT

public:
    void storeAndClose(); // OK
    void showHelp();      // ヘルプ

    QLabel* Heading = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* HelpButton = nullptr;

protected:
    // `what` names the action in the heading ("ごみ箱", "解凍", ...).
    DropSettingsDialog(Services& services, DropTarget target, const QString& objectName,
                       const QString& title, const QString& what, int helpTopic, QWidget* parent);

    // The picture and the heading, and the buttons, for the window's layout.
    QHBoxLayout* headerRow();
    QHBoxLayout* buttonRow();
    // Fixes the size (at least `atLeast`) and centres the window; the last
    // step of a constructor.
    void finish(QSize atLeast = {});
    void parkFocus();

    QString section() const { return QString(dropSection(m_target)); }
    // An option as loaded: nullopt for a value the key does not know.
    std::optional<qint16> option(QLatin1StringView key) const;
    // A yes/no option shown as two buttons: `whenOne` is checked for 1,
    // `whenZero` for 0; any other value leaves both as they are.
    void loadChoice(QLatin1StringView key, QAbstractButton* whenOne,
                    QAbstractButton* whenZero) const;
    static QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
    // Writes the window's keys inside the transaction of "OK".
    virtual void store(SettingsStore& store, const QString& section) = 0;

    Services& m_services;
    DropTarget m_target;

private:
    QLabel* m_picture = nullptr;
    QPushButton* m_focusSink = nullptr;
    int m_helpTopic = 0;
};

} // namespace zentalo
