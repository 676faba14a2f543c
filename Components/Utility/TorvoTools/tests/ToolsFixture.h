#pragma once
// The tools server registered into a temporary store, a Qt application for its dialogs, and a way to act
// on a modal dialog once it shows.

#include "Components/Utility/TorvoTools/TorvoToolsInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace torvotoolstest {

inline const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();
inline const std::string libraryName = "libTorvoTools.so";

class ToolsFixture : public testing::Test {
protected:
    ToolsFixture();

    static void registerLibrary(const std::filesystem::path& library);
    template <typename T>
    static com::ComPtr<T> create(const char16_t* progId);
    static constexpr auto whenShown = &testing_support::ModalDialogWatch::whenShown;
    static std::string shown(const BSTR& value);

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    platform::ScriptedPromptService m_prompts;
};

} // namespace torvotoolstest

#include "Platform/Com/InstanceCreation.h"

template <typename T>
com::ComPtr<T> torvotoolstest::ToolsFixture::create(const char16_t* progId)
{
    com::ComPtr<T> object;
    EXPECT_EQ(com::InstanceCreation::create(progId, object), S_OK);
    return object;
}
