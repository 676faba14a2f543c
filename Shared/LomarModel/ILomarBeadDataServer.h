#pragma once
// Creates bead-data objects of the dispensing plug-in; the main program implements it.

#include "Shared/LomarModel/ILomarBeadData.h"

#include <memory>

namespace kelvane {

class ILomarBeadDataServer {
public:
    virtual ~ILomarBeadDataServer() = default;
    // Null when the plug-in cannot be created.
    virtual std::unique_ptr<ILomarBeadData> CreateBeadData() = 0;
};

} // namespace kelvane
