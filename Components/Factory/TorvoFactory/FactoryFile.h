#pragma once
// What the station and robot objects share about their files: a file is read only when it exists and
// loads, and a save rewrites only the elements the object owns, keeping every other element of the file.

#include "Components/Factory/TorvoFactory/FactoryFileDocument.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torvofactory {

class FactoryFile {
public:
    // The loaded document; nothing for an empty path, a missing file or one that does not load.
    static std::optional<FactoryFileDocument> Open(const std::string& path);
    // The text of element\Name; empty when the name stands outside the element, where a save could not place it.
    static std::string NameIn(FactoryFileDocument& document, const std::string& element);
    // False, writing nothing, for an empty path or when the document server or the file system refuses the
    // save (a missing folder): the caller must not believe a configuration saved that is not.
    static bool Save(const std::string& path, const std::vector<std::pair<const char*, std::string>>& elements);
};

} // namespace torvofactory
