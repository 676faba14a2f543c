#pragma once
// The keys and values below a registry key as text, one line each, for comparing stores.

#include "Platform/Registry/Registry.h"

#include <string>

namespace comtest {

std::string dumpRegistry(HKEY root, const std::u16string& keyPath);

} // namespace comtest
