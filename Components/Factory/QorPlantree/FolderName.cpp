#include "Components/Factory/QorPlantree/FolderName.h"

#include <climits>

namespace qorplantree {

namespace {

constexpr std::string_view illegalCharacters{"\\/:*?\"<>|\0", 10};

} // namespace

const char* FolderNameRefusal(std::string_view name)
{
    if (name.find_first_of(illegalCharacters) != std::string_view::npos || name == "." || name == "..")
        return "The folder contains an illegal character (\\/:*?\"<>|)";
    if (name.size() > NAME_MAX)
        return "The folder name is too long";
    return nullptr;
}

} // namespace qorplantree
