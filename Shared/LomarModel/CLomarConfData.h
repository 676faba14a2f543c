#pragma once

#include "Shared/LomarModel/CLomarNum.h"

#include <array>

namespace kelvane {

// Robot configuration [cf1,cf4,cf6,cfx]; numbers are kept as read, not rounded, as plain doubles as a pos keeps them.
class CLomarConfData : public CLomarDataType {
public:
    CLomarConfData();
    explicit CLomarConfData(const std::array<double, 4>& numbers);

    std::string Format() const override;
    void AppendFormat(std::string& text) const override;
    bool Parse(const CLomarText& text, int& line, int& column) override;

    CLomarNum GetCf1() const { return CLomarNum(m_values[0]); }
    CLomarNum GetCf4() const { return CLomarNum(m_values[1]); }
    CLomarNum GetCf6() const { return CLomarNum(m_values[2]); }
    CLomarNum GetCfx() const { return CLomarNum(m_values[3]); }
    bool GetComponents(CLomarNum& cf1, CLomarNum& cf4, CLomarNum& cf6, CLomarNum& cfx) const;
    bool SetComponents(const CLomarNum& cf1, const CLomarNum& cf4, const CLomarNum& cf6, const CLomarNum& cfx);
    // Each number rounded down.
    void GetValues(int& cf1, int& cf4, int& cf6, int& cfx) const;
    const std::array<double, 4>& GetNumbers() const { return m_values; }

private:
    std::array<double, 4> m_values{};
};

} // namespace kelvane
