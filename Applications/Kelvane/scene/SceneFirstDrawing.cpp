#include "Applications/Kelvane/scene/SceneFirstDrawing.h"

#include "Shared/Ivf/SliceableExaminerViewer.h"

#include <Inventor/SoFullPath.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/nodes/SoCamera.h>

#include <utility>

namespace kelvane {

namespace {

// The progress is asked at the first node of each slice and then after so many: a million-movement scene has some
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

SceneFirstDrawing::SceneFirstDrawing(kvshared::SliceableExaminerViewer& viewer,
                                     std::unique_ptr<ISceneBuildProgress> progress, Slice slice)
    : m_viewer(viewer), m_render(*viewer.getGLRenderAction()), m_progress(std::move(progress)), m_slice(slice),
      m_transparency(m_render.getTransparencyType())
{
    m_render.setTransparencyType(UndelayedTransparency(m_transparency));
    m_render.addPreRenderCallback(&SceneFirstDrawing::FrameBegins, this);
    m_render.setAbortCallback(&SceneFirstDrawing::Abort, this);
    m_viewer.SetFrameSlices(this);
}

SceneFirstDrawing::~SceneFirstDrawing()
{
    m_viewer.SetFrameSlices(nullptr);
    m_render.setAbortCallback(nullptr, nullptr);
    m_render.removePreRenderCallback(&SceneFirstDrawing::FrameBegins, this);
    m_render.setTransparencyType(m_transparency);
}

// Outside a traversal, a slice still drawing is one that ran to the scene's end.
bool SceneFirstDrawing::IsDrawn() const
{
    return m_stage == Stage::drawn || m_stage == Stage::drawing;
}

bool SceneFirstDrawing::IsCancelled()
{
    if (m_stage != Stage::cancelled && !IsDrawn() && !m_progress->StepDrawing())
        m_stage = Stage::cancelled;
    return m_stage == Stage::cancelled;
}

void SceneFirstDrawing::BeginFrameAgain()
{
    if (m_stage == Stage::stoppedPartway)
        m_stage = Stage::waiting;
}

// A change of the window's size gives the frame a new back buffer, and one of the camera another picture: the
// drawing then begins again.
bool SceneFirstDrawing::GoesOnWithFrame()
{
    m_bGoesOn = m_stage == Stage::stoppedPartway && CurrentView() == m_viewAtStop;
    return m_bGoesOn;
}

void SceneFirstDrawing::FrameBegins(void* drawing, SoGLRenderAction* render)
{
    // The highlights of a selection and the transparent shapes are drawn along paths after the scene: the same
    // frame.
    if (render->getWhatAppliedTo() == SoAction::NODE)
        static_cast<SceneFirstDrawing*>(drawing)->BeginSlice();
}

void SceneFirstDrawing::BeginSlice()
{
    if (m_stage == Stage::drawing)
        m_stage = Stage::drawn;
    if (m_stage == Stage::drawn || m_stage == Stage::cancelled)
        return;
    m_bResuming = m_bGoesOn;
    m_bGoesOn = false;
    if (!m_bResuming)
        m_stop.Clear();
    m_stage = Stage::drawing;
    m_sliceBegan = std::chrono::steady_clock::now();
    m_sliceNodes = 0;
    m_nodes = 0;
}

SoGLRenderAction::AbortCode SceneFirstDrawing::Abort(void* drawing)
{
    return static_cast<SceneFirstDrawing*>(drawing)->NextNode();
}

// Slices are drawn one after the other and only a Cancel stops the drawing: a frame that begins after a slice that
// ran to the scene's end comes after the first drawing's end, and a Cancel then is not the drawing's to act on.
SoGLRenderAction::AbortCode SceneFirstDrawing::NextNode()
{
    if (m_stage == Stage::cancelled)
        return SoGLRenderAction::ABORT;
    if (m_stage != Stage::drawing || m_render.getWhatAppliedTo() != SoAction::NODE)
        return SoGLRenderAction::CONTINUE;
    if (m_nodes++ % kNodesBetweenQuestions == 0 && !m_progress->StepDrawing()) {
        m_stage = Stage::cancelled;
        return SoGLRenderAction::ABORT;
    }
    return NextNodeOfSlice();
}

SoGLRenderAction::AbortCode SceneFirstDrawing::NextNodeOfSlice()
{
    // The action keeps its path as a full one, with the hidden children of node kits.
    const auto& path = static_cast<const SoFullPath&>(*m_render.getCurPath());
    if (m_bResuming) {
        switch (m_stop.StepAt(path)) {
        case SliceStopPoint::Step::skipRestOfGroup: return SoGLRenderAction::PRUNE;
        case SliceStopPoint::Step::draw: return SoGLRenderAction::CONTINUE;
        case SliceStopPoint::Step::reached:
            m_bResuming = false;
            m_sliceBegan = std::chrono::steady_clock::now();
            return SoGLRenderAction::CONTINUE;
        }
    }
    if (!SliceIsSpent())
        return SoGLRenderAction::CONTINUE;
    m_stop.Set(path);
    m_viewAtStop = CurrentView();
    m_stage = Stage::stoppedPartway;
    return SoGLRenderAction::ABORT;
}

// Only new nodes count, and the time from the first of them, so that every slice draws some however long its way
// back to the stop was.
bool SceneFirstDrawing::SliceIsSpent()
{
    return ++m_sliceNodes > m_slice.nodes || std::chrono::steady_clock::now() - m_sliceBegan >= m_slice.time;
}

SceneFirstDrawing::View SceneFirstDrawing::CurrentView() const
{
    View view;
    view.camera = m_viewer.getCamera();
    if (view.camera != nullptr)
        view.volume = view.camera->getViewVolume().getMatrix();
    view.size = m_render.getViewportRegion().getViewportSizePixels();
    return view;
}

bool SceneFirstDrawing::View::operator==(const View& other) const
{
    return camera == other.camera && volume == other.volume && size == other.size;
}

} // namespace kelvane
