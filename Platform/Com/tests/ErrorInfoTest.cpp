#include "Platform/Com/ComError.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ErrorObject.h"

#include <gtest/gtest.h>

namespace {

BSTR descriptionOf(IErrorInfo* errorInfo)
{
    BSTR description;
    errorInfo->GetDescription(&description);
    return description;
}

TEST(ErrorInfo, IsTakenOnceByTheCaller)
{
    EXPECT_EQ(com::ErrorObject::report(E_INVALIDARG, u"bad line", IID_IUnknown, u"Test"), E_INVALIDARG);
    com::ComPtr<IErrorInfo> errorInfo;
    ASSERT_EQ(GetErrorInfo(0, &errorInfo), S_OK);
    EXPECT_EQ(descriptionOf(errorInfo.get()), u"bad line");
    GUID iid;
    errorInfo->GetGUID(&iid);
    EXPECT_EQ(iid, IID_IUnknown);
    BSTR source;
    errorInfo->GetSource(&source);
    EXPECT_EQ(source, u"Test");

    EXPECT_EQ(GetErrorInfo(0, &errorInfo), S_FALSE);
    EXPECT_FALSE(errorInfo);
}

TEST(ErrorInfo, SetErrorInfoReplacesAndClears)
{
    com::ErrorObject::report(E_FAIL, u"first");
    com::ErrorObject::report(E_FAIL, u"second");
    com::ComPtr<IErrorInfo> errorInfo;
    ASSERT_EQ(GetErrorInfo(0, &errorInfo), S_OK);
    EXPECT_EQ(descriptionOf(errorInfo.get()), u"second");

    EXPECT_EQ(SetErrorInfo(0, errorInfo.get()), S_OK);
    EXPECT_EQ(SetErrorInfo(0, nullptr), S_OK);
    EXPECT_EQ(GetErrorInfo(0, &errorInfo), S_FALSE);
}

TEST(ComError, IsThrownForFailuresOnlyWithTheServersDescription)
{
    EXPECT_NO_THROW(com::ComError::check(S_OK));
    EXPECT_NO_THROW(com::ComError::check(S_FALSE));
    EXPECT_NO_THROW(com::ComError::check(1413));

    com::ErrorObject::report(E_INVALIDARG, u"Line 3: unknown instruction");
    try {
        com::ComError::check(E_INVALIDARG);
        FAIL() << "no exception";
    } catch (const com::ComError& error) {
        EXPECT_EQ(error.Error(), E_INVALIDARG);
        EXPECT_EQ(error.Description(), u"Line 3: unknown instruction");
        EXPECT_STREQ(error.what(), "Line 3: unknown instruction");
    }
    try {
        com::ComError::check(E_FAIL);
        FAIL() << "no exception";
    } catch (const com::ComError& error) {
        EXPECT_TRUE(error.Description().IsNull());
        EXPECT_STREQ(error.what(), "Error 0x80004005");
    }
}

} // namespace
