#pragma once
// The server and the line-array editor registered in a temporary store, a program loaded from a file of
// tests/data, and a text dump of the tree a program holds.

#include "Components/Text/TorvoEditor/TorvoEditorInterfaces.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/Testing/RegisteredServer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace torvolomartest {

inline const std::string editorPath = testing_support::BuildFolders::programFolder() + "/libTorvoEditor.so";
inline const std::string plugInPath = testing_support::BuildFolders::programFolder() + "/libTorvoLomarTestPlugIn.so";
inline const std::filesystem::path dataFolder = testing_support::BuildFolders::inSources("Components/Model/TorvoLomar/tests/data");

class RegisteredProgram : public RegisteredServer {
protected:
    RegisteredProgram();

    // The fixture's text with CR LF line ends, as the editor writes them, copied into the temporary folder.
    std::filesystem::path copyOfFixture(const std::string& name);
    com::ComPtr<TORVOLOMARLib::IProgram> loaded(const std::filesystem::path& file);
    static com::ComPtr<TorvoEditorLib::IEditor> editorOf(TORVOLOMARLib::IProgram* program);
    static std::vector<std::string> linesOf(TORVOLOMARLib::IProgram* program);
    static com::ComPtr<TORVOLOMARLib::IModule> moduleOf(TORVOLOMARLib::IProgram* program, const char16_t* name);
    static com::ComPtr<TORVOLOMARLib::IRoutine> routineOf(TORVOLOMARLib::IModule* module, const char16_t* name);
    static com::ComPtr<TORVOLOMARLib::IInstruction> instructionAt(TORVOLOMARLib::IRoutine* routine, LONG index);

    // One line per item: modules, their data and routines, the routines' instructions with what they write.
    static std::string dump(TORVOLOMARLib::IProgram* program);

    // Registers the test plug-in server and enters its classes under InstructionObjects.
    void registerPlugIns(const std::vector<std::pair<std::string, std::string>>& values);

    testing_support::TemporaryFolder m_folder;
};

} // namespace torvolomartest
