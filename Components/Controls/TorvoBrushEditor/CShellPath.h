#pragma once
// Turns a file-system path into the form the shell gives for it: absolute, with its full names.

#include <string>

namespace torvobrush {

class CShellPath {
public:
    virtual ~CShellPath() = default;

    // Empty for an empty path; "Error: Path not found!" for a path the shell cannot find.
    std::u16string GetLongPath(const std::u16string& path) const;
};

} // namespace torvobrush
