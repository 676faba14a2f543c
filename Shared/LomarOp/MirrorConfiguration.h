#pragma once
// Which joint-target axes, external axes and configuration values a mirror run changes, read from
// LomarOp.ini. A flag counts as set only when it holds exactly 1. The main program's robtarget mirror reads
// the same file through this class, with its own default for cfx and its own reading of the flags.

#include <array>
#include <filesystem>
#include <string>

namespace lomarop {

class MirrorConfiguration {
public:
    static constexpr int kAxisCount = 6;
    static constexpr int kConfigurationCount = 4;

    MirrorConfiguration() = default;
    explicit MirrorConfiguration(const std::array<int, kConfigurationCount>& configurationDefaults);

    // The text between the first start key (case-sensitive) and the next end key at or after it; the default
    // when either is missing.
    static std::string GetValue(const std::string& text, const std::string& startKey, const std::string& endKey,
                                const std::string& defaultValue);

    // Reads the file; a missing file is written with the current values, which then stay.
    void LoadMirrorConfiguration(const std::filesystem::path& path);
    std::string FileText() const;

    bool IsJointTargetAxisMirrored(int axis) const { return m_jointTargets[axis] == 1; }
    bool IsExternalAxisMirrored(int axis) const { return m_externalAxes[axis] == 1; }
    bool IsConfigurationMirrored(int value) const { return m_configuration[value] == 1; }
    int ConfigurationFlag(int value) const { return m_configuration[value]; }

private:
    void ReadFlags(const std::string& fileText, const char* key, int* flags, int count);

    int m_jointTargets[kAxisCount] = {0, 0, 0, 0, 0, 0};
    int m_externalAxes[kAxisCount] = {0, 0, 0, 0, 0, 0};
    int m_configuration[kConfigurationCount] = {1, 1, 1, 1};
};

} // namespace lomarop
