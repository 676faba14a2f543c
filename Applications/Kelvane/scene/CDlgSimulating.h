#pragma once
// The animation dialog: plays the tool along the path of one routine in the 3D view. A timer advances the
// position along the routine's movements by the step of the chosen speed; at each step the scene's selection
// node shows the tool model at the robtarget reached there, and the status bar how far along the path it is.

#include "Shared/LomarModel/LomarRoutinePath.h"

#include <QDialog>
#include <QTimer>

#include <string>

class QLabel;
class QPushButton;
class QWheelEvent;

namespace kelvane {

class CInventorLomarDocument;
class IFrameBars;
class CLomar_Program;
class CLomar_Routine;

class CDlgSimulating : public QDialog {
public:
    static constexpr int minSpeedIndex = 1;
    static constexpr int maxSpeedIndex = 10;
    static constexpr int timerMilliseconds = 50;

    // The document owns the routine and the program; both outlive the modal dialog. The dialog opens paused at
    // the path's start with the speed the step gives.
    CDlgSimulating(CInventorLomarDocument& document, const CLomar_Routine& routine, double step,
                   QWidget* parent = nullptr);
    ~CDlgSimulating() override;
    CDlgSimulating(const CDlgSimulating&) = delete;
    CDlgSimulating& operator=(const CDlgSimulating&) = delete;

    // The step (millimetres per tick) of a speed index 1..10: 1, 2.5, 5, 10, 25, 50, 100, 250, 500, 1000.
    static double StepOfSpeedIndex(int index);
    // The speed index a caller's step starts at; a step of 50 gives index 4, as the dialog always did.
    static int SpeedIndexOfStep(double step);

    void OnPlay();
    void OnPause();
    void OnStop();
    void OnBackward();
    void OnForward();
    void OnSlower();
    void OnFaster();
    void OnTimerTick();

    double GetPosition() const { return m_dPosition; }
    double GetPathLength() const { return m_dPathLength; }
    double GetStep() const { return m_dStep; }
    int GetSpeedIndex() const { return m_nSpeedIndex; }
    bool IsPaused() const { return m_bPaused; }
    const std::string& GetToolName() const { return m_strToolName; }

    QPushButton* m_pSlower;
    QLabel* m_pSpeedText;
    QPushButton* m_pFaster;
    QPushButton* m_pStop;
    QPushButton* m_pPlay;
    QPushButton* m_pPause;
    QPushButton* m_pBackward;
    QPushButton* m_pForward;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void buildControls();
    void updateSpeed();
    void updateScene();
    void updateButtonLooks();
    // The tool the routine's first movement names, when the program declares it as tool data.
    std::string findToolName() const;

    CInventorLomarDocument& m_document;
    IFrameBars& m_bars;
    const CLomar_Program& m_program;
    const CLomar_Routine& m_routine;
    LomarRoutinePath m_path;
    QTimer m_timer;
    std::string m_strToolName;
    double m_dStep;
    double m_dPathLength;
    double m_dPosition = 0.0;
    // The position of the last scene update: a path query that goes on from there walks the moves once.
    double m_dShownPosition = 0.0;
    int m_nSpeedIndex = minSpeedIndex;
    bool m_bPaused = true;
};

} // namespace kelvane
