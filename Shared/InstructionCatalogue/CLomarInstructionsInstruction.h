#pragma once
// One instruction of the catalogue: its name and its descriptive text, both UTF-8.

#include <string>
#include <utility>

namespace kvshared {

class CLomarInstructionsInstruction {
public:
    CLomarInstructionsInstruction() = default;
    CLomarInstructionsInstruction(std::string name, std::string text) : m_strName(std::move(name)), m_strText(std::move(text)) {}
    virtual ~CLomarInstructionsInstruction() = default;

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    const std::string& GetText() const { return m_strText; }
    void SetText(const std::string& text) { m_strText = text; }

private:
    std::string m_strName;
    std::string m_strText;
};

} // namespace kvshared
