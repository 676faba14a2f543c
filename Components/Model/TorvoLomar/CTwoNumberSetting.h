#pragma once
// What AccSet and VelSet share: two percentages or speeds read from "<word> <first>,<second>;". T names
// `instructionName`, the initial values `firstInitial` and `secondInitial`, and the dispatch names and ids.
// Neither writes its line back.

#include "Components/Model/TorvoLomar/ArgumentNumber.h"

#include "Components/Model/TorvoLomar/CPlainInstruction.h"

namespace torvolomar {

template <typename T, typename Interface>
class CTwoNumberSetting : public CPlainInstruction<T, Interface> {
public:

    // The instruction word is not compared: an AccSet reads a VelSet line as well.
    HRESULT Parse(const BSTR& strLine, int* nParseResult) override
    {
        if (!nParseResult)
            return E_POINTER;
        *nParseResult = TORVOLOMARLib::parseNotOk;
        if (!this->SplitInstructionArguments(strLine.view()) || this->m_lstArguments.size() != 2)
            return S_OK;
        Clean();
        for (std::size_t i = 0; i < 2; ++i) {
            const std::u16string& text = this->m_lstArguments[i];
            double& field = i == 0 ? m_first : m_second;
            // Both read over 100, VelSet's maximum speed too.
            if (text.empty() || !ArgumentNumber::Read(text, 100.0, field))
                return S_OK;
        }
        *nParseResult = TORVOLOMARLib::parseOk;
        return S_OK;
    }

    HRESULT Clean() override
    {
        m_first = T::firstInitial;
        m_second = T::secondInitial;
        return S_OK;
    }


protected:
    CTwoNumberSetting() = default;

    HRESULT getFirst(double* value) const { return this->GetField(m_first, value); }
    HRESULT putFirst(double value) { return this->PutField(m_first, value); }
    HRESULT getSecond(double* value) const { return this->GetField(m_second, value); }
    HRESULT putSecond(double value) { return this->PutField(m_second, value); }

private:
    double m_first = T::firstInitial;
    double m_second = T::secondInitial;
};

} // namespace torvolomar
