/*
 * Combines a position and an orientation into one value. Reading and writing hand both parts,
 * trans first, to CLomarRecord, which calls each part's own Parse or AppendFormat.
 */
#include "Shared/LomarModel/CLomarPose.h"

#include "Shared/LomarModel/CLomarRecord.h"

namespace kelvane {

CLomarPose::CLomarPose()
{
    SetTypeName("pose");
}

std::string CLomarPose::Format() const
{
    return CLomarRecord::Format({&m_trans, &m_rot});
}

bool CLomarPose::Parse(const CLomarText& text, int& line, int& column)
{
    // Both parts are read into locals, so a text that breaks off after a good trans leaves the
    // stored pose as it was.
    CLomarPos trans;
    CLomarOrient rot;
    if (!CLomarRecord::Read(text, line, column, {&trans, &rot}))
        return false;
    return SetComponents(trans, rot);
}

bool CLomarPose::SetTrans(const CLomarPos& trans)
{
    m_trans = trans;
    return true;
}

bool CLomarPose::SetRot(const CLomarOrient& rot)
{
    m_rot = rot;
    return true;
}

bool CLomarPose::GetComponents(CLomarPos& trans, CLomarOrient& rot) const
{
    trans = m_trans;
    rot = m_rot;
    return true;
}

bool CLomarPose::SetComponents(const CLomarPos& trans, const CLomarOrient& rot)
{
    m_trans = trans;
    m_rot = rot;
    return true;
}

} // namespace kelvane
