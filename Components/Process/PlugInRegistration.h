#pragma once
// The registration a process plug-in server adds beside its classes: the names of its data types and
// instructions under the program object model's DataObjects and InstructionObjects keys, each naming the
// ProgID of the class that serves it.

#include <span>
#include <string>

namespace processplugin {

struct PlugInName {
    const char16_t* name;
    const char16_t* progId;
};

class PlugInRegistration {
public:
    // Writes the data-type names, then the instruction names; a key that cannot be written is reported by
    // the registry helper.
    static void registerNames(std::span<const PlugInName> dataTypes, std::span<const PlugInName> instructions);
    // Deletes only the server's own names, never the keys.
    static void unregisterNames(std::span<const PlugInName> dataTypes, std::span<const PlugInName> instructions);

    static std::u16string dataObjectsKey();
    static std::u16string instructionObjectsKey();
};

} // namespace processplugin
