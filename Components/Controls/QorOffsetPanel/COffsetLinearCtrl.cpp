/*
 * Holds the panel's state and keeps the host's view and the window's view of it in step. User
 * actions arrive through the four handlers set in widget(), change the state here and are then
 * pushed back to the window by ShowOffsets or SetButtonState, both of which do nothing while there
 * is no window. Host calls work on the same members. Apply carries no data: it fires an event, and
 * the host reads the getters in answer.
 */
#include "Components/Controls/QorOffsetPanel/COffsetLinearCtrl.h"

#include "Components/Controls/QorOffsetPanel/COffsetLinearWnd.h"
#include "Components/Controls/QorOffsetPanel/OffsetValue.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Language/ModuleLanguage.h"

namespace qoroffsetpanel {

using namespace QOROFFSETPANELLib;

namespace {

// The values index m_dOffsets and match the axis numbers the window passes to its handlers.
enum Axis { axisX = 0, axisY = 1, axisZ = 2 };

// All getters answer through this, so a null pointer gives E_POINTER everywhere. Value is deduced
// from both arguments, so the member and the result must have exactly the same type.
template <typename Value>
HRESULT Answer(Value* pVal, Value value)
{
    if (!pVal)
        return E_POINTER;
    *pVal = value;
    return S_OK;
}

} // namespace

COffsetLinearCtrl::COffsetLinearCtrl() : ConnectionPointContainerImpl({DIID__IOffsetLinearEvents}) {}

COffsetLinearCtrl::~COffsetLinearCtrl()
{
    // The handlers capture this, so a window that outlives the control must be detached.
    if (m_wnd)
        m_wnd->Detach();
}

std::span<const com::InterfaceEntry> COffsetLinearCtrl::interfaceMap()
{
    // Static because the returned span only refers to the array. IDispatch is reached by way of
    // IOffsetLinear.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<COffsetLinearCtrl, IOffsetLinear>(),
        com::interfaceEntryVia<COffsetLinearCtrl, IDispatch, IOffsetLinear>(),
        com::interfaceEntry<COffsetLinearCtrl, IConnectionPointContainer>(),
        com::interfaceEntry<COffsetLinearCtrl, IControlWidget>(),
    };
    return map;
}

std::span<const COffsetLinearCtrl::Member> COffsetLinearCtrl::dispatchMembers()
{
    namespace id = dispid::IOffsetLinear;
    using Self = COffsetLinearCtrl;
    // A get and its put share one dispid. Only Enable and IncrementalValue can be put; the host
    // can clear the offsets but not set them.
    static constexpr Member members[] = {
        Member::propertyGet<&Self::get_Enable>(u"Enable", id::Enable),
        Member::propertyPut<&Self::put_Enable>(u"Enable", id::Enable),
        Member::propertyGet<&Self::get_IncrementalValue>(u"IncrementalValue", id::IncrementalValue),
        Member::propertyPut<&Self::put_IncrementalValue>(u"IncrementalValue", id::IncrementalValue),
        Member::propertyGet<&Self::get_OffsetX>(u"OffsetX", id::OffsetX),
        Member::propertyGet<&Self::get_OffsetY>(u"OffsetY", id::OffsetY),
        Member::propertyGet<&Self::get_OffsetZ>(u"OffsetZ", id::OffsetZ),
        Member::propertyGet<&Self::get_CoordinateSystem>(u"CoordinateSystem", id::CoordinateSystem),
        Member::method<&Self::ResetValues>(u"ResetValues", id::ResetValues),
    };
    return members;
}

HRESULT COffsetLinearCtrl::get_Enable(LONG* pVal)
{
    return Answer(pVal, m_nEnabled);
}

HRESULT COffsetLinearCtrl::put_Enable(LONG newVal)
{
    // Compares the raw numbers: going from 1 to 2 passes, though both mean enabled, and get_Enable
    // then answers 2.
    if (newVal == m_nEnabled)
        return S_OK;
    m_nEnabled = newVal;
    // Disabling discards the offsets, so enabling again starts from zero.
    if (m_nEnabled == 0)
        ResetValues();
    SetButtonState();
    if (m_wnd)
        m_wnd->update();
    return S_OK;
}

HRESULT COffsetLinearCtrl::get_IncrementalValue(double* pVal)
{
    return Answer(pVal, m_dIncrement);
}

// Zero and negative increments are taken: zero makes the spins change nothing, a negative one reverses them.
HRESULT COffsetLinearCtrl::put_IncrementalValue(double newVal)
{
    m_dIncrement = newVal;
    return S_OK;
}

HRESULT COffsetLinearCtrl::get_OffsetX(double* pVal)
{
    return GetOffset(axisX, pVal);
}

HRESULT COffsetLinearCtrl::get_OffsetY(double* pVal)
{
    return GetOffset(axisY, pVal);
}

HRESULT COffsetLinearCtrl::get_OffsetZ(double* pVal)
{
    return GetOffset(axisZ, pVal);
}

HRESULT COffsetLinearCtrl::get_CoordinateSystem(LONG* pVal)
{
    return Answer(pVal, m_nCoordinateSystem);
}

HRESULT COffsetLinearCtrl::ResetValues()
{
    // The increment and the coordinate system are kept.
    m_dOffsets = {};
    ShowOffsets();
    return S_OK;
}

QWidget* COffsetLinearCtrl::widget(QWidget* parent)
{
    // Later calls return the same window and ignore the parent passed.
    if (m_wnd)
        return m_wnd;
    m_wnd = new COffsetLinearWnd(parent);
    m_wnd->SetHandlers({.coordinateSystemChosen = [this](int system) { OnCoordinateSystem(system); },
                        .spun = [this](int axis, int direction) { OnSpin(axis, direction); },
                        .typed = [this](int axis, const QString& text) { return OnTyped(axis, text); },
                        .applied = [this] { FireApply(); }});
    // A new window knows nothing yet, so whatever the host set before it existed is shown now.
    SetButtonState();
    ShowOffsets();
    return m_wnd;
}

HRESULT COffsetLinearCtrl::GetOffset(int axis, double* pVal) const
{
    // Only the answer is rounded; the stored offset keeps its full value, so repeated spins add to
    // the unrounded sum.
    return Answer(pVal, OffsetValue::Rounded(m_dOffsets[static_cast<std::size_t>(axis)]));
}

void COffsetLinearCtrl::OnSpin(int axis, int direction)
{
    // direction is a signed step count, not just a sign: the buttons send 1 or -1, Page Up sends
    // 10, which at the default increment of 0.5 adds 5.
    m_dOffsets[static_cast<std::size_t>(axis)] += direction * m_dIncrement;
    ShowOffsets();
}

// A refused entry leaves the offset as it was and shows it again before the message, so that the field never
// holds what was refused.
bool COffsetLinearCtrl::OnTyped(int axis, const QString& text)
{
    const std::optional<double> typed = OffsetValue::Typed(text.toStdString());
    if (typed)
        m_dOffsets[static_cast<std::size_t>(axis)] = *typed;
    // An accepted entry is rewritten too, in the form the panel uses for offsets.
    ShowOffsets();
    if (typed)
        return true;
    // The translated text is itself the format, so each translation must keep both "%.0f", with
    // the lower bound first.
    const std::string message = platform::NumberText::format(
        QorLanguage::ModuleLanguage::Text("COffsetLinearCtrl", "Please enter a number from %.0f to %.0f.").c_str(),
        -OffsetValue::largest, OffsetValue::largest);
    platform::PromptService::current().messageBox(
        message, QorLanguage::ModuleLanguage::Text("COffsetLinearCtrl", "Linear Offset Panel"),
        MB_OK | MB_ICONEXCLAMATION);
    // On false the window returns the focus to the field and selects its text, and a pending Apply
    // is dropped.
    return false;
}

// Clicking the button already active keeps it checked.
void COffsetLinearCtrl::OnCoordinateSystem(LONG coordinateSystem)
{
    // The window sends 1 for "T" and 2 for "O". Its buttons are checkable but not exclusive, so a
    // click toggles one by itself; SetButtonState then restores exactly one checked.
    m_nCoordinateSystem = coordinateSystem;
    SetButtonState();
}

// The panel changes nothing before or after: the host reads what it needs while it hears the event.
void COffsetLinearCtrl::FireApply()
{
    // The window has already passed edited fields through OnTyped, so the offsets include what was
    // still being typed.
    DISPPARAMS noArguments{};
    connectionPoint(DIID__IOffsetLinearEvents)
        .fireInvoke(dispid::_IOffsetLinearEvents::Apply, noArguments, com::FiringPolicy::continuePastFailures);
}

void COffsetLinearCtrl::ShowOffsets()
{
    // Null before the first widget() call and again once the window is destroyed.
    if (!m_wnd)
        return;
    for (int axis = 0; axis < COffsetLinearWnd::axisCount; ++axis)
        m_wnd->ShowOffset(axis, QString::fromStdString(OffsetValue::Shown(m_dOffsets[static_cast<std::size_t>(axis)])));
}

void COffsetLinearCtrl::SetButtonState()
{
    // Any nonzero value counts as enabled.
    if (m_wnd)
        m_wnd->SetButtonState(m_nCoordinateSystem, m_nEnabled != 0);
}

} // namespace qoroffsetpanel
