#pragma once
// A test over libLomarOp.so loaded from the program folder, with the settings folder in its own
// temporary folder.

#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/LomarOp/LomarOpClient.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace lomarop_testing {

// What every export that answers gives back.
inline constexpr int kSucceeded = 1;
inline constexpr int kFailed = 0;

struct RunResult {
    int result;
    std::string output;
};

class LomarOpTest : public testing::Test {
protected:
    void SetUp() override;

    lomarop_client::LomarOpClient& Library() { return *m_library; }
    const testing_support::TemporaryFolder& Folder() const { return m_folder; }

    // Line feeds become CR LF, as program files hold them.
    static std::string Crlf(std::string_view text);
    static std::string Fixture(std::string_view name);

    std::filesystem::path SettingsFile() const;
    void WriteSettings(std::string_view text) const;

    // The main program's mirror command over a program text.
    RunResult MirrorText(std::string_view program, int plane, double offset);
    RunResult MirrorFixture(std::string_view name, int plane, double offset);
    // OperationsDo over a program text with the filter already set.
    RunResult OperateText(std::string_view program);

private:
    RunResult OutputOf(int result) const;
    std::string WriteInput(std::string_view program) const;

    testing_support::TemporaryFolder m_folder;
    std::unique_ptr<lomarop_client::LomarOpClient> m_library;
};

} // namespace lomarop_testing
