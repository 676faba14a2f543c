#pragma once
// An object that takes the place of an item of the object model without being one: every item member answers
// E_NOTIMPL, after E_POINTER for a null out pointer; the line is not implemented whatever the pointer. Derived
// gives the interface map and the dispatch table, and overrides what it does build.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

namespace kvshared {

template <typename Derived, typename Interface>
class NotImplementedItem : public com::ObjectRoot, public com::DispatchImpl<Derived, Interface> {
public:
    using IItem = TORVOLOMARLib::IItem;

    HRESULT Parse(const BSTR&, int* nParseResult) override { return notImplemented(nParseResult); }
    HRESULT get_Line(LONG*) override { return E_NOTIMPL; }
    HRESULT put_Line(LONG) override { return E_NOTIMPL; }
    HRESULT get_Name(BSTR* strName) override { return notImplemented(strName); }
    HRESULT put_Name(const BSTR&) override { return E_NOTIMPL; }
    HRESULT get_Type(LONG* nType) override { return notImplemented(nType); }
    HRESULT get_Parent(IItem** ppParent) override { return notImplemented(ppParent); }
    HRESULT put_Parent(IItem*) override { return E_NOTIMPL; }
    HRESULT Clean() override { return E_NOTIMPL; }
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override { return notImplemented(ppItem); }
    HRESULT ReportModification(IItem*, int) override { return E_NOTIMPL; }
    HRESULT GetAsLine(BSTR* strLine) override { return notImplemented(strLine); }
    HRESULT ShiftLines(int, int) override { return E_NOTIMPL; }

protected:
    static HRESULT notImplemented(const void* out) { return out ? E_NOTIMPL : E_POINTER; }
};

} // namespace kvshared
