/*
 * Keeps six axis values in one array and converts them between bracketed text and numbers. Derived
 * types add only names for the array positions, so the order in the array is the order in the text
 * for reading and writing alike.
 */
#pragma once
// The layout, reader and writer that robjoint and extjoint share: six axis values.

#include "Shared/ObjectModel/CData.h"

#include <array>

namespace torvolomar {

template <typename T, typename Interface>
class CAxisData : public kvshared::CData<T, Interface> {
public:
    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override
    {
        using kvshared::ValueField;
        // The minimum of 13 is two brackets, six digits and five commas, as in "[1,2,3,4,5,6]".
        return this->ReadValues(strText, nParseResult, {.minimumLength = shortestAxisData},
                                {ValueField::number(m_axes[0]), ValueField::number(m_axes[1]),
                                 ValueField::number(m_axes[2]), ValueField::number(m_axes[3]),
                                 ValueField::number(m_axes[4]), ValueField::number(m_axes[5])});
    }
    HRESULT get_Value(BSTR* strValue) override
    {
        kvshared::ValueWriter writer;
        for (const double axis : m_axes)
            writer.number(axis);
        return writer.finish(strValue);
    }

protected:
    CAxisData() = default;

    // "[a,b,c,d,e,f]" with single digits.
    static constexpr std::size_t shortestAxisData = 13;

    // Zero-initialised, so an object that was never parsed writes six zeros.
    std::array<double, 6> m_axes{};
};

} // namespace torvolomar
