#include "Shared/Xml/Utf8Declaration.h"

#include <cstring>
#include <string>

namespace kvxml {

namespace {

bool IsVersionNumber(const std::string& version)
{
    return !version.empty() && version.find_first_not_of("0123456789.") == std::string::npos;
}

// A version of digits and dots and a standalone of "yes" or "no" hold nothing a reader could take for an encoding.
bool IsPlainAttribute(const pugi::xml_attribute& attribute)
{
    const std::string value = attribute.value();
    if (std::strcmp(attribute.name(), "version") == 0)
        return IsVersionNumber(value);
    return std::strcmp(attribute.name(), "standalone") == 0 && (value == "yes" || value == "no");
}

bool NeedsUtf8(const pugi::xml_node& declaration)
{
    for (const pugi::xml_attribute& attribute : declaration.attributes())
        if (!IsPlainAttribute(attribute))
            return true;
    return false;
}

std::string VersionOf(const pugi::xml_node& declaration)
{
    const std::string version = declaration.attribute("version").value();
    return IsVersionNumber(version) ? version : "1.0";
}

// Readers guess the encoding from the first "encoding" in the declaration's bytes, wherever it stands (also
// inside another attribute's name or value), so nothing but these attributes may be written with it.
void RewriteAsUtf8(pugi::xml_node& declaration)
{
    const std::string version = VersionOf(declaration);
    const std::string standalone = declaration.attribute("standalone").value();
    while (declaration.first_attribute())
        declaration.remove_attribute(declaration.first_attribute());
    declaration.append_attribute("version").set_value(version.c_str());
    declaration.append_attribute("encoding").set_value("UTF-8");
    if (standalone == "yes" || standalone == "no")
        declaration.append_attribute("standalone").set_value(standalone.c_str());
}

} // namespace

void declareUtf8(pugi::xml_document& document)
{
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_declaration && NeedsUtf8(node))
            RewriteAsUtf8(node);
}

} // namespace kvxml
