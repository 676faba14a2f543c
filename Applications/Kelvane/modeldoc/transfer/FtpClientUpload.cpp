/*
 * Carries out the steps of an upload through one borrowed client, and remembers what later steps
 * need: whether the last store failed, whether the cancel is being ignored, and the text of a
 * refusal. A failed store changes how remove works, so remove has to follow the store it cleans up
 * after. The client and the bytes are referenced, not copied, and must outlive this object.
 */
#include "Applications/Kelvane/modeldoc/transfer/FtpClientUpload.h"

#include "Applications/Kelvane/modeldoc/transfer/CFtpClient.h"

#include <utility>

namespace kelvane {

FtpClientUpload::FtpClientUpload(Qor::FTP::CFtpClient& client, std::string_view bytes,
                                 std::function<bool()> cancelled,
                                 std::function<void(const std::string&)> removeLeftOver)
    : m_client(client), m_bytes(bytes), m_cancelled(std::move(cancelled)),
      m_removeLeftOver(std::move(removeLeftOver))
{
}

bool FtpClientUpload::noted(bool succeeded)
{
    // A store broken in mid-transfer leaves the code of its opening reply, such as 150, so nothing
    // is noted. The text is copied because the client overwrites its own with the next reply.
    if (!succeeded && m_client.ReplyCode() >= 400)
        m_refusal = m_client.ReplyText();
    return succeeded;
}

bool FtpClientUpload::store(const std::string& name)
{
    m_storeBroke = !noted(m_client.StoreFile(m_bytes, name));
    return !m_storeBroke;
}

std::optional<std::uint64_t> FtpClientUpload::storedSize(const std::string& name)
{
    return m_client.GetStoredSize(name);
}

bool FtpClientUpload::rename(const std::string& from, const std::string& to)
{
    return noted(m_client.Rename(from, to));
}

void FtpClientUpload::remove(const std::string& name)
{
    if (m_storeBroke) {
        m_removeLeftOver(name);
        return;
    }
    const bool cancelWasIgnored = m_cancelIgnored;
    // Cleaning up has to work after the user has cancelled as well. The former setting is put back
    // afterwards, so a caller that was already ignoring the cancel goes on doing so.
    ignoreCancel(true);
    m_client.Delete(name);
    ignoreCancel(cancelWasIgnored);
}

bool FtpClientUpload::refusedAsUnknown() const
{
    // Looks at the last reply read, so it must be asked before another command is sent.
    const int replyCode = m_client.ReplyCode();
    return replyCode == 500 || replyCode == 502 || replyCode == 504;
}

void FtpClientUpload::ignoreCancel(bool ignored)
{
    m_cancelIgnored = ignored;
    // An empty function is the client's sign for no cancel check; its deadlines still apply.
    m_client.SetCancelCheck(ignored ? std::function<bool()>() : m_cancelled);
}

} // namespace kelvane
