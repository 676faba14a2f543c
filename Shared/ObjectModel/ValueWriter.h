#pragma once
// Builds a value text: components separated by ',' without blanks, enclosed in '[' ']'. A record asks its
// component object for its Value; a missing component makes the whole text fail with E_PENDING.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include <string>

namespace kvshared {

class ValueWriter {
public:
    ValueWriter& number(double value);
    ValueWriter& shortNumber(SHORT value);
    ValueWriter& flag(int value);
    // Written as it is held (the quoted wobjdata name).
    ValueWriter& text(const std::u16string& value);
    ValueWriter& record(TORVOLOMARLib::IData* component);

    // E_POINTER for a null out pointer; the first failure of a record; else the text and S_OK.
    HRESULT finish(BSTR* value) const;

private:
    void append(const std::u16string& component);

    std::u16string m_text = u"[";
    bool m_empty = true;
    HRESULT m_failure = S_OK;
};

} // namespace kvshared
