// Evbrush's two conversions on any program file. Convert to SetBrush and then Convert to Event give each PaintL
// its events back in reverse order (the backward walk numbers the nearest SetBrush first), so the round trip is
// not the identity; reversing twice is. What holds, on the program's own output:
// - each conversion, run a second time, changes no byte: the first left nothing it could convert;
// - the round trip run twice on its own output gives that output back byte for byte, so no event, position or
//   brush number changes on the way and none is lost or gained.

#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"
#include "fuzz/ServedFolder.h"

#include "Applications/Tools/Evbrush/EventsToSetBrush.h"
#include "Applications/Tools/Evbrush/ProgramWalk.h"
#include "Applications/Tools/Evbrush/SetBrushToEvents.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Conversion = void (*)(evbrush::ProgramWalk&);

const kelvanefuzz::ServedFolder& files()
{
    static const kelvanefuzz::ServedFolder served{"libTorvoEditor.so", "libTorvoLomar.so", "libTorvoCoatix.so"};
    return served;
}

// The text the dialog leaves in the file after the conversion.
std::string converted(const std::string& text, Conversion conversion)
{
    const std::filesystem::path file = files().write("program.prg", text);
    evbrush::ProgramWalk program(file.string());
    conversion(program);
    kelvanefuzz::require(program.save(), "a converted program saves", text);
    return files().read("program.prg");
}

std::string toSetBrush(const std::string& text) { return converted(text, &evbrush::EventsToSetBrush::convert); }

std::string toEvents(const std::string& text) { return converted(text, &evbrush::SetBrushToEvents::convert); }

std::string roundTrip(const std::string& text) { return toEvents(toSetBrush(text)); }

void requireSame(const std::string& expected, const std::string& actual, const char* what)
{
    kelvanefuzz::require(actual == expected, what, expected + "\n-- became:\n" + actual);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few routines of PaintL and SetBrush lines hold every case of both conversions.
    if (size > 16 * 1024)
        return 0;
    // The servers are registered once, before the first input's time starts: on a loaded machine their
    // registration alone took longer than an empty input is allowed.
    files();
    const kelvanefuzz::InputDeadline deadline(size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string setBrushes = toSetBrush(bytes);
    requireSame(setBrushes, toSetBrush(setBrushes), "Convert to SetBrush leaves nothing to convert");
    const std::string events = toEvents(setBrushes);
    requireSame(events, toEvents(events), "Convert to Event leaves nothing to convert");
    requireSame(events, roundTrip(roundTrip(events)), "the round trip twice gives the program back");
    return 0;
}
