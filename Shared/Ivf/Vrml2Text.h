#pragma once
// A scene as the text of a VRML 2.0 file, made in memory so that a file is only ever replaced by a whole
// converted scene.

#include <string>

class SoNode;

namespace kvshared {

class Vrml2Text {
public:
    // The file text, beginning "#VRML V2.0 utf8"; empty when the scene cannot be converted.
    static std::string fromScene(SoNode* scene);
};

} // namespace kvshared
