/*
 * Compares a FrameSlicer's counters with their values at construction to tell how far the drawing
 * has come, and lets the progress stop it through the slicer's watch.
 */
#include "Applications/Kelvane/scene/SceneFirstDrawing.h"

#include "Applications/Kelvane/scene/FrameSlicer.h"

#include <utility>

namespace kelvane {

SceneFirstDrawing::SceneFirstDrawing(FrameSlicer& slicer, std::unique_ptr<ISceneBuildProgress> progress)
    : m_slicer(slicer), m_progress(std::move(progress)), m_slicesBefore(slicer.SlicesBegun()),
      m_framesBefore(slicer.FramesDrawn())
{
    m_slicer.SliceFrames();
    m_slicer.SetWatch([this] { return GoesOn(); });
}

SceneFirstDrawing::~SceneFirstDrawing()
{
    // The watch captured this object's address, so it must not stay behind in the slicer.
    m_slicer.SetWatch(nullptr);
}

bool SceneFirstDrawing::IsDrawn() const
{
    return !m_bCancelled && m_slicer.FramesDrawn() > m_framesBefore;
}

bool SceneFirstDrawing::HasBegun() const
{
    return m_slicer.SlicesBegun() > m_slicesBefore;
}

bool SceneFirstDrawing::IsCancelled()
{
    return !GoesOn();
}

bool SceneFirstDrawing::GoesOn()
{
    // The progress is stepped only while the drawing is neither drawn nor cancelled. Once set, the
    // flag stays set, so a cancelled drawing never counts as drawn.
    if (m_bCancelled || (!IsDrawn() && !m_progress->StepDrawing()))
        m_bCancelled = true;
    return !m_bCancelled;
}

} // namespace kelvane
