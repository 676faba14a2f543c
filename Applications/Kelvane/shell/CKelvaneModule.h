#pragma once
// The main program as a local server: its registration (the robtarget data and process-window parent classes'
// entries, its AppID) on -RegServer and -UnregServer.

#include "Applications/Kelvane/document/KelvaneInterfaces.h"
#include "Platform/Com/Guid.h"
#include "Platform/Com/HResult.h"

#include <filesystem>
#include <string>

namespace kelvane {

inline constexpr const char16_t* appIdText = u"{7F0FC387-0CC2-11D5-A92D-0004ACBD0514}";
inline constexpr const char16_t* typeLibraryText = u"{7F0FC386-0CC2-11D5-A92D-0004ACBD0514}";
inline constexpr const char16_t* processWindowTypeLibraryText = u"{A5F6D5B1-930A-4648-A99E-AF967390E804}";
using KelvaneLib::CLSID_RobtargetData;

enum class RegistrationSwitch { none, registerServer, unregisterServer };

class CKelvaneModule {
public:
    // The switch only counts as the last thing on the command line: the text after a '-' or '/' is compared
    // whole, without regard to case, with "UnregServer" and "RegServer".
    static RegistrationSwitch findSwitch(const std::string& commandLine);

    static HRESULT RegisterServer(const std::filesystem::path& program);
    static HRESULT UnregisterServer();
};

} // namespace kelvane
