/*
 * Declares a tool value made of a truth value, a pose and load data, read from and written to text
 * through the CLomarDataType overrides.
 */
#pragma once

#include "Shared/LomarModel/CLomarBool.h"
#include "Shared/LomarModel/CLomarLoadData.h"
#include "Shared/LomarModel/CLomarPose.h"

namespace kelvane {

// A tool [robhold,tframe,tload]. Assignment carries the name.
class CLomarToolData : public CLomarDataType {
public:
    CLomarToolData();
    CLomarToolData(const CLomarToolData& other) = default;
    CLomarToolData& operator=(const CLomarToolData& other);

    std::string Format() const override;
    bool Parse(const CLomarText& text, int& line, int& column) override;

    // The three getters answer references into this object, so what the caller sees changes with a
    // later Parse, assignment or setter; copy the value to keep the old one.
    const CLomarBool& GetRobHold() const { return m_robhold; }
    const CLomarPose& GetTFrame() const { return m_tframe; }
    const CLomarLoadData& GetTLoad() const { return m_tload; }
    bool SetRobHold(const CLomarBool& robhold);
    bool SetTFrame(const CLomarPose& tframe);
    bool SetTLoad(const CLomarLoadData& tload);
    bool GetComponents(CLomarBool& robhold, CLomarPose& tframe, CLomarLoadData& tload) const;
    bool SetComponents(const CLomarBool& robhold, const CLomarPose& tframe, const CLomarLoadData& tload);

private:
    CLomarBool m_robhold;
    CLomarPose m_tframe;
    CLomarLoadData m_tload;
};

} // namespace kelvane
