#include "Applications/Kelvane/scene/SceneFirstDrawing.h"

#include <utility>

namespace kelvane {

namespace {

// The progress is asked at the first node and then after so many: a million-movement scene has some ten million
// nodes.
constexpr unsigned kNodesBetweenQuestions = 1024;

} // namespace

SceneFirstDrawing::SceneFirstDrawing(SoGLRenderAction& render, std::unique_ptr<ISceneBuildProgress> progress)
    : m_render(render), m_progress(std::move(progress))
{
    m_render.addPreRenderCallback(&SceneFirstDrawing::FrameBegins, this);
    m_render.setAbortCallback(&SceneFirstDrawing::Abort, this);
}

SceneFirstDrawing::~SceneFirstDrawing()
{
    m_render.setAbortCallback(nullptr, nullptr);
    m_render.removePreRenderCallback(&SceneFirstDrawing::FrameBegins, this);
}

void SceneFirstDrawing::FrameBegins(void* drawing, SoGLRenderAction*)
{
    ++static_cast<SceneFirstDrawing*>(drawing)->m_framesBegun;
}

SoGLRenderAction::AbortCode SceneFirstDrawing::Abort(void* drawing)
{
    return static_cast<SceneFirstDrawing*>(drawing)->NextNode();
}

SoGLRenderAction::AbortCode SceneFirstDrawing::NextNode()
{
    if (m_bCancelled)
        return SoGLRenderAction::ABORT;
    // Frames are drawn one after the other and only a Cancel stops one: a frame that begins after an uncancelled
    // one comes after the first drawing's end, and a Cancel then is not the drawing's to act on.
    if (m_framesBegun > 1 || m_nodes++ % kNodesBetweenQuestions != 0)
        return SoGLRenderAction::CONTINUE;
    if (m_progress->StepDrawing())
        return SoGLRenderAction::CONTINUE;
    m_bCancelled = true;
    return SoGLRenderAction::ABORT;
}

} // namespace kelvane
