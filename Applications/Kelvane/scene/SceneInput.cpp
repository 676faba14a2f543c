/*
 * Receives Coin's events in static callbacks, whose user data is the SceneInput, and turns them
 * into calls on the jogging bar, the input target or the active graphic view. A key press is
 * offered to the jogging bar first and to the selection keys after it. Pointer events go to the
 * view, which gets the callback node itself. Both routes do nothing while the model is inactive. A
 * key that is not acted on stays unhandled, so other nodes may still take it.
 */
#include "Applications/Kelvane/scene/SceneInput.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/modeldoc/IFrameBars.h"
#include "Applications/Kelvane/modeldoc/IJoggingBar.h"
#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/scene/ISceneInputTarget.h"
#include "Shared/LomarModel/CLomarParser.h"

#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoEventCallback.h>

#include <vector>

namespace kelvane {

SoEventCallback* SceneInput::NewEventCallback()
{
    auto* callback = new SoEventCallback;
    callback->addEventCallback(SoLocation2Event::getClassTypeId(), &SceneInput::MouseMoveCallback, this);
    callback->addEventCallback(SoMouseButtonEvent::getClassTypeId(), &SceneInput::MouseButtonCallback, this);
    callback->addEventCallback(SoKeyboardEvent::getClassTypeId(), &SceneInput::KeyboardCallback, this);
    return callback;
}

std::optional<int> SceneInput::JogFlagsAfterKey(int flags, int key)
{
    // The jog word holds the frame in its low byte, the motion in bits 8 to 11 and the axis in
    // bits 12 to 15. A key clears its own group before setting one bit, so the others survive: T
    // turns 0x1101 into 0x1201.
    constexpr int motionBits = 0x0F00;
    constexpr int axisBits = 0xF000;
    switch (key) {
    case SoKeyboardEvent::R:
        return (flags & ~motionBits) | 0x100;
    case SoKeyboardEvent::T:
        return (flags & ~motionBits) | 0x200;
    case SoKeyboardEvent::X:
        return (flags & ~axisBits) | 0x1000;
    case SoKeyboardEvent::Y:
        return (flags & ~axisBits) | 0x2000;
    case SoKeyboardEvent::Z:
        return (flags & ~axisBits) | 0x4000;
    case SoKeyboardEvent::TAB: {
        // World, tool, work object, world; another frame byte stays.
        const int frame = flags & 0xFF;
        const int next = frame == 1 ? 2 : frame == 2 ? 4 : frame == 4 ? 1 : frame;
        // With the frame byte at 4, 0x1204 becomes 0x1201; motion and axis stay.
        return (flags & ~0xFF) | next;
    }
    default:
        return std::nullopt;
    }
}

void SceneInput::KeyboardCallback(void* userData, SoEventCallback* callback)
{
    if (userData != nullptr)
        static_cast<SceneInput*>(userData)->OnKeyboardEvent(callback);
}

void SceneInput::OnKeyboardEvent(SoEventCallback* callback)
{
    const auto* key = callback != nullptr ? dynamic_cast<const SoKeyboardEvent*>(callback->getEvent()) : nullptr;
    // Releases are dropped here, so a key does not act twice.
    if (key == nullptr || !m_model.IsModelActive() || key->getState() != SoButtonEvent::DOWN)
        return;
    // Without a jogging bar the jog keys fall through to the switch below, whose default leaves
    // them unhandled.
    if (IJoggingBar* bar = m_bars.GetJoggingBar())
        if (const std::optional<int> flags = JogFlagsAfterKey(bar->GetJogMode(), key->getKey())) {
            bar->SetJogMode(*flags);
            callback->setHandled();
            return;
        }
    switch (key->getKey()) {
    case SoKeyboardEvent::RIGHT_ARROW:
        m_target.SelectNextPoint();
        break;
    case SoKeyboardEvent::LEFT_ARROW:
        m_target.SelectPreviousPoint();
        break;
    case SoKeyboardEvent::PAGE_DOWN:
    case SoKeyboardEvent::END:
        m_target.SelectNextPath();
        break;
    case SoKeyboardEvent::PAGE_UP:
    case SoKeyboardEvent::HOME:
        m_target.SelectPreviousPath();
        break;
    case SoKeyboardEvent::DELETE:
        // The key is the menu's Delete Movement, with its rules.
        if (const std::vector<CLomarGraphicView*> views = m_target.GetGraphicViews(); !views.empty())
            views.front()->routeCommand(ID_DELETE_MOVEMENT);
        // With no graphic view nothing is deleted, but the key still counts as handled.
        break;
    default:
        // Returns instead of breaking, to pass by the setHandled call below.
        return;
    }
    callback->setHandled();
}

void SceneInput::MouseMoveCallback(void* userData, SoEventCallback* callback)
{
    if (CLomarGraphicView* view = PointerView(userData))
        view->HandleMouseMove(callback);
}

void SceneInput::MouseButtonCallback(void* userData, SoEventCallback* callback)
{
    if (CLomarGraphicView* view = PointerView(userData))
        view->HandleMouseButton(callback);
}

CLomarGraphicView* SceneInput::PointerView(void* userData)
{
    const auto* input = static_cast<SceneInput*>(userData);
    // The whole && expression is the condition of the ?:, so null comes back for missing user data
    // or an inactive model, and the pointer callbacks then do nothing.
    return input != nullptr && input->m_model.IsModelActive() ? input->m_target.ActiveGraphicView() : nullptr;
}

} // namespace kelvane
