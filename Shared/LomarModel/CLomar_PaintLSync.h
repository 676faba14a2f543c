#pragma once

#include "Shared/LomarModel/CLomar_PaintL.h"

namespace kelvane {

// PaintLCSync: a paint move synchronised with the conveyor, whose position travels in the external
// axis eax_f. It ends with the \Wait switch instead of a work object.
class CLomar_PaintLSync : public CLomar_PaintL {
public:
    CLomar_PaintLSync();

    // The target moved back by the conveyor position along X; no work object applies.
    CLomarRobtarget GetToPointInWorld(const CLomar_Program& program) const override;
    // The world target moved on by its conveyor position along X, then stored as PaintL stores it.
    void TransformToPoint(const CLomar_Program& program, int which, const CLomarRobtarget& worldTarget) override;
    using CLomar_Move::GetToPointValue;
    // The target as the program holds it, without conveyor or work-object conversion.
    virtual CLomarRobtarget GetToPointValue(const CLomar_Program& program) const;
    void TransformToPointPlain(const CLomar_Program& program, int which, const CLomarRobtarget& worldTarget);
    const std::string& GetWait() const { return m_strWait; }
    // The \Wait switch on or off, in the field and in the argument lists.
    void SetWait(bool wait);

protected:
    bool IsModelledOptional(const std::string& name) const override;
    void ReadClosingArgument() override;
    std::string FormatClosingArgument() const override;

private:
    std::string m_strWait;
};

} // namespace kelvane
