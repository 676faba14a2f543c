#pragma once
// The arguments of a paint instruction line: its positional data arguments, the \T time, the ten \E
// events and \WObj. A line is read into a fresh set and kept only when the whole line was read, so that a
// line that cannot be read leaves the instruction as it was.

#include "Shared/ObjectModel/DataArgument.h"

#include <array>
#include <span>
#include <string>

namespace torvocoatix {

class PaintArguments {
public:
    static constexpr int eventCount = 10;

    using DataArgument = kvshared::DataArgument;
    struct Positional {
        const char16_t* progId;
        const char16_t* typeName;
    };

    // Reads the positional tokens (as many as kinds) and the switches; false at the first argument that
    // cannot be read, an empty positional token or a \T value that is not a number.
    bool Read(std::span<const std::u16string> positional, std::span<const Positional> kinds,
              std::span<const std::u16string> switches, std::span<const std::u16string> values,
              TORVOLOMARLib::IItem* owner);

    // "\T:=<t>" when present, then "\E<n>:=<event>" for each event held.
    std::u16string TimeAndEventsText() const;
    // "\WObj:=<wobj>" when held.
    std::u16string WObjText() const;
    // The number (1..10) of the first event place that holds nothing, 0 when all are used.
    int FreeEventPlace() const;
    void Clear();

    std::array<DataArgument, 5> positional;
    std::array<DataArgument, eventCount> events;
    DataArgument wobj;
    int hasT = 0;
    double t = 0.0;

private:
    bool ReadSwitch(const std::u16string& name, const std::u16string& value, TORVOLOMARLib::IItem* owner);
};

} // namespace torvocoatix
