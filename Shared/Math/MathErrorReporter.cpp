/*
 * Keeps one handler for the whole process, created at first use, and passes each text to it; while
 * it is empty the text goes to the standard error stream.
 */
#include "Shared/Math/MathErrorReporter.h"

#include <cstdio>
#include <string>
#include <utility>

namespace kvmath {

namespace {

MathErrorReporter::Handler& installedHandler()
{
    static MathErrorReporter::Handler handler;
    return handler;
}

} // namespace

void MathErrorReporter::setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}

void MathErrorReporter::report(std::string_view text)
{
    if (installedHandler()) {
        installedHandler()(text);
        return;
    }
    // A string_view need not end in a null character, so %s gets a copy that does.
    std::fprintf(stderr, "Error: %s\n", std::string(text).c_str());
}

} // namespace kvmath
