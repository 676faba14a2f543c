#pragma once
// File names that Windows looked up case-insensitively (".PRG" beside ".prg", "Station.xml").

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

class CaseInsensitiveLookup {
public:
    // The entry of folder named name in any case; the exact name wins when several match.
    static std::optional<std::filesystem::path> find(const std::filesystem::path& folder, std::string_view name);
    // path with each missing component replaced by an existing one that differs only in case;
    // components that exist in no case are kept as given.
    static std::filesystem::path resolve(const std::filesystem::path& path);
};

} // namespace platform
