#pragma once
// The in-place upload's commands over the main program's FTP client, in the folder the client has entered. A file
// that a broken store left is deleted over a connection of its own, as the client's may be closed by then.

#include "Shared/ControllerAccess/IUploadClient.h"

#include <functional>
#include <string>
#include <string_view>

namespace Qor::FTP {
class CFtpClient;
}

namespace kelvane {

class FtpClientUpload : public kvshared::IUploadClient {
public:
    // bytes are the local file's, read once; cancelled is the client's cancel check, given back to it whenever the
    // upload stops ignoring the cancel; removeLeftOver deletes a file over a new connection.
    FtpClientUpload(Qor::FTP::CFtpClient& client, std::string_view bytes, std::function<bool()> cancelled,
                    std::function<void(const std::string&)> removeLeftOver);

    bool store(const std::string& name) override;
    std::optional<std::uint64_t> storedSize(const std::string& name) override;
    bool rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& name) override;
    bool refusedAsUnknown() const override;
    void ignoreCancel(bool ignored) override;
    // The controller's reply that refused the last store or rename; empty when none refused.
    const std::string& refusal() const { return m_refusal; }

private:
    // Keeps the reply of a step that failed when the controller refused it (not when the connection broke).
    bool noted(bool succeeded);

    Qor::FTP::CFtpClient& m_client;
    std::string_view m_bytes;
    std::function<bool()> m_cancelled;
    std::function<void(const std::string&)> m_removeLeftOver;
    bool m_storeBroke = false;
    bool m_cancelIgnored = false;
    std::string m_refusal;
};

} // namespace kelvane
