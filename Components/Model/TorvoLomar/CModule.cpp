/*
 * Holds a module's data and routines in two collections and serves name searches, line searches
 * and edits on them. In GetItem a routine's request goes to m_cache, then to the module's own
 * data, then to the parent, and the outcome is stored for the next request. NewData creates an
 * object, gives it a declaration, makes room for its line through the parent's ShiftLines and only
 * then adds it to the collection. FindItemAt and FindContextAt are static and work through the
 * interface alone, reading no field of this class.
 */
#include "Components/Model/TorvoLomar/CModule.h"

#include "Components/Model/TorvoLomar/CRoutine.h"
#include "Components/Model/TorvoLomar/CollectionIndex.h"
#include "Components/Model/TorvoLomar/ItemLines.h"
#include "Shared/ObjectModel/ItemName.h"

#include "Platform/Com/InstanceCreation.h"

namespace torvolomar {

using namespace TORVOLOMARLib;
using kvshared::ItemName;

namespace {

constexpr std::size_t shortestModuleLine = 7;

// The "!" that starts a comment, or npos.
std::size_t commentStart(std::u16string_view line) { return line.find(u'!'); }

// True if the keyword was found and no "!" stands ahead of it. In "! MODULE A" the comment starts
// at 0 and the keyword at 2, so the keyword does not count.
bool beforeComment(std::size_t found, std::size_t comment)
{
    return found != std::u16string_view::npos && (comment == std::u16string_view::npos || found < comment);
}

bool isBlank(char16_t character) { return character == u' ' || character == u'\t'; }

// An empty element, or one without IItem, gives an empty pointer.
template <typename Element>
com::ComPtr<IItem> asItem(const com::ComPtr<Element>& element)
{
    com::ComPtr<IItem> item;
    if (element)
        element->QueryInterface(IID_IItem, item.putVoid());
    return item;
}

// Header and footer lines both count as inside. While footerOf gives -1, every line from 0 up is
// outside.
bool outside(IModule* module, LONG line) { return line < lineOf(module) || line > footerOf(module); }

std::vector<com::ComPtr<IRoutine>> routinesOf(IModule* module)
{
    com::ComPtr<IRoutineCollection> routines;
    module->Routines(routines.put());
    return CollectionIndex::Elements<IRoutine>(routines.get());
}

// With several data items on one line the first in collection order wins.
com::ComPtr<IItem> dataAt(IModule* module, LONG line)
{
    com::ComPtr<IDataCollection> data;
    module->Data(data.put());
    for (const com::ComPtr<IData>& item : CollectionIndex::Elements<IData>(data.get())) {
        if (lineOf(item.get()) == line)
            return asItem(item);
    }
    return {};
}

} // namespace

// IItem and IDispatch are reached by way of IModule, so one base answers for all three.
std::span<const com::InterfaceEntry> CModule::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CModule, IModule>(),
        com::interfaceEntryVia<CModule, IItem, IModule>(),
        com::interfaceEntryVia<CModule, IDispatch, IModule>(),
        com::interfaceEntry<CModule, IConnectionPointContainer>(),
        com::interfaceEntry<CModule, kvshared::IItemLinkSource>(),
    };
    return map;
}

std::span<const CModule::Member> CModule::dispatchMembers()
{
    namespace id = dispid::IModule;
    // Static because the returned span only points to the table. Footer has two entries with one
    // id, told apart by get and put.
    static constexpr auto members = kvshared::joinMembers(itemMembers(), std::array{
        Member::method<&CModule::AddData>(u"AddData", id::AddData, u"pData"),
        Member::method<&CModule::Data>(u"Data", id::Data),
        Member::method<&CModule::Get>(u"Get", id::Get, u"strName"),
        Member::method<&CModule::DataOf>(u"DataOf", id::DataOf, u"strTypeName"),
        Member::method<&CModule::AddRoutine>(u"AddRoutine", id::AddRoutine, u"pRoutine"),
        Member::method<&CModule::Routines>(u"Routines", id::Routines),
        Member::method<&CModule::NewData>(u"NewData", id::NewData, u"strName,strTypeName"),
        Member::propertyGet<&CModule::get_Footer>(u"Footer", id::Footer),
        Member::propertyPut<&CModule::put_Footer>(u"Footer", id::Footer),
    });
    return members;
}

// Methods that need a collection test its pointer first and answer E_PENDING while it is empty.
HRESULT CModule::FinalConstruct()
{
    com::ComObject<CDataCollection>::create(m_pData);
    com::ComObject<CRoutineCollection>::create(m_pRoutines);
    return S_OK;
}

// Empties what the module holds before the base class ends its own part.
void CModule::FinalRelease()
{
    if (m_pData)
        m_pData->Clear();
    if (m_pRoutines)
        m_pRoutines->Clear();
    m_cache.Empty();
    CItem::FinalRelease();
}

HRESULT CModule::Parse(const BSTR& strLine, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    *nParseResult = parseNotOk;
    const std::u16string_view line = strLine.view();
    if (line.size() < shortestModuleLine)
        return S_OK;
    // Both keyword tests below count only text ahead of this position, so a keyword inside a
    // comment is ignored.
    const std::size_t comment = commentStart(line);
    // Tested ahead of the header, so a line with both keywords is a footer. The name stays as it
    // was.
    if (beforeComment(ItemName::findKeyword(line, u"ENDMODULE"), comment)) {
        *nParseResult = parseFooterOk;
        return S_OK;
    }
    const std::size_t keyword = ItemName::findKeyword(line, u"MODULE");
    if (!beforeComment(keyword, comment))
        return S_OK;
    // Skips the six letters of MODULE; a blank must follow. In "MODULE Main!x" the blank is at 6,
    // the name starts at 7 and ends before the "!" at 11, which gives "Main".
    std::size_t position = keyword + 6;
    if (position >= line.size() || !isBlank(line[position]))
        return S_OK;
    // Stops on the last character at the latest. If that is a blank too, the name below comes out
    // empty and the line is refused.
    while (position + 1 < line.size() && isBlank(line[position]))
        ++position;
    std::size_t end = position;
    while (end < line.size() && !isBlank(line[end]) && line[end] != u'!')
        ++end;
    if (end == position)
        return S_OK;
    m_strName = std::u16string(line.substr(position, end - position));
    kvshared::TreeChanges::note();
    *nParseResult = parseOk;
    return S_OK;
}

HRESULT CModule::get_Type(LONG* nType)
{
    if (!nType)
        return E_POINTER;
    *nType = typeModule;
    return S_OK;
}

// Name, line and footer are kept; only the contents go.
HRESULT CModule::Clean()
{
    if (!m_pData || !m_pRoutines)
        return E_PENDING;
    m_pData->Clear();
    m_pRoutines->Clear();
    return S_OK;
}

// Finding nothing is no error: the result is S_OK with a null *ppItem, so callers must test the
// pointer.
HRESULT CModule::GetItem(const BSTR& strName, int nType, const BSTR& strTypeName, IItem* pConsumer, IItem** ppItem)
{
    if (!ppItem || !pConsumer)
        return E_POINTER;
    if (!m_pData || !m_pRoutines)
        return E_PENDING;
    *ppItem = nullptr;
    // The consumer's type decides how far the search goes: a routine may use the cache and the
    // parent, a program sees no LOCAL data, and others get the module's own data only.
    LONG consumerType = -1;
    pConsumer->get_Type(&consumerType);
    const bool forRoutine = consumerType == typeRoutine;
    if (forRoutine) {
        // A hit may hold an empty item, which is a remembered miss: it answers S_OK with null and
        // spares the search.
        if (const auto cached = m_cache.Lookup(strName.view(), nType, strTypeName.view())) {
            if (*cached)
                (*cached)->QueryInterface(IID_IItem, reinterpret_cast<void**>(ppItem));
            return S_OK;
        }
    }
    // Only data is searched here. A routine's request for another type goes straight on to the
    // parent.
    if (nType == typeData) {
        const HRESULT hr = findData(strName, strTypeName, consumerType == typeProgram, ppItem);
        if (FAILED(hr) || *ppItem) {
            // Results for a program are not stored, since they leave out LOCAL data and the cache
            // key does not tell consumers apart.
            if (*ppItem && consumerType != typeProgram)
                m_cache.Store(strName.view(), nType, strTypeName.view(), *ppItem);
            return hr;
        }
    }
    const com::ComPtr<IItem> parent = m_pParent.get();
    if (!forRoutine || !parent)
        return S_OK;
    com::ComPtr<IItem> found;
    // The module names itself as consumer, so the parent sees a request from a module and not from
    // the routine.
    parent->GetItem(strName, nType, strTypeName, selfItem(), found.put());
    // Stored even when empty, which makes the remembered misses that the lookup above relies on.
    m_cache.Store(strName.view(), nType, strTypeName.view(), found.get());
    if (found)
        return found->QueryInterface(IID_IItem, reinterpret_cast<void**>(ppItem));
    return S_OK;
}

// A declaration marked LOCAL (read as exactly 1) is not visible from the program.
HRESULT CModule::findData(const BSTR& strName, const BSTR& strTypeName, bool forProgram, IItem** ppItem)
{
    const auto& elements = m_pData->elements();
    for (const com::ComPtr<IData>& data : elements) {
        BSTR name;
        data->get_Name(&name);
        if (!ItemName::equal(name.view(), strName.view()))
            continue;
        // An empty type name accepts data of any type.
        if (!strTypeName.IsEmpty()) {
            BSTR typeName;
            data->get_TypeName(&typeName);
            if (!ItemName::equal(typeName.view(), strTypeName.view()))
                continue;
        }
        VARIANT_BOOL local = 0;
        // If get_Local fails the item counts as visible.
        if (forProgram && SUCCEEDED(data->get_Local(&local)) && local == 1)
            continue;
        return data->QueryInterface(IID_IItem, reinterpret_cast<void**>(ppItem));
    }
    return S_OK;
}

HRESULT CModule::GetAsLine(BSTR* strLine)
{
    if (!strLine)
        return E_POINTER;
    return E_NOTIMPL;
}

HRESULT CModule::ShiftLines(int nLine, int nLines)
{
    if (m_nLine >= nLine)
        m_nLine += nLines;
    if (m_nFooter >= nLine)
        m_nFooter += nLines;
    if (!m_pData || !m_pRoutines)
        return E_PENDING;
    // Each item and routine makes the same comparison for its own lines, so the call is passed on
    // unchanged.
    for (const com::ComPtr<IData>& data : m_pData->elements())
        data->ShiftLines(nLine, nLines);
    for (const com::ComPtr<IRoutine>& routine : m_pRoutines->elements())
        routine->ShiftLines(nLine, nLines);
    return S_OK;
}

// The object is asked for IData before it is added; null or an object without that interface gives
// E_INVALIDARG.
HRESULT CModule::AddData(IData* pData)
{
    if (!m_pData)
        return E_PENDING;
    com::ComPtr<IData> data;
    if (!pData || FAILED(pData->QueryInterface(IID_IData, data.putVoid())) || !data)
        return E_INVALIDARG;
    return m_pData->Add(data.get());
}

// Hands out the module's own collection, not a copy, so what a client adds to it belongs to the
// module.
HRESULT CModule::Data(IDataCollection** ppData)
{
    if (!ppData)
        return E_POINTER;
    *ppData = nullptr;
    if (!m_pData)
        return E_PENDING;
    return m_pData->QueryInterface(IID_IDataCollection, reinterpret_cast<void**>(ppData));
}

// Searches data before routines, so a data item hides a routine of the same name. Unlike GetItem
// it takes LOCAL data too and does not ask the parent. No match gives S_OK and null.
HRESULT CModule::Get(const BSTR& strName, IItem** ppItem)
{
    if (!m_pData || !m_pRoutines)
        return E_PENDING;
    if (!ppItem)
        return E_POINTER;
    *ppItem = nullptr;
    for (const com::ComPtr<IData>& data : m_pData->elements()) {
        BSTR name;
        data->get_Name(&name);
        if (ItemName::equal(name.view(), strName.view()))
            return data->QueryInterface(IID_IItem, reinterpret_cast<void**>(ppItem));
    }
    for (const com::ComPtr<IRoutine>& routine : m_pRoutines->elements()) {
        BSTR name;
        routine->get_Name(&name);
        if (ItemName::equal(name.view(), strName.view()))
            return routine->QueryInterface(IID_IItem, reinterpret_cast<void**>(ppItem));
    }
    return S_OK;
}

// Fills a new collection with the matching items. Data added to the module later does not appear
// in it, but the items themselves are the module's.
HRESULT CModule::DataOf(const BSTR& strTypeName, IDataCollection** ppData)
{
    if (!m_pData)
        return E_PENDING;
    if (!ppData)
        return E_POINTER;
    com::ComPtr<IDataCollection> selection;
    if (FAILED(com::InstanceCreation::create(u"TorvoLomar.DataCollection", selection)))
        return E_PENDING;
    *ppData = nullptr;
    for (const com::ComPtr<IData>& data : m_pData->elements()) {
        BSTR typeName;
        data->get_TypeName(&typeName);
        if (ItemName::equal(typeName.view(), strTypeName.view()))
            selection->Add(data.get());
    }
    return selection.copyTo(ppData);
}

HRESULT CModule::AddRoutine(IRoutine* pRoutine)
{
    if (!m_pRoutines)
        return E_PENDING;
    return m_pRoutines->Add(pRoutine);
}

HRESULT CModule::Routines(IRoutineCollection** ppRoutines)
{
    if (!ppRoutines)
        return E_POINTER;
    *ppRoutines = nullptr;
    if (!m_pRoutines)
        return E_PENDING;
    return m_pRoutines->QueryInterface(IID_IRoutineCollection, reinterpret_cast<void**>(ppRoutines));
}

// Has three outcomes: a failure code, S_OK with an item, or S_OK with an empty item when the
// program has no ProgID for the type. The caller must tell the last two apart.
HRESULT CModule::createData(const BSTR& strTypeName, com::ComPtr<IItem>& item)
{
    const com::ComPtr<IItem> parent = m_pParent.get();
    if (!parent)
        return E_PENDING;
    com::ComPtr<IProgram> program;
    if (FAILED(parent->QueryInterface(IID_IProgram, program.putVoid())) || !program)
        return E_POINTER;
    BSTR progId;
    program->GetProgIdFor(strTypeName, &progId);
    if (progId.IsEmpty())
        return S_OK;
    if (FAILED(com::InstanceCreation::create(progId.c_str(), item)))
        return E_PENDING;
    return S_OK;
}

// Gives a new data object a declaration of its own initial value, so that its line is a declaration.
void CModule::declare(IItem* item, const BSTR& strName)
{
    // The name is put first, so an object without IData still gets it before the return below.
    item->put_Name(strName);
    com::ComPtr<IData> data;
    if (FAILED(item->QueryInterface(IID_IData, data.putVoid())) || !data)
        return;
    BSTR typeName;
    BSTR value;
    if (FAILED(data->get_TypeName(&typeName)) || FAILED(data->get_Value(&value)))
        return;
    int result = parseNotOk;
    // Type name "num", name "count" and value "0" would give "VAR num count:=0;", which the object
    // then reads as its own line.
    data->Parse(BSTR(u"VAR " + typeName.text() + u" " + strName.text() + u":=" + value.text() + u";"), &result);
}

HRESULT CModule::NewData(const BSTR& strName, const BSTR& strTypeName, IData** ppData)
{
    if (!ppData)
        return E_POINTER;
    *ppData = nullptr;
    com::ComPtr<IItem> item;
    // A type without a ProgID ends here with S_OK and a null *ppData.
    if (const HRESULT hr = createData(strTypeName, item); hr != S_OK || !item)
        return hr;
    declare(item.get(), strName);
    // With the header at 10 the new line is 11, and what stood at 11 must go to 12. The shift
    // comes before the item is added, since a shift that reached it afterwards would move the new
    // item too.
    const LONG line = m_nLine + 1;
    if (const com::ComPtr<IItem> parent = m_pParent.get())
        parent->ShiftLines(line, 1);
    item->put_Line(line);
    item->put_Parent(selfItem());
    com::ComPtr<IData> data;
    if (SUCCEEDED(item->QueryInterface(IID_IData, data.putVoid())) && data && m_pData)
        m_pData->Add(data.get());
    // Comes last, when the item has its line, its parent and its place in the collection.
    item->ReportModification(nullptr, -1);
    if (data)
        return data.copyTo(ppData);
    return S_OK;
}

HRESULT CModule::get_Footer(LONG* nFooter) { return GetField(m_nFooter, nFooter); }

// Stores the number as given and reports no modification.
HRESULT CModule::put_Footer(LONG nFooter)
{
    m_nFooter = nFooter;
    return S_OK;
}

// Exact match: a routine answers for its header and footer lines only, and a line in its body with
// no instruction gives none.
com::ComPtr<IItem> CModule::FindItemAt(IModule* module, LONG line)
{
    if (!module || outside(module, line))
        return {};
    if (com::ComPtr<IItem> data = dataAt(module, line))
        return data;
    for (const com::ComPtr<IRoutine>& routine : routinesOf(module)) {
        if (lineOf(routine.get()) == line || footerOf(routine.get()) == line)
            return asItem(routine);
        if (com::ComPtr<IInstruction> instruction = CRoutine::FindInstructionAt(routine.get(), line))
            return asItem(instruction);
    }
    return {};
}

com::ComPtr<IItem> CModule::FindContextAt(IModule* module, LONG line, int mode)
{
    if (!module || outside(module, line))
        return {};
    if (mode == 1) {
        if (com::ComPtr<IItem> data = dataAt(module, line))
            return data;
    }
    for (const com::ComPtr<IRoutine>& routine : routinesOf(module)) {
        const LONG header = lineOf(routine.get());
        const LONG footer = footerOf(routine.get());
        if (header == line || footer == line)
            return asItem(routine);
        const com::ComPtr<IInstruction> instruction = CRoutine::FindInstructionWithin(routine.get(), mode, line);
        if (instruction)
            return asItem(instruction);
        if (header < line && line < footer)
            return asItem(routine);
    }
    return {};
}

} // namespace torvolomar

// Matches the extern template in the header, so other files link to this one instantiation.
template HRESULT com::classObject<torvolomar::CModule>(REFIID, void**);
