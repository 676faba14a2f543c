/*
 * Fixes what client and server have to agree on: the method order of two interfaces, the ids of
 * the classes and the numbers of members and events. Both interfaces derive from IDispatch, so a
 * member can be called directly or by its dispid. The implementing classes tie the dispids to
 * their methods in dispatchMembers, the server's class table uses the class ids, and the event ids
 * select the connection point to fire on.
 */
#pragma once
// The contract of the reasons server VynReasons: its interfaces, identifiers and dispids. Members return the
// Win32 registry code of the step that decided (0 on success, 2 for a missing key) as a plain number.

#include "Platform/Com/Dispatch.h"

namespace VYNREASONSLib {

// VynReasonsServer.cpp spells this id and the next one out again as braced text, so they have to
// change together.
inline constexpr GUID LIBID_VYNREASONSLib = com::guid("3A406D30-526B-11D4-9B65-0006292EEC22");
inline constexpr GUID APPID_VynReasons = com::guid("3A406D31-526B-11D4-9B65-0006292EEC22");
inline constexpr CLSID CLSID_Reasons = com::guid("3A406D3D-526B-11D4-9B65-0006292EEC22");
inline constexpr CLSID CLSID_Language = com::guid("3A406D40-526B-11D4-9B65-0006292EEC22");

// The order of the methods is the binary layout that clients are built against, so moving or
// inserting one breaks them.
struct IReasons : IDispatch {
    virtual HRESULT GetReasons(const BSTR& bstrLanguage, const BSTR& bstrCategory, BSTR* bstrReasons) = 0;
    virtual HRESULT SetReasons(const BSTR& bstrLanguage, const BSTR& bstrCategory, const BSTR& bstrReasons) = 0;
    virtual HRESULT GetCategories(const BSTR& bstrLanguage, BSTR* bstrCategories) = 0;
    virtual HRESULT AddCategory(const BSTR& bstrLanguage, const BSTR& bstrCategory) = 0;
    virtual HRESULT RemoveCategory(const BSTR& bstrLanguage, const BSTR& bstrCategory) = 0;
    virtual HRESULT GetCategoryDescription(const BSTR& bstrLanguage, const BSTR& bstrCategory,
                                           BSTR* bstrDescription) = 0;
    virtual HRESULT SetCategoryDescription(const BSTR& bstrLanguage, const BSTR& bstrCategory,
                                           const BSTR& bstrDescription) = 0;

protected:
    // Protected, so nobody can delete through the interface; an object's life ends through
    // Release.
    ~IReasons() = default;
};
COM_INTERFACE_ID(IReasons, "3A406D3C-526B-11D4-9B65-0006292EEC22")

struct ILanguage : IDispatch {
    virtual HRESULT get_Language(BSTR* pVal) = 0;
    virtual HRESULT put_Language(const BSTR& newVal) = 0;
    virtual HRESULT GetLanguages(BSTR* bstrLanguages) = 0;
    virtual HRESULT Add(const BSTR& bstrLanguage) = 0;
    virtual HRESULT Remove(const BSTR& bstrLanguage) = 0;

protected:
    ~ILanguage() = default;
};
COM_INTERFACE_ID(ILanguage, "3A406D3F-526B-11D4-9B65-0006292EEC22")

inline constexpr DISPID DISPID_GetReasons = 1;
inline constexpr DISPID DISPID_SetReasons = 2;
inline constexpr DISPID DISPID_GetCategories = 3;
inline constexpr DISPID DISPID_AddCategory = 4;
inline constexpr DISPID DISPID_RemoveCategory = 5;
inline constexpr DISPID DISPID_GetCategoryDescription = 6;
inline constexpr DISPID DISPID_SetCategoryDescription = 7;

// Numbering starts again at 1, because a dispid has a meaning only within its own interface.
inline constexpr DISPID DISPID_Language = 1;
inline constexpr DISPID DISPID_GetLanguages = 2;
inline constexpr DISPID DISPID_Add = 3;
inline constexpr DISPID DISPID_Remove = 4;

// The event interfaces, dispatch interfaces: (bstrLanguage, bstrCategory) and (bstrLanguage).
inline constexpr IID IID__IReasonsEvents = com::guid("3A406D3E-526B-11D4-9B65-0006292EEC22");
inline constexpr DISPID DISPID_OnCategoryChanged = 1;
inline constexpr DISPID DISPID_OnCategoryCreated = 2;
inline constexpr DISPID DISPID_OnCategoryRemoved = 3;
inline constexpr IID IID__ILanguageEvents = com::guid("3A406D41-526B-11D4-9B65-0006292EEC22");
// These repeat the numbers of the category events. A sink serving both interfaces cannot go by the
// dispid alone: 1 with two arguments is a changed category, 1 with one argument an added language.
inline constexpr DISPID DISPID_OnLanguageAdded = 1;
inline constexpr DISPID DISPID_OnLanguageRemoved = 2;

} // namespace VYNREASONSLib
