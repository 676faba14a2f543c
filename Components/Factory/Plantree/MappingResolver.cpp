/*
 * Turns an entry name into a program path in three lookups: the directory from a mapping XML, the
 * entry's row in a table or index, and the program cell of that row. FileFor chooses the route by
 * type, and both routes end in ProgramPath, which joins the parts to the robot folder and checks
 * the boundary. A failed load or call gives E_FAIL, while a table, index or option that is not
 * there gives S_FALSE. The order of the steps therefore decides which result a caller sees when
 * several things are missing.
 */
#include "Components/Factory/Plantree/MappingResolver.h"

#include "Components/Factory/Plantree/PlantreeInterfaces.h"
#include "Components/Utility/TorvoIndexFile/TorvoIndexFileInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Files/RelativePath.h"
#include "Platform/Files/WindowsPath.h"

#include <filesystem>

namespace torvoplantree {

using namespace TORVOPLANTREELib;

namespace {

using Result = MappingResolver::Result;

bool exists(const std::string& path)
{
    // The error_code overload does not throw for a filesystem error; such a path counts as
    // missing.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string spelledOnDisk(const std::string& path)
{
    return platform::CaseInsensitiveLookup::resolve(path).string();
}

// The table's answer to Open: E_FAIL for a failure, S_FALSE for any other success than S_OK.
template <typename Table>
HRESULT opened(Table& table, const std::string& file)
{
    const HRESULT hr = table.Open(BSTR::fromUtf8(file));
    if (FAILED(hr))
        return E_FAIL;
    return hr == S_OK ? S_OK : S_FALSE;
}

LONG optionColumn(const std::string& option)
{
    if (platform::NameCase::equal(option, "Load"))
        return 2;
    if (platform::NameCase::equal(option, "Clean"))
        return 3;
    // ColourChangeProgram answers S_FALSE for this.
    return -1;
}

} // namespace

// The document is held by reference and must outlive the resolver.
MappingResolver::MappingResolver(std::string robotFolder, std::string boundary, PlantreeDocument& document)
    : m_robotFolder(std::move(robotFolder)), m_boundary(std::move(boundary)), m_document(document)
{
}

Result MappingResolver::FileFor(const OpenStructString& openStruct, TORVOCSVLib::ICSV& table)
{
    switch (openStruct.Type()) {
    case fsMovement:
        return TableProgram(openStruct.entry, "Mappings/Movements.xml", "Movements\\Directory",
                            "Mappings/Movements.csv", table);
    case fsBrushes:
        return TableProgram(openStruct.entry, "Mappings/Brushes.xml", "Brushes\\Directory", "Mappings/Brushes.csv",
                            table);
    case fsColorChange:
        return ColourChangeProgram(openStruct.entry, openStruct.option);
    default:
        return {S_FALSE, std::nullopt};
    }
}

Result MappingResolver::TableProgram(const std::string& entry, const char* mappingXml, const char* directoryElement,
                                     const char* tableFile, TORVOCSVLib::ICSV& table)
{
    // Read before the table is looked for, so a missing mapping XML gives E_FAIL even when the
    // table is missing too, which alone would give S_FALSE.
    const std::optional<std::string> directory = Directory(mappingXml, directoryElement);
    if (!directory)
        return {E_FAIL, std::nullopt};
    const std::string tablePath = FixedFile(tableFile);
    if (!exists(tablePath))
        return {S_FALSE, std::nullopt};
    if (const HRESULT hr = opened(table, tablePath); hr != S_OK)
        return {hr, std::nullopt};
    // Row 0 holds the headings, so the columns are found by title and may stand in any order.
    LONG nameColumn = -1;
    LONG programColumn = -1;
    if (FAILED(table.FindInRow(0, BSTR(u"Name"), VARIANT_FALSE, &nameColumn)) ||
        FAILED(table.FindInRow(0, BSTR(u"Program"), VARIANT_FALSE, &programColumn)))
        return {E_FAIL, std::nullopt};
    if (nameColumn < 0)
        return {S_FALSE, std::nullopt};
    LONG row = -1;
    if (FAILED(table.FindInColumn(nameColumn, BSTR::fromUtf8(entry), VARIANT_FALSE, &row)))
        return {E_FAIL, std::nullopt};
    // An entry the table does not list is a success without a file here, whereas the colour-change
    // route answers S_FALSE.
    if (row < 0)
        return {S_OK, std::nullopt};
    BSTR program;
    if (FAILED(table.get_Cell(programColumn, row, &program)))
        return {E_FAIL, std::nullopt};
    const std::optional<std::string> path = ProgramPath(*directory, program.toUtf8());
    // A program outside the boundary ends as E_FAIL.
    return {path ? S_OK : E_FAIL, path};
}

Result MappingResolver::ColourChangeProgram(const std::string& entry, const std::string& option)
{
    const std::optional<std::string> directory = Directory("Mappings/A1cc.xml", "ColorChange\\Directory");
    if (!directory)
        return {E_FAIL, std::nullopt};
    com::ComPtr<TORVOINDEXFILELib::IIndexFile> index;
    // An exception while creating the index object is turned into E_FAIL and does not leave this
    // method. Creation comes before the check for the index file, so without the object the answer
    // is E_FAIL whether or not that file exists.
    try {
        if (FAILED(com::InstanceCreation::create(TORVOINDEXFILELib::progId, index)) || !index)
            return {E_FAIL, std::nullopt};
    } catch (...) {
        return {E_FAIL, std::nullopt};
    }
    const std::string indexPath = FixedFile("Controller/Index/A1cc.ndx");
    if (!exists(indexPath))
        return {S_FALSE, std::nullopt};
    if (const HRESULT hr = opened(*index, indexPath); hr != S_OK)
        return {hr, std::nullopt};
    LONG row = -1;
    if (FAILED(index->FindInColumn(1, BSTR::fromUtf8(entry), VARIANT_FALSE, &row)))
        return {E_FAIL, std::nullopt};
    // The entry picks the row and the option picks the column: "Load" reads column 2 and "Clean"
    // column 3 of the same row.
    const LONG column = optionColumn(option);
    if (row < 0 || column < 0)
        return {S_FALSE, std::nullopt};
    BSTR program;
    if (FAILED(index->Get(column, row, &program)))
        return {E_FAIL, std::nullopt};
    std::optional<std::string> path = ProgramPath(*directory, program.toUtf8());
    // The name is tried as written first: "Blue" is looked for as "Blue", then taken as
    // "Blue.prg". The second path is handed out without a check that it exists, and a first path
    // outside the boundary is not tried again.
    if (path && !exists(*path))
        path = ProgramPath(*directory, program.toUtf8() + ".prg");
    return {path ? S_OK : E_FAIL, path};
}

std::optional<std::string> MappingResolver::Directory(const char* mappingXml, const char* directoryElement)
{
    const std::string file = FixedFile(mappingXml);
    if (!exists(file) || m_document.Load(file) != QORXMLLib::resOk)
        return std::nullopt;
    const std::string value = m_document.GetNode(directoryElement);
    if (value.empty())
        return std::nullopt;
    std::string directory = platform::WindowsPath::toNative(value).string();
    // ProgramPath joins by plain concatenation and relies on this "/". A directory that converts
    // to nothing becomes "/", and the doubled separator after the robot folder disappears when the
    // path is normalised.
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

std::optional<std::string> MappingResolver::ProgramPath(const std::string& directory,
                                                        const std::string& program) const
{
    // "." and ".." step by name, as on the system the mapping files are written on: a folder they step out of
    // need not exist, and the boundary is judged on the very path handed out.
    const std::filesystem::path joined =
        std::filesystem::path(m_robotFolder + directory + platform::WindowsPath::toNative(program).string());
    // With robot folder "/f/s/r/", directory "Prog/" and boundary "/f", the program "../x.prg"
    // becomes "/f/s/r/x.prg" and is accepted, while "../../../../x.prg" becomes "/x.prg" and is
    // refused.
    const std::string path = spelledOnDisk(joined.lexically_normal().string());
    if (!platform::PathInside(path, m_boundary))
        return std::nullopt;
    return path;
}

std::string MappingResolver::FixedFile(const char* relative) const
{
    // Looks the name up without regard to case, so a file spelled in other letter case than the
    // literals above is still found.
    return spelledOnDisk(m_robotFolder + relative);
}

} // namespace torvoplantree
