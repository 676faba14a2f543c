#pragma once
// One instruction of the instruction catalogue: its name and the template text inserted into programs.

#include <string>

namespace kelvane {

class CLomarInstructionsInstruction {
public:
    CLomarInstructionsInstruction() = default;
    CLomarInstructionsInstruction(std::u16string name, std::u16string text)
        : m_strName(std::move(name)), m_strText(std::move(text))
    {
    }
    virtual ~CLomarInstructionsInstruction() = default;

    const std::u16string& GetName() const { return m_strName; }
    const std::u16string& GetText() const { return m_strText; }

private:
    std::u16string m_strName;
    std::u16string m_strText;
};

} // namespace kelvane
