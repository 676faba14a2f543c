#pragma once
// The program file a run writes. Every line end is written as CR LF. The text is saved when the run
// closes the file, through a temporary file renamed into place, so that a failed run leaves the old
// file as it was.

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
    // Room for that many bytes, so that the text is not moved as it grows.
    void Reserve(std::size_t size) { m_text.reserve(size); }

private:
    static bool CanBeWritten(const std::filesystem::path& path);

    std::filesystem::path m_path;
    std::string m_text;
    bool m_open = false;
    bool m_failed = false;
};

} // namespace lomarop
