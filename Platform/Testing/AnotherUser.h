#pragma once
// A user who is not the one the tests run as: a co-user who may write a shared folder, simulated by giving a
// file, link or folder to that user as it would have made it. Only the superuser may give one away; tests that
// need another user are skipped otherwise.

#include <filesystem>
#include <sys/types.h>

namespace testing_support {

class AnotherUser {
public:
    static constexpr uid_t id = 65534;

    static bool canBeSimulated();
    // The entry at path (a link itself, not what it names) becomes the other user's; false when it cannot.
    static bool give(const std::filesystem::path& path);
};

} // namespace testing_support
