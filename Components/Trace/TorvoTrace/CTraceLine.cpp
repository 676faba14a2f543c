/*
 * Measures a trace line for the queues' limits and packs it into a NewTraceLine event call.
 */
#include "Components/Trace/TorvoTrace/CTraceLine.h"

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Platform/Com/Variant.h"

namespace torvotrace {

std::size_t CTraceLine::bytes() const
{
    // Texts of 3 and 5 characters give 16.
    return (application.view().size() + text.view().size()) * sizeof(char16_t);
}

com::EventCall CTraceLine::raiseOn(IDispatch& sink, const BSTR& shown, com::EventCall::Answer answer) const
{
    // IDispatch takes arguments last to first, so Type leads and Application ends.
    VARIANT arguments[] = {VARIANT(type), VARIANT(shown), VARIANT(application)};
    DISPPARAMS parameters{arguments, nullptr, 3, 0};
    return com::EventCall(&sink, TorvoTrace::DISPID_NewTraceLine, parameters, answer);
}

} // namespace torvotrace
