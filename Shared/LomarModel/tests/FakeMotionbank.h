/*
 * Declares an IMotionbank object whose answers come from a public vector, so a test fills it
 * directly and needs no Open call first. The getters read the vector at each call, and a later
 * change shows at once. The remaining calls return E_NOTIMPL.
 */
#pragma once
// A user-defined movements catalogue double that answers from definitions a test sets, as the main program
// asks it: every parameter (1) or the positional ones (0).

#include "Components/Process/TorvoMotionbank/TorvoMotionbankInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <string>
#include <utility>
#include <vector>

namespace model_testing {

struct MotionDefinition {
    // Taken as UTF-8 when it is turned into a BSTR.
    std::string name;
    int movementType;
    // Name and type code of each parameter; the place in the vector is the parameter number.
    std::vector<std::pair<std::string, int>> parameters;
};

class FakeMotionbank : public com::ObjectRoot,
                       public com::DispatchImpl<FakeMotionbank, TORVOMOTIONBANKLib::IMotionbank> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<FakeMotionbank>;
    // The empty table lists no method for calls through IDispatch, so the fake serves direct calls
    // of the interface methods.
    static std::span<const Member> dispatchMembers() { return {}; }

    std::vector<MotionDefinition> definitions;

    HRESULT Open(const BSTR&) override { return E_NOTIMPL; }
    HRESULT SaveAs(const BSTR&) override { return E_NOTIMPL; }
    HRESULT Configure() override { return E_NOTIMPL; }
    HRESULT GetNumberOfMovements(int* count) override;
    HRESULT GetMovementName(int movement, BSTR* name) override;
    HRESULT GetMovementParameterCount(int movement, VARIANT_BOOL all, int* count) override;
    HRESULT GetParameterType(int movement, int parameter, VARIANT_BOOL, int* type) override;
    HRESULT GetParameterName(int movement, int parameter, VARIANT_BOOL, BSTR* name) override;
    HRESULT get_MovementType(int movement, int* type) override;
    // Refused, so a movement's type changes only through the definitions.
    HRESULT put_MovementType(int, int) override { return E_NOTIMPL; }

private:
    // A negative number becomes a huge unsigned index in the cast, so the range check of
    // vector::at refuses it as well.
    const MotionDefinition& at(int movement) const { return definitions.at(static_cast<std::size_t>(movement)); }
};

} // namespace model_testing
