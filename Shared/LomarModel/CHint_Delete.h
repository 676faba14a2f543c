#pragma once

#include "Shared/LomarModel/CHint.h"

namespace kelvane {

// The flag tells the text view how to remove a deleted block's lines; the model never sets it.
class CHint_Delete : public CHint {
public:
    bool GetExtraFlag() const override { return m_extraFlag; }
    void SetExtraFlag(bool extraFlag) { m_extraFlag = extraFlag; }

private:
    bool m_extraFlag = false;
};

} // namespace kelvane
