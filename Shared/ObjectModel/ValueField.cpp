/*
 * Turns a bracketed value text into typed variables. readValueText strips the text if asked,
 * checks the outer brackets, then cuts out one component per field in order. Each field converts
 * its component according to its kind, through ValueText or a nested data object.
 */
#include "Shared/ObjectModel/ValueField.h"

#include "Shared/ObjectModel/ValueText.h"

namespace kvshared {

namespace {

bool readRecord(TORVOLOMARLib::IData& component, const std::u16string& text)
{
    int result = TORVOLOMARLib::parseNotOk;
    // The call can succeed and still report a bad text, so both are checked; a result left
    // unwritten counts as failure.
    return SUCCEEDED(component.ParseValues(BSTR(text), &result)) && result == TORVOLOMARLib::parseOk;
}

bool isQuoted(const std::u16string& text) { return text.size() >= 2 && text.front() == u'"' && text.back() == u'"'; }

} // namespace

bool ValueField::read(const std::u16string& component) const
{
    // The casts rely on the factory functions, which pair each kind with its pointer type.
    switch (m_kind) {
    case Kind::number:
        return ValueText::readNumber(component, *static_cast<double*>(m_target));
    case Kind::shortNumber:
        return ValueText::readShort(component, *static_cast<SHORT*>(m_target));
    case Kind::flag:
        return ValueText::readFlag(component, *static_cast<int*>(m_target));
    case Kind::record:
        return readRecord(*static_cast<TORVOLOMARLib::IData*>(m_target), component);
    case Kind::quotedText:
        if (!isQuoted(component))
            return false;
        *static_cast<std::u16string*>(m_target) = component;
        return true;
    }
    return false;
}

TORVOLOMARLib::enumParseResults ValueField::readValueText(std::u16string& text, bool hasTypeWord,
                                                          const ValueRules& rules,
                                                          std::initializer_list<ValueField> fields)
{
    using TORVOLOMARLib::parseNotOk;
    if (rules.strips && !ValueText::StripValue(text, hasTypeWord))
        return parseNotOk;
    if (text.size() < rules.minimumLength || text.empty() || text.front() != u'[' || text.back() != u']')
        return parseNotOk;
    std::size_t position = 1;
    std::u16string component;
    std::size_t remaining = fields.size();
    for (const ValueField& field : fields) {
        // Only the last component may end at ']', so the count must match: "[1,2]" read into three
        // fields fails at the 2, into one field at the 1.
        const char16_t terminator = --remaining == 0 ? u']' : u',';
        // A return of 1 leaves position on an existing character, so text[position] is evaluated
        // only then.
        if (ValueText::GetNextValue(text, position, component) != 1 || text[position] != terminator)
            return parseNotOk;
        ++position;
        if (!field.read(component))
            return parseNotOk;
    }
    return TORVOLOMARLib::parseOk;
}

} // namespace kvshared
