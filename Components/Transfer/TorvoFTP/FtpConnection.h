#pragma once
// One FTP connection to a controller over a libcurl easy handle: logged in once, then reused by every step.
// Transfers are passive and binary; the data connection goes to the control connection's peer whatever address
// a PASV reply names. Remote folders are paths on the server ("/hd0a/PRGs/" from its root, "PRGs/" from the
// login folder). Every wait is bounded by the limits, and what the server sends by the size limits. Errors name
// the step and libcurl's reason; the password never appears in them.

#include "Shared/ControllerAccess/InPlaceUpload.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

typedef void CURL;

namespace torvoftp {

class FtpConnection {
public:
    struct Limits {
        long connectMilliseconds = 10'000;
        // The whole of open() (connect, greeting, login, login folder); 0 leaves it to connectMilliseconds.
        long openMilliseconds = 0;
        long stalledSeconds = 30;
        // A transfer must move at least this rate: it may take its bytes at this rate and the grace besides,
        // so a server that trickles fails, whatever it sends between stalls.
        long minimumBytesPerSecond = 10'000;
        long transferGraceMilliseconds = 30'000;
        // The whole of a listing, or of any other step.
        long listingMilliseconds = 60'000;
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
    // Whole only when the controller confirmed the transfer and the bytes read until it ended the data connection
    // are every size it gave (SIZE, its opening reply, listedBytes from its listing), as kvshared::DownloadLength
    // judges them; of unknown length when it gave no size at all.
    enum class Arrival { whole, ofUnknownLength, failed };
    Arrival download(const std::string& folder, const std::string& name, const std::filesystem::path& target,
                     std::optional<std::uint64_t> listedBytes);
    // The destination keeps what it held until the controller shows the whole new file (its size, by SIZE or its
    // listing, is the local file's), as kvshared::InPlaceUpload replaces it. The error says what the controller
    // holds.
    bool upload(const std::filesystem::path& source, const std::string& folder, const std::string& name);
    bool makeFolder(const std::string& folder, const std::string& name);

    const std::string& lastError() const { return m_lastError; }
    // Asked while a step runs (about once a second, and as bytes move): true ends the step as cancelled.
    void setCancelCheck(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }

    // The replies of a step that tell a file's length.
    struct LengthReplies;

private:
    class FolderUpload;

    bool prepare(const std::string& folder, const std::string& name = {});
    // A transfer step is bounded by its rate, any other by the listing bound.
    bool perform(const char* step, bool isTransfer = false);
    bool fail(const char* step, const std::string& reason);
    // The local disk refused the file ("read" or "written"), for errno's reason.
    bool failOnDisk(const char* step, const std::filesystem::path& file, const char* access, int errorNumber);
    // The error, and what the controller holds after it.
    bool failWith(const std::string& error, const std::string& outcome);
    // Sends source to name in folder; true once the controller confirmed the transfer.
    bool store(const std::filesystem::path& source, const std::string& folder, const std::string& name);
    // Commands sent before folder is entered ("*" before one ignores its failure): names in them need their folder.
    // The replies that tell a length go to replies, when given.
    bool runCommands(const char* step, const std::string& folder, const std::vector<std::string>& commands,
                     LengthReplies* replies = nullptr);
    // The replies of the next step that tell a length go to replies.
    void captureLengthReplies(LengthReplies& replies);
    // Whether the last command was refused as one the server does not know.
    bool knowsNoRename() const;
    // The size of a file on the controller, by SIZE or, for a controller that knows no SIZE, by its listing.
    std::optional<std::uint64_t> remoteSize(const std::string& folder, const std::string& name);
    bool rename(const std::string& folder, const std::string& from, const std::string& to);
    // The error of an upload that did not replace name: the step's, and what the controller holds after it.
    // shortfall says how a file the controller confirmed came out short; refusal is the error of the first rename
    // it refused.
    bool failUpload(kvshared::InPlaceUpload::Outcome outcome, const std::string& name, const std::string& shortfall,
                    const std::string& refusal);
    // Runs work whatever the user's cancel says: what a step left on the controller is put right.
    bool uncancelled(const std::function<bool()>& work);
    // Deletes a file an upload left behind, whatever the user's cancel says, keeping the error of the upload.
    void removeQuietly(const std::string& folder, const std::string& name);

    std::string m_server;
    unsigned m_port;
    std::string m_user;
    std::string m_password;
    Limits m_limits;
    CURL* m_curl = nullptr;
    std::string m_loginFolder;
    std::string m_lastError;
    int m_lastResult = 0;
    char m_errorBuffer[256] = {};
    std::function<bool()> m_cancelled;
};

} // namespace torvoftp
