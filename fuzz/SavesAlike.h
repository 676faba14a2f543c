#pragma once
// The round trip of a server that opens and saves a file: saved, the file opens again with the same content,
// and a second save writes what the first one wrote.

#include "fuzz/FuzzCheck.h"

#include "Platform/Com/Bstr.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <filesystem>
#include <string>
#include <type_traits>

namespace kelvanefuzz {

// The given bytes stand in a file of the name; open answers the object of a file, or none when the file does not
// open, and contentOf what an object holds.
template <typename Open, typename ContentOf>
void requireSavesAlike(const testing_support::TemporaryFolder& folder, const std::string& given, const char* name,
                       Open open, ContentOf contentOf)
{
    using testing_support::TemporaryFolder;
    const auto opened = open(folder.write(name, given));
    if (!opened)
        return;
    using Object = std::remove_reference_t<decltype(*opened)>;
    const auto savedAs = [&folder](Object& saving, const char* name) {
        const std::filesystem::path file = folder.file(name);
        require(saving.SaveAs(BSTR::fromUtf8(file.string())) == S_OK, "an opened file saves");
        return TemporaryFolder::read(file);
    };
    const auto content = contentOf(*opened);
    const std::string first = savedAs(*opened, "first");
    const auto reopened = open(folder.file("first"));
    require(reopened != nullptr, "a saved file opens", given);
    require(contentOf(*reopened) == content, "a saved file opens with the same content",
            given + "\n-- saved:\n" + first);
    require(savedAs(*reopened, "second") == first, "a second save writes what the first one wrote", first);
}

} // namespace kelvanefuzz
