// Any robot definition file in the robot library, beside a well-formed one that comes after it in the folder's
// order. The given file is read whole by the document server, as the library reads it; the library then lists
// its name when it loads and passes it over when it does not, finds it by its name and by its type in any
// letter case, gives its type for its name, and still finds the well-formed file unless the given one carries
// the same name or type first.

#include "fuzz/FuzzCheck.h"
#include "fuzz/RegisteredServers.h"

#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"
#include "Components/Utility/QorXml/QorXmlInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/FactoryFiles/CRobotLibraryBase.h"
#include "Shared/Registry/CRegistry.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using kvshared::CRobotLibraryBase;

const std::string knownName = "Known painter";
const std::string knownType = "KP-1";

// The library folder is a setting in a registry store of our own; the definitions are read by the document server.
struct Library {
    Library()
    {
        kvshared::CRegistry<std::string> registry;
        registry.Open(HKEY_LOCAL_MACHINE, QORROBOTLIBRARYLib::libraryKey);
        registry.SetValue(QORROBOTLIBRARYLib::robotsValue, folder.path().string());
        known = folder
                    .write("Zeta.xml", "<Mechanism><Name>" + knownName + "</Name><Type>" + knownType +
                                           "</Type></Mechanism>")
                    .string();
    }

    kelvanefuzz::RegisteredServers servers{"libQorXml.so"};
    testing_support::TemporaryFolder folder;
    std::string known;
};

struct Definition {
    std::string name;
    std::string type;
};

std::string nodeText(QORXMLLib::IQorXmlDocument& document, const char* elementPath)
{
    BSTR text;
    kelvanefuzz::require(SUCCEEDED(document.GetNode(BSTR::fromUtf8(elementPath), &text)),
                         "the document server reads an element of a loaded file", elementPath);
    return text.toUtf8();
}

// The file as the document server reads it; nothing when it does not load.
std::optional<Definition> definitionOf(const std::string& file)
{
    com::ComPtr<QORXMLLib::IQorXmlDocument> document;
    kelvanefuzz::require(SUCCEEDED(com::InstanceCreation::create(QORXMLLib::progId, document)) && document,
                         "the document server is created");
    int result = QORXMLLib::resFileError;
    if (FAILED(document->Load(BSTR::fromUtf8(file), &result)) || result != QORXMLLib::resOk)
        return std::nullopt;
    return Definition{nodeText(*document, "Mechanism\\Name"), nodeText(*document, "Mechanism\\Type")};
}

// The same name in other letters' case: the lookups must not mind.
std::string otherCase(std::string text)
{
    for (char& c : text) {
        const auto letter = static_cast<unsigned char>(c);
        if (std::isalpha(letter) && letter < 0x80)
            c = static_cast<char>(std::islower(letter) ? std::toupper(letter) : std::tolower(letter));
    }
    return text;
}

void requireGivenFileFound(const Definition& given, const std::string& file, const std::string& detail)
{
    kelvanefuzz::require(CRobotLibraryBase::RobotNames() == std::vector<std::string>{given.name, knownName},
                         "a file that loads is listed by its name before the next", detail);
    kelvanefuzz::require(CRobotLibraryBase::GetXmlFromName(otherCase(given.name)) == file,
                         "a file is found by its name in any case", detail);
    kelvanefuzz::require(CRobotLibraryBase::GetXmlFromType(otherCase(given.type)) == file,
                         "a file is found by its type in any case", detail);
    kelvanefuzz::require(CRobotLibraryBase::GetTypeFromName(given.name) == given.type,
                         "the type of a name is the type its file gives", detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Library library;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string file = library.folder.write("Robot.xml", bytes).string();
    const std::optional<Definition> given = definitionOf(file);
    const std::string detail = bytes + (given ? "\n-- name: " + given->name + "\n-- type: " + given->type : "");
    if (given)
        requireGivenFileFound(*given, file, detail);
    else
        kelvanefuzz::require(CRobotLibraryBase::RobotNames() == std::vector<std::string>{knownName},
                             "a file that does not load is passed over", detail);

    const bool nameTaken = given && platform::NameCase::equal(given->name, knownName);
    const bool typeTaken = given && platform::NameCase::equal(given->type, knownType);
    kelvanefuzz::require(CRobotLibraryBase::GetXmlFromName(knownName) == (nameTaken ? file : library.known),
                         "the first file of a name is found by it", detail);
    kelvanefuzz::require(CRobotLibraryBase::GetXmlFromType(knownType) == (typeTaken ? file : library.known),
                         "the first file of a type is found by it", detail);
    return 0;
}
