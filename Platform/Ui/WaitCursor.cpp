/*
 * Pairs one begin with one end on the service found current at construction.
 */
#include "Platform/Ui/WaitCursor.h"

#include "Platform/Ui/PromptService.h"

namespace platform {

WaitCursor::WaitCursor() : m_service(PromptService::current())
{
    m_service.beginWaitCursor();
}

WaitCursor::~WaitCursor()
{
    m_service.endWaitCursor();
}

} // namespace platform
