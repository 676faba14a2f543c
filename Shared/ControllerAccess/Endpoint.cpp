/*
 * Splits endpoint texts and builds paths from folder and file names, with joinInside refusing
 * names that would lead out of the folder.
 */
#include "Shared/ControllerAccess/Endpoint.h"

namespace kvshared {

void Endpoint::SplitEndpoint(std::string_view text)
{
    // Only the first ";" counts: "robot;/a;b" gives server "robot" and path "/a;b".
    const std::size_t separator = text.find(';');
    if (separator == std::string_view::npos) {
        path = std::string(text);
        isFtp = false;
        return;
    }
    server = std::string(text.substr(0, separator));
    path = std::string(text.substr(separator + 1));
    isFtp = true;
}

std::string FolderPath::NormalizeFolderPath(std::string_view path)
{
    std::string normal(path);
    while (!normal.empty() && (normal.back() == '/' || normal.back() == '\\'))
        normal.pop_back();
    normal += '/';
    for (char& c : normal)
        if (c == '\\')
            c = '/';
    return normal;
}

bool FolderPath::isPlainName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The length 5 is needed because the set holds a NUL, which would otherwise end it after the
    // two slashes.
    return name.find_first_of(std::string_view("/\\\0\r\n", 5)) == std::string_view::npos;
}

bool FolderPath::joinInside(const std::filesystem::path& folder, std::string_view name,
                            std::filesystem::path& joined)
{
    if (!isPlainName(name))
        return false;
    // Joining "" gives the folder a trailing separator, so "/data" and "/data/" compare alike
    // below.
    const std::filesystem::path normalFolder = (folder / "").lexically_normal();
    const std::filesystem::path candidate = (normalFolder / std::string(name)).lexically_normal();
    if (candidate.parent_path() / "" != normalFolder)
        return false;
    joined = candidate;
    return true;
}

} // namespace kvshared
