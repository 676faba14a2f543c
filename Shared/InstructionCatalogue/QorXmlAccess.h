#pragma once
// The XML access functions over one XML document object of the QorXml server: element paths separated by
// backslashes, "(i)" for the i-th element of a name.

#include "Components/Utility/QorXml/QorXmlInterfaces.h"
#include "Platform/Com/ComPtr.h"

#include <string>

namespace kvshared {

class QorXmlAccess {
public:
    // Keeps no object when the server cannot be created.
    void CreateQorXmlDocument();
    // The server's result, 0 for success; 3 when there is no object.
    int LoadQorXmlDocument(const std::u16string& path);
    int SaveAsQorXmlDocument(const std::u16string& path);
    // Empty when there is no object.
    std::u16string GetQorXmlNode(const std::u16string& path);
    LONG CountQorXmlNodes(const std::u16string& path);
    // The element's number; the default when there is no object.
    double GetQorXmlNodeDouble(const std::u16string& path, double defaultValue);
    // False when there is no object.
    bool SetQorXmlNode(const std::u16string& path, const std::u16string& value);
    // Creates every missing element of the path, each as its parent's last child; 0 when there is no object.
    int CreateQorXmlNode(const std::u16string& path, const std::u16string& value);
    void ReleaseQorXmlDocument() { m_pXmlDocument.reset(); }

private:
    com::ComPtr<QORXMLLib::IQorXmlDocument> m_pXmlDocument;
};

} // namespace kvshared
