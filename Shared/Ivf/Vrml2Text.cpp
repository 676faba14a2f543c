#include "Shared/Ivf/Vrml2Text.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoToVRML2Action.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/VRMLnodes/SoVRMLGroup.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdlib>

namespace kvshared {

namespace {

std::string writtenText(SoNode* node, const char* header)
{
    SoOutput output;
    output.setBuffer(nullptr, 0, &std::realloc);
    if (header != nullptr)
        output.setHeaderString(header);
    output.setBinary(FALSE);
    SoWriteAction(&output).apply(node);
    void* buffer = nullptr;
    std::size_t size = 0;
    output.getBuffer(buffer, size);
    return std::string(static_cast<const char*>(buffer), size);
}

} // namespace

// The conversion is run on a copy read back from Inventor text, because it changes the graph it is given.
std::string Vrml2Text::fromScene(SoNode* scene)
{
    if (scene == nullptr)
        return {};
    const std::string inventorText = writtenText(scene, nullptr);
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
        text = writtenText(vrml, "#VRML V2.0 utf8");
        vrml->unref();
    }
    copy->unref();
    return text;
}

} // namespace kvshared
