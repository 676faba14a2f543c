/*
 * Hands the loading of the mirror settings and the lookup of a value between two keys to the
 * shared MirrorConfiguration; nothing is parsed here.
 */
#include "Applications/Kelvane/scene/CINIFile.h"

namespace kelvane {

void CINIFile::Load(const std::filesystem::path& path)
{
    m_configuration.LoadMirrorConfiguration(path);
}

std::string CINIFile::GetValue(const std::string& text, const std::string& startKey, const std::string& endKey,
                               const std::string& defaultValue)
{
    return lomarop::MirrorConfiguration::GetValue(text, startKey, endKey, defaultValue);
}

} // namespace kelvane
