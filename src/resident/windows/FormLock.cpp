/*
 * A modal keypad dialog that collects four digits, from the on-screen keys or from the keyboard,
 * into four display labels and hands them to AppLock to lock or unlock. m_count is the only entry
 * state: digitKey fills the labels left to right, clearDigits empties them, and entered() joins
 * whatever they show. The constructor reads the lock's state once to choose which of lock and
 * unlock is enabled and which instruction is shown. After a successful lock or unlock the matching
 * callback, if one was given, runs before the dialog closes.
 */
#include "FormLock.h"

#include "Dialogs.h"
#include "Fonts.h"
#include "Help.h"
#include "LockCode.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentalo {

namespace {

// kSetText is the starting instruction; the constructor swaps in kEnterText when the lock is
// already on.
const QString kSetText = QStringLiteral("４桁の暗証番号を設定して下さい。");
const QString kEnterText = QStringLiteral("4桁の暗証番号を入力して下さい。");

} // namespace

// CustomizeWindowHint with only the title hint turns off the caption's default buttons, so the
// dialog is meant to be left through its own buttons.
FormLock::FormLock(Services& services, AppLock& lock, std::function<void()> locked,
                   std::function<void()> unlocked, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , m_services(services)
    , m_lock(lock)
    , m_locked(std::move(locked))
    , m_unlocked(std::move(unlocked)) {
    setObjectName(QStringLiteral("FormLock"));
    setWindowTitle(QStringLiteral("Windows ZENTALO　ロック"));
    // Tracking lets MouseMove arrive without a pressed button, which the key highlighting in
    // eventFilter relies on.
    setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);

    Label1 = new QLabel(kSetText, this);
    Label1->setFont(fonts::gothic(11, false));
    layout->addWidget(Label1);

    // The digits: red on a black bordered strip.
    auto* strip = new QFrame(this);
    strip->setFrameStyle(QFrame::Box | QFrame::Plain);
    strip->setLineWidth(2);
    strip->setAutoFillBackground(true);
    QPalette stripPalette = strip->palette();
    stripPalette.setColor(QPalette::Window, Qt::black);
    // A plain box frame is drawn in WindowText, so this grey colours the strip's border; each
    // digit box sets red for itself below.
    stripPalette.setColor(QPalette::WindowText, QColor(96, 96, 96));
    strip->setPalette(stripPalette);
    auto* digits = new QHBoxLayout(strip);
    digits->setContentsMargins(12, 4, 12, 4);
    for (auto& box : Text1) {
        box = new QLabel(strip);
        box->setAlignment(Qt::AlignCenter);
        box->setFont(fonts::gothic(26, true));
        box->setFixedSize(44, 48);
        QPalette p = box->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        box->setPalette(p);
        digits->addWidget(box);
    }
    layout->addWidget(strip);

    // "1" to "5" on the first row, "6" to "9" and "0" on the second.
    auto* keys = new QGridLayout;
    keys->setSpacing(4);
    for (int digit = 0; digit < 10; ++digit) {
        auto* key = new QLabel(QString::number(digit), this);
        key->setObjectName(QStringLiteral("Label2_%1").arg(digit));
        key->setAlignment(Qt::AlignCenter);
        key->setFont(fonts::gothic(16, true));
        key->setFixedSize(40, 34);
        key->setFrameStyle(QFrame::Panel | QFrame::Raised);
        key->setMouseTracking(true);
        key->setCursor(Qt::PointingHandCursor);
        // The dialog filters each key, so hover and presses on a key are handled in eventFilter
        // rather than by the label.
        key->installEventFilter(this);
        Label2[digit] = key;
        // Digit 0 takes cell 9 and any other digit d takes cell d−1; with five columns, 7 gives
        // position 6, which is row 1, column 1.
        const int position = digit == 0 ? 9 : digit - 1;
        keys->addWidget(key, position / 5, position % 5);
    }
    layout->addLayout(keys);
    // Passing -1 matches no digit, so every key starts black.
    paintKeys(-1);

    auto makeButton = [this](const QString& text) {
        auto* button = new QPushButton(text, this);
        // No button takes the focus, so Enter never locks or unlocks by
        // accident; digits can be typed instead.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        return button;
    };
    Command1 = makeButton(QStringLiteral("ロック"));
    Command2 = makeButton(QStringLiteral("解 除"));
    Command3 = makeButton(QStringLiteral("クリア"));
    Command4 = makeButton(QStringLiteral("ヘルプ"));
    Command5 = makeButton(QStringLiteral("閉じる"));
    auto* row1 = new QHBoxLayout;
    row1->addWidget(Command1);
    row1->addWidget(Command2);
    row1->addWidget(Command3);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(Command4);
    row2->addWidget(Command5);
    layout->addLayout(row1);
    layout->addLayout(row2);
    connect(Command1, &QPushButton::clicked, this, &FormLock::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FormLock::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FormLock::Command3_Click);
    Command4->setObjectName(helpButtonName());
    connect(Command4, &QPushButton::clicked, this, &FormLock::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &FormLock::Command5_Click);

    // The state is read only here; the dialog does not follow a lock change made while it is open.
    if (m_lock.isLocked()) {
        Command1->setEnabled(false);
        Label1->setText(kEnterText);
        setWindowTitle(QStringLiteral("Windows ZENTALO　ロックを解除"));
    } else {
        Command2->setEnabled(false);
    }
    // Wide enough for the whole caption in the window manager's title bar.
    setFixedSize(std::max(sizeHint().width(), 400), sizeHint().height());
}

// With fewer than four digits the result is shorter, and it is empty after clearDigits.
QString FormLock::entered() const {
    QString number;
    for (QLabel* box : Text1)
        number += box->text();
    return number;
}

// m_count is both the number entered and the index of the next box; a fifth digit beeps and is
// dropped.
void FormLock::digitKey(int digit) {
    if (m_count >= 4) {
        QApplication::beep();
        return;
    }
    Text1[m_count++]->setText(QString::number(digit));
}

void FormLock::clearDigits() {
    for (QLabel* box : Text1)
        box->clear();
    m_count = 0;
}

// Locking needs all four digits; otherwise the user is told and the dialog stays open with the
// digits kept.
void FormLock::Command1_Click() {
    if (m_count < 4) {
        m_services.dialogs.inform(this, QStringLiteral("暗証番号が設定されていません!!"));
        return;
    }
    m_lock.lock(entered());
    if (m_locked)
        m_locked();
    close();
}

// Whatever was entered, even fewer than four digits, is tried; a wrong number clears the boxes so
// the next try starts from the first digit, and the dialog stays open.
void FormLock::Command2_Click() {
    if (!m_lock.unlock(entered())) {
        clearDigits();
        m_services.dialogs.inform(this, QStringLiteral("暗証番号が違っています!!"));
        return;
    }
    if (m_unlocked)
        m_unlocked();
    close();
}

void FormLock::Command3_Click() {
    clearDigits();
}

void FormLock::Command4_Click() {
    m_services.help.showTopic(kHelpTopic);
}

void FormLock::Command5_Click() {
    clearDigits();
    close();
}

// Exactly one key, or none for any value outside 0 to 9, is painted red.
void FormLock::paintKeys(int highlighted) {
    for (int digit = 0; digit < 10; ++digit) {
        QPalette p = Label2[digit]->palette();
        p.setColor(QPalette::WindowText,
                   digit == highlighted ? QColor(Qt::red) : QColor(Qt::black));
        Label2[digit]->setPalette(p);
    }
}

// The key under the mouse is highlighted only while a digit can still be added; after a press the
// repaint turns the highlight off once the fourth digit is in. Returning true keeps the press from
// the label; everything else goes to QDialog.
bool FormLock::eventFilter(QObject* watched, QEvent* event) {
    const auto key = std::find(Label2.begin(), Label2.end(), watched);
    if (key != Label2.end()) {
        const int digit = int(key - Label2.begin());
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
            paintKeys(m_count < 4 ? digit : -1);
        } else if (event->type() == QEvent::Leave) {
            paintKeys(-1);
        } else if (event->type() == QEvent::MouseButtonPress &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            digitKey(digit);
            paintKeys(m_count < 4 ? digit : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Digits are taken from the event's text, so any key producing a single character 0 to 9 counts.
// Backspace clears every digit, not only the last, and other keys such as Escape go on to QDialog.
void FormLock::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) {
        digitKey(text[0].unicode() - '0');
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        clearDigits();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zentalo
