#pragma once
// The one call with which a component reports a trace line to the trace server: the text is formatted
// printf-style, the reporting module is named by the file name of the binary this helper is compiled into,
// and the line is passed on with its type (TorvoTrace::enumTypes). It never fails its caller and never shows
// anything: when the trace server cannot be reached, the line is dropped.
//
// Text from outside the program (file names, program lines) is passed as an argument of "%s", never as the
// format: TraceMessage(2, "CLomarDocument::Load(%s): %s", fileName, message).

#include "Platform/WinTypes.h"

#include <string>

namespace kvshared {

void TraceMessage(LONG type, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Sends type 0 (typeInformation).
void TraceMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The wide forms: "%s" takes a const char16_t* (see TraceText).
void TraceMessage(LONG type, const char16_t* format, ...);
void TraceMessage(const char16_t* format, ...);

// The part of a path after its last separator (a backslash, or a slash of a native path); the whole path
// when it holds none.
std::string ExtractFileName(const std::string& path);

} // namespace kvshared
