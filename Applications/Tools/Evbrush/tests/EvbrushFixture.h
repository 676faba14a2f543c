#pragma once
// The object model, the editor and the paint plug-in registered in a temporary store, scripted prompts, and the
// dialog of Evbrush on them; program files of tests/data copied into the temporary folder.

#include "Applications/Tools/Evbrush/CEvbrushDlg.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/Testing/RegisteredProgram.h"

#include <filesystem>
#include <string>
#include <vector>

namespace evbrushtest {

inline const std::filesystem::path evbrushData = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);
inline const std::string notInstalled = "TorvoLomar.dll or one of it's components not installed properly!";
inline const std::string converted = "The file was successfully converted";
inline const std::string notSaved = "Save was unsuccessfull, Check if file if readonly.";

class EvbrushFixture : public torvolomartest::RegisteredProgram {
protected:
    EvbrushFixture();

    // The file of tests/data with CR LF line ends, as the editor writes them, in the temporary folder.
    std::filesystem::path copyOfData(const std::string& name, const std::string& copyName = {});
    // The file's lines without their line ends.
    static std::vector<std::string> linesOf(const std::filesystem::path& file);
    // One line of the file counted from 0, or "<no line>" past its end.
    static std::string lineOf(const std::filesystem::path& file, std::size_t index);

    // Types the path into the file field.
    void type(const std::filesystem::path& file);
    // Clicks the button, answering the message boxes expected with OK; false when the button is disabled.
    bool click(const char* button, int boxesExpected = 1);
    bool isEnabled(const char* button) const;
    // The texts of the message boxes shown so far, the caption after a colon.
    std::vector<std::string> boxes() const;

    bool m_application;
    bool m_paintPlugIn;
    platform::ScriptedPromptService m_prompts;
    evbrush::CEvbrushDlg m_dialog;
};

} // namespace evbrushtest
