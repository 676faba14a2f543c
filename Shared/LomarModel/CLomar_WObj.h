#pragma once

#include "Shared/LomarModel/CLomarWobjData.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/Math/CTransformationMatrix.h"

namespace kelvane {

// A work-object declaration; a new one is persistent.
class CLomar_WObj : public CLomar_Data {
public:
    CLomar_WObj();

    int ParseString(const std::string& line) override;
    void UpdateValueText() override;

    const CLomarWobjData& GetValue() const { return m_value; }
    CLomarWobjData& GetValue() { return m_value; }
    // The user frame applied after the object frame: object coordinates to world coordinates.
    kvmath::CTransformationMatrix GetFrameMatrix() const;

private:
    CLomarWobjData m_value;
};

} // namespace kelvane
