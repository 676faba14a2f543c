#pragma once
// The program file a run reads, one character at a time, with a CR LF read as one line feed.

#include <fstream>
#include <optional>
#include <string>

namespace lomarop {

class ProgramInput {
public:
    static constexpr int kEnd = -1;

    // Clears the failed state, then opens; opening while a file is open fails.
    bool Open(const char* path);
    // False when reading the file failed.
    bool Close();
    bool HasFailed() const { return m_failed; }

    int Get();
    int Peek();
    // Gives back the one character just read with Get.
    void Unget(int character) { m_peeked = character; }

private:
    int ReadTranslated();

    std::ifstream m_file;
    std::optional<int> m_peeked;
    bool m_failed = false;
};

} // namespace lomarop
