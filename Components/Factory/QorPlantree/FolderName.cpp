#include "Components/Factory/QorPlantree/FolderName.h"

namespace qorplantree {

bool IsLegalFolderName(std::string_view name)
{
    return name.find_first_of("\\/:*?\"<>|") == std::string_view::npos && name != "." && name != "..";
}

} // namespace qorplantree
