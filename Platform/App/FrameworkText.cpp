/*
 * Looks texts up in a table built once, at the first call, and fills a text's placeholder by way
 * of the same lookup.
 */
#include "Platform/App/FrameworkText.h"

#include <map>

namespace platform::app {

std::string FrameworkText::text(UINT id)
{
    static const std::map<UINT, std::string> texts = {
        {AFX_IDS_OPENFILE, "Open"},
        {AFX_IDS_SAVEFILE, "Save As"},
        {AFX_IDS_ALLFILTER, "All Files (*.*)"},
        {AFX_IDS_UNTITLED, "Untitled"},
        {AFX_IDS_SAVEFILECOPY, "Save As"},
        {AFX_IDP_ASK_TO_SAVE, "Save changes to %1?"},
        {AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."},
        {AFX_IDP_FAILED_TO_SAVE_DOC, "Failed to save document."},
        {AFX_IDP_COMMAND_FAILURE, "Command failed."},
    };
    const auto found = texts.find(id);
    return found == texts.end() ? std::string() : found->second;
}

std::string FrameworkText::format(UINT id, const std::string& argument)
{
    std::string result = text(id);
    const std::size_t placeholder = result.find("%1");
    // Only the first %1 is replaced and the argument is not searched again, so a file name that
    // holds %1 stays whole; a text without one comes back unchanged.
    if (placeholder != std::string::npos)
        result.replace(placeholder, 2, argument);
    return result;
}

} // namespace platform::app
