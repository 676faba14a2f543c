/*
 * Wraps a pugixml document for loading, saving and looking up single attributes. Parse failures
 * come back as false and a bad XPath as empty text, while a failed save throws.
 */
#include "Applications/Kelvane/shell/CXmlDomDocument.h"

#include "Platform/Com/ComError.h"
#include "Platform/Files/SafeSave.h"

#include <sstream>

namespace kelvane {

void CXmlDomDocument::Create()
{
    m_document.reset();
}

bool CXmlDomDocument::Load(const std::string& xml)
{
    return static_cast<bool>(m_document.load_buffer(xml.data(), xml.size()));
}

bool CXmlDomDocument::LoadFile(const std::string& path)
{
    return static_cast<bool>(m_document.load_file(path.c_str()));
}

HRESULT CXmlDomDocument::SaveFile(const std::string& path) const
{
    // The whole document is first written to memory, so the file is only touched once the complete
    // text exists.
    std::ostringstream text;
    m_document.save(text, "\t");
    std::string error;
    if (!platform::SafeSave::write(path, text.str(), &error))
        throw com::ComError(E_FAIL, BSTR::fromUtf8(error));
    return S_OK;
}

std::string CXmlDomDocument::GetAttributeText(const std::string& xpath, const std::string& attributeName) const
{
    try {
        const pugi::xpath_node selected = m_document.select_node(xpath.c_str());
        // With no match the node is null; pugixml then yields a null attribute, whose value is an
        // empty string.
        return selected.node().attribute(attributeName.c_str()).value();
    } catch (const pugi::xpath_exception&) {
        return {};
    }
}

} // namespace kelvane
