#pragma once
// Activation of classes served by a server program (LocalServer32): the client connects to the program's
// socket, starting the program when it is not running, and asks it for a new object. A process keeps one
// connection per server program; a server that ended is reached anew on the next activation.

#include "Platform/Com/Activation.h"

#include <filesystem>
#include <optional>

namespace com {

class LocalActivation {
public:
    // The class object of a class whose LocalServer32 entry names a program: REGDB_E_CLASSNOTREG when it names
    // none. The program is reached when the class object creates an instance.
    static HRESULT getClassObject(REFCLSID clsid, REFIID iid, void** object);
    // The object from the class's server program: REGDB_E_CLASSNOTREG when it names none,
    // CO_E_SERVER_EXEC_FAILURE when the program cannot be started or does not answer in time.
    static HRESULT createLocalInstance(REFCLSID clsid, REFIID iid, void** object);

    // The program of the class's LocalServer32 entry (the quoted path, or the whole text); none when the
    // entry names no file.
    static std::optional<std::filesystem::path> serverProgram(REFCLSID clsid);
};

} // namespace com
