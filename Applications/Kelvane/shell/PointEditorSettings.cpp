/*
 * Turns a machine kind into its key, and a key into its profile section.
 */
#include "Applications/Kelvane/shell/PointEditorSettings.h"

#include <array>

namespace kelvane::pointeditor {

std::string MachineKindKey(int kind)
{
    static const std::array<const char*, machineKindCount> keys = {"Robot", "Side", "Top3Bell", "Top4Bell"};
    // The range check must come first: cast to size_t, -1 would become a huge index.
    return kind >= 0 && kind < machineKindCount ? keys[static_cast<std::size_t>(kind)] : "";
}

std::string ColumnSettingsSection(const std::string& key)
{
    return "RobtargetEditor\\" + key + "\\";
}

} // namespace kelvane::pointeditor
