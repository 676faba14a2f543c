/*
 * Keeps the chain of prompt services and the steps common to open and save dialogs. s_current
 * points to the newest service and each m_previous to the one before it; the links do not own, so
 * a service must outlive its users. Both dialogs go through fileDialog, which lets the derived
 * class choose and then moves the current folder.
 */
#include "Platform/Ui/PromptService.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

PromptService* s_current = nullptr;

} // namespace

PromptService& PromptService::current()
{
    if (!s_current)
        throw std::logic_error("no prompt service exists: a program creates a QtPromptService, "
                               "a test a ScriptedPromptService");
    return *s_current;
}

PromptService* PromptService::find()
{
    return s_current;
}

PromptService::PromptService() : m_previous(s_current)
{
    s_current = this;
}

// Services usually go in the reverse order of their creation; one that goes early is taken out of the chain.
PromptService::~PromptService()
{
    if (s_current == this) {
        s_current = m_previous;
        return;
    }
    // With A, B and C created in that order, destroying B links C to A and leaves C current.
    for (PromptService* later = s_current; later; later = later->m_previous) {
        if (later->m_previous == this) {
            later->m_previous = m_previous;
            return;
        }
    }
}

std::optional<std::string> PromptService::openFileDialog(const FileDialogRequest& request)
{
    return fileDialog(FileDialogKind::Open, request);
}

std::optional<std::string> PromptService::saveFileDialog(const FileDialogRequest& request)
{
    return fileDialog(FileDialogKind::Save, request);
}

void PromptService::explore(const std::string&) {}

std::optional<std::string> PromptService::fileDialog(FileDialogKind kind, const FileDialogRequest& request)
{
    std::optional<std::string> chosen = chooseFile(kind, request);
    if (chosen && !(request.flags & OFN_NOCHANGEDIR)) {
        const std::filesystem::path folder = std::filesystem::path(*chosen).parent_path();
        std::error_code ignored;
        // A bare file name has no parent folder to change to. A failed change is ignored, and the
        // chosen path is still returned.
        if (!folder.empty())
            std::filesystem::current_path(folder, ignored);
    }
    return chosen;
}

} // namespace platform
