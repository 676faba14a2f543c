#pragma once
// The editor's columns as the host sets them: twenty names and number formats separated by a vertical bar, a
// visible mask and the mask of the columns the machine has not (column n is bit 31 - n of both). A format is
// a printf conversion without its percent sign (".3f", "lg", "li"); one that is not a plain number
// conversion shows as "lg", so that no stored text can make the formatting read what it was not given.

#include <cstdint>
#include <string>
#include <vector>

namespace robtargeteditor {

class RobtargetColumns {
public:
    RobtargetColumns();

    void SetNames(const std::string& names);
    void SetFormats(const std::string& formats);
    void SetVisibleMask(std::uint32_t mask) { m_visibleMask = mask; }
    void SetMachineMask(std::uint32_t mask) { m_machineMask = mask; }

    // The columns shown, in order: visible and not taken away by the machine.
    std::vector<int> Shown() const;
    const std::string& Name(int column) const { return m_names.at(static_cast<std::size_t>(column)); }
    std::string Format(int column, double value) const;

private:
    std::vector<std::string> m_names;
    std::vector<std::string> m_formats;
    std::uint32_t m_visibleMask;
    std::uint32_t m_machineMask = 0;
};

} // namespace robtargeteditor
