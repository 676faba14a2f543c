#pragma once
// kvregsvr run on component libraries for a test, into the test's own registry store. Test programs register the
// same libraries into the same fresh store case after case, and each start of kvregsvr loads a library with all it
// links, some 40 ms of processor time, half of it in the kernel: a shell test program started it a thousand times.
// What a registration did to a store is kept for the process, and the same registration into a store of the same
// contents writes that result again instead of starting kvregsvr.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ComponentRegistration {
public:
    // As ChildProcess::run(arguments), where arguments[0] is kvregsvr's path and the rest its arguments.
    static std::optional<int> run(const std::vector<std::string>& arguments);

private:
    // The store's files by name, with their contents.
    using StoreFiles = std::map<std::string, std::string>;

    static std::optional<StoreFiles> readStore(const std::string& folder);
    static bool writeStore(const std::string& folder, const StoreFiles& before, const StoreFiles& after);
};

} // namespace testing_support
