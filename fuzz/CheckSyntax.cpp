// Any program text goes through the controller's syntax check without a crash, a leak or undefined behaviour.

#include "SyntaxChecker/pgmcomtt.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A program path with the message files and a Temp folder, made once per process and removed at its end.
class ProgramFolder {
public:
    ProgramFolder() : m_path(fs::temp_directory_path() / ("kelvane-fuzz-check-" + std::to_string(getpid())))
    {
        fs::create_directories(m_path / "Temp");
        for (const char* name : {"pgmbtn.eng", "rlb.eng"})
            if (!fs::exists(m_path / name))
                fs::create_symlink(fs::path(KELVANE_PROGRAM_FOLDER) / name, m_path / name);
    }
    ~ProgramFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path& programPath()
{
    static const ProgramFolder folder;
    return folder.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path program = programPath() / "fuzz.prg";
    std::ofstream(program, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    SetProgramPath(programPath().c_str());
    CheckSyntax(program.c_str());
    return 0;
}
