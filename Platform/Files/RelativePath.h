#pragma once
// A path below a base folder written relative to it, as factory files and dialogs name a program by its place
// in the factory tree. Paths are native and UTF-8.

#include <string>
#include <string_view>

namespace platform {

// The part of path below base, without a leading "/"; path unchanged when base (trimmed of blanks) is empty or
// path does not lie below it. Both are compared with "." and ".." resolved and without regard to case, and base
// must be the start of path: a path that only contains it elsewhere (a backup copy of the tree) lies outside.
std::string GetRelativePath(std::string_view path, std::string_view base);

} // namespace platform
