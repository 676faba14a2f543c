/*
 * Writes and removes the registry values through which the program object model finds a plug-in's
 * data types and instructions. Each table goes to its own key under HKEY_LOCAL_MACHINE, with the
 * plug-in name as value name and the ProgID as its data. Both directions build their paths with
 * the same two key functions, so removal looks where registration wrote.
 */
#include "Components/Process/PlugInRegistration.h"

#include "Shared/Registry/CRegistry.h"

namespace processplugin {

namespace {

// The key path is built from these pieces, as the program object model builds it when it reads.
constexpr char16_t softwareKey[] = u"SOFTWARE\\";
// Has no backslash at either end: softwareKey brings the one before it, and the key functions add
// the one after.
constexpr char16_t productKey[] = u"Qor\\Zidarudu\\Yx";

void writeNames(const std::u16string& keyPath, std::span<const PlugInName> names)
{
    kvshared::CRegistry<std::u16string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, keyPath);
    for (const PlugInName& entry : names)
        registry.SetValue(entry.name, entry.progId);
}

void deleteNames(const std::u16string& keyPath, std::span<const PlugInName> names)
{
    kvshared::CRegistry<std::u16string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, keyPath);
    for (const PlugInName& entry : names)
        registry.DeleteValue(entry.name);
}

} // namespace

std::u16string PlugInRegistration::dataObjectsKey()
{
    return std::u16string(softwareKey) + productKey + u"\\TorvoLomar\\DataObjects";
}

std::u16string PlugInRegistration::instructionObjectsKey()
{
    return std::u16string(softwareKey) + productKey + u"\\TorvoLomar\\InstructionObjects";
}

void PlugInRegistration::registerNames(std::span<const PlugInName> dataTypes, std::span<const PlugInName> instructions)
{
    writeNames(dataObjectsKey(), dataTypes);
    writeNames(instructionObjectsKey(), instructions);
}

// Needs the same tables that registerNames was given, since a name missing here stays in the
// registry. Only the names matter for deletion; the ProgIDs are not compared.
void PlugInRegistration::unregisterNames(std::span<const PlugInName> dataTypes,
                                         std::span<const PlugInName> instructions)
{
    deleteNames(dataObjectsKey(), dataTypes);
    deleteNames(instructionObjectsKey(), instructions);
}

} // namespace processplugin
