#pragma once
// Shows the wait cursor of the current prompt service for as long as it lives; nests.

namespace platform {

class PromptService;

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    // The service that showed the cursor ends it, even when another has become current meanwhile.
    PromptService& m_service;
};

} // namespace platform
