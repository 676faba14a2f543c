#include "Platform/Com/tests/TestObjects.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/EnumVariant.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using comtest::Calculator;

class DispatchTest : public testing::Test {
protected:
    DispatchTest() { com::ComObject<Calculator>::create(m_calculator); }

    // Calls by dispid with the arguments in the caller's order.
    HRESULT invoke(DISPID dispid, WORD flags, std::vector<VARIANT> arguments, VARIANT* result = nullptr,
                   UINT* argumentError = nullptr, EXCEPINFO* exception = nullptr)
    {
        std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
        DISPID putName = DISPID_PROPERTYPUT;
        const bool isPut = flags == DISPATCH_PROPERTYPUT;
        DISPPARAMS parameters{reversed.data(), isPut ? &putName : nullptr, static_cast<UINT>(reversed.size()),
                              isPut ? 1u : 0u};
        return dispatch()->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result, exception,
                                  argumentError);
    }
    DISPID idOf(const char16_t* name)
    {
        std::u16string text(name);
        LPOLESTR names[] = {text.data()};
        DISPID dispid = 0;
        EXPECT_EQ(dispatch()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid), S_OK) << text.size();
        return dispid;
    }
    IDispatch* dispatch() { return static_cast<comtest::ICalculator*>(m_calculator.get()); }

    com::ComPtr<com::ComObject<Calculator>> m_calculator;
};

TEST_F(DispatchTest, NamesAreFoundInAnyCase)
{
    EXPECT_EQ(idOf(u"Add"), 1);
    EXPECT_EQ(idOf(u"aDD"), 1);
    EXPECT_EQ(idOf(u"NAME"), 2);
    EXPECT_EQ(idOf(u"get_name"), 2);
    EXPECT_EQ(idOf(u"Put_Flag"), 3);
    EXPECT_EQ(idOf(u"_newenum"), DISPID_NEWENUM);
}

TEST_F(DispatchTest, ParameterNamesGetTheirPositions)
{
    std::u16string member(u"add"), second(u"RIGHT"), first(u"Left"), unknown(u"middle");
    LPOLESTR names[] = {member.data(), second.data(), first.data()};
    DISPID dispids[3] = {};
    EXPECT_EQ(dispatch()->GetIDsOfNames(IID_NULL, names, 3, 0, dispids), S_OK);
    EXPECT_EQ(dispids[0], 1);
    EXPECT_EQ(dispids[1], 1);
    EXPECT_EQ(dispids[2], 0);

    LPOLESTR withUnknown[] = {member.data(), unknown.data()};
    EXPECT_EQ(dispatch()->GetIDsOfNames(IID_NULL, withUnknown, 2, 0, dispids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(dispids[0], 1);
    EXPECT_EQ(dispids[1], DISPID_UNKNOWN);
}

TEST_F(DispatchTest, UnknownNamesAreRefused)
{
    for (const char16_t* name : {u"Subtract", u"get_Add", u"put_", u"Nam", u""}) {
        std::u16string text(name);
        LPOLESTR names[] = {text.data()};
        DISPID dispid = 0;
        EXPECT_EQ(dispatch()->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid), DISP_E_UNKNOWNNAME);
        EXPECT_EQ(dispid, DISPID_UNKNOWN);
    }
}

TEST_F(DispatchTest, InvokesByTheIdentifierOfANameGivenInAnotherCase)
{
    VARIANT sum;
    EXPECT_EQ(invoke(idOf(u"ADD"), DISPATCH_METHOD, {VARIANT(LONG{2}), VARIANT(u"40")}, &sum), S_OK);
    EXPECT_EQ(sum.vt(), VT_I4);
    EXPECT_EQ(sum.lVal(), 42);

    VARIANT scaled;
    EXPECT_EQ(invoke(7, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {VARIANT(LONG{3})}, &scaled), S_OK);
    EXPECT_EQ(scaled.dblVal(), 6.0);
}

TEST_F(DispatchTest, CallsThatDoNotFitTheMemberAreRefused)
{
    struct BadCall {
        DISPID dispid;
        WORD flags;
        std::vector<VARIANT> arguments;
        HRESULT result;
    };
    const BadCall badCalls[] = {
        {1, DISPATCH_METHOD, {VARIANT(LONG{1})}, DISP_E_BADPARAMCOUNT},
        {1, DISPATCH_METHOD, {VARIANT(LONG{1}), VARIANT(LONG{2}), VARIANT(LONG{3})}, DISP_E_BADPARAMCOUNT},
        {2, DISPATCH_PROPERTYGET, {VARIANT(LONG{1})}, DISP_E_BADPARAMCOUNT},
        {99, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND},
        {1, DISPATCH_PROPERTYPUT, {VARIANT(LONG{1}), VARIANT(LONG{2})}, DISP_E_MEMBERNOTFOUND},
        {4, DISPATCH_METHOD, {VARIANT(u"not a reference")}, DISP_E_TYPEMISMATCH},
    };
    for (const BadCall& call : badCalls) {
        VARIANT result;
        EXPECT_EQ(invoke(call.dispid, call.flags, call.arguments, &result), call.result) << call.dispid;
        EXPECT_EQ(result.vt(), VT_EMPTY);
    }
}

TEST_F(DispatchTest, AnArgumentThatDoesNotConvertIsNamed)
{
    UINT argumentError = 99;
    VARIANT sum;
    EXPECT_EQ(invoke(1, DISPATCH_METHOD, {VARIANT(u"abc"), VARIANT(LONG{2})}, &sum, &argumentError),
              DISP_E_TYPEMISMATCH);
    // DISPPARAMS holds the arguments last first: the first argument is at index 1.
    EXPECT_EQ(argumentError, 1u);
}

TEST_F(DispatchTest, NamedArgumentsAreRefusedOutsideAPut)
{
    VARIANT arguments[2] = {VARIANT(LONG{1}), VARIANT(LONG{2})};
    DISPID named[2] = {0, 1};
    DISPPARAMS parameters{arguments, named, 2, 2};
    VARIANT result;
    EXPECT_EQ(dispatch()->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &parameters, &result, nullptr, nullptr),
              DISP_E_NONAMEDARGS);
    EXPECT_EQ(dispatch()->Invoke(1, IID_IUnknown, 0, DISPATCH_METHOD, &parameters, &result, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
}

TEST_F(DispatchTest, NullAndEmptyStringsStayApartThroughAPropertyPutAndGet)
{
    for (const BSTR& name : {BSTR(), BSTR(u""), BSTR(u"Robot")}) {
        EXPECT_EQ(invoke(2, DISPATCH_PROPERTYPUT, {VARIANT(name)}), S_OK);
        VARIANT read;
        EXPECT_EQ(invoke(2, DISPATCH_PROPERTYGET, {}, &read), S_OK);
        EXPECT_EQ(read.vt(), VT_BSTR);
        EXPECT_EQ(read.bstrVal(), name);
        EXPECT_EQ(read.bstrVal().IsNull(), name.IsNull());
    }
}

TEST_F(DispatchTest, BooleansKeepTheirRawValue)
{
    for (VARIANT_BOOL flag : {VARIANT_BOOL{1}, VARIANT_TRUE, VARIANT_FALSE}) {
        EXPECT_EQ(invoke(3, DISPATCH_PROPERTYPUT, {VARIANT::fromBool(flag)}), S_OK);
        VARIANT read;
        EXPECT_EQ(invoke(3, DISPATCH_PROPERTYGET, {}, &read), S_OK);
        EXPECT_EQ(read.vt(), VT_BOOL);
        EXPECT_EQ(read.boolVal(), flag);
    }
    EXPECT_EQ(invoke(3, DISPATCH_PROPERTYPUT, {VARIANT(LONG{5})}), S_OK);
    VARIANT read;
    invoke(3, DISPATCH_PROPERTYGET, {}, &read);
    EXPECT_EQ(read.boolVal(), VARIANT_TRUE);
}

TEST_F(DispatchTest, AnOutParameterIsWrittenThroughItsReference)
{
    invoke(2, DISPATCH_PROPERTYPUT, {VARIANT(u"new")});
    BSTR text(u"four");
    VARIANT oldLength;
    EXPECT_EQ(invoke(4, DISPATCH_METHOD, {VARIANT::byRef(&text)}, &oldLength), S_OK);
    EXPECT_EQ(oldLength.lVal(), 4);
    EXPECT_EQ(text, u"new");
}

TEST_F(DispatchTest, InterfaceArgumentsArriveAsTheirInterface)
{
    com::ComPtr<com::ComObject<Calculator>> other;
    com::ComObject<Calculator>::create(other);
    other->put_Name(u"other");
    VARIANT name;
    EXPECT_EQ(invoke(5, DISPATCH_METHOD, {VARIANT(static_cast<IDispatch*>(other.get()))}, &name), S_OK);
    EXPECT_EQ(name.bstrVal(), u"other");
    EXPECT_EQ(invoke(5, DISPATCH_METHOD, {VARIANT(LONG{3})}, &name), DISP_E_TYPEMISMATCH);

    EXCEPINFO exception;
    EXPECT_EQ(invoke(5, DISPATCH_METHOD, {VARIANT()}, &name, nullptr, &exception), E_POINTER);
    EXPECT_EQ(exception.scode, E_POINTER);
}

TEST_F(DispatchTest, SuccessCodesOfTheMemberReachTheCaller)
{
    VARIANT text;
    EXPECT_EQ(invoke(6, DISPATCH_METHOD, {VARIANT(LONG{0})}, &text), S_OK);
    EXPECT_EQ(text.bstrVal(), u"first");
    EXPECT_EQ(invoke(6, DISPATCH_METHOD, {VARIANT(LONG{9})}, &text), 1413);
}

TEST_F(DispatchTest, NewEnumHandsOutAnEnumeratorOfVariants)
{
    VARIANT result;
    ASSERT_EQ(invoke(DISPID_NEWENUM, DISPATCH_PROPERTYGET, {}, &result), S_OK);
    ASSERT_EQ(result.vt(), VT_UNKNOWN);
    com::ComPtr<IUnknown> unknown(result.punkVal());
    const auto enumerator = unknown.as<IEnumVARIANT>();
    ASSERT_TRUE(enumerator);

    VARIANT values[3];
    ULONG fetched = 0;
    EXPECT_EQ(enumerator->Next(2, values, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(values[0].lVal(), 1);
    EXPECT_EQ(values[1].bstrVal(), u"two");

    com::ComPtr<IEnumVARIANT> clone;
    EXPECT_EQ(enumerator->Clone(&clone), S_OK);
    EXPECT_EQ(enumerator->Next(3, values, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(values[0].dblVal(), 3.5);
    EXPECT_EQ(enumerator->Skip(1), S_FALSE);

    EXPECT_EQ(clone->Next(1, values, nullptr), S_OK);
    EXPECT_EQ(values[0].dblVal(), 3.5);
    EXPECT_EQ(clone->Reset(), S_OK);
    EXPECT_EQ(clone->Skip(3), S_OK);
    EXPECT_EQ(clone->Next(1, values, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
}

} // namespace
