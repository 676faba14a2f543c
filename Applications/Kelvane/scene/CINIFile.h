#pragma once
// The mirror settings of the robtarget mirror, read from LomarOp.ini by the same reader as the
// program-operations library's mirror, so that the one file means the same to both. Here a flag that is not 0
// mirrors its value, and cfx is left alone unless the file asks for it.

#include "Shared/LomarOp/MirrorConfiguration.h"

#include <filesystem>
#include <string>

namespace kelvane {

class CINIFile {
public:
    static constexpr int kRobConfCount = lomarop::MirrorConfiguration::kConfigurationCount;

    // Reads the flags from the file, or writes the default file when there is none; a token that holds no
    // number keeps its flag's default.
    void Load(const std::filesystem::path& path);
    static std::string GetValue(const std::string& text, const std::string& startKey, const std::string& endKey,
                                const std::string& defaultValue);
    // cf1, cf4, cf6, cfx for 0 to 3.
    bool IsRobConfMirrored(int value) const { return m_configuration.ConfigurationFlag(value) != 0; }

private:
    lomarop::MirrorConfiguration m_configuration{{1, 1, 1, 0}};
};

} // namespace kelvane
