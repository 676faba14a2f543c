/*
 * Implements the COM face of one XML tree: incoming UTF-16 strings become UTF-8, the path helpers
 * of CXmlDoc or pugixml's XPath find the nodes, and answers go back as UTF-16. Element paths serve
 * for reading and writing, XPath for reading. The enciphering flag must be set before Load or
 * SaveAs, which then send the file through XmlFileCipher; GetXml and SetXml work on plain text
 * whatever its value. Callers have to look at both the HRESULT and the result code, since Load
 * answers a missing file, and Delete a missing node, with S_OK and a code.
 */
#include "Components/Utility/QorXml/CXmlDocument.h"

#include "Components/Utility/QorXml/CXmlDomDocument.h"
#include "Components/Utility/QorXml/CXmlNodeList.h"
#include "Components/Utility/QorXml/XmlFileCipher.h"

#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ErrorObject.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"
#include "Shared/Trace/TraceMessage.h"
#include "Shared/Xml/ElementPath.h"

#include <filesystem>
#include <stdexcept>

namespace qorxml {

using namespace QORXMLLib;
using kvxml::ElementPath;

namespace {

std::string utf8(const BSTR& text)
{
    return platform::CodePage::utf16ToUtf8(text.view());
}

BSTR wide(const std::string& text)
{
    return BSTR(platform::CodePage::utf8ToUtf16(text));
}

// The deciphered bytes as a zero-terminated UTF-16LE string; an odd last byte is the low byte of a
// character whose high byte is the terminating zero.
std::u16string utf16FromLittleEndian(std::string_view bytes)
{
    // Two bytes make one character, low byte first: 41 04 gives U+0441. The three bytes 41 00 42
    // give "AB", the lone 42 being completed by a zero.
    std::u16string text;
    for (std::size_t index = 0; index < bytes.size(); index += 2) {
        // Without the casts to unsigned char, a byte of 0x80 or more would be sign-extended into
        // the high half where char is signed.
        const auto low = static_cast<unsigned char>(bytes[index]);
        const auto high = index + 1 < bytes.size() ? static_cast<unsigned char>(bytes[index + 1]) : 0u;
        const auto unit = static_cast<char16_t>(low | (high << 8));
        // A zero character ends the text; the bytes after it are ignored.
        if (unit == u'\0')
            break;
        text.push_back(unit);
    }
    return text;
}

// The inverse of utf16FromLittleEndian, done byte by byte so that the order in the file does not
// depend on the machine. No terminator is added: "AB" becomes the four bytes 41 00 42 00.
std::string littleEndianBytes(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

} // namespace

std::span<const com::InterfaceEntry> CXmlDocument::interfaceMap()
{
    // The table needs static storage because the returned span only points to it. IDispatch is
    // reached through IQorXmlDocument, which derives from it.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CXmlDocument, IQorXmlDocument>(),
        com::interfaceEntryVia<CXmlDocument, IDispatch, IQorXmlDocument>(),
        com::interfaceEntry<CXmlDocument, ISupportErrorInfo>(),
    };
    return map;
}

std::span<const CXmlDocument::Member> CXmlDocument::dispatchMembers()
{
    namespace id = dispid::IQorXmlDocument;
    using C = CXmlDocument;
    // The parameter names leave out the out pointer, so Load lists just strFile. CryptEnabled
    // stands twice under one dispid, once for reading and once for writing.
    static constexpr Member members[] = {
        Member::method<&C::Load>(u"Load", id::Load, u"strFile"),
        Member::method<&C::SaveAs>(u"SaveAs", id::SaveAs, u"strFile"),
        Member::method<&C::SetNode>(u"SetNode", id::SetNode, u"strPath,strValue"),
        Member::method<&C::GetNode>(u"GetNode", id::GetNode, u"strPath"),
        Member::method<&C::NodesOf>(u"NodesOf", id::NodesOf, u"strNode"),
        Member::method<&C::CreateNode>(u"CreateNode", id::CreateNode, u"strNode,strValue"),
        Member::method<&C::GetXMLDocument>(u"GetXMLDocument", id::GetXMLDocument),
        Member::method<&C::GetXml>(u"GetXml", id::GetXml),
        Member::method<&C::SetXml>(u"SetXml", id::SetXml, u"XmlData"),
        Member::method<&C::SetNodeInt>(u"SetNodeInt", id::SetNodeInt, u"strPath,nValue"),
        Member::method<&C::GetNodeInt>(u"GetNodeInt", id::GetNodeInt, u"strPath,Default"),
        Member::method<&C::GetNodeDouble>(u"GetNodeDouble", id::GetNodeDouble, u"Path,Default"),
        Member::method<&C::Delete>(u"Delete", id::Delete, u"strPath"),
        Member::propertyGet<&C::get_RootName>(u"RootName", id::RootName),
        Member::method<&C::GetNodeList>(u"GetNodeList", id::GetNodeList, u"bstrXPath"),
        Member::method<&C::GetText>(u"GetText", id::GetText, u"bstrXPath"),
        Member::propertyGet<&C::get_CryptEnabled>(u"CryptEnabled", id::CryptEnabled),
        Member::propertyPut<&C::put_CryptEnabled>(u"CryptEnabled", id::CryptEnabled),
        Member::method<&C::SetNodeDouble>(u"SetNodeDouble", id::SetNodeDouble, u"strPath,dValue"),
    };
    return members;
}

// The result starts as resFileError and becomes resOk only after a successful read. A plain file
// that is missing or does not parse is therefore answered with S_OK and resFileError.
HRESULT CXmlDocument::Load(const BSTR& strFile, int* nResult)
{
    if (!nResult)
        return E_POINTER;
    *nResult = resFileError;
    if (m_cryptEnabled)
        return loadEnciphered(com::toPath(strFile).string(), nResult);
    if (loadFile(com::toPath(strFile).string()))
        *nResult = resOk;
    return S_OK;
}

// A failed save shows in the HRESULT, with the reason as error information when the write itself
// failed; nResult is written only on success.
HRESULT CXmlDocument::SaveAs(const BSTR& strFile, int* nResult)
{
    if (!nResult)
        return E_POINTER;
    if (m_cryptEnabled)
        return saveEnciphered(com::toPath(strFile).string(), nResult);
    if (std::string reason; !platform::SafeSave::write(com::toPath(strFile), fileText(), &reason))
        return com::ErrorObject::report(E_PENDING, BSTR::fromUtf8(reason), QORXMLLib::IID_IQorXmlDocument);
    *nResult = resOk;
    return S_OK;
}

// Relies on Load having set nResult to resFileError. A missing or empty file returns before parse
// and so leaves the current document as it was, while a failed parse empties it.
HRESULT CXmlDocument::loadEnciphered(const std::string& path, int* nResult)
{
    const std::optional<std::string> image = platform::readWholeFile(path);
    if (!image || image->empty())
        return S_OK;
    const std::u16string text = utf16FromLittleEndian(XmlFileCipher::DecryptBuffer(*image));
    // The file carries no checksum, so a wrong pass phrase is noticed only by the deciphered text
    // not parsing.
    if (!parse(platform::CodePage::utf16ToUtf8(text)))
        return com::ErrorObject::report(E_FAIL, BSTR(u"cannot decipher: wrong pass phrase or damaged file"),
                                        QORXMLLib::IID_IQorXmlDocument);
    *nResult = resOk;
    return S_OK;
}

// Nothing is written unless the whole text was enciphered: a failure never leaves plain text behind.
HRESULT CXmlDocument::saveEnciphered(const std::string& path, int* nResult)
{
    const std::string text = xml();
    // An empty text is refused here, before the target file is touched.
    if (text.empty())
        return E_PENDING;
    const std::string image = XmlFileCipher::EncryptBuffer(littleEndianBytes(platform::CodePage::utf8ToUtf16(text)));
    if (std::string reason; !platform::SafeSave::write(path, image, &reason))
        return com::ErrorObject::report(E_PENDING, BSTR::fromUtf8(reason), QORXMLLib::IID_IQorXmlDocument);
    *nResult = resOk;
    return S_OK;
}

// Sets the text of the node at the path and first makes whatever elements are missing on the way.
// An empty value clears the node's text. Elements made before a failure stay in the tree.
HRESULT CXmlDocument::SetNode(const BSTR& strPath, const BSTR& strValue, int* nResult)
{
    if (!nResult)
        return E_POINTER;
    const std::vector<std::string> names = ElementPath::names(utf8(strPath));
    // Prefixes are taken from the root down so that a parent exists before its child is made. For
    // Factory\Station(2)\Name they are Factory, Factory\Station(2) and the whole path.
    for (std::size_t count = 1; count <= names.size(); ++count) {
        const std::string prefix = ElementPath::join(names, count);
        if (FindNode(prefix))
            continue;
        // A name without an index is treated as index 0, so the loop below runs once for it.
        const bool indexed = prefix.back() == ')';
        const int lastIndex = indexed ? ElementPath::parse(names[count - 1]).index : 0;
        // Searching from the end removes the last index only: A(1)\B(2) becomes A(1)\B.
        const std::string base = indexed ? prefix.substr(0, prefix.rfind('(')) : prefix;
        // An indexed element comes with every missing sibling of the same name before it.
        for (int index = 0; index <= lastIndex; ++index) {
            // Indices count from 0, so a path to Station(2) needs three stations. If only
            // Station(0) is there, it is kept and Station(1) and Station(2) are made, in that
            // order.
            const std::string sibling = base + "(" + std::to_string(index) + ")";
            if (!FindNode(sibling) && !CreatePath(sibling, ""))
                return E_FAIL;
        }
    }
    const pugi::xml_node node = FindNode(utf8(strPath));
    if (!node || !setNodeText(node, utf8(strValue)))
        return E_FAIL;
    *nResult = resOk;
    return S_OK;
}

// A missing node is not an error: the answer is S_OK with a default BSTR.
HRESULT CXmlDocument::GetNode(const BSTR& strPath, BSTR* strValue)
{
    if (!strValue)
        return E_POINTER;
    const std::optional<std::string> text = nodeTextAt(strPath);
    *strValue = text ? wide(*text) : BSTR();
    return S_OK;
}

// Keeps a missing node apart from a node with empty text, which lets the number getters fall back
// to their default for a missing one.
std::optional<std::string> CXmlDocument::nodeTextAt(const BSTR& path) const
{
    const pugi::xml_node node = FindNode(utf8(path));
    if (!node)
        return std::nullopt;
    return nodeText(node);
}

// Counts the direct children of the last name's parent that bear that name. The last name is
// compared as written, without parsing an index from it.
HRESULT CXmlDocument::NodesOf(const BSTR& strNode, LONG* nCount)
{
    if (!nCount)
        return E_POINTER;
    *nCount = 0;
    const std::vector<std::string> names = ElementPath::names(utf8(strNode));
    if (names.empty())
        return S_OK;
    const pugi::xml_node parent = FindNode(ElementPath::join(names, names.size() - 1));
    // For an empty parent pugixml gives an empty first child, so the loop does not run and the
    // count stays 0.
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (namesMatch(nodeName(child), names.back()))
            ++*nCount;
    }
    return S_OK;
}

// Makes the missing ancestors one level at a time and leaves the last name to CreatePath. Unlike
// SetNode, it does not fill in missing siblings before an index itself, and an empty value leaves
// the text of an existing element alone.
HRESULT CXmlDocument::CreateNode(const BSTR& strNode, const BSTR& strValue)
{
    const std::vector<std::string> names = ElementPath::names(utf8(strNode));
    for (std::size_t count = 1; count < names.size(); ++count) {
        const std::string prefix = ElementPath::join(names, count);
        if (!FindNode(prefix))
            CreatePath(prefix, "");
    }
    CreatePath(utf8(strNode), utf8(strValue));
    return S_OK;
}

// The caller receives the shared tree and not a copy, so changes made through it show up in this
// object too.
HRESULT CXmlDocument::GetXMLDocument(IUnknown** ppUnk)
{
    if (!ppUnk)
        return E_POINTER;
    return com::ComObject<CXmlDomDocument>::createFor(IID_IUnknown, reinterpret_cast<void**>(ppUnk),
                                                       sharedDocument());
}

HRESULT CXmlDocument::GetXml(BSTR* XmlData)
{
    if (!XmlData)
        return E_POINTER;
    *XmlData = wide(xml());
    return S_OK;
}

// Text that does not parse is answered with E_PENDING and an empty document, as the DOM answered it.
HRESULT CXmlDocument::SetXml(const BSTR& XmlData, int* Result)
{
    if (!Result)
        return E_POINTER;
    if (!parse(utf8(XmlData)))
        return E_PENDING;
    *Result = resOk;
    return S_OK;
}

// Goes through SetNode, so missing elements are made here as well.
HRESULT CXmlDocument::SetNodeInt(const BSTR& strPath, int nValue, int* nResult)
{
    if (!nResult)
        return E_POINTER;
    return SetNode(strPath, wide(platform::NumberText::format("%i", nValue)), nResult);
}

// Also goes through SetNode. The %G format keeps six significant digits: 0.25 is stored as 0.25,
// but 1234567 as 1.23457E+06.
HRESULT CXmlDocument::SetNodeDouble(const BSTR& strPath, double dValue, int* nResult)
{
    if (!nResult)
        return E_POINTER;
    return SetNode(strPath, wide(platform::NumberText::format("%G", dValue)), nResult);
}

HRESULT CXmlDocument::GetNodeInt(const BSTR& strPath, int Default, int* Value)
{
    if (!Value)
        return E_POINTER;
    *Value = Default;
    const std::optional<std::string> text = nodeTextAt(strPath);
    // The parser writes straight into Value, so the default is put back after a failure, whatever
    // was left there.
    if (text && !platform::NumberText::parseInt(*text, *Value))
        *Value = Default;
    return S_OK;
}

HRESULT CXmlDocument::GetNodeDouble(const BSTR& Path, double Default, double* Value)
{
    if (!Value)
        return E_POINTER;
    *Value = Default;
    const std::optional<std::string> text = nodeTextAt(Path);
    if (text && !platform::NumberText::parseDouble(*text, *Value))
        *Value = Default;
    return S_OK;
}

// An empty path has no parent and is answered with resUnknownNode, so the document itself cannot
// be removed this way.
HRESULT CXmlDocument::Delete(const BSTR& strPath, int* nResult)
{
    if (!nResult)
        return E_POINTER;
    const std::vector<std::string> names = ElementPath::names(utf8(strPath));
    const pugi::xml_node node = FindNode(ElementPath::join(names, names.size()));
    pugi::xml_node parent = names.empty() ? pugi::xml_node() : FindNode(ElementPath::join(names, names.size() - 1));
    if (!node || !parent) {
        *nResult = resUnknownNode;
        return S_OK;
    }
    // The node found by passing over a missing name need not be the parent's child.
    if (!parent.remove_child(node))
        return E_FAIL;
    *nResult = resOk;
    return S_OK;
}

HRESULT CXmlDocument::get_RootName(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = BSTR();
    // pugixml's document_element passes over a declaration or comments that stand before the root
    // element.
    const pugi::xml_node root = document().document_element();
    if (!root) {
        kvshared::TraceMessage(u"QorXml.dll_CXmlDocument::get_RootName(): Error getting name of the root");
        return S_OK;
    }
    *pVal = wide(root.name());
    return S_OK;
}

// Failures are traced and answered with S_OK and a null pointer, so the caller must test the
// pointer. An expression that selects nothing is no failure: it gives a list of length 0.
HRESULT CXmlDocument::GetNodeList(const BSTR& bstrXPath, IUnknown** pUnkNodeList)
{
    if (!pUnkNodeList)
        return E_POINTER;
    *pUnkNodeList = nullptr;
    try {
        const pugi::xml_node root = document().document_element();
        if (!root)
            throw std::runtime_error("no document element");
        // The document element is the context node, so the relative expression Station selects its
        // children, while one starting with a slash begins at the document. pugixml throws on a
        // malformed expression, and the handler below keeps that from crossing the COM boundary.
        pugi::xpath_node_set nodes = root.select_nodes(utf8(bstrXPath).c_str());
        return com::ComObject<CXmlNodeList>::createFor(IID_IUnknown, reinterpret_cast<void**>(pUnkNodeList),
                                                        sharedDocument(), std::move(nodes));
    } catch (const std::exception&) {
        kvshared::TraceMessage(u"QorXml.dll_CXmlDocument::GetNodeList(): Error getting nodelist");
    }
    return S_OK;
}

HRESULT CXmlDocument::GetText(const BSTR& bstrXPath, BSTR* bstrText)
{
    if (!bstrText)
        return E_POINTER;
    *bstrText = BSTR();
    try {
        // A selection is either an attribute, which gives its value, or a node, which gives its
        // joined text. When nothing is selected, selectSingle throws and the caller gets S_OK with
        // the default BSTR set above.
        const pugi::xpath_node selected = selectSingle(bstrXPath);
        *bstrText = wide(selected.attribute() ? selected.attribute().value() : nodeText(selected.node()));
    } catch (const std::exception&) {
        kvshared::TraceMessage(u"QorXml.dll_CXmlDocument::GetText(): Error getting nodetext");
    }
    return S_OK;
}

pugi::xpath_node CXmlDocument::selectSingle(const BSTR& xpath) const
{
    // The document() accessor is not const, so this const method reaches the tree through the
    // shared pointer.
    const pugi::xml_node root = sharedDocument()->document_element();
    if (!root)
        throw std::runtime_error("no document element");
    const pugi::xpath_node selected = root.select_node(utf8(xpath).c_str());
    if (!selected)
        throw std::runtime_error("no node selected");
    return selected;
}

HRESULT CXmlDocument::get_CryptEnabled(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_cryptEnabled;
    return S_OK;
}

// Any value other than 0 turns enciphering on, and the getter returns the same number. The loaded
// tree is not touched; the next Load or SaveAs uses the flag.
HRESULT CXmlDocument::put_CryptEnabled(LONG newVal)
{
    m_cryptEnabled = newVal;
    return S_OK;
}

} // namespace qorxml
