#include "Platform/Com/BstrPath.h"

namespace com {

BSTR fromPath(const std::filesystem::path& path)
{
    return BSTR::fromUtf8(path.native());
}

std::filesystem::path toPath(const BSTR& path)
{
    return std::filesystem::path(path.toUtf8());
}

} // namespace com
