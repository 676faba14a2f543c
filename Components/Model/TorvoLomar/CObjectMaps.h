#pragma once
// The two maps of a program object, filled once when it is built: data type name -> ProgID and instruction
// name -> ProgID. Each class is asked for its own name (TypeName, InstructionName); the built-in classes come
// first, then the classes the plug-in servers entered under DataObjects and InstructionObjects. Lookups take
// the first entry of a name, so a built-in class wins over a plug-in of the same name.

#include <string>
#include <string_view>
#include <vector>

namespace torvolomar {

class CObjectMaps {
public:
    struct Entry {
        std::u16string progId;
        std::u16string name;
    };

    void Load();

    // The data map first, then the instruction map; nullptr when neither has the name.
    const std::u16string* GetProgIdFor(std::u16string_view name) const;
    const Entry* DataEntryFor(std::u16string_view typeName) const;
    // The first entry of the word, or a catch-all entry ("*") listed before it.
    const Entry* InstructionEntryFor(std::u16string_view word) const;

    const std::vector<Entry>& dataEntries() const { return m_data; }
    const std::vector<Entry>& instructionEntries() const { return m_instructions; }

private:
    void RegisterDataObject(const std::u16string& text);
    void RegisterInstructionObject(const std::u16string& text);
    template <typename Register>
    static void loadRegistryEntries(const char16_t* keyName, Register registerEntry);

    std::vector<Entry> m_data;
    std::vector<Entry> m_instructions;
};

} // namespace torvolomar
