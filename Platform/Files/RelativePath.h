#pragma once
// A path below a base folder written relative to it, as factory files and dialogs name a program by its place
// in the factory tree. Paths are native and UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The part of path below base, without a leading "/"; path unchanged when base (trimmed of blanks) is empty or
// path does not lie below it. Both are compared with "." and ".." resolved and without regard to case, and base
// must be the start of path: a path that only contains it elsewhere (a backup copy of the tree) lies outside.
std::string GetRelativePath(std::string_view path, std::string_view base);

// Whether path lies inside folder: the part of path below it, without a leading "/"; nothing for the folder
// itself and for a path outside. Both are compared with "." and ".." resolved and exactly: on a file system that
// tells letter case apart, a path that leaves the folder and comes back in another case names another folder.
// A path holding a NUL lies nowhere.
std::optional<std::string> PathInside(std::string_view path, std::string_view folder);

// PathInside, and inside as well once every link of either is followed: a link in the folder may lead anywhere.
// Nothing as well when the links cannot be followed.
std::optional<std::string> PathInsideAfterLinks(std::string_view path, std::string_view folder);

} // namespace platform
