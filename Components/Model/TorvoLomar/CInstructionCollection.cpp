/*
 * Keeps a vector of instruction references and offers it to COM clients as a 1-based collection
 * that can be read by index, enumerated and edited. Add and InsertBefore both pass the incoming
 * pointer through asInstruction, which turns it into a counted IInstruction reference before the
 * vector takes it. Add appends without looking at line numbers, so a caller who needs line order
 * picks the place through InsertBefore.
 */
#include "Components/Model/TorvoLomar/CInstructionCollection.h"

#include "Components/Model/TorvoLomar/CollectionIndex.h"

namespace torvolomar {

using namespace TORVOLOMARLib;

std::span<const com::InterfaceEntry> CInstructionCollection::interfaceMap()
{
    // The array is static because the returned span still refers to it after the call.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CInstructionCollection, IInstructionCollection>(),
        com::interfaceEntryVia<CInstructionCollection, IDispatch, IInstructionCollection>(),
    };
    return map;
}

std::span<const CInstructionCollection::Member> CInstructionCollection::dispatchMembers()
{
    namespace id = dispid::ICollection;
    namespace own = dispid::IInstructionCollection;
    static constexpr Member members[] = {
        Member::propertyGet<&CInstructionCollection::get_Count>(u"Count", id::Count),
        Member::propertyGet<&CInstructionCollection::get__NewEnum>(u"_NewEnum", id::NewEnum),
        Member::propertyGet<&CInstructionCollection::get_Item>(u"Item", id::Item, u"Index"),
        Member::method<&CInstructionCollection::Add>(u"Add", id::Add, u"pInstruction"),
        Member::method<&CInstructionCollection::Clear>(u"Clear", id::Clear),
        Member::method<&CInstructionCollection::InsertBefore>(u"InsertBefore", own::InsertBefore,
                                                               u"pInstruction,Position"),
        Member::method<&CInstructionCollection::Delete>(u"Delete", own::Delete, u"Instruction"),
        Member::method<&CInstructionCollection::_Delete>(u"_Delete", own::DeleteObject, u"pInstruction"),
    };
    return members;
}

HRESULT CInstructionCollection::get_Count(LONG* nCount)
{
    if (!nCount)
        return E_POINTER;
    *nCount = static_cast<LONG>(m_elements.size());
    return S_OK;
}

HRESULT CInstructionCollection::get__NewEnum(IUnknown** ppEnum) { return CollectionIndex::NewEnum(m_elements, ppEnum); }

HRESULT CInstructionCollection::get_Item(const VARIANT& Index, IInstruction** ppInstruction)
{
    if (!ppInstruction)
        return E_POINTER;
    *ppInstruction = nullptr;
    LONG position = 0;
    if (const HRESULT hr = CollectionIndex::GetIndexFromVariant(Index, position); FAILED(hr))
        return hr;
    // This check must come before the subscript below, which tests nothing itself; position 1
    // reads m_elements[0].
    if (const HRESULT hr = CollectionIndex::CheckPosition(position, m_elements.size()); FAILED(hr))
        return hr;
    return m_elements[position - 1].copyTo(ppInstruction);
}

HRESULT CInstructionCollection::asInstruction(IInstruction* pInstruction, com::ComPtr<IInstruction>& instruction)
{
    if (!pInstruction)
        return E_POINTER;
    // The pointer must be non-null as well as the call successful, since _Delete later calls
    // through the elements without testing them.
    if (FAILED(pInstruction->QueryInterface(IID_IInstruction, instruction.putVoid())) || !instruction)
        return E_INVALIDARG;
    return S_OK;
}

HRESULT CInstructionCollection::Add(IInstruction* pInstruction)
{
    com::ComPtr<IInstruction> instruction;
    if (const HRESULT hr = asInstruction(pInstruction, instruction); FAILED(hr))
        return hr;
    m_elements.push_back(std::move(instruction));
    return S_OK;
}

HRESULT CInstructionCollection::Clear()
{
    // The references move into a local and are released on return, when m_elements is already
    // empty, so an instruction's final release cannot meet a half-cleared vector.
    const std::vector<com::ComPtr<IInstruction>> released = std::move(m_elements);
    // A moved-from vector is valid but its content is unspecified; clear makes it certainly empty.
    m_elements.clear();
    return S_OK;
}

HRESULT CInstructionCollection::InsertBefore(IInstruction* pInstruction, LONG Position)
{
    com::ComPtr<IInstruction> instruction;
    if (const HRESULT hr = asInstruction(pInstruction, instruction); FAILED(hr))
        return hr;
    // With three elements, 1 to 4 pass and 4 appends. Testing Position < 1 first keeps a negative
    // value from turning into a huge size_t.
    if (Position < 1 || static_cast<std::size_t>(Position) > m_elements.size() + 1)
        return E_PENDING;
    m_elements.insert(m_elements.begin() + (Position - 1), std::move(instruction));
    return S_OK;
}

HRESULT CInstructionCollection::Delete(LONG Instruction)
{
    // Count + 1 is refused here, unlike in InsertBefore, because erase needs an existing element.
    if (Instruction < 1 || static_cast<std::size_t>(Instruction) > m_elements.size())
        return E_PENDING;
    // This extra reference keeps the instruction alive until erase has finished, so its
    // destruction cannot run while the vector is shifting.
    const com::ComPtr<IInstruction> released = m_elements[Instruction - 1];
    m_elements.erase(m_elements.begin() + (Instruction - 1));
    return S_OK;
}

HRESULT CInstructionCollection::_Delete(IInstruction* pInstruction)
{
    if (!pInstruction)
        return E_POINTER;
    LONG line = -1;
    pInstruction->get_Line(&line);
    for (auto element = m_elements.begin(); element != m_elements.end(); ++element) {
        LONG elementLine = -1;
        (*element)->get_Line(&elementLine);
        if (elementLine == line) {
            const com::ComPtr<IInstruction> released = *element;
            // Erasing invalidates the loop's iterator, so the return must follow at once.
            m_elements.erase(element);
            return S_OK;
        }
    }
    // S_FALSE is a success code, so a caller has to compare with S_OK to learn that something was
    // removed.
    return S_FALSE;
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CInstructionCollection>(REFIID, void**);
