#include "Applications/Kelvane/scene/SceneTeardown.h"

#include "Applications/Kelvane/scene/SceneMemoryLimit.h"

#include <Inventor/misc/SoChildList.h>
#include <Inventor/nodes/SoGroup.h>

#include <QCoreApplication>
#include <QTimer>

namespace kelvane {

namespace {

// The heap is trimmed after so much freeing and at the end. One trim after the million-line program's scene held the
// program for a second; one after every node took longer than the freeing.
constexpr std::chrono::milliseconds freeingBetweenTrims{40};

// A group of at most so many nodes below it is freed in one step: a movement's nodes are, a routine's are not.
// Coin frees a group's children faster in one call than one by one.
constexpr unsigned wholeGroupNodes = 64;

// The nodes of the subtree, counted up to just past the limit.
unsigned SubtreeNodes(const SoNode& node, unsigned limit)
{
    unsigned count = 1;
    const SoChildList* children = node.getChildren();
    for (int index = 0; children != nullptr && index < children->getLength() && count <= limit; ++index)
        count += SubtreeNodes(*(*children)[index], limit - count);
    return count;
}

// A group that the teardown alone holds and that is too large to be freed at once: its children are freed one by
// one, so that no step frees a whole routine's or module's nodes.
bool IsOpenedForTeardown(const SoNode& node)
{
    return node.isOfType(SoGroup::getClassTypeId()) && node.getRefCount() == 1 &&
           SubtreeNodes(node, wholeGroupNodes) > wholeGroupNodes;
}

} // namespace

SceneTeardown& SceneTeardown::OfProgram()
{
    // Never destroyed: what is left when the program ends stays with it.
    static SceneTeardown* const teardown = new SceneTeardown;
    return *teardown;
}

void SceneTeardown::TakeChildren(SoGroup& group)
{
    const int count = group.getNumChildren();
    if (count == 0)
        return;
    for (int index = 0; index < count; ++index)
        Hold(*group.getChild(index));
    group.removeAllChildren();
    if (QCoreApplication::instance() == nullptr)
        FreeAll();
    else
        ScheduleSlice();
}

void SceneTeardown::ScheduleSlice()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (m_sliceAskedOf == application)
        return;
    m_sliceAskedOf = application;
    QTimer::singleShot(0, application, [this] { FreeSlice(); });
}

void SceneTeardown::FreeSlice()
{
    m_sliceAskedOf = nullptr;
    if (!IsBusy())
        return;
    const std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
    do
        FreeNextNode();
    while (IsBusy() && std::chrono::steady_clock::now() - began < m_sliceTime);
    m_freedSinceTrim += std::chrono::steady_clock::now() - began;
    if (!IsBusy()) {
        Finish();
        return;
    }
    if (m_freedSinceTrim >= freeingBetweenTrims) {
        SceneMemoryLimit::ReturnFreedMemory();
        m_freedSinceTrim = {};
    }
    ScheduleSlice();
}

void SceneTeardown::FreeAll()
{
    while (IsBusy())
        FreeNextNode();
    Finish();
}

void SceneTeardown::Finish()
{
    // The list's buffer was made among the scene's nodes: kept, it would keep a page of their heap from the system.
    std::vector<Held>().swap(m_held);
    m_freedSinceTrim = {};
    SceneMemoryLimit::ReturnFreedMemory();
}

void SceneTeardown::Hold(SoNode& node)
{
    node.ref();
    m_held.push_back({&node, false});
}

void SceneTeardown::FreeNextNode()
{
    Held& held = m_held.back();
    if (!held.opened && IsOpenedForTeardown(*held.node))
        held.opened = true;
    SoNode* node = held.node;
    if (!held.opened || static_cast<SoGroup*>(node)->getNumChildren() == 0) {
        m_held.pop_back();
        node->unref();
        return;
    }
    auto& group = static_cast<SoGroup&>(*node);
    const int last = group.getNumChildren() - 1;
    Hold(*group.getChild(last));
    group.removeChild(last);
}

} // namespace kelvane
