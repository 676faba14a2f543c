/*
 * Changes both owner and group of an entry to the one fixed id, which takes effective user id 0.
 */
#include "Platform/Testing/AnotherUser.h"

#include <unistd.h>

namespace testing_support {

bool AnotherUser::canBeSimulated()
{
    return ::geteuid() == 0;
}

bool AnotherUser::give(const std::filesystem::path& path)
{
    return ::lchown(path.c_str(), id, id) == 0;
}

} // namespace testing_support
