#pragma once
// Mirrors a routine's targets, brush-change triggers and paint events in the plane "XZ" (0) or "YZ" (1) at an
// offset along the plane's normal; the configuration values follow as LomarOp.ini says.

#include "Applications/Kelvane/scene/CINIFile.h"
#include "Applications/Kelvane/scene/CRobtarget_Modifier.h"

#include <filesystem>

namespace kelvane {

class CRobtarget_Mirror : public CRobtarget_Modifier {
public:
    static constexpr int kPlaneXZ = 0;
    static constexpr int kPlaneYZ = 1;

    // Loads the settings file of the user's settings folder (the Windows folder of the original).
    CRobtarget_Mirror();
    explicit CRobtarget_Mirror(const std::filesystem::path& settingsFile);

    void SetPlane(int plane, double offset);

    bool ModifySetBrush(CLomar_Instruction& instruction, CLomar_Program& program) override;
    void ModifyRobtarget(CLomarRobtarget& robtarget, const CLomar_Move& movement,
                         const CLomar_Program& program) override;
    void ModifyMove(CInventorLomarDocument& document, CLomar_Program& program, CLomar_Move& movement) override;

    // r - 4 * (r / 2) of the remainder r of the value by 4, both divisions truncating toward zero.
    static int MirrorConfigurationValue(int value);

    CINIFile m_IniFile;
    int m_nPlane = kPlaneXZ;
    double m_dOffset = 0.0;

private:
    // The axis (0 X, 1 Y) that the plane's normal runs along; -1 for no plane.
    int NormalAxis() const;
};

} // namespace kelvane
