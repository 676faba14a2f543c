#pragma once
// A catalogue created through the registered server in a temporary store, a Qt application for its dialogs,
// scripted prompts and a folder for its files; definitions are written as the file holds them.

#include "Components/Process/TorvoMotionbank/TorvoMotionbankInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace motionbanktest {

using TORVOMOTIONBANKLib::IMotionbank;

// One Instruction element: name, movement text and (name, type text) parameters.
struct Definition {
    std::string name;
    std::string movement;
    std::vector<std::pair<std::string, std::string>> parameters;
};

std::string definitionFile(const std::vector<Definition>& definitions);
std::string shown(const BSTR& value);
void application();

class MotionbankFixture : public testing::Test {
protected:
    MotionbankFixture();
    ~MotionbankFixture() override;

    BSTR path(const std::string& name) const;
    HRESULT open(const std::vector<Definition>& definitions);
    HRESULT openText(const std::string& text);

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    platform::ScriptedPromptService m_prompts;
    com::ComPtr<IMotionbank> m_catalogue;
};

} // namespace motionbanktest
