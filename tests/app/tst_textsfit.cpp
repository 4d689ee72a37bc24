/*
 * Checks that the texts of the data deletion, status and viewer windows fit and stay readable,
 * using the fake services that WindowTest sets up in init and tears down in cleanup. init writes
 * stored figures that make the computed description lines as long as they get, so the layout
 * checks run against the widest text. deletionDescriptionsFit compares widget geometries and size
 * hints. captionsClearOfTheEdges grabs one button per data row and measures where its caption's
 * dark pixels lie. statusButtonsStandApart measures the horizontal gaps along the status window's
 * button row.
 */
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeUserFolders.h"
#include "FormDataDelete.h"
#include "FormVirirArovoDate.h"
#include "FrmEditer.h"
#include "OleDate.h"
#include "PictureButton.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "WindowTest.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QtTest>

using namespace zentalo;

namespace {

// The span of a button's caption: the first and last columns, inside the
// button's border, where the picture has dark ink, and how many ink pixels
// are really dark (thin grey strokes read as pale on the light metal).
struct Ink {
    // -1 in first and last means no pixel darker than the ink threshold was found.
    int first = -1;
    int last = -1;
    int dark = 0;
};

// Scans the grabbed picture column by column, skipping a two-pixel border; grey below 90 counts as
// ink and below 50 as dark, so first and last give the leftmost and rightmost ink columns.
Ink inkOf(PictureButton* button) {
    const QImage image = button->grab().toImage();
    Ink ink;
    for (int x = 2; x < image.width() - 2; ++x) {
        for (int y = 2; y < image.height() - 2; ++y) {
            const int grey = qGray(image.pixel(x, y));
            if (grey >= 90)
                continue;
            if (ink.first < 0)
                ink.first = x;
            ink.last = x;
            if (grey < 50)
                ++ink.dark;
        }
    }
    return ink;
}

} // namespace

// Every text of the busy windows can be read whole: descriptions are not cut
// off at the bottom of their labels, and button captions neither touch the
// ends of their buttons nor fade into the metal.
class TestTextsFit : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void deletionDescriptionsFit();
    void captionsClearOfTheEdges_data();
    void captionsClearOfTheEdges();
    void statusButtonsStandApart();

private:
};

void TestTextsFit::init() {
    setUpServices(QDateTime(QDate(2002, 6, 25), QTime(9, 0)), 5400);
    // The longest texts the computed lines take: a long period and a run of
    // more than a hundred hours.
    const auto day = [](int y, int m, int d) {
        return QString::number(ole::fromDate(QDate(y, m, d)), 'f', 1);
    };
    m_store->write(QStringLiteral("Data"), QStringLiteral("KIDOU_AverageStartDay"),
                   day(2001, 12, 24));
    m_store->write(QStringLiteral("Data"), QStringLiteral("KIDOU_DataKeepDay"), day(2002, 6, 25));
    // Read as days, 12.4999884259259 × 24 ≈ 299.9997 hours, that is 299 h 59 min 59 s, the text
    // deletionDescriptionsFit expects in the third description.
    m_store->write(QStringLiteral("Data"), QStringLiteral("KIDOU_MostLongTime"),
                   QStringLiteral("12.4999884259259"));
}

void TestTextsFit::cleanup() {
    // Fails the test when a fake dialog expectation is still unanswered, naming it through
    // pending().
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    tearDownServices();
}

void TestTextsFit::deletionDescriptionsFit() {
    FormDataDelete w(*m_services, *m_host);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.description[2]->text().contains(QStringLiteral("299時間59分59")));

    // Six frames; the sixth holds the year and month rows instead of a description, so the loop
    // breaks there after the checks shared by all frames.
    for (int i = 0; i < 6; ++i) {
        const QRect frame = w.Shape[i]->geometry();
        QVERIFY2(w.panel->rect().contains(frame), qPrintable(w.heading[i]->text()));
        // Each frame must start below the previous one's bottom, so the frames never overlap.
        if (i > 0)
            QVERIFY(frame.top() > w.Shape[i - 1]->geometry().bottom());
        QVERIFY(frame.contains(w.heading[i]->geometry()));
        QVERIFY(frame.contains(w.deleteButton[i]->geometry()));
        QVERIFY(w.heading[i]->sizeHint().height() <= w.heading[i]->height());
        if (i == 5)
            break;
        QLabel* text = w.description[i];
        QVERIFY2(frame.contains(text->geometry()), qPrintable(text->text()));
        // heightForWidth at the label's width is the height the wrapped text needs; anything
        // larger means the last lines are cut off.
        QVERIFY2(text->heightForWidth(text->width()) <= text->height(), qPrintable(text->text()));
        QVERIFY2(!text->geometry().intersects(w.deleteButton[i]->geometry()),
                 qPrintable(text->text()));
        // Large enough to read, as the headings are.
        QVERIFY(QFontInfo(text->font()).pixelSize() >= QFontInfo(w.heading[i]->font()).pixelSize());
    }
    for (QWidget* row :
         {static_cast<QWidget*>(w.yearBox), static_cast<QWidget*>(w.monthBox),
          static_cast<QWidget*>(w.monthTexts[0]), static_cast<QWidget*>(w.monthTexts[1])}) {
        QVERIFY(w.Shape[5]->geometry().contains(row->geometry()));
        // A row narrower than its size hint would clip its text or digits.
        QVERIFY(row->sizeHint().width() <= row->width());
        QVERIFY(!row->geometry().intersects(w.deleteButton[5]->geometry()));
    }
}

void TestTextsFit::captionsClearOfTheEdges_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("button");
    // Nineteen rows in all, six, seven and six; the button column indexes the arrays built in
    // captionsClearOfTheEdges, whose order and length must match these counts.
    for (int i = 0; i < 6; ++i)
        QTest::addRow("data deletion %d", i + 1) << QStringLiteral("deletion") << i;
    for (int i = 0; i < 7; ++i)
        QTest::addRow("status view %d", i + 1) << QStringLiteral("status") << i;
    for (int i = 0; i < 6; ++i)
        QTest::addRow("viewer %d", i + 1) << QStringLiteral("viewer") << i;
}

void TestTextsFit::captionsClearOfTheEdges() {
    QFETCH(QString, window);
    QFETCH(int, button);

    std::unique_ptr<QWidget> w;
    PictureButton* b = nullptr;
    if (window == QLatin1String("deletion")) {
        auto deletion = std::make_unique<FormDataDelete>(*m_services, *m_host);
        b = deletion->deleteButton[button];
        // b is taken before the move; moving the unique_ptr keeps the same window, so b stays
        // valid while w lives.
        w = std::move(deletion);
    } else if (window == QLatin1String("status")) {
        auto status = std::make_unique<FormVirirArovoDate>(*m_services, *m_host);
        b = std::array{status->GraphButton,    status->FileButton,   status->CommentButton,
                       status->ActivityButton, status->DeleteButton, status->HelpButton,
                       status->CloseButton}[button];
        w = std::move(status);
    } else {
        auto viewer = std::make_unique<FrmEditer>(*m_services);
        b = std::array{viewer->shorterButton, viewer->narrowerButton, viewer->selectCopyButton,
                       viewer->tallerButton,  viewer->widerButton,    viewer->closeButton}[button];
        w = std::move(viewer);
    }
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    const Ink ink = inkOf(b);
    QVERIFY2(ink.first >= 0, "no caption");
    const QString where = QStringLiteral("ink from %1 to %2 of %3, %4 dark")
                              .arg(ink.first)
                              .arg(ink.last)
                              .arg(b->width())
                              .arg(ink.dark);
    // For a button 80 pixels wide, ink may span columns 3 to 76 only, leaving at least one clear
    // column inside the skipped border on each side.
    QVERIFY2(ink.first >= 3 && ink.last <= b->width() - 4, qPrintable(where));
    // Fewer than 20 pixels darker than 50 means the caption reads as pale grey on the metal.
    QVERIFY2(ink.dark >= 20, qPrintable(where));
}

void TestTextsFit::statusButtonsStandApart() {
    FormVirirArovoDate w(*m_services, *m_host);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const std::array<QWidget*, 11> row{w.ColourButton[0], w.ColourButton[1], w.ColourButton[2],
                                       w.ColourButton[3], w.GraphButton,     w.FileButton,
                                       w.CommentButton,   w.ActivityButton,  w.DeleteButton,
                                       w.HelpButton,      w.CloseButton};
    for (std::size_t i = 1; i < row.size(); ++i) {
        // right() is x + width − 1, so touching buttons give 0; a button ending at column 29 and
        // the next starting at 33 give a gap of 3.
        const int gap = row[i]->x() - row[i - 1]->geometry().right() - 1;
        // The commands stand clear of the colours, as a group of their own.
        QVERIFY2(gap >= (i == 4 ? 8 : 3), qPrintable(QString::number(i)));
        QVERIFY(w.rect().contains(row[i]->geometry()));
    }
}

QTEST_MAIN(TestTextsFit)
#include "tst_textsfit.moc"
