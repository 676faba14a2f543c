/*
 * Simulates which brush each applicator holds as a program is fed in one instruction at a time.
 * SetNextInstruction sorts each instruction: a SetBrush is applied or queued, a joint move updates
 * the start position and frame, and a paint move met with a non-empty queue is remembered as the
 * current one. The caller then repeats GetNextStep, which fires one queued SetBrush per call until
 * it answers stepCompleted. Both state getters write the resulting brushes as XML. The start of a
 * path comes from the last tracked joint move, so joint moves have to be fed in before the paint
 * move that depends on them.
 */
#include "Components/Process/TorvoProcessCoatix/CProcessEquipment.h"

#include "Components/Process/SetBrushTrigger.h"

#include "Shared/CsvLine/ErrorBox.h"
#include "Shared/ObjectModel/ClassCache.h"
#include "Shared/ObjectModel/ItemName.h"

#include <algorithm>

namespace torvoprocesscoatix {

using namespace TORVOPROCESSCOATIXLib;
using TORVOLOMARLib::IInstruction;
using TORVOLOMARLib::IMovement;
using TORVOLOMARLib::IRobTarget;

namespace {

// The invalid-index answer of the system: a success code, so the caller sees it unchanged.
constexpr HRESULT invalidIndex = 1413;
// No fraction at or above this bound is ever chosen.
constexpr double fractionBound = 9000000000.0;

// A failed call yields an empty name, which callers compare like any other name instead of
// handling an error.
std::u16string nameOf(IInstruction* instruction)
{
    BSTR name;
    if (FAILED(instruction->InstructionName(&name)))
        return {};
    return name.text();
}

HRESULT newMatrix(com::ComPtr<TORVOMATHLib::ITransformationMatrix>& matrix)
{
    return kvshared::ClassCache::create(u"TorvoMath.TransformationMatrix", matrix);
}

HRESULT conveyorValue(IRobTarget* target, double& value)
{
    com::ComPtr<TORVOLOMARLib::IExtJoint> axes;
    HRESULT hr = target->extax(axes.put());
    // A call that succeeds but hands back no axes is turned into E_POINTER, so the dereference
    // below is reached only with an object.
    if (FAILED(hr) || !axes)
        return FAILED(hr) ? hr : E_POINTER;
    return axes->get_eax_f(&value);
}

// The index is used as passed, counted from 0: the first applicator becomes
// Process\Applicator(0)\Brush.
std::u16string appliedPath(int index)
{
    const std::string digits = std::to_string(index);
    return u"Process\\Applicator(" + std::u16string(digits.begin(), digits.end()) + u")\\Brush";
}

} // namespace

// Where the paint path starts and ends: the start seen from the work object, the end target, and the
// conveyor values of both.
struct CProcessEquipment::PathEnds {
    com::ComPtr<ITransformationMatrix> start;
    com::ComPtr<ITransformationMatrix> end;
    double conveyorStart = 0.0;
    double conveyorEnd = 0.0;
};

std::span<const com::InterfaceEntry> CProcessEquipment::interfaceMap()
{
    // IDispatch is a base of both interfaces, so the cast has to name one route; it goes through
    // IProcessEquipment. The array is static because the returned span only refers to it.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CProcessEquipment, IProcessEquipment>(),
        com::interfaceEntryVia<CProcessEquipment, IDispatch, IProcessEquipment>(),
        com::interfaceEntry<CProcessEquipment, IProcessExecution>(),
    };
    return map;
}

std::span<const CProcessEquipment::Member> CProcessEquipment::dispatchMembers()
{
    namespace id = dispid::IProcessEquipment;
    // Getter and setter of Applicators share one identifier; the kind of access tells them apart.
    static constexpr Member members[] = {
        Member::propertyGet<&CProcessEquipment::get_Applicators>(u"Applicators", id::Applicators),
        Member::propertyPut<&CProcessEquipment::put_Applicators>(u"Applicators", id::Applicators),
        Member::method<&CProcessEquipment::Reset>(u"Reset", id::Reset),
        Member::propertyGet<&CProcessEquipment::get_ApplicatorState>(u"ApplicatorState", id::ApplicatorState,
                                                                     u"Applicator"),
        Member::method<&CProcessEquipment::EquipmentState>(u"EquipmentState", id::EquipmentState),
    };
    return members;
}

HRESULT CProcessEquipment::FinalConstruct()
{
    // Creation results are dropped and construction still succeeds. Users of these members test
    // them first: trackJointMove then does nothing, and pathEnds answers E_POINTER.
    kvshared::ClassCache::create(u"TorvoLomar.Robtarget", m_startPosition);
    newMatrix(m_frame);
    return S_OK;
}

void CProcessEquipment::FinalRelease() { Reset(); }

HRESULT CProcessEquipment::get_Applicators(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<LONG>(m_brushes.size());
    return S_OK;
}

HRESULT CProcessEquipment::put_Applicators(LONG value)
{
    if (value < 1)
        return E_INVALIDARG;
    // Setting the count also puts every brush back to 0, even when the count is unchanged. The
    // queue is left alone.
    m_brushes.assign(static_cast<std::size_t>(value), 0);
    return S_OK;
}

HRESULT CProcessEquipment::Reset()
{
    // The number of applicators, the start position, the frame and the current paint move survive
    // a reset. With the queue empty, GetNextStep answers stepCompleted even if a paint move is
    // still remembered.
    std::fill(m_brushes.begin(), m_brushes.end(), 0);
    m_queue.clear();
    return S_OK;
}

HRESULT CProcessEquipment::newDocument(com::ComPtr<QORXMLLib::IQorXmlDocument>& document)
{
    if (kvshared::ClassCache::create(u"QorXml.QorXmlDocument", document) != S_OK || !document) {
        csvline::ErrorBox::show("Error: QorXml.dll not installed");
        return E_PENDING;
    }
    return S_OK;
}

HRESULT CProcessEquipment::stateText(const std::vector<std::pair<std::u16string, LONG>>& brushes, BSTR* text)
{
    com::ComPtr<QORXMLLib::IQorXmlDocument> document;
    // The result is tested at the top of each pass and once more after the loop, so a failed
    // creation is caught even for an empty list and the first failing write stops the rest.
    HRESULT hr = newDocument(document);
    for (const auto& [path, brush] : brushes) {
        if (FAILED(hr))
            return hr;
        int result = 0;
        hr = document->SetNodeInt(BSTR(path), brush, &result);
    }
    if (FAILED(hr))
        return hr;
    return document->GetXml(text);
}

HRESULT CProcessEquipment::get_ApplicatorState(int Applicator, BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    // The lower bound is tested first, so the cast to an unsigned type sees only positive numbers.
    // With 3 applicators, 1 to 3 are accepted and read entries 0 to 2.
    if (Applicator < 1 || static_cast<std::size_t>(Applicator) > m_brushes.size())
        return invalidIndex;
    return stateText({{u"Applicator\\Brush", m_brushes[static_cast<std::size_t>(Applicator) - 1]}}, pVal);
}

HRESULT CProcessEquipment::EquipmentState(BSTR* state)
{
    if (!state)
        return E_POINTER;
    std::vector<std::pair<std::u16string, LONG>> brushes;
    for (std::size_t index = 0; index < m_brushes.size(); ++index)
        brushes.emplace_back(appliedPath(static_cast<int>(index)), m_brushes[index]);
    return stateText(brushes, state);
}

bool CProcessEquipment::isPaintMove(const std::u16string& name)
{
    return kvshared::ItemName::equal(name, u"PaintLCSync") || kvshared::ItemName::equal(name, u"PaintL");
}

HRESULT CProcessEquipment::SetNextInstruction(IUnknown* pUnknown, SHORT* NextStepResult)
{
    if (!pUnknown || !NextStepResult)
        return E_POINTER;
    com::ComPtr<IInstruction> instruction;
    if (FAILED(pUnknown->QueryInterface(TORVOLOMARLib::IID_IInstruction, instruction.putVoid())) || !instruction)
        return E_INVALIDARG;
    const std::u16string name = nameOf(instruction.get());
    *NextStepResult = stepCompleted;
    com::ComPtr<IMovement> movement;
    // The result is not needed: an instruction that is no movement leaves the pointer empty, and
    // the branches below test that.
    instruction->QueryInterface(TORVOLOMARLib::IID_IMovement, movement.putVoid());
    // Forgetting the previous paint move on each accepted instruction keeps GetNextStep from
    // firing queued brushes against an old path.
    m_paintInstruction = nullptr;
    // A paint move with nothing queued has no steps to execute, so it falls to the next branch and
    // is reported completed. Entries not fired during one paint move stay queued for the next.
    if (movement && isPaintMove(name) && !m_queue.empty()) {
        m_endTarget = nullptr;
        movement->get_Movement(-1, m_endTarget.put());
        m_paintInstruction = instruction;
        *NextStepResult = stepExecute;
    } else if (movement) {
        trackJointMove(movement.get());
    } else if (kvshared::ItemName::equal(name, u"SetBrush")) {
        com::ComPtr<ISetBrush> brush;
        instruction->QueryInterface(TORVOCOATIXLib::IID_ISetBrush, brush.putVoid());
        // A SetBrush with a trigger must wait, since where it fires depends on a path that is not
        // known yet.
        if (brush && processplugin::SetBrushTrigger::present(brush.get()))
            m_queue.push_back(instruction);
        else
            applyBrush(instruction.get());
    }
    return S_OK;
}

void CProcessEquipment::applyBrush(IInstruction* instruction)
{
    com::ComPtr<ISetBrush> brush;
    if (FAILED(instruction->QueryInterface(TORVOCOATIXLib::IID_ISetBrush, brush.putVoid())) || !brush)
        return;
    LONG hasApp = 0;
    brush->get_HasApp(&hasApp);
    SHORT number = 0;
    brush->get_Brush(&number);
    // Without an applicator argument the brush goes to all applicators, as it does for a negative
    // number below. With 3 applicators, number 2 changes entry 1 only, while 0 or 4 changes
    // nothing.
    if (!hasApp) {
        std::fill(m_brushes.begin(), m_brushes.end(), number);
        return;
    }
    SHORT applicator = 0;
    brush->get_App(&applicator);
    if (applicator < 0)
        std::fill(m_brushes.begin(), m_brushes.end(), number);
    else if (applicator >= 1 && static_cast<std::size_t>(applicator) <= m_brushes.size())
        m_brushes[static_cast<std::size_t>(applicator) - 1] = number;
}

HRESULT CProcessEquipment::trackJointMove(IMovement* movement)
{
    com::ComPtr<TORVOLOMARLib::IMoveJ> joint;
    // Movements that are not joint moves end here with success and leave the start position and
    // frame as they were.
    if (FAILED(movement->QueryInterface(TORVOLOMARLib::IID_IMoveJ, joint.putVoid())) || !joint)
        return S_OK;
    com::ComPtr<IRobTarget> target;
    movement->get_Movement(-1, target.put());
    if (!target || !m_startPosition || !m_frame)
        return S_OK;
    com::ComPtr<TORVOLOMARLib::IWObjData> workObject;
    joint->get_WObj(workObject.put());
    // Without a work object the frame is reset and the target's value is copied over unchanged.
    if (!workObject) {
        m_frame->Reset();
        BSTR value;
        if (FAILED(target->get_Value(&value)))
            return E_FAIL;
        return m_startPosition->put_Value(value);
    }
    // The frame is kept as well as the position, because pathEnds later needs its inverse.
    m_frame->SetFromWObj(workObject.get());
    com::ComPtr<ITransformationMatrix> targetMatrix;
    com::ComPtr<ITransformationMatrix> placed;
    if (newMatrix(targetMatrix) != S_OK || newMatrix(placed) != S_OK)
        return E_POINTER;
    targetMatrix->SetFromRobtarget(target.get());
    // Multiplying the frame by the target takes the position out of the work object's coordinates,
    // so m_startPosition holds the placed position.
    placed->SetFromMultiplication(m_frame.get(), targetMatrix.get());
    return placed->SetToRobtarget(m_startPosition.get());
}

HRESULT CProcessEquipment::pathEnds(PathEnds& ends)
{
    com::ComPtr<ITransformationMatrix> start;
    com::ComPtr<ITransformationMatrix> frameInverse;
    if (!m_endTarget || !m_startPosition || !m_frame || newMatrix(start) != S_OK ||
        newMatrix(frameInverse) != S_OK || newMatrix(ends.start) != S_OK || newMatrix(ends.end) != S_OK)
        return E_POINTER;
    // The initialisers run from top to bottom, and later ones use earlier results: the frame is
    // copied and inverted before it multiplies the start. This undoes the placing done in
    // trackJointMove, so start and end can be compared axis by axis. All calls run even after a
    // failure; the loop then returns the first failing result.
    const HRESULT steps[] = {
        start->SetFromRobtarget(m_startPosition.get()),
        frameInverse->SetFromTransformationMatrix(m_frame.get()),
        frameInverse->Inverse(),
        ends.start->SetFromMultiplication(frameInverse.get(), start.get()),
        ends.end->SetFromRobtarget(m_endTarget.get()),
        conveyorValue(m_startPosition.get(), ends.conveyorStart),
        conveyorValue(m_endTarget.get(), ends.conveyorEnd),
    };
    for (const HRESULT hr : steps) {
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

std::optional<double> CProcessEquipment::fractionOf(IInstruction* queued, const PathEnds& ends, HRESULT& hr)
{
    if (!kvshared::ItemName::equal(nameOf(queued), u"SetBrush"))
        return std::nullopt;
    com::ComPtr<ISetBrush> brush;
    queued->QueryInterface(TORVOCOATIXLib::IID_ISetBrush, brush.putVoid());
    if (!brush || !processplugin::SetBrushTrigger::present(brush.get())) {
        hr = E_PENDING;
        return std::nullopt;
    }
    using Has = HRESULT (ISetBrush::*)(LONG*);
    using Position = HRESULT (ISetBrush::*)(double*);
    using Axis = HRESULT (ITransformationMatrix::*)(double*);
    // Order is priority: X before Y before Z. The first axis the SetBrush carries decides alone,
    // even if others are present. Each row ties the presence test and trigger value to the
    // matching matrix coordinate.
    const std::tuple<Has, Position, Axis> axes[] = {
        {&ISetBrush::get_HasX, &ISetBrush::get_X, &ITransformationMatrix::get_X},
        {&ISetBrush::get_HasY, &ISetBrush::get_Y, &ITransformationMatrix::get_Y},
        {&ISetBrush::get_HasZ, &ISetBrush::get_Z, &ITransformationMatrix::get_Z},
    };
    double trigger = 0.0, from = 0.0, to = 0.0;
    bool found = false;
    for (const auto& [has, position, axis] : axes) {
        LONG present = 0;
        (brush.get()->*has)(&present);
        if (present) {
            (brush.get()->*position)(&trigger);
            (ends.start.get()->*axis)(&from);
            (ends.end.get()->*axis)(&to);
            found = true;
            break;
        }
    }
    // With no X, Y or Z given, the trigger is a conveyor value and is measured between the
    // conveyor values of both ends.
    if (!found) {
        brush->get_CNV(&trigger);
        from = ends.conveyorStart;
        to = ends.conveyorEnd;
    }
    const double denominator = to - from;
    // With a start of 100, an end of 500 and a trigger at 200, the result is 100 / 400 = 0.25. A
    // path with no extent on this axis gives 0.0 instead of dividing by zero. Results are not
    // clamped, so a trigger before the start is negative and one past the end exceeds 1.
    return denominator == 0.0 ? 0.0 : (trigger - from) / denominator;
}

HRESULT CProcessEquipment::GetNextStep(LONG* NextStepResult)
{
    if (!NextStepResult)
        return E_POINTER;
    // This is the normal end of the stepping: once the last queued brush has fired, the next call
    // lands here.
    if (!m_paintInstruction || m_queue.empty() || !isPaintMove(nameOf(m_paintInstruction.get()))) {
        *NextStepResult = stepCompleted;
        return S_OK;
    }
    PathEnds ends;
    HRESULT hr = pathEnds(ends);
    if (FAILED(hr))
        return hr;
    double best = fractionBound;
    std::optional<std::size_t> chosen;
    for (std::size_t index = 0; index < m_queue.size(); ++index) {
        const std::optional<double> fraction = fractionOf(m_queue[index].get(), ends, hr);
        if (FAILED(hr))
            return hr;
        // The strict comparison lets the entry queued first win a tie. For fractions 0.5, 0.25 and
        // 0.25 the second entry is chosen, and the third fires on a later call.
        if (fraction && *fraction < best) {
            best = *fraction;
            chosen = index;
        }
    }
    *NextStepResult = stepCompleted;
    if (!chosen)
        return S_OK;
    // The copy holds its own reference, so the instruction outlives its removal from the queue and
    // can still be applied.
    const com::ComPtr<IInstruction> fired = m_queue[*chosen];
    m_queue.erase(m_queue.begin() + static_cast<std::ptrdiff_t>(*chosen));
    applyBrush(fired.get());
    *NextStepResult = stepExecute;
    return S_OK;
}

} // namespace torvoprocesscoatix
