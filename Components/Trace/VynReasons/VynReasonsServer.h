#pragma once
// The reasons server program: registration on -RegServer and -UnregServer, else serving Reasons and Language
// objects until 5 seconds after the last one has gone.

#include <filesystem>
#include <span>

namespace vynreasons {

class VynReasonsServer {
public:
    // The exit code of the program.
    static int main(std::span<char* const> arguments);

private:
    static int serve(const std::filesystem::path& program);
};

} // namespace vynreasons
