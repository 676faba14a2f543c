#pragma once
// Counts the actions of one kind that reach the nodes it makes, for tests of which actions a group lets through.

#include <Inventor/SoType.h>
#include <Inventor/actions/SoAction.h>
#include <Inventor/nodes/SoCallback.h>

namespace scene_test {

struct ActionCount {
    explicit ActionCount(SoType counted) : kind(counted) {}

    // A node that counts; it must not outlive this.
    SoCallback* NewNode()
    {
        auto* node = new SoCallback;
        node->setCallback(
            [](void* counter, SoAction* action) {
                auto& seen = *static_cast<ActionCount*>(counter);
                if (action->isOfType(seen.kind))
                    ++seen.count;
            },
            this);
        return node;
    }

    SoType kind;
    int count = 0;
};

} // namespace scene_test
