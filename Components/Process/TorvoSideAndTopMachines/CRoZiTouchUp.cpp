/*
 * Removes the generated SetBrush instructions from a program file before editing and creates them
 * again after saving. Both directions load the file into the program model, let the paint process
 * equipment execute it instruction by instruction, and compare or record the brushes it then
 * holds. One equipment serves the whole program, so its brushes carry over from routine to
 * routine, and the applicator count must be set on it before the walk starts. Changes are made in
 * the model only; the file is written after the walk has succeeded.
 */
#include "Components/Process/TorvoSideAndTopMachines/CRoZiTouchUp.h"

#include "Components/Process/SetBrushTrigger.h"
#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"
#include "Components/Process/TorvoProcessCoatix/TorvoProcessCoatixInterfaces.h"
#include "Components/Utility/QorXml/QorXmlInterfaces.h"

#include "Shared/List/CList.h"
#include "Shared/ObjectModel/ItemName.h"
#include "Shared/TokenString/CTokenString.h"
#include "Shared/Trace/TraceMessage.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Text/CodePage.h"
#include "Shared/CsvLine/ErrorBox.h"

#include <memory>

namespace torvosideandtopmachines {

namespace {

using namespace TORVOLOMARLib;
using TORVOCOATIXLib::ISetBrush;
using TORVOPROCESSCOATIXLib::IProcessEquipment;
using TORVOPROCESSCOATIXLib::IProcessExecution;
using TORVOPROCESSCOATIXLib::stepCompleted;
using BrushList = kvshared::CTokenString<char16_t>;

// No paint move fires more queued events than this; a simulation that does not end is a failure.
constexpr int maximumSteps = 1 << 20;

// The servers one removal or re-creation works with; any of them may be missing.
struct Collaborators {
    com::ComPtr<QORXMLLib::IQorXmlDocument> document;
    com::ComPtr<IProcessEquipment> equipment;
    com::ComPtr<IProcessExecution> execution;

    // Creation results are not checked here: a server that cannot be created leaves its pointer
    // null, and the code using it tests for that. The execution interface comes from the same
    // equipment object, so the brushes read from one reflect the instructions given to the other.
    Collaborators()
    {
        com::InstanceCreation::create(u"QorXml.QorXmlDocument", document);
        com::InstanceCreation::create(u"TorvoProcessCoatix.ProcessEquipment", equipment);
        if (equipment)
            equipment->QueryInterface(TORVOPROCESSCOATIXLib::IID_IProcessExecution, execution.putVoid());
    }
};

// The pending insertions of one routine, each a position with its brush list; the elements go with the lists.
struct PendingInsertions {
    QorList::CList<LONG> positions;
    QorList::CList<std::u16string> brushLists;

    ~PendingInsertions()
    {
        positions.DeleteAll();
        brushLists.DeleteAll();
    }
    // Adding at the head reverses the order of the walk: positions found as 3 and then 7 are taken
    // as 7 and then 3. Inserting behind 7 first leaves position 3 valid.
    void putFront(LONG position, const std::u16string& brushes)
    {
        positions.AddHead(new LONG(position));
        brushLists.AddHead(new std::u16string(brushes));
    }
    bool takeFront(LONG& position, std::u16string& brushes)
    {
        auto positionAt = positions.GetHeadPosition();
        auto brushesAt = brushLists.GetHeadPosition();
        // RemoveAt hands over the element, which the unique_ptr frees on either return. An empty
        // list shows as a null element, and that ends the caller's loop.
        const std::unique_ptr<LONG> takenPosition(positions.RemoveAt(positionAt));
        const std::unique_ptr<std::u16string> takenBrushes(brushLists.RemoveAt(brushesAt));
        if (!takenPosition || !takenBrushes)
            return false;
        position = *takenPosition;
        brushes = *takenBrushes;
        return true;
    }
};

std::string utf8(const std::u16string& text) { return platform::CodePage::utf16ToUtf8(text); }

// Returns success only together with an element, so callers need no null check of their own. A
// call that succeeds without delivering one becomes E_PENDING.
template <typename Collection, typename Element>
HRESULT itemAt(Collection* collection, LONG position, com::ComPtr<Element>& element)
{
    element = nullptr;
    const HRESULT hr = collection->get_Item(VARIANT(position), element.put());
    if (FAILED(hr))
        return hr;
    return element ? S_OK : E_PENDING;
}

template <typename Collection>
HRESULT countOf(Collection* collection, LONG& count)
{
    count = 0;
    return collection->get_Count(&count);
}

// Each routine of each module, in the model's order; stops at the first failure of visit.
template <typename Visit>
HRESULT forEachRoutine(IProgram* program, Visit visit)
{
    com::ComPtr<IModuleCollection> modules;
    HRESULT hr = program->Modules(modules.put());
    if (FAILED(hr) || !modules)
        return FAILED(hr) ? hr : E_PENDING;
    LONG moduleCount = 0;
    if (FAILED(hr = countOf(modules.get(), moduleCount)))
        return hr;
    for (LONG i = 1; i <= moduleCount; ++i) {
        com::ComPtr<IModule> module;
        com::ComPtr<IRoutineCollection> routines;
        if (FAILED(hr = itemAt(modules.get(), i, module)) || FAILED(hr = module->Routines(routines.put())))
            return hr;
        LONG routineCount = 0;
        if (!routines || FAILED(hr = countOf(routines.get(), routineCount)))
            return routines ? hr : E_PENDING;
        for (LONG j = 1; j <= routineCount; ++j) {
            com::ComPtr<IRoutine> routine;
            com::ComPtr<IInstructionCollection> instructions;
            if (FAILED(hr = itemAt(routines.get(), j, routine)) ||
                FAILED(hr = routine->Instructions(instructions.put())))
                return hr;
            if (!instructions)
                return E_PENDING;
            if (FAILED(hr = visit(routine.get(), instructions.get())))
                return hr;
        }
    }
    return S_OK;
}

// Hands the instruction to the equipment and fires every queued event of a paint move it starts.
HRESULT simulate(IProcessExecution* execution, IInstruction* instruction, bool& executed)
{
    SHORT step = stepCompleted;
    HRESULT hr = execution->SetNextInstruction(instruction, &step);
    executed = SUCCEEDED(hr) && step != stepCompleted;
    for (int steps = 0; executed && steps < maximumSteps; ++steps) {
        LONG next = stepCompleted;
        if (FAILED(hr = execution->GetNextStep(&next)) || next == stepCompleted)
            return hr;
    }
    // Reached with executed still true only when the step limit ran out.
    return executed ? E_FAIL : hr;
}

// The brush the equipment holds for applicator n, read back from its state text.
HRESULT readBrush(const Collaborators& servers, LONG applicator, int& brush, bool& noText)
{
    BSTR state;
    noText = false;
    HRESULT hr = servers.equipment->get_ApplicatorState(static_cast<int>(applicator), &state);
    // Compared with S_OK and not tested with FAILED, since the equipment refuses an applicator
    // outside its count with a positive code. Such a code is turned into E_PENDING below.
    if (hr != S_OK || state.view().empty()) {
        noText = true;
        return FAILED(hr) ? hr : E_PENDING;
    }
    int parsed = 0;
    if (!servers.document)
        return E_POINTER;
    if (FAILED(hr = servers.document->SetXml(state, &parsed)))
        return hr;
    return servers.document->GetNodeInt(BSTR(u"Applicator\\Brush"), -1, &brush);
}

// A generated SetBrush: untriggered, naming an applicator that the instruction before left at this brush. A
// triggered SetBrush is the user's own, whatever applicator and brush it names.
bool isGenerated(ISetBrush* brush, const BrushList& brushes, LONG applicators)
{
    if (processplugin::SetBrushTrigger::present(brush))
        return false;
    LONG hasApp = 0;
    SHORT applicator = 0;
    SHORT number = 0;
    brush->get_HasApp(&hasApp);
    brush->get_App(&applicator);
    brush->get_Brush(&number);
    for (LONG index = 0; index < applicators; ++index) {
        const int held = brushes.GetIntAt(static_cast<std::size_t>(index), 0);
        if (held != -1 && hasApp == 1 && applicator == index + 1 && number == held)
            return true;
    }
    return false;
}

std::u16string nameOf(IInstruction* instruction)
{
    BSTR name;
    if (FAILED(instruction->InstructionName(&name))) {
        kvshared::TraceMessage(2, "CRoZiTouchUp::_DeleteBrush(): Exeption caught on 'bstrText = "
                                  "iInstruction->InstructionName();'");
        // An empty name never equals SetBrush, so an instruction whose name cannot be read stays
        // in the routine.
        return {};
    }
    return name.text();
}

// The program's Save, a failure unless the file was written.
HRESULT saved(IProgram* program)
{
    int result = -1;
    const HRESULT hr = program->Save(&result);
    if (FAILED(hr))
        return hr;
    return result == saveOk ? S_OK : E_FAIL;
}

// A file that cannot be read, or holds no module, is no program: it is left as it is, never written back.
HRESULT loadedProgram(const std::u16string& fileName, com::ComPtr<IProgram>& program, bool& loaded)
{
    loaded = false;
    if (com::InstanceCreation::create(u"TorvoLomar.Program", program) != S_OK || !program)
        return E_PENDING;
    int result = -1;
    if (FAILED(program->Load(BSTR(fileName), &result)) || result != loadOk)
        return S_OK;
    com::ComPtr<IModuleCollection> modules;
    LONG moduleCount = 0;
    loaded = SUCCEEDED(program->Modules(modules.put())) && modules &&
             SUCCEEDED(countOf(modules.get(), moduleCount)) && moduleCount > 0;
    return S_OK;
}

} // namespace

HRESULT CRoZiTouchUp::_PreLoad(const std::u16string& fileName)
{
    com::ComPtr<IProgram> program;
    bool loaded = false;
    const HRESULT hr = loadedProgram(fileName, program, loaded);
    if (FAILED(hr))
        return hr;
    if (!loaded) {
        kvshared::TraceMessage(1, "CRoZiTouchUp::_PreLoad(FileName='%s'): Failed to load program",
                               utf8(fileName).c_str());
        return S_OK;
    }
    // Works on the loaded model. If the walk fails halfway, the partly changed model is discarded
    // and the file keeps its old content.
    const HRESULT walked = _DeleteSetBrush(program.get());
    return FAILED(walked) ? walked : saved(program.get());
}

HRESULT CRoZiTouchUp::_PostSave(const std::u16string& fileName)
{
    com::ComPtr<IProgram> program;
    bool loaded = false;
    const HRESULT hr = loadedProgram(fileName, program, loaded);
    // A file that is no program ends here with S_OK, as in _PreLoad but without a trace.
    if (FAILED(hr) || !loaded)
        return hr;
    const HRESULT walked = _InsertSetBrush(program.get());
    return FAILED(walked) ? walked : saved(program.get());
}

HRESULT CRoZiTouchUp::_DeleteSetBrush(IProgram* program)
{
    const Collaborators servers;
    // Checked before the walk so that the user sees one message naming the library at fault,
    // before anything is deleted.
    if (!servers.document) {
        csvline::ErrorBox::show("QorXml.dll not correctly installed.");
        return E_PENDING;
    }
    if (!servers.equipment || !servers.execution) {
        csvline::ErrorBox::show("TorvoProcessCoatix.dll not correctly installed.");
        return E_PENDING;
    }
    // Also puts the brushes back to their start value and refuses a count below 1, so the loops
    // over the applicators below run at least once.
    HRESULT hr = servers.equipment->put_Applicators(m_applicators);
    if (FAILED(hr))
        return hr;
    return forEachRoutine(program, [&](IRoutine* routine, IInstructionCollection* instructions) {
        // Every routine starts with all brushes unknown, for two applicators -1,-1, although the
        // equipment still holds those of the routine before. A SetBrush at the very start of a
        // routine is therefore never taken for a generated one.
        BrushList brushes(u',');
        for (LONG applicator = 1; applicator <= m_applicators; ++applicator)
            brushes.AddToken(u"-1");
        for (LONG position = 1;;) {
            LONG count = 0;
            // Read again on every pass, because each deletion shortens the routine.
            if (FAILED(hr = countOf(instructions, count)) || position > count)
                return hr;
            com::ComPtr<IInstruction> instruction;
            if (FAILED(hr = itemAt(instructions, position, instruction)))
                return hr;
            com::ComPtr<ISetBrush> brush;
            const bool isSetBrush = kvshared::ItemName::equal(nameOf(instruction.get()), u"SetBrush") &&
                                    SUCCEEDED(instruction->QueryInterface(TORVOCOATIXLib::IID_ISetBrush,
                                                                          brush.putVoid()));
            // Must be decided before the instruction is simulated: the list still describes the
            // brushes left by the instruction before it, and simulating would make every
            // untriggered SetBrush match itself.
            const bool deleted = isSetBrush && isGenerated(brush.get(), brushes, m_applicators);
            if (deleted && FAILED(hr = routine->DeleteInstruction(position)))
                return hr;
            bool executed = false;
            // A deleted instruction is simulated as well; the local pointer keeps it alive. It
            // names a brush that the equipment already holds.
            if (FAILED(hr = simulate(servers.execution.get(), instruction.get(), executed)))
                return hr;
            for (LONG applicator = 1; applicator <= m_applicators; ++applicator) {
                int held = -1;
                bool noText = false;
                const HRESULT read = readBrush(servers, applicator, held, noText);
                if (noText)
                    return E_PENDING;
                // A text that cannot be evaluated is only traced, and the list keeps the brush
                // read earlier for this applicator.
                if (FAILED(read))
                    kvshared::TraceMessage(2, "CRoZiTouchUp::_DeleteSetBrush(): Exeption caught on 'nBrush = "
                                              "iXml->GetNodeInt(::SysAllocString(L\"Applicator\\Brush\"), -1);'");
                else
                    brushes.SetIntAt(static_cast<std::size_t>(applicator - 1), held);
            }
            // After a deletion the next instruction has moved up to this position. If the one at 4
            // is deleted, the former 5 is now found at 4.
            if (!deleted)
                ++position;
        }
    });
}

HRESULT CRoZiTouchUp::_InsertSetBrush(IProgram* program)
{
    const Collaborators servers;
    if (!servers.equipment || !servers.execution)
        return E_POINTER;
    HRESULT hr = servers.equipment->put_Applicators(m_applicators);
    if (FAILED(hr))
        return hr;
    return forEachRoutine(program, [&](IRoutine* routine, IInstructionCollection* instructions) {
        PendingInsertions pending;
        LONG count = 0;
        // One reading is enough, since this walk changes nothing. Insertions wait until it is
        // over; otherwise they would shift the positions still to come and be simulated
        // themselves.
        if (FAILED(hr = countOf(instructions, count)))
            return hr;
        for (LONG position = 1; position <= count; ++position) {
            com::ComPtr<IInstruction> instruction;
            if (FAILED(hr = itemAt(instructions, position, instruction)))
                return hr;
            bool executed = false;
            if (FAILED(hr = simulate(servers.execution.get(), instruction.get(), executed)))
                return hr;
            // Only a paint move that had queued events gets SetBrush instructions behind it. Its
            // brushes are read after the last event has fired, so they are the ones the move ends
            // with.
            if (!executed)
                continue;
            BrushList brushes(u',');
            for (LONG applicator = 1; applicator <= m_applicators; ++applicator) {
                int held = -1;
                bool noText = false;
                // Unlike the removal, an unreadable brush ends the walk here, as there would be no
                // number to write.
                if (FAILED(hr = readBrush(servers, applicator, held, noText)))
                    return hr;
                const std::string digits = std::to_string(held);
                brushes.AddToken(std::u16string(digits.begin(), digits.end()));
            }
            if (!brushes.GetText().empty())
                pending.putFront(position, brushes.GetText());
        }
        LONG position = 0;
        std::u16string text;
        while (pending.takeFront(position, text)) {
            // Parsed anew from the stored text, so GetNextInt starts at the first applicator and
            // moves on by one token for each.
            BrushList brushes(text, u',');
            for (LONG applicator = 1; applicator <= m_applicators; ++applicator) {
                com::ComPtr<IInstruction> inserted;
                com::ComPtr<ISetBrush> brush;
                // Every insertion for one move goes to the same place, directly behind it, and
                // pushes the earlier ones down. For a move at 3 with two applicators, \App:=1 goes
                // to 4 and is then moved to 5 by \App:=2. The removal matches each by its own
                // applicator, so this order does not matter to it.
                routine->InsertInstruction(BSTR(u"SetBrush"), static_cast<int>(position + 1), inserted.put());
                if (!inserted ||
                    FAILED(inserted->QueryInterface(TORVOCOATIXLib::IID_ISetBrush, brush.putVoid())) || !brush)
                    return E_PENDING;
                brush->put_App(static_cast<SHORT>(applicator));
                brush->put_Brush(static_cast<SHORT>(brushes.GetNextInt(0)));
            }
        }
        return S_OK;
    });
}

} // namespace torvosideandtopmachines
