#pragma once
// The XML document server registered in a temporary store, scripted prompts and a temporary folder, for the
// catalogue, its file and the dialog.

#include "Shared/InstructionCatalogue/CLomarInstructions.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace lomarinstructioncreatortest {

class CatalogueFixture : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void TearDown() override;

    // The element structure of an XML file: each element's name, its text when it has one, its children.
    static std::string structureOf(const std::filesystem::path& file);
    // Topic names of the catalogue in catalogue order, each followed by its instruction names in brackets.
    static std::string outline(kvshared::CLomarInstructions& catalogue);

    static testing_support::TemporaryRegistryStore* store;
    platform::ScriptedPromptService m_prompts;
    testing_support::TemporaryFolder m_folder;
};

} // namespace lomarinstructioncreatortest
