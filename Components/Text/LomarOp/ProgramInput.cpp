#include "Components/Text/LomarOp/ProgramInput.h"

namespace lomarop {

bool ProgramInput::Open(const char* path)
{
    m_failed = false;
    if (m_file.is_open() || path == nullptr) {
        m_failed = true;
        return false;
    }
    m_peeked.reset();
    m_file.clear();
    m_file.open(path, std::ios::binary);
    m_failed = !m_file.is_open();
    return !m_failed;
}

bool ProgramInput::Close()
{
    if (!m_file.is_open())
        return true;
    const bool readFailed = m_file.bad();
    m_file.close();
    m_file.clear();
    m_peeked.reset();
    m_failed = false;
    return !readFailed;
}

int ProgramInput::ReadTranslated()
{
    if (!m_file.is_open())
        return kEnd;
    const int character = m_file.get();
    if (character == std::char_traits<char>::eof())
        return kEnd;
    if (character == '\r' && m_file.peek() == '\n') {
        m_file.get();
        return '\n';
    }
    return character;
}

int ProgramInput::Get()
{
    if (m_peeked) {
        const int character = *m_peeked;
        m_peeked.reset();
        return character;
    }
    return ReadTranslated();
}

int ProgramInput::Peek()
{
    if (!m_peeked)
        m_peeked = ReadTranslated();
    return *m_peeked;
}

} // namespace lomarop
