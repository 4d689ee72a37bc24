#pragma once

#include "Artwork.h"
#include "BorderlessWindow.h"
#include "DropToolTip.h"
#include "ElapsedTime.h"
#include "ResidentSeams.h"
#include "Services.h"
#include "StartupDefaults.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;

namespace zentalo {

class FormSave;
class ModuleHost;
class PictureButton;

// The resident window: a small borderless panel that shows how long the
// machine has been running, from login to shutdown. It starts the run,
// prepares the other parts of the program, and ends the run when closed.
class FormVirirArovo : public BorderlessWindow {
    Q_OBJECT

public:
    enum class DisplayMode { Framed = 0, Small = 1 };
    enum class Stacking { OnTop = 0, Normal = 1 };

    // The time text's colour when none is stored: 49344 (red and green 192).
    static constexpr QRgb kDefaultTextColour = qRgb(192, 192, 0);

    FormVirirArovo(Services& services, ModuleHost& host, QWidget* parent = nullptr);
    ~FormVirirArovo() override;

    // The start-up sequence. False when the process must end (an error that
    // the user answered, with or without initialising the store).
    bool startUp();
    // The start-up continues a run an earlier start of this boot began (the
    // program was restarted after a crash): the recorders keep its lists.
    void setRunContinues(bool continues) { m_runContinues = continues; }
    // After a false start-up: the store could not be used (locked, read-only,
    // full, damaged), so the process ends as failed.
    bool storeUnusable() const { return m_storeUnusable; }

    ResidentSeams& seams() { return m_seams; }

    double RunStart() const { return m_runStart; }
    QString elapsedText() const;
    ElapsedTime elapsed() const { return m_elapsed; }

    DisplayMode displayMode() const { return m_displayMode; }
    void setDisplayMode(DisplayMode mode);
    void switchDisplayMode(); // the menu's display-size command
    Stacking stacking() const { return m_stacking; }
    void switchStacking();

    // The frame picture: one of the six, or the design picture (nullopt).
    std::optional<FrameColour> frame() const { return m_frame; }
    void setFrame(std::optional<FrameColour> frame);
    // Shows a frame picture without changing the chosen one (the animation).
    void showFramePicture(FrameColour colour);
    // 1 Black ... 5 Yellow, 6 Silver; 0 for the design picture.
    int frameNumber() const;

    // A colour set here is a chosen one: it replaces the stored number.
    QColor textColour() const;
    void setTextColour(const QColor& colour);
    QColor backColour() const;
    void setBackColour(const QColor& colour);
    // The numbers the colours are stored as: the ones read at start-up until
    // a colour is chosen, so that a system colour (negative) stays one and
    // goes on following the desktop instead of becoming the RGB it showed.
    qint32 textColourSetting() const;
    qint32 backColourSetting() const;

    bool endCheckTicked() const { return m_endCheckTicked; }
    void setEndCheckTicked(bool ticked) { m_endCheckTicked = ticked; }
    QString dropFolder() const { return m_dropFolder; }
    // 1, 2 or 3: how many months lie between the run's stored start and now.
    int MonthHedatariCheck() const;
    DropAcceptance dropAcceptance() const { return m_dropAcceptance; }
    // Takes or refuses drops on each target as the stored functions say now.
    void reloadDropAcceptance();

    // Clock step and watchdog, public so tests can run them without waiting.
    void Timer1_Timer();
    void Timer3_Timer();
    bool watchdogRunning() const { return Timer3.isActive(); }

    // Controls, named as the program has always named them.
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    PictureButton* Image2 = nullptr;
    PictureButton* Image5 = nullptr;
    std::array<QWidget*, 4> hotSpots{}; // Image14 .. Image17
    QTimer Timer1;
    QTimer Timer3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runStartUpSteps(FormSave& formSave);
    bool offerInitialisation();
    void layoutForMode();
    void applyHourFontRule();
    void applyStacking();
    void applyDropAcceptance();
    const QPixmap& framePicture(FrameColour colour);
    void fitSmallWindow();
    // The target whose tool tip `watched` shows.
    std::optional<DropTarget> dropTargetOf(QObject* watched) const;
    // The target a drop on `watched` goes to.
    std::optional<DropTarget> dropTargetAt(QObject* watched) const;
    bool handleDrag(QObject* watched, QEvent* event);

    Services& m_services;
    ModuleHost& m_host;
    ResidentSeams m_seams;
    ElapsedTime m_elapsed;
    double m_runStart = 0;
    DisplayMode m_displayMode = DisplayMode::Framed;
    Stacking m_stacking = Stacking::OnTop;
    std::optional<FrameColour> m_frame = FrameColour::Silver;
    std::array<QPixmap, 6> m_framePictures; // Image8 .. Image13, drawn when first needed
    bool m_endCheckTicked = true;
    bool m_ending = false;
    bool m_runContinues = false;
    bool m_storeUnusable = false;
    QString m_dropFolder;
    DropAcceptance m_dropAcceptance;
    std::optional<qint32> m_storedTextColour;
    std::optional<qint32> m_storedBackColour;
};

} // namespace zentalo
