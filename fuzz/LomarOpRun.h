#pragma once
// The main program's LomarOp library, loaded once, and the program files one of its operations reads and writes.

#include "fuzz/FuzzCheck.h"

#include "Shared/LomarOp/LomarOpClient.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace kelvanefuzz {

class LomarOpRun {
public:
    LomarOpRun()
    {
        // The settings file is read from the configuration folder: an empty one of our own gives the defaults.
        ::setenv("XDG_CONFIG_HOME", m_folder.file("config").c_str(), 1);
        require(m_library.IsLoaded(), "the library loads", m_library.Error());
    }

    lomarop_client::LomarOpClient& library() { return m_library; }

    // The output of the operation on text; false when it answered other than succeeded. The operation is given
    // the input and output file names.
    bool run(const std::string& text, std::string& output,
             const std::function<int(const std::string& input, const std::string& output)>& operation)
    {
        const std::filesystem::path input = m_folder.write("input.mod", text);
        const std::filesystem::path written = m_folder.file("output.mod");
        std::filesystem::remove(written);
        if (operation(input.string(), written.string()) != succeeded)
            return false;
        output = testing_support::TemporaryFolder::read(written);
        return true;
    }

    static constexpr int succeeded = 1;

private:
    testing_support::TemporaryFolder m_folder;
    lomarop_client::LomarOpClient m_library{
        std::filesystem::path(testing_support::BuildFolders::programFolder()) / "libLomarOp.so"};
};

} // namespace kelvanefuzz
