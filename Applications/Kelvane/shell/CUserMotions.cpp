/*
 * Keeps the user's movement catalogue, a COM server object, in step with its file. Create makes
 * the object and reads the definitions, and Edit later runs its dialog and writes them back.
 * Reading may fall back to the program's copy, but saving goes to the user's file alone. Without
 * the object, Edit does nothing.
 */
#include "Applications/Kelvane/shell/CUserMotions.h"

#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Ui/PromptService.h"

#include <system_error>

namespace kelvane {

using TORVOMOTIONBANKLib::IMotionbank;

namespace {

void showMessage(const std::string& text, UINT style)
{
    platform::PromptService::current().messageBox(text, "Error", style);
}

// The error_code overload does not throw, so a path that cannot be examined simply counts as no
// file.
bool isFile(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

} // namespace

// A default directory of /data gives /data/Settings/UserMotions.xml.
std::filesystem::path CUserMotions::UserFile(const std::string& defaultDirectory)
{
    if (defaultDirectory.empty())
        return platform::StandardLocations::settingsFolder() / fileName;
    return std::filesystem::path(defaultDirectory) / "Settings" / fileName;
}

void CUserMotions::Create(const std::string& defaultDirectory, const std::filesystem::path& programFolder)
{
    // Dropped first, so that a repeated Create which fails does not leave the earlier catalogue in
    // use.
    m_pMotionbank.reset();
    try {
        com::InstanceCreation::create(TORVOMOTIONBANKLib::progId, m_pMotionbank);
    } catch (const com::ComError&) {
        m_pMotionbank.reset();
    }
    if (!m_pMotionbank) {
        showMessage(notRegisteredText, MB_OK | MB_ICONWARNING);
        return;
    }
    // Set even when the file does not exist yet, because Edit saves to this path.
    m_userFile = UserFile(defaultDirectory);
    const std::filesystem::path programCopy = programFolder / fileName;
    // The user's file wins by existing, not by being readable: if it cannot be read, the program's
    // copy is not tried. With neither file the catalogue starts without a message.
    if (isFile(m_userFile))
        open(m_userFile);
    else if (isFile(programCopy))
        open(programCopy);
}

// Needs a catalogue, which Create has checked. Any result other than S_OK brings up the warning,
// and the object stays in use.
void CUserMotions::open(const std::filesystem::path& file)
{
    if (m_pMotionbank->Open(com::fromPath(file)) == S_OK)
        return;
    showMessage("The user defined movements in " + file.string()
                    + " cannot be read. They start empty, and the file is kept until they are saved.",
                MB_OK | MB_ICONWARNING);
}

bool CUserMotions::Edit()
{
    if (!m_pMotionbank)
        return false;
    m_pMotionbank->Configure();
    std::error_code error;
    // On a first save the settings folder may be missing. An error here is not shown; the message
    // comes from the save below.
    std::filesystem::create_directories(m_userFile.parent_path(), error);
    if (m_pMotionbank->SaveAs(com::fromPath(m_userFile)) != S_OK)
        showMessage("The user defined movements could not be saved to " + m_userFile.string() + ".",
                    MB_OK | MB_ICONERROR);
    // True means that the dialog was run, even if the save failed.
    return true;
}

} // namespace kelvane
