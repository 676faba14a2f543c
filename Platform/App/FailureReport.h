#pragma once
// What a failure that nobody caught on its way up says, and where it is told: the application's own place for
// failed commands, or the error stream while there is no application.

#include <string>

namespace platform::app {

// Inside a catch block: the exception's text, made valid UTF-8 (a library's text in another code page
// would otherwise break every window that shows it).
std::string ReasonOfCurrentException();
// A repeatable failure is told each time; another only the first time.
void ReportFailure(const std::string& text, bool repeatable);

} // namespace platform::app
