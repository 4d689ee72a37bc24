#pragma once

#include "BorderlessWindow.h"
#include "BunpuPlot.h"
#include "HourDistribution.h"
#include "RunHistory.h"
#include "Services.h"
#include "UnreadableValue.h"

#include <QColor>
#include <array>
#include <optional>

namespace zentalo {

class PictureButton;
class TwipsPlot;

// The start and end hours of the last 35 runs: a point per run in each of
// two panels, the run's details and its two points joined while the pointer
// rests on one, the runs per hour on an hour label, and a tabulation of
// them all. The points are placed once, when the window is made.
class FormBunpu : public BorderlessWindow {
    Q_OBJECT

public:
    static constexpr QSize kSizeTwips{9000, 6000};
    static constexpr int kHelpTopic = 33;

    // The five colours, in the order of their buttons.
    enum Colour { BackLeft, BackRight, Grid, Point, Line, ColourCount };

    // Reads the history and the window's settings. Values that do not parse
    // are taken as no data (a colour or the place as the default) and kept
    // for open() to name; only a failing database throws SettingsError.
    explicit FormBunpu(Services& services, QWidget* parent = nullptr);
    ~FormBunpu() override;

    // Shows the window, then names once what could not be read.
    void open();

    const bunpuplot::Look& look() const { return m_look; }
    const QList<UnreadableValue>& unreadable() const { return m_unreadable; }
    QColor colour(Colour which) const { return m_colours[which]; }

    // Controls.
    TwipsPlot* Plot = nullptr;
    PictureButton* TabulationButton = nullptr;
    std::array<PictureButton*, ColourCount> ColourButton{};
    PictureButton* HelpButton = nullptr;
    PictureButton* CloseButton = nullptr;
    PictureButton* OkButton = nullptr; // on the tabulation panel

    // The tabulation panel over the plots, and back.
    void showTabulation();
    void hideTabulation();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void readSettings();
    void applyColours();
    void chooseColour(Colour which);
    void hover(QPointF twips);
    // Back to the plain plot: no line, no status line, hour labels as hours
    // in white; the hour tip too unless `keepTip`.
    static void restore(bunpuplot::Look& look, bool keepTip);
    void setLook(bunpuplot::Look look);

    Services& m_services;
    RunHistory::Snapshot m_history;
    HourDistribution m_hours;
    QList<UnreadableValue> m_unreadable;
    std::array<QColor, ColourCount> m_colours;
    // The numbers read (or the defaults), written back until a colour is
    // chosen: a system colour stays one.
    std::array<std::optional<qint32>, ColourCount> m_storedColours;
    bunpuplot::Look m_look;
    bool m_reported = false;
};

} // namespace zentalo
