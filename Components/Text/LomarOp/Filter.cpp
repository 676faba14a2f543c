/*
 * Decides which values of a program a run may change. The include and exclude calls only add to
 * the flags, number ranges and name sets until Clear resets them, so their order does not matter.
 * Passes then combines them: one flag settles an inline value, while a declaration is judged
 * either as an autoname by its number or as an ordinary name, and the exclude list has the last
 * word on both.
 */
#include "Components/Text/LomarOp/Filter.h"

#include "Components/Text/LomarOp/StatementText.h"
#include "Shared/ProgramText/AsciiText.h"

#include <climits>

namespace lomarop {

namespace {

// Decimal digits from position on (none gives 0), saturating at the largest int.
int ReadNumber(std::string_view text, std::size_t& position)
{
    // The limit is applied after each digit, so the product stays far inside a long long however
    // many digits follow.
    long long number = 0;
    for (; position < text.size() && kvtext::AsciiText::IsDigit(text[position]); ++position)
        number = std::min<long long>(number * 10 + (text[position] - '0'), INT_MAX);
    return static_cast<int>(number);
}

int AutonameNumber(std::string_view name)
{
    std::size_t position = 1;
    return ReadNumber(name, position);
}

bool StartsNumber(char character)
{
    return character == 'p' || character == 'P';
}

} // namespace

void Filter::Clear()
{
    *this = Filter();
}

bool Filter::IsAutoname(std::string_view name)
{
    if (name.empty() || name[0] != 'p')
        return false;
    for (std::size_t index = 1; index < name.size(); ++index)
        if (!kvtext::AsciiText::IsDigit(name[index]))
            return false;
    return true;
}

void Filter::IncludeAutonames(std::string_view ranges)
{
    // In "p10-p50, p70" the first p reads 10, the dash leads to AfterDash and the next p stores
    // (10, 50). The 70 is still pending when the text ends and is stored as (70, 70) below the
    // loop.
    enum class State { Idle, AfterNumber, AfterDash };
    State state = State::Idle;
    int from = 0;
    std::size_t position = 0;
    while (position < ranges.size()) {
        const char character = ranges[position];
        // A second p ends the pending number as a range of one. The position stays put, so the
        // same p is read again in Idle as the start of the next range.
        if (state == State::AfterNumber && StartsNumber(character)) {
            m_autonameRanges.emplace_back(from, from);
            state = State::Idle;
            continue;
        }
        ++position;
        if (state == State::Idle && StartsNumber(character)) {
            from = ReadNumber(ranges, position);
            state = State::AfterNumber;
        } else if (state == State::AfterNumber && character == '-') {
            state = State::AfterDash;
        } else if (state == State::AfterDash && StartsNumber(character)) {
            m_autonameRanges.emplace_back(from, ReadNumber(ranges, position));
            state = State::Idle;
        }
    }
    // A text that ends after the dash leaves the range open: "p10-" gives (10, INT_MAX).
    if (state == State::AfterNumber)
        m_autonameRanges.emplace_back(from, from);
    else if (state == State::AfterDash)
        m_autonameRanges.emplace_back(from, INT_MAX);
}

void Filter::IncludeNames(std::string_view names)
{
    for (std::string& word : StatementText::Words(names))
        m_includeNames.insert(std::move(word));
}

void Filter::ExcludeNames(std::string_view names)
{
    for (std::string& word : StatementText::Words(names))
        m_excludeNames.insert(std::move(word));
}

bool Filter::PassesAutoname(std::string_view name) const
{
    if (m_includeAllAutonamed == 1)
        return true;
    // A bare "p" also counts as an autoname and has the number 0, so only a range that starts at 0
    // lets it through.
    const int number = AutonameNumber(name);
    for (const auto& [first, last] : m_autonameRanges)
        if (first <= number && number <= last)
            return true;
    return false;
}

bool Filter::Passes(int kind, int storage, std::string_view type, std::string_view name) const
{
    if (kind == kInlineValue)
        return m_includeImmediate == 1;
    // The include list is not consulted for an autoname: "p10" passes by a range or the autoname
    // flag only.
    const bool included = IsAutoname(name) ? PassesAutoname(name)
                                           : m_includeAllNamed == 1 || m_includeNames.contains(name);
    return included && !m_excludeNames.contains(name);
}

} // namespace lomarop
