/*
 * Copies named entries from one endpoint to the other, or brings two folders into step, and
 * answers with one HRESULT whose error text gathers what went wrong. Both operations reset their
 * state in beginOperation, do their work inside runConnected, which holds the connection, the
 * progress window and the deadline, and end in result(). CopyItems, CopyItem, CopyFolder and
 * SyncFolder call one another recursively with the endpoint indices 0 and 1 as from and to. The
 * folder they work in is not a parameter but m_steps.endpoint[].path, which CopyFolder moves down
 * and back up. A refused entry is recorded, not thrown, so the entries after it still get their
 * turn.
 */
#include "Components/Transfer/TorvoFTP/CCopySyncCommand.h"

#include "Components/Transfer/TorvoFTP/COverwriteDlg.h"
#include "Components/Transfer/TorvoFTP/EntryText.h"
#include "Components/Transfer/TorvoFTP/FileFilter.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ErrorObject.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Text/VisibleText.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/PromptService.h"
#include "Platform/Ui/WaitCursor.h"
#include "Shared/ControllerAccess/ControllerLogin.h"
#include "Shared/Registry/CRegistry.h"

#include <QApplication>

#include <algorithm>

namespace torvoftp {

using namespace TorvoFTP;
using kvshared::FolderPath;

namespace {

// A fixed set instead of std::isspace, which depends on the locale and is undefined for a negative
// char, as a byte of a UTF-8 name can be.
bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Names between ";", blanks around each dropped; a trailing ";" adds no name, an empty one between two does.
std::vector<std::string> namesOf(std::string_view list)
{
    std::vector<std::string> names;
    // Leading blanks go here for the first name and at the end of the loop for the later ones, so
    // "a; " ends with an empty list and adds no second name.
    while (!list.empty() && isWhiteSpace(list.front()))
        list.remove_prefix(1);
    while (!list.empty()) {
        // Without a separator find gives npos, and substr then takes the whole rest. "a ;b;" gives
        // "a" and "b", while "a;;b" gives "a", an empty name and "b".
        const std::size_t separator = list.find(';');
        std::string_view name = list.substr(0, separator);
        while (!name.empty() && isWhiteSpace(name.back()))
            name.remove_suffix(1);
        names.emplace_back(name);
        list.remove_prefix(separator == std::string_view::npos ? list.size() : separator + 1);
        while (!list.empty() && isWhiteSpace(list.front()))
            list.remove_prefix(1);
    }
    return names;
}

// The question needs a widget application; without one it cannot be asked.
int askReplace(const std::string& leftText, const std::string& rightText, int direction)
{
    // 0 is none of the dialog's four results, so ConfirmReplace takes its default branch and the
    // existing entry is kept. The cast also yields null when there is no application object.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    COverwriteDlg dialog(QApplication::activeWindow(), leftText, rightText, direction);
    return dialog.exec();
}

std::chrono::seconds operationBoundSetting()
{
    kvshared::CRegistry<std::u16string> setting;
    if (!setting.OpenForReading(HKEY_CURRENT_USER,
                                platform::CodePage::utf8ToUtf16(kvshared::ControllerLogin::controllersKey)))
        return CCopySyncCommand::defaultOperationBound;
    const DWORD seconds = setting.GetDWordValue(CCopySyncCommand::operationSecondsValue, 0);
    // A value out of range is not clamped: 86400 is accepted, but 86401 gives the default of 1800
    // seconds, as 0 does.
    if (seconds < 1 || seconds > CCopySyncCommand::maxOperationBound.count())
        return CCopySyncCommand::defaultOperationBound;
    return std::chrono::seconds(seconds);
}

} // namespace

// The setting is read once for each object. A change in the registry reaches only commands created
// later, while m_operationBound may still be set on this one before an operation starts.
CCopySyncCommand::CCopySyncCommand()
    : ConnectionPointContainerImpl({IID__ICopySyncCommandEvents}), m_operationBound(operationBoundSetting())
{
}

std::span<const com::InterfaceEntry> CCopySyncCommand::interfaceMap()
{
    // Static storage, because the returned span only refers to the array and is used after the
    // call has ended.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CCopySyncCommand, ICopySyncCommand>(),
        com::interfaceEntryVia<CCopySyncCommand, IDispatch, ICopySyncCommand>(),
        com::interfaceEntry<CCopySyncCommand, ICheckedLocalFolder>(),
        com::interfaceEntry<CCopySyncCommand, IConnectionPointContainer>(),
        com::interfaceEntry<CCopySyncCommand, ISupportErrorInfo>(),
    };
    return map;
}

std::span<const CCopySyncCommand::Member> CCopySyncCommand::dispatchMembers()
{
    namespace id = dispid::ICopySyncCommand;
    static constexpr Member members[] = {
        Member::method<&CCopySyncCommand::CopySelectedItems>(u"CopySelectedItems", id::CopySelectedItems,
                                                             u"bstrPathFrom,bstrSelection,bstrPathTo,bForward"),
        Member::method<&CCopySyncCommand::Synchronize>(u"Synchronize", id::Synchronize, u"bstrPathFrom,bstrPathTo"),
        Member::propertyPut<&CCopySyncCommand::put_FileFilter>(u"FileFilter", id::FileFilter),
    };
    return members;
}

HRESULT CCopySyncCommand::put_FileFilter(const BSTR& newVal)
{
    // A refused null leaves the former filter in force. The filter is applied in SyncFolder, so it
    // governs a synchronisation and the contents of copied folders, but not the names given to
    // CopySelectedItems.
    if (newVal.IsNull())
        return E_POINTER;
    m_strFilter = newVal.toUtf8();
    return S_OK;
}

HRESULT CCopySyncCommand::SetCheckedLocalFolder(const BSTR& bstrPath, unsigned long long device,
                                                unsigned long long inode)
{
    if (bstrPath.IsNull())
        return E_POINTER;
    // Device and inode together identify a folder on a POSIX system whatever its path says, so
    // they are kept beside the path. beginOperation does not touch them.
    m_steps.checkedFolder = {FolderPath::NormalizeFolderPath(com::toPath(bstrPath).string()),
                             {static_cast<dev_t>(device), static_cast<ino_t>(inode)}};
    return S_OK;
}

// Operation 0 is a copy and 1 a synchronisation. The depth must be reset, as an exception caught
// in runCaught skips the decrement in CopyFolder, and a set left filled would make a second
// synchronisation pass over its folders. The overwrite mode is left alone on purpose of its
// lifetime: an answer for all files outlives the operation.
void CCopySyncCommand::beginOperation(int operation, const BSTR& pathFrom, const BSTR& pathTo)
{
    m_nOperation = operation;
    m_failures.clear();
    m_unplainEntries.clear();
    m_folderDepth = 0;
    m_foldersInStep.clear();
    m_steps.endpoint[0].SplitEndpoint(com::toPath(pathFrom).string());
    m_steps.endpoint[1].SplitEndpoint(com::toPath(pathTo).string());
}

void CCopySyncCommand::recordFailure(const std::string& what)
{
    // The same reason can come up many times: every nested CopyItems records "cancelled" as it
    // unwinds, and stopped() reports the deadline each time it is asked after it.
    if (std::find(m_failures.begin(), m_failures.end(), what) == m_failures.end())
        m_failures.push_back(what);
}

void CCopySyncCommand::recordRefusal(int index, const std::string& name, const std::string& reason)
{
    // The name is appended without a separator, so this relies on NormalizeFolderPath ending the
    // folder in one.
    recordFailure(FolderPath::NormalizeFolderPath(m_steps.endpoint[index].path) + platform::VisibleText::of(name) +
                  ": " + reason);
}

void CCopySyncCommand::recordUnplainNames()
{
    const auto& names = m_steps.unplainNames;
    // With 12 names the text lists ten, each with its folder, and ends in " and 2 more".
    for (std::size_t index = 0; index < std::min(names.size(), maxUnplainNamesTold); ++index)
        m_unplainEntries += std::string(index == 0 ? "" : ", ") + "\"" + platform::VisibleText::of(names[index].second) +
                            "\" in " + names[index].first;
    if (names.size() > maxUnplainNamesTold)
        m_unplainEntries += " and " + std::to_string(names.size() - maxUnplainNamesTold) + " more";
    // Cleared so that a later operation of the same object does not tell these names again.
    m_steps.unplainNames.clear();
}

HRESULT CCopySyncCommand::result()
{
    std::string failure;
    // Failures stand one a line up to the limit: 23 of them give 20 lines and then "and 3 more".
    for (std::size_t index = 0; index < std::min(m_failures.size(), maxFailuresTold); ++index)
        failure += (index == 0 ? "" : "\n") + m_failures[index];
    if (m_failures.size() > maxFailuresTold)
        failure += "\nand " + std::to_string(m_failures.size() - maxFailuresTold) + " more";
    // Names that were passed over are enough to turn the result into E_FAIL, even when every other
    // entry was copied.
    if (!m_unplainEntries.empty())
        failure += (failure.empty() ? "" : "; ") + std::string("passed over, as no folder can hold such a name: ") +
                   m_unplainEntries;
    if (failure.empty())
        return S_OK;
    return com::ErrorObject::report(E_FAIL, BSTR::fromUtf8(failure), IID_ICopySyncCommand);
}

HRESULT CCopySyncCommand::CopySelectedItems(const BSTR& bstrPathFrom, const BSTR& bstrSelection,
                                            const BSTR& bstrPathTo, VARIANT_BOOL bForward)
{
    // Only the value 1 gives direction 0. It decides how the overwrite question is laid out; the
    // copy itself runs from endpoint 0 to endpoint 1 either way.
    m_nDirection = bForward == 1 ? 0 : 1;
    beginOperation(0, bstrPathFrom, bstrPathTo);
    runConnected([&] { CopyItems(namesOf(bstrSelection.toUtf8()), 0, 1); });
    return result();
}

HRESULT CCopySyncCommand::Synchronize(const BSTR& bstrPathFrom, const BSTR& bstrPathTo)
{
    beginOperation(1, bstrPathFrom, bstrPathTo);
    runConnected([this] {
        const platform::WaitCursor waitCursor;
        // Two passes: the first brings to endpoint 0 what is missing or older there, the second
        // does the same for endpoint 1. Sub-folders handled in the first pass are in
        // m_foldersInStep, so the second does not walk them again.
        m_nDirection = 1;
        SyncFolder(1, 0);
        m_nDirection = 0;
        SyncFolder(0, 1);
    });
    return result();
}

void CCopySyncCommand::runConnected(const std::function<void()>& operation)
{
    kvshared::TransferProgress progress(QObject::tr("Transferring files with the controller..."));
    // Points to a local object, so it must be null again before this method returns; the questions
    // pause the window through it.
    m_progress = &progress;
    // A callback set in m_cancelled replaces the window's Cancel button as the source of the
    // answer; the two are not combined.
    const std::function<bool()> userCancelled =
        m_cancelled ? m_cancelled : std::function<bool()>([&progress] { return progress.cancelled(); });
    // Taken before Connect, so connecting counts towards the bound, and so does the time an
    // overwrite question stays open. The steady clock keeps a change of the system time from
    // moving the deadline.
    const auto deadline = std::chrono::steady_clock::now() + m_operationBound;
    m_steps.cancelled = [this, userCancelled, deadline] { return stopped(userCancelled, deadline); };
    runCaught([&] {
        // The return leaves only the lambda. A failed connection therefore skips the operation but
        // not the clean-up below, which also runs after an exception caught in runCaught.
        if (!m_steps.Connect(m_limits))
            return recordFailure(m_steps.lastError());
        operation();
    });
    recordUnplainNames();
    m_steps.Disconnect();
    // The callback may hold a reference to the local progress window and must not outlive it.
    m_steps.cancelled = nullptr;
    m_progress = nullptr;
}

bool CCopySyncCommand::stopped(const std::function<bool()>& userCancelled,
                               std::chrono::steady_clock::time_point deadline)
{
    // The user's cancel is asked first, so that it is not reported as an exceeded time when both
    // hold.
    if (userCancelled())
        return true;
    if (std::chrono::steady_clock::now() <= deadline)
        return false;
    // The bound is held in milliseconds and told in whole seconds, so 1500 ms reads as "1 s".
    recordFailure("the operation took longer than " +
                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(m_operationBound).count()) +
                  " s (the setting \"" + platform::CodePage::utf16ToUtf8(operationSecondsValue) + "\")");
    return true;
}

// No exception leaves the command: it ends the operation as one of its failures.
void CCopySyncCommand::runCaught(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const std::exception& exception) {
        recordFailure(exception.what());
    }
}

void CCopySyncCommand::CopyItems(const std::vector<std::string>& names, int from, int to)
{
    for (const std::string& name : names) {
        // Asked before each entry. When a nested call stops here, the loops above it ask again
        // before their next name, and past the deadline they stop as well.
        if (m_steps.cancelled && m_steps.cancelled())
            return recordFailure("cancelled");
        CopyItem(name, from, to);
    }
}

void CCopySyncCommand::CopyItem(const std::string& name, int from, int to)
{
    // Checked before any lookup, because the name is later appended to the endpoints' paths.
    if (!FolderPath::isPlainName(name))
        return recordFailure("\"" + platform::VisibleText::of(name) + "\" is no plain file name");
    TransferEntry source;
    switch (m_steps.FindEntry(from, name, source)) {
    case TransferSteps::Lookup::Unavailable:
        return recordRefusal(from, name, m_steps.lastError());
    case TransferSteps::Lookup::NotFound:
        return recordRefusal(from, name, "not found");
    case TransferSteps::Lookup::Found:
        break;
    }
    const Decision decision = ShouldCopy(source, from, to);
    // The lookup that failed is the destination's.
    if (decision == Decision::failed)
        return recordRefusal(to, name, m_steps.lastError());
    if (decision == Decision::passOver)
        return;
    if (source.isFolder())
        return CopyFolder(source.name, from, to);
    // The file goes to a temporary place first, and the destination is addressed only by Deliver.
    // A failed or declined transfer returns before that.
    const FtpConnection::Arrival arrival = m_steps.FetchToTemp(from, source);
    if (arrival == FtpConnection::Arrival::failed)
        return recordRefusal(from, name, m_steps.lastError());
    // The question is asked only when the length is unknown. A "no" is recorded as a refusal, so
    // the result tells that this file was not copied.
    if (arrival == FtpConnection::Arrival::ofUnknownLength && !AgreeToUnknownLength(name))
        return recordRefusal(from, name, "the controller gives no size for it, so whether all of it arrived is not "
                                         "known; the local file was left as it was");
    m_steps.StampTemp(source, from);
    if (!m_steps.Deliver(to, source, from))
        recordRefusal(from, name, m_steps.lastError());
}

bool CCopySyncCommand::AgreeToUnknownLength(const std::string& name)
{
    std::error_code error;
    // If the size cannot be read, the question speaks of 0 bytes rather than failing.
    const auto arrived = std::filesystem::file_size(m_steps.transferFile(), error);
    if (m_progress)
        m_progress->pause();
    const std::string question = "The controller gives no size for \"" + platform::VisibleText::of(name) +
                                 "\": whether the " + std::to_string(error ? 0 : arrived) +
                                 " bytes that arrived are all of it is not known.\n\nUse them all the same?";
    // "No" is the default button, and anything but an explicit yes counts as a refusal.
    return platform::PromptService::current().messageBox(question, "Transfer",
                                                         MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void CCopySyncCommand::SyncFolder(int from, int to)
{
    const auto entries = m_steps.EnumerateFolder(from);
    // A listing that failed is a failure of its own; an empty folder gives an empty list and
    // copies nothing.
    if (!entries)
        return recordFailure(m_steps.lastError());
    std::vector<std::string> names;
    // Entries refused locally are added although the filter leaves them out, so that CopyItem
    // meets them and can record why they were not copied.
    for (const TransferEntry& entry : *entries)
        if (FileFilter::PassesFilter(m_strFilter, entry) || isRefusedLocally(from, entry))
            names.push_back(entry.name);
    CopyItems(names, from, to);
}

// A synchronisation always descends into a folder both sides hold and compares file by file: folder times do
// not follow the files inside.
CCopySyncCommand::Decision CCopySyncCommand::ShouldCopy(const TransferEntry& source, int from, int to)
{
    TransferEntry destination;
    // A failed lookup must stay apart from "not found": the latter leads to a transfer without a
    // question and could replace a file nobody was asked about.
    switch (m_steps.FindEntry(to, source.name, destination)) {
    case TransferSteps::Lookup::Unavailable:
        return Decision::failed;
    case TransferSteps::Lookup::NotFound:
        return Decision::transfer;
    case TransferSteps::Lookup::Found:
        break;
    }
    // A copy of selected entries does not compare times: whatever already exists at the
    // destination is put to ConfirmReplace, folders included.
    if (m_nOperation == 0)
        return ConfirmReplace(destination, source);
    if (source.isFolder() && destination.isFolder())
        return Decision::transfer;
    // Equal times count as in step: 100 against 100 is passed over, while a source of 101 against
    // 100 goes on to the question. A file facing a folder of the same name is judged by time here
    // too.
    if (destination.time >= source.time)
        return Decision::passOver;
    return ConfirmReplace(destination, source);
}

CCopySyncCommand::Decision CCopySyncCommand::ConfirmReplace(const TransferEntry& destination,
                                                            const TransferEntry& source)
{
    if (m_nOverwriteMode == ALWAYS)
        return Decision::transfer;
    if (m_nOverwriteMode == NEVER)
        return Decision::passOver;
    const std::string sourceText = EntryText::DescribeEntry(source);
    const std::string destinationText = EntryText::DescribeEntry(destination);
    // Direction 0 puts the source on the left and 1 puts it on the right. The dialog picks its
    // arrow by the same number, so the arrow points from the source to the destination.
    const bool sourceOnLeft = m_nDirection == 0;
    if (m_progress)
        m_progress->pause();
    switch (askReplace(sourceOnLeft ? sourceText : destinationText, sourceOnLeft ? destinationText : sourceText,
                       m_nDirection)) {
    case COverwriteDlg::yesToAll:
        m_nOverwriteMode = ALWAYS;
        return Decision::transfer;
    case COverwriteDlg::yes:
        return Decision::transfer;
    case COverwriteDlg::noToAll:
        m_nOverwriteMode = NEVER;
        return Decision::passOver;
    // Covers "No" as well as the 0 that askReplace gives when it cannot ask.
    default:
        return Decision::passOver;
    }
}

void CCopySyncCommand::CopyFolder(const std::string& name, int from, int to)
{
    // The depth is 0 for a folder directly below the endpoints. One met at depth 31 is still
    // copied; its contents are handled at depth 32, where a further folder is refused.
    if (m_folderDepth >= maxFolderDepth)
        return recordRefusal(from, name, "folders nested deeper than " + std::to_string(maxFolderDepth) +
                                             " levels are not copied");
    std::array<std::string, 2> kept;
    for (int index = 0; index < 2; ++index) {
        // Normalised in place, so that a name can be appended directly. Both paths are kept, since
        // the recursion works through them and the caller needs them back.
        m_steps.endpoint[index].path = FolderPath::NormalizeFolderPath(m_steps.endpoint[index].path);
        kept[index] = m_steps.endpoint[index].path;
    }
    // The key is the path on endpoint 0 whichever way the walk goes, so both passes form the same
    // one, such as "/a/" and "sub" to "/a/sub". The second insert fails and ends the call.
    if (m_nOperation == 1 && !m_foldersInStep.insert(kept[0] + name).second)
        return;
    if (!m_steps.EnterEndpointFolder(to))
        return recordRefusal(from, name, m_steps.lastError());
    // The answer serves only the clean-up at the end: a folder that was not made here is walked
    // all the same and is never removed.
    const bool made = m_steps.MakeFolder(to, name);
    const std::size_t failuresBefore = m_failures.size();
    for (int index = 0; index < 2; ++index)
        m_steps.endpoint[index].path = kept[index] + name;
    ++m_folderDepth;
    // A synchronised folder is done in both directions at once, which is what allows it to be
    // marked as in step on entry.
    SyncFolder(from, to);
    if (m_nOperation == 1)
        SyncFolder(to, from);
    --m_folderDepth;
    for (int index = 0; index < 2; ++index)
        m_steps.endpoint[index].path = kept[index];
    // A folder made for files that were all refused would stand there empty, as if it had been copied.
    if (made && m_failures.size() > failuresBefore)
        m_steps.RemoveEmptyFolder(to, name);
}

// A pipe, a device or a link under a program's name in a local folder, and a link in place of a folder, is named
// among the failures rather than passed over: the user would take the controller's files for ones in step.
bool CCopySyncCommand::isRefusedLocally(int index, const TransferEntry& entry) const
{
    // Hidden entries stay unmentioned. The link test comes last and is made only for a name the
    // filter does not pass, since a link to a folder matters whatever its name.
    return !m_steps.endpoint[index].isFtp && entry.isSystem() && !entry.hidden &&
           (FileFilter::PassesNameFilter(m_strFilter, entry.name) || m_steps.IsLinkToFolder(index, entry.name));
}

} // namespace torvoftp
