/*
 * Keeps a list of program objects, each loaded from one file, and answers name and data queries
 * over all of them. AddFile and AddDirectory both end in addProgram, which appends a program only
 * once it has loaded. The order of m_programs decides the results: GetItem and Get walk it from
 * the front and stop at the first hit, while AllDataOf walks it from the back and keeps the first
 * declaration it meets of each name. Clean and FinalRelease empty the list.
 */
#include "Components/Text/TorvoLomarCollector/CCollector.h"

#include "Platform/Com/BstrPath.h"
#include "Shared/ObjectModel/ItemName.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/DirectoryListing.h"
#include "Platform/Files/WindowsPath.h"
#include "Platform/Ui/MessageOrLog.h"
#include "Platform/Ui/PromptCodes.h"

namespace torvolomarcollector {

using namespace TORVOLOMARLib;
using TORVOLOMARCOLLECTORLib::ICollector;

namespace {

constexpr char notInstalled[] = "TorvoLomar.dll or one of it's components not installed properly!";

void showError(const char* text)
{
    platform::showMessageOrLog(text, "Error", MB_OK | MB_ICONERROR);
}

std::filesystem::path nativePath(const BSTR& path) { return platform::WindowsPath::toNative(path.toUtf8()); }

} // namespace

std::span<const com::InterfaceEntry> CCollector::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CCollector, ICollector>(),
        com::interfaceEntryVia<CCollector, IItem, ICollector>(),
        com::interfaceEntryVia<CCollector, IDispatch, ICollector>(),
        com::interfaceEntry<CCollector, IConnectionPointContainer>(),
        com::interfaceEntry<CCollector, kvshared::IItemLinkSource>(),
    };
    return map;
}

std::span<const CCollector::Member> CCollector::dispatchMembers()
{
    namespace id = TORVOLOMARCOLLECTORLib::dispid::ICollector;
    static constexpr auto members = kvshared::joinMembers(itemMembers(), std::array{
        Member::method<&CCollector::AddFile>(u"AddFile", id::AddFile, u"strFileName"),
        Member::method<&CCollector::AddDirectory>(u"AddDirectory", id::AddDirectory, u"strDirectory"),
        Member::method<&CCollector::Get>(u"Get", id::Get, u"strName"),
        Member::method<&CCollector::AllDataOf>(u"AllDataOf", id::AllDataOf, u"DataType"),
    });
    return members;
}

void CCollector::FinalRelease()
{
    // The collector drops its references to the programs before the base class does its own
    // release.
    m_programs.clear();
    CItem::FinalRelease();
}

HRESULT CCollector::Parse(const BSTR&, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    return E_NOTIMPL;
}

HRESULT CCollector::get_Line(LONG*) { return E_NOTIMPL; }

HRESULT CCollector::put_Line(LONG) { return E_NOTIMPL; }

HRESULT CCollector::get_Type(LONG* nType)
{
    if (!nType)
        return E_POINTER;
    *nType = typeProgramCollection;
    return S_OK;
}

HRESULT CCollector::Clean()
{
    m_programs.clear();
    return S_OK;
}

// Searches the collected programs first and then the parent. The HRESULT of a program's lookup is
// ignored; only a returned item counts as a hit.
HRESULT CCollector::GetItem(const BSTR& strName, int nType, const BSTR& strTypeName, IItem* pConsumer,
                            IItem** ppItem)
{
    if (!ppItem)
        return E_POINTER;
    *ppItem = nullptr;
    BSTR consumerName;
    if (pConsumer)
        pConsumer->get_Name(&consumerName);
    for (const com::ComPtr<IProgram>& program : m_programs) {
        BSTR programName;
        program->get_Name(&programName);
        // The program that asks is passed over, so its request is not sent back to it. The match
        // is by name, not by object, so another program of the same name is passed over too.
        // Without a consumer all programs are searched.
        if (pConsumer && kvshared::ItemName::equal(programName.view(), consumerName.view()))
            continue;
        com::ComPtr<IItem> found;
        program->GetItem(strName, nType, strTypeName, selfItem(), found.put());
        // QueryInterface takes a reference for the caller, while the one in found is released on
        // return.
        if (found)
            return found->QueryInterface(IID_IItem, reinterpret_cast<void**>(ppItem));
    }
    // The collector names itself as the consumer, so that a parent following the same rule can
    // pass over it in turn. Without a parent, a miss is S_OK with a null item.
    if (const com::ComPtr<IItem> parent = m_pParent.get())
        return parent->GetItem(strName, nType, strTypeName, selfItem(), ppItem);
    return S_OK;
}

HRESULT CCollector::GetAsLine(BSTR* strLine)
{
    if (!strLine)
        return E_POINTER;
    return E_NOTIMPL;
}

HRESULT CCollector::ShiftLines(int, int) { return S_OK; }

HRESULT CCollector::AddFile(const BSTR& strFileName, int* nResult)
{
    if (!nResult)
        return E_POINTER;
    return addProgram(nativePath(strFileName));
}

HRESULT CCollector::AddDirectory(const BSTR& strDirectory, int* nResult)
{
    if (!nResult)
        return E_POINTER;
    const std::filesystem::path folder = nativePath(strDirectory);
    // With an error_code, is_directory reports a path it cannot examine as false instead of
    // throwing.
    std::error_code error;
    if (strDirectory.view().size() <= 1 || !std::filesystem::is_directory(folder, error))
        *nResult = 1;
    for (const std::filesystem::path& file :
         platform::DirectoryListing::list(folder, "*.*", platform::DirectoryListing::Kind::files)) {
        if (!isProgramFile(file))
            continue;
        // A file whose load result is not loadOk still gives S_OK and the loop goes on. It stops
        // when no program object can be made or the Load call itself fails, and programs added
        // before that stay in the list.
        if (const HRESULT hr = addProgram(file); hr != S_OK)
            return hr;
    }
    return S_OK;
}

// The extension is what follows the last dot of the name; a name whose only dot starts it has none.
bool CCollector::isProgramFile(const std::filesystem::path& file)
{
    const std::u16string name = file.filename().u16string();
    // "main.prg" has its dot at 4 and yields "prg"; "a.b.SYS" yields "SYS"; ".mod" has its dot at
    // 0 and is refused. A name ending in a dot yields an empty extension, which matches none of
    // the three.
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos || dot == 0)
        return false;
    const std::u16string_view extension = std::u16string_view(name).substr(dot + 1);
    return kvshared::ItemName::equal(extension, u"PRG") || kvshared::ItemName::equal(extension, u"MOD") ||
           kvshared::ItemName::equal(extension, u"SYS");
}

HRESULT CCollector::addProgram(const std::filesystem::path& file)
{
    com::ComPtr<IProgram> program;
    if (com::InstanceCreation::create(u"TorvoLomar.Program", program) != S_OK || !program)
        return E_FAIL;
    // Starting from an error value means that a Load which succeeds without writing a result does
    // not count as loaded.
    int loaded = loadFileError;
    if (FAILED(program->Load(com::fromPath(file), &loaded)))
        return E_FAIL;
    if (loaded == loadOk)
        m_programs.push_back(program);
    return S_OK;
}

// Unlike GetItem, this neither skips a program nor turns to the parent. A name found nowhere gives
// S_OK with a null pointer, so callers have to test the pointer.
HRESULT CCollector::Get(const BSTR& strName, IUnknown** ppUnknown)
{
    if (!ppUnknown)
        return E_POINTER;
    *ppUnknown = nullptr;
    for (const com::ComPtr<IProgram>& program : m_programs) {
        com::ComPtr<IItem> found;
        program->Get(strName, found.put());
        if (found)
            return found->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(ppUnknown));
    }
    return S_OK;
}

HRESULT CCollector::AllDataOf(const BSTR& DataType, IDataCollection** Data)
{
    // The result collection is created before the arguments are checked, so a failed creation
    // shows its message even for a call with an empty type. Both cases return E_PENDING.
    com::ComPtr<IDataCollection> merged;
    if (FAILED(com::InstanceCreation::create(u"TorvoLomar.DataCollection", merged)) || !merged) {
        showError(notInstalled);
        return E_PENDING;
    }
    if (DataType.IsEmpty() || !Data)
        return E_PENDING;
    // If programs A and then B were added and both declare x, B is merged first and its x is
    // taken; A's x is then found present and left out.
    for (auto program = m_programs.rbegin(); program != m_programs.rend(); ++program)
        mergeDataOf(program->get(), DataType, merged.get());
    return merged.copyTo(Data);
}

void CCollector::mergeDataOf(IProgram* program, const BSTR& DataType, IDataCollection* merged) const
{
    com::ComPtr<IDataCollection> ofType;
    program->AllDataOf(DataType, ofType.put());
    LONG count = 0;
    if (!ofType || FAILED(ofType->get_Count(&count)))
        return;
    // Positions in the collection run from 1 to count. An integer VARIANT asks get_Item for a
    // position, while the VARIANT made from a name below asks for that name.
    for (LONG index = 1; index <= count; ++index) {
        com::ComPtr<IData> data;
        ofType->get_Item(VARIANT::fromInt(index), data.put());
        if (!data)
            continue;
        BSTR name;
        data->get_Name(&name);
        com::ComPtr<IData> present;
        merged->get_Item(VARIANT(name), present.put());
        // The test is against everything merged so far, so a name repeated within one program is
        // also added only once.
        if (!present)
            merged->Add(data.get());
    }
}

} // namespace torvolomarcollector
