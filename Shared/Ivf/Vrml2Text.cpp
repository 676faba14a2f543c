#include "Shared/Ivf/Vrml2Text.h"

#include "Shared/Ivf/InventorText.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/actions/SoToVRML2Action.h>
#include <Inventor/VRMLnodes/SoVRMLGroup.h>
#include <Inventor/nodes/SoSeparator.h>

namespace kvshared {

// The conversion is run on a copy read back from Inventor text, because it changes the graph it is given.
std::string Vrml2Text::fromScene(SoNode* scene)
{
    if (scene == nullptr)
        return {};
    const std::string inventorText = InventorText::write(scene);
    SoInput input;
    input.setBuffer(inventorText.data(), inventorText.size());
    SoSeparator* copy = SoDB::readAll(&input);
    if (copy == nullptr)
        return {};
    copy->ref();
    SoToVRML2Action convert;
    convert.apply(copy);
    SoNode* vrml = convert.getVRML2SceneGraph();
    std::string text;
    if (vrml != nullptr) {
        vrml->ref();
        SoBase::setInstancePrefix("_");
        text = InventorText::write(vrml, "#VRML V2.0 utf8");
        vrml->unref();
    }
    copy->unref();
    return text;
}

} // namespace kvshared
