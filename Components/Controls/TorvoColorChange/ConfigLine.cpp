/*
 * Reads and writes the line that names a configuration file and turns that name into a path and
 * back. nameToWrite shortens the path to a bare name where resolve can find the file again from
 * the colour-change file's folder or the bound configuration, so the two must be changed together.
 */
#include "Components/Controls/TorvoColorChange/ConfigLine.h"

#include "Platform/Com/BstrPath.h"
#include "Shared/ColourChangeModel/MarkerReaders.h"

#include "Platform/Com/Bstr.h"
#include "Platform/Files/WindowsPath.h"

#include <filesystem>

namespace torvocolorchange {

namespace {

constexpr std::u16string_view nameStart = u"! ColorChange Config: File=[";

std::filesystem::path pathOf(const std::u16string& text)
{
    return com::toPath(BSTR(text));
}

std::u16string textOf(const std::filesystem::path& path)
{
    return com::fromPath(path).text();
}

// Made absolute and normalised as text, so "/a/b/../c/x" and "/a/c/y" count as the same folder
// "/a/c".
std::filesystem::path folderOf(const std::u16string& file)
{
    return std::filesystem::absolute(pathOf(file)).lexically_normal().parent_path();
}

} // namespace

std::u16string ConfigLine::nameIn(std::u16string_view line)
{
    return kvcolourchange::ReadTextBetweenMarkers(line, nameStart, u"]", u"");
}

std::u16string ConfigLine::lineFor(std::u16string_view name)
{
    return u"  " + std::u16string(nameStart) + std::u16string(name) + u"]";
}

// A file written on Windows may name its configuration with backslashes.
std::u16string ConfigLine::resolve(const std::u16string& name, const std::u16string& colourChangeFile,
                                   const std::u16string& boundConfig)
{
    const std::filesystem::path named = platform::WindowsPath::toNative(BSTR(name).toUtf8());
    if (named.is_absolute())
        return textOf(named);
    // For "../cfg/x.cfg" in "/work/a/seq.prg" this gives "/work/cfg/x.cfg".
    if (!colourChangeFile.empty())
        return textOf((folderOf(colourChangeFile) / named).lexically_normal());
    // A name with a folder, such as "sub/x.cfg", cannot equal the bare file name and is returned
    // as it stands.
    if (!boundConfig.empty() && fileNameOf(boundConfig) == textOf(named))
        return boundConfig;
    return textOf(named);
}

std::u16string ConfigLine::nameToWrite(const std::u16string& boundConfig, const std::u16string& colourChangeFile)
{
    const std::filesystem::path config = pathOf(boundConfig);
    // A bound name without a folder is kept bare before folderOf could place it in the working
    // directory.
    if (!config.has_parent_path() || colourChangeFile.empty() || folderOf(boundConfig) == folderOf(colourChangeFile))
        return fileNameOf(boundConfig);
    return boundConfig;
}

std::u16string ConfigLine::fileNameOf(std::u16string_view path)
{
    const std::size_t slash = path.rfind(u'/');
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

} // namespace torvocolorchange
