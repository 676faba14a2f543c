#pragma once
// The version record built into each executable and library of the suite, in place of a version resource:
// pairs of zero-terminated texts (topic, value) in the ELF section ".kelvane_version", ending with an empty
// topic. cmake/KelvaneVersion.cmake writes it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace QorLanguage {

class VersionRecord {
public:
    static constexpr const char* sectionName = ".kelvane_version";

    // The value of one topic ("FileVersion", "ProductName", ...); nothing when the file is no ELF binary,
    // holds no record, or its record has no such topic.
    static std::optional<std::string> read(const std::filesystem::path& binary, std::string_view topic);
    // The value of a topic in the bytes of a record.
    static std::optional<std::string> find(std::string_view record, std::string_view topic);
};

} // namespace QorLanguage
