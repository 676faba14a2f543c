// A client process of the trace server for the tests:
//   TorvoTraceTestClient trace <prefix> <count>          reports <count> lines "<prefix> <n>" with type 2
//   TorvoTraceTestClient long <length> [<then>]          reports one line of <length> characters "x" with type 2,
//                                                       then the line <then> when given
//   TorvoTraceTestClient many <prefix> <count> <length>  reports <count> lines "<prefix> <n>" with type 2 on one
//                                                       trace object, each filled up with "x" to <length>
//                                                       characters (TraceMessage cuts long lines short)
//   TorvoTraceTestClient sink <ready> <out> <count> [<work-ms> [<gate>]]
//                                                       advises a sink, creates <ready>, waits for <count>
//                                                       lines, writing each to <out> as it comes, one per line;
//                                                       exit 2 when the server dropped the connection first.
//                                                       Given <work-ms>, the sink works that long on each line
//                                                       before it answers; given <gate>, it works on its first
//                                                       line until that file exists
//   TorvoTraceTestClient advise <count> <out> [hold]     advises <count> sinks on one connection and writes
//                                                       the result of each to <out>, one per line, in hex;
//                                                       given hold, keeps them (hearing their lines) until
//                                                       it is ended
//   TorvoTraceTestClient selfsink                        advises a sink and reports a line itself: exit 0
//                                                       when the sink heard it, and it alone

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Components/Trace/TorvoTrace/tests/RecordingSink.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/local/Apartment.h"
#include "Platform/Com/local/SinkWatch.h"
#include "Shared/Trace/TraceMessage.h"
#include "Shared/Trace/TraceProxy.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <memory>
#include <string>

using torvotrace_test::RecordingSink;

namespace {

// How long a window waits for its lines: lines of megabytes through a slow path take long on a machine loaded
// many times over, and only a failure waits it out.
constexpr auto sinkLimit = std::chrono::seconds(180);

constexpr int droppedByServer = 2;

int trace(const char* prefix, int count)
{
    for (int number = 1; number <= count; ++number)
        kvshared::TraceMessage(TorvoTrace::typeError, "%s %d", prefix, number);
    return 0;
}

com::ComPtr<TorvoTrace::ITrace> traceObject()
{
    kvshared::TraceProxy::registerFactory();
    com::ComPtr<TorvoTrace::ITrace> trace;
    com::InstanceCreation::create(u"TorvoTrace.Trace", trace, CLSCTX_LOCAL_SERVER);
    return trace;
}

int traceLong(std::size_t length, const char* then)
{
    const com::ComPtr<TorvoTrace::ITrace> trace = traceObject();
    if (!trace)
        return 3;
    HRESULT hr =
        trace->Trace(BSTR(u"TorvoTraceTestClient"), BSTR::fromUtf8(std::string(length, 'x')), TorvoTrace::typeError);
    if (SUCCEEDED(hr) && then)
        hr = trace->Trace(BSTR(u"TorvoTraceTestClient"), BSTR::fromUtf8(then), TorvoTrace::typeError);
    return SUCCEEDED(hr) ? 0 : 1;
}

int traceMany(const std::string& prefix, int count, std::size_t length)
{
    const com::ComPtr<TorvoTrace::ITrace> trace = traceObject();
    if (!trace)
        return 3;
    for (int number = 1; number <= count; ++number) {
        std::string line = prefix + " " + std::to_string(number);
        line.resize(std::max(length, line.size()), 'x');
        if (FAILED(trace->Trace(BSTR(u"TorvoTraceTestClient"), BSTR::fromUtf8(line), TorvoTrace::typeError)))
            return 1;
    }
    return 0;
}

struct AdvisedSink {
    com::ComPtr<TorvoTrace::ITrace> trace;
    com::ComPtr<IConnectionPoint> point;
    com::ComPtr<com::ComObject<RecordingSink>> sink;
    DWORD cookie = 0;

    HRESULT advise()
    {
        kvshared::TraceProxy::registerFactory();
        HRESULT hr = com::InstanceCreation::create(u"TorvoTrace.Trace", trace, CLSCTX_LOCAL_SERVER);
        com::ComPtr<IConnectionPointContainer> container;
        if (SUCCEEDED(hr))
            hr = trace.queryInterface(container);
        if (SUCCEEDED(hr))
            hr = container->FindConnectionPoint(TorvoTrace::IID__ITraceEvents, point.put());
        return SUCCEEDED(hr) ? adviseAnother() : hr;
    }
    // Another sink on the same connection point, in the place of the one before.
    HRESULT adviseAnother()
    {
        HRESULT hr = com::ComObject<RecordingSink>::create(sink);
        if (SUCCEEDED(hr))
            hr = point->Advise(static_cast<IDispatch*>(sink.get()), &cookie);
        return hr;
    }
    ~AdvisedSink()
    {
        if (cookie)
            point->Unadvise(cookie);
    }
};

int sink(const char* readyFile, const char* outFile, std::size_t count, std::chrono::milliseconds workPerLine,
         const char* gate)
{
    AdvisedSink advised;
    const HRESULT hr = advised.advise();
    if (FAILED(hr)) {
        std::fprintf(stderr, "advise failed: 0x%08X\n", static_cast<unsigned>(hr));
        return 3;
    }
    std::ofstream out(outFile);
    advised.sink->record = &out;
    advised.sink->workPerLine = workPerLine;
    if (gate)
        advised.sink->busyUntil = gate;
    bool dropped = false;
    const auto alive = std::make_shared<char>();
    com::SinkWatch::dropWhenGone(advised.trace.get(), alive, [&] { dropped = true; });
    std::ofstream(readyFile) << "ready\n";
    com::Apartment::instance().serveUntil([&] { return dropped || advised.sink->lines.size() >= count; }, sinkLimit);
    if (dropped)
        return droppedByServer;
    return advised.sink->lines.size() == count ? 0 : 1;
}

// The sinks stay advised until the process ends: the one connection holds them all.
int adviseMany(std::size_t count, const char* outFile, bool hold)
{
    AdvisedSink advised;
    {
        std::ofstream out(outFile);
        out << std::hex << std::setfill('0');
        for (std::size_t sink = 0; sink < count; ++sink) {
            const HRESULT hr = sink == 0 ? advised.advise() : advised.adviseAnother();
            out << std::setw(8) << static_cast<unsigned>(hr) << '\n';
            if (!advised.point)
                return 3;
        }
    }
    if (hold)
        com::Apartment::instance().serveUntil([] { return false; }, sinkLimit);
    return 0;
}

int selfSink()
{
    AdvisedSink advised;
    if (FAILED(advised.advise()))
        return 3;
    if (FAILED(advised.trace->Trace(BSTR(u"TraceTestClient"), BSTR(u"own line"), TorvoTrace::typeWarning)))
        return 4;
    com::Apartment::instance().serveUntil([&] { return !advised.sink->lines.empty(); }, sinkLimit);
    const bool heard = advised.sink->lines.size() == 1 && advised.sink->lines[0] == "1 TraceTestClient:own line";
    return heard ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "trace" && argc == 4)
        return trace(argv[2], std::atoi(argv[3]));
    if (mode == "long" && (argc == 3 || argc == 4))
        return traceLong(static_cast<std::size_t>(std::atoll(argv[2])), argc == 4 ? argv[3] : nullptr);
    if (mode == "many" && argc == 5)
        return traceMany(argv[2], std::atoi(argv[3]), static_cast<std::size_t>(std::atoll(argv[4])));
    if (mode == "sink" && argc >= 5 && argc <= 7)
        return sink(argv[2], argv[3], static_cast<std::size_t>(std::atoi(argv[4])),
                    std::chrono::milliseconds(argc >= 6 ? std::atoi(argv[5]) : 0), argc == 7 ? argv[6] : nullptr);
    if (mode == "advise" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "hold")))
        return adviseMany(static_cast<std::size_t>(std::atoi(argv[2])), argv[3], argc == 5);
    if (mode == "selfsink")
        return selfSink();
    std::fprintf(stderr, "usage: TorvoTraceTestClient trace|long|many|sink|advise|selfsink ...\n");
    return 64;
}
