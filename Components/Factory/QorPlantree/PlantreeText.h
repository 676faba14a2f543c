#pragma once
// The factory command server's texts in the user's language.

#include <string>

namespace qorplantree {

std::string text(const char* context, const char* source);

} // namespace qorplantree
