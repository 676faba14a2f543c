/*
 * Reflects positions along the plane's normal as twice the offset minus the value, for targets,
 * brush triggers and paint events alike. Orientations are rebuilt as proper rotations, and robot
 * configuration values are remapped where the settings file flags them. The settings are read
 * once, at construction, and the plane is to be set before the modifier is applied.
 */
#include "Applications/Kelvane/scene/CRobtarget_Mirror.h"

#include "Platform/Files/StandardLocations.h"
#include "Shared/LomarModel/CLomarEventData.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <iterator>

namespace kelvane {

namespace {

constexpr const char* settingsFileName = "LomarOp.ini";

// 0 - v rather than -v: a zero component stays "0" in the program text instead of becoming "-0".
double negated(double value)
{
    return 0.0 - value;
}

} // namespace

CRobtarget_Mirror::CRobtarget_Mirror() : CRobtarget_Mirror(platform::StandardLocations::settingsFolder() / settingsFileName)
{
}

CRobtarget_Mirror::CRobtarget_Mirror(const std::filesystem::path& settingsFile)
{
    m_IniFile.Load(settingsFile);
}

void CRobtarget_Mirror::SetPlane(int plane, double offset)
{
    m_nPlane = plane;
    m_dOffset = offset;
}

int CRobtarget_Mirror::NormalAxis() const
{
    if (m_nPlane == kPlaneXZ)
        return 1;
    if (m_nPlane == kPlaneYZ)
        return 0;
    return -1;
}

int CRobtarget_Mirror::MirrorConfigurationValue(int value)
{
    // The result lies between -2 and 2: 3 gives 3 - 4 = -1, 2 gives -2, -3 gives 1, while 1 and -1
    // stay as they are.
    const int remainder = value % 4;
    return remainder - 4 * (remainder / 2);
}

bool CRobtarget_Mirror::ModifySetBrush(CLomar_Instruction& instruction, CLomar_Program&)
{
    auto* setBrush = dynamic_cast<CLomar_SetBrush*>(&instruction);
    if (!setBrush || !kvtext::AsciiText::EqualNoCase(instruction.GetName(), "SetBrush"))
        return false;
    // The second test matters when no plane is set: a trigger axis of -1 would otherwise equal the
    // missing normal. With the plane at 100, a trigger at 30 moves to 170.
    if (setBrush->GetTriggerAxis() != NormalAxis() || NormalAxis() < 0)
        return false;
    setBrush->SetTriggerPosition(2 * m_dOffset - setBrush->GetTriggerPosition());
    setBrush->UpdateArguments();
    return true;
}

void CRobtarget_Mirror::ModifyRobtarget(CLomarRobtarget& robtarget, const CLomar_Move&, const CLomar_Program&)
{
    if (!TakeOnce(robtarget.GetName()))
        return;
    double x = robtarget.GetTrans().GetXValue();
    double y = robtarget.GetTrans().GetYValue();
    const double z = robtarget.GetTrans().GetZValue();
    double q[4];
    robtarget.GetRot().GetQuaternion(q);
    // A pure reflection is not a rotation, so one tool axis has to be reversed. Taking q[0] as the
    // scalar part, both branches mirror the tool's X and Z axes and reverse the mirrored Y axis,
    // which keeps the tool frame right-handed.
    if (m_nPlane == kPlaneXZ) {
        y = 2 * m_dOffset - y;
        q[1] = negated(q[1]);
        q[3] = negated(q[3]);
    } else if (m_nPlane == kPlaneYZ) {
        x = 2 * m_dOffset - x;
        // Built in a separate array because the components swap places, and writing into q
        // directly would overwrite values still needed. The identity (1, 0, 0, 0) becomes (0, 0,
        // 0, 1), a half turn about Z that points the tool's X axis the other way.
        const double turned[4] = {q[3], negated(q[2]), negated(q[1]), q[0]};
        std::copy(std::begin(turned), std::end(turned), q);
    }
    // A quaternion and its negative describe the same rotation, so this settles the sign without
    // turning the tool.
    if (q[0] < 0) {
        for (double& component : q)
            component = negated(component);
    }
    int configuration[CINIFile::kRobConfCount];
    robtarget.GetRobConf().GetValues(configuration[0], configuration[1], configuration[2], configuration[3]);
    for (int index = 0; index < CINIFile::kRobConfCount; ++index) {
        if (m_IniFile.IsRobConfMirrored(index))
            configuration[index] = MirrorConfigurationValue(configuration[index]);
    }
    CLomarOrient rot = robtarget.GetRot();
    rot.SetQuaternionValues(q);
    CLomarConfData robconf = robtarget.GetRobConf();
    robconf.SetComponents(CLomarNum(configuration[0]), CLomarNum(configuration[1]), CLomarNum(configuration[2]),
                          CLomarNum(configuration[3]));
    robtarget.SetTransValues(x, y, z);
    robtarget.SetRot(rot);
    robtarget.SetRobConf(robconf);
}

void CRobtarget_Mirror::ModifyMove(CInventorLomarDocument& document, CLomar_Program& program, CLomar_Move& movement)
{
    const int axis = NormalAxis();
    ModifyPaintEvents(document, program, movement, [this, axis](CLomarEventData& event) {
        // Returning false keeps the event's value from being written back, as a position along
        // another axis is not affected by the reflection.
        if (axis < 0 || event.GetEventAxis().GetInt() != axis)
            return false;
        event.SetEventPos(CLomarNum(2 * m_dOffset - event.GetEventPos().GetValue()));
        return true;
    });
}

} // namespace kelvane
