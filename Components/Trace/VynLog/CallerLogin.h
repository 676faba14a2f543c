#pragma once
// The login name of the process whose call is running, as the local-server layer reads it from the socket:
// what a client says of its user is not taken for an audit line.

#include <optional>
#include <string>
#include <sys/types.h>

namespace vynlog {

class CallerLogin {
public:
    // The user's login name, or its number when the user has no name; nothing when the caller is unknown.
    static std::optional<std::u16string> current();
    static std::u16string nameOf(uid_t user);
};

} // namespace vynlog
