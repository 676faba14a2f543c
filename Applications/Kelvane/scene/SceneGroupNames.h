#pragma once
// The names of the scene's module and routine groups, made before the groups. Coin keeps every name a node has
// borne, and the list of the nodes that bear it, until the process ends. Made between a large scene's nodes, these
// small blocks would each keep a page of the scene's heap from the system once the scene is gone (about 8 KB a
// routine of a generated program): a node that bears each name in turn makes them ahead, and the groups that take
// the names later find them made.

#include <string>

class SoNode;

namespace kelvane {

class SceneGroupNames {
public:
    SceneGroupNames();
    ~SceneGroupNames();
    SceneGroupNames(const SceneGroupNames&) = delete;
    SceneGroupNames& operator=(const SceneGroupNames&) = delete;

    void Make(const std::string& name);

private:
    SoNode* m_bearer;
};

} // namespace kelvane
