#pragma once
// Opens the program text of an open document at a line: the caret goes to the line's start and the text
// view's window comes to the front. Nothing happens without such a document or view.

#include <string>

namespace kelvane {

// The file is compared exactly with each document's path and title; the line is 1-based.
void ShowProgramLine(const std::string& file, long line);

} // namespace kelvane
