#pragma once
// The main program's own small FTP client for the robot controllers: connect, log in, change directory, a
// file's size and time from its listing, fetch a file into a local file or a text, store a local file. Every
// wait is bounded and every size a server sends is bounded; so is each operation as a whole: one that moves a
// file must keep up a minimum rate, any other must end within a fixed time, and the user's cancel ends either.
// Any failure of the control connection fails the operation under way and every later one. Failures are told by
// the return value, and why an operation was broken off by LastInterruption().

#include "Applications/Kelvane/modeldoc/transfer/FtpSocket.h"
#include "Platform/Files/SafeSaveWriter.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kvshared {
struct FtpListingLine;
}

namespace platform {
class FileInOpenedFolder;
}

namespace Qor::FTP {

class CFtpClient {
public:
    struct TimeOuts {
        std::chrono::milliseconds connect{10'000};
        // Without progress on one send or receive.
        std::chrono::milliseconds stalled{30'000};
        // The whole of an operation that moves no file: a command, a listing, a text fetched whole.
        std::chrono::milliseconds operation{60'000};
        // A file transfer may take its bytes at this rate and the grace besides, so a server that trickles fails
        // whatever it sends between stalls, and no size it announces can stretch the time.
        std::uint64_t minimumBytesPerSecond = 10'000;
        std::chrono::milliseconds transferGrace{30'000};
    };
    enum class Interruption { none, tooSlow, cancelled };
    static constexpr std::size_t maxReplyLineBytes = 4096;
    static constexpr std::size_t maxReplyLines = 1000;
    static constexpr std::size_t maxListingBytes = 1024 * 1024;
    // A robot program is far smaller; a longer download fails.
    static constexpr std::size_t maxFileBytes = 256 * 1024 * 1024;

    CFtpClient() : CFtpClient(TimeOuts{}) {}
    explicit CFtpClient(TimeOuts timeOuts);
    virtual ~CFtpClient() = default;
    CFtpClient(const CFtpClient&) = delete;
    CFtpClient& operator=(const CFtpClient&) = delete;

    bool Connect(const std::string& host, unsigned port);
    bool Login(const std::string& user, const std::string& password);
    bool ChangeDirectory(const std::string& folder);
    // The bytes, read from the local file once, so that the size checked after the store is that of what was sent.
    bool StoreFile(std::string_view bytes, const std::string& remoteName);
    // Paths relative to the current folder or from the root, as the server takes them.
    bool Rename(const std::string& from, const std::string& to);
    bool Delete(const std::string& remotePath);
    // The local file is replaced only after the whole file arrived and the server confirmed it: the bytes read
    // until it ended the data connection are every size it gave (by SIZE, in its opening reply, and listedBytes
    // from its listing), as kvshared::DownloadLength judges them. Where no size is known at all, only when
    // takeUnknownLength agrees to the bytes that arrived. It takes the times given, and is written through the
    // folder opened for it, never through a link.
    bool RetrieveFile(const std::string& remotePath, const platform::FileInOpenedFolder& localFile,
                      const platform::SafeSaveWriter::Times& times,
                      std::optional<std::uint64_t> listedBytes = std::nullopt,
                      const std::function<bool(std::uint64_t)>& takeUnknownLength = {});
    // 0 on any failure, as for an empty file.
    std::int32_t GetFileSize(const std::string& remotePath);
    // The size the listing gives for a file, from the line that names it; nothing on failure, for a listing that
    // does not name it, for a size the server does not know and for a link, whose listed size is that of the path
    // it holds. GetFileSize and GetFileTime read the same line.
    std::optional<std::uint64_t> GetListedSize(const std::string& remotePath);
    // The size of a file the server holds: by SIZE or, from a server that knows no SIZE, by its listing.
    std::optional<std::uint64_t> GetStoredSize(const std::string& remotePath);
    // Local calendar time of the file, 0 on any failure.
    std::time_t GetFileTime(const std::string& remotePath);
    std::string RetrieveToString(const std::string& remotePath);

    // False without a control connection, or for a text that would end the line early.
    bool SendCommand(const std::string& text);
    // One whole reply, its code in m_nReplyCode; nothing when it cannot be read (the connection is then closed).
    std::optional<std::string> ReadReply();
    int ReplyCode() const { return m_nReplyCode; }
    // The text of the last reply read, its lines joined, no more than a line's bound of it: the server's own words,
    // which may hold anything.
    const std::string& ReplyText() const { return m_replyText; }

    // Asked while an operation waits (several times a second, and as its bytes move): true breaks it off.
    void SetCancelCheck(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
    // Why the last operation was broken off; a broken-off operation closes the connection.
    Interruption LastInterruption() const { return m_interruption; }
    // What the last download that failed on a short file came to; "" for any other outcome.
    const std::string& LastShortfall() const { return m_shortfall; }
    // Why the last download could not replace the local file, naming it; "" for any other outcome.
    const std::string& LastLocalFailure() const { return m_localFailure; }

protected:
    // After each block of a transfer, with the bytes moved so far.
    virtual void OnProgress(std::uint64_t) {}

private:
    // Runs one operation under its deadline and the cancel check.
    template <typename Work>
    auto Bounded(bool movesFile, Work work);
    // Whether the operation under way is to be broken off, recording why.
    bool Interrupted();
    std::chrono::steady_clock::time_point DeadlineOfOperation() const;
    void CountMoved(std::uint64_t bytes);
    std::optional<std::string> ReadReplyLine();
    bool Command(const std::string& text);
    bool CommandExpecting(const std::string& text, int code);
    bool IsPreliminary() const { return m_nReplyCode == 150 || m_nReplyCode == 125; }
    std::optional<FtpSocket> OpenDataConnection();
    // The data connection's bytes until the server closes it, then the final reply; nothing on any failure
    // or when more than limit bytes arrive.
    std::optional<std::string> ReceiveAll(FtpSocket& data, std::size_t limit);
    // The opening reply is kept in opening when one is given.
    std::optional<std::string> ReceiveFromCommand(const std::string& command, std::size_t limit,
                                                  std::string* opening = nullptr);
    // The server's reply to SIZE; nothing when none could be read.
    std::optional<std::string> SizeReply(const std::string& remotePath);
    std::optional<std::string> ListingOf(const std::string& remotePath);
    std::optional<kvshared::FtpListingLine> ListedEntry(const std::string& remotePath);
    bool SendFile(FtpSocket& data, std::string_view bytes);
    // The time of day a 213 reply to MDTM gives, as hour, minute and second into the calendar fields.
    void ReadModificationClock(const std::string& remotePath, std::tm& fields);
    std::time_t ListedFileTime(const std::string& remotePath);
    void Disconnect() { m_socket.close(); }

    TimeOuts m_timeOuts;
    FtpSocket m_socket;
    int m_nReplyCode = 0;
    std::string m_replyText;
    std::function<bool()> m_cancelled;
    Interruption m_interruption = Interruption::none;
    std::string m_shortfall;
    std::string m_localFailure;
    struct Operation {
        std::chrono::steady_clock::time_point start;
        bool movesFile = false;
        std::uint64_t moved = 0;
    };
    std::optional<Operation> m_operation;
};

template <typename Work>
auto CFtpClient::Bounded(bool movesFile, Work work)
{
    m_interruption = Interruption::none;
    m_operation = Operation{std::chrono::steady_clock::now(), movesFile, 0};
    auto result = work();
    m_operation.reset();
    if (m_interruption != Interruption::none)
        Disconnect();
    return result;
}

} // namespace Qor::FTP
