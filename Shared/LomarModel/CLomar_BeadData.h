#pragma once

#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/ILomarBeadData.h"

#include <memory>

namespace kelvane {

class ILomarBeadDataServer;
class ILomarTrace;

// A bead-data declaration of the dispensing process, read and written by the plug-in's own object.
class CLomar_BeadData : public CLomar_Data {
public:
    // Without a server, or when it cannot create the object, every bead-data line fails to parse.
    CLomar_BeadData(ILomarBeadDataServer* server, ILomarTrace* trace);

    int ParseString(const std::string& line) override;
    void UpdateValueText() override;

private:
    std::unique_ptr<ILomarBeadData> m_iBeadData;
    ILomarTrace* m_trace;
};

} // namespace kelvane
