#include "Shared/Ivf/InventorText.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>

#include <cstdlib>

namespace kvshared {

namespace {

// Headers are short; a long first line is no header, however long it goes on.
constexpr std::size_t maxHeaderBytes = 255;

} // namespace

std::string InventorText::write(SoNode* node, const char* header)
{
    SoOutput output;
    output.setBuffer(nullptr, 0, &std::realloc);
    if (header != nullptr)
        output.setHeaderString(header);
    output.setBinary(FALSE);
    SoWriteAction(&output).apply(node);
    void* buffer = nullptr;
    std::size_t size = 0;
    output.getBuffer(buffer, size);
    std::string text(static_cast<const char*>(buffer), size);
    // The output leaves the buffer it grew to the caller.
    std::free(buffer);
    return text;
}

bool InventorText::isHeader(std::string firstLine)
{
    if (!firstLine.empty() && firstLine.back() == '\r')
        firstLine.pop_back();
    return firstLine.size() <= maxHeaderBytes && SoDB::isValidHeader(firstLine.c_str());
}

} // namespace kvshared
