#pragma once

#include "Services.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace zentalo {

class AppLock;

// The lock window: a keypad for the four-digit number that locks the
// program's menu and unlocks it again.
class FormLock : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 34;

    // `locked` and `unlocked` change the menu and the window after the
    // store has been written.
    FormLock(Services& services, AppLock& lock, std::function<void()> locked,
             std::function<void()> unlocked, QWidget* parent = nullptr);

    // The keypad and the buttons, public so tests press them as a user does.
    void digitKey(int digit);
    void Command1_Click(); // ロック
    void Command2_Click(); // 解 除
    void Command3_Click(); // クリア
    void Command4_Click(); // ヘルプ
    void Command5_Click(); // 閉じる
    QString entered() const;

    QLabel* Label1 = nullptr;         // the instruction line
    std::array<QLabel*, 4> Text1{};   // the digits entered
    std::array<QLabel*, 10> Label2{}; // the keys, indexed by digit
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void clearDigits();
    void paintKeys(int highlighted);

    Services& m_services;
    AppLock& m_lock;
    std::function<void()> m_locked;
    std::function<void()> m_unlocked;
    int m_count = 0;
};

} // namespace zentalo
