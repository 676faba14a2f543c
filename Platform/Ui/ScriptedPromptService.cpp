/*
 * Answers prompts from a script prepared in advance and records what was asked. The script's
 * replies wait in m_answers; a dialog or message box fills a RecordedPrompt and passes it to
 * answer, which takes the front reply if its kind matches. Replies must therefore be queued in the
 * order in which the prompts come. A mismatch goes to fail, which notes the fault and throws
 * UnexpectedPrompt; faults adds what is left over when it is called.
 */
#include "Platform/Ui/ScriptedPromptService.h"

#include "Platform/Ui/MessageBoxStyle.h"

#include <system_error>

namespace platform {

namespace {

const char* kindName(PromptKind kind)
{
    switch (kind) {
    case PromptKind::MessageBox: return "message box";
    case PromptKind::OpenFileDialog: return "open file dialog";
    case PromptKind::SaveFileDialog: return "save file dialog";
    case PromptKind::InputDialog: return "input dialog";
    case PromptKind::PrintDialog: return "print dialog";
    case PromptKind::Beep: return "beep";
    case PromptKind::Explore: return "explore";
    }
    // Serves a kind without a case above. The name must not be empty, as withArticle reads its
    // first letter.
    return "prompt";
}

std::string withArticle(PromptKind kind)
{
    const std::string name = kindName(kind);
    return (std::string("aeiou").find(name.front()) == std::string::npos ? "a " : "an ") + name;
}

std::string quoted(const std::string& text)
{
    return '"' + text + '"';
}

std::string answerText(PromptKind kind, int id, const std::optional<std::string>& text)
{
    // A message box is answered by an ID, the other kinds by text, where no text means cancelled.
    if (kind == PromptKind::MessageBox)
        return MessageBoxStyle::idName(id);
    return text ? quoted(*text) : "Cancel";
}

} // namespace

UnexpectedPrompt::~UnexpectedPrompt() = default;

ScriptedPromptService::ScriptedPromptService()
{
    std::error_code unknown;
    // This overload does not throw: on failure the path is empty, and the destructor then restores
    // nothing.
    m_startFolder = std::filesystem::current_path(unknown);
}

ScriptedPromptService::~ScriptedPromptService()
{
    // The base class's fileDialog may have moved the process's current folder to that of a
    // scripted path. The error_code form keeps a failed return from throwing out of the
    // destructor.
    std::error_code ignored;
    if (!m_startFolder.empty())
        std::filesystem::current_path(m_startFolder, ignored);
}

std::string RecordedPrompt::describe() const
{
    const std::string kindText = kindName(kind);
    switch (kind) {
    case PromptKind::MessageBox:
        // The three fields are separate bits of one style word, so OR joins again what messageBox
        // took apart: 0x4 | 0x30 | 0x100 is 0x134.
        return kindText + ' ' + quoted(text) + " (caption " + quoted(caption) + ", " +
               MessageBoxStyle(icon | buttons | defaultButton).describe() + ')';
    case PromptKind::OpenFileDialog:
    case PromptKind::SaveFileDialog:
        return kindText + ' ' + quoted(caption) + " (filter " + quoted(filter) + ')';
    case PromptKind::InputDialog:
        return kindText + ' ' + quoted(text) + " (caption " + quoted(caption) + ", initial text " +
               quoted(initialText) + ')';
    case PromptKind::PrintDialog:
        return kindText + " for " + quoted(caption);
    case PromptKind::Explore:
        return kindText + ' ' + quoted(text);
    case PromptKind::Beep:
        break;
    }
    return kindText;
}

void ScriptedPromptService::answerMessageBox(int id)
{
    m_answers.push_back({PromptKind::MessageBox, id, std::nullopt});
}

void ScriptedPromptService::answerOpenFileDialog(std::optional<std::string> path)
{
    // The ID is a filler for replies that carry text; nullopt scripts a cancelled dialog.
    m_answers.push_back({PromptKind::OpenFileDialog, 0, std::move(path)});
}

void ScriptedPromptService::answerSaveFileDialog(std::optional<std::string> path)
{
    m_answers.push_back({PromptKind::SaveFileDialog, 0, std::move(path)});
}

void ScriptedPromptService::answerInputDialog(std::optional<std::string> text)
{
    m_answers.push_back({PromptKind::InputDialog, 0, std::move(text)});
}

void ScriptedPromptService::answerPrintDialog(std::optional<std::string> pdfFile)
{
    m_answers.push_back({PromptKind::PrintDialog, 0, std::move(pdfFile)});
}

std::vector<std::string> ScriptedPromptService::faults() const
{
    // Works on a copy and leaves the queue alone, so asking twice does not double the leftovers.
    // An unused IDYES reads "unused answer IDYES for a message box".
    std::vector<std::string> all = m_faults;
    for (const Answer& unused : m_answers)
        all.push_back("unused answer " + answerText(unused.kind, unused.id, unused.text) + " for " +
                      withArticle(unused.kind));
    if (m_waitCursorDepth > 0)
        all.push_back("wait cursor still shown: " + std::to_string(m_waitCursorDepth) + " begin(s) without end");
    return all;
}

int ScriptedPromptService::messageBox(const std::string& text, const std::string& caption, UINT style)
{
    const MessageBoxStyle parts(style);
    RecordedPrompt prompt;
    prompt.kind = PromptKind::MessageBox;
    prompt.text = text;
    prompt.caption = caption;
    prompt.icon = parts.icon();
    prompt.buttons = parts.buttons();
    prompt.defaultButton = parts.defaultButton();
    // The reply leaves the queue before its button is checked: IDYES for an MB_OKCANCEL box is
    // used up although fail throws.
    const int id = answer(prompt).id;
    if (!parts.offers(id))
        fail("the script answers " + MessageBoxStyle::idName(id) + " to " + prompt.describe() +
             ", which has no such button");
    return id;
}

std::optional<std::string> ScriptedPromptService::chooseFile(FileDialogKind kind, const FileDialogRequest& request)
{
    RecordedPrompt prompt;
    prompt.kind = kind == FileDialogKind::Open ? PromptKind::OpenFileDialog : PromptKind::SaveFileDialog;
    prompt.caption = request.title;
    prompt.initialText = request.initialFileName;
    prompt.filter = request.filter;
    prompt.defaultExtension = request.defaultExtension;
    prompt.initialFolder = request.initialFolder;
    prompt.flags = request.flags;
    // The path comes back as scripted; the filter, extension and folder are only recorded. The
    // base class then applies OFN_NOCHANGEDIR to it.
    return answer(prompt).text;
}

std::optional<std::string> ScriptedPromptService::inputDialog(const std::string& caption, const std::string& prompt,
                                                              const std::string& initialText)
{
    RecordedPrompt recorded;
    recorded.kind = PromptKind::InputDialog;
    recorded.caption = caption;
    recorded.text = prompt;
    recorded.initialText = initialText;
    return answer(recorded).text;
}

std::optional<PrintTarget> ScriptedPromptService::printDialog(const std::string& documentName)
{
    RecordedPrompt prompt;
    prompt.kind = PromptKind::PrintDialog;
    prompt.caption = documentName;
    const std::optional<std::string> pdfFile = answer(prompt).text;
    if (!pdfFile)
        return std::nullopt;
    // A non-empty path makes PrintJob write a PDF, so such a print needs no printer.
    return PrintTarget{.printerName = std::string(), .outputFile = *pdfFile};
}

void ScriptedPromptService::beep()
{
    RecordedPrompt prompt;
    prompt.kind = PromptKind::Beep;
    // Goes straight into the record: a beep takes no reply and cannot upset the script.
    m_prompts.push_back(prompt);
}

void ScriptedPromptService::explore(const std::string& folder)
{
    RecordedPrompt prompt;
    prompt.kind = PromptKind::Explore;
    prompt.text = folder;
    m_prompts.push_back(prompt);
}

void ScriptedPromptService::beginWaitCursor()
{
    // The depth falls again with each end, the second count does not: begin, begin, end leaves 1
    // and 2.
    ++m_waitCursorDepth;
    ++m_waitCursorsShown;
}

void ScriptedPromptService::endWaitCursor()
{
    // The depth stays at 0: at -1, the next begin would bring it back to 0 and hide a missing end.
    if (m_waitCursorDepth == 0) {
        m_faults.push_back("wait cursor ended without a begin");
        return;
    }
    --m_waitCursorDepth;
}

ScriptedPromptService::Answer ScriptedPromptService::answer(const RecordedPrompt& prompt)
{
    // Recorded before the checks, so that the prompt that breaks the script is in the record too.
    m_prompts.push_back(prompt);
    if (m_answers.empty())
        fail("unexpected " + prompt.describe() + ": the script has no answer left");
    // The empty queue has already thrown, so front() is valid here. A reply of another kind stays
    // queued, and faults lists it as unused as well.
    if (m_answers.front().kind != prompt.kind)
        fail("unexpected " + prompt.describe() + ": the script expects " + withArticle(m_answers.front().kind));
    Answer next = m_answers.front();
    m_answers.pop_front();
    return next;
}

void ScriptedPromptService::fail(const std::string& fault)
{
    // Noted as well as thrown: if the code under test catches the exception, faults still reports
    // it.
    m_faults.push_back(fault);
    throw UnexpectedPrompt(fault);
}

} // namespace platform
