#pragma once
// The caption of the main program's own message boxes, so that every box of one program reads alike.

namespace kelvane {

inline constexpr const char* applicationTitle = "Kelvane";

} // namespace kelvane
