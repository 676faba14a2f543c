#pragma once
// Documents are written as UTF-8: a declaration read from a file that names another encoding must say UTF-8
// before the document is written, or readers of the file decode its text as that other encoding.

#include <pugixml.hpp>

namespace kvxml {

// Sets the encoding of each declaration of the document that names one to "UTF-8".
void declareUtf8(pugi::xml_document& document);

} // namespace kvxml
