#pragma once
// The blocks the C library hands this test program's thread while a recording runs, in the order they were made,
// and which of them a later step frees: what a step leaves behind, and where among the blocks it freed that lay.
// The program's malloc, calloc, realloc and free pass through it to the C library's own (not under the address
// sanitizer, whose allocator they would bypass).

#include <cstddef>
#include <vector>

namespace scene_test {

class HeapRecording {
public:
    // Records the blocks made from here on.
    HeapRecording();
    ~HeapRecording();
    HeapRecording(const HeapRecording&) = delete;
    HeapRecording& operator=(const HeapRecording&) = delete;

    // The blocks made so far and still held are the ones watched; from here on only their frees are followed.
    void Watch();
    // Ends the recording. The sizes of the watched blocks still held that were made after the first watched block
    // freed since Watch: each would keep its page of the heap from the system once the freed blocks around it are
    // given back.
    std::vector<std::size_t> HeldAmongFreed();
    // More blocks were made than the recording holds: its answers are incomplete.
    bool Overflowed() const;
};

} // namespace scene_test
