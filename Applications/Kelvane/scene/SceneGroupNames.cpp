/*
 * Keeps one SoInfo node for the object's lifetime and gives it one name after another.
 */
#include "Applications/Kelvane/scene/SceneGroupNames.h"

#include <Inventor/nodes/SoInfo.h>

namespace kelvane {

SceneGroupNames::SceneGroupNames() : m_bearer(new SoInfo)
{
    // The node has no parent, so this reference keeps it alive until the destructor.
    m_bearer->ref();
}

SceneGroupNames::~SceneGroupNames()
{
    m_bearer->unref();
}

void SceneGroupNames::Make(const std::string& name)
{
    m_bearer->setName(name.c_str());
}

} // namespace kelvane
