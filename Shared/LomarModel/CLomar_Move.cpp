/*
 * Holds what move instructions have in common: reading and writing their arguments, resolving the
 * target point and work object, and working out the path. ParseString fills the parameters, copies
 * the move's fields out of them and builds values for a point or work object written inline. A
 * point given by name is looked up in the program whenever it is needed, so the move keeps no copy
 * that could go stale. Setters change both the field copy and the parameters. Geometry converts
 * the target to world coordinates through the work object's frame, and edits convert back with its
 * inverse.
 */
#include "Shared/LomarModel/CLomar_Move.h"

#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/CLomar_WObj.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/ProgramText/AsciiText.h"

#include <cmath>

namespace kelvane {

namespace {

constexpr const char* kDefaultWObj = "wobj0";

// Reads a value written into an argument, as a declaration's value is read.
template <typename Value>
std::unique_ptr<Value> ReadInlineValue(std::string_view text)
{
    // Null tells the caller that the text could not be read as such a value.
    auto value = std::make_unique<Value>();
    return value->ParseText(text) ? std::move(value) : nullptr;
}

} // namespace

CLomar_Move::CLomar_Move(int type, const std::string& keyword, int argumentCount, int toPointIndex)
    : CLomar_Instruction(type, keyword, argumentCount), m_nToPointIndex(toPointIndex)
{
}

CLomar_Move::~CLomar_Move() = default;

int CLomar_Move::ParseString(const std::string& line)
{
    const int result = CLomar_Instruction::ParseString(line);
    if (result != 0)
        return result;
    // Values from an earlier line must not survive, as an inline value takes precedence over a
    // name when the point is resolved.
    ClearValues();
    ReadMoveFields();
    if (!ReadPoints()) {
        ClearValues();
        return -1;
    }
    // An inline work object that cannot be read leaves this null and does not fail the line,
    // unlike an unreadable inline point.
    m_pWObjValue = GetInlineWObj("WObj");
    return 0;
}

void CLomar_Move::ReadMoveFields()
{
    const CLomarParameters& arguments = GetParameters();
    const int count = arguments.GetPositionalCount();
    // Speed directly follows the target, while zone and tool are counted from the end because some
    // moves have further arguments between. With the target at 0 and five arguments, speed is 1,
    // zone 3 and tool 4; argument 2 is not read here.
    SetFieldTexts(arguments.GetPositionalView(m_nToPointIndex + 1), arguments.GetPositionalView(count - 2),
                  arguments.GetPositionalView(count - 1), arguments.GetOptionalView("WObj"));
}

std::string_view CLomar_Move::FieldText(MoveField field) const
{
    // The four texts stand end to end in one string and only their ends are stored. For "v500",
    // "z10", "tool0" and no work object the ends are 4, 7, 12, 12, so the zone is characters 4 to
    // 6. The view is valid only until the fields change.
    const std::uint32_t start = field == kSpeedField ? 0 : m_fieldEnds[field - 1];
    return std::string_view(m_fieldTexts).substr(start, m_fieldEnds[field] - start);
}

void CLomar_Move::SetFieldText(MoveField field, std::string_view text)
{
    const std::uint32_t start = field == kSpeedField ? 0 : m_fieldEnds[field - 1];
    const std::uint32_t oldLength = m_fieldEnds[field] - start;
    m_fieldTexts.replace(start, oldLength, text);
    const auto newLength = static_cast<std::uint32_t>(text.size());
    // This field's end and all later ones move by the change in length: with "v1000" for "v500",
    // ends 4, 7, 12, 12 become 5, 8, 13, 13. Subtracting first keeps the unsigned value from
    // wrapping, as an end is never less than its field's length.
    for (std::size_t later = field; later < kMoveFieldCount; ++later)
        m_fieldEnds[later] = m_fieldEnds[later] - oldLength + newLength;
}

void CLomar_Move::SetPositionalField(int index, MoveField field, const std::string& text)
{
    // The text is held twice: the field copy serves the move's own getters, the parameters serve
    // argument look-ups and the text written back. Changing one alone would let them disagree.
    SetFieldText(field, text);
    Parameters().SetPositional(index, text);
}

bool CLomar_Move::ReadPoints()
{
    // A fresh string of the text's own size: assigned into the old one, a text a little longer than that holds
    // takes twice the room.
    m_strToPoint = std::string(GetParameters().GetPositionalView(m_nToPointIndex));
    m_pToPointValue = GetInlineRobtarget(m_nToPointIndex);
    // Fails only for a point written as a record that could not be read. A name passes, whether or
    // not the program declares it.
    return m_pToPointValue != nullptr || !GetParameters().IsPositionalRecord(m_nToPointIndex);
}

void CLomar_Move::ClearValues()
{
    m_pToPointValue.reset();
    m_pWObjValue.reset();
}

bool CLomar_Move::IsModelledOptional(const std::string& name) const
{
    // Each name here is written by FormatHead or FormatMoveText; one missing from either side
    // would be lost or written twice.
    return IsNameOneOf(name, {"Conc", "V", "T", "Z", "WObj", "Corr"});
}

std::string CLomar_Move::FormatHead() const
{
    // The switch comes before the points with a comma of its own: "MoveL \Conc,p10,v500" against
    // "MoveL p10,v500".
    const std::string conc = GetConc();
    if (conc.empty())
        return GetName() + " " + FormatPoints() + "," + GetSpeed();
    return GetName() + " \\" + conc + "," + FormatPoints() + "," + GetSpeed();
}

std::string CLomar_Move::FormatMoveText() const
{
    // Each optional argument follows the positional one it belongs to: V and T the speed, Z the
    // zone, WObj and Corr the tool, as in "MoveL p10,v500\T:=2,z10,tool0\WObj:=w1". Empty ones add
    // nothing.
    return FormatHead() + FormatOptional("V", GetV()) + FormatOptional("T", GetT()) + "," + GetZone()
           + FormatOptional("Z", GetZ()) + "," + GetTool() + FormatOptional("WObj", GetWObj())
           + FormatSwitch(GetCorr());
}

std::unique_ptr<CLomarRobtarget> CLomar_Move::GetInlineRobtarget(int index) const
{
    // A name gives null just as an unreadable record does; ReadPoints tells the two apart by
    // asking again whether the argument is a record.
    if (!GetParameters().IsPositionalRecord(index))
        return nullptr;
    return ReadInlineValue<CLomarRobtarget>(GetParameters().GetPositionalView(index));
}

std::unique_ptr<CLomarWobjData> CLomar_Move::GetInlineWObj(std::string_view name) const
{
    if (!GetParameters().IsOptionalRecord(name))
        return nullptr;
    return ReadInlineValue<CLomarWobjData>(GetParameters().GetOptionalView(name));
}

void CLomar_Move::SetPositionalText(int index, std::string& field, const std::string& text)
{
    field = text;
    Parameters().SetPositional(index, text);
}

void CLomar_Move::SetFieldTexts(std::string_view speed, std::string_view zone, std::string_view tool,
                                std::string_view wobj)
{
    // Made at once in a string of their own size: grown field by field, the string would take up to twice that.
    const std::array<std::string_view, kMoveFieldCount> texts = {speed, zone, tool, wobj};
    std::size_t size = 0;
    for (const std::string_view text : texts)
        size += text.size();
    std::string joined(size, '\0');
    std::size_t end = 0;
    for (std::size_t field = 0; field < kMoveFieldCount; ++field) {
        texts[field].copy(joined.data() + end, texts[field].size());
        end += texts[field].size();
        m_fieldEnds[field] = static_cast<std::uint32_t>(end);
    }
    // Replaced only after all texts are copied, so the arguments may even be views into the old
    // string.
    m_fieldTexts = std::move(joined);
}

void CLomar_Move::SetSpeed(const std::string& speed)
{
    SetPositionalField(SpeedIndex(), kSpeedField, speed);
}

void CLomar_Move::SetZone(const std::string& zone)
{
    SetPositionalField(ZoneIndex(), kZoneField, zone);
}

void CLomar_Move::SetTool(const std::string& tool)
{
    SetPositionalField(ToolIndex(), kToolField, tool);
}

void CLomar_Move::SetWObj(const std::string& wobj)
{
    SetFieldText(kWObjField, wobj);
    SetOptionalArgument("WObj", wobj);
    // Read from the parameters, so it must come after they are set. When the new text is a name,
    // this drops the former inline value.
    m_pWObjValue = GetInlineWObj("WObj");
}

void CLomar_Move::SetToPoint(const std::string& text, int)
{
    SetPositionalText(m_nToPointIndex, m_strToPoint, text);
    // Must follow the line above, because the inline value is read back from the parameters. A
    // name leaves it null, and the point is then looked up in the program.
    m_pToPointValue = GetInlineRobtarget(m_nToPointIndex);
}

void CLomar_Move::CountPointReferences(const std::string& name, int& counter) const
{
    if (kvtext::AsciiText::EqualNoCase(m_strToPoint, name))
        ++counter;
}

int CLomar_Move::HasToPoint() const
{
    // A name counts even if nothing declares it; HasPointValue asks for an inline value only.
    return m_pToPointValue != nullptr || !m_strToPoint.empty() ? 1 : 0;
}

std::string CLomar_Move::GetPointName(int) const
{
    return m_strToPoint;
}

int CLomar_Move::HasPointValue(int) const
{
    return m_pToPointValue != nullptr ? 1 : 0;
}

CLomarRobtarget* CLomar_Move::FindRobtargetValue(const CLomar_Program& program, const std::string& name)
{
    if (name.empty())
        return nullptr;
    // An undeclared name and a declaration of another type both give null. The pointer leads into
    // the declaration itself, so writing through it changes the point for all moves that name it.
    auto* declaration = dynamic_cast<CLomar_Robtarget*>(program.FindData(name));
    return declaration != nullptr ? &declaration->GetValue() : nullptr;
}

const CLomarRobtarget* CLomar_Move::PointValue(const CLomar_Program& program, const CLomarRobtarget* inlineValue,
                                               const std::string& text)
{
    return inlineValue != nullptr ? inlineValue : FindRobtargetValue(program, text);
}

std::string CLomar_Move::DeclaredWObjName() const
{
    const std::string_view wobj = FieldText(kWObjField);
    // The default work object counts as none, in any letter case, so no frame is looked up for it.
    return wobj.empty() || kvtext::AsciiText::EqualNoCase(wobj, kDefaultWObj) ? std::string() : std::string(wobj);
}

CLomarRobtarget CLomar_Move::PointInWorld(const CLomar_Program& program, const CLomarRobtarget* inlineValue,
                                          const std::string& text) const
{
    const CLomarRobtarget* value = PointValue(program, inlineValue, text);
    if (value == nullptr) {
        CLomarRobtarget undefined;
        undefined.SetDefined(true);
        return undefined;
    }
    // Worked on as a copy, so the declaration or inline value keeps its coordinates and name.
    CLomarRobtarget point = *value;
    point.SetName(text);
    const std::string wobjName = DeclaredWObjName();
    if (const auto* wobj = dynamic_cast<const CLomar_WObj*>(wobjName.empty() ? nullptr : program.FindData(wobjName)))
        return GetWorldTarget(point, wobj->GetValue());
    return point;
}

CLomarRobtarget CLomar_Move::GetToPointInWorld(const CLomar_Program& program) const
{
    return PointInWorld(program, m_pToPointValue.get(), m_strToPoint);
}

CLomarRobtarget CLomar_Move::PointOrUndefined(const CLomar_Program& program, const CLomarRobtarget* inlineValue,
                                              const std::string& text)
{
    // The value is returned as the program text gives it, relative to its work object;
    // GetToPointInWorld applies the frame.
    if (const CLomarRobtarget* value = PointValue(program, inlineValue, text))
        return *value;
    CLomarRobtarget undefined;
    undefined.SetDefined(true);
    undefined.SetName(text);
    return undefined;
}

CLomarRobtarget CLomar_Move::GetToPoint(const CLomar_Program& program, int) const
{
    return PointOrUndefined(program, m_pToPointValue.get(), m_strToPoint);
}

CLomarRobtarget CLomar_Move::GetTargetInWorld(const CLomar_Program& program, int) const
{
    return GetToPointInWorld(program);
}

void CLomar_Move::ApplyWObj(const CLomar_Program& program, const CLomarRobtarget& target,
                            CLomarRobtarget& result) const
{
    kvmath::CTransformationMatrix wobjMatrix;
    // Here an item found by name comes first, and the inline value is used only when there is
    // none. An item that is no work object leaves the matrix as constructed.
    if (const std::string wobjName = GetWObj(); !wobjName.empty()) {
        const CLomar_Item* item = program.FindItem(wobjName);
        if (const auto* wobj = dynamic_cast<const CLomar_WObj*>(item))
            wobjMatrix = wobj->GetFrameMatrix();
        else if (item == nullptr && m_pWObjValue)
            wobjMatrix = LomarTargetMatrix::FromWObj(*m_pWObjValue);
    }
    // The result takes over everything from the target except the name, which must still be that
    // of the point being edited.
    const std::string name = result.GetName();
    result = target;
    result.SetName(name);
    // The inverse frame undoes what GetWorldTarget does: with a frame shifted by 100 along x and
    // not rotated, world x 150 becomes 50.
    LomarTargetMatrix::SetPose(result, wobjMatrix.GetInverse() * LomarTargetMatrix::FromTarget(target));
}

void CLomar_Move::SetWritablePoint(const CLomar_Program& program, CLomarRobtarget* inlineValue,
                                   const std::string& text, const CLomarRobtarget& value)
{
    // The inline value is preferred; a declaration is searched for only without one. If neither
    // exists, nothing is written and the caller is not told.
    CLomarRobtarget* point = inlineValue;
    auto* declaration = inlineValue ? nullptr : dynamic_cast<CLomar_Robtarget*>(program.FindData(text));
    if (declaration != nullptr)
        point = &declaration->GetValue();
    if (point == nullptr)
        return;
    // The assignment would bring the source's name along, so the point's own name is saved and put
    // back.
    const std::string name = point->GetName();
    *point = value;
    point->SetName(name);
    // A declaration's text is refreshed at once. An inline value changes without its text, which
    // needs a later UpdatePointText.
    if (declaration != nullptr)
        declaration->UpdateValueText();
}

void CLomar_Move::SetToPointValue(const CLomar_Program& program, int, const CLomarRobtarget& value)
{
    SetWritablePoint(program, m_pToPointValue.get(), m_strToPoint, value);
}

void CLomar_Move::TransformToPoint(const CLomar_Program& program, int which, const CLomarRobtarget& worldTarget)
{
    // Fetched for its name, which ApplyWObj keeps. A point without a value is given up below
    // before anything is computed.
    CLomarRobtarget local = GetToPoint(program, which);
    if (!PointValue(program, m_pToPointValue.get(), m_strToPoint))
        return;
    ApplyWObj(program, worldTarget, local);
    SetToPointValue(program, which, local);
}

void CLomar_Move::UpdatePointText()
{
    // Brings both the point text and the parameters in line with an edited inline value; a named
    // point has no text here to refresh.
    if (m_pToPointValue)
        SetPositionalText(m_nToPointIndex, m_strToPoint, m_pToPointValue->Format());
}

void CLomar_Move::SetApplicatorBrush(int brush, int applicator)
{
    // Applicators count from 1 and 0 addresses all of them: brush 7 for applicator 2 goes into
    // entry 1 alone, for applicator 0 into each entry. Other numbers are ignored.
    if (applicator == 0)
        m_nApplicatorBrush.fill(brush);
    else if (applicator >= 1 && applicator <= kApplicatorCount)
        m_nApplicatorBrush[static_cast<std::size_t>(applicator - 1)] = brush;
}

void CLomar_Move::ApplySetBrush(CLomar_SetBrush& setBrush)
{
    SetApplicatorBrush(setBrush.GetBrushNumber(), setBrush.GetApplicator());
}

int CLomar_Move::GetApplicatorBrush(int applicator) const
{
    // Reading applicator 0 answers with the first one's brush, which stands for all only as long
    // as none was set singly since.
    if (applicator == 0)
        return m_nApplicatorBrush[0];
    if (applicator >= 1 && applicator <= kApplicatorCount)
        return m_nApplicatorBrush[static_cast<std::size_t>(applicator - 1)];
    return 0;
}

void CLomar_Move::ClearApplicatorBrushes()
{
    m_nApplicatorBrush.fill(0);
}

CLomarRobtarget CLomar_Move::GetWorldTarget(const CLomarRobtarget& target, const CLomarWobjData& wobj) const
{
    CLomarRobtarget world = target;
    // The frame stands on the left because the target is given relative to it: x 50 in an
    // unrotated frame shifted by 100 along x becomes world x 150.
    LomarTargetMatrix::SetPose(world, LomarTargetMatrix::FromWObj(wobj) * LomarTargetMatrix::FromTarget(target));
    return world;
}

const CLomarWobjData* CLomar_Move::GetWObjValue(const CLomar_Program& program) const
{
    // The pointer belongs to this move or, below, to the declaration. Reading a new line or
    // setting the work object ends the life of the inline one.
    if (m_pWObjValue)
        return m_pWObjValue.get();
    const std::string wobjName = GetWObj();
    const auto* wobj = dynamic_cast<const CLomar_WObj*>(wobjName.empty() ? nullptr : program.FindData(wobjName));
    return wobj != nullptr ? &wobj->GetValue() : nullptr;
}

LomarMovePathPoints CLomar_Move::GetPathPoints(const CLomar_Program& program, const CLomarRobtarget& start) const
{
    LomarMovePathPoints points;
    if (const CLomarWobjData* wobj = GetWObjValue(program))
        points.wobjMatrix = LomarTargetMatrix::FromWObj(*wobj);
    // The start is expected in world coordinates, as is the end fetched below, so one inverse
    // takes both into the work object's frame.
    const kvmath::CTransformationMatrix toWObj = points.wobjMatrix.GetInverse();
    points.startWorld = LomarTargetMatrix::Position(start);
    points.startInWObj = toWObj.TransformPoint(points.startWorld);
    points.endWorld = LomarTargetMatrix::Position(GetToPointInWorld(program));
    points.endInWObj = toWObj.TransformPoint(points.endWorld);
    return points;
}

int CLomar_Move::GetMainAxis(const CLomar_Program& program, const CLomarRobtarget* start, int axis,
                             const kvmath::CVector3* from, const kvmath::CVector3* to) const
{
    // An axis the caller has chosen is returned unchecked. Otherwise the direction comes from the
    // two given vectors or, failing these, from the move's path in the work object's frame.
    if (axis >= 0)
        return axis;
    kvmath::CVector3 direction;
    if (from != nullptr && to != nullptr) {
        direction = *to - *from;
    } else if (start != nullptr) {
        const LomarMovePathPoints points = GetPathPoints(program, *start);
        direction = points.endInWObj - points.startInWObj;
    }
    const double x = std::fabs(direction.GetX());
    const double y = std::fabs(direction.GetY());
    const double z = std::fabs(direction.GetZ());
    // The largest component wins whatever its sign, so (-8, 3, 2) gives 0. In a tie x loses to
    // either other axis and y loses to z: (5, 5, 1) gives 1, and equal components give 2.
    if (x > y && x > z)
        return 0;
    return z < y ? 1 : 2;
}

double CLomar_Move::GetLength(const CLomar_Program& program, const CLomarRobtarget* start)
{
    if (start == nullptr)
        return 0.0;
    // The straight distance between the two positions; start must be in world coordinates like the
    // target.
    return (LomarTargetMatrix::Position(GetToPointInWorld(program)) - LomarTargetMatrix::Position(*start)).Length();
}

CLomarRobtarget CLomar_Move::GetPointAtDistance(const CLomar_Program& program, const CLomarRobtarget* start,
                                                double distance)
{
    const CLomarRobtarget end = GetToPointInWorld(program);
    if (start == nullptr)
        return end;
    // Measured as the end seen from the start pose, the same relative pose InterpolateTarget
    // divides up. A distance beyond it stops at the end and a negative one at the start; with
    // length 200 and distance 50 the fraction is 0.25.
    const double length = (LomarTargetMatrix::FromTarget(*start).GetInverse() * LomarTargetMatrix::FromTarget(end))
                              .GetTranslation()
                              .Length();
    if (length < distance)
        return end;
    if (distance < 0)
        return *start;
    // A move of length 0 has no fraction to go: its target keeps the values the text gives it.
    if (!(length > 0.0))
        return end;
    return InterpolateTarget(start, &end, distance / length);
}

CLomarRobtarget CLomar_Move::InterpolateTarget(const CLomarRobtarget* start, const CLomarRobtarget* end, double t)
{
    if (start == nullptr || end == nullptr)
        return {};
    const kvmath::CTransformationMatrix startPose = LomarTargetMatrix::FromTarget(*start);
    // The end pose expressed in the start's frame. Taking a part of it and applying that to the
    // start moves position and orientation together.
    const kvmath::CTransformationMatrix relative = startPose.GetInverse() * LomarTargetMatrix::FromTarget(*end);
    // Whatever is not interpolated below, the name included, comes from the end target.
    CLomarRobtarget result = *end;
    LomarTargetMatrix::SetPose(result, startPose * relative.PartialTransform(t));
    std::array<CLomarNum, CLomarExtJoint::kAxisCount> axes;
    for (int axis = 0; axis < CLomarExtJoint::kAxisCount; ++axis) {
        const double from = start->GetExtAx().GetAxis(axis)->GetValue();
        const double to = end->GetExtAx().GetAxis(axis)->GetValue();
        // External axes run linearly: from 100 to 300 at t = 0.25 gives 150. The fraction is not
        // limited here, so t outside 0 to 1 goes past the ends.
        axes[static_cast<std::size_t>(axis)] = CLomarNum(from + (to - from) * t);
    }
    CLomarExtJoint extax;
    extax.SetComponents(axes);
    result.SetExtAx(extax);
    return result;
}

} // namespace kelvane
