#pragma once
// The object model and the editor registered in a temporary store, scripted prompts, and a new scene builder
// document on them; files of tests/data copied into the temporary folder.

#include "Applications/Tools/Vistagen/CVistagenDoc.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/Testing/RegisteredProgram.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class SoNode;
class SoSeparator;

namespace vistagentest {

inline const std::filesystem::path vistagenData = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

class VistagenFixture : public torvolomartest::RegisteredProgram {
protected:
    VistagenFixture();
    ~VistagenFixture() override;

    // The file of tests/data at relativePath (its name when empty) inside the temporary folder.
    std::filesystem::path copyOfData(const std::string& name, const std::string& relativePath = {});
    // Message boxes shown so far as "text | caption".
    std::vector<std::string> messages() const;
    // The text of every SoText2 below the node, in traversal order.
    static std::vector<std::string> labelsBelow(SoNode* node);
    // The first node of the type below the node (null when there is none or it sits in a field).
    template <typename Node>
    static Node* firstBelow(SoNode* node);
    // Whether a node of the type is below the node, in a field too.
    template <typename Node>
    static bool holds(SoNode* node);

    platform::ScriptedPromptService m_prompts;
    std::unique_ptr<vistagen::CVistagenDoc> m_document;
};

} // namespace vistagentest

#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/SoPath.h>
#include <Inventor/nodes/SoNode.h>

template <typename Node>
Node* vistagentest::VistagenFixture::firstBelow(SoNode* node)
{
    SoSearchAction search;
    search.setType(Node::getClassTypeId());
    search.setInterest(SoSearchAction::FIRST);
    search.setSearchingAll(TRUE);
    search.apply(node);
    SoPath* path = search.getPath();
    if (path == nullptr)
        return nullptr;
    // A node in a field (a VRML shape's geometry) is hidden behind the node holding it.
    SoNode* tail = path->getTail();
    return tail->isOfType(Node::getClassTypeId()) ? static_cast<Node*>(tail) : nullptr;
}

template <typename Node>
bool vistagentest::VistagenFixture::holds(SoNode* node)
{
    SoSearchAction search;
    search.setType(Node::getClassTypeId());
    search.setSearchingAll(TRUE);
    search.apply(node);
    return search.getPath() != nullptr;
}
