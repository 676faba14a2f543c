#pragma once
// The contract of the controller file transfer server TorvoFTP: the copy-and-synchronise command, the shell
// list control with its events, their identifiers and dispids. An endpoint text is a local folder, or a server
// address, ";" and the remote folder; name lists are names separated by ";".

#include "Platform/Com/Dispatch.h"

namespace TorvoFTP {

inline constexpr GUID LIBID_TorvoFTP = com::guid("DF57328B-C66D-4DDC-8105-E0D97EF9444D");
// The module's AppID shares the type library's identifier.
inline constexpr const char16_t* typeLibraryText = u"{DF57328B-C66D-4DDC-8105-E0D97EF9444D}";

inline constexpr CLSID CLSID_CCopySyncCommand = com::guid("F66450BD-959E-4039-83F2-7B99F957DBCA");
inline constexpr const char16_t* copySyncCommandProgId = u"TorvoFTP.CopySyncCommand";
inline constexpr CLSID CLSID_CShellList = com::guid("A7855398-FF6F-4CFD-8492-3C8A79E2AA20");
inline constexpr const char16_t* shellListProgId = u"TorvoFTP.ShellList";

enum OverwriteModes { ALWAYS = 0, ASK = 1, NEVER = 2 };
enum ShellListModes { LOCAL = 0, REMOTE = 1 };

// Both members answer S_OK only when every named item was transferred or rightly passed over, else E_FAIL
// with error information naming every failure, one a line.
struct ICopySyncCommand : IDispatch {
    virtual HRESULT CopySelectedItems(const BSTR& bstrPathFrom, const BSTR& bstrSelection, const BSTR& bstrPathTo,
                                      VARIANT_BOOL bForward) = 0;
    virtual HRESULT Synchronize(const BSTR& bstrPathFrom, const BSTR& bstrPathTo) = 0;
    virtual HRESULT put_FileFilter(const BSTR& newVal) = 0;

protected:
    ~ICopySyncCommand() = default;
};
COM_INTERFACE_ID(ICopySyncCommand, "39986F5F-F2E3-43D4-B71A-14F0D282EC06")

// Of a caller that checked the folder of a local endpoint itself (the way to it below a root of its own, with no
// link on it) and names that folder by device and inode: the command then works in a local folder only when it
// is that path and the path still leads to that very folder, so that a folder on the way swapped for a link
// between the check and the command leads it nowhere else. A caller that names none has the links in its path
// followed.
struct ICheckedLocalFolder : IUnknown {
    virtual HRESULT SetCheckedLocalFolder(const BSTR& bstrPath, unsigned long long device,
                                          unsigned long long inode) = 0;

protected:
    ~ICheckedLocalFolder() = default;
};
COM_INTERFACE_ID(ICheckedLocalFolder, "ABEC9871-6321-4EEB-888D-719582A757E3")

// Declares no events.
inline constexpr IID IID__ICopySyncCommandEvents = com::guid("65223383-49F0-4A4C-B45B-3FF7C0100070");

namespace dispid::ICopySyncCommand {
inline constexpr DISPID CopySelectedItems = 3;
inline constexpr DISPID Synchronize = 4;
inline constexpr DISPID FileFilter = 5;
} // namespace dispid::ICopySyncCommand

struct IShellList : IDispatch {
    // Each byte is taken as an unsigned number 0 to 255.
    virtual HRESULT SetIPAddress(int A1, int A2, int A3, int A4) = 0;
    virtual HRESULT Refresh() = 0;
    virtual HRESULT get_CurrentPath(BSTR* pVal) = 0;
    virtual HRESULT put_CurrentPath(const BSTR& newVal) = 0;
    virtual HRESULT get_SelectedItems(BSTR* pVal) = 0;
    virtual HRESULT get_IsFtp(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_IsFtp(VARIANT_BOOL newVal) = 0;
    virtual HRESULT put_FileFilter(const BSTR& newVal) = 0;
    virtual HRESULT DirectoryUp() = 0;
    virtual HRESULT get_FtpServer(BSTR* pVal) = 0;
    virtual HRESULT put_FtpServer(const BSTR& newVal) = 0;
    virtual HRESULT get_AllItems(BSTR* pVal) = 0;
    virtual HRESULT CreateFolder(const BSTR& bstrPathToFolder) = 0;
    virtual HRESULT get_UserName(BSTR* pVal) = 0;
    virtual HRESULT put_UserName(const BSTR& newVal) = 0;
    // Only a password the host put comes back; the robot's stored one never does.
    virtual HRESULT get_Password(BSTR* pVal) = 0;
    virtual HRESULT put_Password(const BSTR& newVal) = 0;
    virtual HRESULT get_SelectedItemsFullPath(BSTR* pVal) = 0;
    virtual HRESULT get_RobotRoot(BSTR* pVal) = 0;
    virtual HRESULT put_RobotRoot(const BSTR& newVal) = 0;

protected:
    ~IShellList() = default;
};
COM_INTERFACE_ID(IShellList, "01F01DDF-FC3B-4E69-882C-5D7EBE5D9842")

namespace dispid::IShellList {
inline constexpr DISPID SetIPAddress = 1;
inline constexpr DISPID Refresh = 2;
inline constexpr DISPID CurrentPath = 3;
inline constexpr DISPID SelectedItems = 4;
inline constexpr DISPID IsFtp = 5;
inline constexpr DISPID FileFilter = 6;
inline constexpr DISPID DirectoryUp = 7;
inline constexpr DISPID FtpServer = 8;
inline constexpr DISPID AllItems = 9;
inline constexpr DISPID CreateFolder = 10;
inline constexpr DISPID UserName = 11;
inline constexpr DISPID Password = 12;
inline constexpr DISPID SelectedItemsFullPath = 13;
inline constexpr DISPID RobotRoot = 14;
} // namespace dispid::IShellList

// The list's events, a dispatch interface: ItemDoubleClicked carries the bare file name (BSTR).
inline constexpr IID DIID__IShellListEvents = com::guid("9CBD570F-95E9-428C-AFE4-28B32A7BDF6A");

namespace dispid::_IShellListEvents {
inline constexpr DISPID SelectionChanged = 1;
inline constexpr DISPID FolderChanged = 2;
// Declared only: the list never raises it.
inline constexpr DISPID DragDropped = 3;
inline constexpr DISPID ItemDoubleClicked = 4;
inline constexpr DISPID NotConnected = 5;
} // namespace dispid::_IShellListEvents

} // namespace TorvoFTP
