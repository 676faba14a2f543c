/*
 * Turns one instruction line into a signal name, a value text, a delay and two switches, and
 * writes those fields back as a line. ParseString lets the base class split the line first and
 * sets the fields only when that succeeds, so a rejected line leaves them as they were. The delay
 * is held twice, as seconds and as whole milliseconds, and ParseString and SetTime must keep the
 * two in step.
 */
#include "Shared/ColourChangeModel/CLomar_SetTMSignal.h"

#include "Platform/Text/NumberText.h"
#include "Shared/ColourChangeModel/NumberFunctions.h"
#include "Shared/ColourChangeModel/LineText.h"

namespace kvcolourchange {

namespace {

constexpr char16_t instructionName[] = u"SetTMSignal";
constexpr int positionalCount = 3;

std::u16string_view withoutEnclosingQuotes(std::u16string_view name)
{
    if (!name.empty() && name.front() == u'"')
        name.remove_prefix(1);
    // Tested again because a lone quote is already used up by the first step.
    if (!name.empty() && name.back() == u'"')
        name.remove_suffix(1);
    return name;
}

} // namespace

CLomar_SetTMSignal::CLomar_SetTMSignal() : CLomar_Instruction(setTMSignalType, instructionName, positionalCount) {}

int CLomar_SetTMSignal::ParseString(std::u16string_view line)
{
    const int result = CLomar_Instruction::ParseString(line);
    if (result != parsed)
        return result;
    m_signalName = withoutEnclosingQuotes(LineText::trimmed(m_arguments.PositionalView(0)));
    m_value = m_arguments.PositionalView(1);
    // A delay that does not read is none, as on a line read for the first time: a line read again keeps
    // nothing of what it held before.
    double seconds = 0.0;
    const bool timed = LineText::parseNumber(m_arguments.PositionalView(2), seconds);
    // Stored unrounded: 0.0126 stays 0.0126 here, while the milliseconds become 13.
    m_time = timed ? seconds : 0.0;
    m_delayMilliseconds = timed ? RoundedMilliseconds(seconds) : 0;
    // A switch that is present answers with a text that is not empty, even without a value of its
    // own.
    m_wait = m_arguments.GetOptionalArgument(u"Wait").empty() ? 0 : 1;
    m_reset = m_arguments.GetOptionalArgument(u"Reset").empty() ? 0 : 1;
    return parsed;
}

std::u16string CLomar_SetTMSignal::Format()
{
    if (m_value.empty())
        m_value = u"0";
    std::u16string line(m_instructionName);
    line += u" \"";
    line += m_signalName;
    line += u"\",";
    line += m_value;
    line += u',';
    line += LineText::fromAscii(platform::NumberText::format("%G", m_time));
    if (m_wait != 0)
        line += u"\\Wait";
    if (m_reset != 0)
        line += u"\\Reset";
    return line;
}

std::u16string CLomar_SetTMSignal::GetSignalName() const
{
    return std::u16string(withoutEnclosingQuotes(m_signalName));
}

void CLomar_SetTMSignal::SetSignalName(std::u16string_view name)
{
    m_signalName = name;
    if (m_signalName.empty())
        return;
    // A quote at either end is doubled, because GetSignalName takes one off each end and must
    // return the name as it was given.
    if (m_signalName.front() == u'"')
        m_signalName.insert(m_signalName.begin(), u'"');
    if (m_signalName.back() == u'"')
        m_signalName.push_back(u'"');
}

bool CLomar_SetTMSignal::IsValueZero() const
{
    return m_value == u"0" || m_value == u"0.0";
}

double CLomar_SetTMSignal::GetTime() const
{
    return RoundedThousandths(m_time) / IntPower(10.0, 3);
}

void CLomar_SetTMSignal::SetTime(double seconds)
{
    // 0.0126 scales to 12.6, rounds to 13 and is kept as 0.013; 0.0004 rounds to 0.
    const double rounded = RoundedThousandths(seconds) / IntPower(10.0, 3);
    // Written as "not at least", so that not-a-number is stored as 0 too.
    if (!(rounded >= 0.001)) {
        m_time = 0.0;
        m_delayMilliseconds = 0;
        return;
    }
    m_time = rounded;
    m_delayMilliseconds = RoundedMilliseconds(seconds);
}

} // namespace kvcolourchange
