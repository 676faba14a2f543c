#pragma once
// Base of every instruction item: the keyword the class stands for and the number of positional
// arguments a line of it must have.

#include "Shared/LomarModel/CLomarParameters.h"
#include "Shared/LomarModel/CLomar_Item.h"

#include <initializer_list>
#include <memory>
#include <string_view>

namespace kelvane {

class CLomar_Instruction : public CLomar_Item {
public:
    // The keyword of a class that takes its keyword from the line.
    static constexpr std::string_view kKeywordFromLine = "~";

    // The instruction keyword (hides the item name, which instructions leave empty).
    virtual std::string GetName() const { return m_strInstruction; }
    // The line text without indentation and without the terminating ";": the class's fields, with the
    // optional arguments the class does not model written back where they stood.
    virtual std::string Format() const;
    // A LomarParseResult: kRead when the line is an instruction of this class. The concrete classes
    // read their fields after it.
    virtual int ParseString(const std::string& line);
    // The whole statement as the program text holds it: Format, the ";" and what followed it on the
    // line (a trailing comment), so that rewriting an edited instruction keeps the comment.
    std::string FormatStatement() const;
    std::string_view GetTrailingText() const { return m_pTrailing ? std::string_view(*m_pTrailing) : std::string_view(); }

    int GetArgumentCount() const { return m_nArgumentCount; }
    std::string GetArgument(int index) const { return m_Parameters.GetPositional(index); }
    std::string GetOptionalArgument(std::string_view name) const { return m_Parameters.GetOptional(name); }
    int SetOptionalArgument(const std::string& name, const std::string& value);
    const CLomarParameters& GetParameters() const { return m_Parameters; }
    // "\name:=value" and "\value" as a line writes them; nothing when the value is empty.
    static std::string FormatOptional(const std::string& name, const std::string& value);
    static std::string FormatSwitch(const std::string& value);
    // The keyword a class that takes its keyword from the line reads there: the first word, up to a blank, a
    // tab or a "\"; empty for a blank line.
    static std::string_view KeywordOfLine(std::string_view line);

protected:
    // -1 as argument count accepts any number of positional arguments; the keyword "~" takes the
    // keyword from the line.
    CLomar_Instruction(int type, const std::string& keyword, int argumentCount);
    CLomarParameters& Parameters() { return m_Parameters; }
    // The line text from the fields the class models.
    virtual std::string FormatFields() const { return m_strInstruction; }
    // Whether the class reads and writes the optional argument of that name itself.
    virtual bool IsModelledOptional(const std::string& name) const;
    static bool IsNameOneOf(const std::string& name, std::initializer_list<const char*> names);

private:
    int FindKeyword(const std::string& line, std::size_t& keywordEnd);

    CLomarParameters m_Parameters;
    std::string m_strInstruction;
    int m_nArgumentCount;
    bool m_keywordFromLine;
    // What followed the ";" on the line; most lines have nothing there and keep no text for it.
    std::unique_ptr<std::string> m_pTrailing;
};

} // namespace kelvane
