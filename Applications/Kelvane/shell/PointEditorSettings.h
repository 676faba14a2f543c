#pragma once
// The point editor's column settings as the profile keeps them: one section per machine kind below
// "RobtargetEditor", with the twenty column names, their number formats and the visible column mask.

#include <cstdint>
#include <string>

namespace kelvane::pointeditor {

inline constexpr const char* defaultColumnNames =
    "Tx|Ty|Tz|Rx|Ry|Rz|Q1|Q2|Q3|Q4|RC1|RC2|RC3|RC4|Ext1|Ext2|Ext3|Ext4|Ext5|Ext6";
inline constexpr const char* defaultColumnFormats =
    ".3f|.3f|.3f|.2f|.2f|.2f|lg|lg|lg|lg|li|li|li|li|lg|lg|lg|lg|lg|lg";
inline constexpr std::uint32_t defaultVisibleMask = 0xFC021000;
inline constexpr int machineKindCount = 4;

// "Robot", "Side", "Top3Bell" or "Top4Bell"; empty for a kind outside 0 to 3.
std::string MachineKindKey(int kind);
// The profile section of a kind's key: "RobtargetEditor\Side\".
std::string ColumnSettingsSection(const std::string& key);

} // namespace kelvane::pointeditor
