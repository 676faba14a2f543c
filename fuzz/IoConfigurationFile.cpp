// Any I/O configuration file the colour-change configuration server opens: saved, it opens again with the same
// signals in the same interlock groups, and a second save writes what the first one wrote. A configuration of no signals (a header without a
// record the server reads) opens but is not saved: SaveAs answers S_FALSE and writes nothing, as the server
// promises. The server reads and writes through the line editor, registered in a store of the target's own.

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

int signalCount(IColorChangeConfig& configuration)
{
    int count = 0;
    configuration.GetNumberOfSignals(&count);
    return count;
}

// The configurations the round trip takes: those that hold a signal.
com::ComPtr<IColorChangeConfig> openedWithSignals(const std::filesystem::path& file)
{
    com::ComPtr<IColorChangeConfig> configuration = opened(file);
    return configuration && signalCount(*configuration) > 0 ? configuration : com::ComPtr<IColorChangeConfig>();
}

void requireNoSignalsUnsaved(const TemporaryFolder& folder, const std::string& given)
{
    const com::ComPtr<IColorChangeConfig> configuration = opened(folder.write("given.cfg", given));
    if (!configuration || signalCount(*configuration) > 0)
        return;
    const std::filesystem::path file = folder.file("unsaved.cfg");
    std::filesystem::remove(file);
    kelvanefuzz::require(configuration->SaveAs(BSTR::fromUtf8(file.string())) == S_FALSE &&
                             !std::filesystem::exists(file),
                         "a configuration of no signals is not saved", given);
}

// Each signal as its name, type, alias and the signals that share an interlock group with it.
std::vector<std::u16string> signalsOf(IColorChangeConfig& configuration)
{
    std::vector<std::u16string> signals;
    int count = 0;
    configuration.GetNumberOfSignals(&count);
    for (int index = 0; index < count; ++index) {
        BSTR name, type, alias, interlocks;
        configuration.GetSignalName(index, &name);
        configuration.GetSignalType(index, &type);
        configuration.GetSignalAlias(index, &alias);
        configuration.GetInterlockListFor(name, &interlocks);
        signals.push_back(name.text() + u"|" + type.text() + u"|" + alias.text() + u"|" + interlocks.text());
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
    const std::string given(reinterpret_cast<const char*>(data), size);
    requireNoSignalsUnsaved(files.folder, given);
    kelvanefuzz::requireSavesAlike(files.folder, given, "given.cfg", openedWithSignals, signalsOf);
    return 0;
}
