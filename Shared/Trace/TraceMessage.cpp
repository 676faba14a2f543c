/*
 * Sends one formatted trace line to the trace server and swallows whatever goes wrong on the way.
 * The four TraceMessage forms gather their arguments, TraceText formats them, and send() creates a
 * trace object and calls it with the module name, the line and the type. No trace object is kept
 * between lines, so a server that appears later is reached by the next line.
 */
#include "Shared/Trace/TraceMessage.h"

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/Module.h"
#include "Shared/Trace/TraceProxy.h"
#include "Shared/Trace/TraceText.h"

#include <cstdarg>
#include <mutex>

namespace kvshared {

namespace {

// In-process server, in-process handler, local server and remote server.
constexpr DWORD traceContext = 23;

com::ComPtr<TorvoTrace::ITrace> createTraceObject()
{
    // The proxy factory must be known before the first object is created; call_once also holds
    // back other threads until it is registered.
    static std::once_flag proxyKnown;
    std::call_once(proxyKnown, &TraceProxy::registerFactory);
    com::ComPtr<TorvoTrace::ITrace> trace;
    com::InstanceCreation::create(u"TorvoTrace.Trace", trace, traceContext);
    return trace;
}

// The binary does not change while it runs: its name is looked up once.
const std::string& moduleName()
{
    static const std::string name = ExtractFileName(com::Module::binaryPath().string());
    return name;
}

void send(LONG type, const BSTR& line)
{
    // An empty line is dropped before any object is created.
    if (line.IsEmpty())
        return;
    try {
        const com::ComPtr<TorvoTrace::ITrace> trace = createTraceObject();
        if (!trace)
            return;
        trace->Trace(BSTR::fromUtf8(moduleName()), line, type);
    } catch (...) {
        // Tracing never fails its caller.
    }
}

void sendAnsi(LONG type, const char* format, va_list arguments)
{
    send(type, BSTR::fromAnsi(TraceText::format(format, arguments)));
}

void sendWide(LONG type, const char16_t* format, va_list arguments)
{
    send(type, BSTR(TraceText::format(format, arguments)));
}

} // namespace

void TraceMessage(LONG type, const char* format, ...)
{
    va_list arguments;
    // Each variadic form must end its own list: once it has been passed down, the list is good for
    // nothing but va_end.
    va_start(arguments, format);
    sendAnsi(type, format, arguments);
    va_end(arguments);
}

void TraceMessage(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    sendAnsi(TorvoTrace::typeInformation, format, arguments);
    va_end(arguments);
}

void TraceMessage(LONG type, const char16_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    sendWide(type, format, arguments);
    va_end(arguments);
}

void TraceMessage(const char16_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    sendWide(TorvoTrace::typeInformation, format, arguments);
    va_end(arguments);
}

std::string ExtractFileName(const std::string& path)
{
    // For "C:\Robot\TorvoLomar.dll" the last separator is at 8, so the name begins at 9; a path
    // ending in a separator gives an empty name.
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

} // namespace kvshared
