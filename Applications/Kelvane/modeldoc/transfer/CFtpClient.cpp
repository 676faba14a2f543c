/*
 * Speaks FTP over one control connection and, for each listing or file transfer, a fresh passive
 * data connection to the same peer. Operations such as Login and RetrieveFile run inside Bounded,
 * which starts the clock that Interrupted checks from within the waits of both sockets. The last
 * reply's code and text stay in members, so a code is judged right after ReadReply succeeds and
 * before another command goes out. A break in the middle of a reply or a transfer closes the
 * control connection, since later replies could no longer be matched to their commands. Connect
 * comes first, then Login, then the file commands.
 */
#include "Applications/Kelvane/modeldoc/transfer/CFtpClient.h"

#include "Platform/Files/FileInOpenedFolder.h"
#include "Shared/ControllerAccess/DownloadLength.h"
#include "Shared/ControllerAccess/FtpListingLine.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

namespace Qor::FTP {

namespace {

// Progress, and the byte count that extends a transfer's deadline, advance in steps of at most
// this size.
constexpr std::size_t transferPieceBytes = 256;

// A reply of many lines reads as one, bounded as one line is.
std::string joinedLines(const std::string& reply)
{
    std::string joined;
    for (const char c : reply) {
        if (joined.size() >= CFtpClient::maxReplyLineBytes)
            break;
        // A run of line ends becomes one space: "220-Hi\r\n220 Ok\r\n" gives "220-Hi 220 Ok".
        if (c != '\r' && c != '\n')
            joined.push_back(c);
        else if (!joined.empty() && joined.back() != ' ')
            joined.push_back(' ');
    }
    while (!joined.empty() && joined.back() == ' ')
        joined.pop_back();
    return joined;
}

bool endsLineEarly(const std::string& text)
{
    // The length 3 is given so that the NUL belongs to the searched set. A line end inside a path
    // would make the server read the rest of it as another command.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text up to its first NUL, as the server's text ends there.
std::string textOf(std::string bytes)
{
    bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
    return bytes;
}

// The entry of a listing that names the file of remotePath, by its name or by the whole path: a controller may
// answer LIST of one file with its whole folder, whose first line names another file.
std::optional<kvshared::FtpListingLine> listedFile(const std::string& listing, const std::string& remotePath)
{
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a bare name is taken whole;
    // "/md/a.ls" gives "a.ls".
    const std::string name = remotePath.substr(remotePath.rfind('/') + 1);
    for (kvshared::FtpListingLine& line : kvshared::FtpListingLine::parseAll(listing, today))
        if (line.name == name || line.name == remotePath)
            return std::move(line);
    return std::nullopt;
}

// Two digits at text[at], within 0..limit.
std::optional<int> twoDigits(const std::string& text, std::size_t at, int limit)
{
    if (text.size() < at + 2 || !isDigit(text[at]) || !isDigit(text[at + 1]))
        return std::nullopt;
    const int value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return value <= limit ? std::optional<int>(value) : std::nullopt;
}

} // namespace

CFtpClient::CFtpClient(TimeOuts timeOuts) : m_timeOuts(timeOuts)
{
    // The check captures this, which stays valid because the client can be neither copied nor
    // moved.
    m_socket.setInterruption([this] { return Interrupted(); });
}

// Needs an operation under way. The deadline of a file transfer moves on as bytes arrive or leave:
// with the default time-outs, 50,000 bytes moved give 50,000 * 1000 / 10,000 = 5,000 ms on top of
// the 30,000 ms of grace, so 35 s after the start.
std::chrono::steady_clock::time_point CFtpClient::DeadlineOfOperation() const
{
    if (!m_operation->movesFile)
        return m_operation->start + m_timeOuts.operation;
    // A configured rate of 0 would divide by zero below.
    const std::uint64_t rate = std::max<std::uint64_t>(m_timeOuts.minimumBytesPerSecond, 1);
    return m_operation->start + m_timeOuts.transferGrace + std::chrono::milliseconds(m_operation->moved * 1000 / rate);
}

bool CFtpClient::Interrupted()
{
    // The first reason found is kept until the next Bounded clears it, so every later wait of the
    // same operation fails at once too. Outside an operation neither the cancel nor a deadline is
    // looked at.
    if (m_interruption == Interruption::none && m_operation) {
        if (m_cancelled && m_cancelled())
            m_interruption = Interruption::cancelled;
        else if (std::chrono::steady_clock::now() > DeadlineOfOperation())
            m_interruption = Interruption::tooSlow;
    }
    return m_interruption != Interruption::none;
}

void CFtpClient::CountMoved(std::uint64_t bytes)
{
    // bytes is the total of this transfer so far, not the size of the last piece, so it replaces
    // the count.
    if (m_operation)
        m_operation->moved = bytes;
    OnProgress(bytes);
}

bool CFtpClient::SendCommand(const std::string& text)
{
    if (!m_socket.isOpen() || endsLineEarly(text))
        return false;
    const std::string line = text + "\r\n";
    // After a failed send the server may hold half a command, so the session can't go on. A text
    // rejected above sent nothing and leaves the connection open.
    if (!m_socket.sendAll(line.data(), line.size(), m_timeOuts.stalled)) {
        Disconnect();
        return false;
    }
    return true;
}

std::optional<std::string> CFtpClient::ReadReplyLine()
{
    std::string line;
    char byte = 0;
    // Reading one byte at a time takes nothing beyond this line's end, so the next reply stays in
    // the socket. The line is returned with its CR and LF.
    while (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) {
        if (line.size() >= maxReplyLineBytes || m_socket.receive(&byte, 1, m_timeOuts.stalled) != 1)
            return std::nullopt;
        line.push_back(byte);
    }
    return line;
}

std::optional<std::string> CFtpClient::ReadReply()
{
    if (!m_socket.isOpen())
        return std::nullopt;
    std::string reply;
    for (std::size_t count = 0; count < maxReplyLines; ++count) {
        const std::optional<std::string> line = ReadReplyLine();
        // A size of 2 is a line holding nothing but its CR and LF, which is taken as a broken
        // reply.
        if (!line || line->size() == 2) {
            Disconnect();
            return std::nullopt;
        }
        reply += *line;
        // A space in the fourth place marks the last line of a reply, as in "220 Ready";
        // "220-Welcome" has more lines after it. The code is then taken from the start of the
        // first line.
        if (line->size() > 3 && (*line)[3] == ' ') {
            if (!isDigit(reply[0]) || !isDigit(reply[1]) || !isDigit(reply[2])) {
                Disconnect();
                return std::nullopt;
            }
            // The three digits checked above keep stoi from throwing. A reply that can't be read
            // leaves the previous code and text in place, so callers test ReadReply's result
            // before the code.
            m_nReplyCode = std::stoi(reply.substr(0, 3));
            m_replyText = joinedLines(reply);
            return reply;
        }
    }
    Disconnect();
    return std::nullopt;
}

bool CFtpClient::Command(const std::string& text)
{
    // True means only that some reply was read; a refusal such as 550 counts as well.
    return SendCommand(text) && ReadReply().has_value();
}

bool CFtpClient::CommandExpecting(const std::string& text, int code)
{
    return Command(text) && m_nReplyCode == code;
}

bool CFtpClient::Connect(const std::string& host, unsigned port)
{
    Disconnect();
    const std::optional<in_addr> address = FtpSocket::resolve(host);
    // Success needs the address, the TCP connection and a 220 greeting, in that order. The
    // greeting has to be read here, or it would be taken for the reply to the first command.
    return Bounded(false, [&] {
        return address && m_socket.connect(*address, port, m_timeOuts.connect) && ReadReply() &&
               m_nReplyCode == 220;
    });
}

bool CFtpClient::Login(const std::string& user, const std::string& password)
{
    // The password is sent only after the server has asked for it with 331.
    return Bounded(false,
                   [&] { return CommandExpecting("USER " + user, 331) && CommandExpecting("PASS " + password, 230); });
}

bool CFtpClient::ChangeDirectory(const std::string& folder)
{
    return Bounded(false, [&] { return CommandExpecting("CWD " + folder, 250); });
}

std::optional<FtpSocket> CFtpClient::OpenDataConnection()
{
    // The server must be listening before the command that uses the data connection is sent, so
    // this runs ahead of LIST, RETR and STOR.
    if (!SendCommand("PASV"))
        return std::nullopt;
    const std::optional<std::string> reply = ReadReply();
    if (!reply)
        return std::nullopt;
    const std::size_t open = reply->find('(');
    if (open == std::string::npos)
        return std::nullopt;
    std::array<int, 6> numbers{};
    // The last two numbers are the high and low byte of the port: 195 and 80 give 195 * 256 + 80 =
    // 50000. The range check that follows keeps the port within 0 to 65535.
    if (std::sscanf(reply->c_str() + open, "(%d,%d,%d,%d,%d,%d)", &numbers[0], &numbers[1], &numbers[2],
                    &numbers[3], &numbers[4], &numbers[5]) != 6)
        return std::nullopt;
    for (const int number : numbers)
        if (number < 0 || number > 255)
            return std::nullopt;
    // The address the reply names is not trusted: the data goes to the controller this connection reached.
    const std::optional<in_addr> controller = m_socket.peerAddress();
    FtpSocket data;
    // The data socket gets the same check as the control socket, so a cancel or the deadline also
    // ends waits on the data. It captures the client, not the socket, and so survives the move out
    // of this method.
    data.setInterruption([this] { return Interrupted(); });
    if (!controller || !data.connect(*controller, static_cast<unsigned>(numbers[4] * 256 + numbers[5]),
                                     m_timeOuts.connect))
        return std::nullopt;
    return data;
}

std::optional<std::string> CFtpClient::ReceiveAll(FtpSocket& data, std::size_t limit)
{
    std::string bytes;
    std::array<char, transferPieceBytes> block{};
    for (;;) {
        const long received = data.receive(block.data(), block.size(), m_timeOuts.stalled);
        // The limit is tested before the block is appended, so bytes never grows past it; exactly
        // limit bytes still pass. Since the server may still be sending when this fails, both
        // connections are closed.
        if (received < 0 || bytes.size() + static_cast<std::size_t>(received) > limit) {
            data.close();
            Disconnect();
            return std::nullopt;
        }
        // A receive of 0 means the server closed the data connection, which is how the end of the
        // data is told.
        if (received == 0)
            break;
        bytes.append(block.data(), static_cast<std::size_t>(received));
        CountMoved(bytes.size());
    }
    data.close();
    // The final reply has to be read even though the bytes are here: it confirms the transfer, and
    // left unread it would answer the next command.
    if (!ReadReply() || m_nReplyCode != 226)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> CFtpClient::ReceiveFromCommand(const std::string& command, std::size_t limit,
                                                          std::string* opening)
{
    std::optional<FtpSocket> data = OpenDataConnection();
    if (!data || !SendCommand(command))
        return std::nullopt;
    const std::optional<std::string> reply = ReadReply();
    // A refusal here, such as 550 for a file that doesn't exist, leaves the control connection
    // open and in step; the unused data connection closes as data goes out of scope.
    if (!reply || !IsPreliminary())
        return std::nullopt;
    if (opening)
        *opening = *reply;
    return ReceiveAll(*data, limit);
}

std::optional<std::string> CFtpClient::SizeReply(const std::string& remotePath)
{
    return SendCommand("SIZE " + remotePath) ? ReadReply() : std::nullopt;
}

bool CFtpClient::RetrieveFile(const std::string& remotePath, const platform::FileInOpenedFolder& localFile,
                              const platform::SafeSaveWriter::Times& times, std::optional<std::uint64_t> listedBytes,
                              const std::function<bool(std::uint64_t)>& takeUnknownLength)
{
    m_shortfall.clear();
    m_localFailure.clear();
    // Gathers the sizes from the listing, the SIZE reply and the opening reply. It lives outside
    // the operation because the received length is judged once more after it.
    kvshared::DownloadLength length;
    length.takeListedSize(listedBytes);
    const std::optional<std::string> bytes = Bounded(true, [&]() -> std::optional<std::string> {
        if (!Command("TYPE I"))
            return std::nullopt;
        // A refused SIZE doesn't end the download; its reply is passed on, or an empty text when
        // none could be read.
        length.takeSizeReply(SizeReply(remotePath).value_or(std::string()));
        std::string opening;
        std::optional<std::string> received = ReceiveFromCommand("RETR " + remotePath, maxFileBytes, &opening);
        length.takeOpeningReply(opening);
        // A server that closes the data connection early and confirms all the same has sent a part for the whole;
        // one that sends more than it gave, a file that changed under way or a size that is wrong.
        if (received && length.judge(received->size()) == kvshared::DownloadLength::Verdict::differs) {
            m_shortfall = length.difference(received->size());
            return std::nullopt;
        }
        return received;
    });
    if (!bytes)
        return false;
    // With no size to compare against, a cut-off file looks like a whole one, so the caller
    // decides. Without a callback the download is refused.
    if (length.judge(bytes->size()) == kvshared::DownloadLength::Verdict::ofUnknownLength &&
        !(takeUnknownLength && takeUnknownLength(bytes->size()))) {
        m_shortfall = std::to_string(bytes->size()) + " bytes arrived of a file the controller gives no size for";
        return false;
    }
    // The local file is touched only here, after the operation has ended, so neither the
    // transfer's deadline nor a cancel applies to the writing.
    return localFile.replace(*bytes, times, m_localFailure);
}

std::string CFtpClient::RetrieveToString(const std::string& remotePath)
{
    // Runs under the fixed operation time instead of the minimum rate. An empty text stands for a
    // failure as well as for an empty file.
    return Bounded(false, [&] {
        return textOf(ReceiveFromCommand("RETR " + remotePath, maxListingBytes).value_or(std::string()));
    });
}

bool CFtpClient::SendFile(FtpSocket& data, std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size(); at += transferPieceBytes) {
        // The last piece may be shorter: 600 bytes go out as 256, 256 and 88, counted as 256, 512
        // and 600. Empty input sends nothing and succeeds.
        const std::size_t piece = std::min(transferPieceBytes, bytes.size() - at);
        if (!data.sendAll(bytes.data() + at, piece, m_timeOuts.stalled))
            return false;
        CountMoved(at + piece);
    }
    return true;
}

bool CFtpClient::StoreFile(std::string_view bytes, const std::string& remoteName)
{
    return Bounded(true, [&] {
        if (!Command("TYPE I"))
            return false;
        std::optional<FtpSocket> data = OpenDataConnection();
        if (!data || !Command("STOR " + remoteName) || !IsPreliminary())
            return false;
        if (!SendFile(*data, bytes)) {
            // The server would take the broken data for the whole file; ending the session tells it otherwise.
            data->close();
            Disconnect();
            return false;
        }
        // Closing the data connection tells the server that the file is complete. Waiting for the
        // 226 before closing would leave both sides waiting for each other.
        data->close();
        return ReadReply() && m_nReplyCode == 226;
    });
}

bool CFtpClient::Rename(const std::string& from, const std::string& to)
{
    // The two commands form a pair, and RNTO is sent only when RNFR was answered with 350.
    return Bounded(false, [&] { return CommandExpecting("RNFR " + from, 350) && CommandExpecting("RNTO " + to, 250); });
}

bool CFtpClient::Delete(const std::string& remotePath)
{
    return Bounded(false, [&] { return CommandExpecting("DELE " + remotePath, 250); });
}

std::optional<std::string> CFtpClient::ListingOf(const std::string& remotePath)
{
    const std::optional<std::string> listing = ReceiveFromCommand("LIST " + remotePath, maxListingBytes);
    return listing ? std::optional<std::string>(textOf(*listing)) : std::nullopt;
}

std::optional<kvshared::FtpListingLine> CFtpClient::ListedEntry(const std::string& remotePath)
{
    // The parsing needs no connection and runs after the operation has ended.
    const std::optional<std::string> listing = Bounded(false, [&] { return ListingOf(remotePath); });
    return listing ? listedFile(*listing, remotePath) : std::nullopt;
}

std::int32_t CFtpClient::GetFileSize(const std::string& remotePath)
{
    const auto entry = ListedEntry(remotePath);
    if (!entry)
        return 0;
    // A size above INT32_MAX is given as INT32_MAX instead of wrapping to a negative number.
    return static_cast<std::int32_t>(std::min<std::uint64_t>(entry->size, INT32_MAX));
}

std::optional<std::uint64_t> CFtpClient::GetListedSize(const std::string& remotePath)
{
    const auto entry = ListedEntry(remotePath);
    if (!entry || !entry->sizeKnown || entry->kind != kvshared::FtpListingLine::Kind::file)
        return std::nullopt;
    return entry->size;
}

std::optional<std::uint64_t> CFtpClient::GetStoredSize(const std::string& remotePath)
{
    const std::optional<std::string> reply = Bounded(false, [&] { return SizeReply(remotePath); });
    const std::optional<std::uint64_t> announced = kvshared::DownloadLength::sizeInReply(reply.value_or(""));
    // The listing is fetched as a second operation with a deadline of its own, and only when the
    // SIZE reply held no size.
    return announced ? announced : GetListedSize(remotePath);
}

void CFtpClient::ReadModificationClock(const std::string& remotePath, std::tm& fields)
{
    if (!SendCommand("MDTM " + remotePath))
        return;
    const std::optional<std::string> reply = ReadReply();
    if (!reply || m_nReplyCode != 213)
        return;
    const std::size_t start = reply->find_first_not_of(' ');
    const std::string clock = reply->substr(start == std::string::npos ? reply->size() : start);
    // The offsets count from the start of the reply, code included: in "213 20240131123456" the
    // date begins at 4, the hour 12 at 12, the minute 34 at 14 and the second 56 at 16.
    const auto hour = twoDigits(clock, 12, 23);
    const auto minute = twoDigits(clock, 14, 59);
    // 60 is allowed for a leap second.
    const auto second = twoDigits(clock, 16, 60);
    // The fields are set all together or not at all, so a malformed reply leaves the listing's
    // time as it was.
    if (!hour || !minute || !second)
        return;
    fields.tm_hour = *hour;
    fields.tm_min = *minute;
    fields.tm_sec = *second;
}

std::time_t CFtpClient::GetFileTime(const std::string& remotePath)
{
    return Bounded(false, [&] { return ListedFileTime(remotePath); });
}

std::time_t CFtpClient::ListedFileTime(const std::string& remotePath)
{
    // Uses ListingOf and not ListedEntry, as this already runs inside Bounded: a nested Bounded
    // would end the outer operation and leave the MDTM exchange without deadline or cancel.
    const std::optional<std::string> listing = ListingOf(remotePath);
    const auto entry = listing ? listedFile(*listing, remotePath) : std::nullopt;
    if (!entry)
        return 0;
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    fields.tm_year = entry->year - 1900;
    fields.tm_mon = entry->month - 1;
    fields.tm_mday = entry->day;
    fields.tm_hour = entry->hour;
    fields.tm_min = entry->minute;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    fields.tm_isdst = -1;
    // A listing shows no seconds, and no time at all when it shows the year.
    if (entry->hour == 0 || entry->minute == 0)
        ReadModificationClock(remotePath, fields);
    const std::time_t time = std::mktime(&fields);
    return time == -1 ? 0 : time;
}

} // namespace Qor::FTP
