/*
 * Turns the object's lifetime and its percentages into steps, all passed through the static Step,
 * which a parser's reports can also use directly. The frame's bars must outlive the object, whose
 * destructor still calls them.
 */
#include "Applications/Kelvane/document/StatusProgress.h"

#include "Applications/Kelvane/modeldoc/IFrameBars.h"

#include <utility>

namespace kelvane {

namespace {

constexpr int openStep = -1;
constexpr int removeStep = -2;

} // namespace

StatusProgress::StatusProgress(IFrameBars& bars, std::string label) : m_bars(bars), m_label(std::move(label))
{
    Step(m_bars, m_label, openStep);
}

StatusProgress::~StatusProgress()
{
    Step(m_bars, m_label, removeStep);
}

void StatusProgress::Set(int percent)
{
    Step(m_bars, m_label, percent);
}

void StatusProgress::Step(IFrameBars& bars, const std::string& label, int step)
{
    // The removing step is sorted out first; of the rest only -1 is translated, to 0.
    if (step == removeStep)
        bars.RemoveStatusProgress();
    else
        bars.SetStatusProgress(label, step == openStep ? 0 : step);
}

} // namespace kelvane
