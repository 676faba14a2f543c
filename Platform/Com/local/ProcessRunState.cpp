#include "Platform/Com/local/ProcessRunState.h"

#include <fstream>
#include <string>

namespace com {

bool ProcessRunState::isStopped(pid_t process)
{
    if (process <= 0)
        return false;
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state follows the command name, which may hold spaces and ends at the last ')'.
    const auto afterName = line.rfind(") ");
    if (afterName == std::string::npos || afterName + 2 >= line.size())
        return false;
    const char state = line[afterName + 2];
    return state == 'T' || state == 't';
}

} // namespace com
