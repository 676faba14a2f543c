#pragma once
// Brush-table files in their own windows, which a program links to for its brush values.

#include <string>

namespace platform::app {
class CDocument;
}

namespace kelvane {

class IBrushDocuments {
public:
    virtual ~IBrushDocuments() = default;
    // A brush-table file opened in, or brought up from, its own window; null when it cannot be.
    virtual platform::app::CDocument* OpenBrushDocument(const std::string& path) = 0;
    // The same for a file the user picks; null when cancelled.
    virtual platform::app::CDocument* OpenBrushFile() = 0;
};

} // namespace kelvane
