/*
 * Turns a stored pixel format into a process environment variable that the GL library reads, so
 * the variable has to be in place before GL starts.
 */
#include "Shared/SoftwareRendering/SoftwareRendering.h"

#include "Shared/Registry/CRegistry.h"

#include <cstdlib>
#include <string>

namespace kvshared {

bool SoftwareRendering::IsRequested()
{
    CRegistry<std::string> environment;
    // A key that cannot be opened and an empty value both count as no request.
    return environment.OpenForReading(HKEY_LOCAL_MACHINE, kEnvironmentKey)
           && !environment.GetValue(kPixelFormatValue).empty();
}

bool SoftwareRendering::ApplyToEnvironment()
{
    if (!IsRequested())
        return false;
    ::setenv(kSoftwareVariable, "1", 1);
    return true;
}

} // namespace kvshared
