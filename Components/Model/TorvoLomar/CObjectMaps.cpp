/*
 * Builds two name tables by creating an object of each listed class and asking it for its own
 * name. Load starts with the built-in ProgIDs and goes on to the registry values, handing each to
 * a Register method that stores the ProgID with the reported name. Order in the vectors is the
 * only precedence there is, since lookups scan from the front and stop at the first match. Lookups
 * see nothing until Load has run.
 */
#include "Components/Model/TorvoLomar/CObjectMaps.h"

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"
#include "Shared/ObjectModel/ItemName.h"
#include "Shared/Registry/CRegistry.h"

#include "Platform/Com/InstanceCreation.h"

#include <array>

namespace torvolomar {

using namespace TORVOLOMARLib;
using kvshared::ItemName;

namespace {

constexpr std::array<const char16_t*, 13> builtInData{
    u"TorvoLomar.ConfData", u"TorvoLomar.ExtJoint", u"TorvoLomar.JointTarget", u"TorvoLomar.LoadData",
    u"TorvoLomar.Orient",   u"TorvoLomar.Pos",      u"TorvoLomar.Pose",        u"TorvoLomar.RobJoint",
    u"TorvoLomar.Robtarget", u"TorvoLomar.SpeedData", u"TorvoLomar.ToolData",  u"TorvoLomar.WObjData",
    u"TorvoLomar.ZoneData"};

constexpr std::array<const char16_t*, 15> builtInInstructions{
    u"TorvoLomar.AccSet",   u"TorvoLomar.ConfJ",  u"TorvoLomar.ConfL",  u"TorvoLomar.DropWObj", u"TorvoLomar.MoveAbsJ",
    u"TorvoLomar.MoveC",    u"TorvoLomar.MoveJ",  u"TorvoLomar.MoveL",  u"TorvoLomar.SingArea", u"TorvoLomar.TriggC",
    u"TorvoLomar.TriggJ",   u"TorvoLomar.TriggL", u"TorvoLomar.VelSet", u"TorvoLomar.WaitTime", u"TorvoLomar.WaitWObj"};

// The key path is built from these pieces, as the plug-in servers build it when they register.
constexpr char16_t softwareKey[] = u"SOFTWARE\\";
constexpr char16_t productKey[] = u"Qor\\Zidarudu\\Yx";

// The name the class reports through Interface, or empty when it cannot be created or asked.
template <typename Interface, typename Ask>
std::u16string reportedName(const std::u16string& text, Ask ask)
{
    // The object lives only for this question and is released on return; only its name is kept. A
    // class that cannot be created, or that fails the question, yields an empty name, and the
    // Register methods drop it without an error.
    com::ComPtr<Interface> object;
    if (FAILED(com::InstanceCreation::create(text.c_str(), object)) || !object)
        return {};
    BSTR name;
    if (FAILED(ask(object.get(), &name)))
        return {};
    return name.text();
}

// With acceptCatchAll, position decides between an exact name and "*". Given the entries MoveJ, *,
// Foo in that order, a search for Foo stops at *, while the same search without acceptCatchAll
// goes on to Foo.
const CObjectMaps::Entry* firstNamed(const std::vector<CObjectMaps::Entry>& entries, std::u16string_view name,
                                     bool acceptCatchAll)
{
    for (const CObjectMaps::Entry& entry : entries) {
        if (ItemName::equal(entry.name, name) || (acceptCatchAll && entry.name == u"*"))
            return &entry;
    }
    return nullptr;
}

} // namespace

void CObjectMaps::Load()
{
    // Clearing each table before it is filled lets Load run again without doubling entries.
    m_data.clear();
    for (const char16_t* progId : builtInData)
        RegisterDataObject(progId);
    loadRegistryEntries(u"\\TorvoLomar\\DataObjects", [this](const std::u16string& text) { RegisterDataObject(text); });
    m_instructions.clear();
    for (const char16_t* progId : builtInInstructions)
        RegisterInstructionObject(progId);
    loadRegistryEntries(u"\\TorvoLomar\\InstructionObjects",
                        [this](const std::u16string& text) { RegisterInstructionObject(text); });
}

template <typename Register>
void CObjectMaps::loadRegistryEntries(const char16_t* keyName, Register registerEntry)
{
    kvshared::CRegistry<std::u16string> registry;
    // keyName must bring its own leading backslash, because productKey ends without one.
    if (!registry.Open(HKEY_LOCAL_MACHINE, std::u16string(softwareKey) + productKey + keyName))
        return;
    const DWORD count = registry.GetValueCount();
    for (DWORD index = 0; index < count; ++index) {
        // The value's data is the ProgID; the value's name serves only to read it. Empty data is
        // skipped.
        const std::u16string text = registry.GetValue(registry.GetValueName(index));
        if (!text.empty())
            registerEntry(text);
    }
}

void CObjectMaps::RegisterDataObject(const std::u16string& text)
{
    std::u16string name = reportedName<IData>(text, [](IData* data, BSTR* name) { return data->get_TypeName(name); });
    if (!name.empty())
        m_data.push_back({text, std::move(name)});
}

void CObjectMaps::RegisterInstructionObject(const std::u16string& text)
{
    std::u16string name = reportedName<IInstruction>(
        text, [](IInstruction* instruction, BSTR* name) { return instruction->InstructionName(name); });
    if (!name.empty())
        m_instructions.push_back({text, std::move(name)});
}

// The pointer leads into a stored entry, so it holds only until Load next clears the tables.
const std::u16string* CObjectMaps::GetProgIdFor(std::u16string_view name) const
{
    if (name.empty())
        return nullptr;
    const Entry* entry = firstNamed(m_data, name, false);
    if (!entry)
        entry = firstNamed(m_instructions, name, false);
    return entry ? &entry->progId : nullptr;
}

const CObjectMaps::Entry* CObjectMaps::DataEntryFor(std::u16string_view typeName) const
{
    return firstNamed(m_data, typeName, false);
}

const CObjectMaps::Entry* CObjectMaps::InstructionEntryFor(std::u16string_view word) const
{
    return firstNamed(m_instructions, word, true);
}

} // namespace torvolomar
