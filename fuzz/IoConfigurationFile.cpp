// Any I/O configuration file the colour-change configuration server opens: saved, it opens again with the same
// signals, and a second save writes what the first one wrote. The server reads and writes through the line
// editor, registered in a store of the target's own.

#include "fuzz/FuzzCheck.h"
#include "fuzz/RegisteredServers.h"
#include "fuzz/SavesAlike.h"

#include "Components/Process/TorvoColorChangeConfig/TorvoColorChangeConfigInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using TORVOCOLORCHANGECONFIGLib::IColorChangeConfig;
using testing_support::TemporaryFolder;

struct Files {
    kelvanefuzz::RegisteredServers servers{"libTorvoEditor.so", "libTorvoColorChangeConfig.so"};
    TemporaryFolder folder;
};

com::ComPtr<IColorChangeConfig> opened(const std::filesystem::path& file)
{
    com::ComPtr<IColorChangeConfig> configuration;
    kelvanefuzz::require(com::InstanceCreation::create(TORVOCOLORCHANGECONFIGLib::progId, configuration) == S_OK,
                         "a configuration object is made");
    return configuration->Open(BSTR::fromUtf8(file.string())) == S_OK ? configuration
                                                                      : com::ComPtr<IColorChangeConfig>();
}

// Each signal as its name, type and alias.
std::vector<std::u16string> signalsOf(IColorChangeConfig& configuration)
{
    std::vector<std::u16string> signals;
    int count = 0;
    configuration.GetNumberOfSignals(&count);
    for (int index = 0; index < count; ++index) {
        BSTR name, type, alias;
        configuration.GetSignalName(index, &name);
        configuration.GetSignalType(index, &type);
        configuration.GetSignalAlias(index, &alias);
        signals.push_back(name.text() + u"|" + type.text() + u"|" + alias.text());
    }
    return signals;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A configuration holds a few hundred signals; a file of kilobytes shows every shape of record.
    if (size > 64 * 1024)
        return 0;
    static const Files files;
    kelvanefuzz::requireSavesAlike(files.folder, std::string(reinterpret_cast<const char*>(data), size), "given.cfg",
                                   opened, signalsOf);
    return 0;
}
