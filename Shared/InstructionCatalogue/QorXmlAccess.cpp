/*
 * Forwards path-based XML calls to one COM document object, which CreateQorXmlDocument makes and
 * the other methods share. Each method tests for the object first and answers with a fixed value
 * when there is none, so callers need no test of their own. A call that does reach the server has
 * its HRESULT passed to com::ComError::check.
 */
#include "Shared/InstructionCatalogue/QorXmlAccess.h"

#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"

namespace kvshared {

namespace {

constexpr int noDocumentObject = 3;

} // namespace

void QorXmlAccess::CreateQorXmlDocument()
{
    // The old object goes first, so a repeated call never leaves an earlier document in place when
    // creation fails.
    m_pXmlDocument.reset();
    if (FAILED(com::InstanceCreation::create(u"QorXml.QorXmlDocument", m_pXmlDocument)))
        m_pXmlDocument.reset();
}

int QorXmlAccess::LoadQorXmlDocument(const std::u16string& path)
{
    if (!m_pXmlDocument)
        return noDocumentObject;
    int result = 0;
    com::ComError::check(m_pXmlDocument->Load(BSTR(path), &result));
    return result;
}

int QorXmlAccess::SaveAsQorXmlDocument(const std::u16string& path)
{
    if (!m_pXmlDocument)
        return noDocumentObject;
    int result = 0;
    com::ComError::check(m_pXmlDocument->SaveAs(BSTR(path), &result));
    return result;
}

std::u16string QorXmlAccess::GetQorXmlNode(const std::u16string& path)
{
    if (!m_pXmlDocument)
        return {};
    BSTR value;
    com::ComError::check(m_pXmlDocument->GetNode(BSTR(path), &value));
    return value.text();
}

LONG QorXmlAccess::CountQorXmlNodes(const std::u16string& path)
{
    if (!m_pXmlDocument)
        return 0;
    LONG count = 0;
    com::ComError::check(m_pXmlDocument->NodesOf(BSTR(path), &count));
    return count;
}

double QorXmlAccess::GetQorXmlNodeDouble(const std::u16string& path, double defaultValue)
{
    if (!m_pXmlDocument)
        return defaultValue;
    // The default is preset here as well as passed to the server, so it also stands if the call
    // succeeds without writing a value.
    double value = defaultValue;
    com::ComError::check(m_pXmlDocument->GetNodeDouble(BSTR(path), defaultValue, &value));
    return value;
}

bool QorXmlAccess::SetQorXmlNode(const std::u16string& path, const std::u16string& value)
{
    if (!m_pXmlDocument)
        return false;
    int result = 0;
    com::ComError::check(m_pXmlDocument->SetNode(BSTR(path), BSTR(value), &result));
    return true;
}

// Here 1 means done and 0 means no object, unlike load and save, where 0 is success.
int QorXmlAccess::CreateQorXmlNode(const std::u16string& path, const std::u16string& value)
{
    if (!m_pXmlDocument)
        return 0;
    com::ComError::check(m_pXmlDocument->CreateNode(BSTR(path), BSTR(value)));
    return 1;
}

} // namespace kvshared
