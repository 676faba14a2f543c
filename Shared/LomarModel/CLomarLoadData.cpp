/*
 * Turns a load into the text of one record and back, leaving the syntax to CLomarRecord. Format
 * and Parse name the six components in the same order and must keep doing so, or a written load
 * would read back with its values swapped.
 */
#include "Shared/LomarModel/CLomarLoadData.h"

#include "Shared/LomarModel/CLomarRecord.h"

namespace kelvane {

CLomarLoadData::CLomarLoadData()
{
    SetTypeName("loaddata");
}

std::string CLomarLoadData::Format() const
{
    return CLomarRecord::Format({&m_mass, &m_cog, &m_aom, &m_ix, &m_iy, &m_iz});
}

bool CLomarLoadData::Parse(const CLomarText& text, int& line, int& column)
{
    // The components are read into locals first, so a record that fails part way leaves the load
    // held before as it was.
    CLomarNum mass, ix, iy, iz;
    CLomarPos cog;
    CLomarOrient aom;
    if (!CLomarRecord::Read(text, line, column, {&mass, &cog, &aom, &ix, &iy, &iz}))
        return false;
    return SetComponents(mass, cog, aom, ix, iy, iz);
}

bool CLomarLoadData::GetComponents(CLomarNum& mass, CLomarPos& cog, CLomarOrient& aom, CLomarNum& ix,
                                   CLomarNum& iy, CLomarNum& iz) const
{
    mass = m_mass;
    cog = m_cog;
    aom = m_aom;
    ix = m_ix;
    iy = m_iy;
    iz = m_iz;
    return true;
}

bool CLomarLoadData::SetComponents(const CLomarNum& mass, const CLomarPos& cog, const CLomarOrient& aom,
                                   const CLomarNum& ix, const CLomarNum& iy, const CLomarNum& iz)
{
    m_mass = mass;
    m_cog = cog;
    m_aom = aom;
    m_ix = ix;
    m_iy = iy;
    m_iz = iz;
    return true;
}

} // namespace kelvane
