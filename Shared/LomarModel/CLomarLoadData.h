/*
 * Declares a load as a value of six components that is written and read as one record, with its
 * parts given singly by reference or together as copies.
 */
#pragma once

#include "Shared/LomarModel/CLomarOrient.h"
#include "Shared/LomarModel/CLomarPos.h"

namespace kelvane {

// Load [mass,cog,aom,ix,iy,iz].
class CLomarLoadData : public CLomarDataType {
public:
    CLomarLoadData();

    std::string Format() const override;
    // False leaves all six components as they were; success replaces them together.
    bool Parse(const CLomarText& text, int& line, int& column) override;

    // These references point into the load itself, so a later Parse or SetComponents changes what
    // they show.
    const CLomarNum& GetMass() const { return m_mass; }
    const CLomarPos& GetCog() const { return m_cog; }
    const CLomarOrient& GetAom() const { return m_aom; }
    const CLomarNum& GetIx() const { return m_ix; }
    const CLomarNum& GetIy() const { return m_iy; }
    const CLomarNum& GetIz() const { return m_iz; }
    bool GetComponents(CLomarNum& mass, CLomarPos& cog, CLomarOrient& aom, CLomarNum& ix, CLomarNum& iy,
                       CLomarNum& iz) const;
    bool SetComponents(const CLomarNum& mass, const CLomarPos& cog, const CLomarOrient& aom, const CLomarNum& ix,
                       const CLomarNum& iy, const CLomarNum& iz);

private:
    CLomarNum m_mass;
    CLomarPos m_cog;
    CLomarOrient m_aom;
    CLomarNum m_ix;
    CLomarNum m_iy;
    CLomarNum m_iz;
};

} // namespace kelvane
