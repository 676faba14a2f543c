#pragma once
// The contract of the XML document server QorXml: its interfaces, identifiers, result codes and dispids.
// GetXMLDocument hands out an IQorXmlDomDocument and GetNodeList an IQorXmlNodeList; both keep the
// document alive for as long as the caller holds them.

#include "Platform/Com/Dispatch.h"

#include <pugixml.hpp>

namespace QORXMLLib {

inline constexpr GUID LIBID_QORXMLLib = com::guid("4555F44E-8FD3-478B-A078-D0A9D73E6000");
inline constexpr CLSID CLSID_QorXmlDocument = com::guid("06F58F73-4A49-4B29-8D80-E0F74E80150F");
inline constexpr const char16_t* typeLibraryText = u"{4555F44E-8FD3-478B-A078-D0A9D73E6000}";
inline constexpr const char16_t* progId = u"QorXml.QorXmlDocument";

// The key of the pass phrase of enciphered files (HKEY_LOCAL_MACHINE), a REG_SZ value "PassPhrase".
inline constexpr const char16_t* settingsKey = u"SOFTWARE\\Qor\\Zidarudu\\Yx\\QorXml";
inline constexpr const char16_t* passPhraseValue = u"PassPhrase";
inline constexpr const char16_t* defaultPassPhrase = u"VXQ7315-8846";

enum enumResult { resOk = 0, resFileError = 1, resParseError = 2, resUnknownNode = 3 };

struct IQorXmlDocument : IDispatch {
    virtual HRESULT Load(const BSTR& strFile, int* nResult) = 0;
    virtual HRESULT SaveAs(const BSTR& strFile, int* nResult) = 0;
    virtual HRESULT SetNode(const BSTR& strPath, const BSTR& strValue, int* nResult) = 0;
    virtual HRESULT GetNode(const BSTR& strPath, BSTR* strValue) = 0;
    virtual HRESULT NodesOf(const BSTR& strNode, LONG* nCount) = 0;
    virtual HRESULT CreateNode(const BSTR& strNode, const BSTR& strValue) = 0;
    virtual HRESULT GetXMLDocument(IUnknown** ppUnk) = 0;
    virtual HRESULT GetXml(BSTR* XmlData) = 0;
    virtual HRESULT SetXml(const BSTR& XmlData, int* Result) = 0;
    virtual HRESULT SetNodeInt(const BSTR& strPath, int nValue, int* nResult) = 0;
    virtual HRESULT GetNodeInt(const BSTR& strPath, int Default, int* Value) = 0;
    virtual HRESULT GetNodeDouble(const BSTR& Path, double Default, double* Value) = 0;
    virtual HRESULT Delete(const BSTR& strPath, int* nResult) = 0;
    virtual HRESULT get_RootName(BSTR* pVal) = 0;
    virtual HRESULT GetNodeList(const BSTR& bstrXPath, IUnknown** pUnkNodeList) = 0;
    virtual HRESULT GetText(const BSTR& bstrXPath, BSTR* bstrText) = 0;
    virtual HRESULT get_CryptEnabled(LONG* pVal) = 0;
    virtual HRESULT put_CryptEnabled(LONG newVal) = 0;
    virtual HRESULT SetNodeDouble(const BSTR& strPath, double dValue, int* nResult) = 0;

protected:
    ~IQorXmlDocument() = default;
};
COM_INTERFACE_ID(IQorXmlDocument, "51C8B1FB-9A8A-4485-929F-C44F82D69468")

namespace dispid::IQorXmlDocument {
inline constexpr DISPID Load = 1;
inline constexpr DISPID SaveAs = 2;
inline constexpr DISPID SetNode = 3;
inline constexpr DISPID GetNode = 4;
inline constexpr DISPID NodesOf = 5;
inline constexpr DISPID CreateNode = 6;
inline constexpr DISPID GetXMLDocument = 7;
inline constexpr DISPID GetXml = 8;
inline constexpr DISPID SetXml = 9;
inline constexpr DISPID SetNodeInt = 10;
inline constexpr DISPID GetNodeInt = 11;
inline constexpr DISPID GetNodeDouble = 12;
inline constexpr DISPID Delete = 13;
inline constexpr DISPID RootName = 14;
inline constexpr DISPID GetNodeList = 15;
inline constexpr DISPID GetText = 16;
inline constexpr DISPID CryptEnabled = 17;
inline constexpr DISPID SetNodeDouble = 18;
} // namespace dispid::IQorXmlDocument

// The document itself, for in-process callers that walk it with pugixml.
struct IQorXmlDomDocument : IUnknown {
    virtual pugi::xml_document& document() = 0;

protected:
    ~IQorXmlDomDocument() = default;
};
COM_INTERFACE_ID(IQorXmlDomDocument, "6E0B8D52-3C1F-4B7A-9D61-2F7C5A0E4B11")

// The nodes an XPath expression selected, in document order; an attribute's name and value stand for a
// node's name and text.
struct IQorXmlNodeList : IDispatch {
    virtual HRESULT get_length(LONG* pVal) = 0;
    virtual HRESULT GetNodeName(LONG nIndex, BSTR* bstrName) = 0;
    virtual HRESULT GetNodeText(LONG nIndex, BSTR* bstrText) = 0;
    virtual HRESULT GetAttribute(LONG nIndex, const BSTR& bstrName, BSTR* bstrValue) = 0;
    // The selected node itself, for in-process callers; empty outside the list.
    virtual pugi::xpath_node node(LONG nIndex) = 0;

protected:
    ~IQorXmlNodeList() = default;
};
COM_INTERFACE_ID(IQorXmlNodeList, "6E0B8D53-3C1F-4B7A-9D61-2F7C5A0E4B11")

namespace dispid::IQorXmlNodeList {
inline constexpr DISPID length = 1;
inline constexpr DISPID GetNodeName = 2;
inline constexpr DISPID GetNodeText = 3;
inline constexpr DISPID GetAttribute = 4;
} // namespace dispid::IQorXmlNodeList

} // namespace QORXMLLib
