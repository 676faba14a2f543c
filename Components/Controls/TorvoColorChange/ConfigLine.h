#pragma once
// The configuration line of a colour-change file, and where the configuration file it names lies. Paths are
// native; the line keeps a bare name for a configuration beside the colour-change file and the full path
// for one elsewhere, so that the file is found again wherever the program runs.

#include <string>
#include <string_view>

namespace torvocolorchange {

class ConfigLine {
public:
    static constexpr std::u16string_view marker = u"! ColorChange Config: ";

    // The name between the first "! ColorChange Config: File=[" and the first "]" after it; empty when a
    // marker is missing.
    static std::u16string nameIn(std::u16string_view line);
    static std::u16string lineFor(std::u16string_view name);

    // The file a name of the line stands for: a relative name lies in the colour-change file's folder; only
    // while that file has no name, a relative name is the bound configuration of that name, else it is taken
    // from the working directory.
    static std::u16string resolve(const std::u16string& name, const std::u16string& colourChangeFile,
                                  const std::u16string& boundConfig);
    // The name the line holds for the bound configuration.
    static std::u16string nameToWrite(const std::u16string& boundConfig, const std::u16string& colourChangeFile);

    // The text after the last "/", the whole path when it has none.
    static std::u16string fileNameOf(std::u16string_view path);
};

} // namespace torvocolorchange
