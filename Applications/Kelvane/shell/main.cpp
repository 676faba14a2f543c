#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Applications/Kelvane/shell/CKelvaneCommandLineInfo.h"
#include "Platform/App/ApplicationDisplay.h"
#include "Platform/Ui/QtPromptService.h"
#include "Shared/SoftwareRendering/SoftwareRendering.h"

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    if (kelvane::CKelvaneCommandLineInfo::AsksForUsage({argv + std::min(argc, 1), argv + argc})) {
        std::fputs(kelvane::CKelvaneCommandLineInfo::Usage(), stdout);
        return 0;
    }
    // Made before the application and ended after it, so that its windows end while Qt is there.
    std::unique_ptr<QApplication> qt;
    kelvane::CKelvaneApp app;
    app.SetArguments({argv, argv + argc});
    if (!app.RegisterServer())
        return app.registrationDone() ? 0 : 1;
    // Read before Qt opens the display, since the GL library reads its variables when it is first loaded.
    kvshared::SoftwareRendering::ApplyToEnvironment();
    qt = platform::app::ApplicationDisplay::openOrExit(argc, argv);
    platform::QtPromptService prompts;
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    return app.Run();
}
