#pragma once

#include "Shared/LomarModel/CLomarDataType.h"

namespace kelvane {

class CLomarBool : public CLomarDataType {
public:
    CLomarBool();
    explicit CLomarBool(bool value);

    std::string Format() const override;
    // A token that begins with TRUE or FALSE, in any case; the rest of the token stays.
    bool Parse(const CLomarText& text, int& line, int& column) override;

    bool GetValue() const { return m_value; }
    bool SetValue(bool value);

private:
    bool m_value = false;
};

} // namespace kelvane
