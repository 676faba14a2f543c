#include "Components/Trace/TorvoTrace/tests/RecordingSink.h"

#include <thread>

namespace torvotrace_test {

namespace {

// How often a window busy with its first line looks whether it may answer.
constexpr std::chrono::milliseconds gateCheck{20};

} // namespace

std::span<const com::InterfaceEntry> RecordingSink::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<RecordingSink, IDispatch>(),
        {&TorvoTrace::IID__ITraceEvents,
         [](void* object) -> IUnknown* { return static_cast<IDispatch*>(static_cast<RecordingSink*>(object)); }},
    };
    return map;
}

std::span<const RecordingSink::Member> RecordingSink::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&RecordingSink::NewTraceLine>(u"NewTraceLine", TorvoTrace::DISPID_NewTraceLine,
                                                     u"Application,Line,Type"),
    };
    return members;
}

HRESULT RecordingSink::NewTraceLine(const BSTR& Application, const BSTR& Line, LONG Type)
{
    if (FAILED(answer))
        return answer;
    lines.push_back(std::to_string(Type) + " " + Application.toUtf8() + ":" + Line.toUtf8());
    if (record)
        *record << lines.back() << std::endl;
    // The work a window does with its line, which holds up its answer.
    std::this_thread::sleep_for(workPerLine);
    while (lines.size() == 1 && !busyUntil.empty() && !std::filesystem::exists(busyUntil))
        std::this_thread::sleep_for(gateCheck);
    return S_OK;
}

} // namespace torvotrace_test
