#include "Applications/Tools/Vistagen/SceneClipboardText.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdlib>

namespace vistagen {

namespace {

// Coin's header check reads only the first line, and only a short one.
constexpr std::size_t maxHeaderBytes = 255;

bool HasSceneHeader(const std::string& text)
{
    std::string header = text.substr(0, text.find('\n'));
    if (!header.empty() && header.back() == '\r')
        header.pop_back();
    return header.size() <= maxHeaderBytes && SoDB::isValidHeader(header.c_str());
}

} // namespace

std::string SceneClipboardText::Write(SoNode* node)
{
    constexpr std::size_t initialBytes = 4096;
    SoOutput output;
    output.setBuffer(std::malloc(initialBytes), initialBytes, std::realloc);
    SoWriteAction write(&output);
    write.apply(node);
    void* buffer = nullptr;
    std::size_t size = 0;
    output.getBuffer(buffer, size);
    std::string text(static_cast<const char*>(buffer), size);
    // The output leaves the buffer it grew to the caller.
    std::free(buffer);
    return text;
}

SoSeparator* SceneClipboardText::Read(const std::string& text, std::string& reason)
{
    if (text.size() > maxTextBytes) {
        reason = "the clipboard text is larger than 16 MB.";
        return nullptr;
    }
    if (!HasSceneHeader(text)) {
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
        scene->ref();
        scene->unref();
        reason = "the scene on the clipboard is empty.";
        return nullptr;
    }
    return scene;
}

} // namespace vistagen
