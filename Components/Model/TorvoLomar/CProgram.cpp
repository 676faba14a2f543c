/*
 * Keeps a tree of modules, routines, data and instructions in step with the text held by an
 * editor. SyncWholeDocument rebuilds the tree from the lines, while OnLineChanged, OnLinesDeleted
 * and OnLinesInserted mend it through followEditor or ask for a rebuild. In the other direction
 * ReportModification, ShiftLines and _DeleteItem write to the editor. m_bLoading marks those
 * writes, so that followEditor ignores the events they raise; m_bEditText decides whether
 * ShiftLines changes the text as well as the tree. Line numbers count from zero and have to move
 * in tree and editor together.
 */
#include "Components/Model/TorvoLomar/CProgram.h"

#include "Components/Model/TorvoLomar/CLineChange.h"
#include "Components/Model/TorvoLomar/CModule.h"
#include "Components/Model/TorvoLomar/CRoutine.h"
#include "Components/Model/TorvoLomar/CollectionIndex.h"
#include "Components/Model/TorvoLomar/ItemLines.h"
#include "Components/Model/TorvoLomar/StorageClass.h"
#include "Shared/ObjectModel/ArgumentSplitter.h"
#include "Shared/ObjectModel/ClassCache.h"
#include "Shared/ObjectModel/ItemName.h"
#include "Shared/Trace/TraceMessage.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Ui/MessageOrLog.h"
#include "Platform/Ui/PromptCodes.h"

namespace torvolomar {

using namespace TORVOLOMARLib;
using TorvoEditorLib::IEditor;

namespace {

void showError(const char* text)
{
    platform::showMessageOrLog(text, "Error", MB_OK | MB_ICONERROR);
}

// Lets go of the loading flag however the edit ends.
class LoadingScope {
public:
    // The flag is set and cleared, not counted, so an inner scope would clear it for an outer one.
    // Keep scopes on one flag apart, as _DeleteItem does by closing its own before shiftTree opens
    // the next.
    explicit LoadingScope(int& flag) : m_flag(flag) { m_flag = 1; }
    ~LoadingScope() { m_flag = 0; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    int& m_flag;
};

// COM promises a stable pointer per object only for IUnknown, so both sides are queried for it
// before comparing; other interface pointers of one object may differ. The null test keeps two
// failed queries from counting as a match.
bool sameObject(IUnknown* left, IUnknown* right)
{
    com::ComPtr<IUnknown> leftIdentity;
    com::ComPtr<IUnknown> rightIdentity;
    left->QueryInterface(IID_IUnknown, leftIdentity.putVoid());
    right->QueryInterface(IID_IUnknown, rightIdentity.putVoid());
    return leftIdentity && leftIdentity.get() == rightIdentity.get();
}

} // namespace

// fireItemEvent and fireReSyncAll look up IID__IProgramEvents by its IID, so it has to stay in
// this list.
CProgram::CProgram() : CItem({IID__IProgramEvents, IID__IItemEvents}) {}

std::span<const com::InterfaceEntry> CProgram::interfaceMap()
{
    // IItem and IDispatch are answered through the IProgram base.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CProgram, IProgram>(),
        com::interfaceEntryVia<CProgram, IItem, IProgram>(),
        com::interfaceEntryVia<CProgram, IDispatch, IProgram>(),
        com::interfaceEntry<CProgram, IConnectionPointContainer>(),
        com::interfaceEntry<CProgram, kvshared::IItemLinkSource>(),
    };
    return map;
}

std::span<const CProgram::Member> CProgram::dispatchMembers()
{
    namespace id = dispid::IProgram;
    // The three pUnkEditor entries share one DISPID. Automation callers assign an object either by
    // value or by reference, and both kinds of assignment end in put_pUnkEditor.
    static constexpr auto members = kvshared::joinMembers(itemMembers(), std::array{
        Member::method<&CProgram::Load>(u"Load", id::Load, u"strFile"),
        Member::method<&CProgram::Modules>(u"Modules", id::Modules),
        Member::method<&CProgram::Get>(u"Get", id::Get, u"strName"),
        Member::method<&CProgram::GetLineObject>(u"GetLineObject", id::GetLineObject, u"strLine"),
        Member::method<&CProgram::Save>(u"Save", id::Save),
        Member::method<&CProgram::GetProgIdFor>(u"GetProgIdFor", id::GetProgIdFor, u"strName"),
        Member::method<&CProgram::PrintDebug>(u"PrintDebug", id::PrintDebug, u"Type"),
        Member::method<&CProgram::NewModule>(u"NewModule", id::NewModule, u"strName"),
        Member::method<&CProgram::DeleteModule>(u"DeleteModule", id::DeleteModule, u"strName"),
        Member::method<&CProgram::_DeleteItem>(u"_DeleteItem", id::DeleteItem, u"pItem"),
        Member::method<&CProgram::AllDataOf>(u"AllDataOf", id::AllDataOf, u"DataType"),
        Member::propertyGet<&CProgram::get_pUnkEditor>(u"pUnkEditor", id::pUnkEditor),
        Member::propertyPut<&CProgram::put_pUnkEditor>(u"pUnkEditor", id::pUnkEditor),
        Member::propertyPutRef<&CProgram::put_pUnkEditor>(u"pUnkEditor", id::pUnkEditor),
        Member::method<&CProgram::ReSyncAll>(u"ReSyncAll", id::ReSyncAll),
        Member::method<&CProgram::GetContext>(u"GetContext", id::GetContext, u"nLine"),
    });
    return members;
}

// A failed creation is shown to the user but does not fail construction, which is why other
// methods test m_pEditor and m_pModules before use. The editor made here is not subscribed to in
// this method; put_pUnkEditor does that for an editor it is given.
HRESULT CProgram::FinalConstruct()
{
    if (FAILED(com::InstanceCreation::create(u"TorvoEditor.Editor", m_pEditor)))
        showError("TorvoEditor.dll or one of it's components not installed properly!");
    if (FAILED(com::ComObject<CModuleCollection>::create(m_pModules)))
        showError("TorvoEditor.Editor or one of it's components not installed properly!");
    m_maps.Load();
    m_bEditText = 1;
    return S_OK;
}

void CProgram::FinalRelease()
{
    // Events are cut off before the modules are cleared, so none arrives for a half-emptied tree.
    // The sink is a separate object that may outlive the program, so it must also drop its pointer
    // back.
    disconnectEditor();
    if (m_pEditorSink)
        m_pEditorSink->detach();
    if (m_pModules)
        m_pModules->Clear();
    CItem::FinalRelease();
}

// A program is never read from a single line: whatever the text, the answer is parseNotOk with
// S_OK.
HRESULT CProgram::Parse(const BSTR&, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    *nParseResult = parseNotOk;
    return S_OK;
}

HRESULT CProgram::get_Line(LONG*) { return E_NOTIMPL; }

HRESULT CProgram::put_Line(LONG) { return E_NOTIMPL; }

HRESULT CProgram::get_Type(LONG* nType)
{
    if (!nType)
        return E_POINTER;
    *nType = typeProgram;
    return S_OK;
}

HRESULT CProgram::Clean()
{
    if (!m_pModules)
        return E_POINTER;
    return m_pModules->Clear();
}

// Looks for data in the modules in order and takes the first hit. Finding nothing, or being asked
// for another item type, is no error: the call returns S_OK and leaves *ppItem null.
HRESULT CProgram::GetItem(const BSTR& strName, int nType, const BSTR& strTypeName, IItem* pConsumer, IItem** ppItem)
{
    if (!pConsumer || !ppItem)
        return E_POINTER;
    *ppItem = nullptr;
    if (!m_pModules)
        return E_PENDING;
    // The start value -1 makes a consumer that cannot tell its type count as something other than
    // a module.
    LONG consumerType = -1;
    pConsumer->get_Type(&consumerType);
    BSTR consumerName;
    if (consumerType == typeModule)
        pConsumer->get_Name(&consumerName);
    if (nType != typeData)
        return S_OK;
    for (const com::ComPtr<IModule>& module : m_pModules->elements()) {
        BSTR name;
        module->get_Name(&name);
        // A module that asks is passed over, so the search does not lead straight back into it.
        if (consumerType == typeModule && kvshared::ItemName::equal(name.view(), consumerName.view()))
            continue;
        com::ComPtr<IItem> found;
        module->GetItem(strName, typeData, strTypeName, selfItem(), found.put());
        if (found)
            return found->QueryInterface(IID_IItem, reinterpret_cast<void**>(ppItem));
    }
    // Only a request that came from a module climbs on to the parent, and the program then names
    // itself as the consumer.
    const com::ComPtr<IItem> parent = m_pParent.get();
    if (consumerType == typeModule && parent)
        return parent->GetItem(strName, nType, strTypeName, selfItem(), ppItem);
    return S_OK;
}

// Writes a changed item back to its line. A negative line means the item has no place in the text,
// and nothing is written.
HRESULT CProgram::ReportModification(IItem* pItem, int nLine)
{
    if (!pItem || nLine < 0 || !m_pEditor)
        return S_OK;
    // Without the flag, the editor's change event would come back through followEditor and have
    // the line parsed again.
    LoadingScope loading(m_bLoading);
    BSTR line;
    // An item without a line writer returns another code here, and its line in the editor stays as
    // it was.
    if (pItem->GetAsLine(&line) == S_OK)
        m_pEditor->put_Line(nLine, line);
    return S_OK;
}

HRESULT CProgram::GetAsLine(BSTR*) { return S_OK; }

// A positive nLines makes room at nLine and a negative one removes lines there. The modules are
// renumbered in either case, the text only while m_bEditText is 1.
HRESULT CProgram::ShiftLines(int nLine, int nLines)
{
    LoadingScope loading(m_bLoading);
    if (m_pModules) {
        for (const com::ComPtr<IModule>& module : m_pModules->elements())
            module->ShiftLines(nLine, nLines);
    }
    if (m_bEditText != 1 || !m_pEditor)
        return S_OK;
    for (int inserted = 0; inserted < nLines; ++inserted)
        m_pEditor->InsertBefore(nLine, BSTR(u""));
    for (int deleted = 0; deleted < -nLines; ++deleted)
        m_pEditor->Delete(nLine);
    return S_OK;
}

HRESULT CProgram::Load(const BSTR& strFile, int* nLoadResult)
{
    if (!nLoadResult)
        return E_POINTER;
    if (!m_pEditor) {
        *nLoadResult = loadFileError;
        return E_FAIL;
    }
    HRESULT loaded = S_OK;
    {
        // The scope ends before SyncWholeDocument, so the events of put_File are ignored and the
        // text is read once, after the editor has taken the file.
        LoadingScope loading(m_bLoading);
        loaded = m_pEditor->put_File(strFile);
    }
    // An editor that refuses the file is reported through nLoadResult with S_OK, and the old tree
    // stays. Only a missing editor gives a failing HRESULT as well.
    if (loaded != S_OK) {
        *nLoadResult = loadFileError;
        return S_OK;
    }
    SyncWholeDocument();
    m_strName = strFile.text();
    *nLoadResult = loadOk;
    return S_OK;
}

HRESULT CProgram::Modules(IModuleCollection** ppModules)
{
    if (!ppModules || !m_pModules)
        return E_POINTER;
    return m_pModules->QueryInterface(IID_IModuleCollection, reinterpret_cast<void**>(ppModules));
}

HRESULT CProgram::Save(int* nResult)
{
    if (!m_pEditor)
        return E_POINTER;
    if (m_pEditor->Save() != S_OK)
        return E_PENDING;
    // nResult is optional and is written only on success; a failed save shows in the HRESULT
    // alone.
    if (nResult)
        *nResult = saveOk;
    return S_OK;
}

HRESULT CProgram::GetProgIdFor(const BSTR& strName, BSTR* strProgId)
{
    if (!strProgId)
        return E_POINTER;
    *strProgId = nullptr;
    if (const std::u16string* progId = m_maps.GetProgIdFor(strName.view()))
        *strProgId = BSTR(*progId);
    return S_OK;
}

HRESULT CProgram::get_pUnkEditor(IUnknown** ppEditor)
{
    if (!ppEditor)
        return E_POINTER;
    *ppEditor = nullptr;
    if (!m_pEditor)
        return E_POINTER;
    return m_pEditor.copyTo(reinterpret_cast<IEditor**>(ppEditor));
}

HRESULT CProgram::put_pUnkEditor(IUnknown* pEditor)
{
    // The new editor is queried before the old one is let go, so an unsuitable argument leaves the
    // program connected as it was.
    com::ComPtr<IEditor> editor;
    if (!pEditor || FAILED(pEditor->QueryInterface(TorvoEditorLib::IID_IEditor, editor.putVoid())) || !editor)
        return E_INVALIDARG;
    // Disconnecting needs the old pointer and its cookie, so it has to come before m_pEditor is
    // replaced. The rebuild comes last, when the tree can be read from the new editor.
    disconnectEditor();
    m_pEditor = editor;
    connectEditor();
    SyncWholeDocument();
    return S_OK;
}

void CProgram::connectEditor()
{
    // One sink is made on first use and serves later editors too. If it cannot be made, the
    // program goes on without editor events.
    if (!m_pEditorSink) {
        if (FAILED(com::ComObject<CProgramEditorSink>::create(m_pEditorSink)))
            return;
        m_pEditorSink->attach(this);
    }
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    if (SUCCEEDED(m_pEditor.queryInterface(container)) && container &&
        SUCCEEDED(container->FindConnectionPoint(TorvoEditorLib::IID__IEditorEvents, point.put())) && point)
        point->Advise(static_cast<IDispatch*>(m_pEditorSink.get()), &m_dwEditorCookie);
}

void CProgram::disconnectEditor()
{
    // A zero cookie stands for no subscription, so this may be called before any connectEditor and
    // repeatedly.
    if (!m_pEditor || m_dwEditorCookie == 0)
        return;
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    if (SUCCEEDED(m_pEditor.queryInterface(container)) && container &&
        SUCCEEDED(container->FindConnectionPoint(TorvoEditorLib::IID__IEditorEvents, point.put())) && point)
        point->Unadvise(m_dwEditorCookie);
    m_dwEditorCookie = 0;
}

// The program is held while it handles an event: a sink may let go of it from inside ItemAdded.
template <typename Handler>
void CProgram::followEditor(Handler&& handle)
{
    // The program itself is writing to the editor and looks after the tree on its own, so the
    // event is dropped.
    if (m_bLoading == 1)
        return;
    // An event that arrives while another is being handled, for instance because a client edits
    // text from a sink, finds a tree in mid-change. It is not applied; a full rebuild afterwards
    // covers it.
    if (m_bFollowing) {
        m_bResyncPending = true;
        return;
    }
    const com::ComPtr<IItem> keepAlive(selfItem());
    m_bFollowing = true;
    if (m_pModules)
        handle();
    // Clients are told only once the handler has finished, so they see the tree after the change
    // and not in the middle of it.
    fireQueuedEvents();
    // SyncWholeDocument fires ReSyncAll, and a client may edit the text again from there, which
    // sets the pending flag anew. The limit keeps such a client from holding the program in this
    // loop forever.
    constexpr int mostRebuilds = 8;
    for (int rebuild = 0; m_bResyncPending && rebuild < mostRebuilds; ++rebuild) {
        m_bResyncPending = false;
        SyncWholeDocument();
    }
    m_bResyncPending = false;
    m_bFollowing = false;
}

void CProgram::fireQueuedEvents()
{
    // The queue is emptied before the first event fires, so whatever a sink causes to be queued
    // does not disturb this loop.
    const std::vector<ItemEvent> events = std::move(m_queuedEvents);
    m_queuedEvents.clear();
    for (const ItemEvent& event : events) {
        // Once a rebuild is due, the remaining items are about to leave the tree. Their events are
        // dropped, and the ReSyncAll of the rebuild stands in for them.
        if (m_bResyncPending)
            return;
        fireItemEvent(event.first, event.second.get());
    }
}

LONG CProgram::lineCount() const
{
    LONG count = 0;
    // Without an editor, or when it fails to answer, the count is 0, which puts every line number
    // out of range for OnLineChanged.
    if (!m_pEditor || FAILED(m_pEditor->get_Lines(&count)))
        return 0;
    return count;
}

void CProgram::OnLineChanged(LONG nLine, const BSTR& strText)
{
    followEditor([&] {
        // A line outside the text means that event and editor no longer agree, so the tree is
        // rebuilt rather than patched.
        if (nLine < 0 || nLine >= lineCount())
            requestResync();
        else
            changeLine(nLine, strText);
    });
}

void CProgram::changeLine(LONG nLine, const BSTR& strText)
{
    const kvshared::ClassCache::Scope parsing;
    CLineChange(*this, nLine, strText).Apply();
}

// The items of the deleted lines go first, so that no item moves onto a line it never stood on.
void CProgram::OnLinesDeleted(LONG nLine, LONG nCount)
{
    if (nCount < 1)
        return;
    followEditor([&] {
        // These references keep the items alive after their removal, until their ItemDeleted
        // events have fired.
        std::vector<com::ComPtr<IItem>> gone;
        if (nLine < 0 || nLine > lineCount() || !itemsOnLines(nLine, static_cast<long long>(nLine) + nCount, gone)) {
            requestResync();
            return;
        }
        for (const com::ComPtr<IItem>& item : gone) {
            // The event is only queued here; it fires after shiftTree has given the remaining
            // items their new lines.
            if (CLineChange::remove(*this, item.get()))
                queueEvent(dispid::IProgramEvents::ItemDeleted, item.get());
        }
        shiftTree(nLine, -nCount);
    });
}

void CProgram::OnLinesInserted(LONG nLine, LONG nCount)
{
    if (nCount < 1)
        return;
    followEditor([&] {
        const long long end = static_cast<long long>(nLine) + nCount;
        // The editor already holds the new lines, so the whole inserted range has to fit into its
        // present count.
        if (nLine < 0 || end > lineCount()) {
            requestResync();
            return;
        }
        shiftTree(nLine, nCount);
        for (LONG line = nLine; line < end && !m_bResyncPending; ++line) {
            BSTR text;
            m_pEditor->get_Line(line, &text);
            changeLine(line, text);
        }
    });
}

// Collects the data and instructions on lines first up to, but not including, end. False means
// that a header or footer is among the lines: then the structure itself changes, and the caller
// rebuilds instead of using what was collected so far.
bool CProgram::itemsOnLines(long long first, long long end, std::vector<com::ComPtr<IItem>>& items) const
{
    const auto on = [&](LONG line) { return first <= line && line < end; };
    const auto collect = [&](const auto& elements) {
        for (const auto& element : elements) {
            // If get_Line fails, -1 remains, which lies outside any range the caller lets through.
            LONG line = -1;
            element->get_Line(&line);
            if (on(line))
                items.emplace_back(element.get());
        }
    };
    for (const com::ComPtr<IModule>& module : m_pModules->elements()) {
        if (on(lineOf(module.get())) || on(footerOf(module.get())))
            return false;
        com::ComPtr<IDataCollection> data;
        module->Data(data.put());
        collect(CollectionIndex::Elements<TORVOLOMARLib::IData>(data.get()));
        com::ComPtr<TORVOLOMARLib::IRoutineCollection> routines;
        module->Routines(routines.put());
        for (const auto& routine : CollectionIndex::Elements<TORVOLOMARLib::IRoutine>(routines.get())) {
            if (on(lineOf(routine.get())) || on(footerOf(routine.get())))
                return false;
            com::ComPtr<TORVOLOMARLib::IInstructionCollection> instructions;
            routine->Instructions(instructions.put());
            collect(CollectionIndex::Elements<TORVOLOMARLib::IInstruction>(instructions.get()));
        }
    }
    return true;
}

HRESULT CProgram::ReSyncAll()
{
    SyncWholeDocument();
    return S_OK;
}

HRESULT CProgram::Get(const BSTR& strName, IItem** ppItem)
{
    if (!m_pModules)
        return E_PENDING;
    if (!ppItem)
        return E_POINTER;
    *ppItem = nullptr;
    for (const com::ComPtr<IModule>& module : m_pModules->elements()) {
        BSTR name;
        module->get_Name(&name);
        // A module's own name is tried before its contents, and both before the next module, so
        // the first match in module order wins.
        if (kvshared::ItemName::equal(name.view(), strName.view()))
            return module->QueryInterface(IID_IItem, reinterpret_cast<void**>(ppItem));
        com::ComPtr<IItem> found;
        module->Get(strName, found.put());
        if (found)
            return found.copyTo(ppItem);
    }
    return S_OK;
}

HRESULT CProgram::GetLineObject(const BSTR& strLine, IItem** ppItem)
{
    if (!ppItem)
        return E_POINTER;
    *ppItem = nullptr;
    // A line is tried as a data declaration first and as an instruction only if that fails. The
    // object is not put into the tree, and a line that is neither gives S_OK with a null item.
    com::ComPtr<IUnknown> made = ParseDataDeclaration(strLine);
    if (!made)
        made = ParseInstruction(strLine);
    if (!made)
        return S_OK;
    if (FAILED(made->QueryInterface(IID_IItem, reinterpret_cast<void**>(ppItem))) || !*ppItem)
        return E_PENDING;
    return S_OK;
}

HRESULT CProgram::PrintDebug(LONG) { return S_OK; }

HRESULT CProgram::NewModule(const BSTR&, IModule** ppModule)
{
    if (!ppModule)
        return E_POINTER;
    return E_NOTIMPL;
}

HRESULT CProgram::DeleteModule(const BSTR& strName)
{
    if (!m_pModules)
        return E_POINTER;
    com::ComPtr<IModule> module;
    m_pModules->get_Item(VARIANT(strName), module.put());
    // A name that no module bears counts as already deleted.
    if (!module)
        return S_OK;
    return _DeleteItem(module.get());
}

// The lines go with the loading flag held and the tree is moved here, so that the remaining items follow
// whether or not the editor's events are listened to. A module this program does not hold (one a client
// kept from before a resynchronisation) is refused: its lines may now hold other text.
HRESULT CProgram::_DeleteItem(IItem* pItem)
{
    if (!pItem)
        return E_POINTER;
    LONG type = -1;
    pItem->get_Type(&type);
    com::ComPtr<IModule> module;
    if (type != typeModule || FAILED(pItem->QueryInterface(IID_IModule, module.putVoid())) || !module)
        return E_INVALIDARG;
    if (!m_pModules || !m_pEditor)
        return E_POINTER;
    if (!holds(module.get()))
        return E_INVALIDARG;
    // Both lines are read before the module leaves the collection, since the text and the other
    // modules are adjusted by them.
    const LONG header = lineOf(module.get());
    const LONG footer = footerOf(module.get());
    m_pModules->_Delete(module.get());
    // Without a usable line range only the tree loses the module; the text stays.
    if (header < 0 || footer < header)
        return S_OK;
    {
        LoadingScope loading(m_bLoading);
        for (LONG line = header; line <= footer; ++line)
            m_pEditor->Delete(header);
    }
    shiftTree(header, -(footer - header + 1));
    return S_OK;
}

// Gathers the matching data of the modules into a new collection, in module order. No match still
// gives a collection, an empty one.
HRESULT CProgram::AllDataOf(const BSTR& DataType, IDataCollection** Data)
{
    com::ComPtr<IDataCollection> all;
    if (FAILED(com::InstanceCreation::create(u"TorvoLomar.DataCollection", all)) || !all) {
        showError("TorvoLomar.dll or one of it's components not installed properly!");
        return E_PENDING;
    }
    if (DataType.IsEmpty() || !Data || !m_pModules)
        return E_PENDING;
    *Data = nullptr;
    for (const com::ComPtr<IModule>& module : m_pModules->elements()) {
        com::ComPtr<IDataCollection> ofType;
        module->DataOf(DataType, ofType.put());
        for (const auto& data : CollectionIndex::Elements<TORVOLOMARLib::IData>(ofType.get()))
            all->Add(data.get());
    }
    return all.copyTo(Data);
}

// Finds the innermost item at a line. A line outside the modules gives S_OK with a null item.
HRESULT CProgram::GetContext(LONG nLine, IItem** ppItem)
{
    if (!ppItem)
        return E_POINTER;
    *ppItem = nullptr;
    if (!m_pModules)
        return E_POINTER;
    for (const com::ComPtr<IModule>& module : m_pModules->elements()) {
        const LONG header = lineOf(module.get());
        const LONG footer = footerOf(module.get());
        if (nLine < header || nLine > footer)
            continue;
        com::ComPtr<IItem> context;
        // Strictly between header and footer the module is searched for a closer context. On the
        // header or footer line, or when the search finds nothing, the module itself is the
        // answer.
        if (header < nLine && nLine < footer)
            context = CModule::FindContextAt(module.get(), nLine, 1);
        if (context)
            return context.copyTo(ppItem);
        return module->QueryInterface(IID_IItem, reinterpret_cast<void**>(ppItem));
    }
    return S_OK;
}

// The name alone does not prove that the module is in the tree, since a rebuild puts new objects
// under the old names. The one found by name must also be the same COM object.
bool CProgram::holds(IModule* module) const
{
    BSTR name;
    module->get_Name(&name);
    com::ComPtr<IModule> held;
    m_pModules->get_Item(VARIANT(name), held.put());
    return held && sameObject(held.get(), module);
}

// Renumbers the tree for lines the editor has already gained or lost; with m_bEditText at 0,
// ShiftLines does not edit the text a second time.
void CProgram::shiftTree(int nLine, int nLines)
{
    m_bEditText = 0;
    ShiftLines(nLine, nLines);
    m_bEditText = 1;
}

CProgram::Lines CProgram::readLines() const
{
    Lines lines;
    LONG count = 0;
    if (!m_pEditor || FAILED(m_pEditor->get_Lines(&count)))
        return lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (LONG line = 0; line < count; ++line) {
        // The slot is added before the line is read, so an index in the result stays equal to the
        // line number even if one get_Line fails and leaves its text empty.
        lines.emplace_back();
        m_pEditor->get_Line(line, &lines.back());
    }
    return lines;
}

// Drops the old tree and parses the whole text anew. Items that clients still hold from before are
// no longer part of the program afterwards, and ReSyncAll tells them so.
void CProgram::SyncWholeDocument()
{
    const kvshared::ClassCache::Scope parsing;
    Clean();
    const Lines lines = readLines();
    com::ComPtr<com::ComObject<CModule>> module;
    if (FAILED(com::ComObject<CModule>::create(module))) {
        kvshared::TraceMessage("TorvoLomar CProgram::SyncWholeDocument() failed to create iModule instance");
        fireReSyncAll();
        return;
    }
    for (std::size_t line = 0; line < lines.size(); ++line) {
        int result = parseNotOk;
        // One spare module object is tried on line after line until one of them is a module
        // header.
        module->Parse(lines[line], &result);
        if (result != parseOk)
            continue;
        const std::size_t header = line;
        if (!ParseModuleLines(lines, *module, line)) {
            module->Clean();
            continue;
        }
        module->put_Line(static_cast<LONG>(header));
        module->put_Parent(selfItem());
        // Keeps the finished module while the variable takes a fresh one for the next header.
        const com::ComPtr<com::ComObject<CModule>> parsed = module;
        if (FAILED(com::ComObject<CModule>::create(module)))
            break;
        m_pModules->Add(parsed.get());
    }
    fireReSyncAll();
}

// Reads the lines below a module header until its footer. On success line is the footer's index.
// If the text ends first, line is unchanged and the caller resumes just below the header.
bool CProgram::ParseModuleLines(const Lines& lines, CModule& module, std::size_t& line)
{
    com::ComPtr<com::ComObject<CRoutine>> routine;
    if (FAILED(com::ComObject<CRoutine>::create(routine)))
        return false;
    com::ComPtr<IDataCollection> data;
    module.Data(data.put());
    com::ComPtr<TORVOLOMARLib::IRoutineCollection> routines;
    module.Routines(routines.put());
    bool routineMet = false;
    for (std::size_t i = line + 1; i < lines.size(); ++i) {
        const BSTR& text = lines[i];
        int result = parseNotOk;
        module.Parse(text, &result);
        if (result == parseFooterOk) {
            line = i;
            module.put_Footer(static_cast<LONG>(i));
            return true;
        }
        if (result != parseNotOk) {
            line = i - 1;
            module.Clean();
            return false;
        }
        // Data declarations are taken only above the first routine line; below it the text is no
        // longer tried as module data.
        if (!routineMet) {
            if (const com::ComPtr<TORVOLOMARLib::IData> item = ParseDataDeclaration(text)) {
                data->Add(item.get());
                item->put_Line(static_cast<LONG>(i));
                item->put_Parent(static_cast<IModule*>(&module));
            }
        }
        routine->Parse(text, &result);
        if (result == parseNotOk)
            continue;
        routineMet = true;
        if (result != parseOk)
            continue;
        const std::size_t header = i;
        // A complete routine moves i to its footer and is added, after which a new object is
        // needed for the next one. A broken routine is left out of the tree, its object is cleaned
        // for reuse, and the module goes on.
        if (ParseRoutineLines(lines, *routine, i)) {
            routine->put_Line(static_cast<LONG>(header));
            routine->put_Parent(static_cast<IModule*>(&module));
            routines->Add(routine.get());
            if (FAILED(com::ComObject<CRoutine>::create(routine)))
                return false;
        } else {
            routine->Clean();
        }
    }
    return false;
}

// Reads the instructions below a routine header until the matching footer, and reports through
// line where the module loop should continue.
bool CProgram::ParseRoutineLines(const Lines& lines, CRoutine& routine, std::size_t& line)
{
    com::ComPtr<TORVOLOMARLib::IInstructionCollection> instructions;
    routine.Instructions(instructions.put());
    for (std::size_t i = line + 1; i < lines.size(); ++i) {
        int result = parseNotOk;
        routine.Parse(lines[i], &result);
        if (result == parseFooterOk) {
            line = i;
            routine.put_Footer(static_cast<LONG>(i));
            return true;
        }
        // A wrong footer is used up: the module loop goes on with the line after it.
        if (result == parseWrongFooter) {
            line = i;
            return false;
        }
        // A new routine header inside this one ends it without success. Stepping back one line
        // lets the module loop read that header again as the start of the next routine.
        if (result == parseOk) {
            line = i - 1;
            return false;
        }
        // A line that is no instruction is passed over and does not spoil the routine.
        if (const com::ComPtr<TORVOLOMARLib::IInstruction> instruction = ParseInstruction(lines[i])) {
            instruction->put_Line(static_cast<LONG>(i));
            instructions->Add(instruction.get());
            instruction->put_Parent(static_cast<TORVOLOMARLib::IRoutine*>(&routine));
        }
    }
    return false;
}

// Returns null unless the line declares data of a known type and the object accepts the text.
// Line, parent and place in a collection are left to the caller.
com::ComPtr<TORVOLOMARLib::IData> CProgram::ParseDataDeclaration(const BSTR& text) const
{
    com::ComPtr<TORVOLOMARLib::IData> data;
    StorageClass storage;
    if (!storage.ParseStorageClass(text.view()))
        return data;
    const CObjectMaps::Entry* entry = m_maps.DataEntryFor(storage.typeWord);
    if (!entry)
        return data;
    if (storage.isArray) {
        com::ComPtr<TORVOLOMARLib::IDataArray> array;
        if (FAILED(kvshared::ClassCache::create(u"TorvoLomar.DataArray", array)))
            return data;
        // The array class is the same for all element types, so it has to be told the type's name
        // and ProgID before it parses the text.
        array->SetDataTypeName(BSTR(entry->name));
        array->SetDataProgId(BSTR(entry->progId));
        data = array;
    } else if (FAILED(kvshared::ClassCache::create(entry->progId.c_str(), data))) {
        return data;
    }
    int result = parseNotOk;
    // Acceptance needs both S_OK and parseOk; an object that refuses the text is released.
    if (data->Parse(text, &result) != S_OK || result != parseOk)
        data.reset();
    return data;
}

// The first word of the line picks the class, and the object's own Parse then decides whether the
// line is valid. Blanks in front are skipped, so indentation does not matter.
com::ComPtr<TORVOLOMARLib::IInstruction> CProgram::ParseInstruction(const BSTR& text) const
{
    com::ComPtr<TORVOLOMARLib::IInstruction> instruction;
    std::size_t position = 0;
    kvshared::ArgumentSplitter::SkipBlanks(text.view(), position);
    std::u16string word;
    if (!kvshared::ArgumentSplitter::GetNextWord(text.view(), position, word))
        return instruction;
    // This lookup also accepts a "*" entry, so a word without a class of its own may still reach a
    // catch-all class.
    const CObjectMaps::Entry* entry = m_maps.InstructionEntryFor(word);
    if (!entry)
        return instruction;
    if (FAILED(kvshared::ClassCache::create(entry->progId.c_str(), instruction))) {
        kvshared::TraceMessage(1, u"TorvoLomar.dll: CProgram::ParseInstruction: Failes to generate object for [%s] with progid = [%s]",
                               entry->name.c_str(), entry->progId.c_str());
        return instruction;
    }
    int result = parseNotOk;
    if (instruction->Parse(text, &result) != S_OK || result != parseOk)
        instruction.reset();
    return instruction;
}

void CProgram::fireItemEvent(DISPID dispid, IItem* item)
{
    VARIANT argument(static_cast<IDispatch*>(item));
    DISPPARAMS parameters;
    // The parameters only point to the local argument, which therefore has to stay in place until
    // fireInvoke returns.
    parameters.rgvarg = &argument;
    parameters.cArgs = 1;
    connectionPoint(IID__IProgramEvents).fireInvoke(dispid, parameters, com::FiringPolicy::continuePastFailures);
}

// Tells clients to discard what they know of the tree and read it again. SyncWholeDocument fires
// it even if no module object could be created, because the old tree is gone by then.
void CProgram::fireReSyncAll()
{
    DISPPARAMS noArguments;
    connectionPoint(IID__IProgramEvents)
        .fireInvoke(dispid::IProgramEvents::ReSyncAll, noArguments, com::FiringPolicy::continuePastFailures);
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CProgram>(REFIID, void**);
