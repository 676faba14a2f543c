#pragma once
// One side of a transfer: a local folder, or a folder on a controller's FTP server, and the endpoint text that
// names it: a local path, or the server address, ";" and the remote path.

#include <filesystem>
#include <string>
#include <string_view>

namespace kvshared {

struct Endpoint {
    std::string path = " ";
    std::string server = " ";
    bool isFtp = false;

    // Splits at the first ";"; a text without one names a local folder and keeps the server.
    void SplitEndpoint(std::string_view text);
};

class FolderPath {
public:
    // "/" separators and one trailing "/"; nothing left becomes "/": C:\Data\ gives C:/Data/, "" gives "/".
    static std::string NormalizeFolderPath(std::string_view path);
    // A name that stays inside the folder it is joined to: not empty, "." or "..", and without "/", "\", NUL,
    // CR or LF.
    static bool isPlainName(std::string_view name);
    // folder/name when name is plain and the joined path, with "." and ".." resolved, lies directly in folder.
    static bool joinInside(const std::filesystem::path& folder, std::string_view name,
                           std::filesystem::path& joined);
};

} // namespace kvshared
