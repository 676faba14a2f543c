// The fields an address text fills.

#include "Shared/IpAddressEdit/IpAddressEdit.h"

#include <gtest/gtest.h>

namespace {

TEST(IpAddressFields, EachPartIsReadAsADecimalNumber)
{
    using Fields = kvshared::IpAddressEdit::Fields;
    // A refused part must blank its own field and leave the others alone: of 256.1.0x10.-1 only
    // the 1 remains. The long run of nines checks that reading stops before an int could overflow.
    const struct {
        const char* address;
        Fields fields;
    } cases[] = {
        {"192.168.001.010", {192, 168, 1, 10}},
        {" 7 . 8 .9.1", {7, 8, 9, 1}},
        {"10", {10, 0, 0, 0}},
        {"10..3", {10, 0, 3, 0}},
        {"256.1.0x10.-1", {std::nullopt, 1, std::nullopt, std::nullopt}},
        {"99999999999999999999.1.1.1", {std::nullopt, 1, 1, 1}},
        {"a.1b.2.3", {std::nullopt, std::nullopt, 2, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kvshared::IpAddressEdit::FieldsOf(c.address), c.fields) << c.address;
}

} // namespace
