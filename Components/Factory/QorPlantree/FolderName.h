#pragma once
// Folder names the station and robot dialogs accept: one level below the folder they are made in.

#include <string_view>

namespace qorplantree {

// The message refusing the name, or null for a name the dialogs accept. Refused: a name holding \ / : * ? " < > |
// or a NUL, "." and "..", which name a place outside the parent, and a name longer than a folder name can be.
const char* FolderNameRefusal(std::string_view name);

} // namespace qorplantree
