#pragma once
// Start-up and decision of Kelvane Trouble Shooter: shows the dialog and stores or removes the generic pixel
// format that makes the main program render in software.

#include "Applications/Tools/KelvaneTroubleShooter/CMachineRegKey.h"
#include "Applications/Tools/KelvaneTroubleShooter/PixelFormatDescription.h"

#include <functional>
#include <vector>

namespace troubleshooter {

class CTroubleShooterApp {
public:
    using FormatSource = std::function<std::vector<PixelFormatDescription>()>;

    explicit CTroubleShooterApp(FormatSource formats);

    // Runs the dialog and applies the choice; the program ends afterwards.
    void InitInstance();

private:
    void applyChoice(bool disableAcceleration, const std::string& oldText) const;
    void reportFailure(LONG status) const;

    FormatSource m_formats;
    CMachineRegKey m_environment;
};

} // namespace troubleshooter
