#include "Components/Text/LomarOp/ProgramInput.h"

#include <fstream>
#include <sstream>

namespace lomarop {

namespace {

// Every CR LF becomes one LF; a CR alone stays.
void JoinCrLf(std::string& text)
{
    std::size_t kept = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n')
            continue;
        text[kept++] = text[index];
    }
    text.resize(kept);
}

// Read in one piece when the size is known beforehand, else streamed (a pipe, a special file).
bool ReadWhole(std::ifstream& file, std::string& text)
{
    text.clear();
    const std::streamoff size = file.seekg(0, std::ios::end).tellg();
    file.seekg(0, std::ios::beg);
    if (size > 0 && file) {
        text.resize(static_cast<std::size_t>(size));
        file.read(text.data(), size);
        text.resize(static_cast<std::size_t>(file.gcount()));
    }
    file.clear();
    std::ostringstream rest;
    if (file.peek() != std::ifstream::traits_type::eof())
        rest << file.rdbuf();
    text += std::move(rest).str();
    return !file.bad();
}

} // namespace

bool ProgramInput::Open(const char* path)
{
    m_failed = false;
    if (m_open || path == nullptr) {
        m_failed = true;
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        m_failed = true;
        return false;
    }
    m_readFailed = !ReadWhole(file, m_text);
    JoinCrLf(m_text);
    m_position = 0;
    m_open = true;
    return true;
}

bool ProgramInput::Close()
{
    if (!m_open)
        return true;
    const bool readFailed = m_readFailed;
    m_text.clear();
    m_text.shrink_to_fit();
    m_position = 0;
    m_open = false;
    m_failed = false;
    m_readFailed = false;
    return !readFailed;
}

} // namespace lomarop
