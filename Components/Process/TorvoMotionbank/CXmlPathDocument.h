#pragma once
// One XML document addressed by element paths such as Movements\Instruction(2)\Name: names separated by
// backslashes, each with an optional zero-based index among its parent's children of that name.

#include <pugixml.hpp>

#include <filesystem>
#include <string>

namespace torvomotionbank {

class CXmlPathDocument {
public:
    // A file that does not parse leaves the document as it was, so that nothing saved later loses it.
    bool Load(const std::filesystem::path& file);
    // Written to a temporary file renamed into place: a failed save keeps the old file.
    bool Save(const std::filesystem::path& file) const;
    // The empty path is the document itself; a missing step gives an empty node.
    pugi::xml_node Find(const std::string& path) const;
    std::string GetValue(const std::string& path) const;
    // How many children of the path's parent bear its last name; -1 when the parent is missing or childless.
    int Count(const std::string& path) const;
    // Missing elements on the way are appended, as many as the indices need.
    bool SetValue(const std::string& path, const std::string& text);
    bool Remove(const std::string& path);

private:
    pugi::xml_document m_document;
};

} // namespace torvomotionbank
