/*
 * Declares a work object value of two truth values, a string and two poses, converted to and from
 * text through the CLomarDataType overrides.
 */
#pragma once

#include "Shared/LomarModel/CLomarBool.h"
#include "Shared/LomarModel/CLomarPose.h"
#include "Shared/LomarModel/CLomarString.h"

namespace kelvane {

// A work object [robhold,ufprog,ufmec,uframe,oframe]. Copies carry the name.
class CLomarWobjData : public CLomarDataType {
public:
    CLomarWobjData();
    // The definition lists the members one by one, so a new field must be added to its initialiser
    // list and to SetComponents, or copies and assignments would not carry it.
    CLomarWobjData(const CLomarWobjData& other);
    CLomarWobjData& operator=(const CLomarWobjData& other);

    std::string Format() const override;
    bool Parse(const CLomarText& text, int& line, int& column) override;

    const CLomarBool& GetRobHold() const { return m_robhold; }
    const CLomarBool& GetUfProg() const { return m_ufprog; }
    const CLomarString& GetUfMec() const { return m_ufmec; }
    const CLomarPose& GetUFrame() const { return m_uframe; }
    const CLomarPose& GetOFrame() const { return m_oframe; }
    bool SetRobHold(const CLomarBool& robhold);
    bool SetUfProg(const CLomarBool& ufprog);
    bool SetUfMec(const CLomarString& ufmec);
    bool SetUFrame(const CLomarPose& uframe);
    bool SetOFrame(const CLomarPose& oframe);
    // Writes copies into the caller's objects, unlike the single getters, which answer references
    // to the members.
    bool GetComponents(CLomarBool& robhold, CLomarBool& ufprog, CLomarString& ufmec, CLomarPose& uframe,
                       CLomarPose& oframe) const;
    bool SetComponents(const CLomarBool& robhold, const CLomarBool& ufprog, const CLomarString& ufmec,
                       const CLomarPose& uframe, const CLomarPose& oframe);

private:
    CLomarBool m_robhold;
    CLomarBool m_ufprog;
    CLomarString m_ufmec;
    CLomarPose m_uframe;
    CLomarPose m_oframe;
};

} // namespace kelvane
