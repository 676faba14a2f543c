/*
 * Gives the value types their shared name, type name and undefined flag, and a generic way to
 * format and parse values made of components. Name and components sit in a block that is allocated
 * on first need, so readers must allow for its absence. Derived types replace Format and Parse
 * with their own, and ParseText reaches whichever Parse applies.
 */
#include "Shared/LomarModel/CLomarDataType.h"

#include "Shared/LomarModel/CLomarRecord.h"
#include "Shared/LomarModel/CLomarText.h"

#include <utility>

namespace kelvane {

CLomarDataType::CLomarDataType() = default;
CLomarDataType::~CLomarDataType() = default;

// The extras stay behind: a copy starts with neither name nor components.
CLomarDataType::CLomarDataType(const CLomarDataType& other)
    : m_typeName(other.m_typeName), m_undefined(other.m_undefined)
{
}

// The target keeps its own type name, name and components; a derived type that wants the name to
// follow must copy it itself.
CLomarDataType& CLomarDataType::operator=(const CLomarDataType& other)
{
    m_undefined = other.m_undefined;
    return *this;
}

const std::string& CLomarDataType::GetName() const
{
    static const std::string kNoName;
    return m_extras ? m_extras->name : kNoName;
}

void CLomarDataType::SetName(const std::string& name)
{
    // An empty name needs no block, but if one exists the call must go through to clear the old
    // name.
    if (m_extras || !name.empty())
        GetExtras().name = name;
}

void CLomarDataType::AddComponent(std::unique_ptr<CLomarDataType> component)
{
    // Takes ownership. The order of adding is the order in the text, and the pointer must not be
    // null, as Format and Parse call through it unchecked.
    GetExtras().components.push_back(std::move(component));
}

CLomarDataType::Extras& CLomarDataType::GetExtras()
{
    if (!m_extras)
        m_extras = std::make_unique<Extras>();
    return *m_extras;
}

std::string CLomarDataType::Format() const
{
    if (GetComponentCount() == 0)
        return {};
    // A single component stands for the whole value, so its text is used without a record around
    // it; Parse mirrors this.
    if (GetComponentCount() == 1)
        return m_extras->components.front()->Format();
    std::vector<const CLomarDataType*> components;
    for (const auto& component : m_extras->components)
        components.push_back(component.get());
    return CLomarRecord::Format(components);
}

bool CLomarDataType::Parse(const CLomarText& text, int& line, int& column)
{
    if (GetComponentCount() == 0)
        return false;
    if (GetComponentCount() == 1)
        return m_extras->components.front()->Parse(text, line, column);
    // The generic reader fills its components directly, so a failed read may leave some changed.
    std::vector<CLomarDataType*> components;
    for (const auto& component : m_extras->components)
        components.push_back(component.get());
    return CLomarRecord::Read(text, line, column, components);
}

bool CLomarDataType::ParseText(std::string_view text)
{
    CLomarText lines;
    lines.Add(std::string(text));
    int line = 0;
    int column = 0;
    // The end position is dropped: true means that a value was read from the start, whatever text
    // comes after it.
    return Parse(lines, line, column);
}

} // namespace kelvane
