/*
 * Carries a five-part work object between memory and record text. Parse fills locals through
 * CLomarRecord::Read and commits them with SetComponents, which assignment also uses; Format hands
 * the members to CLomarRecord::Format. The pointer lists of Parse and Format must keep the same
 * order.
 */
#include "Shared/LomarModel/CLomarWobjData.h"

#include "Shared/LomarModel/CLomarRecord.h"

namespace kelvane {

CLomarWobjData::CLomarWobjData()
{
    SetTypeName("wobjdata");
}

CLomarWobjData::CLomarWobjData(const CLomarWobjData& other)
    : CLomarDataType(other), m_robhold(other.m_robhold), m_ufprog(other.m_ufprog), m_ufmec(other.m_ufmec),
      m_uframe(other.m_uframe), m_oframe(other.m_oframe)
{
    // The name is set explicitly after the base copy, as in the assignment below, so the copy has
    // it whatever the base class copies.
    SetName(other.GetName());
}

CLomarWobjData& CLomarWobjData::operator=(const CLomarWobjData& other)
{
    CLomarDataType::operator=(other);
    SetName(other.GetName());
    SetComponents(other.m_robhold, other.m_ufprog, other.m_ufmec, other.m_uframe, other.m_oframe);
    return *this;
}

std::string CLomarWobjData::Format() const
{
    // Two fields are CLomarBool and two are CLomarPose, so exchanging a like pair in this list
    // alone would still compile but swap their values on the next Parse.
    return CLomarRecord::Format({&m_robhold, &m_ufprog, &m_ufmec, &m_uframe, &m_oframe});
}

bool CLomarWobjData::Parse(const CLomarText& text, int& line, int& column)
{
    CLomarBool robhold, ufprog;
    CLomarString ufmec;
    CLomarPose uframe, oframe;
    // A failed read returns before SetComponents, so the five old values stay together and never
    // mix with new ones.
    if (!CLomarRecord::Read(text, line, column, {&robhold, &ufprog, &ufmec, &uframe, &oframe}))
        return false;
    return SetComponents(robhold, ufprog, ufmec, uframe, oframe);
}

bool CLomarWobjData::SetRobHold(const CLomarBool& robhold)
{
    m_robhold = robhold;
    return true;
}

bool CLomarWobjData::SetUfProg(const CLomarBool& ufprog)
{
    m_ufprog = ufprog;
    return true;
}

bool CLomarWobjData::SetUfMec(const CLomarString& ufmec)
{
    m_ufmec = ufmec;
    return true;
}

bool CLomarWobjData::SetUFrame(const CLomarPose& uframe)
{
    m_uframe = uframe;
    return true;
}

bool CLomarWobjData::SetOFrame(const CLomarPose& oframe)
{
    m_oframe = oframe;
    return true;
}

bool CLomarWobjData::GetComponents(CLomarBool& robhold, CLomarBool& ufprog, CLomarString& ufmec, CLomarPose& uframe,
                                   CLomarPose& oframe) const
{
    robhold = m_robhold;
    ufprog = m_ufprog;
    ufmec = m_ufmec;
    uframe = m_uframe;
    oframe = m_oframe;
    return true;
}

bool CLomarWobjData::SetComponents(const CLomarBool& robhold, const CLomarBool& ufprog, const CLomarString& ufmec,
                                   const CLomarPose& uframe, const CLomarPose& oframe)
{
    m_robhold = robhold;
    m_ufprog = ufprog;
    m_ufmec = ufmec;
    m_uframe = uframe;
    m_oframe = oframe;
    return true;
}

} // namespace kelvane
