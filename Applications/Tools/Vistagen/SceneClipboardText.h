#pragma once
// Scene nodes as the Inventor text that travels through the clipboard, and back.

#include <cstddef>
#include <string>

class SoNode;
class SoSeparator;

namespace vistagen {

class SceneClipboardText {
public:
    // Larger clipboard texts are refused unread.
    static constexpr std::size_t maxTextBytes = 16u << 20;

    static std::string Write(SoNode* node);
    // The scene of the text in a new unreferenced separator, or null with the reason.
    static SoSeparator* Read(const std::string& text, std::string& reason);
};

} // namespace vistagen
