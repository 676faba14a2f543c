#pragma once
// A main program's application in the test's own registry store, folder and prompts; the tools server and the
// text control can be registered into the store for tests whose start-up sets the language and opens a program.

#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kelvanetest {

inline const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();
inline const std::filesystem::path kelvaneProgram = programFolder / "Kelvane";

class ShellFixture : public testing::Test {
protected:
    ShellFixture();
    ~ShellFixture() override;

    static void registerComponents();
    // The controls of the point editor, brush-table and colour-change windows, with the servers they use.
    static void registerEditorControls();
    // The application with the arguments after the program's name, its profile key set.
    kelvane::CKelvaneApp& startApp(const std::vector<std::string>& arguments = {});
    // startApp, then the start-up.
    bool initInstance(const std::vector<std::string>& arguments = {});
    std::string writeFile(const std::string& relativePath, const std::string& text = "x") const;
    static void processEvents();
    // A main frame closed outside the application's loop (as cases close theirs) ends that loop, and Qt keeps the
    // end pending until a loop runs: every later modal dialog of the process would then return at once,
    // unanswered, and a dialog watch left waiting would answer the next case's dialog. A loop of its own takes
    // the end; each case does so as it starts and as it ends.
    static void takePendingEnd();

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    platform::ScriptedPromptService m_prompts;
    std::unique_ptr<kelvane::CKelvaneApp> m_app;
    // The user log's daily files go below the test's own state folder.
    testing_support::TemporaryFolder m_state;
    testing_support::ScopedEnvironmentVariable m_stateVariable{"XDG_STATE_HOME", m_state.path().c_str()};
};

} // namespace kelvanetest
