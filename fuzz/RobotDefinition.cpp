// Any robot definition file in the robot library is read without harm. When it loads, the library lists its one
// name, and looking the robot up by that name, or by the type the file gives, finds that file.

#include "fuzz/FuzzCheck.h"
#include "fuzz/RegisteredServers.h"

#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/FactoryFiles/CRobotLibraryBase.h"
#include "Shared/Registry/CRegistry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using kvshared::CRobotLibraryBase;

// The library folder is a setting in a registry store of our own; the definitions are read by the document server.
struct Library {
    Library()
    {
        kvshared::CRegistry<std::string> registry;
        registry.Open(HKEY_LOCAL_MACHINE, QORROBOTLIBRARYLib::libraryKey);
        registry.SetValue(QORROBOTLIBRARYLib::robotsValue, folder.path().string());
    }

    kelvanefuzz::RegisteredServers servers{"libQorXml.so"};
    testing_support::TemporaryFolder folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Library library;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string file = library.folder.write("Robot.xml", bytes).string();
    const std::vector<std::string> names = CRobotLibraryBase::RobotNames();
    kelvanefuzz::require(names.size() <= 1, "one file gives one name at most", bytes);
    if (names.empty() || names.front().empty())
        return 0;
    kelvanefuzz::require(CRobotLibraryBase::GetXmlFromName(names.front()) == file, "a listed name finds its file",
                         bytes);
    const std::string type = CRobotLibraryBase::GetTypeFromName(names.front());
    kelvanefuzz::require(type.empty() || CRobotLibraryBase::GetXmlFromType(type) == file,
                         "the type of a listed robot finds its file", bytes + "\n-- type: " + type);
    return 0;
}
