/*
 * Keeps a robtarget declaration in two forms, a parsed value and the text held through the base
 * class, and carries changes between them. New text is stored only after the value has accepted
 * it; edits made to the value reach the text only when UpdateValueText is called.
 */
#include "Shared/LomarModel/CLomar_Robtarget.h"

#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

namespace {

const std::string kNewStorage = "CONST";
const std::string kTypeName = "robtarget";

} // namespace

CLomar_Robtarget::CLomar_Robtarget() : CLomar_Data(LomarItemType::kRobtarget)
{
    SetLocal(true);
    SetStorage(kNewStorage);
    SetTypeName(kTypeName);
}

std::string CLomar_Robtarget::NewDeclarationText(const std::string& name, const std::string& valueText)
{
    // These words must agree with what the constructor sets, because FromNewDeclarationText builds
    // its object without parsing this text.
    return "LOCAL " + kNewStorage + " " + kTypeName + " " + name + ":=" + valueText;
}

std::unique_ptr<CLomar_Robtarget> CLomar_Robtarget::FromNewDeclarationText(const std::string& name,
                                                                          const std::string& valueText)
{
    auto declaration = std::make_unique<CLomar_Robtarget>();
    if (!declaration->m_value.ReadWritten(valueText))
        return nullptr;
    declaration->SetName(name);
    declaration->m_value.SetName(name);
    declaration->StoreValueText(valueText);
    return declaration;
}

int CLomar_Robtarget::ParseString(const std::string& line)
{
    return ParseTypedString(line, m_value);
}

void CLomar_Robtarget::UpdateValueText()
{
    // Carries a rename of the declaration into the value before it is formatted.
    m_value.SetName(GetName());
    StoreValueText(m_value.Format());
}

int CLomar_Robtarget::SetValueText(const std::string& text)
{
    if (!m_value.ParseText(text))
        return 0;
    StoreValueText(text);
    return 1;
}

} // namespace kelvane
