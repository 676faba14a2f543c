#pragma once
// Folder names the station and robot dialogs accept: one level below the folder they are made in.

#include <string_view>

namespace qorplantree {

// False for a name holding \ / : * ? " < > |, and for "." and "..", which name a place outside the parent.
bool IsLegalFolderName(std::string_view name);

} // namespace qorplantree
