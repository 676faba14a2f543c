/*
 * Creates a plug-in object by its program id and wraps it so that the program model can parse bead
 * declarations and read values back as plain strings. Each wrapper holds its own plug-in object,
 * and both calls go to that one object. COM failures become a null wrapper on creation and false
 * on the calls.
 */
#include "Applications/Kelvane/shell/BeadixBeadDataServer.h"

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"
#include "Platform/Com/InstanceCreation.h"

#include <utility>

namespace kelvane {

namespace {

constexpr const char16_t* beadDataProgId = u"TorvoBeadix.BeadData";

// Program text is in the original platform's 8-bit code page, as the plug-in reads and writes it.
class BeadixBeadData : public ILomarBeadData {
public:
    explicit BeadixBeadData(com::ComPtr<TORVOLOMARLib::IData> data) : m_data(std::move(data)) {}

    bool Parse(const std::string& line, int& result) override
    {
        int parsed = 0;
        if (FAILED(m_data->Parse(BSTR::fromAnsi(line), &parsed)))
            return false;
        // Assigned only after success, so a failed call leaves the caller's result untouched.
        result = parsed;
        return true;
    }

    bool GetValue(std::string& valueText) override
    {
        BSTR value;
        if (FAILED(m_data->get_Value(&value)))
            return false;
        valueText = value.toAnsi();
        return true;
    }

private:
    com::ComPtr<TORVOLOMARLib::IData> m_data;
};

} // namespace

std::unique_ptr<ILomarBeadData> BeadixBeadDataServer::CreateBeadData()
{
    com::ComPtr<TORVOLOMARLib::IData> data;
    if (com::InstanceCreation::create(beadDataProgId, data) != S_OK || !data)
        return nullptr;
    return std::make_unique<BeadixBeadData>(std::move(data));
}

} // namespace kelvane
