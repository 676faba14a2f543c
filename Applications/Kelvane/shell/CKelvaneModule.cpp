#include "Applications/Kelvane/shell/CKelvaneModule.h"

#include "Platform/Com/local/LocalServerRegistration.h"
#include "Platform/Files/NameCase.h"

namespace kelvane {

namespace {

// The robtarget data class is registered for the clients that find it by name; its class object is offered by
// the program only when the component layer starts it (CRobtargetDataServer), and opens a document per object.
const com::ClassEntry registeredClasses[] = {
    {.clsid = CLSID_RobtargetData,
     .progId = u"Kelvane.RobtargetData",
     .description = u"RobtargetData Class",
     .getClassObject = nullptr,
     .typeLibrary = typeLibraryText,
     .appId = appIdText},
    // The process windows' parent: the bar makes its own in-process; a started server offers the class too.
    {.clsid = KelvaneLib::CLSID_ProcessWindowParent,
     .progId = u"Kelvane.ProcessWindowParent",
     .description = u"ProcessWindowParent Class",
     .getClassObject = nullptr,
     .typeLibrary = processWindowTypeLibraryText,
     .appId = appIdText},
};

const com::LocalServerApplication application{.appId = appIdText, .name = u"Kelvane"};

} // namespace

RegistrationSwitch CKelvaneModule::findSwitch(const std::string& commandLine)
{
    for (std::size_t position = commandLine.find_first_of("-/"); position != std::string::npos;
         position = commandLine.find_first_of("-/", position + 1)) {
        const std::string_view rest = std::string_view(commandLine).substr(position + 1);
        if (platform::NameCase::equal(rest, "UnregServer"))
            return RegistrationSwitch::unregisterServer;
        if (platform::NameCase::equal(rest, "RegServer"))
            return RegistrationSwitch::registerServer;
    }
    return RegistrationSwitch::none;
}

HRESULT CKelvaneModule::RegisterServer(const std::filesystem::path& program)
{
    return com::LocalServerRegistration::registerServer(application, registeredClasses, program);
}

HRESULT CKelvaneModule::UnregisterServer()
{
    return com::LocalServerRegistration::unregisterServer(application, registeredClasses);
}

} // namespace kelvane
