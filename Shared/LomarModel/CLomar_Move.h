#pragma once
// Base of every motion instruction: the target point, speed, zone, tool and work object every move
// has, an inline point value when the target is written into the line, and the brush active on each
// applicator while the move runs. It also stands in its routine's move list. The straight-line
// geometry lives here; circular moves replace it.

#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomarWobjData.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/Math/CTransformationMatrix.h"
#include "Shared/Math/CVector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace kelvane {

class CLomar_Program;
class CLomar_SetBrush;

// The start and end of a move in the coordinates of its work object and in world coordinates.
struct LomarMovePathPoints {
    kvmath::CVector3 startInWObj;
    kvmath::CVector3 endInWObj;
    kvmath::CVector3 startWorld;
    kvmath::CVector3 endWorld;
    kvmath::CTransformationMatrix wobjMatrix;
};

class CLomar_Move : public CLomar_Instruction {
public:
    static constexpr int kApplicatorCount = 4;
    // "which" of the point operations: the ToPoint (any non-zero value) or the CirPoint.
    static constexpr int kCirPoint = 0;
    static constexpr int kToPoint = 1;

    ~CLomar_Move() override;

    int ParseString(const std::string& line) override;
    // The target at the fraction t of the way from start to end: the pose turned and moved by t, the
    // external axes interpolated, the robot configuration that of end.
    static CLomarRobtarget InterpolateTarget(const CLomarRobtarget* start, const CLomarRobtarget* end, double t);

    // Stores the text as the point's text and argument and reads the inline value from it again.
    virtual void SetToPoint(const std::string& text, int which);
    // The target at the distance along the move from start; the ToPoint without a start.
    virtual CLomarRobtarget GetPointAtDistance(const CLomar_Program& program, const CLomarRobtarget* start,
                                               double distance);
    virtual double GetLength(const CLomar_Program& program, const CLomarRobtarget* start);
    // Adds to the counter each point argument of the move that names the point (case-insensitive).
    virtual void CountPointReferences(const std::string& name, int& counter) const;
    virtual int HasToPoint() const;
    virtual std::string GetPointName(int which) const;
    virtual int HasPointValue(int which) const;
    virtual CLomarRobtarget GetToPointInWorld(const CLomar_Program& program) const;
    // A copy of the point value; a default marked undefined, named after the point text, when none.
    virtual CLomarRobtarget GetToPoint(const CLomar_Program& program, int which) const;
    virtual CLomarRobtarget GetTargetInWorld(const CLomar_Program& program, int which) const;
    // The target taken from world coordinates into the move's work object; result keeps its name.
    virtual void ApplyWObj(const CLomar_Program& program, const CLomarRobtarget& target,
                           CLomarRobtarget& result) const;
    virtual void TransformToPoint(const CLomar_Program& program, int which, const CLomarRobtarget& worldTarget);
    virtual void SetToPointValue(const CLomar_Program& program, int which, const CLomarRobtarget& value);
    // The point text of an inline point becomes the value's own formatting.
    virtual void UpdatePointText();
    // Applicator 1..4 sets that applicator's brush, 0 all four.
    virtual void SetApplicatorBrush(int brush, int applicator);
    virtual void ApplySetBrush(CLomar_SetBrush& setBrush);
    // Applicator 0 answers applicator 1's brush.
    virtual int GetApplicatorBrush(int applicator) const;
    virtual void ClearApplicatorBrushes();
    // The target's pose taken from the work object's object frame to world coordinates.
    virtual CLomarRobtarget GetWorldTarget(const CLomarRobtarget& target, const CLomarWobjData& wobj) const;

    // The inline work object, else the declared one the \WObj argument names, else null.
    const CLomarWobjData* GetWObjValue(const CLomar_Program& program) const;
    LomarMovePathPoints GetPathPoints(const CLomar_Program& program, const CLomarRobtarget& start) const;
    // 0 X, 1 Y, 2 Z: the given axis when it is 0 or more, else the axis along which the move mainly
    // runs (from -> to when both are given, else the move in its work object).
    int GetMainAxis(const CLomar_Program& program, const CLomarRobtarget* start, int axis,
                    const kvmath::CVector3* from, const kvmath::CVector3* to) const;

    const std::string& GetToPointText() const { return m_strToPoint; }
    std::string GetSpeed() const { return std::string(FieldText(kSpeedField)); }
    std::string GetZone() const { return std::string(FieldText(kZoneField)); }
    std::string GetTool() const { return std::string(FieldText(kToolField)); }
    std::string GetWObj() const { return std::string(FieldText(kWObjField)); }
    // The switches and values the plain and process moves share, as their arguments hold them.
    std::string GetConc() const { return GetOptionalArgument("Conc"); }
    std::string GetV() const { return GetOptionalArgument("V"); }
    std::string GetT() const { return GetOptionalArgument("T"); }
    std::string GetZ() const { return GetOptionalArgument("Z"); }
    std::string GetCorr() const { return GetOptionalArgument("Corr"); }
    // Each setter also writes the argument lists, so that they and the fields agree.
    void SetSpeed(const std::string& speed);
    void SetZone(const std::string& zone);
    void SetTool(const std::string& tool);
    void SetWObj(const std::string& wobj);
    const CLomarRobtarget* GetToPointValue() const { return m_pToPointValue.get(); }
    int GetToPointIndex() const { return m_nToPointIndex; }
    // "keyword points,speed" or, with \Conc, "keyword \Conc,points,speed".
    std::string FormatHead() const;
    // The point arguments as the line writes them: the ToPoint, or CirPoint and ToPoint.
    virtual std::string FormatPoints() const { return m_strToPoint; }

protected:
    CLomar_Move(int type, const std::string& keyword, int argumentCount, int toPointIndex = -1);

    bool IsModelledOptional(const std::string& name) const override;
    // The point texts and inline values from their arguments; false when a point written as "[...]"
    // does not read.
    virtual bool ReadPoints();
    virtual void ClearValues();
    // The text of a plain move: head, \V, \T, zone, \Z, tool, \WObj and \Corr.
    std::string FormatMoveText() const;
    // The inline robtarget of positional argument index, or null.
    std::unique_ptr<CLomarRobtarget> GetInlineRobtarget(int index) const;
    std::unique_ptr<CLomarWobjData> GetInlineWObj(std::string_view name) const;
    // The robtarget declaration of the program with that name, or null.
    static CLomarRobtarget* FindRobtargetValue(const CLomar_Program& program, const std::string& name);
    // The value of a point: the inline value, else the declared one, else null.
    static const CLomarRobtarget* PointValue(const CLomar_Program& program, const CLomarRobtarget* inlineValue,
                                             const std::string& text);
    // A copy of the point's value, else a default marked undefined and named after the text.
    static CLomarRobtarget PointOrUndefined(const CLomar_Program& program, const CLomarRobtarget* inlineValue,
                                            const std::string& text);
    CLomarRobtarget PointInWorld(const CLomar_Program& program, const CLomarRobtarget* inlineValue,
                                 const std::string& text) const;
    void SetWritablePoint(const CLomar_Program& program, CLomarRobtarget* inlineValue, const std::string& text,
                          const CLomarRobtarget& value);
    void SetPositionalText(int index, std::string& field, const std::string& text);
    CLomarRobtarget* InlineToPoint() { return m_pToPointValue.get(); }
    void SetInlineToPoint(std::unique_ptr<CLomarRobtarget> value) { m_pToPointValue = std::move(value); }
    std::string& ToPointText() { return m_strToPoint; }
    // For moves whose arguments stand where a definition of the user puts them.
    void SetToPointIndex(int index) { m_nToPointIndex = index; }
    void SetFieldTexts(std::string_view speed, std::string_view zone, std::string_view tool, std::string_view wobj);
    void ReadWObjValue() { m_pWObjValue = GetInlineWObj("WObj"); }
    // The positional arguments the speed, zone and tool setters write; -1 for none.
    virtual int SpeedIndex() const { return m_nToPointIndex + 1; }
    virtual int ZoneIndex() const { return GetArgumentCount() - 2; }
    virtual int ToolIndex() const { return GetArgumentCount() - 1; }

private:
    enum MoveField : std::size_t { kSpeedField, kZoneField, kToolField, kWObjField, kMoveFieldCount };
    std::string_view FieldText(MoveField field) const;
    void SetFieldText(MoveField field, std::string_view text);
    // The field's text, also as the positional argument of the index.
    void SetPositionalField(int index, MoveField field, const std::string& text);
    void ReadMoveFields();
    std::string DeclaredWObjName() const;

    std::unique_ptr<CLomarWobjData> m_pWObjValue;
    std::unique_ptr<CLomarRobtarget> m_pToPointValue;
    std::array<int, kApplicatorCount> m_nApplicatorBrush{};
    int m_nToPointIndex;
    std::string m_strToPoint;
    // Speed, zone, tool and work object one after the other, each ending where m_fieldEnds says: mostly a few
    // short names, which then fit into the string itself, where a string for each took 128 bytes of every move.
    std::string m_fieldTexts = "v500z80tool0";
    std::array<std::uint32_t, kMoveFieldCount> m_fieldEnds = {4, 7, 12, 12};
};

} // namespace kelvane
