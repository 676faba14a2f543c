#include "Applications/Kelvane/scene/FrameSlicer.h"

#include "Shared/Ivf/SliceableExaminerViewer.h"

#include <Inventor/SoFullPath.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/nodes/SoCamera.h>

#include <utility>

namespace kelvane {

namespace {

// The watch is asked at the first node of each slice and then after so many: a million-movement scene has some
// ten million nodes.
constexpr unsigned kNodesBetweenQuestions = 1024;

// Transparency drawn as the traversal meets it, in place of the kinds kept for after the traversal.
SoGLRenderAction::TransparencyType UndelayedTransparency(SoGLRenderAction::TransparencyType type)
{
    switch (type) {
    case SoGLRenderAction::DELAYED_BLEND:
    case SoGLRenderAction::SORTED_OBJECT_BLEND:
    case SoGLRenderAction::SORTED_OBJECT_SORTED_TRIANGLE_BLEND:
    case SoGLRenderAction::SORTED_LAYERS_BLEND: return SoGLRenderAction::BLEND;
    case SoGLRenderAction::DELAYED_ADD:
    case SoGLRenderAction::SORTED_OBJECT_ADD:
    case SoGLRenderAction::SORTED_OBJECT_SORTED_TRIANGLE_ADD: return SoGLRenderAction::ADD;
    default: return type;
    }
}

} // namespace

FrameSlicer::FrameSlicer(kvshared::SliceableExaminerViewer& viewer, Slice slice)
    : m_viewer(viewer), m_render(*viewer.getGLRenderAction()), m_slice(slice),
      m_transparency(m_render.getTransparencyType())
{
    m_render.addPreRenderCallback(&FrameSlicer::FrameBegins, this);
    m_render.setAbortCallback(&FrameSlicer::Abort, this);
    m_viewer.SetFrameSlices(this);
}

FrameSlicer::~FrameSlicer()
{
    m_viewer.SetFrameSlices(nullptr);
    m_render.setAbortCallback(nullptr, nullptr);
    m_render.removePreRenderCallback(&FrameSlicer::FrameBegins, this);
    m_render.setTransparencyType(m_transparency);
}

void FrameSlicer::SetTransparencyType(SoGLRenderAction::TransparencyType type)
{
    m_transparency = type;
    ApplyTransparency();
}

void FrameSlicer::SliceFrames()
{
    m_bSliced = true;
    ApplyTransparency();
}

void FrameSlicer::ApplyTransparency()
{
    m_render.setTransparencyType(m_bSliced ? UndelayedTransparency(m_transparency) : m_transparency);
}

void FrameSlicer::SetWatch(Watch watch)
{
    m_watch = std::move(watch);
    if (!m_watch && m_stage == Stage::stopped)
        m_stage = Stage::waiting;
}

void FrameSlicer::BeginFrameAgain()
{
    if (m_stage == Stage::stoppedPartway)
        m_stage = Stage::waiting;
}

bool FrameSlicer::GoesOnWithFrame()
{
    m_bGoesOn = m_stage == Stage::stoppedPartway && !m_bBeginsAgain && CurrentView() == m_viewAtStop;
    m_bBeginsAgain = false;
    return m_bGoesOn;
}

// Asked after each redraw: outside a traversal, a slice still drawing is one that ran to the scene's end.
bool FrameSlicer::FrameIsWhole()
{
    // As the frame was drawn: its end may give the frames after it their transparency back.
    const View drawnFor = CurrentView();
    if (m_stage == Stage::drawing)
        EndFrame();
    if (m_stage != Stage::waiting)
        return false;
    m_viewOfWholeFrame = drawnFor;
    // The frame after which frames are drawn whole again drew transparency undelayed: the window is given the picture
    // the frames after it draw.
    if (!(drawnFor == CurrentView()))
        m_viewer.scheduleRedraw();
    return true;
}

bool FrameSlicer::ShowsLastWholeFrame() const
{
    return m_stage == Stage::waiting && m_viewOfWholeFrame == CurrentView();
}

void FrameSlicer::FrameBegins(void* slicer, SoGLRenderAction* render)
{
    // The highlights of a selection and the transparent shapes are drawn along paths after the scene: the same
    // frame.
    if (render->getWhatAppliedTo() == SoAction::NODE)
        static_cast<FrameSlicer*>(slicer)->BeginSlice();
}

void FrameSlicer::BeginSlice()
{
    if (m_stage == Stage::drawing)
        EndFrame();
    if (m_stage == Stage::stopped)
        return;
    m_bResuming = m_bGoesOn;
    m_bGoesOn = false;
    if (!m_bResuming) {
        m_stop.Clear();
        m_frameWork = {};
        m_bFrameOverSlice = false;
    }
    m_stage = Stage::drawing;
    ++m_slicesBegun;
    m_sliceBegan = std::chrono::steady_clock::now();
    m_sliceNodes = 0;
    m_nodes = 0;
}

// A sliced frame drawn in less than half a slice has the next ones drawn whole again.
void FrameSlicer::EndFrame()
{
    m_frameWork += std::chrono::steady_clock::now() - m_sliceBegan;
    m_stage = Stage::waiting;
    ++m_framesDrawn;
    if (m_bSliced && !m_bFrameOverSlice && m_frameWork < m_slice.time / 2) {
        m_bSliced = false;
        ApplyTransparency();
    }
}

SoGLRenderAction::AbortCode FrameSlicer::Abort(void* slicer)
{
    return static_cast<FrameSlicer*>(slicer)->NextNode();
}

SoGLRenderAction::AbortCode FrameSlicer::NextNode()
{
    if (m_stage == Stage::stopped)
        return SoGLRenderAction::ABORT;
    if (m_stage != Stage::drawing || m_render.getWhatAppliedTo() != SoAction::NODE)
        return SoGLRenderAction::CONTINUE;
    if (m_nodes++ % kNodesBetweenQuestions == 0 && m_watch && !m_watch()) {
        m_stage = Stage::stopped;
        return SoGLRenderAction::ABORT;
    }
    return NextNodeOfSlice();
}

SoGLRenderAction::AbortCode FrameSlicer::NextNodeOfSlice()
{
    // The action keeps its path as a full one, with the hidden children of node kits.
    const auto& path = static_cast<const SoFullPath&>(*m_render.getCurPath());
    if (m_bResuming) {
        switch (m_stop.StepAt(path)) {
        case SliceStopPoint::Step::skip: return SoGLRenderAction::PRUNE;
        case SliceStopPoint::Step::draw: return SoGLRenderAction::CONTINUE;
        case SliceStopPoint::Step::reached:
            m_bResuming = false;
            m_frameWork += std::chrono::steady_clock::now() - m_sliceBegan;
            m_sliceBegan = std::chrono::steady_clock::now();
            break;
        }
    }
    // Held, a slice would draw what the frame begun again after the measure draws anew.
    if (!m_bHeld && !SliceIsSpent())
        return SoGLRenderAction::CONTINUE;
    m_bFrameOverSlice = true;
    if (m_bSliced) {
        m_stop.Set(path);
        return StopSlice();
    }
    // A frame drawn whole that takes longer than a slice is begun again in slices, its transparency drawn undelayed:
    // what it kept for its end would be lost at a stop.
    SliceFrames();
    m_bBeginsAgain = true;
    return StopSlice();
}

SoGLRenderAction::AbortCode FrameSlicer::StopSlice()
{
    m_viewAtStop = CurrentView();
    m_frameWork += std::chrono::steady_clock::now() - m_sliceBegan;
    m_stage = Stage::stoppedPartway;
    return SoGLRenderAction::ABORT;
}

// Only new nodes count, and the time from the first of them, so that every slice draws some however long its way
// back to the stop was.
bool FrameSlicer::SliceIsSpent()
{
    return ++m_sliceNodes > m_slice.nodes || std::chrono::steady_clock::now() - m_sliceBegan >= m_slice.time;
}

// The scene's root changes its identity with every change below it, the camera's included.
FrameSlicer::View FrameSlicer::CurrentView() const
{
    View view;
    view.scene = m_viewer.getSceneManager()->getSceneGraph();
    if (view.scene != nullptr)
        view.sceneChange = view.scene->getNodeId();
    view.camera = m_viewer.getCamera();
    if (view.camera != nullptr)
        view.volume = view.camera->getViewVolume().getMatrix();
    view.size = m_render.getViewportRegion().getViewportSizePixels();
    view.transparency = m_render.getTransparencyType();
    view.smoothing = m_render.isSmoothing();
    view.passes = m_render.getNumPasses();
    view.background = m_viewer.getBackgroundColor();
    return view;
}

bool FrameSlicer::View::operator==(const View& other) const
{
    return scene == other.scene && sceneChange == other.sceneChange && camera == other.camera &&
           volume == other.volume && size == other.size && transparency == other.transparency &&
           smoothing == other.smoothing && passes == other.passes && background == other.background;
}

} // namespace kelvane
