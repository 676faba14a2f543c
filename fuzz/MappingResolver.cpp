// The program file an open-struct string names, found through a robot's mapping files: a directory given by
// the mapping XML, a style or brush table or a colour-change index, and one program file on disk, all taken from
// the input. Whatever they hold:
// - a resolved file lies inside the factory root, judged on the file system's own terms (every "." and ".."
//   and every folder that exists followed), not by the resolver's own check;
// - a resolved file that names the program on disk in another letter case is spelled as on disk;
// - an entry is found in any letter case: the same entry in capitals resolves to the same file.

#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"
#include "fuzz/RegisteredServers.h"

#include "Components/Factory/Plantree/MappingResolver.h"
#include "Components/Factory/Plantree/PlantreeInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using torvoplantree::MappingResolver;
using torvoplantree::OpenStructString;

struct Servers {
    kelvanefuzz::RegisteredServers registered{"libQorXml.so", "libTorvoCSV.so", "libTorvoEditor.so",
                                              "libTorvoEditorSimulator.so", "libTorvoIndexFile.so"};
    testing_support::TemporaryFolder folder;
};

struct Mapping {
    const char* kind;
    const char* xml;
    const char* rootElement;
    const char* table;
};

constexpr Mapping mappings[] = {
    {"Movement", "Mappings/Movements.xml", "Movements", "Mappings/Movements.csv"},
    {"Brushes", "Mappings/Brushes.xml", "Brushes", "Mappings/Brushes.csv"},
    {"ColorChange", "Mappings/A1cc.xml", "ColorChange", "Controller/Index/A1cc.ndx"},
};

constexpr const char* options[] = {"Load", "Clean", "", "load"};

std::string escapedForXml(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '&': escaped += "&amp;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string capitals(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void write(const fs::path& file, const std::string& bytes)
{
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream(file, std::ios::binary) << bytes;
}

// A program file below the robot folder at a relative path of the input, folders made as needed; nothing when
// the path would leave the robot folder or names no file.
std::optional<fs::path> placeProgram(const fs::path& robotFolder, const std::string& relative)
{
    const fs::path path = fs::path(relative).lexically_normal();
    if (relative.empty() || path.is_absolute() || path.empty() || *path.begin() == ".." || !path.has_filename())
        return std::nullopt;
    for (const fs::path& part : path)
        if (part == "..")
            return std::nullopt;
    std::error_code error;
    if (fs::exists(robotFolder / path, error))
        return std::nullopt;
    write(robotFolder / path, "");
    return fs::is_regular_file(robotFolder / path, error) ? std::optional<fs::path>(robotFolder / path) : std::nullopt;
}

MappingResolver::Result resolved(const std::string& robotFolder, const std::string& root, const OpenStructString& openStruct)
{
    com::ComPtr<TORVOCSVLib::ICSV> table;
    kelvanefuzz::require(com::InstanceCreation::create(TORVOCSVLib::progId, table) == S_OK && table,
                         "a table object is made");
    torvoplantree::PlantreeDocument document;
    kelvanefuzz::require(document.exists(), "a document object is made");
    MappingResolver resolver(robotFolder, root, document);
    return resolver.FileFor(openStruct, *table);
}

std::string shown(const MappingResolver::Result& result)
{
    return std::to_string(result.hr) + " " + result.file.value_or("<null>");
}

bool sameInAnyCase(const fs::path& a, const fs::path& b)
{
    return capitals(a.lexically_normal().string()) == capitals(b.lexically_normal().string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Mapping files are a few lines each.
    if (size > 16 * 1024)
        return 0;
    // The servers are registered once, before the first input's time starts.
    static const Servers servers;
    const kelvanefuzz::InputDeadline deadline(size);
    FuzzedDataProvider input(data, size);
    const Mapping& mapping = mappings[input.ConsumeIntegralInRange<std::size_t>(0, std::size(mappings) - 1)];
    const std::string option = options[input.ConsumeIntegralInRange<std::size_t>(0, std::size(options) - 1)];
    const std::string entry = input.ConsumeRandomLengthString(64);
    const std::string directory = input.ConsumeRandomLengthString(64);
    const std::string programPlace = input.ConsumeRandomLengthString(64);
    const std::string table = input.ConsumeRemainingBytesAsString();

    // A fresh factory for each input: root/S/R/ is the robot folder, the root the boundary.
    const fs::path root = servers.folder.file("factory");
    std::error_code error;
    fs::remove_all(root, error);
    const fs::path robotFolder = root / "S" / "R";
    fs::create_directories(robotFolder, error);
    write(robotFolder / mapping.xml, std::string("<") + mapping.rootElement + "><Directory>" + escapedForXml(directory) +
                                         "</Directory></" + mapping.rootElement + ">");
    write(robotFolder / mapping.table, table);
    const std::optional<fs::path> program = placeProgram(robotFolder, programPlace);

    const std::string robot = robotFolder.string() + "/";
    const std::string boundary = root.string() + "/";
    const OpenStructString openStruct{"S", "R", mapping.kind, entry, option};
    const MappingResolver::Result result = resolved(robot, boundary, openStruct);
    const std::string context = shown(result) + "\n-- directory: " + directory + "\n-- entry: " + entry +
                                "\n-- program: " + programPlace + "\n-- table:\n" + table;

    if (result.file) {
        const fs::path canonicalRoot = fs::weakly_canonical(root);
        const fs::path file = fs::weakly_canonical(fs::path(*result.file));
        const fs::path below = file.lexically_relative(canonicalRoot);
        kelvanefuzz::require(!below.empty() && *below.begin() != ".." && *below.begin() != ".",
                             "a resolved file lies inside the factory root", context);
        if (program && sameInAnyCase(*result.file, *program))
            kelvanefuzz::require(fs::equivalent(*result.file, *program, error),
                                 "a resolved file is spelled as on disk", context);
    }
    OpenStructString inCapitals = openStruct;
    inCapitals.entry = capitals(entry);
    kelvanefuzz::require(shown(resolved(robot, boundary, inCapitals)) == shown(result),
                         "an entry is found in any letter case", context);
    return 0;
}
