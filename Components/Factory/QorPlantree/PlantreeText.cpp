#include "Components/Factory/QorPlantree/PlantreeText.h"

#include "Shared/Language/ModuleLanguage.h"

namespace qorplantree {

std::string text(const char* context, const char* source)
{
    return QorLanguage::ModuleLanguage::Text(context, source);
}

} // namespace qorplantree
