#pragma once
// The frame's catalogue of user-defined movements. Its definitions are read from and saved to one file,
// UserMotions.xml in the user's settings folder; while the user has none, the copy in the program folder is
// read. A file that cannot be read leaves the catalogue empty and the file untouched until the user saves.

#include "Components/Process/TorvoMotionbank/TorvoMotionbankInterfaces.h"
#include "Platform/Com/ComPtr.h"

#include <filesystem>
#include <string>

namespace kelvane {

class CUserMotions {
public:
    static constexpr const char* fileName = "UserMotions.xml";
    static constexpr const char* notRegisteredText = "TorvoMotionbank.dll not correct registered.";

    // Without the server the program runs without user-defined movements, after a warning.
    void Create(const std::string& defaultDirectory, const std::filesystem::path& programFolder);
    bool IsAvailable() const { return static_cast<bool>(m_pMotionbank); }
    IUnknown* Get() const { return m_pMotionbank.get(); }
    // Runs the catalogue's dialog and saves the definitions; a failed save is shown. False without a catalogue.
    bool Edit();
    // Settings/UserMotions.xml below the default folder, else in the program's settings folder.
    static std::filesystem::path UserFile(const std::string& defaultDirectory);

private:
    void open(const std::filesystem::path& file);

    com::ComPtr<TORVOMOTIONBANKLib::IMotionbank> m_pMotionbank;
    std::filesystem::path m_userFile;
};

} // namespace kelvane
