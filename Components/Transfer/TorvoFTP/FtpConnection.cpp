/*
 * Runs FTP steps one after another over a single libcurl handle. After open(), each step calls
 * prepare, which resets the options of the step before, then sets its own and calls perform, which
 * watches for cancel and slowness. A failing step leaves its text in m_lastError, which later
 * steps overwrite. Uploads go through InPlaceUpload, which calls back into this connection through
 * FolderUpload to store, measure, rename and delete. Options often point at local objects, so
 * these have to live until perform returns.
 */
#include "Components/Transfer/TorvoFTP/FtpConnection.h"

#include "Components/Transfer/TorvoFTP/RemoteListing.h"
#include "Shared/ControllerAccess/DownloadLength.h"
#include "Shared/ControllerAccess/IUploadClient.h"
#include "Shared/ControllerAccess/InPlaceUpload.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

namespace torvoftp {

namespace {

struct Download {
    std::FILE* file;
    std::uint64_t written = 0;
    // Why the local disk took no more, as errno gave it.
    int writeError = 0;
};

struct Listing {
    std::string bytes;
    bool overLimit = false;
};

size_t collectListing(char* data, size_t size, size_t count, void* target)
{
    auto& listing = *static_cast<Listing*>(target);
    const size_t length = size * count;
    // Taking fewer bytes than offered makes libcurl end the transfer. The flag tells list that the
    // bound was the cause and not a broken connection.
    if (listing.bytes.size() + length > FtpConnection::maxListingBytes) {
        listing.overLimit = true;
        return 0;
    }
    listing.bytes.append(data, length);
    return length;
}

size_t writeDownload(char* data, size_t size, size_t count, void* target)
{
    auto& download = *static_cast<Download*>(target);
    const size_t length = size * count;
    // Ends the transfer without a writeError, because the disk is not at fault; the error text is
    // then libcurl's own.
    if (download.written + length > FtpConnection::maxFileBytes)
        return 0;
    // Counts the bytes received, before the disk has taken them. download judges this count only
    // when there was no write error.
    download.written += length;
    const size_t stored = std::fwrite(data, 1, length, download.file);
    if (stored != length)
        download.writeError = errno;
    return stored;
}

} // namespace

// The replies of the control connection that tell a file's length: the last answer to SIZE and the last opening
// reply of a transfer.
struct FtpConnection::LengthReplies {
    std::string sizeReply;
    std::string opening;
};

namespace {

size_t collectLengthReplies(char* data, size_t size, size_t count, void* target)
{
    // A reply line that says a length is short; a longer one says nothing of it.
    constexpr std::size_t keptBytes = 512;
    auto& replies = *static_cast<FtpConnection::LengthReplies*>(target);
    // The data has no NUL at its end, so the view is bounded by the length given.
    const std::string_view line(data, std::min(size * count, keptBytes));
    // 213 answers SIZE, while 150 and 125 open a data connection. Other replies are ignored.
    if (line.starts_with("213"))
        replies.sizeReply = line;
    else if (line.starts_with("150") || line.starts_with("125"))
        replies.opening = line;
    // The full length is returned even for a line cut at keptBytes; a smaller number would make
    // libcurl abort the step.
    return size * count;
}

// Why a step was ended by its watch.
enum class WatchVerdict { running, tooSlow, cancelled };

// Watches a step as libcurl runs it: the deadline grows with the bytes moved (at the minimum rate), or is fixed
// for a step that moves no file; the user's cancel is asked here too.
struct StepWatch {
    // Lives on perform's stack and only points at the connection's limits and cancel check, so it
    // is of no use after the step.
    std::chrono::steady_clock::time_point start;
    bool isTransfer;
    const FtpConnection::Limits* limits;
    const std::function<bool()>* cancelled;
    WatchVerdict verdict = WatchVerdict::running;

    bool overdue(std::uint64_t bytesMoved) const
    {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        // The fixed limit serves every step that is no file transfer: connecting, listings and
        // plain commands.
        if (!isTransfer)
            return elapsed > limits->listingMilliseconds;
        // With a grace of 10000 ms and a minimum of 1000 bytes per second, 50000 bytes moved allow
        // 10000 + 50000 = 60000 ms. A transfer that keeps the rate is thus never ended for its
        // size. The max keeps a rate of 0 from dividing by zero.
        const auto allowed = static_cast<std::uint64_t>(limits->transferGraceMilliseconds) +
                             bytesMoved * 1000 / static_cast<std::uint64_t>(std::max(limits->minimumBytesPerSecond, 1L));
        return static_cast<std::uint64_t>(elapsed) > allowed;
    }
};

// libcurl calls this repeatedly during a step, also while no data moves. A result other than 0
// ends the step, and perform reads the verdict to tell why.
int watchStep(void* target, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto& watch = *static_cast<StepWatch*>(target);
    // The cancel comes first, so that a step both cancelled and overdue is reported as cancelled.
    if (*watch.cancelled && (*watch.cancelled)())
        watch.verdict = WatchVerdict::cancelled;
    else if (watch.overdue(static_cast<std::uint64_t>(std::max(downloaded, uploaded))))
        watch.verdict = WatchVerdict::tooSlow;
    return watch.verdict == WatchVerdict::running ? 0 : 1;
}

// A name in a folder, for the commands libcurl sends before it enters the folder.
std::string pathIn(const std::string& folder, const std::string& name)
{
    // "" and "a" give "a", "/R" and "a" give "/R/a". An empty folder stays relative and means the
    // one the login starts in.
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string leftAsItWas(const std::string& name)
{
    return "\"" + name + "\" on the controller was left as it was";
}

// Why a file the controller confirmed is not whole: the one written over name, or the one stored beside it, which
// was deleted then.
std::string shortfallOf(kvshared::InPlaceUpload::Outcome outcome, const std::optional<std::uint64_t>& shownBytes,
                        std::uint64_t localBytes, const std::string& name)
{
    const std::string quoted = "\"" + name + "\"";
    // The first case speaks of the file now standing under name, the second of one that was stored
    // beside it. In both, a missing size gets wording of its own, since nothing can be said about
    // how much arrived.
    if (outcome == kvshared::InPlaceUpload::Outcome::writtenOverShort)
        return shownBytes ? "the controller holds " + std::to_string(*shownBytes) + " of " +
                                std::to_string(localBytes) + " bytes as " + quoted
                          : "the controller does not show the size of " + quoted;
    return (shownBytes ? "the controller kept only " + std::to_string(*shownBytes) + " of the "
                       : "the controller showed no size for the ") +
           std::to_string(localBytes) + " bytes sent for " + quoted + ", which were deleted";
}

// The commands of one step for libcurl, as long as the step runs.
struct CommandList {
    explicit CommandList(const std::vector<std::string>& commands)
    {
        for (const std::string& command : commands)
            list = curl_slist_append(list, command.c_str());
    }
    ~CommandList() { curl_slist_free_all(list); }
    // A copy would free the same list twice.
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;

    curl_slist* list = nullptr;
};

// Without a write function libcurl would print what it receives to standard output. Reporting all
// bytes as taken keeps the step going.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// A host name or a dotted address: anything else would change what the URL names.
bool isHostName(const std::string& server)
{
    if (server.empty())
        return false;
    for (const char c : server) {
        // Refuses "/", "@" and ":", which would end the host or turn part of it into a login or a
        // port. An IPv6 address is refused for its colons as well.
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '.' && c != '-')
            return false;
    }
    return true;
}

// Line ends and NUL would end an FTP command early and start another.
bool isCommandSafe(const std::string& text)
{
    // The length 3 is needed: without it the string would end at its NUL, and NUL would not be
    // searched for.
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

std::string percentEncoded(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so that bytes above 127 give a digit index from 0 to 15: 0xE4 becomes "%E4". A
    // signed char could give a negative one.
    for (const unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += digits[c >> 4];
            encoded += digits[c & 15];
        }
    }
    return encoded;
}

// The URL path of a remote folder: a leading "%2F" makes libcurl start from the server's root.
std::string urlPathOf(const std::string& folder)
{
    // "/R/A" gives "/%2FR/A/", "A" gives "/A/" and "" gives "/". The slash at the end makes
    // libcurl take the path for a folder, and prepare can append a file name to it.
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    if (!path.empty() && path.front() == '/')
        return "/%2F" + percentEncoded(path.substr(1));
    return "/" + percentEncoded(path);
}

void initialiseLibraryOnce()
{
    static std::once_flag once;
    // Connections may be made on several threads, and call_once lets the first one finish the
    // setup before the others go on.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

FtpConnection::FtpConnection(std::string server, unsigned port, std::string user, std::string password,
                             Limits limits)
    : m_server(std::move(server)), m_port(port), m_user(std::move(user)), m_password(std::move(password)),
      m_limits(limits)
{
    initialiseLibraryOnce();
}

FtpConnection::~FtpConnection()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

// Returns false in every case, so that a caller can note the error and leave in one statement.
bool FtpConnection::fail(const char* step, const std::string& reason)
{
    m_lastError = std::string(step) + ": " + reason;
    return false;
}

bool FtpConnection::open()
{
    // Host and login are checked before there is a handle, so a bad value never reaches the
    // network.
    if (!isHostName(m_server))
        return fail("connect", "\"" + m_server + "\" names no server");
    if (!isCommandSafe(m_user) || !isCommandSafe(m_password))
        return fail("connect", "the login holds a line end");
    m_curl = curl_easy_init();
    if (!m_curl)
        return fail("connect", "no libcurl handle");
    // libcurl keeps the pointer for later steps, so the buffer is a member and no local.
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_user.c_str());
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_password.c_str());
    // The data connection goes to the host of the control connection, whatever address the
    // controller names in its passive reply.
    curl_easy_setopt(m_curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    // Enters a folder with one command for the whole path instead of one for each level.
    curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, m_limits.connectMilliseconds);
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, m_limits.stalledSeconds);
    // Ends a transfer that stays below 1 byte per second for stalledSeconds. One that trickles
    // above that is left to StepWatch.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, m_limits.stalledSeconds);
    // Bounds the whole login, not just the connect. The option stays on the handle, so it is
    // lifted after the step; otherwise it would cut off every later transfer.
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, m_limits.openMilliseconds);
    prepare("");
    // Set after prepare, which turns it off. The step then logs in without fetching a listing.
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    const bool opened = perform("connect");
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, 0L);
    if (!opened)
        return false;
    const char* entryPath = nullptr;
    // The text belongs to the handle and is copied. Without a path the connection still counts as
    // open.
    if (curl_easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &entryPath) == CURLE_OK && entryPath)
        m_loginFolder = entryPath;
    return true;
}

// Options stay on a libcurl handle from step to step, so everything a step may set is put back
// here. A step sets its own options after this call, or they are lost. The pointers to locals of
// the step before are cleared here as well.
bool FtpConnection::prepare(const std::string& folder, const std::string& name)
{
    if (!m_curl)
        return fail("transfer", "not connected");
    if (!isCommandSafe(folder) || !isCommandSafe(name))
        return fail("transfer", "a path holds a line end");
    const std::string url = "ftp://" + m_server + ":" + std::to_string(m_port) + urlPathOf(folder) +
                            percentEncoded(name);
    // libcurl copies the URL, so the local string may go before the step runs.
    curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(m_curl, CURLOPT_PREQUOTE, nullptr);
    curl_easy_setopt(m_curl, CURLOPT_IGNORE_CONTENT_LENGTH, 0L);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, nullptr);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, nullptr);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &discard);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, nullptr);
    // -1 stands for an unknown size, which store keeps when it cannot measure its file.
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1));
    return true;
}

bool FtpConnection::perform(const char* step, bool isTransfer)
{
    // libcurl fills the buffer only on some errors; the text of an earlier step would be reported
    // again otherwise.
    m_errorBuffer[0] = '\0';
    StepWatch watch{std::chrono::steady_clock::now(), isTransfer, &m_limits, &m_cancelled};
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &watchStep);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, &watch);
    const CURLcode result = curl_easy_perform(m_curl);
    m_lastResult = result;
    // Turns the callback off again, because the watch it points to ends with this method.
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 1L);
    if (result == CURLE_OK)
        return true;
    // The verdict is read only after a failure: a step that finished counts as done, even if a
    // cancel came at the end. It goes before libcurl's text, which would only say that a callback
    // aborted.
    if (watch.verdict == WatchVerdict::cancelled)
        return fail(step, "cancelled");
    if (watch.verdict == WatchVerdict::tooSlow && isTransfer)
        return fail(step, "the transfer moved slower than " + std::to_string(m_limits.minimumBytesPerSecond) +
                              " bytes per second");
    if (watch.verdict == WatchVerdict::tooSlow)
        return fail(step, "no answer within " + std::to_string(m_limits.listingMilliseconds / 1000) + " s");
    // The buffer holds the detailed reason where there is one; the general text for the code
    // stands in for it.
    return fail(step, m_errorBuffer[0] ? m_errorBuffer : curl_easy_strerror(result));
}

std::optional<std::string> FtpConnection::list(const std::string& folder)
{
    if (!prepare(folder))
        return std::nullopt;
    Listing listing;
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &collectListing);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &listing);
    const bool listed = perform("list");
    // The bound says more than libcurl's "Failure writing output to destination".
    if (listing.overLimit)
        fail("list", "the listing is longer than " + std::to_string(maxListingBytes / (1024 * 1024)) + " MiB");
    if (!listed || listing.overLimit)
        return std::nullopt;
    // The move is needed to avoid a copy, since a member of a local is not moved on return by
    // itself.
    return std::move(listing.bytes);
}

bool FtpConnection::folderExists(const std::string& folder)
{
    if (!prepare(folder))
        return false;
    // Without a body libcurl enters the folder and lists nothing. False also comes from a lost
    // connection or a cancel, so it does not prove that the folder is missing; m_lastError tells
    // which it was.
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    return perform("enter folder");
}

FtpConnection::Arrival FtpConnection::download(const std::string& folder, const std::string& name,
                                               const std::filesystem::path& target,
                                               std::optional<std::uint64_t> listedBytes)
{
    // Comes before the file is opened: opening for writing empties the target, and a refused path
    // should not cost the file already there.
    if (!prepare(folder, name))
        return Arrival::failed;
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (!file) {
        failOnDisk("download", target, "written", errno);
        return Arrival::failed;
    }
    Download download{file};
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &writeDownload);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &download);
    // libcurl would end the download at the size SIZE gave, and take that part for the whole file: the size is
    // asked here, next to the transfer, and the bytes read until the controller ends the data connection.
    const CommandList sizeCommand({"*SIZE " + name});
    curl_easy_setopt(m_curl, CURLOPT_PREQUOTE, sizeCommand.list);
    curl_easy_setopt(m_curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    LengthReplies replies;
    captureLengthReplies(replies);
    bool done = perform("download", true);
    // The handle keeps only a pointer to the list, which is freed when this method returns.
    curl_easy_setopt(m_curl, CURLOPT_PREQUOTE, nullptr);
    // Closing writes out what is still buffered, so a full disk may show only here. An earlier
    // write error is kept, as it was the first cause.
    if (std::fclose(file) != 0 && !download.writeError)
        download.writeError = errno;
    // The local disk's reason says more than libcurl's "Failure writing output to destination".
    if (download.writeError)
        done = failOnDisk("download", target, "written", download.writeError);
    // The part that arrived stays in the target file; this method does not delete it.
    if (!done)
        return Arrival::failed;
    kvshared::DownloadLength length;
    length.takeSizeReply(replies.sizeReply);
    length.takeOpeningReply(replies.opening);
    length.takeListedSize(listedBytes);
    // A transfer that ended without an error is still no proof of a whole file, so the bytes
    // written are held against the sizes collected above.
    switch (length.judge(download.written)) {
    case kvshared::DownloadLength::Verdict::whole:
        return Arrival::whole;
    case kvshared::DownloadLength::Verdict::ofUnknownLength:
        return Arrival::ofUnknownLength;
    case kvshared::DownloadLength::Verdict::differs:
        break;
    }
    fail("download", length.difference(download.written));
    return Arrival::failed;
}

// libcurl keeps a pointer to replies, so they have to outlive the step. This must follow prepare,
// which clears both options.
void FtpConnection::captureLengthReplies(LengthReplies& replies)
{
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &collectLengthReplies);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, &replies);
}

// The upload's commands in one folder of the controller; it keeps the error of the first rename refused, which
// says more than those of the renames that try to put things right after it.
class FtpConnection::FolderUpload : public kvshared::IUploadClient {
public:
    FolderUpload(FtpConnection& connection, const std::filesystem::path& source, const std::string& folder)
        : m_connection(connection), m_source(source), m_folder(folder)
    {
    }

    bool store(const std::string& name) override { return m_connection.store(m_source, m_folder, name); }
    std::optional<std::uint64_t> storedSize(const std::string& name) override
    {
        return m_connection.remoteSize(m_folder, name);
    }
    bool rename(const std::string& from, const std::string& to) override
    {
        if (m_connection.rename(m_folder, from, to))
            return true;
        // Only the first refusal is kept; m_lastError moves on with each later step.
        if (m_refusal.empty())
            m_refusal = m_connection.m_lastError;
        return false;
    }
    void remove(const std::string& name) override { m_connection.removeQuietly(m_folder, name); }
    bool refusedAsUnknown() const override { return m_connection.knowsNoRename(); }
    void ignoreCancel(bool ignored) override
    {
        // While the check is held here, watchStep asks only for the deadline. The calls have to
        // come in pairs: putting back without taking first would replace the connection's check
        // with an empty one.
        if (ignored)
            m_heldCancel = std::exchange(m_connection.m_cancelled, nullptr);
        else
            m_connection.m_cancelled = std::move(m_heldCancel);
    }

    const std::string& refusal() const { return m_refusal; }

private:
    // These references point at the connection and at upload's arguments, so the object must not
    // outlive that call.
    FtpConnection& m_connection;
    const std::filesystem::path& m_source;
    const std::string& m_folder;
    std::string m_refusal;
    std::function<bool()> m_heldCancel;
};

bool FtpConnection::upload(const std::filesystem::path& source, const std::string& folder, const std::string& name)
{
    std::error_code error;
    // Measured before anything is sent, as the size against which InPlaceUpload judges what the
    // controller holds. An unreadable source ends here with the controller untouched.
    const std::uint64_t localBytes = std::filesystem::file_size(source, error);
    if (error) {
        failOnDisk("upload", source, "read", error.value());
        return failWith(m_lastError, leftAsItWas(name));
    }
    using Outcome = kvshared::InPlaceUpload::Outcome;
    FolderUpload client(*this, source, folder);
    kvshared::InPlaceUpload upload(client, localBytes);
    const Outcome outcome = upload.replace(name);
    if (outcome == Outcome::replaced)
        return true;
    // The shortfall is worded for every failure, but failUpload uses it only for the two outcomes
    // that are about missing bytes.
    return failUpload(outcome, name, shortfallOf(outcome, upload.shownBytes(), localBytes, name), client.refusal());
}

// Turns the outcome into an error text that also tells the user what the controller holds now and
// under which name. Where a rename was refused it uses refusal, because later steps may have
// overwritten m_lastError.
bool FtpConnection::failUpload(kvshared::InPlaceUpload::Outcome outcome, const std::string& name,
                               const std::string& shortfall, const std::string& refusal)
{
    using Outcome = kvshared::InPlaceUpload::Outcome;
    const std::string arriving = kvshared::InPlaceUpload::arrivingNameOf(name);
    switch (outcome) {
    case Outcome::storedShort:
        // Puts the shortfall into m_lastError, from which the next case builds its text; for
        // notStored the error of the failed step is already there.
        fail("upload", shortfall);
        [[fallthrough]];
    case Outcome::notStored:
        return failWith(m_lastError, leftAsItWas(name));
    case Outcome::renameRefused:
        return failWith(refusal, leftAsItWas(name));
    case Outcome::writtenOverShort:
        fail("upload", shortfall);
        [[fallthrough]];
    case Outcome::notWrittenOver:
        // The whole text is built from the old m_lastError before fail assigns the new one.
        return fail("upload", "\"" + name + "\" could not be written over (" + m_lastError +
                                  "); the controller holds the whole new file as \"" + arriving + "\"");
    case Outcome::oldAside:
        return failWith(refusal, "the controller holds the old file as \"" +
                                     kvshared::InPlaceUpload::oldNameOf(name) + "\" and the whole new file as \"" +
                                     arriving + "\"");
    // upload returns before this outcome gets here; the case completes the switch.
    case Outcome::replaced:
        break;
    }
    return true;
}

bool FtpConnection::failOnDisk(const char* step, const std::filesystem::path& file, const char* access,
                               int errorNumber)
{
    return fail(step, file.string() + " cannot be " + access + ": " + std::strerror(errorNumber));
}

bool FtpConnection::failWith(const std::string& error, const std::string& outcome)
{
    // error may be m_lastError itself. That works because the sum is a new string before it is
    // assigned.
    m_lastError = error + "; " + outcome;
    return false;
}

bool FtpConnection::rename(const std::string& folder, const std::string& from, const std::string& to)
{
    // Neither command has a star, so a refused RNFR ends the step and RNTO is not sent.
    return runCommands("rename", folder, {"RNFR " + pathIn(folder, from), "RNTO " + pathIn(folder, to)});
}

std::optional<std::uint64_t> FtpConnection::remoteSize(const std::string& folder, const std::string& name)
{
    LengthReplies replies;
    // The star keeps a refused SIZE from failing the step. The reply then holds no size, and the
    // listing is searched instead.
    if (runCommands("upload", folder, {"*SIZE " + pathIn(folder, name)}, &replies))
        if (const auto size = kvshared::DownloadLength::sizeInReply(replies.sizeReply))
            return size;
    const auto listing = list(folder);
    if (!listing)
        return std::nullopt;
    // A folder of the same name is passed over, since only a file can be the one uploaded.
    for (const TransferEntry& entry : RemoteListing::entriesOf(*listing))
        if (entry.name == name && entry.kind == TransferEntry::Kind::file)
            return entry.size;
    return std::nullopt;
}

bool FtpConnection::knowsNoRename() const
{
    // This is the code of the last reply, so it has to be asked right after the refused rename,
    // before another step runs. These three codes say that the command itself is not known or not
    // supported; a refusal of the file, such as 550, is not among them.
    long code = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
    return code == 500 || code == 502 || code == 504;
}

bool FtpConnection::store(const std::filesystem::path& source, const std::string& folder, const std::string& name)
{
    if (!prepare(folder, name))
        return false;
    std::FILE* file = std::fopen(source.c_str(), "rb");
    if (!file)
        return failOnDisk("upload", source, "read", errno);
    std::error_code error;
    const auto size = std::filesystem::file_size(source, error);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    // No read function is set, so libcurl reads from the file with its default, fread.
    curl_easy_setopt(m_curl, CURLOPT_READDATA, file);
    // Without a size the -1 from prepare stays, and the file is sent until its end.
    if (!error)
        curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    const bool done = perform("upload", true);
    std::fclose(file);
    return done;
}

// Runs commands that move no file. libcurl sends them before it enters the folder, so they name
// their files by path. The first refused one without a star ends the step.
bool FtpConnection::runCommands(const char* step, const std::string& folder, const std::vector<std::string>& commands,
                                LengthReplies* replies)
{
    if (!prepare(folder))
        return false;
    // Has to follow prepare, which would clear the capture again.
    if (replies)
        captureLengthReplies(*replies);
    const CommandList list(commands);
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, list.list);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    const bool done = perform(step);
    // The list is freed on return, and the handle must not keep pointing at it.
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    return done;
}

bool FtpConnection::uncancelled(const std::function<bool()>& work)
{
    // With the check still in place, a user's cancel would end the clean-up step as well, and the
    // leftover would stay on the controller. The check is put back whether the work succeeds or
    // not.
    std::function<bool()> cancelled = std::exchange(m_cancelled, nullptr);
    const bool done = work();
    m_cancelled = std::move(cancelled);
    return done;
}

void FtpConnection::removeQuietly(const std::string& folder, const std::string& name)
{
    // Keeps the error that made it necessary.
    const std::string error = m_lastError;
    const int result = m_lastResult;
    // The result is ignored: a file that cannot be deleted must not hide the error that led here.
    uncancelled([&] { return runCommands("upload", folder, {"DELE " + pathIn(folder, name)}); });
    m_lastError = error;
    m_lastResult = result;
}

bool FtpConnection::makeFolder(const std::string& folder, const std::string& name)
{
    // prepare sees only the folder, so the name that goes into the command is checked here.
    if (!isCommandSafe(name))
        return fail("make folder", "the name holds a line end");
    // Sent without a star, so a refusal, for example because the folder already exists, gives
    // false.
    return runCommands("make folder", folder, {"MKD " + pathIn(folder, name)});
}

} // namespace torvoftp
