#pragma once
// The catalogue of user-defined move instructions: a definition document and the lists derived from it,
// which hold only the definitions that have a name and parameters.

#include "Components/Process/TorvoMotionbank/CXmlPathDocument.h"
#include "Components/Process/TorvoMotionbank/TorvoMotionbankInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <vector>

namespace torvomotionbank {

class CMotionbank : public com::ObjectRoot,
                    public com::DispatchImpl<CMotionbank, TORVOMOTIONBANKLib::IMotionbank> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CMotionbank>;
    static std::span<const Member> dispatchMembers();

    HRESULT Open(const BSTR& strFile) override;
    HRESULT SaveAs(const BSTR& strFile) override;
    HRESULT Configure() override;
    HRESULT GetNumberOfMovements(int* nCount) override;
    HRESULT GetMovementName(int nMovement, BSTR* strName) override;
    HRESULT GetMovementParameterCount(int nMovement, VARIANT_BOOL bIncludeOptional, int* nParameters) override;
    HRESULT GetParameterType(int nMovement, int nParameter, VARIANT_BOOL bIncludeOptional,
                             int* nParameterType) override;
    HRESULT GetParameterName(int nMovement, int nParameter, VARIANT_BOOL bIncludeOptional, BSTR* strName) override;
    HRESULT get_MovementType(int nMovement, int* pVal) override;
    HRESULT put_MovementType(int nMovement, int newVal) override;

private:
    void rebuild();
    bool isMovement(int nMovement) const;
    // The place among all parameters of the non-optional parameter numbered nParameter, or -1.
    int requiredParameterPlace(int nMovement, int nParameter) const;

    CXmlPathDocument m_document;
    std::vector<std::u16string> m_names;
    std::vector<std::vector<int>> m_parameterTypes;
    std::vector<std::int16_t> m_movementTypes;
    // Where each kept definition stands in the document, which also holds the skipped ones.
    std::vector<int> m_documentIndices;
};

} // namespace torvomotionbank
