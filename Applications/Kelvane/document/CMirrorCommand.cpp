/*
 * Runs one mirror request from library check to result message. OnEditMiror passes a row of gates
 * in a fixed order: the library and its exports, the parameter dialog, the input file, the output
 * name and at last the mirroring; a gate that is not passed ends the command. Faults of the
 * library itself go through fail, which traces and shows them, while faults of the files are shown
 * only. The library client is local to the call, so it lives no longer than one command.
 */
#include "Applications/Kelvane/document/CMirrorCommand.h"

#include "Platform/App/CWinApp.h"
#include "Platform/App/FrameworkText.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarOp/LomarOpClient.h"
#include "Shared/Trace/TraceMessage.h"

#include <array>

namespace kelvane {

namespace {

constexpr LONG traceError = 2;
constexpr const char* traceContext = "KelvaneDoc::OnEditMiror(): ";
// In the order the command looks them up; every one is needed.
constexpr std::array<const char*, 7> requiredExports{"FilterClear", "FilterIncludeImmediateData",
                                                     "FilterIncludeAllAutonamed", "FilterIncludeAllNamed",
                                                     "SetInputFileName", "SetOutputFileName", "Mirror"};

int showBox(const std::string& text, UINT icon)
{
    return platform::PromptService::current().messageBox(text, "Information", MB_OK | icon);
}

} // namespace

CMirrorCommand::CMirrorCommand(std::filesystem::path programFolder, ShowDialog showDialog, TraceSink trace)
    : m_programFolder(std::move(programFolder))
    , m_showDialog(std::move(showDialog))
    , m_trace(std::move(trace))
{
    // Calling an empty std::function throws, so the default is put in before fail can use the
    // sink. The line is passed as an argument to "%s", so a percent sign in a path is not read as
    // a format.
    if (!m_trace)
        m_trace = [](LONG type, const std::string& line) { kvshared::TraceMessage(type, "%s", line.c_str()); };
}

void CMirrorCommand::fail(const std::string& traceLine, const std::string& message)
{
    m_trace(traceError, traceLine);
    platform::PromptService::current().messageBox(message, "Error", MB_OK | MB_ICONSTOP);
}

void CMirrorCommand::OnEditMiror(const std::string& inputPath)
{
    const std::filesystem::path library = m_programFolder / libraryFileName;
    lomarop_client::LomarOpClient client(library);
    if (!client.IsLoaded()) {
        const std::string message = "Failed to locate LomarOp.dll at [" + library.string() + "].";
        fail(traceContext + message, message);
        return;
    }
    // Checked before the dialog opens, so the user is not asked for parameters that could not be
    // used. The first missing export is the one named.
    for (const char* name : requiredExports) {
        if (!client.HasExport(name)) {
            const std::string message = std::string("Failed to locate ") + name + " in LomarOp.dll.";
            fail(std::string("Kelvane.exe: ") + traceContext + message, message);
            return;
        }
    }
    const std::optional<MirrorParameters> parameters = m_showDialog();
    if (!parameters)
        return;
    client.SelectAllValues();
    if (inputPath.empty())
        return;
    if (client.SetInputFileName(inputPath) != 1) {
        showBox("Error while opening the input file " + inputPath + ".", MB_ICONSTOP);
        return;
    }
    const std::optional<std::string> output = chooseOutput(inputPath);
    if (!output)
        return;
    // Set only after the input was accepted and a name chosen; 1 is success, as with the other
    // file and mirror calls.
    if (client.SetOutputFileName(*output) != 1) {
        showBox("Error while generating the output file " + *output + ".", MB_ICONSTOP);
        return;
    }
    if (client.Mirror(parameters->plane, 0, parameters->offset) == 1)
        showBox("Mirroring of " + inputPath + " completed. Output stored in " + *output + ".", MB_ICONINFORMATION);
    else
        showBox("Mirroring of " + inputPath + " failed. The output file " + *output + " is incomplete.",
                MB_ICONSTOP);
}

std::optional<std::string> CMirrorCommand::chooseOutput(const std::string& inputPath)
{
    auto* app = platform::app::AfxGetApp();
    // Proposing the input itself made one Return the way to overwrite the original with its mirror.
    std::filesystem::path proposal(inputPath);
    // Keeps the folder and the extension: part.mod is proposed as part_mirror.mod.
    proposal.replace_filename(proposal.stem().string() + "_mirror" + proposal.extension().string());
    std::string output = proposal.string();
    // The one string carries the proposal in and the chosen name out, so after a refusal the
    // prompt starts from the refused name. Cancelling, or having no application object, is the
    // other way out.
    do {
        if (!app || !app->DoPromptFileName(output, platform::app::AFX_IDS_SAVEFILE, OFN_HIDEREADONLY, false, nullptr))
            return std::nullopt;
        if (platform::NameCase::equal(output, inputPath))
            showBox("Can not save to input file. Please give the mirrored program a new name", MB_ICONEXCLAMATION);
    } while (platform::NameCase::equal(output, inputPath));
    return output;
}

} // namespace kelvane
