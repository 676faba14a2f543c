#pragma once
// What ParseString of an instruction or declaration, and ParseHeader of a block, answer.

namespace kelvane::LomarParseResult {

inline constexpr int kRead = 0;
// Not a line of this class: another keyword, a comment, a wrong placement or a value that does not read.
inline constexpr int kNotThisKind = -1;
// The arguments do not read back as written (an open bracket, parenthesis or string, a nameless option).
inline constexpr int kArgumentsUnreadable = -2;
inline constexpr int kWrongArgumentCount = -3;

} // namespace kelvane::LomarParseResult
