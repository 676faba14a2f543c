// Any file loaded as a station's Station.xml or a robot's Robot.xml and saved in its place, as the factory saves
// it, loads again with the same values, and its next save writes the same bytes. The objects are the registered
// station and robot servers; the file is read and written by the document server.

#include "fuzz/FuzzCheck.h"
#include "fuzz/ServedFolder.h"

#include "Components/Factory/TorvoFactory/TorvoFactoryInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/InstanceCreation.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using TORVOFACTORYLib::IRobot;
using TORVOFACTORYLib::IStation;

template <typename Object>
com::ComPtr<Object> newObject(const char16_t* progId)
{
    com::ComPtr<Object> object;
    kelvanefuzz::require(com::InstanceCreation::create(progId, object) == S_OK, "a factory object is made");
    return object;
}

std::string nameOf(IStation& station)
{
    BSTR name;
    station.get_strName(&name);
    return name.toUtf8();
}

// A robot's name and address; its type is seen only through the saved file.
std::string nameOf(IRobot& robot)
{
    BSTR name;
    BSTR address;
    robot.get_strName(&name);
    robot.GetIpAdress(&address);
    return name.toUtf8() + "\n" + address.toUtf8();
}

template <typename Object>
void requireSavedInPlaceLoadsAlike(const kelvanefuzz::ServedFolder& files, const char16_t* progId,
                                   const std::string& bytes)
{
    const BSTR path = BSTR::fromUtf8(files.write("object.xml", bytes).string());
    const com::ComPtr<Object> object = newObject<Object>(progId);
    if (object->Load(path) != S_OK)
        return;
    kelvanefuzz::require(object->SaveAs(path) == S_OK, "a loaded factory file saves", bytes);
    const std::string first = files.read("object.xml");
    const com::ComPtr<Object> reloaded = newObject<Object>(progId);
    kelvanefuzz::require(reloaded->Load(path) == S_OK, "a saved factory file loads", first);
    kelvanefuzz::require(nameOf(*reloaded) == nameOf(*object), "a saved factory file loads with the same values",
                         bytes + "\n-- saved:\n" + first + "\n-- loaded:\n" + nameOf(*reloaded));
    kelvanefuzz::require(reloaded->SaveAs(path) == S_OK && files.read("object.xml") == first,
                         "a factory file saves the same bytes again", first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few kilobytes hold every shape of factory file.
    if (size > 64 * 1024)
        return 0;
    static const kelvanefuzz::ServedFolder files{"libQorXml.so", "libTorvoFactory.so"};
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    requireSavedInPlaceLoadsAlike<IStation>(files, TORVOFACTORYLib::stationProgId, bytes);
    requireSavedInPlaceLoadsAlike<IRobot>(files, TORVOFACTORYLib::robotProgId, bytes);
    return 0;
}
