#include "Shared/LomarModel/CLomarParameters.h"

#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kelvane {

namespace {

enum class TokenMode { Positional, OptionalName, OptionalValue };

// A length below 255 takes one byte; a longer one a mark and four bytes.
constexpr unsigned char kLongLength = 255;
using LongLength = std::uint32_t;
constexpr std::size_t kPackedReserve = 4;
constexpr std::size_t kNoToken = std::string::npos;

std::string LengthBytes(std::size_t length)
{
    if (length < kLongLength)
        return std::string(1, static_cast<char>(length));
    const auto value = static_cast<LongLength>(length);
    std::string bytes(1 + sizeof value, static_cast<char>(kLongLength));
    std::memcpy(bytes.data() + 1, &value, sizeof value);
    return bytes;
}

// The length written at the place, and the place behind it.
std::pair<std::size_t, std::size_t> ReadLength(const std::string& packed, std::size_t place)
{
    const auto first = static_cast<unsigned char>(packed[place]);
    if (first != kLongLength)
        return {first, place + 1};
    LongLength value = 0;
    std::memcpy(&value, packed.data() + place + 1, sizeof value);
    return {value, place + 1 + sizeof value};
}

// Characters that are part of a token outside strings and parentheses and change nothing of the reading: at the
// top level of the arguments, and inside brackets, where commas, backslashes and colons belong to the value too.
constexpr std::array<bool, 256> PlainCharacters(std::string_view special)
{
    std::array<bool, 256> plain{};
    plain.fill(true);
    for (const char character : special)
        plain[static_cast<unsigned char>(character)] = false;
    return plain;
}

constexpr std::array<bool, 256> kPlainCharacters = PlainCharacters(" \t,\\:\"()[]");
constexpr std::array<bool, 256> kPlainInBrackets = PlainCharacters(" \t\"()[]");

bool BeginsWithBracket(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '[';
}

} // namespace

void CLomarParameters::AddOptionalName(const std::string& name)
{
    const std::size_t place = OpenToken(kNoToken);
    m_packed += name;
    EndSwitch(place);
}

void CLomarParameters::SetOptionalValue(int index, const std::string& value)
{
    const PackedOptional optional = OptionalAt(index);
    // Items read their arguments back through their setters: the same text changes nothing.
    if (Text(optional.valuePlace, optional.valueLength) != value)
        ReplaceText(optional.valuePlace, optional.valueLength, value);
}

std::ptrdiff_t CLomarParameters::ReplaceText(std::size_t place, std::size_t length, const std::string& text)
{
    const std::size_t lengthBytes = LengthBytes(length).size();
    const std::string entry = LengthBytes(text.size()) + text;
    m_packed.replace(place - lengthBytes, lengthBytes + length, entry);
    return static_cast<std::ptrdiff_t>(entry.size()) - static_cast<std::ptrdiff_t>(lengthBytes + length);
}

CLomarParameters::PackedOptional CLomarParameters::OptionalFrom(std::size_t place) const
{
    const auto [nameLength, namePlace] = ReadLength(m_packed, place);
    const auto [valueLength, valuePlace] = ReadLength(m_packed, namePlace + nameLength);
    const auto [slot, end] = ReadLength(m_packed, valuePlace + valueLength);
    return {place, namePlace, nameLength, valuePlace, valueLength, static_cast<int>(slot), end};
}

CLomarParameters::PackedOptional CLomarParameters::OptionalAt(int index) const
{
    std::size_t place = m_optionalStart;
    for (int skipped = 0; skipped < index; ++skipped)
        place = OptionalFrom(place).end;
    return OptionalFrom(place);
}

std::size_t CLomarParameters::StatementEnd(std::string_view text, std::size_t start)
{
    // From string to string rather than character by character: most lines hold none.
    for (std::size_t from = start; from < text.size();) {
        const std::size_t semicolon = text.find(';', from);
        const std::size_t quote = text.find('"', from);
        if (quote == std::string_view::npos || semicolon < quote)
            return semicolon;
        const std::size_t closing = text.find('"', quote + 1);
        if (closing == std::string_view::npos)
            return std::string_view::npos;
        from = closing + 1;
    }
    return std::string_view::npos;
}

int CLomarParameters::Parse(std::string_view text, std::size_t start)
{
    RemoveAll();
    TokenMode mode = TokenMode::Positional;
    std::size_t token = kNoToken;
    int brackets = 0;
    int parentheses = 0;
    bool inString = false;
    bool unnamedOptional = false;
    bool closedUnopened = false;
    const auto flush = [&] {
        unnamedOptional = unnamedOptional || (mode == TokenMode::OptionalName && token == kNoToken);
        if (mode == TokenMode::OptionalValue)
            EndOptionalValue(token);
        else if (token != kNoToken && mode == TokenMode::Positional)
            EndPositional(token);
        else if (token != kNoToken)
            EndSwitch(token);
        token = kNoToken;
    };
    // The characters from index up to (not including) the place, as the argument being read writes them.
    const auto append = [&](std::size_t index, std::size_t upTo) {
        token = OpenToken(token);
        m_packed.append(text.data() + index, upTo - index);
    };
    const std::size_t end = std::min(StatementEnd(text, start), text.size());
    // The packed arguments take at most a length byte more than the text they come from, and a few more for
    // switches, which have no ":=" whose place their empty value's length takes.
    m_packed.reserve(end - std::min(start, end) + kPackedReserve);
    for (std::size_t index = start; index < end; ++index) {
        const char character = text[index];
        // Inside a string or a call's parentheses every character belongs to the argument as written; only a
        // quote, and outside strings a parenthesis, changes how the characters after it are read.
        if (inString || parentheses > 0) {
            const std::size_t turn = std::min(text.find_first_of(inString ? "\"" : "\"()", index), end);
            append(index, std::min(turn + 1, end));
            index = turn;
            if (turn == end)
                continue;
            if (text[turn] == '"')
                inString = !inString;
            else
                parentheses += text[turn] == '(' ? 1 : -1;
            continue;
        }
        const std::array<bool, 256>& plain = brackets > 0 ? kPlainInBrackets : kPlainCharacters;
        if (plain[static_cast<unsigned char>(character)]) {
            // Most of a line: names, numbers and the values of records are taken whole rather than character
            // by character.
            std::size_t runEnd = index + 1;
            while (runEnd < end && plain[static_cast<unsigned char>(text[runEnd])])
                ++runEnd;
            append(index, runEnd);
            index = runEnd - 1;
            continue;
        }
        if (kvtext::AsciiText::IsBlankOrTab(character))
            continue;
        if (character == ',' && brackets <= 0) {
            flush();
            mode = TokenMode::Positional;
        } else if (character == '\\' && brackets <= 0) {
            flush();
            mode = TokenMode::OptionalName;
        } else if (character == ':' && brackets <= 0) {
            if (index + 1 < end && text[index + 1] == '=')
                ++index;
            // ":=" belongs after the name of an optional argument only; anywhere else the line would be
            // written back as another one.
            unnamedOptional = unnamedOptional || mode != TokenMode::OptionalName || token == kNoToken;
            EndOptionalName(token, mode == TokenMode::OptionalValue);
            token = kNoToken;
            mode = TokenMode::OptionalValue;
        } else {
            if (character == '"')
                inString = true;
            else if (character == '(')
                ++parentheses;
            else if (character == '[')
                ++brackets;
            else if (character == ']')
                closedUnopened = closedUnopened || --brackets < 0;
            else if (character == ')')
                closedUnopened = true;
            append(index, index + 1);
        }
    }
    flush();
    // A line whose brackets, parentheses or strings do not close (or close what was not opened), or
    // with ":=" that does not follow an option's name, would be written back as another line.
    return brackets != 0 || parentheses != 0 || inString || unnamedOptional || closedUnopened ? kUnreadable : kRead;
}

std::size_t CLomarParameters::OpenToken(std::size_t tokenPlace)
{
    if (tokenPlace != kNoToken)
        return tokenPlace;
    m_packed += '\0';
    return m_packed.size() - 1;
}

void CLomarParameters::CloseToken(std::size_t tokenPlace)
{
    const std::size_t length = m_packed.size() - tokenPlace - 1;
    if (length < kLongLength)
        m_packed[tokenPlace] = static_cast<char>(length);
    else
        m_packed.replace(tokenPlace, 1, LengthBytes(length));
}

void CLomarParameters::EndPositional(std::size_t tokenPlace)
{
    CloseToken(tokenPlace);
    // Optional arguments read before it stay behind the positional ones.
    std::rotate(m_packed.begin() + m_optionalStart, m_packed.begin() + static_cast<std::ptrdiff_t>(tokenPlace),
                m_packed.end());
    m_optionalStart += static_cast<std::uint32_t>(m_packed.size() - tokenPlace);
    ++m_positionalCount;
}

void CLomarParameters::EndSwitch(std::size_t tokenPlace)
{
    CloseToken(tokenPlace);
    m_packed += LengthBytes(0);
    m_packed += LengthBytes(m_positionalCount);
    ++m_optionalCount;
}

void CLomarParameters::EndOptionalName(std::size_t tokenPlace, bool afterValue)
{
    if (afterValue) {
        // What was read as a value names another optional argument; the one before keeps an empty value.
        const std::string emptyValue = LengthBytes(0) + LengthBytes(m_positionalCount);
        if (tokenPlace == kNoToken) {
            m_packed += emptyValue;
        } else {
            m_packed.insert(tokenPlace, emptyValue);
            tokenPlace += emptyValue.size();
        }
    }
    CloseToken(OpenToken(tokenPlace));
    ++m_optionalCount;
}

void CLomarParameters::EndOptionalValue(std::size_t tokenPlace)
{
    CloseToken(OpenToken(tokenPlace));
    m_packed += LengthBytes(m_positionalCount);
}

void CLomarParameters::RemoveAll()
{
    m_packed.clear();
    m_optionalStart = 0;
    m_positionalCount = 0;
    m_optionalCount = 0;
}

std::pair<std::size_t, std::size_t> CLomarParameters::PositionalPlace(int index) const
{
    std::size_t place = 0;
    for (int skipped = 0;; ++skipped) {
        const auto [length, text] = ReadLength(m_packed, place);
        if (skipped == index)
            return {text, length};
        place = text + length;
    }
}

std::string CLomarParameters::GetPositional(int index) const
{
    return std::string(GetPositionalView(index));
}

std::string_view CLomarParameters::GetPositionalView(int index) const
{
    if (index < 0 || index >= GetPositionalCount())
        return {};
    const auto [place, length] = PositionalPlace(index);
    return Text(place, length);
}

void CLomarParameters::AddPositional(const std::string& text)
{
    const std::size_t place = OpenToken(kNoToken);
    m_packed += text;
    EndPositional(place);
}

int CLomarParameters::SetPositional(int index, const std::string& text)
{
    if (index < 0 || index >= GetPositionalCount())
        return -1;
    const auto [place, length] = PositionalPlace(index);
    if (Text(place, length) == text)
        return 0;
    const std::ptrdiff_t growth = ReplaceText(place, length, text);
    m_optionalStart = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(m_optionalStart) + growth);
    return 0;
}

int CLomarParameters::IsPositionalRecord(int index) const
{
    return BeginsWithBracket(GetPositionalView(index)) ? 1 : 0;
}

std::string CLomarParameters::GetOptionalName(int index) const
{
    if (index < 0 || index >= GetOptionalCount())
        return {};
    const PackedOptional optional = OptionalAt(index);
    return std::string(Text(optional.namePlace, optional.nameLength));
}

std::string CLomarParameters::GetOptionalValue(int index) const
{
    if (index < 0 || index >= GetOptionalCount())
        return {};
    const PackedOptional optional = OptionalAt(index);
    return std::string(Text(optional.valuePlace, optional.valueLength));
}

int CLomarParameters::GetOptionalSlot(int index) const
{
    return index >= 0 && index < GetOptionalCount() ? OptionalAt(index).slot : -1;
}

int CLomarParameters::FindOptional(std::string_view name) const
{
    std::size_t place = m_optionalStart;
    for (int index = 0; index < GetOptionalCount(); ++index) {
        const PackedOptional optional = OptionalFrom(place);
        if (kvtext::AsciiText::EqualNoCase(Text(optional.namePlace, optional.nameLength), name))
            return index;
        place = optional.end;
    }
    return -1;
}

std::string CLomarParameters::GetOptional(std::string_view name) const
{
    return std::string(GetOptionalView(name));
}

std::string_view CLomarParameters::GetOptionalView(std::string_view name) const
{
    const int index = FindOptional(name);
    if (index < 0)
        return {};
    const PackedOptional optional = OptionalAt(index);
    return optional.valueLength == 0 ? name : Text(optional.valuePlace, optional.valueLength);
}

int CLomarParameters::IsOptionalRecord(std::string_view name) const
{
    const int index = FindOptional(name);
    if (index < 0)
        return 0;
    const PackedOptional optional = OptionalAt(index);
    return BeginsWithBracket(Text(optional.valuePlace, optional.valueLength)) ? 1 : 0;
}

int CLomarParameters::SetOptional(const std::string& name, const std::string& value)
{
    const int index = FindOptional(name);
    if (value.empty()) {
        if (index >= 0) {
            const PackedOptional optional = OptionalAt(index);
            m_packed.erase(optional.start, optional.end - optional.start);
            --m_optionalCount;
        }
        return 0;
    }
    if (index >= 0) {
        SetOptionalValue(index, value);
        return 0;
    }
    AddOptionalName(name);
    SetOptionalValue(GetOptionalCount() - 1, value);
    return 0;
}

} // namespace kelvane
