/*
 * Keeps one station's name and conveyor speed and offers them through COM. The member and the file
 * hold millimetres per second while the dialog works in metres per minute, so Configure converts
 * on the way in and again on the way out. Load and SaveAs pass the stored value through without
 * conversion. Changes from the dialog stay in memory until SaveAs is called.
 */
#include "Components/Factory/TorvoFactory/CStation.h"

#include "Components/Factory/TorvoFactory/CDlgConfigureStation.h"
#include "Components/Factory/TorvoFactory/FactoryFile.h"

#include "Platform/Text/NumberText.h"

namespace torvofactory {

using namespace TORVOFACTORYLib;

namespace {

// The dialog shows metres per minute; the file keeps millimetres per second.
constexpr double metresPerMinutePerMillimetrePerSecond = 0.06;
// One metre per minute is 1000 mm in 60 s, so this is the reciprocal of 0.06 and the two must be
// changed together. 250 mm/s is shown as 15 m/min, and 15 m/min is stored as 250 mm/s again.
constexpr double millimetresPerSecondPerMetrePerMinute = 16.666666666666668;

} // namespace

std::span<const com::InterfaceEntry> CStation::interfaceMap()
{
    // Static because the caller gets a span over the array, not a copy.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CStation, IStation>(),
        com::interfaceEntryVia<CStation, IDispatch, IStation>(),
    };
    return map;
}

std::span<const CStation::Member> CStation::dispatchMembers()
{
    namespace id = dispid::IStationAndRobot;
    // The ids come from the same set that CRobot uses, so a script can handle a station and a
    // robot alike for these members.
    static constexpr Member members[] = {
        Member::method<&CStation::Configure>(u"Configure", id::Configure),
        Member::propertyGet<&CStation::get_strName>(u"strName", id::strName),
        Member::propertyPut<&CStation::put_strName>(u"strName", id::strName),
        Member::method<&CStation::New>(u"New", id::New),
        Member::method<&CStation::Load>(u"Load", id::Load, u"strFile"),
        Member::method<&CStation::SaveAs>(u"SaveAs", id::SaveAs, u"strFile"),
    };
    return members;
}

HRESULT CStation::Configure()
{
    CDlgConfigureStation dialog(m_strName, m_dSpeed * metresPerMinutePerMillimetrePerSecond);
    if (dialog.exec() != QDialog::Accepted)
        return S_FALSE;
    m_strName = dialog.Name();
    // Reached only after OK, so the dialog has already held the speed to its limits; 1000 m/min
    // becomes about 16666.67 mm/s.
    m_dSpeed = dialog.Speed() * millimetresPerSecondPerMetrePerMinute;
    return S_OK;
}

HRESULT CStation::get_strName(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = BSTR::fromUtf8(m_strName);
    return S_OK;
}

HRESULT CStation::put_strName(const BSTR& newVal)
{
    m_strName = newVal.toUtf8();
    return S_OK;
}

HRESULT CStation::New()
{
    m_strName.clear();
    return S_OK;
}

HRESULT CStation::Load(const BSTR& strFile)
{
    std::optional<FactoryFileDocument> document = FactoryFile::Open(strFile.toUtf8());
    if (!document)
        return E_FAIL;
    // A file without a station name is refused before any member changes, so the earlier name and
    // speed survive a failed load.
    std::string name = FactoryFile::NameIn(*document, "Station");
    if (name.empty())
        return E_FAIL;
    m_strName = std::move(name);
    // Reset first, so a file without a speed does not leave the speed of an earlier load in place.
    m_dSpeed = 0.0;
    const std::string speed = document->GetNode("Station\\Conveyor\\Speed");
    // Text that is not a number also gives 0, whatever the parse left in m_dSpeed, and does not
    // fail the load.
    if (!speed.empty() && !platform::NumberText::parseDouble(speed, m_dSpeed))
        m_dSpeed = 0.0;
    return S_OK;
}

HRESULT CStation::SaveAs(const BSTR& strFile)
{
    // %G writes six significant digits: 10 m/min is held as 166.666... mm/s and written as
    // 166.667.
    const bool saved = FactoryFile::Save(strFile.toUtf8(),
                                         {{"Station\\Name", m_strName},
                                          {"Station\\Conveyor\\Speed", platform::NumberText::format("%G", m_dSpeed)}});
    return saved ? S_OK : E_FAIL;
}

} // namespace torvofactory
