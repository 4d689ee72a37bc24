/*
 * Checks ColourButton against answers scripted in test::FakeDialogs. A click asks for a colour,
 * and an accepted answer becomes the button's colour, its icon sample and one colourChosen signal;
 * a cancel changes none of these. It also checks that askColourHeld shows its key pressed only
 * while the dialog is open.
 */
#include "ColourButton.h"
#include "FakeDialogs.h"
#include "PictureButton.h"

#include <QSignalSpy>
#include <QtTest>

using namespace zentalo;

class TestColourButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void click_data();
    void click();
    void keyHeldWhileAsking_data();
    void keyHeldWhileAsking();
};

void TestColourButton::click_data() {
    QTest::addColumn<QColor>("answer"); // invalid: the dialog is cancelled
    QTest::addColumn<QColor>("expected");
    QTest::newRow("OK") << QColor(192, 192, 0) << QColor(192, 192, 0);
    QTest::newRow("cancel") << QColor() << QColor(Qt::black);
}

void TestColourButton::click() {
    QFETCH(QColor, answer);
    QFETCH(QColor, expected);
    test::FakeDialogs dialogs;
    // An invalid QColor in the row stands for a cancelled dialog, so it is scripted as an empty
    // optional.
    dialogs.expectColour(answer.isValid() ? std::optional(answer) : std::nullopt);
    ColourButton button(dialogs, QStringLiteral("文字色"));
    button.setColour(Qt::black);
    QSignalSpy chosen(&button, &ColourButton::colourChosen);

    QTest::mouseClick(&button, Qt::LeftButton);

    // Fails with the list of unanswered scripted dialogs if the click did not ask exactly what was
    // scripted.
    QVERIFY2(dialogs.allAnswered(), qPrintable(dialogs.pending()));
    QCOMPARE(button.colour(), expected);
    QCOMPARE(chosen.count(), answer.isValid() ? 1 : 0);
    if (answer.isValid())
        QCOMPARE(chosen.first().first().value<QColor>(), answer);
    // The sample beside the caption shows the colour.
    const QImage sample = button.icon().pixmap(button.iconSize()).toImage();
    // On cancel, the icon's centre pixel must still show the black set before the click.
    QCOMPARE(sample.pixelColor(sample.rect().center()), expected);
    QCOMPARE(button.text(), QStringLiteral("文字色"));
}

void TestColourButton::keyHeldWhileAsking_data() {
    QTest::addColumn<QColor>("answer"); // invalid: the dialog is cancelled
    QTest::newRow("OK") << QColor(12, 34, 56);
    QTest::newRow("cancel") << QColor();
}

void TestColourButton::keyHeldWhileAsking() {
    QFETCH(QColor, answer);
    // Looks at the key while the dialog is open.
    struct Watching : test::FakeDialogs {
        QAbstractButton* key = nullptr;
        QList<bool> downWhileOpen;
        std::optional<QColor> colour(QWidget* parent) override {
            // Records whether the key is down at the moment the dialog would be open, then passes
            // the scripted answer on.
            downWhileOpen << key->isDown();
            return FakeDialogs::colour(parent);
        }
    } dialogs;
    QWidget window;
    PictureButton key(&window);
    dialogs.key = &key;
    dialogs.expectColour(answer.isValid() ? std::optional(answer) : std::nullopt);

    const std::optional<QColor> chosen = askColourHeld(dialogs, &window, &key);

    QVERIFY2(dialogs.allAnswered(), qPrintable(dialogs.pending()));
    // Exactly one dialog was opened, with the key down; afterwards the key must be up again,
    // whether the answer was a colour or a cancel.
    QCOMPARE(dialogs.downWhileOpen, QList<bool>{true});
    QVERIFY(!key.isDown());
    QCOMPARE(chosen.has_value(), answer.isValid());
    if (chosen)
        QCOMPARE(*chosen, answer);
}

QTEST_MAIN(TestColourButton)
#include "tst_colourbutton.moc"
