#pragma once
// One traced line as the trace windows hear it. It goes to the queue of every window in another process as one
// shared copy.

#include "Platform/Com/Bstr.h"
#include "Platform/Com/Dispatch.h"
#include "Platform/Com/local/EventCall.h"

#include <cstddef>

namespace torvotrace {

struct CTraceLine {
    BSTR application;
    BSTR text;
    LONG type = 0;

    // What the line holds, as a window's queue counts it.
    std::size_t bytes() const;
    // Raises NewTraceLine on the sink with the line's application and type and the text shown: the line's
    // own, or a notice in its place. Its answer is for the caller to await or leave.
    com::EventCall raiseOn(IDispatch& sink, const BSTR& shown,
                           com::EventCall::Answer answer = com::EventCall::Answer::wanted) const;
};

} // namespace torvotrace
