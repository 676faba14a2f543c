#pragma once
// The program file a run writes. Every line end is written as CR LF. The text goes in pieces to a
// temporary file, renamed into place when the run closes the file, so that a failed run leaves the old
// file as it was and the run never holds the whole text.

#include "Platform/Files/SafeSaveWriter.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace lomarop {

class ProgramOutput {
public:
    // Clears the failed state, then opens; opening while a file is open fails, and so does a path
    // whose folder cannot be written.
    bool Open(const char* path);
    // Saves what was written; false when saving failed.
    bool Close();

    void Write(std::string_view text);

private:
    static bool CanBeWritten(const std::filesystem::path& path);
    // Hands the text gathered so far to the temporary file, made by the first piece.
    void Flush();

    std::filesystem::path m_path;
    // What was written since the last piece went out, and room for that piece with CR LF line ends.
    std::string m_text;
    std::string m_lines;
    platform::SafeSaveWriter m_writer;
    bool m_open = false;
    bool m_failed = false;
    bool m_saveFailed = false;
};

} // namespace lomarop
