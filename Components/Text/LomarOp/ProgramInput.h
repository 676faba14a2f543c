#pragma once
// The program file a run reads, with a CR LF read as one line feed. The file is read in large pieces as the run
// moves on, so that a run never holds the whole text; the statement being read stays in the buffer from its start,
// so that its text is a view of the buffer rather than a copy, even where it runs on into the next piece.

#include <cstddef>
#include <memory>
#include <string_view>

namespace lomarop {

class ProgramInput {
public:
    static constexpr int kEnd = -1;

    ProgramInput() = default;
    ~ProgramInput();
    ProgramInput(const ProgramInput&) = delete;
    ProgramInput& operator=(const ProgramInput&) = delete;

    // Clears the failed state, then opens the file; opening while a file is open fails.
    bool Open(const char* path);
    // False when reading the file failed.
    bool Close();
    bool HasFailed() const { return m_failed; }

    int Get() { return m_position < m_end || More() ? static_cast<unsigned char>(m_text[m_position++]) : kEnd; }
    int Peek() { return m_position < m_end || More() ? static_cast<unsigned char>(m_text[m_position]) : kEnd; }
    // Gives back the one character just read with Get.
    void Unget() { --m_position; }
    // What is read and not yet taken; More() adds the next piece of the file to it. A view of it holds
    // until the next Get, Peek or More.
    std::string_view Rest() const { return std::string_view(m_text.get() + m_position, m_end - m_position); }
    void Skip(std::size_t count) { m_position += count; }
    // False at the end of the file, when Rest holds what it held.
    bool More();

    // The next character read starts a statement: from here on the buffer keeps what is taken.
    void StartStatement() { m_statementStart = m_position; }
    // What was taken since the statement started; a view that holds until the next Get, Peek or More.
    std::string_view Statement() const
    {
        return std::string_view(m_text.get() + m_statementStart, m_position - m_statementStart);
    }

private:
    // Drops what neither the statement nor Unget may still need, to make room for the next piece.
    void DropTaken();
    // Reads one piece onto the text; false at the end of the file or when reading failed.
    bool ReadPiece();

    int m_descriptor = -1;
    // The buffer, not a string: a string would clear each piece's room before the file is read into it.
    std::unique_ptr<char[]> m_text;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
    // Where the next character comes from, and the end of what may be read: a CR that ends the text read
    // so far waits there for the LF that may start the next piece.
    std::size_t m_position = 0;
    std::size_t m_end = 0;
    std::size_t m_statementStart = 0;
    bool m_open = false;
    bool m_failed = false;
    bool m_readFailed = false;
};

} // namespace lomarop
