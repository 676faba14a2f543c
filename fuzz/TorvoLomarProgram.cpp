// Any program file loads through the program object model without harm. A loaded program saved unedited keeps
// its bytes (but for its line ends) and loads again into the same tree, and every line an item writes reads back
// as an item that writes the same line. Making a program object is the dearest step of an input (it makes a
// sample of every data and instruction class), so each input makes one, and the saved file is loaded again into
// that object, as a reload does.

#include "fuzz/FuzzCheck.h"
#include "fuzz/RegisteredServers.h"

#include "Shared/Testing/RegisteredProgram.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace TORVOLOMARLib;
using testing_support::TemporaryFolder;

// The tree dump of the model's tests.
struct ProgramDump : torvolomartest::RegisteredProgram {
    using RegisteredProgram::dump;
};

struct Files {
    kelvanefuzz::RegisteredServers servers{"libTorvoEditor.so", "libTorvoLomar.so"};
    TemporaryFolder folder;
};

com::ComPtr<IProgram> madeProgram()
{
    com::ComPtr<IProgram> program;
    kelvanefuzz::require(com::InstanceCreation::create(u"TorvoLomar.Program", program) == S_OK,
                         "a program object is made");
    return program;
}

bool loads(IProgram& program, const std::filesystem::path& file)
{
    int result = -1;
    const HRESULT answer = program.Load(BSTR::fromUtf8(file.string()), &result);
    kelvanefuzz::require(answer == S_OK && (result == loadOk || result == loadFileError),
                         "a load answers with a load result");
    return result == loadOk;
}

// The lines the dump shows an item writing: between the first `: "` of a line and its last quote.
std::vector<std::string> writtenLines(const std::string& dump)
{
    std::vector<std::string> written;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find(": \"");
        if (start != std::string::npos)
            written.push_back(line.substr(start + 3, line.rfind('"') - start - 3));
    }
    return written;
}

// The line editor splits a file at each line feed, taking a carriage return before it with it; it writes the lines
// joined by CR LF. Those are the only bytes an unedited save may change.
std::string asSaved(const std::string& bytes)
{
    std::string saved;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        if (bytes[index] == '\n')
            saved += "\r\n";
        else if (bytes[index] != '\r' || index + 1 == bytes.size() || bytes[index + 1] != '\n')
            saved += bytes[index];
    }
    return saved;
}

void requireWrittenLinesReadBack(IProgram& program, const std::string& dump)
{
    for (const std::string& line : writtenLines(dump)) {
        com::ComPtr<IItem> item;
        kelvanefuzz::require(program.GetLineObject(BSTR::fromUtf8(line), item.put()) == S_OK && item,
                             "a written line reads as an item", line);
        BSTR again;
        const HRESULT written = item->GetAsLine(&again);
        kelvanefuzz::require(written == S_OK && again.toUtf8() == line,
                             "a written line reads back the same", line + "\n-- written again:\n" + again.toUtf8());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Files files;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = files.folder.write("program.mod", bytes);
    const com::ComPtr<IProgram> program = madeProgram();
    if (!loads(*program, file))
        return 0;
    const std::string dump = ProgramDump::dump(program.get());
    int result = -1;
    kelvanefuzz::require(program->Save(&result) == S_OK && result == saveOk, "a loaded program saves", bytes);
    kelvanefuzz::require(TemporaryFolder::read(file) == asSaved(bytes), "a program saved unedited keeps its bytes",
                         bytes + "\n-- saved:\n" + TemporaryFolder::read(file));
    kelvanefuzz::require(loads(*program, file) && ProgramDump::dump(program.get()) == dump,
                         "a saved program loads into the same tree",
                         bytes + "\n-- saved:\n" + TemporaryFolder::read(file) + "\n-- tree:\n" + dump);
    requireWrittenLinesReadBack(*program, dump);
    return 0;
}
