#pragma once
// Documents are written as UTF-8: a declaration read from a file that names another encoding must say UTF-8
// before the document is written, or readers of the file decode its text as that other encoding.

#include <pugixml.hpp>

namespace kvxml {

// Makes each declaration of the document that names an encoding, or holds an attribute a reader could take for
// one, read as UTF-8: its encoding is "UTF-8" and only its version (digits and dots, else "1.0") and standalone
// ("yes" or "no") stay beside it. A declaration of such a version and standalone alone is left as it is.
void declareUtf8(pugi::xml_document& document);

} // namespace kvxml
