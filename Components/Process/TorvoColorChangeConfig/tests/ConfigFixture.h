#pragma once
// A configuration object over the line-array editor registered into a temporary store, a Qt application
// for its dialogs, scripted prompts and a folder for its files.

#include "Components/Process/TorvoColorChangeConfig/TorvoColorChangeConfigInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace colorchangeconfigtest {

using TORVOCOLORCHANGECONFIGLib::IColorChangeConfig;

class ConfigFixture : public testing::Test {
public:
    static com::ComPtr<IColorChangeConfig> newConfig();

protected:
    ConfigFixture();
    ~ConfigFixture() override;

    BSTR path(const std::string& name) const;
    HRESULT open(const std::string& bytes);
    std::vector<std::string> names();
    std::string savedText();

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    platform::ScriptedPromptService m_prompts;
    com::ComPtr<IColorChangeConfig> m_config;
};

std::string shown(const BSTR& value);
void registerLibrary(const std::string& library);

} // namespace colorchangeconfigtest
