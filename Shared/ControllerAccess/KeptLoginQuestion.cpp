/*
 * Words two yes/no questions about a login kept without a controller address and returns the
 * answer. Each public method builds its text from the caller's strings, all of them made visible
 * through VisibleText, and hands it to confirmed(), the one place that reaches the prompt service.
 * Nothing is stored or sent here.
 */
#include "Shared/ControllerAccess/KeptLoginQuestion.h"

#include "Platform/Text/VisibleText.h"
#include "Platform/Ui/PromptService.h"

namespace kvshared {

namespace {

using platform::VisibleText;

// Names come from the factory's folders and files: their control characters are shown as codes.
std::string quoted(const std::string& text)
{
    return "'" + VisibleText::of(text) + "'";
}

// True on IDYES alone: without a prompt service the && stops before the call, and any other result
// of the box counts as No.
bool confirmed(const std::string& text)
{
    platform::PromptService* prompts = platform::PromptService::find();
    return prompts && prompts->messageBox(text, KeptLoginQuestion::caption,
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace

bool KeptLoginQuestion::confirmForFolder(const std::string& robotFolder, const std::string& user,
                                         const std::string& address)
{
    return confirmed("The login of the user " + quoted(user) + " was kept by an earlier version for the robot in the "
                     "folder " + quoted(robotFolder) + ", without the address of its controller. A folder renamed or "
                     "made anew may hold another robot's login.\n\nShould it be sent to the controller at " +
                     VisibleText::of(address) + " and kept for that address?");
}

bool KeptLoginQuestion::confirmForNames(const ControllerLogin::RobotNames& names, bool shared,
                                        const std::string& robotFolder, const std::string& user,
                                        const std::string& address)
{
    // Either text starts with a space because it is joined straight onto the full stop after the
    // station name.
    const std::string which = shared ? " Other robots bear these names too: which of them it was kept for is not known."
                                     : " The address of its controller was not kept with it.";
    // The pair holds the station first, the sentence names the robot first: {"Cell1", "R1"} reads
    // "robot 'R1' in station 'Cell1'."
    return confirmed("The login of the user " + quoted(user) + " was kept by an earlier version for the robot " +
                     quoted(names.second) + " in station " + quoted(names.first) + "." + which +
                     "\n\nShould it be kept for the robot in the folder " + quoted(robotFolder) +
                     " and sent to its controller at " + VisibleText::of(address) + "?");
}

} // namespace kvshared
