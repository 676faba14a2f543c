#pragma once
// The program file a run reads, one character at a time, with a CR LF read as one line feed. The
// file is read whole when it is opened.

#include <string>
#include <string_view>

namespace lomarop {

class ProgramInput {
public:
    static constexpr int kEnd = -1;

    // Clears the failed state, then opens and reads the file; opening while a file is open fails.
    bool Open(const char* path);
    // False when reading the file failed.
    bool Close();
    bool HasFailed() const { return m_failed; }

    int Get() { return m_position < m_text.size() ? static_cast<unsigned char>(m_text[m_position++]) : kEnd; }
    int Peek() const { return m_position < m_text.size() ? static_cast<unsigned char>(m_text[m_position]) : kEnd; }
    // Gives back the one character just read with Get.
    void Unget(int) { --m_position; }
    // The length of the text read, line ends joined.
    std::size_t Size() const { return m_text.size(); }
    // What is left to read, and moving on over part of it.
    std::string_view Rest() const { return std::string_view(m_text).substr(m_position); }
    void Skip(std::size_t count) { m_position += count; }

private:
    std::string m_text;
    std::size_t m_position = 0;
    bool m_open = false;
    bool m_failed = false;
    bool m_readFailed = false;
};

} // namespace lomarop
