#include "Applications/Kelvane/scene/SceneFirstDrawing.h"

#include <utility>

namespace kelvane {

namespace {

// The progress is asked at the first node and then after so many: asking costs a clock reading, a million-movement
// scene has some ten million nodes.
constexpr unsigned kNodesBetweenQuestions = 1024;

} // namespace

SceneFirstDrawing::SceneFirstDrawing(SoGLRenderAction& render, std::unique_ptr<ISceneBuildProgress> progress,
                                     std::function<void()> cancelled)
    : m_render(render), m_progress(std::move(progress)), m_cancelled(std::move(cancelled))
{
    m_render.setAbortCallback(&SceneFirstDrawing::Abort, this);
}

SceneFirstDrawing::~SceneFirstDrawing()
{
    m_render.setAbortCallback(nullptr, nullptr);
}

SoGLRenderAction::AbortCode SceneFirstDrawing::Abort(void* drawing)
{
    return static_cast<SceneFirstDrawing*>(drawing)->NextNode();
}

SoGLRenderAction::AbortCode SceneFirstDrawing::NextNode()
{
    if (m_bCancelled)
        return SoGLRenderAction::ABORT;
    if (m_bServingEvents || m_nodes++ % kNodesBetweenQuestions != 0)
        return SoGLRenderAction::CONTINUE;
    m_bServingEvents = true;
    const bool going = m_progress->StepDrawing();
    m_bServingEvents = false;
    if (going)
        return SoGLRenderAction::CONTINUE;
    m_bCancelled = true;
    m_cancelled();
    return SoGLRenderAction::ABORT;
}

} // namespace kelvane
