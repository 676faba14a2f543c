#pragma once
// The program file an open-struct string names, found through the mapping files of its robot folder: the
// directory element of the kind's mapping XML, then the style or brush table or the colour-change index.

#include "Components/Factory/Plantree/OpenStructString.h"
#include "Components/Factory/Plantree/PlantreeDocument.h"
#include "Components/Utility/TorvoCSV/TorvoCSVInterfaces.h"

#include "Platform/WinTypes.h"

#include <optional>
#include <string>

namespace torvoplantree {

class MappingResolver {
public:
    struct Result {
        HRESULT hr;
        std::optional<std::string> file; // nothing: a null string
    };

    // robotFolder ends with "/"; a resolved program must lie below boundary (the factory root, or the robot
    // folder when no root is set).
    MappingResolver(std::string robotFolder, std::string boundary, PlantreeDocument& document);

    Result FileFor(const OpenStructString& openStruct, TORVOCSVLib::ICSV& table);

private:
    Result TableProgram(const std::string& entry, const char* mappingXml, const char* directoryElement,
                        const char* tableFile, TORVOCSVLib::ICSV& table);
    Result ColourChangeProgram(const std::string& entry, const std::string& option);
    // The directory element's value, native and ending with "/"; nothing when the file does not load or the
    // value is empty.
    std::optional<std::string> Directory(const char* mappingXml, const char* directoryElement);
    // robotFolder + directory + the program named by a table, its "." and ".." resolved by name, as spelled on
    // disk; nothing when it would lie outside the boundary.
    std::optional<std::string> ProgramPath(const std::string& directory, const std::string& program) const;
    std::string FixedFile(const char* relative) const;

    std::string m_robotFolder;
    std::string m_boundary;
    PlantreeDocument& m_document;
};

} // namespace torvoplantree
