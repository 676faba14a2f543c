#pragma once
// A scene graph made the first time something asks for one of its nodes. Making it initialises Coin, which a
// program that no 3D view shows never needs: its document is spared that cost when it opens.

#include <functional>
#include <utility>

namespace kelvane {

class DeferredScene {
public:
    explicit DeferredScene(std::function<void()> build) : m_build(std::move(build)) {}
    DeferredScene(const DeferredScene&) = delete;
    DeferredScene& operator=(const DeferredScene&) = delete;

    // Builds the scene on the first call. The build itself reads the nodes it has made so far, so a call made
    // while it runs returns at once.
    void Ensure() const
    {
        if (m_started)
            return;
        m_started = true;
        m_build();
    }
    bool IsBuilt() const { return m_started; }

private:
    std::function<void()> m_build;
    mutable bool m_started = false;
};

} // namespace kelvane
