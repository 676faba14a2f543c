#pragma once
// Our stand-in for the 3D framework's document part: it keeps the scene root, reads Inventor files and
// writes the scene as one. Coin is initialised by the first document that makes a scene (IvfInitialise), not by
// every document: a program shown only as text never needs it, and its start-up is spared the cost.

#include <string>

class SoSeparator;

namespace kvshared {

class CIvfDocument {
public:
    CIvfDocument() = default;
    virtual ~CIvfDocument();
    CIvfDocument(const CIvfDocument&) = delete;
    CIvfDocument& operator=(const CIvfDocument&) = delete;

    // Coin with its node kits and draggers, once; called before the first node is made.
    static void IvfInitialise();
    // The document keeps a reference to the root until another one is set or it goes.
    void IvfSetSceneGraph(SoSeparator* root);
    // A document that makes its scene when first asked makes it here.
    virtual SoSeparator* IvfGetDocSceneGraph() const { return m_pSceneRoot; }
    // The scene of an Inventor or VRML file, unreferenced; null when the file cannot be read.
    static SoSeparator* IvfReadAll(const std::string& path);
    // The file opens as Inventor input and its first line is a valid Inventor or VRML header.
    static bool IvfIsInventorFile(const std::string& path);
    // Writes the scene root as an Inventor file; false when it cannot be written.
    virtual bool IvfOnSaveDocument(const std::string& path);

private:
    SoSeparator* m_pSceneRoot = nullptr;
};

} // namespace kvshared
