// A plug-in server for the tests: an instruction class that reports "*" and so takes every instruction line
// no earlier map entry claims, and one that reports "MoveL", which the built-in class shadows.

#include "Shared/ObjectModel/CInstruction.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace torvolomartestplugin {

using namespace TORVOLOMARLib;

template <typename T>
class CRecordedInstruction : public kvshared::CInstruction<T, IInstruction> {
public:
    using Member = com::DispatchMember<T>;
    static std::span<const Member> dispatchMembers()
    {
        static constexpr auto members = T::instructionMembers();
        return members;
    }
    HRESULT Parse(const BSTR& strLine, int* nParseResult) override
    {
        if (!nParseResult)
            return E_POINTER;
        *nParseResult = this->SplitInstructionArguments(strLine.view()) ? parseOk : parseNotOk;
        return S_OK;
    }
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem**) override { return E_NOTIMPL; }
    // The instruction word and the argument count, so that a test sees which line the class read.
    HRESULT GetAsLine(BSTR* strLine) override
    {
        if (!strLine)
            return E_POINTER;
        *strLine = BSTR(this->m_strInstruction + u"/" + std::u16string(1, char16_t(u'0' + this->m_nArguments)));
        return S_OK;
    }
    HRESULT InstructionName(BSTR* strInstruction) override
    {
        if (!strInstruction)
            return E_POINTER;
        *strInstruction = BSTR(T::reportedName);
        return S_OK;
    }
};

class CAnyInstruction : public CRecordedInstruction<CAnyInstruction> {
public:
    static constexpr char16_t reportedName[] = u"*";
};

class CShadowedMoveL : public CRecordedInstruction<CShadowedMoveL> {
public:
    static constexpr char16_t reportedName[] = u"MoveL";
};

constexpr com::ClassEntry classes[] = {
    {.clsid = com::guid("6E0B7B52-64A4-4C51-9E2B-2F0C3D1A7701"),
     .progId = u"TorvoLomarTest.AnyInstruction",
     .description = u"AnyInstruction Class",
     .getClassObject = &com::ClassFactoryImpl<CAnyInstruction>::getClassObject},
    {.clsid = com::guid("6E0B7B52-64A4-4C51-9E2B-2F0C3D1A7702"),
     .progId = u"TorvoLomarTest.ShadowedMoveL",
     .description = u"ShadowedMoveL Class",
     .getClassObject = &com::ClassFactoryImpl<CShadowedMoveL>::getClassObject},
};

} // namespace torvolomartestplugin

KELVANE_SERVER_EXPORTS(torvolomartestplugin::classes)
