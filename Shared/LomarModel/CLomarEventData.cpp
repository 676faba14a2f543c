/*
 * Holds five numbers of a paint event, of which three make up its text. Format and Parse pass
 * those three to CLomarRecord in the same order, which must stay the same in both. The other two
 * travel only through the setters, SetComponents and copying.
 */
#include "Shared/LomarModel/CLomarEventData.h"

#include "Shared/LomarModel/CLomarRecord.h"

namespace kelvane {

CLomarEventData::CLomarEventData()
{
    SetTypeName("eventdata");
}

CLomarEventData& CLomarEventData::operator=(const CLomarEventData& other)
{
    // The base assignment carries just the undefined flag, so the name and the numbers have to be
    // copied separately. An unnamed source clears the target's name. The defaulted copy
    // constructor differs: through the base it leaves the name out.
    CLomarDataType::operator=(other);
    SetName(other.GetName());
    SetComponents(other.m_eventAxis, other.m_eventPos, other.m_brushNo, other.m_fourth, other.m_fifth);
    return *this;
}

std::string CLomarEventData::Format() const
{
    // The fourth and fifth numbers are left out, so reading this text into a new object doesn't
    // bring them back.
    return CLomarRecord::Format({&m_eventAxis, &m_eventPos, &m_brushNo});
}

bool CLomarEventData::Parse(const CLomarText& text, int& line, int& column)
{
    // All three must be read before any member changes, so a failure at the last one leaves the
    // old event whole.
    CLomarNum eventAxis, eventPos, brushNo;
    if (!CLomarRecord::Read(text, line, column, {&eventAxis, &eventPos, &brushNo}))
        return false;
    m_eventAxis = eventAxis;
    m_eventPos = eventPos;
    m_brushNo = brushNo;
    return true;
}

bool CLomarEventData::SetEventAxis(const CLomarNum& eventAxis)
{
    // Like the other setters here, this accepts any number without a range check and can't report
    // failure.
    m_eventAxis = eventAxis;
    return true;
}

bool CLomarEventData::SetEventPos(const CLomarNum& eventPos)
{
    m_eventPos = eventPos;
    return true;
}

bool CLomarEventData::SetBrushNo(const CLomarNum& brushNo)
{
    m_brushNo = brushNo;
    return true;
}

bool CLomarEventData::SetFourth(const CLomarNum& fourth)
{
    m_fourth = fourth;
    return true;
}

bool CLomarEventData::SetFifth(const CLomarNum& fifth)
{
    m_fifth = fifth;
    return true;
}

bool CLomarEventData::GetComponents(CLomarNum& eventAxis, CLomarNum& eventPos, CLomarNum& brushNo, CLomarNum& fourth,
                                    CLomarNum& fifth) const
{
    eventAxis = m_eventAxis;
    eventPos = m_eventPos;
    brushNo = m_brushNo;
    fourth = m_fourth;
    fifth = m_fifth;
    return true;
}

bool CLomarEventData::SetComponents(const CLomarNum& eventAxis, const CLomarNum& eventPos, const CLomarNum& brushNo,
                                    const CLomarNum& fourth, const CLomarNum& fifth)
{
    // Assignment also comes through here, so a number added to the class must be added here to be
    // copied.
    m_eventAxis = eventAxis;
    m_eventPos = eventPos;
    m_brushNo = brushNo;
    m_fourth = fourth;
    m_fifth = fifth;
    return true;
}

} // namespace kelvane
