/*
 * Holds a text undo group open on the document from construction to destruction, however the scope
 * is left.
 */
#include "Applications/Kelvane/scene/TextUndoGroup.h"

#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

namespace kelvane {

TextUndoGroup::TextUndoGroup(CInventorLomarDocument& document) : m_document(document)
{
    m_document.BeginTextUndoGroup();
}

TextUndoGroup::~TextUndoGroup()
{
    m_document.EndTextUndoGroup();
}

} // namespace kelvane
