#pragma once

#include "Shared/LomarModel/CLomarConfData.h"
#include "Shared/LomarModel/CLomarExtJoint.h"
#include "Shared/LomarModel/CLomarOrient.h"
#include "Shared/LomarModel/CLomarPos.h"

#include <array>
#include <string_view>

namespace kelvane {

class ILomarPrompts;

// A programmed point [trans,rot,robconf,extax]. Copies carry the name. The numbers of the four parts are kept
// as plain doubles, as a long program holds hundreds of thousands of points; a part is made when asked for.
class CLomarRobtarget : public CLomarDataType {
public:
    CLomarRobtarget();
    CLomarRobtarget(const CLomarRobtarget& other);
    CLomarRobtarget& operator=(const CLomarRobtarget& other);

    std::string Format() const override;
    void AppendFormat(std::string& text) const override;
    bool Parse(const CLomarText& text, int& line, int& column) override;
    // Most robtargets of a program stand in the form Format writes: they are read without going through tokens.
    bool ParseText(std::string_view text) override;
    // Reads the text in the one form Format writes (no blanks, numbers as written) into a fresh value, which then
    // is what Parse reads from it, without going through tokens; false, and the value unchanged, for any other
    // text.
    bool ReadWritten(std::string_view text);

    CLomarPos GetTrans() const { return CLomarPos(m_trans[0], m_trans[1], m_trans[2]); }
    CLomarOrient GetRot() const { return CLomarOrient(m_rot); }
    CLomarConfData GetRobConf() const { return CLomarConfData(m_robconf); }
    CLomarExtJoint GetExtAx() const { return CLomarExtJoint(m_extax); }
    bool SetTrans(const CLomarPos& trans);
    bool SetRot(const CLomarOrient& rot);
    bool SetRobConf(const CLomarConfData& robconf);
    bool SetExtAx(const CLomarExtJoint& extax);
    bool GetComponents(CLomarPos& trans, CLomarOrient& rot, CLomarConfData& robconf, CLomarExtJoint& extax) const;
    bool SetComponents(const CLomarPos& trans, const CLomarOrient& rot, const CLomarConfData& robconf,
                       const CLomarExtJoint& extax);
    // The same numbers in all four parts; the name is not compared.
    bool HasSameValues(const CLomarRobtarget& other) const;

    void OffsetTrans(double dx, double dy, double dz);
    void SetTransValues(double x, double y, double z);
    // The offset is given in the target's own (tool) frame.
    void OffsetInToolFrame(double dx, double dy, double dz);
    // Turns the orientation about its own axes; the position stays.
    void RotateRot(double rz, double ry, double rx);
    // Turns the whole target about the origin of its frame.
    void RotateAboutOrigin(double rz, double ry, double rx);
    // The conveyor position of path generation.
    void SetEaxF(double value);
    // Axis 0..5 is eax_a..eax_f; other numbers are ignored. An unused axis (9E+09) is not offset:
    // the user is told to set it first.
    void OffsetExternalAxis(int axis, double delta, ILomarPrompts* prompts);
    // With warn set, changing an unused axis needs the user's Yes.
    void SetExternalAxis(int axis, double value, bool warn, ILomarPrompts* prompts);

private:
    // Axis 0..5, or null.
    double* ExternalAxis(int axis);

    std::array<double, 3> m_trans{};
    std::array<double, 4> m_rot{1.0, 0.0, 0.0, 0.0};
    std::array<double, 4> m_robconf{};
    std::array<double, CLomarExtJoint::kAxisCount> m_extax;
};

} // namespace kelvane
