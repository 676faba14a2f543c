/*
 * Turns the user id of the process behind the running call into text for an audit line: the login
 * name, or the number in digits.
 */
#include "Components/Trace/VynLog/CallerLogin.h"

#include "Platform/Com/local/CallContext.h"
#include "Platform/Text/CodePage.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace vynlog {

std::optional<std::u16string> CallerLogin::current()
{
    const std::optional<uid_t> user = com::CallContext::peerUser();
    if (!user)
        return std::nullopt;
    return nameOf(*user);
}

std::u16string CallerLogin::nameOf(uid_t user)
{
    long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to report; an entry too big for the buffer fails the
    // lookup and ends in the number.
    std::vector<char> buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return platform::CodePage::utf8ToUtf16(found->pw_name);
    const std::string number = std::to_string(user);
    return std::u16string(number.begin(), number.end());
}

} // namespace vynlog
