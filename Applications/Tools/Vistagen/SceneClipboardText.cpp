/*
 * Turns a scene node into Inventor text and parses such text back, refusing with a reason whatever
 * does not give a scene with content.
 */
#include "Applications/Tools/Vistagen/SceneClipboardText.h"

#include "Shared/Ivf/InventorText.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoSeparator.h>

namespace vistagen {

std::string SceneClipboardText::Write(SoNode* node)
{
    return kvshared::InventorText::write(node);
}

SoSeparator* SceneClipboardText::Read(const std::string& text, std::string& reason)
{
    if (text.size() > maxTextBytes) {
        reason = "the clipboard text is larger than 16 MB.";
        return nullptr;
    }
    // Only the first line is tested, before the parser runs; without a line break the whole text
    // counts as that line.
    if (!kvshared::InventorText::isHeader(text.substr(0, text.find('\n')))) {
        reason = "the clipboard does not hold an Inventor or VRML scene.";
        return nullptr;
    }
    SoInput input;
    input.setBuffer(text.data(), text.size());
    SoSeparator* scene = SoDB::readAll(&input);
    if (scene == nullptr) {
        reason = "the scene on the clipboard is broken or truncated.";
        return nullptr;
    }
    if (scene->getNumChildren() == 0) {
        // The new separator has a reference count of zero, so a ref and unref pair is what
        // destroys it.
        scene->ref();
        scene->unref();
        reason = "the scene on the clipboard is empty.";
        return nullptr;
    }
    return scene;
}

} // namespace vistagen
