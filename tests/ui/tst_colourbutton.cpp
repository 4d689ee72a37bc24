#include "ColourButton.h"
#include "FakeDialogs.h"

#include <QSignalSpy>
#include <QtTest>

using namespace zentalo;

class TestColourButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void click_data();
    void click();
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
    dialogs.expectColour(answer.isValid() ? std::optional(answer) : std::nullopt);
    ColourButton button(dialogs, QStringLiteral("文字色"));
    button.setColour(Qt::black);
    QSignalSpy chosen(&button, &ColourButton::colourChosen);

    QTest::mouseClick(&button, Qt::LeftButton);

    QVERIFY2(dialogs.allAnswered(), qPrintable(dialogs.pending()));
    QCOMPARE(button.colour(), expected);
    QCOMPARE(chosen.count(), answer.isValid() ? 1 : 0);
    if (answer.isValid())
        QCOMPARE(chosen.first().first().value<QColor>(), answer);
    // The sample beside the caption shows the colour.
    const QImage sample = button.icon().pixmap(button.iconSize()).toImage();
    QCOMPARE(sample.pixelColor(sample.rect().center()), expected);
    QCOMPARE(button.text(), QStringLiteral("文字色"));
}

QTEST_MAIN(TestColourButton)
#include "tst_colourbutton.moc"
