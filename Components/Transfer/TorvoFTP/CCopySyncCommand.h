#pragma once
// The command that copies a selection of one folder into another, or brings two folders and their sub-folders
// into step, between a local folder and a controller's folder. One object per operation: an answer for all files
// lasts as long as the object.

#include "Components/Transfer/TorvoFTP/TorvoFTPInterfaces.h"
#include "Components/Transfer/TorvoFTP/TransferSteps.h"

#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/SupportErrorInfoImpl.h"
#include "Shared/ControllerAccess/TransferProgress.h"

#include <chrono>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace torvoftp {

class CCopySyncCommand : public com::ObjectRoot,
                         public com::DispatchImpl<CCopySyncCommand, TorvoFTP::ICopySyncCommand>,
                         public TorvoFTP::ICheckedLocalFolder,
                         public com::ConnectionPointContainerImpl,
                         public com::SupportErrorInfoImpl<TorvoFTP::IID_ICopySyncCommand> {
public:
    CCopySyncCommand();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CCopySyncCommand>;
    static std::span<const Member> dispatchMembers();

    HRESULT CopySelectedItems(const BSTR& bstrPathFrom, const BSTR& bstrSelection, const BSTR& bstrPathTo,
                              VARIANT_BOOL bForward) override;
    HRESULT Synchronize(const BSTR& bstrPathFrom, const BSTR& bstrPathTo) override;
    HRESULT put_FileFilter(const BSTR& newVal) override;
    // Holds for every later operation of the command.
    HRESULT SetCheckedLocalFolder(const BSTR& bstrPath, unsigned long long device, unsigned long long inode) override;

    // The waits of a command: 10 s to connect, 30 s without progress.
    FtpConnection::Limits m_limits;
    // Whether the user cancelled; when empty, the command shows a window with a Cancel button.
    std::function<bool()> m_cancelled;
    // The whole of one operation, however many steps it takes: the per-user setting "OperationSeconds"
    // (REG_DWORD) beside the controllers' logins, 1 to one day, or else half an hour. A slow controller that
    // answers every step in time could otherwise hold a synchronisation for hours; the user may still cancel.
    static constexpr const char16_t* operationSecondsValue = u"OperationSeconds";
    static constexpr std::chrono::seconds defaultOperationBound{30 * 60};
    static constexpr std::chrono::seconds maxOperationBound{24 * 60 * 60};
    std::chrono::milliseconds m_operationBound;
    // Folders nested deeper below the endpoints are neither walked nor copied.
    static constexpr int maxFolderDepth = 32;
    // A controller may list any number of names no folder can hold: the result names this many.
    static constexpr std::size_t maxUnplainNamesTold = 10;
    // Of the files an operation refused, the result names this many, one a line.
    static constexpr std::size_t maxFailuresTold = 20;

private:
    enum class Decision { transfer, passOver, failed };

    void CopyItems(const std::vector<std::string>& names, int from, int to);
    void CopyItem(const std::string& name, int from, int to);
    void SyncFolder(int from, int to);
    Decision ShouldCopy(const TransferEntry& source, int from, int to);
    Decision ConfirmReplace(const TransferEntry& destination, const TransferEntry& source);
    void CopyFolder(const std::string& name, int from, int to);
    bool isRefusedLocally(int index, const TransferEntry& entry) const;
    // Asks whether a file the controller gives no size for replaces the destination as it arrived.
    bool AgreeToUnknownLength(const std::string& name);

    // Runs the operation with its connections open, under a window that lets the user cancel it.
    void runConnected(const std::function<void()>& operation);
    void runCaught(const std::function<void()>& operation);
    // Whether the user cancelled or the operation's bound has passed, which is then its failure.
    bool stopped(const std::function<bool()>& userCancelled, std::chrono::steady_clock::time_point deadline);
    void beginOperation(int operation, const BSTR& pathFrom, const BSTR& pathTo);
    void recordFailure(const std::string& what);
    // A refused entry, named with its folder on endpoint index.
    void recordRefusal(int index, const std::string& name, const std::string& reason);
    // Names the controller's entries that the listings left out, for the operation's result.
    void recordUnplainNames();
    HRESULT result();

    TransferSteps m_steps;
    // The window of the operation under way, if any.
    kvshared::TransferProgress* m_progress = nullptr;
    std::string m_strFilter = "*.prg;*.sys;*.mod";
    int m_nOperation = 0;
    TorvoFTP::OverwriteModes m_nOverwriteMode = TorvoFTP::ASK;
    int m_nDirection = 1;
    // Why the operation did not complete, every reason once, in the order they came.
    std::vector<std::string> m_failures;
    // The entries a controller listed under names no folder can hold, as the result names them.
    std::string m_unplainEntries;
    int m_folderDepth = 0;
    // The folders a synchronisation has brought into step, by their path on endpoint 0: the walk back from the
    // other side passes them over.
    std::set<std::string> m_foldersInStep;
};

} // namespace torvoftp
