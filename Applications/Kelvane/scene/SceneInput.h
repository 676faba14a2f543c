#pragma once
// The scene's event node, through which the viewers of the graphic views pass every event on: the pointer's moves
// and buttons go to the active graphic view; R, T, X, Y, Z and Tab change the jogging bar's jog word, the arrows
// step through the points, the page keys and Home and End through the paths, and Del deletes the selected
// movements. Nothing happens while the program's synchronization is off.

#include <optional>

class SoEventCallback;

namespace kelvane {

class CLomarGraphicView;
class CLomarParser;
class IFrameBars;
class ISceneInputTarget;

class SceneInput {
public:
    SceneInput(ISceneInputTarget& target, const CLomarParser& model, IFrameBars& bars)
        : m_target(target), m_model(model), m_bars(bars)
    {
    }

    // A node that passes the events on to this object, which must outlive it.
    SoEventCallback* NewEventCallback();
    // The jog word after a jog key of the 3D view (an SoKeyboardEvent key); nothing for another key.
    static std::optional<int> JogFlagsAfterKey(int flags, int key);

private:
    static void MouseMoveCallback(void* userData, SoEventCallback* callback);
    static void MouseButtonCallback(void* userData, SoEventCallback* callback);
    static void KeyboardCallback(void* userData, SoEventCallback* callback);
    // The view that takes the pointer's events: the active graphic view while synchronization is on.
    static CLomarGraphicView* PointerView(void* userData);
    void OnKeyboardEvent(SoEventCallback* callback);

    ISceneInputTarget& m_target;
    const CLomarParser& m_model;
    IFrameBars& m_bars;
};

} // namespace kelvane
