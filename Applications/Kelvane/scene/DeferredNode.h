#pragma once
// One node of a DeferredScene: used as the node's pointer, it has the scene built first.

#include "Applications/Kelvane/scene/DeferredScene.h"

namespace kelvane {

template <typename Node>
class DeferredNode {
public:
    explicit DeferredNode(const DeferredScene& scene) : m_scene(scene) {}
    DeferredNode(const DeferredNode&) = delete;
    DeferredNode& operator=(const DeferredNode&) = delete;

    // The scene's build sets the node.
    DeferredNode& operator=(Node* node)
    {
        m_node = node;
        return *this;
    }
    Node* get() const
    {
        m_scene.Ensure();
        return m_node;
    }
    operator Node*() const { return get(); }
    Node* operator->() const { return get(); }

private:
    const DeferredScene& m_scene;
    Node* m_node = nullptr;
};

} // namespace kelvane
