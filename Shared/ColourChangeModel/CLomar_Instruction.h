#pragma once
// The base of every instruction item: recognises its instruction name at a word start of a line and
// splits the rest of the line into its arguments.

#include "Shared/ColourChangeModel/CLomarParameters.h"
#include "Shared/ColourChangeModel/CLomar_Item.h"

namespace kvcolourchange {

class CLomar_Instruction : public CLomar_Item {
public:
    // Results of ParseString.
    static constexpr int parsed = 0;
    static constexpr int notThisInstruction = -1;
    static constexpr int wrongArgumentCount = -3;
    // The instruction name that is taken from the line itself.
    static constexpr char16_t nameFromLine[] = u"~";

    std::u16string GetName() const override { return std::u16string(m_instructionName); }
    virtual std::u16string Format() = 0;
    // 0, notThisInstruction or wrongArgumentCount; the arguments of the last call stay filled.
    virtual int ParseString(std::u16string_view line);

    const CLomarParameters& GetArguments() const { return m_arguments; }

protected:
    // instructionName must outlive the object: a constant of the concrete class.
    CLomar_Instruction(int type, std::u16string_view instructionName, int positionalCount);

    CLomarParameters m_arguments;
    // A constant of the concrete class, or m_nameFromLine.
    std::u16string_view m_instructionName;
    // -1 for any number.
    int m_positionalCount;

private:
    std::u16string m_nameFromLine;
    // Where the instruction name starts in the line, npos when it does not stand there as a word.
    std::size_t findInstructionName(std::u16string_view line);
};

} // namespace kvcolourchange
