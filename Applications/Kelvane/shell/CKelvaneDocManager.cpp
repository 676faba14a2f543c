/*
 * Runs File New by opening the first template with an empty argument; without templates nothing
 * happens.
 */
#include "Applications/Kelvane/shell/CKelvaneDocManager.h"

#include "Platform/App/CMultiDocTemplate.h"

namespace kelvane {

void CKelvaneDocManager::OnFileNew()
{
    const std::vector<platform::app::CMultiDocTemplate*> templates = GetTemplates();
    if (!templates.empty())
        templates.front()->OpenDocumentFile({});
}

} // namespace kelvane
