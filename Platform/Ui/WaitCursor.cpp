#include "Platform/Ui/WaitCursor.h"

#include "Platform/Ui/PromptService.h"

namespace platform {

WaitCursor::WaitCursor() : m_service(PromptService::find())
{
    if (m_service)
        m_service->beginWaitCursor();
}

WaitCursor::~WaitCursor()
{
    if (m_service)
        m_service->endWaitCursor();
}

} // namespace platform
