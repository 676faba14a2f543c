#include "Components/Factory/QorPlantree/WriteFailure.h"

#include "Components/Factory/QorPlantree/PlantreeText.h"

#include "Platform/Ui/PromptService.h"

namespace qorplantree {

void ShowWriteFailure(const std::string& path)
{
    platform::PromptService::current().messageBox(text("WriteFailure", "Unable to write") + " \"" + path + "\"",
                                                  text("WriteFailure", "Error"), MB_OK | MB_ICONERROR);
}

} // namespace qorplantree
