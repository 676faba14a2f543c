#pragma once
// Takes a program's scene down a slice at a time from the event loop, so that a Cancel or a closed window answers
// at once. Freeing a large scene is long: every freed movement leaves the parent list of each node it shares with
// the others (a brush colour, a line style), and Coin finds a parent in that list by walking it, so the whole
// scene of the million-line program took minutes on a busy machine, all of them inside the click that freed it.
// Here the nodes leave the scene at once and are freed between the window's events; the heap is trimmed once the
// last has gone.
//
// Everything runs on the event loop's thread: Coin's reference counts and parent lists are not safe from another,
// and the nodes many movements share are held by the old scene and the next one alike. A node that something else
// still holds (a shared node, a node on a path) only loses the parent freed here. What is left when the program
// quits stays with the process, which the system frees at once: freeing it node by node would only hold the quit.

#include <chrono>
#include <vector>

#include <QPointer>

class QObject;
class SoGroup;
class SoNode;

namespace kelvane {

class SceneTeardown {
public:
    // How long one slice frees nodes before the window's events are served: far below the half second within which
    // a click is to be answered, far above what one node costs. A slice frees at least one node, or one group of a
    // few dozen.
    static constexpr std::chrono::milliseconds defaultSliceTime{40};

    // The program's own, whose slices its event loop runs. Without an event loop a scene is freed at once.
    static SceneTeardown& OfProgram();

    // The group's children leave it now, with one notification of the group, and are freed later.
    void TakeChildren(SoGroup& group);
    // Nodes taken are still to be freed.
    bool IsBusy() const { return !m_held.empty(); }
    // Frees what is left now, the heap trimmed.
    void FreeAll();
    void SetSliceTime(std::chrono::steady_clock::duration time) { m_sliceTime = time; }

private:
    SceneTeardown() = default;
    void ScheduleSlice();
    void FreeSlice();
    void Hold(SoNode& node);
    // Frees one node with what only it holds, or moves the last child of a large group into the list.
    void FreeNextNode();
    void Finish();

    // A node taken, referenced once by the teardown. An opened group is freed a child at a time, the last first;
    // the children it gave up follow it in the list.
    struct Held {
        SoNode* node;
        bool opened;
    };
    std::vector<Held> m_held;
    std::chrono::steady_clock::duration m_sliceTime = defaultSliceTime;
    std::chrono::steady_clock::duration m_freedSinceTrim{};
    // The event loop the next slice is asked of; none while no slice is asked for. A program that makes its
    // application object again (a test program) asks the new one.
    QPointer<QObject> m_sliceAskedOf;
};

} // namespace kelvane
