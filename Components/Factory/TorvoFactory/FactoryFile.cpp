#include "Components/Factory/TorvoFactory/FactoryFile.h"

#include <filesystem>

namespace torvofactory {

std::optional<FactoryFileDocument> FactoryFile::Open(const std::string& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error))
        return std::nullopt;
    FactoryFileDocument document;
    if (!document.Load(path))
        return std::nullopt;
    return document;
}

// The path look-up passes over a missing element, so a bare name is found without the element around it. The
// element's own text holds its name's text when the name stands inside it.
std::string FactoryFile::NameIn(FactoryFileDocument& document, const std::string& element)
{
    if (document.GetNode(element).empty())
        return {};
    return document.GetNode(element + "\\Name");
}

bool FactoryFile::Save(const std::string& path, const std::vector<std::pair<const char*, std::string>>& elements)
{
    if (path.empty())
        return false;
    FactoryFileDocument document;
    // A file that is missing or does not load gives a new document.
    document.Load(path);
    for (const auto& [elementPath, value] : elements) {
        if (!document.SetNode(elementPath, value))
            return false;
    }
    return document.SaveAs(path);
}

} // namespace torvofactory
