#pragma once
// The one way a file or folder path crosses into a component and back out of it. A path is the file system's
// name, UTF-8 here; read as Windows-1252 text (BSTR::fromAnsi) a folder such as "Übung" would name another
// folder on the other side, and the component would open or write another file. A name need not be UTF-8: a byte
// that is no part of a UTF-8 character crosses as a lone surrogate of its own and comes back as that byte.

#include "Platform/Com/Bstr.h"

#include <filesystem>

namespace com {

BSTR fromPath(const std::filesystem::path& path);
std::filesystem::path toPath(const BSTR& path);

} // namespace com
