/*
 * Holds a three-part tool value and converts it between objects and record text. Parse reads into
 * locals through CLomarRecord::Read and hands them to SetComponents, the method that assignment
 * also uses, while Format passes the members to CLomarRecord::Format. Both list robhold, tframe
 * and tload in that order, so text written here has the field order that Parse expects.
 */
#include "Shared/LomarModel/CLomarToolData.h"

#include "Shared/LomarModel/CLomarRecord.h"

namespace kelvane {

CLomarToolData::CLomarToolData()
{
    SetTypeName("tooldata");
}

CLomarToolData& CLomarToolData::operator=(const CLomarToolData& other)
{
    CLomarDataType::operator=(other);
    SetName(other.GetName());
    SetComponents(other.m_robhold, other.m_tframe, other.m_tload);
    return *this;
}

std::string CLomarToolData::Format() const
{
    return CLomarRecord::Format({&m_robhold, &m_tframe, &m_tload});
}

bool CLomarToolData::Parse(const CLomarText& text, int& line, int& column)
{
    CLomarBool robhold;
    CLomarPose tframe;
    CLomarLoadData tload;
    // The locals take the reading, so a record that fails halfway leaves the tool's members as
    // they were.
    if (!CLomarRecord::Read(text, line, column, {&robhold, &tframe, &tload}))
        return false;
    return SetComponents(robhold, tframe, tload);
}

bool CLomarToolData::SetRobHold(const CLomarBool& robhold)
{
    m_robhold = robhold;
    return true;
}

bool CLomarToolData::SetTFrame(const CLomarPose& tframe)
{
    m_tframe = tframe;
    return true;
}

bool CLomarToolData::SetTLoad(const CLomarLoadData& tload)
{
    m_tload = tload;
    return true;
}

bool CLomarToolData::GetComponents(CLomarBool& robhold, CLomarPose& tframe, CLomarLoadData& tload) const
{
    robhold = m_robhold;
    tframe = m_tframe;
    tload = m_tload;
    return true;
}

bool CLomarToolData::SetComponents(const CLomarBool& robhold, const CLomarPose& tframe, const CLomarLoadData& tload)
{
    m_robhold = robhold;
    m_tframe = tframe;
    m_tload = tload;
    return true;
}

} // namespace kelvane
