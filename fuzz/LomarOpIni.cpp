// Any LomarOp.ini, as the operations library and the main program's robtarget mirror read it: the flags read
// from it, written as the library writes a new file, read back as the same flags, within a time that grows with
// the file's length alone.

#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/LomarOp/MirrorConfiguration.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The library writes a file of a few hundred bytes; one of kilobytes shows every shape of key and value.
    if (size > 64 * 1024)
        return 0;
    const kelvanefuzz::InputDeadline deadline(size);
    static const testing_support::TemporaryFolder folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    lomarop::MirrorConfiguration read;
    read.LoadMirrorConfiguration(folder.write("LomarOp.ini", bytes));
    const std::string written = read.FileText();
    lomarop::MirrorConfiguration reread;
    reread.LoadMirrorConfiguration(folder.write("written.ini", written));
    kelvanefuzz::require(reread.FileText() == written, "the flags read are written and read back the same",
                         bytes + "\n-- written:\n" + written + "\n-- read back:\n" + reread.FileText());
    return 0;
}
