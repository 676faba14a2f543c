#pragma once
// One XML document, read and written through element paths (Factory\Station(2)\Name), XPath selections
// and files, plain or enciphered.

#include "Components/Utility/QorXml/CXmlDoc.h"
#include "Components/Utility/QorXml/QorXmlInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/SupportErrorInfoImpl.h"

#include <optional>
#include <span>

namespace qorxml {

class CXmlDocument : public com::ObjectRoot,
                     public com::DispatchImpl<CXmlDocument, QORXMLLib::IQorXmlDocument>,
                     public com::SupportErrorInfoImpl<QORXMLLib::IID_IQorXmlDocument>,
                     public CXmlDoc {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CXmlDocument>;
    static std::span<const Member> dispatchMembers();

    // An enciphered file that is there but does not decipher to a document fails with the reason as error
    // information; a missing one, as a plain file, only answers the file error.
    HRESULT Load(const BSTR& strFile, int* nResult) override;
    HRESULT SaveAs(const BSTR& strFile, int* nResult) override;
    HRESULT SetNode(const BSTR& strPath, const BSTR& strValue, int* nResult) override;
    HRESULT GetNode(const BSTR& strPath, BSTR* strValue) override;
    HRESULT NodesOf(const BSTR& strNode, LONG* nCount) override;
    HRESULT CreateNode(const BSTR& strNode, const BSTR& strValue) override;
    HRESULT GetXMLDocument(IUnknown** ppUnk) override;
    HRESULT GetXml(BSTR* XmlData) override;
    HRESULT SetXml(const BSTR& XmlData, int* Result) override;
    HRESULT SetNodeInt(const BSTR& strPath, int nValue, int* nResult) override;
    HRESULT GetNodeInt(const BSTR& strPath, int Default, int* Value) override;
    HRESULT GetNodeDouble(const BSTR& Path, double Default, double* Value) override;
    HRESULT Delete(const BSTR& strPath, int* nResult) override;
    HRESULT get_RootName(BSTR* pVal) override;
    HRESULT GetNodeList(const BSTR& bstrXPath, IUnknown** pUnkNodeList) override;
    HRESULT GetText(const BSTR& bstrXPath, BSTR* bstrText) override;
    HRESULT get_CryptEnabled(LONG* pVal) override;
    HRESULT put_CryptEnabled(LONG newVal) override;
    HRESULT SetNodeDouble(const BSTR& strPath, double dValue, int* nResult) override;

private:
    HRESULT loadEnciphered(const std::string& path, int* nResult);
    HRESULT saveEnciphered(const std::string& path, int* nResult);
    // GetNode's text as UTF-8, or nothing.
    std::optional<std::string> nodeTextAt(const BSTR& path) const;
    // The first node the expression selects below the document element; throws when there is none.
    pugi::xpath_node selectSingle(const BSTR& xpath) const;

    LONG m_cryptEnabled = 0;
};

} // namespace qorxml
