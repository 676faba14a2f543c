#pragma once
// A component server that a command creates by ProgID: none when the ProgID is not registered or the creation
// fails in any way, so that the command can report the missing server in its own words.

#include "Platform/Com/ComError.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/InstanceCreation.h"

namespace kelvane {

template <typename Interface>
com::ComPtr<Interface> CreateServer(const char16_t* progId)
{
    com::ComPtr<Interface> server;
    try {
        if (FAILED(com::InstanceCreation::create(progId, server)))
            server.reset();
    } catch (const com::ComError&) {
        server.reset();
    }
    return server;
}

} // namespace kelvane
