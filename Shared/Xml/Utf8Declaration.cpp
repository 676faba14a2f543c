#include "Shared/Xml/Utf8Declaration.h"

namespace kvxml {

void declareUtf8(pugi::xml_document& document)
{
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_declaration && node.attribute("encoding"))
            node.attribute("encoding").set_value("UTF-8");
}

} // namespace kvxml
