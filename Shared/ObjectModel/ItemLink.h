#pragma once
// How an item refers to its parent without keeping it alive: the parent hands out a link object that
// answers with the parent while it lives and with nothing once it has gone. Parent and children would
// otherwise keep each other alive, and a released declaration or program would never be freed.
// The interfaces are the templates' own, shared by every server that compiles them in.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

namespace kvshared {

struct IItemLink : IUnknown {
    // The item while it lives, with a reference for the caller; S_FALSE and null once it has gone.
    virtual HRESULT GetLinkedItem(TORVOLOMARLib::IItem** item) = 0;

protected:
    ~IItemLink() = default;
};
COM_INTERFACE_ID(IItemLink, "2B51157A-331A-4301-986A-B81ABDF66F63")

struct IItemLinkSource : IUnknown {
    virtual HRESULT GetItemLink(IItemLink** link) = 0;

protected:
    ~IItemLinkSource() = default;
};
COM_INTERFACE_ID(IItemLinkSource, "3527DA5E-8B50-4345-BC6E-28C475BF4D52")

} // namespace kvshared
