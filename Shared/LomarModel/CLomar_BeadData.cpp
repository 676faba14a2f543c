/*
 * Parses a bead-data declaration twice, first with the base class for its parts and then with the
 * plug-in object, which also supplies the value text whenever the declaration is formatted.
 */
#include "Shared/LomarModel/CLomar_BeadData.h"

#include "Shared/LomarModel/ILomarBeadDataServer.h"
#include "Shared/LomarModel/ILomarTrace.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/ProgramText/AsciiText.h"

namespace kelvane {

namespace {
const char* const kParseFailure =
    "CLomar_BeadData::ParseString(CString c_strLine): Fail in call m_iBeadData->Parse(bstrText)";
} // namespace

CLomar_BeadData::CLomar_BeadData(ILomarBeadDataServer* server, ILomarTrace* trace)
    : CLomar_Data(LomarItemType::kBeadData), m_iBeadData(server ? server->CreateBeadData() : nullptr), m_trace(trace)
{
}

int CLomar_BeadData::ParseString(const std::string& line)
{
    if (CLomar_Data::ParseString(line) != 0 || !kvtext::AsciiText::EqualNoCase(GetTypeName(), "BeadData"))
        return -1;
    int result = 0;
    // A missing object or a failed call is traced if there is a trace; a call that succeeds with a
    // result other than kParseOk gives -1 untraced.
    if (!m_iBeadData || !m_iBeadData->Parse(line, result)) {
        if (m_trace)
            m_trace->TraceError(kParseFailure);
        return -1;
    }
    return result == ILomarBeadData::kParseOk ? 0 : -1;
}

void CLomar_BeadData::UpdateValueText()
{
    std::string valueText;
    if (m_iBeadData && m_iBeadData->GetValue(valueText))
        StoreValueText(valueText);
}

} // namespace kelvane
