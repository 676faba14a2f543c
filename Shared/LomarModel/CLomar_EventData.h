/*
 * Adds one typed value to the shared declaration handling; after an edit through the non-const
 * getter, UpdateValueText must run to refresh the stored text.
 */
#pragma once

#include "Shared/LomarModel/CLomarEventData.h"
#include "Shared/LomarModel/CLomar_Data.h"

namespace kelvane {

// The declaration of a paint-event.
class CLomar_EventData : public CLomar_Data {
public:
    CLomar_EventData();

    int ParseString(const std::string& line) override;
    void UpdateValueText() override;

    const CLomarEventData& GetValue() const { return m_value; }
    CLomarEventData& GetValue() { return m_value; }

private:
    CLomarEventData m_value;
};

} // namespace kelvane
