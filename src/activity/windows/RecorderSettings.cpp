#include "RecorderSettings.h"

#include "Fonts.h"
#include "Twips.h"
#include "VbColor.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>

namespace zentalo {

namespace {

// In twips of the column.
constexpr int kWordsTop = 90;
constexpr int kWordsHeight = 330;
constexpr int kOptionsTop = 480;
constexpr int kOptionLine = 300;
constexpr int kScrollTop = 1770;
constexpr int kScrollHeight = 360;

const QColor kRed = vbcolor::toQColor(255, {});
const QColor kDarkGrey = vbcolor::toQColor(4210752, {});

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

RecorderSettings::RecorderSettings(const QRect& twipsRect, const QList<OptionBox>& options,
                                   QWidget* parent)
    : QWidget(parent) {
    setGeometry(twips::rect(twipsRect));
    const int width = twipsRect.width();
    const auto label = [this](const QRect& rect, const QString& text = {}) {
        auto* label = new QLabel(text, this);
        label->setGeometry(twips::rect(rect));
        return label;
    };

    RecordingWord = label({0, kWordsTop, width / 2, kWordsHeight}, QStringLiteral("Now Recording"));
    SaveWord = label({width / 2, kWordsTop, width / 2, kWordsHeight}, QStringLiteral("Date Save"));
    for (QLabel* word : {RecordingWord, SaveWord}) {
        word->setFont(fonts::gothic(10, true));
        word->setAlignment(Qt::AlignCenter);
    }

    // The boxes have no texts of their own: a press on a label moves the
    // window and leaves the box as it is.
    const QFont font = fonts::gothic(9);
    const QFontMetrics metrics(font);
    int top = kOptionsTop;
    for (const OptionBox& option : options) {
        auto* box = new QCheckBox(this);
        box->setGeometry(twips::rect(60, top, 270, kOptionLine));
        box->setAccessibleName(option.label);
        QLabel* text = label({360, top, width - 360, kOptionLine}, option.label);
        text->setFont(font);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A long label takes two lines, its first beside the box.
        const int lines = text->heightForWidth(text->width()) > metrics.height() + 4 ? 2 : 1;
        text->setFixedHeight(twips::toPx(kOptionLine * lines));
        text->setContentsMargins(0, qMax(0, (twips::toPx(kOptionLine) - metrics.height()) / 2), 0,
                                 0);
        top += kOptionLine * lines;
        const int index = option.index;
        connect(box, &QCheckBox::toggled, this,
                [this, index](bool on) { emit optionToggled(index, on); });
        OptionBoxes << box;
        OptionLabels << text;
    }

    QLabel* caption = label({0, kScrollTop, 1110, kScrollHeight}, QStringLiteral("反 応 時 間"));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setGeometry(twips::rect(1140, kScrollTop + 45, 1440, 270));
    HScroll1->setRange(1, 60);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(5);
    IntervalLabel = label({2640, kScrollTop, 390, kScrollHeight});
    QLabel* seconds = label({3060, kScrollTop, 300, kScrollHeight}, QStringLiteral("秒"));
    for (QLabel* text : {caption, IntervalLabel, seconds})
        text->setFont(font);
    IntervalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int seconds) {
        IntervalLabel->setText(QString::number(seconds));
        emit intervalChanged(seconds);
    });
}

void RecorderSettings::showOption(int box, bool on) {
    const QSignalBlocker quiet(OptionBoxes.at(box));
    OptionBoxes.at(box)->setChecked(on);
}

void RecorderSettings::showInterval(int seconds) {
    const QSignalBlocker quiet(HScroll1);
    HScroll1->setValue(seconds);
    IntervalLabel->setText(QString::number(HScroll1->value()));
}

void RecorderSettings::showRecording(bool on) {
    setTextColour(RecordingWord, on ? kRed : kDarkGrey);
}

void RecorderSettings::showSaving(bool on) {
    setTextColour(SaveWord, on ? kRed : kDarkGrey);
}

} // namespace zentalo
