#pragma once
// Why a command could not act, in the words more than one kind of view uses for it.

namespace kelvane {

inline constexpr const char* emptyClipboardText = "The clipboard holds no text to paste.";
inline constexpr const char* noCellsSelectedText = "No cells are selected.";

} // namespace kelvane
