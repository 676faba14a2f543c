/*
 * Reads the split arguments of a paint line into data arguments, and writes the time, the events
 * and \WObj back as text. Read takes the positional tokens first, each with the progId of its
 * kind, then passes the switches one by one to ReadSwitch. The first failure ends the reading and
 * leaves what was read so far in the object, which is why callers need a fresh set for each line.
 * Events are numbered from 1 in names and results but stored from index 0.
 */
#include "Components/Process/TorvoCoatix/PaintArguments.h"

#include "Shared/ObjectModel/ItemName.h"
#include "Shared/ObjectModel/ValueText.h"

#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"

namespace torvocoatix {

namespace {

std::u16string eventName(int number)
{
    const std::string digits = std::to_string(number);
    return u"E" + std::u16string(digits.begin(), digits.end());
}

// The event number 1..10 of an option name, 0 for any other name. Only an upper-case E names an event.
int eventNumberOf(const std::u16string& name)
{
    if (name.empty() || name.front() != u'E')
        return 0;
    // Comparing with the names E1 to E10 keeps the result within the array: E0 and E11 match none
    // and give 0.
    for (int number = 1; number <= PaintArguments::eventCount; ++number) {
        if (kvshared::ItemName::equal(name, eventName(number)))
            return number;
    }
    return 0;
}

} // namespace

bool PaintArguments::Read(std::span<const std::u16string> tokens, std::span<const Positional> kinds,
                          std::span<const std::u16string> switches, std::span<const std::u16string> values,
                          TORVOLOMARLib::IItem* owner)
{
    // Equal sizes make tokens[i] valid for each kind, and the second test keeps i within the five
    // places of positional.
    if (tokens.size() != kinds.size() || kinds.size() > positional.size())
        return false;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (tokens[i].empty() || !positional[i].Parse(tokens[i], kinds[i].progId, owner))
            return false;
    }
    for (std::size_t i = 0; i < switches.size() && i < values.size(); ++i) {
        if (!ReadSwitch(switches[i], values[i], owner))
            return false;
    }
    return true;
}

bool PaintArguments::ReadSwitch(const std::u16string& name, const std::u16string& value, TORVOLOMARLib::IItem* owner)
{
    using kvshared::ItemName;
    // Zero makes the condition false, so number is 1..10 here and number - 1 is a valid index.
    if (const int number = eventNumberOf(name))
        return events[number - 1].Parse(value, u"TorvoCoatix.EventData", owner);
    if (ItemName::equal(name, u"WObj"))
        return wobj.Parse(value, u"TorvoLomar.WObjData", owner);
    if (ItemName::equal(name, u"T")) {
        hasT = 1;
        t = 1.0;
        // A bare \T counts as 1, so "v500\T" is written back as "v500\T:=1".
        if (value.empty())
            return true;
        double read = 0.0;
        if (platform::NumberText::scan(platform::CodePage::utf16ToAnsi(value).c_str(), "%lf", &read) != 1)
            return false;
        t = read;
        return true;
    }
    return true;
}

std::u16string PaintArguments::TimeAndEventsText() const
{
    std::u16string text;
    if (hasT)
        text += u"\\T:=" + kvshared::ValueText::number(t);
    // Events are written by rising number, and gaps stay: with only the second place used the text
    // is \E2, not \E1.
    for (int number = 1; number <= eventCount; ++number) {
        if (events[number - 1].IsSet())
            text += u"\\" + eventName(number) + u":=" + events[number - 1].Text();
    }
    return text;
}

std::u16string PaintArguments::WObjText() const { return wobj.IsSet() ? u"\\WObj:=" + wobj.Text() : u""; }

int PaintArguments::FreeEventPlace() const
{
    // Gaps are filled before the end: with E1 and E3 held the answer is 2.
    for (int number = 1; number <= eventCount; ++number) {
        if (!events[number - 1].IsSet())
            return number;
    }
    return 0;
}

void PaintArguments::Clear()
{
    for (DataArgument& argument : positional)
        argument.Clear();
    for (DataArgument& argument : events)
        argument.Clear();
    wobj.Clear();
}

} // namespace torvocoatix
