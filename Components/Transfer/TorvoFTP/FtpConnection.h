#pragma once
// One FTP connection to a controller over a libcurl easy handle: logged in once, then reused by every step.
// Transfers are passive and binary; the data connection goes to the control connection's peer whatever address
// a PASV reply names. Remote folders are paths on the server ("/hd0a/PRGs/" from its root, "PRGs/" from the
// login folder). Every wait is bounded by the limits, and what the server sends by the size limits. Errors name
// the step and libcurl's reason; the password never appears in them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

typedef void CURL;

namespace torvoftp {

class FtpConnection {
public:
    struct Limits {
        long connectMilliseconds = 10'000;
        // The whole of open() (connect, greeting, login, login folder); 0 leaves it to connectMilliseconds.
        long openMilliseconds = 0;
        long stalledSeconds = 30;
    };
    // A listing longer than this fails: a controller's folder lists a few hundred lines.
    static constexpr std::size_t maxListingBytes = 16 * 1024 * 1024;
    // A robot program is far smaller; a download longer than this fails.
    static constexpr std::uint64_t maxFileBytes = 256ull * 1024 * 1024;

    FtpConnection(std::string server, unsigned port, std::string user, std::string password, Limits limits);
    ~FtpConnection();
    FtpConnection(const FtpConnection&) = delete;
    FtpConnection& operator=(const FtpConnection&) = delete;

    // Connects and logs in; the server's folder after the login is then loginFolder().
    bool open();
    const std::string& loginFolder() const { return m_loginFolder; }

    // The raw LIST reply of a folder; nothing when it cannot be entered or listed.
    std::optional<std::string> list(const std::string& folder);
    bool folderExists(const std::string& folder);
    bool download(const std::string& folder, const std::string& name, const std::filesystem::path& target);
    bool upload(const std::filesystem::path& source, const std::string& folder, const std::string& name);
    bool makeFolder(const std::string& folder, const std::string& name);

    const std::string& lastError() const { return m_lastError; }

private:
    bool prepare(const std::string& folder, const std::string& name = {});
    bool perform(const char* step);
    bool fail(const char* step, const std::string& reason);

    std::string m_server;
    unsigned m_port;
    std::string m_user;
    std::string m_password;
    Limits m_limits;
    CURL* m_curl = nullptr;
    std::string m_loginFolder;
    std::string m_lastError;
    char m_errorBuffer[256] = {};
};

} // namespace torvoftp
