#pragma once

#include "Shared/LomarModel/CHint.h"

namespace kelvane {

class ILomarView;

// Carries the view that asked for the selection, so that it can leave out its own request.
class CHint_Select : public CHint {
public:
    ILomarView* GetRequestingView() const { return m_requestingView; }
    void SetRequestingView(ILomarView* view) { m_requestingView = view; }

private:
    ILomarView* m_requestingView = nullptr;
};

} // namespace kelvane
