/*
 * Hands out copies of a fixed list of values in order, from a position that Next and Skip advance
 * and Reset returns to zero. Both cap their step at what is left, so a position that starts within
 * the list stays there and the subtraction cannot wrap. Clone shares the const list and starts at
 * the same position.
 */
#include "Platform/Com/VariantEnumerator.h"

#include "Platform/Com/ComObject.h"

#include <algorithm>

namespace com {

VariantEnumerator::VariantEnumerator(std::vector<VARIANT> values, std::size_t position)
    : m_values(std::make_shared<const std::vector<VARIANT>>(std::move(values))), m_position(position)
{
}

std::span<const InterfaceEntry> VariantEnumerator::interfaceMap()
{
    static constexpr InterfaceEntry map[] = {interfaceEntry<VariantEnumerator, IEnumVARIANT>()};
    return map;
}

HRESULT VariantEnumerator::create(std::vector<VARIANT> values, IUnknown** enumerator)
{
    return ComObject<VariantEnumerator>::createFor(IID_IUnknown, reinterpret_cast<void**>(enumerator),
                                                   std::move(values));
}

HRESULT VariantEnumerator::Next(ULONG count, VARIANT* values, ULONG* fetched)
{
    if (!values && count > 0)
        return E_POINTER;
    if (!fetched && count > 1)
        return E_POINTER;
    const std::size_t available = std::min<std::size_t>(count, m_values->size() - m_position);
    std::copy_n(m_values->begin() + static_cast<std::ptrdiff_t>(m_position), available, values);
    m_position += available;
    if (fetched)
        *fetched = static_cast<ULONG>(available);
    // With 5 values and position 3, a request for 4 copies 2, moves to 5 and returns S_FALSE.
    return available == count ? S_OK : S_FALSE;
}

HRESULT VariantEnumerator::Skip(ULONG count)
{
    const std::size_t skipped = std::min<std::size_t>(count, m_values->size() - m_position);
    m_position += skipped;
    return skipped == count ? S_OK : S_FALSE;
}

HRESULT VariantEnumerator::Reset()
{
    m_position = 0;
    return S_OK;
}

HRESULT VariantEnumerator::Clone(IEnumVARIANT** clone)
{
    if (!clone)
        return E_POINTER;
    *clone = nullptr;
    ComPtr<ComObject<VariantEnumerator>> copy;
    const HRESULT hr = ComObject<VariantEnumerator>::create(copy, std::vector<VARIANT>(), m_position);
    if (FAILED(hr))
        return hr;
    // The copy starts with an empty list but an advanced position, so it needs the shared list
    // before it is handed out.
    copy->m_values = m_values;
    *clone = copy.detach();
    return S_OK;
}

} // namespace com
