#pragma once
// How much memory the 3D scene of a program may take, and about how much it would take: a program too large for
// the machine is refused before its scene is built, as a build that runs out of memory ends the program and
// every unsaved edit with it.

#include <cstdint>
#include <string>

namespace kelvane {

class SceneMemoryLimit {
public:
    // The scene of one drawn movement as the build makes it (its own path, target and arrow nodes, its share of
    // the nodes movements draw alike, what the build adds to the model): 3.6 KB a movement of a program of
    // taught targets and paint strokes, 4.4 KB with two events a stroke. The drawing keeps no render caches of it.
    static constexpr std::uint64_t sceneBytesPerMovement = 4 * 1024;
    // What drawing the scene holds beside it. The GL driver records every state change of a frame (a movement's
    // material, matrix and line style) and keeps the last frame's records until its context goes: under the
    // software renderer about 75 MB for the first 60,000 movements, then about 0.25 KB a movement more. Each
    // routine keeps what it draws in arrays between frames: 0.3-0.5 KB a movement more, measured from the view
    // drawn node by node to the view drawn from its arrays. With it come the driver's code, its threads' heaps
    // and the window's frame buffers, whatever the scene's size.
    static constexpr std::uint64_t drawingBytesPerMovement = 768;
    static constexpr std::uint64_t drawingBytes = 144 * 1024 * 1024;

    // The smallest of the memory the system still has free and the limits set on this process and its control
    // group, less the share left to the rest of the program.
    static std::uint64_t AvailableBytes();
    // The scene's nodes alone.
    static std::uint64_t SceneBytes(std::uint64_t movementCount) { return movementCount * sceneBytesPerMovement; }
    // The scene drawn: the growth of the program's resident memory from before its first graphic window opens to
    // the view drawn whole, the figure the view refuses a program by.
    static std::uint64_t EstimatedBytes(std::uint64_t movementCount)
    {
        return SceneBytes(movementCount) + movementCount * drawingBytesPerMovement + drawingBytes;
    }
    // Hands the heap's free pages back to the system. A scene's million small nodes leave their pages in the
    // allocator's free lists when they go, where the process would hold them until it ends: called once a
    // scene has been emptied (a cancelled build or drawing) or a graphic window has gone with its renderer.
    static void ReturnFreedMemory();
    // "about 15,625 MB"-style figures for the user; rounded to whole megabytes.
    static std::string MegabytesText(std::uint64_t bytes);

    // The pieces of AvailableBytes, each from the text of its file (empty when the file is absent).
    // "MemAvailable:" of /proc/meminfo.
    static std::uint64_t FreeBytesFromMeminfo(const std::string& meminfo);
    // memory.max less memory.current of a control group; "max" sets no limit.
    static std::uint64_t FreeBytesFromControlGroup(const std::string& maximum, const std::string& current);
};

} // namespace kelvane
