/*
 * Holds a robot target as four arrays of numbers, reads and writes it as a nested list, and shifts
 * or turns it. ParseText first tries a direct scan of the compact form and then falls back to the
 * token route, which ends in Parse. Geometry methods build a temporary CLomarOrient from m_rot,
 * calculate with it and store the numbers back. Edits of external axes go through one range check,
 * and two of them respect the marker for an unused axis.
 */
#include "Shared/LomarModel/CLomarRobtarget.h"

#include "Shared/LomarModel/CLomarRecord.h"
#include "Shared/LomarModel/ILomarPrompts.h"
#include "Shared/Math/CVector3.h"
#include "Shared/Math/RotationMath.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <algorithm>
#include <array>

namespace kelvane {

namespace {

// The machine rules treat anything above this as an axis that is not in use (9E9).
constexpr double kUnusedAxisLimit = 9E8;
const char* const kAxisNotEnabled =
    "This external axis is not enabled (9E+09). Set the axis to a valid value first.";
const char* const kAxisMarkedUnused =
    "External axis is marked as unused (9E+09). Do you want to change the value anyway?";
const char* const kErrorCaption = "Error";
// A question, not an error: it carries the host's own caption.
const char* const kQuestionCaption = "";

} // namespace

CLomarRobtarget::CLomarRobtarget()
{
    SetTypeName("robtarget");
    // m_extax has no initializer in the class, unlike the other three arrays, so it must be filled
    // here; a new target starts with its external axes marked as unused.
    m_extax.fill(CLomarExtJoint::kUnusedAxis);
}

// The copy is written by hand to set the name explicitly. A new field therefore has to be added
// here and in operator=, and in HasSameValues if it counts as a value.
CLomarRobtarget::CLomarRobtarget(const CLomarRobtarget& other)
    : CLomarDataType(other), m_trans(other.m_trans), m_rot(other.m_rot), m_robconf(other.m_robconf),
      m_extax(other.m_extax)
{
    SetName(other.GetName());
}

CLomarRobtarget& CLomarRobtarget::operator=(const CLomarRobtarget& other)
{
    CLomarDataType::operator=(other);
    SetName(other.GetName());
    m_trans = other.m_trans;
    m_rot = other.m_rot;
    m_robconf = other.m_robconf;
    m_extax = other.m_extax;
    return *this;
}

std::string CLomarRobtarget::Format() const
{
    std::string text;
    AppendFormat(text);
    return text;
}

void CLomarRobtarget::AppendFormat(std::string& text) const
{
    // The parts exist only for this call and are named locals because the record takes their
    // addresses. Their order is the order of the text and must agree with Parse and with the
    // record sizes in ReadWritten.
    const CLomarPos trans = GetTrans();
    const CLomarOrient rot = GetRot();
    const CLomarConfData robconf = GetRobConf();
    const CLomarExtJoint extax = GetExtAx();
    CLomarRecord::Append(text, {&trans, &rot, &robconf, &extax});
}

bool CLomarRobtarget::ReadWritten(std::string_view text)
{
    // [[x,y,z],[q1,q2,q3,q4],[cf1,cf4,cf6,cfx],[eax_a,...,eax_f]]
    constexpr std::array<std::size_t, 4> kRecordSizes = {3, 4, 4, 6};
    // Holds 3 + 4 + 4 + 6 = 17 numbers in text order, so the parts start at 0, 3, 7 and 11. The
    // members are not touched until the whole text has matched.
    std::array<double, 17> numbers{};
    std::size_t at = 0;
    // Tests the bound before the character and moves on only when it matches.
    const auto expect = [&text, &at](char expected) {
        if (at >= text.size() || text[at] != expected)
            return false;
        ++at;
        return true;
    };
    // Runs on across the records instead of starting again at 0, which places the first quaternion
    // number at index 3 and the first axis at index 11.
    std::size_t next = 0;
    const auto readRecord = [&](std::size_t size) {
        if (!expect('['))
            return false;
        for (std::size_t index = 0; index < size; ++index, ++next) {
            if (index > 0 && !expect(','))
                return false;
            const std::size_t length = kvtext::ProgramNumber::Read(text.substr(at), numbers[next]);
            if (length == 0)
                return false;
            at += length;
        }
        return expect(']');
    };
    if (!expect('['))
        return false;
    for (std::size_t record = 0; record < kRecordSizes.size(); ++record)
        if ((record > 0 && !expect(',')) || !readRecord(kRecordSizes[record]))
            return false;
    // Anything behind the last bracket, even a blank, makes the text unfit for this route.
    if (!expect(']') || at != text.size())
        return false;
    // The orientation is the one part that can refuse its numbers, so it goes first.
    CLomarOrient rot;
    if (!rot.SetQuaternionValues(&numbers[3]))
        return false;
    // Taken from rot and not from the scanned numbers, so m_rot holds the values as CLomarOrient
    // keeps them.
    m_rot = rot.GetNumbers();
    std::copy_n(numbers.begin(), m_trans.size(), m_trans.begin());
    std::copy_n(numbers.begin() + 7, m_robconf.size(), m_robconf.begin());
    std::copy_n(numbers.begin() + 11, m_extax.size(), m_extax.begin());
    return true;
}

bool CLomarRobtarget::ParseText(std::string_view text)
{
    // The fallback can start cleanly because a failed ReadWritten has changed nothing.
    return ReadWritten(text) || CLomarDataType::ParseText(text);
}

bool CLomarRobtarget::Parse(const CLomarText& text, int& line, int& column)
{
    // Reads into temporaries, so that a failure in a later part, such as the axes, does not leave
    // a half-changed target.
    CLomarPos trans;
    CLomarOrient rot;
    CLomarConfData robconf;
    CLomarExtJoint extax;
    if (!CLomarRecord::Read(text, line, column, {&trans, &rot, &robconf, &extax}))
        return false;
    return SetComponents(trans, rot, robconf, extax);
}

bool CLomarRobtarget::SetTrans(const CLomarPos& trans)
{
    m_trans = trans.GetNumbers();
    return true;
}

bool CLomarRobtarget::SetRot(const CLomarOrient& rot)
{
    m_rot = rot.GetNumbers();
    return true;
}

bool CLomarRobtarget::SetRobConf(const CLomarConfData& robconf)
{
    m_robconf = robconf.GetNumbers();
    return true;
}

bool CLomarRobtarget::SetExtAx(const CLomarExtJoint& extax)
{
    m_extax = extax.GetNumbers();
    return true;
}

bool CLomarRobtarget::GetComponents(CLomarPos& trans, CLomarOrient& rot, CLomarConfData& robconf,
                                    CLomarExtJoint& extax) const
{
    trans = GetTrans();
    rot = GetRot();
    robconf = GetRobConf();
    extax = GetExtAx();
    return true;
}

bool CLomarRobtarget::SetComponents(const CLomarPos& trans, const CLomarOrient& rot, const CLomarConfData& robconf,
                                    const CLomarExtJoint& extax)
{
    // The first three results can be dropped because those setters always return true. If one of
    // them could refuse, it would have to be checked here.
    SetTrans(trans);
    SetRot(rot);
    SetRobConf(robconf);
    return SetExtAx(extax);
}

void CLomarRobtarget::OffsetTrans(double dx, double dy, double dz)
{
    SetTransValues(m_trans[0] + dx, m_trans[1] + dy, m_trans[2] + dz);
}

void CLomarRobtarget::SetTransValues(double x, double y, double z)
{
    m_trans = {x, y, z};
}

// Turns the offset by the target's own orientation and then adds it to the position. With the
// rotation [0,0,1,0], a half turn about y, an offset of (0,0,10) lowers z by 10.
void CLomarRobtarget::OffsetInToolFrame(double dx, double dy, double dz)
{
    double rotation[9];
    GetRot().GetMatrix(rotation);
    const kvmath::CVector3 rotated = kvmath::CVector3(dx, dy, dz).Transform(rotation);
    OffsetTrans(rotated.GetX(), rotated.GetY(), rotated.GetZ());
}

void CLomarRobtarget::RotateRot(double rz, double ry, double rx)
{
    CLomarOrient rot = GetRot();
    // The turn is made on a copy; if it is refused, the stored orientation stays.
    if (rot.RotateEuler(rz, ry, rx))
        m_rot = rot.GetNumbers();
}

// Applies one turn to both position and orientation. A half turn about z takes the position
// (100,0,5) to (-100,0,5), and the orientation turns with it.
void CLomarRobtarget::RotateAboutOrigin(double rz, double ry, double rx)
{
    double turn[4];
    kvmath::EulerAnglesToQuaternion(turn, rz, ry, rx);
    // Normalized before the matrix is made, because the matrix also moves the position and must
    // turn it without stretching it.
    kvmath::NormalizeValues(turn, 4);
    double turnMatrix[9];
    kvmath::QuaternionToRotationMatrix(turn, turnMatrix);

    const kvmath::CVector3 turnedPosition = kvmath::CVector3(m_trans[0], m_trans[1], m_trans[2]).Transform(turnMatrix);

    double own[9];
    double turnedRotation[9];
    double quaternion[4];
    CLomarOrient rot = GetRot();
    rot.GetMatrix(own);
    // The turn stands before the target's own matrix, so it acts about the axes of the surrounding
    // frame; RotateRot turns about the target's own axes instead.
    kvmath::MultiplyRotationMatrices(turnMatrix, own, turnedRotation);
    kvmath::RotationMatrixToQuaternion(quaternion, turnedRotation);

    SetTransValues(turnedPosition.GetX(), turnedPosition.GetY(), turnedPosition.GetZ());
    if (rot.SetQuaternionValues(quaternion))
        m_rot = rot.GetNumbers();
}

// Compares the doubles exactly, without a tolerance: 0.1 + 0.2 and 0.3 count as different.
bool CLomarRobtarget::HasSameValues(const CLomarRobtarget& other) const
{
    return m_trans == other.m_trans && m_rot == other.m_rot && m_robconf == other.m_robconf &&
           m_extax == other.m_extax;
}

// Writes the last axis directly, with no test for the unused marker and no prompt, so this also
// brings an unused axis into use.
void CLomarRobtarget::SetEaxF(double value)
{
    m_extax[5] = value;
}

void CLomarRobtarget::OffsetExternalAxis(int axis, double delta, ILomarPrompts* prompts)
{
    double* current = ExternalAxis(axis);
    if (current == nullptr)
        return;
    // Adding to the marker would give a meaningless number that still reads as unused: 9E9 + 10 is
    // above the limit of 9E8. Without prompts the call ends silently.
    if (*current > kUnusedAxisLimit) {
        if (prompts != nullptr)
            prompts->MessageBox(kAxisNotEnabled, kErrorCaption, MB_OK | MB_ICONERROR);
        return;
    }
    *current += delta;
}

void CLomarRobtarget::SetExternalAxis(int axis, double value, bool warn, ILomarPrompts* prompts)
{
    double* current = ExternalAxis(axis);
    if (current == nullptr)
        return;
    // The current value decides, not the new one. With warn set and no prompts nobody can agree,
    // so the axis stays as it is; No and Cancel have the same effect. The null test must come
    // before the call.
    if (warn && *current > kUnusedAxisLimit
        && (prompts == nullptr
            || prompts->MessageBox(kAxisMarkedUnused, kQuestionCaption, MB_YESNOCANCEL | MB_ICONWARNING) != IDYES))
        return;
    *current = value;
}

// The pointer leads into m_extax, so writing through it changes the target. Callers must test for
// null, which is how a number outside 0..5 is ignored.
double* CLomarRobtarget::ExternalAxis(int axis)
{
    return axis >= 0 && axis < CLomarExtJoint::kAxisCount ? &m_extax[static_cast<std::size_t>(axis)] : nullptr;
}

} // namespace kelvane
