/*
 * Sets up and takes down the document that the scene tests share, and gives them helpers for data
 * files, shown messages and label texts. The prompt service records what the document asks, and
 * the destructor turns any recorded fault into a test failure.
 */
#include "Applications/Tools/Vistagen/tests/VistagenFixture.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <Inventor/nodes/SoText2.h>

namespace vistagentest {

VistagenFixture::VistagenFixture() : m_document(std::make_unique<vistagen::CVistagenDoc>())
{
    m_document->OnNewDocument();
}

VistagenFixture::~VistagenFixture()
{
    // The document goes first, so that faults from prompts raised while it is destroyed are still
    // seen by the check below.
    m_document.reset();
    EXPECT_EQ(m_prompts.faults(), std::vector<std::string>());
}

std::filesystem::path VistagenFixture::copyOfData(const std::string& name, const std::string& relativePath)
{
    const std::string target = relativePath.empty() ? name : relativePath;
    // The relative path may name folders that do not exist yet, and they must be there before the
    // file is written.
    std::filesystem::create_directories(m_folder.file(target).parent_path());
    return m_folder.write(target, testing_support::TemporaryFolder::read(vistagenData / name));
}

std::vector<std::string> VistagenFixture::messages() const
{
    std::vector<std::string> shown;
    for (const platform::RecordedPrompt& prompt : m_prompts.prompts())
        if (prompt.kind == platform::PromptKind::MessageBox)
            shown.push_back(prompt.text + " | " + prompt.caption);
    return shown;
}

std::vector<std::string> VistagenFixture::labelsBelow(SoNode* node)
{
    SoSearchAction search;
    search.setType(SoText2::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    // Without this the search would skip children that traversal does not reach, such as those
    // turned off by a switch.
    search.setSearchingAll(TRUE);
    search.apply(node);
    std::vector<std::string> labels;
    for (int index = 0; index < search.getPaths().getLength(); ++index) {
        auto* text = static_cast<SoText2*>(search.getPaths()[index]->getTail());
        // Takes the first line of each text only. The string is copied because the paths belong to
        // the search action, which ends with this function.
        labels.emplace_back(text->string[0].getString());
    }
    return labels;
}

} // namespace vistagentest
