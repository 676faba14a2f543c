// Any program text goes through the controller's syntax check without a crash, a leak or undefined behaviour,
// within a time that grows with its length alone; blanks added at the ends of its lines (of its plain text, in an
// enciphered file) change neither the verdict nor a line of the compile log.

#include "Platform/Testing/BuildFolders.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"

#include "SyntaxChecker/pgmcomtt.h"
#include "SyntaxChecker/pgmfile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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
                fs::create_symlink(fs::path(testing_support::BuildFolders::programFolder()) / name, m_path / name);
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

// The same text with a blank before each line end that does not follow a carriage return. The checker reads
// the file in text mode, so "\r\r\n" reaches the lexer as CR LF, which is white space, but "\r \r\n" as a
// lone CR, which the controller takes for an unknown token: a blank there would change the program, not pad it.
std::string withBlanksAtLineEnds(const std::string& text)
{
    std::string padded;
    padded.reserve(text.size() * 2);
    for (std::size_t index = 0; index < text.size(); ++index) {
        const bool afterCarriageReturn = index > 0 && text[index - 1] == '\r';
        const bool lineEnd = text[index] == '\n' && !afterCarriageReturn;
        const bool crlf = text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n' &&
                          !afterCarriageReturn;
        if (lineEnd || crlf)
            padded += ' ';
        padded += text[index];
    }
    return padded;
}

struct Verdict {
    int status;
    std::string log;
    bool operator==(const Verdict&) const = default;
};

// The file checked; an enciphered file's key comes from its name, so every text is written to this one.
fs::path programFile(const std::string& text)
{
    const fs::path program = programPath() / "fuzz.prg";
    std::ofstream(program, std::ios::binary) << text;
    return program;
}

bool isEnciphered(const std::string& text)
{
    const int marker = text.empty() ? -1 : static_cast<unsigned char>(text[0]);
    return marker == vq7::PGM_FILE_MARKER_NAMEKEY || marker == vq7::PGM_FILE_MARKER_STOREDKEY;
}

// An enciphered file padded in its plain text and enciphered again with the key its header gives: blanks put
// into its ciphertext would decipher to another program.
std::string withBlanksAtPlainLineEnds(const std::string& text)
{
    vq7::PGM_FSTREAM reading{};
    if (vq7::pgm_file_open_read(programFile(text).c_str(), &reading) == nullptr)
        return text;
    vq7::PGM_FSTREAM writing = reading;
    std::string plain(text.size(), '\0');
    plain.resize(vq7::pgm_file_read(nullptr, plain.data(), 1, plain.size(), &reading));
    std::fclose(reading.file);
    std::string padded = withBlanksAtLineEnds(plain);
    for (char& c : padded)
        c = static_cast<char>(vq7::pgm_key_encode(&writing, static_cast<unsigned char>(c)));
    const std::size_t headerBytes = std::min<std::size_t>(text.size(), vq7::PGM_FILE_HEADER_BYTES);
    return text.substr(0, headerBytes) + padded;
}

Verdict check(const std::string& text)
{
    const fs::path program = programFile(text);
    SetProgramPath(programPath().c_str());
    const int status = CheckSyntax(program.c_str());
    std::ifstream log(programPath() / "Temp" / "pgmcpl1.log", std::ios::binary);
    return {status, std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>())};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A program file of the controller is a few hundred kilobytes at most; the check's time is what is tested.
    if (size > 64 * 1024)
        return 0;
    const kelvanefuzz::InputDeadline deadline(size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Verdict plain = check(text);
    const Verdict padded =
        check(isEnciphered(text) ? withBlanksAtPlainLineEnds(text) : withBlanksAtLineEnds(text));
    kelvanefuzz::require(padded == plain, "blanks at line ends change neither the verdict nor the log",
                         text + "\n-- log:\n" + plain.log + "\n-- padded log:\n" + padded.log);
    return 0;
}
