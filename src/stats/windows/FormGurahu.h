#pragma once

#include "BorderlessWindow.h"
#include "MonthGraphDrawing.h"
#include "Services.h"

#include <QColor>
#include <array>
#include <optional>

namespace zentalo {

class ButtonTips;
class PictureButton;
class TwipsPlot;

// The monthly cumulative graph: one bar per month for the current month and
// the twelve before it, on a scale of 20, 100, 200 or 400 hours. Hovering a
// month's label writes its exact total under the plot. It reads the store
// when it opens and when a level is chosen, and writes only its own
// settings, on closing.
class FormGurahu : public BorderlessWindow {
    Q_OBJECT

public:
    static constexpr QSize kSizeTwips{9000, 6000};
    static constexpr int kHelpTopic = 9;
    static constexpr int kTipMs = 1000;

    explicit FormGurahu(Services& services, QWidget* parent = nullptr);
    ~FormGurahu() override;

    // Draws at level 1 to 4, read afresh from the store.
    void drawLevel(int level);
    // The line under the plot for the month with this key.
    void RuisekiTimeHyouji(const QString& monthKey);
    // Every bar in the bar colour, no caption; the level's button selected;
    // every month label but the hovered one back to the button colour.
    void RePaint();
    void ImageHenkan();
    void LabelColorHenkan();
    // The pointer went over the label of a month row.
    void hoverRow(int row);

    int HenkanNum() const { return m_look.level; }
    int LabelCount() const { return m_look.highlighted; }
    const MonthGraphLook& look() const { return m_look; }
    QColor backColour() const { return m_look.back; }
    QColor barColour() const { return m_look.bar; }

    // The colour dialogs, as a press on their buttons opens them.
    void chooseBackColour();
    void chooseBarColour();
    void writeSettings();

    std::array<PictureButton*, 4> LevelButton{};
    PictureButton* BackColourButton = nullptr;
    PictureButton* BarColourButton = nullptr;
    PictureButton* HelpButton = nullptr;
    PictureButton* CloseButton = nullptr;
    TwipsPlot* Plot = nullptr;
    ButtonTips* Tips = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void readSettings();
    void reportUnreadable(const QList<UnreadableValue>& values);

    Services& m_services;
    MonthGraphLook m_look;
    std::optional<qint32> m_storedBack; // kept as stored until a colour is chosen
    std::optional<qint32> m_storedBar;
    QList<UnreadableValue> m_reported;
    QList<UnreadableValue> m_reportLater; // settings that did not parse, named on drawing
};

} // namespace zentalo
