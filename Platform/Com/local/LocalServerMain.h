#pragma once
// The main of a server program: -RegServer and -UnregServer write and remove its registration; any other
// command line (-Embedding, as a client's activation starts it, or none) serves the class objects of its
// table to other processes until the program's module ends the main loop. A program with modes of its own
// overrides the steps they change.

#include "Platform/Com/ClassEntry.h"
#include "Platform/Com/local/LocalServerRegistration.h"

#include <filesystem>
#include <functional>
#include <span>

namespace com {

class LocalServerMain {
public:
    LocalServerMain(const LocalServerApplication& application, std::span<const ClassEntry> classes);
    virtual ~LocalServerMain() = default;

    // The exit code of the program: -1 when the component layer does not start, else the step's result.
    int main(std::span<char* const> arguments);

protected:
    virtual HRESULT registerServer(const std::filesystem::path& program);
    virtual HRESULT unregisterServer();
    // A command line without a registration switch.
    virtual int run(std::span<char* const> arguments, const std::filesystem::path& program);
    // Offers the table's class objects, listens on the program's socket and runs the module's loop until
    // the module ends it; listening runs once clients can connect, before the loop. The first failure ends
    // it with everything undone; only a loop that ran is followed by the module's pause.
    HRESULT serve(const std::filesystem::path& program, const std::function<void()>& listening = {});

private:
    HRESULT serveUntilShutdown(const std::filesystem::path& program, const std::function<void()>& listening);

    LocalServerApplication m_application;
    std::span<const ClassEntry> m_classes;
};

} // namespace com
