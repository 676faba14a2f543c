#pragma once
// What AccSet and VelSet share: two percentages or speeds read from "<word> <first>,<second>;". T names
// `instructionName`, the initial values `firstInitial` and `secondInitial`, and the dispatch names and ids.
// Neither writes its line back. The members are compiled once, in CTwoNumberSetting.cpp, for both.

#include "Components/Model/TorvoLomar/CPlainInstruction.h"

namespace torvolomar {

template <typename T, typename Interface>
class CTwoNumberSetting : public CPlainInstruction<T, Interface> {
public:
    // The instruction word is not compared: an AccSet reads a VelSet line as well.
    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;
    HRESULT Clean() override;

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
