#pragma once
// The message of a station or robot write that failed, naming the path that could not be made.

#include <string>

namespace qorplantree {

void ShowWriteFailure(const std::string& path);

} // namespace qorplantree
