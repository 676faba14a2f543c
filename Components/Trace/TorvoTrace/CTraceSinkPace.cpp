#include "Components/Trace/TorvoTrace/CTraceSinkPace.h"

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"

#include <chrono>
#include <string>

namespace torvotrace {

namespace {

// The wait for an answer ends with the answer or with the window's connection; this bound only keeps the
// arithmetic of its deadline finite.
constexpr std::chrono::hours answerPatience{24 * 365};

} // namespace

bool CTraceSinkPace::isAwaited(std::size_t bytes)
{
    ++m_unansweredLines;
    m_unansweredBytes += bytes;
    if (m_unansweredLines < unansweredLines && m_unansweredBytes < unansweredBytes)
        return false;
    m_unansweredLines = 0;
    m_unansweredBytes = 0;
    return true;
}

HRESULT CTraceSinkPace::raise(IDispatch& window, const CTraceLine& line)
{
    if (!isAwaited(line.bytes()))
        return line.raiseOn(window, line.text, com::EventCall::Answer::unwanted).leaveUnanswered();
    return line.raiseOn(window, line.text).wait(std::chrono::steady_clock::now() + answerPatience);
}

HRESULT CTraceSinkPace::tellLost(IDispatch& window, std::size_t lines)
{
    return tell(window, BSTR::fromUtf8(std::to_string(lines) + " lines skipped"));
}

HRESULT CTraceSinkPace::tellDisplaced(IDispatch& window)
{
    return tell(window, BSTR(displacedNotice));
}

HRESULT CTraceSinkPace::tell(IDispatch& window, BSTR text)
{
    const CTraceLine notice{BSTR(u"TorvoTrace"), std::move(text), TorvoTrace::typeWarning};
    return raise(window, notice);
}

} // namespace torvotrace
