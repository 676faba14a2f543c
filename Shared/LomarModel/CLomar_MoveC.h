#pragma once

#include "Shared/LomarModel/CLomar_Move.h"

namespace kelvane {

// MoveC: a circular move through a circle point, "MoveC [\Conc,]CirPoint,ToPoint,Speed...". The arc
// of the last geometry computation is kept with it.
class CLomar_MoveC : public CLomar_Move {
public:
    CLomar_MoveC();
    ~CLomar_MoveC() override;

    void SetToPoint(const std::string& text, int which) override;
    CLomarRobtarget GetPointAtDistance(const CLomar_Program& program, const CLomarRobtarget* start,
                                       double distance) override;
    // The arc length of the last computed arc; neither argument is used.
    double GetLength(const CLomar_Program& program, const CLomarRobtarget* start) override;
    void CountPointReferences(const std::string& name, int& counter) const override;
    int HasToPoint() const override;
    std::string GetPointName(int which) const override;
    int HasPointValue(int which) const override;
    CLomarRobtarget GetToPoint(const CLomar_Program& program, int which) const override;
    CLomarRobtarget GetTargetInWorld(const CLomar_Program& program, int which) const override;
    void TransformToPoint(const CLomar_Program& program, int which, const CLomarRobtarget& worldTarget) override;
    void SetToPointValue(const CLomar_Program& program, int which, const CLomarRobtarget& value) override;
    void UpdatePointText() override;
    std::string FormatPoints() const override;

    // Computes and keeps the arc from start through the circle point to the target; 0 without a
    // start, with a point that has no value, or with collinear points.
    int GetArcGeometry(const CLomar_Program& program, const CLomarRobtarget* start);
    // A copy of the target, or of the arc frame when none is given.
    CLomarRobtarget CopyTarget(const CLomarRobtarget* target) const;
    double GetArcRadius() const { return m_dArcRadius; }
    double GetArcAngle() const { return m_dArcAngle; }
    const CLomarRobtarget* GetCirPointValue() const { return m_pCirPointValue.get(); }

protected:
    CLomar_MoveC(int type, const std::string& keyword, int argumentCount);
    std::string FormatFields() const override;
    bool ReadPoints() override;
    void ClearValues() override;
    void SetCirPointIndex(int index) { m_nCirPointIndex = index; }
    int GetCirPointIndex() const { return m_nCirPointIndex; }

private:
    std::unique_ptr<CLomarRobtarget> m_pCirPointValue;
    std::string m_strCirPoint;
    CLomarRobtarget m_ArcFrame;
    double m_dArcRadius = 0.0;
    double m_dArcAngle = 0.0;
    int m_nCirPointIndex = 0;
};

} // namespace kelvane
