/*
 * Animates a tool along a routine's path. The timer and the buttons change one shared position,
 * which is kept between 0 and the path length, and updateScene() turns it into a robtarget, a
 * marker in the selection node and a percentage in the status bar. The timer runs for the whole
 * life of the dialog, and m_bPaused decides whether a tick moves anything. Handlers that change
 * the position or the pause state finish with updateButtonLooks(), because the three state buttons
 * only mirror those two values.
 */
#include "Applications/Kelvane/scene/CDlgSimulating.h"

#include "Applications/Kelvane/modeldoc/IFrameBars.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"

#include <Inventor/nodes/SoSeparator.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelvane {

namespace {

constexpr const char* kProgressLabel = "Animating:";

} // namespace

// The path length is computed in the initializer list from m_path and m_program, so both must stay
// declared before m_dPathLength. The frame's bars are dereferenced here and must exist.
CDlgSimulating::CDlgSimulating(CInventorLomarDocument& document, const CLomar_Routine& routine, double step,
                               QWidget* parent)
    : QDialog(parent), m_document(document), m_bars(*document.GetFrameLinks().bars),
      m_program(document.GetProgram()), m_routine(routine), m_path(routine), m_dStep(step),
      m_dPathLength(m_path.GetPathLength(m_program))
{
    m_bars.SetStatusProgress(kProgressLabel, 0);
    setWindowTitle("Animation");
    buildControls();
    // The caller's step only selects an index, and updateSpeed() then replaces it by the step of
    // that index: 50 gives index 4, which plays at 10 mm per tick.
    m_nSpeedIndex = SpeedIndexOfStep(step);
    updateSpeed();
    m_strToolName = findToolName();
    updateButtonLooks();
    m_timer.setInterval(timerMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimerTick(); });
    m_timer.start();
}

CDlgSimulating::~CDlgSimulating()
{
    // Pairs with the progress display started in the constructor, however the dialog is closed.
    m_bars.RemoveStatusProgress();
}

void CDlgSimulating::buildControls()
{
    auto* layout = new QGridLayout(this);
    const auto button = [this](const char* text, void (CDlgSimulating::*handler)()) {
        auto* pushButton = new QPushButton(text, this);
        // Without this, Enter would press whichever of these buttons has the focus instead of the
        // default button, Close.
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        return pushButton;
    };
    m_pSlower = button("-", &CDlgSimulating::OnSlower);
    m_pSpeedText = new QLabel(this);
    m_pSpeedText->setAlignment(Qt::AlignCenter);
    m_pFaster = button("+", &CDlgSimulating::OnFaster);
    auto* close = new QPushButton("Close", this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    m_pStop = button("Stop", &CDlgSimulating::OnStop);
    m_pPlay = button("Play", &CDlgSimulating::OnPlay);
    m_pPause = button("Pause", &CDlgSimulating::OnPause);
    m_pBackward = button("Bwd", &CDlgSimulating::OnBackward);
    m_pForward = button("Fwd", &CDlgSimulating::OnForward);
    // A click toggles a checkable button by itself, so the handlers set the looks again
    // afterwards.
    for (QPushButton* look : {m_pStop, m_pPlay, m_pPause})
        look->setCheckable(true);
    layout->addWidget(m_pSlower, 0, 0);
    layout->addWidget(m_pSpeedText, 0, 1, 1, 2);
    layout->addWidget(m_pFaster, 0, 3);
    layout->addWidget(close, 0, 4);
    layout->addWidget(m_pStop, 1, 0);
    layout->addWidget(m_pPlay, 1, 1);
    layout->addWidget(m_pPause, 1, 2);
    layout->addWidget(m_pBackward, 1, 3);
    layout->addWidget(m_pForward, 1, 4);
}

// Three indices share a power of ten, divided by 4, 2 or 1. Index 5: next is 6, so 10^2 / 2^2 =
// 25. Index 6: 10^2 / 2^1 = 50. Index 7: 10^2 / 1 = 100.
double CDlgSimulating::StepOfSpeedIndex(int index)
{
    const int next = index + 1;
    return std::pow(10.0, next / 3) / std::pow(2.0, 2 - next % 3);
}

int CDlgSimulating::SpeedIndexOfStep(double step)
{
    // Written as a negation so that NaN also ends here, before the logarithm.
    if (!(step >= 1.0))
        return minSpeedIndex;
    const int decade = static_cast<int>(std::floor(std::log10(step)));
    const int leading = static_cast<int>(step / std::pow(10.0, decade));
    // Each decade counts two indices, and a leading digit of 5 or more adds one. For 50: 5 / 5 + 2
    // * 1 + 1 = 4.
    return std::clamp(leading / 5 + 2 * decade + 1, minSpeedIndex, maxSpeedIndex);
}

void CDlgSimulating::updateSpeed()
{
    m_dStep = StepOfSpeedIndex(m_nSpeedIndex);
    char text[32];
    std::snprintf(text, sizeof text, "%G", m_dStep);
    m_pSpeedText->setText(text);
    m_pFaster->setEnabled(m_nSpeedIndex < maxSpeedIndex);
    m_pSlower->setEnabled(m_nSpeedIndex > minSpeedIndex);
}

// Gives an empty name when the routine has no movement, the tool is not found or the item is not
// tool data.
std::string CDlgSimulating::findToolName() const
{
    const CLomar_Move* first = m_routine.GetMoveAt(0);
    const CLomar_Item* tool = first ? m_program.FindItem(first->GetTool()) : nullptr;
    return tool && tool->GetType() == LomarItemType::kToolData ? tool->GetName() : std::string();
}

void CDlgSimulating::OnPlay()
{
    // Play at the end starts over. The scene follows with the next tick.
    if (m_dPosition >= m_dPathLength)
        m_dPosition = 0.0;
    m_bPaused = false;
    updateButtonLooks();
}

void CDlgSimulating::OnPause()
{
    // A second Pause resumes from the current position. At the start it does not, so there the
    // dialog stays in the stopped state.
    if (m_bPaused && m_dPosition != 0.0) {
        OnPlay();
        return;
    }
    m_bPaused = true;
    updateButtonLooks();
}

void CDlgSimulating::OnStop()
{
    m_dPosition = 0.0;
    m_bPaused = true;
    // Redrawn here because ticks do nothing while paused; the same holds for the single steps.
    updateScene();
    updateButtonLooks();
}

// One step back, stopping at the start. A manual step also pauses, so the timer does not carry the
// tool on.
void CDlgSimulating::OnBackward()
{
    m_dPosition = std::max(m_dPosition - m_dStep, 0.0);
    m_bPaused = true;
    updateScene();
    updateButtonLooks();
}

void CDlgSimulating::OnForward()
{
    m_dPosition = std::min(m_dPosition + m_dStep, m_dPathLength);
    m_bPaused = true;
    updateScene();
    updateButtonLooks();
}

void CDlgSimulating::OnSlower()
{
    if (m_nSpeedIndex > minSpeedIndex)
        --m_nSpeedIndex;
    updateSpeed();
}

void CDlgSimulating::OnFaster()
{
    if (m_nSpeedIndex < maxSpeedIndex)
        ++m_nSpeedIndex;
    updateSpeed();
}

void CDlgSimulating::OnTimerTick()
{
    if (m_bPaused)
        return;
    // The end is noticed one tick after it is drawn. With a length of 120 and a step of 50 the
    // ticks show 50, 100 and 120, and the fourth pauses. A path of length 0 pauses on the first
    // tick.
    if (m_dPosition >= m_dPathLength) {
        m_bPaused = true;
        updateButtonLooks();
        return;
    }
    m_dPosition = std::min(m_dPosition + m_dStep, m_dPathLength);
    updateScene();
}

void CDlgSimulating::wheelEvent(QWheelEvent* event)
{
    // The wheel steps by hand only while paused; during play it is ignored. Turning it down goes
    // forward.
    if (!m_bPaused)
        return;
    if (event->angleDelta().y() < 0)
        OnForward();
    else
        OnBackward();
}

void CDlgSimulating::updateScene()
{
    // Compared before m_dShownPosition is overwritten, since the path query needs to know whether
    // the position went on or jumped back.
    const bool goesOn = m_dPosition >= m_dShownPosition;
    const CLomarRobtarget target = m_path.GetPointAtDistance(m_program, m_dPosition, goesOn);
    m_dShownPosition = m_dPosition;
    SoSeparator* selection = m_document.GetSelectionNode();
    // Clears the previous marker first; otherwise the tool would appear at each position passed.
    selection->removeAllChildren();
    m_document.AddSelectedTargetMarker(target, selection, m_strToolName);
    m_document.RedrawViewers();
    // Rounded down, so 299 of 300 mm shows 99 and 100 appears only at the end. A path without
    // length shows 0 instead of dividing by zero.
    m_bars.SetStatusProgress(kProgressLabel,
                             m_dPathLength > 0 ? static_cast<int>(std::floor(m_dPosition / m_dPathLength * 100)) : 0);
}

// Exactly one button is down: Play while running, Pause when halted past the start, Stop when
// halted at 0. Comparing with 0.0 is exact because the position is set or clamped to that very
// value.
void CDlgSimulating::updateButtonLooks()
{
    const bool atStart = m_dPosition == 0.0;
    m_pPlay->setChecked(!m_bPaused);
    m_pPause->setChecked(m_bPaused && !atStart);
    m_pStop->setChecked(m_bPaused && atStart);
}

} // namespace kelvane
