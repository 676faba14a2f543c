/*
 * Holds the signals of a color change configuration and offers them to automation clients by index
 * or name. Files pass through an editor object, m_lineStore: Open loads a file into it and
 * readLines turns the lines into m_signals, while SaveAs fills it with a header and records and
 * has it save. Configure replaces m_signals with the list from a dialog, and the getters read that
 * list. The store is empty when the editor could not be created, so New, Open and SaveAs test it
 * first. m_fileName is the last path opened or saved with success, which Save uses.
 */
#include "Components/Process/TorvoColorChangeConfig/CColorChangeConfig.h"

#include "Components/Process/TorvoColorChangeConfig/CDlgIOConfiguration.h"
#include "Components/Process/TorvoColorChangeConfig/ConfigFileFormat.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Ui/MessageOrLog.h"

#include <QApplication>

namespace torvocolorchangeconfig {

using namespace TORVOCOLORCHANGECONFIGLib;
using TorvoEditorLib::IEditor;

namespace {

void showNotInstalled()
{
    platform::showMessageOrLog(CColorChangeConfig::notInstalledText, "Error", MB_OK | MB_ICONERROR);
}

// In place: a signal of a large group has thousands of partners.
void appendToList(std::u16string& list, const std::u16string& name)
{
    // The bar goes between names only: "A" and then "B" give "A|B", with none at either end.
    if (!list.empty())
        list += u'|';
    list += name;
}

} // namespace

std::span<const com::InterfaceEntry> CColorChangeConfig::interfaceMap()
{
    // Must be static: the returned span merely points to the array and would dangle if the array
    // ended with the call.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CColorChangeConfig, IColorChangeConfig>(),
        com::interfaceEntryVia<CColorChangeConfig, IDispatch, IColorChangeConfig>(),
    };
    return map;
}

std::span<const CColorChangeConfig::Member> CColorChangeConfig::dispatchMembers()
{
    namespace id = dispid::IColorChangeConfig;
    // Ties each method to the name and dispatch id by which clients call it; the trailing strings
    // name its parameters. A new method needs an entry here to be callable by name.
    static constexpr Member members[] = {
        Member::method<&CColorChangeConfig::New>(u"New", id::New),
        Member::method<&CColorChangeConfig::Open>(u"Open", id::Open, u"strFile"),
        Member::method<&CColorChangeConfig::Save>(u"Save", id::Save),
        Member::method<&CColorChangeConfig::SaveAs>(u"SaveAs", id::SaveAs, u"strFile"),
        Member::method<&CColorChangeConfig::Configure>(u"Configure", id::Configure),
        Member::method<&CColorChangeConfig::GetNumberOfSignals>(u"GetNumberOfSignals", id::GetNumberOfSignals),
        Member::method<&CColorChangeConfig::GetSignalName>(u"GetSignalName", id::GetSignalName, u"nSignal"),
        Member::method<&CColorChangeConfig::GetSignalType>(u"GetSignalType", id::GetSignalType, u"nSignal"),
        Member::method<&CColorChangeConfig::GetSignalAlias>(u"GetSignalAlias", id::GetSignalAlias, u"nSignal"),
        Member::method<&CColorChangeConfig::GetInterlockListFor>(u"GetInterlockListFor", id::GetInterlockListFor,
                                                                 u"strSignal"),
    };
    return members;
}

HRESULT CColorChangeConfig::FinalConstruct()
{
    // A missing editor does not stop the construction: the user is told, S_OK is returned and the
    // object lives on with an empty store. Signals can then still be configured and read, but not
    // loaded or saved.
    if (com::InstanceCreation::create(u"TorvoEditor.Editor", m_lineStore) != S_OK || !m_lineStore) {
        m_lineStore.reset();
        showNotInstalled();
    }
    return S_OK;
}

HRESULT CColorChangeConfig::New()
{
    // The signals are dropped even when S_FALSE reports that there is no store to reset.
    m_signals.clear();
    if (!m_lineStore)
        return S_FALSE;
    m_lineStore->Reset();
    return S_OK;
}

// The store is emptied first: the editor keeps its old lines when it cannot read a file, and a file that
// cannot be read is a configuration of no lines here.
HRESULT CColorChangeConfig::Open(const BSTR& strFile)
{
    if (!m_lineStore) {
        m_signals.clear();
        return S_FALSE;
    }
    m_lineStore->Reset();
    m_lineStore->put_File(strFile);
    // The result of put_File is not looked at; whether lines can be read afterwards decides. On
    // failure m_fileName keeps its former value, though the signals are already cleared.
    if (!readLines())
        return S_FALSE;
    m_fileName = strFile;
    return S_OK;
}

// Rebuilds m_signals from the store. A file with just a header is valid and gives an empty list,
// whereas no lines at all, or a first line without the header, gives false and an empty list.
bool CColorChangeConfig::readLines()
{
    m_signals.clear();
    LONG count = 0;
    if (FAILED(m_lineStore->get_Lines(&count)) || count < 1)
        return false;
    for (LONG index = 0; index < count; ++index) {
        BSTR line;
        if (m_lineStore->get_Line(index, &line) != S_OK)
            continue;
        if (index == 0 && !ConfigFileFormat::holdsHeader(line.view())) {
            m_signals.clear();
            return false;
        }
        // A line that is no record is skipped without failing the load. The header line also comes
        // through here.
        if (const std::optional<Signal> signal = ConfigFileFormat::readRecord(line.view()))
            m_signals.append(*signal);
    }
    return true;
}

// Passes SaveAs's answer on, so that a save that wrote nothing is not reported as done.
HRESULT CColorChangeConfig::Save()
{
    return SaveAs(m_fileName);
}

HRESULT CColorChangeConfig::SaveAs(const BSTR& strFile)
{
    if (!m_lineStore)
        return S_FALSE;
    m_lineStore->Reset();
    // With no signals nothing is written, so an existing file keeps its content; the store has
    // been emptied by then.
    if (m_signals.empty())
        return S_FALSE;
    m_lineStore->AddTail(BSTR(std::u16string(ConfigFileFormat::header)));
    for (int index = 0; index < m_signals.count(); ++index)
        m_lineStore->AddTail(BSTR(ConfigFileFormat::writeRecord(m_signals.at(index))));
    // The store's failure and its reason, left as error information, go to the caller as they are.
    if (const HRESULT hr = m_lineStore->SaveAs(strFile); hr != S_OK)
        return FAILED(hr) ? hr : E_FAIL;
    // Set only after the save succeeded, so a failed SaveAs does not redirect a later Save.
    m_fileName = strFile;
    return S_OK;
}

// Without a Qt application no dialog can run: that counts as Cancel.
HRESULT CColorChangeConfig::Configure()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return S_FALSE;
    CDlgIOConfiguration dialog(m_signals);
    if (dialog.exec() != QDialog::Accepted)
        return S_FALSE;
    // Reached only after OK, so a cancelled dialog never replaces the list.
    m_signals = dialog.signalList();
    return S_OK;
}

HRESULT CColorChangeConfig::GetNumberOfSignals(int* nSignals)
{
    if (!nSignals)
        return E_POINTER;
    *nSignals = m_signals.count();
    return S_OK;
}

// Shared by the three getters, which differ just in the SignalList accessor they pass as field.
// With two signals, index 1 gives the text of the second, index 2 gives E_FAIL, and a negative
// index gives an empty text with S_OK.
HRESULT CColorChangeConfig::signalText(int nSignal, BSTR* text,
                                       const std::u16string& (SignalList::*field)(int) const) const
{
    if (!text)
        return E_POINTER;
    if (nSignal >= m_signals.count())
        return E_FAIL;
    *text = nSignal < 0 ? BSTR(u"") : BSTR((m_signals.*field)(nSignal));
    return S_OK;
}

HRESULT CColorChangeConfig::GetSignalName(int nSignal, BSTR* strName)
{
    return signalText(nSignal, strName, &SignalList::name);
}

HRESULT CColorChangeConfig::GetSignalType(int nSignal, BSTR* strType)
{
    return signalText(nSignal, strType, &SignalList::type);
}

HRESULT CColorChangeConfig::GetSignalAlias(int nSignal, BSTR* strAlias)
{
    return signalText(nSignal, strAlias, &SignalList::alias);
}

// Lists the names of the other signals that share at least one interlock group with strSignal,
// separated by bars. An unknown signal gives S_FALSE and leaves the output untouched.
HRESULT CColorChangeConfig::GetInterlockListFor(const BSTR& strSignal, BSTR* strLockedByList)
{
    if (!strLockedByList)
        return E_POINTER;
    const int found = m_signals.find(std::u16string(strSignal.view()));
    if (found < 0)
        return S_FALSE;
    const std::int32_t groups = ConfigFileFormat::maskValue(m_signals.mask(found));
    std::u16string list;
    // A signal in no group has no partners, so groups == 0 ends the loop before its first pass.
    for (int index = 0; groups != 0 && index < m_signals.count(); ++index) {
        if (index == found || m_signals.mask(index).empty() || m_signals.name(index).empty())
            continue;
        // Masks are compared bit by bit: with groups 6, a mask of 2 shares a bit (6 & 2 = 2) and
        // is listed, while a mask of 1 gives 0 and is not.
        if ((ConfigFileFormat::maskValue(m_signals.mask(index)) & groups) != 0)
            appendToList(list, m_signals.name(index));
    }
    *strLockedByList = list.empty() ? BSTR() : BSTR(list);
    return S_OK;
}

} // namespace torvocolorchangeconfig
