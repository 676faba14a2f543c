#include "Components/Process/TorvoMotionbank/CMotionbank.h"

#include "Components/Process/TorvoMotionbank/CDlgUserMovements.h"
#include "Components/Process/TorvoMotionbank/DefinitionText.h"
#include "Platform/Com/BstrPath.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace torvomotionbank {

using namespace TORVOMOTIONBANKLib;

namespace {

constexpr VARIANT_BOOL includeOptional = 1;

} // namespace

std::span<const com::InterfaceEntry> CMotionbank::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CMotionbank, IMotionbank>(),
        com::interfaceEntryVia<CMotionbank, IDispatch, IMotionbank>(),
    };
    return map;
}

std::span<const CMotionbank::Member> CMotionbank::dispatchMembers()
{
    namespace id = dispid::IMotionbank;
    static constexpr Member members[] = {
        Member::method<&CMotionbank::Open>(u"Open", id::Open, u"strFile"),
        Member::method<&CMotionbank::SaveAs>(u"SaveAs", id::SaveAs, u"strFile"),
        Member::method<&CMotionbank::Configure>(u"Configure", id::Configure),
        Member::method<&CMotionbank::GetNumberOfMovements>(u"GetNumberOfMovements", id::GetNumberOfMovements),
        Member::method<&CMotionbank::GetMovementName>(u"GetMovementName", id::GetMovementName, u"nMovement"),
        Member::method<&CMotionbank::GetMovementParameterCount>(u"GetMovementParameterCount",
                                                                id::GetMovementParameterCount,
                                                                u"nMovement,bIncludeOptional"),
        Member::method<&CMotionbank::GetParameterType>(u"GetParameterType", id::GetParameterType,
                                                       u"nMovement,nParameter,bIncludeOptional"),
        Member::method<&CMotionbank::GetParameterName>(u"GetParameterName", id::GetParameterName,
                                                       u"nMovement,nParameter,bIncludeOptional"),
        Member::propertyGet<&CMotionbank::get_MovementType>(u"MovementType", id::MovementType, u"nMovement"),
        Member::propertyPut<&CMotionbank::put_MovementType>(u"MovementType", id::MovementType, u"nMovement"),
    };
    return members;
}

HRESULT CMotionbank::Open(const BSTR& strFile)
{
    std::error_code error;
    if (strFile.view().empty() || !std::filesystem::is_regular_file(com::toPath(strFile), error))
        return S_FALSE;
    if (!m_document.Load(com::toPath(strFile)))
        return S_FALSE;
    rebuild();
    return S_OK;
}

// The document decides, not the lists: definitions the lists skip are still the user's and are kept.
HRESULT CMotionbank::SaveAs(const BSTR& strFile)
{
    if (strFile.view().empty())
        return E_FAIL;
    if (m_document.Count(DefinitionText::instructions) < 1) {
        std::error_code error;
        std::filesystem::remove(com::toPath(strFile), error);
        return S_OK;
    }
    return m_document.Save(com::toPath(strFile)) ? S_OK : S_FALSE;
}

// Without a Qt application no dialog can run: that counts as a dialog ended without OK.
HRESULT CMotionbank::Configure()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return S_OK;
    CDlgUserMovements dialog(m_document);
    if (dialog.exec() == QDialog::Accepted)
        rebuild();
    return S_OK;
}

void CMotionbank::rebuild()
{
    m_names.clear();
    m_parameterTypes.clear();
    m_movementTypes.clear();
    m_documentIndices.clear();
    const int count = m_document.Count(DefinitionText::instructions);
    for (int index = 0; index < count; ++index) {
        const std::string name = m_document.GetValue(DefinitionText::name(index));
        const int parameters = m_document.Count(DefinitionText::parameters(index));
        if (name.empty() || parameters < 1)
            continue;
        std::vector<int> types;
        for (int parameter = 0; parameter < parameters; ++parameter)
            types.push_back(
                DefinitionText::parameterType(m_document.GetValue(DefinitionText::parameterTypePath(index, parameter))));
        m_names.emplace_back(BSTR::fromUtf8(name).view());
        m_parameterTypes.push_back(std::move(types));
        m_movementTypes.push_back(static_cast<std::int16_t>(
            DefinitionText::movementType(m_document.GetValue(DefinitionText::movement(index)))));
        m_documentIndices.push_back(index);
    }
}

bool CMotionbank::isMovement(int nMovement) const
{
    return nMovement >= 0 && nMovement < static_cast<int>(m_names.size());
}

HRESULT CMotionbank::GetNumberOfMovements(int* nCount)
{
    if (!nCount)
        return E_POINTER;
    *nCount = static_cast<int>(m_names.size());
    return S_OK;
}

HRESULT CMotionbank::GetMovementName(int nMovement, BSTR* strName)
{
    if (!strName)
        return E_POINTER;
    if (nMovement >= static_cast<int>(m_names.size()))
        return S_FALSE;
    *strName = nMovement < 0 ? BSTR(u"") : BSTR(m_names[static_cast<std::size_t>(nMovement)]);
    return S_OK;
}

HRESULT CMotionbank::GetMovementParameterCount(int nMovement, VARIANT_BOOL bIncludeOptional, int* nParameters)
{
    if (!nParameters)
        return E_POINTER;
    if (nMovement >= static_cast<int>(m_names.size()))
        return S_FALSE;
    if (nMovement < 0) {
        *nParameters = 0;
        return S_OK;
    }
    const std::vector<int>& types = m_parameterTypes[static_cast<std::size_t>(nMovement)];
    *nParameters = bIncludeOptional == includeOptional
                       ? static_cast<int>(types.size())
                       : static_cast<int>(std::ranges::count_if(types, [](int type) { return !DefinitionText::isOptional(type); }));
    return S_OK;
}

int CMotionbank::requiredParameterPlace(int nMovement, int nParameter) const
{
    if (!isMovement(nMovement) || nParameter < 0)
        return -1;
    const std::vector<int>& types = m_parameterTypes[static_cast<std::size_t>(nMovement)];
    int required = 0;
    for (std::size_t place = 0; place < types.size(); ++place) {
        if (DefinitionText::isOptional(types[place]))
            continue;
        if (required++ == nParameter)
            return static_cast<int>(place);
    }
    return -1;
}

HRESULT CMotionbank::GetParameterType(int nMovement, int nParameter, VARIANT_BOOL bIncludeOptional,
                                      int* nParameterType)
{
    if (!nParameterType)
        return E_POINTER;
    if (!isMovement(nMovement) || nParameter < 0)
        return S_FALSE;
    const std::vector<int>& types = m_parameterTypes[static_cast<std::size_t>(nMovement)];
    const int place = bIncludeOptional == includeOptional
                          ? (nParameter < static_cast<int>(types.size()) ? nParameter : -1)
                          : requiredParameterPlace(nMovement, nParameter);
    if (place < 0)
        return S_FALSE;
    *nParameterType = types[static_cast<std::size_t>(place)];
    return S_OK;
}

HRESULT CMotionbank::GetParameterName(int nMovement, int nParameter, VARIANT_BOOL bIncludeOptional, BSTR* strName)
{
    if (!strName)
        return E_POINTER;
    const int place = bIncludeOptional == includeOptional ? nParameter : requiredParameterPlace(nMovement, nParameter);
    if (bIncludeOptional != includeOptional && place < 0)
        return S_FALSE;
    if (!isMovement(nMovement) || place < 0) {
        *strName = BSTR(u"");
        return S_OK;
    }
    const int instruction = m_documentIndices[static_cast<std::size_t>(nMovement)];
    *strName = BSTR::fromUtf8(m_document.GetValue(DefinitionText::parameterName(instruction, place)));
    return S_OK;
}

HRESULT CMotionbank::get_MovementType(int nMovement, int* pVal)
{
    if (!pVal)
        return E_POINTER;
    if (!isMovement(nMovement))
        return S_FALSE;
    *pVal = m_movementTypes[static_cast<std::size_t>(nMovement)];
    return S_OK;
}

HRESULT CMotionbank::put_MovementType(int, int)
{
    return E_NOTIMPL;
}

} // namespace torvomotionbank
