#pragma once
// The state and the common IItem members of every program item: its line, its name, its parent, the
// Changed event, and the way a change climbs up the parents to the program. T is the item class,
// Interface its default interface (derived from IItem); names and texts are UTF-16 strings.
//
//     class CPos : public kvshared::CData<CPos, IPos> { ... };
//
// The parent is not kept alive by its children (see ParentReference): releasing the last outside reference
// to a declaration, an instruction or a program frees its whole tree, and a child that outlives its parent
// acts as one without a parent.

#include "Shared/ObjectModel/CItemLink.h"
#include "Shared/ObjectModel/CProxy_IItemEvents.h"
#include "Shared/ObjectModel/ParentReference.h"
#include "Shared/ObjectModel/TreeChanges.h"

#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <array>
#include <initializer_list>
#include <string>

namespace kvshared {

template <typename T, typename Interface>
class CItem : public com::ObjectRoot,
              public com::DispatchImpl<T, Interface>,
              public CProxy_IItemEvents<T>,
              public com::ConnectionPointContainerImpl,
              public IItemLinkSource {
public:
    using IItem = TORVOLOMARLib::IItem;

    HRESULT get_Line(LONG* nLine) override
    {
        if (!nLine)
            return E_POINTER;
        *nLine = m_nLine;
        return S_OK;
    }
    HRESULT put_Line(LONG nLine) override
    {
        m_nLine = nLine;
        return S_OK;
    }
    HRESULT get_Name(BSTR* strName) override
    {
        if (!strName)
            return E_POINTER;
        *strName = BSTR(m_strName);
        return S_OK;
    }
    HRESULT put_Name(const BSTR& strName) override
    {
        m_strName = strName.text();
        TreeChanges::note();
        return S_OK;
    }
    HRESULT get_Parent(IItem** ppParent) override
    {
        if (!ppParent)
            return E_POINTER;
        *ppParent = nullptr;
        const com::ComPtr<IItem> parent = m_pParent.get();
        if (parent)
            return parent->QueryInterface(TORVOLOMARLib::IID_IItem, reinterpret_cast<void**>(ppParent));
        return S_OK;
    }
    HRESULT put_Parent(IItem* pParent) override
    {
        m_pParent.set(pParent);
        TreeChanges::note();
        return S_OK;
    }
    HRESULT Clean() override { return S_OK; }

    // How a change reaches the program text: without a parent nothing happens (E_PENDING); line -1 fires
    // Changed here; an item with a line of its own reports itself with it, any other report goes on as it came.
    HRESULT ReportModification(IItem* pItem, int nLine) override
    {
        const com::ComPtr<IItem> parent = m_pParent.get();
        if (!parent)
            return E_PENDING;
        if (nLine == -1)
            this->Fire_Changed();
        if (!pItem && m_nLine != -1) {
            com::ComPtr<IItem> self;
            if (FAILED(selfItem()->QueryInterface(TORVOLOMARLib::IID_IItem, self.putVoid())) || !self)
                return E_PENDING;
            parent->ReportModification(self.get(), m_nLine);
        } else {
            parent->ReportModification(pItem, nLine);
        }
        return S_OK;
    }
    HRESULT ShiftLines(int nLine, int nLines) override
    {
        if (m_nLine >= nLine)
            m_nLine += nLines;
        return S_OK;
    }

    HRESULT GetItemLink(IItemLink** link) override
    {
        if (!link)
            return E_POINTER;
        *link = nullptr;
        if (!m_link) {
            const HRESULT hr = CItemLink::create(selfItem(), m_link);
            if (FAILED(hr))
                return hr;
        }
        return m_link->QueryInterface(IID_IItemLink, reinterpret_cast<void**>(link));
    }

    // Cuts the children's link before the item is torn down.
    void FinalRelease() { cutLink(); }

protected:
    explicit CItem(std::initializer_list<IID> outgoingInterfaces = {TORVOLOMARLib::IID__IItemEvents})
        : com::ConnectionPointContainerImpl(outgoingInterfaces)
    {
    }
    virtual ~CItem() { cutLink(); }

    // What a property setter does after storing its value: with a parent, fire Changed and report this item
    // with its line to the parent (no item and -1 while it has no line). Without a parent only the value changes.
    HRESULT ReportChange()
    {
        const com::ComPtr<IItem> parent = m_pParent.get();
        if (!parent)
            return S_OK;
        this->Fire_Changed();
        if (m_nLine == -1) {
            parent->ReportModification(nullptr, -1);
            return S_OK;
        }
        com::ComPtr<IItem> self;
        if (SUCCEEDED(selfItem()->QueryInterface(TORVOLOMARLib::IID_IItem, self.putVoid())) && self)
            parent->ReportModification(self.get(), m_nLine);
        return S_OK;
    }

    IItem* selfItem() { return static_cast<Interface*>(this); }

    // What a property setter does: store, then report the change.
    template <typename Field>
    HRESULT PutField(Field& field, Field value)
    {
        field = value;
        return ReportChange();
    }
    template <typename Field>
    static HRESULT GetField(const Field& field, Field* value)
    {
        if (!value)
            return E_POINTER;
        *value = field;
        return S_OK;
    }
    // A flag keeps the int it holds; a get gives its low 16 bits, a put stores the value sign-extended.
    HRESULT PutFlag(int& flag, VARIANT_BOOL value) { return PutField(flag, static_cast<int>(value)); }
    static HRESULT GetFlag(int flag, VARIANT_BOOL* value) { return GetField(static_cast<VARIANT_BOOL>(flag), value); }

    // The IItem members of the dispatch table, dispids 100 to 109.
    static constexpr auto itemMembers()
    {
        using Member = com::DispatchMember<T>;
        namespace id = TORVOLOMARLib::dispid::IItem;
        return std::array{
            Member::template method<&T::Parse>(u"Parse", id::Parse, u"strLine"),
            Member::template propertyGet<&T::get_Line>(u"Line", id::Line),
            Member::template propertyPut<&T::put_Line>(u"Line", id::Line),
            Member::template propertyGet<&T::get_Name>(u"Name", id::Name),
            Member::template propertyPut<&T::put_Name>(u"Name", id::Name),
            Member::template propertyGet<&T::get_Type>(u"Type", id::Type),
            Member::template propertyGet<&T::get_Parent>(u"Parent", id::Parent),
            Member::template propertyPut<&T::put_Parent>(u"Parent", id::Parent),
            Member::template propertyPutRef<&T::put_Parent>(u"Parent", id::Parent),
            Member::template method<&T::Clean>(u"Clean", id::Clean),
            Member::template method<&T::GetItem>(u"GetItem", id::GetItem,
                                                 u"strName,nType,strTypeName,pConsumer"),
            Member::template method<&T::ReportModification>(u"ReportModification", id::ReportModification,
                                                            u"pItem,nLine"),
            Member::template method<&T::GetAsLine>(u"GetAsLine", id::GetAsLine),
            Member::template method<&T::ShiftLines>(u"ShiftLines", id::ShiftLines, u"nLine,nLines"),
        };
    }

    ParentReference m_pParent;
    std::u16string m_strName;
    LONG m_nLine = -1;

private:
    void cutLink()
    {
        if (m_link)
            m_link->cut();
    }

    com::ComPtr<CItemLink> m_link;
};

} // namespace kvshared
