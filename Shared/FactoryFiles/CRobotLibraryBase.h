#pragma once
// The lookups of the robot library: the library folder, its definition files and the names and types they
// carry. Nothing is kept between calls, so changes to the library take effect at once.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace kvshared {

class CRobotLibraryBase {
public:
    // The folder the setting names when it exists, ending with "/"; else empty.
    static std::string GetLibraryFolder();
    // GetLibraryFolder, or the fallback "Robot Library/" in the program folder.
    static std::string LibraryFolderOrFallback();

    // The full path of the first definition file whose type or name matches in any letter case; empty when
    // none does.
    static std::string GetXmlFromType(const std::string& type);
    static std::string GetXmlFromName(const std::string& name);
    // The type in the file GetXmlFromName finds; empty when none is found.
    static std::string GetTypeFromName(const std::string& name);
    // The names of the definition files that load, empty names included, in the folder's order.
    static std::vector<std::string> RobotNames();
    // The definition file's text, bounded as the lookups bound it; empty when it cannot be read.
    static QString DefinitionText(const std::string& file);

    // Definition files are a few elements; a larger file is taken as one that does not load.
    static constexpr std::uintmax_t maxFileBytes = 16u << 20;
};

} // namespace kvshared
