#pragma once
// One component of a value text and where it is read to: a number, a confdata number, a flag, a record
// (another data object reads it) or a quoted name. readValueText reads a whole value text into its fields.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include <initializer_list>
#include <string>

namespace kvshared {

// How a class reads its value texts.
struct ValueRules {
    // Blanks and tabs are removed from a value read from a declaration.
    bool strips = false;
    std::size_t minimumLength = 0;
};

class ValueField {
public:
    static ValueField number(double& field) { return ValueField(Kind::number, &field); }
    static ValueField shortNumber(SHORT& field) { return ValueField(Kind::shortNumber, &field); }
    static ValueField flag(int& field) { return ValueField(Kind::flag, &field); }
    // The component object reads its text and must report parseOk.
    static ValueField record(TORVOLOMARLib::IData* component) { return ValueField(Kind::record, component); }
    // Must begin and end with a double quote; kept whole, quotes included.
    static ValueField quotedText(std::u16string& field) { return ValueField(Kind::quotedText, &field); }

    bool read(const std::u16string& component) const;

    // Reads text (stripped in place as the rules say) into fields, in order: parseOk, or parseNotOk at the
    // first failure, with the fields read before it holding their new values and the rest their old ones.
    static TORVOLOMARLib::enumParseResults readValueText(std::u16string& text, bool hasTypeWord,
                                                         const ValueRules& rules,
                                                         std::initializer_list<ValueField> fields);

private:
    enum class Kind { number, shortNumber, flag, record, quotedText };

    ValueField(Kind kind, void* target) : m_kind(kind), m_target(target) {}

    Kind m_kind;
    void* m_target;
};

} // namespace kvshared
