/*
 * Collects components in one growing text through chained calls. Failures are remembered rather
 * than returned, and finish reports them. Because finish adds the closing bracket to a copy, it
 * leaves the writer unchanged.
 */
#include "Shared/ObjectModel/ValueWriter.h"

#include "Shared/ObjectModel/ValueText.h"

namespace kvshared {

void ValueWriter::append(const std::u16string& component)
{
    // A flag rather than a look at the text, so an empty first component still gets its comma:
    // "[,1]".
    if (!m_empty)
        m_text += u',';
    m_text += component;
    m_empty = false;
}

ValueWriter& ValueWriter::number(double value)
{
    append(ValueText::number(value));
    return *this;
}

ValueWriter& ValueWriter::shortNumber(SHORT value)
{
    append(ValueText::shortNumber(value));
    return *this;
}

ValueWriter& ValueWriter::flag(int value)
{
    append(ValueText::flag(value));
    return *this;
}

ValueWriter& ValueWriter::text(const std::u16string& value)
{
    append(value);
    return *this;
}

ValueWriter& ValueWriter::record(TORVOLOMARLib::IData* component)
{
    // After a failure no further component object is asked, which keeps the first error.
    if (FAILED(m_failure))
        return *this;
    if (!component) {
        m_failure = E_PENDING;
        return *this;
    }
    BSTR value;
    const HRESULT hr = component->get_Value(&value);
    if (FAILED(hr))
        m_failure = hr;
    else
        append(value.text());
    return *this;
}

HRESULT ValueWriter::finish(BSTR* value) const
{
    if (!value)
        return E_POINTER;
    // The out pointer is left unwritten on failure.
    if (FAILED(m_failure))
        return m_failure;
    *value = BSTR(m_text + u"]");
    return S_OK;
}

} // namespace kvshared
