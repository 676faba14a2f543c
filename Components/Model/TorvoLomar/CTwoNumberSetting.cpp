/*
 * Reads the two numbers of an AccSet or VelSet line, resetting both fields to the initial values
 * of T before it fills them in order.
 */
#include "Components/Model/TorvoLomar/CTwoNumberSetting.h"

#include "Components/Model/TorvoLomar/ArgumentNumber.h"
#include "Components/Model/TorvoLomar/CAccSet.h"
#include "Components/Model/TorvoLomar/CVelSet.h"

namespace torvolomar {

template <typename T, typename Interface>
HRESULT CTwoNumberSetting<T, Interface>::Parse(const BSTR& strLine, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    *nParseResult = TORVOLOMARLib::parseNotOk;
    if (!this->SplitInstructionArguments(strLine.view()) || this->m_lstArguments.size() != 2)
        return S_OK;
    // Runs only once the argument count fits, so a line with one or three arguments leaves the
    // former values alone. A failure at the second argument comes too late for that: the first
    // field has already been overwritten.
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

template <typename T, typename Interface>
HRESULT CTwoNumberSetting<T, Interface>::Clean()
{
    m_first = T::firstInitial;
    m_second = T::secondInitial;
    return S_OK;
}

// The bodies are visible only in this file, so a further T needs its own line here to link.
template class CTwoNumberSetting<CAccSet, TORVOLOMARLib::IAccSet>;
template class CTwoNumberSetting<CVelSet, TORVOLOMARLib::IVelSet>;

} // namespace torvolomar
