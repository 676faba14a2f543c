/*
 * Drives the server's data objects through IDispatch alone and checks the text they produce
 * afterwards. Each test creates an object by its ProgID and sends its calls through invokeByName,
 * which returns a failed name lookup and a failed call alike as the HRESULT. An object that comes
 * back in a VARIANT is invoked in the same way, so a test can walk from a composite into its
 * component.
 */
#include "Shared/Testing/RegisteredServer.h"

#include <vector>

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

// Calls a member by name, as a script does: the name's dispid, then Invoke with the caller's arguments.
HRESULT invokeByName(IDispatch* object, std::u16string name, WORD flags, std::vector<VARIANT> arguments,
                     VARIANT* result = nullptr)
{
    LPOLESTR names[] = {name.data()};
    DISPID dispid = DISPID_UNKNOWN;
    const HRESULT found = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid);
    if (FAILED(found))
        return found;
    // DISPPARAMS takes its arguments last first, while callers list them in reading order.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    // A property put has to name its value argument DISPID_PROPERTYPUT. The comparison is exact,
    // so a put flag combined with another flag would go out without that name.
    DISPID putName = DISPID_PROPERTYPUT;
    const bool isPut = flags == DISPATCH_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), isPut ? &putName : nullptr, static_cast<UINT>(reversed.size()),
                          isPut ? 1u : 0u};
    VARIANT ignored;
    return object->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result ? result : &ignored,
                          nullptr, nullptr);
}

using Dispatch = RegisteredServer;

TEST_F(Dispatch, ScriptsReachTheItemDataAndOwnMembersByName)
{
    com::ComPtr<IDispatch> robTarget = create<IDispatch>("TorvoLomar.RobTarget");
    VARIANT result;
    ASSERT_EQ(invokeByName(robTarget.get(), u"Parse", DISPATCH_METHOD,
                           {VARIANT(u"VAR robtarget p:=[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];")}, &result),
              S_OK);
    EXPECT_EQ(result.lVal(), parseOk);
    ASSERT_EQ(invokeByName(robTarget.get(), u"trans", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &result), S_OK);
    ASSERT_EQ(result.vt(), VT_DISPATCH);
    com::ComPtr<IDispatch> trans(result.pdispVal());
    // The put goes to the component's own dispatch, yet the line read from robTarget below shows
    // 7.5 where 1 was parsed: trans is a live part, not a copy.
    ASSERT_EQ(invokeByName(trans.get(), u"x", DISPATCH_PROPERTYPUT, {VARIANT(7.5)}), S_OK);
    ASSERT_EQ(invokeByName(robTarget.get(), u"GetAsLine", DISPATCH_METHOD, {}, &result), S_OK);
    EXPECT_EQ(utf8(result.bstrVal()), "  VAR robtarget p:=[[7.5,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];");
}

TEST_F(Dispatch, ConfDataNumbersTravelAsNumbers)
{
    com::ComPtr<IDispatch> confData = create<IDispatch>("TorvoLomar.ConfData");
    ASSERT_EQ(invokeByName(confData.get(), u"cf1", DISPATCH_PROPERTYPUT, {VARIANT(LONG{5})}), S_OK);
    ASSERT_EQ(invokeByName(confData.get(), u"cfx", DISPATCH_PROPERTYPUT, {VARIANT(LONG{-2})}), S_OK);
    VARIANT result;
    ASSERT_EQ(invokeByName(confData.get(), u"cf1", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result.vt(), VT_I4);
    EXPECT_EQ(result.lVal(), 5);
    // 40000 is above 32767, the largest SHORT, so the put is refused and cf4 is still 0 in the
    // value read below.
    EXPECT_EQ(invokeByName(confData.get(), u"cf4", DISPATCH_PROPERTYPUT, {VARIANT(LONG{40000})}), DISP_E_OVERFLOW);
    ASSERT_EQ(invokeByName(confData.get(), u"Value", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(utf8(result.bstrVal()), "[5,0,0,-2]");
}

TEST_F(Dispatch, AFlagPutByAScriptAsTrueIsWrittenAsSet)
{
    com::ComPtr<IDispatch> zoneData = create<IDispatch>("TorvoLomar.ZoneData");
    ASSERT_EQ(invokeByName(zoneData.get(), u"finep", DISPATCH_PROPERTYPUT, {VARIANT(true)}), S_OK);
    VARIANT result;
    ASSERT_EQ(invokeByName(zoneData.get(), u"Value", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(utf8(result.bstrVal()), "[TRUE,80,120,120,12,120,12]");
}

} // namespace

} // namespace torvolomartest
