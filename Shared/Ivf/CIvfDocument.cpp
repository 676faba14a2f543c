#include "Shared/Ivf/CIvfDocument.h"

#include "Shared/Ivf/InventorText.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInteraction.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodekits/SoNodeKit.h>
#include <Inventor/nodes/SoSeparator.h>

#include <filesystem>
#include <fstream>

namespace kvshared {

// Node kits and draggers too, so that a scene file that holds them reads the same before a window first shows a
// scene as after.
void CIvfDocument::IvfInitialise()
{
    static const bool initialised = [] {
        SoDB::init();
        SoNodeKit::init();
        SoInteraction::init();
        return true;
    }();
    (void)initialised;
}

CIvfDocument::~CIvfDocument()
{
    IvfSetSceneGraph(nullptr);
}

void CIvfDocument::IvfSetSceneGraph(SoSeparator* root)
{
    if (root)
        root->ref();
    if (m_pSceneRoot)
        m_pSceneRoot->unref();
    m_pSceneRoot = root;
}

SoSeparator* CIvfDocument::IvfReadAll(const std::string& path)
{
    IvfInitialise();
    SoInput input;
    if (!input.openFile(path.c_str(), TRUE))
        return nullptr;
    return SoDB::readAll(&input);
}

bool CIvfDocument::IvfIsInventorFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    IvfInitialise();
    SoInput input;
    if (!input.openFile(path.c_str(), TRUE))
        return false;
    // One byte more than a header may have, so that a longer first line is no header.
    char firstLine[257] = {};
    std::ifstream(path, std::ios::binary).getline(firstLine, sizeof firstLine);
    return InventorText::isHeader(firstLine);
}

// Through IvfGetDocSceneGraph, so that a document whose scene is made when first asked for writes it too.
bool CIvfDocument::IvfOnSaveDocument(const std::string& path)
{
    SoSeparator* root = IvfGetDocSceneGraph();
    if (root == nullptr)
        return false;
    SoOutput output;
    if (!output.openFile(path.c_str()))
        return false;
    SoWriteAction writer(&output);
    writer.apply(root);
    output.closeFile();
    return true;
}

} // namespace kvshared
