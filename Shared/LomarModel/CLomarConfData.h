#pragma once

#include "Shared/LomarModel/CLomarNum.h"

namespace kelvane {

// Robot configuration [cf1,cf4,cf6,cfx]; numbers are kept as read, not rounded.
class CLomarConfData : public CLomarDataType {
public:
    CLomarConfData();

    std::string Format() const override;
    void AppendFormat(std::string& text) const override;
    bool Parse(const CLomarText& text, int& line, int& column) override;

    const CLomarNum& GetCf1() const { return m_cf1; }
    const CLomarNum& GetCf4() const { return m_cf4; }
    const CLomarNum& GetCf6() const { return m_cf6; }
    const CLomarNum& GetCfx() const { return m_cfx; }
    bool GetComponents(CLomarNum& cf1, CLomarNum& cf4, CLomarNum& cf6, CLomarNum& cfx) const;
    bool SetComponents(const CLomarNum& cf1, const CLomarNum& cf4, const CLomarNum& cf6, const CLomarNum& cfx);
    // Each number rounded down.
    void GetValues(int& cf1, int& cf4, int& cf6, int& cfx) const;

private:
    CLomarNum m_cf1;
    CLomarNum m_cf4;
    CLomarNum m_cf6;
    CLomarNum m_cfx;
};

} // namespace kelvane
