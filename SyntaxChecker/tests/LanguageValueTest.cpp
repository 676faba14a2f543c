/*
 * Checks the value operations of the language at their limits: whole numbers held in floats,
 * strings of bounded length and arrays with a header in front of their elements. The operations
 * report through a status and write results through pointers, so the tests compare both. Strings
 * and arrays must be initialised before use, and a zeroed block is recognised as neither. Within a
 * test the steps build on each other, since later calls use the length or dimensions set before.
 */
#include "SyntaxChecker/iktval.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace vq7 {
namespace {

TEST(LanguageValue, IntegersAreWholeNumsWithinTheExactRange)
{
    // 8388608 is 2 to the power 23. The range is not symmetric: the positive bound is accepted,
    // while its negative is refused and -8388607 is the lowest integer.
    const struct {
        float num;
        int status;
    } cases[] = {{8388608.0f, OK},       {-8388607.0f, OK}, {0.0f, OK}, {8388609.0f, IKTVAL_TELL_MAXINTVAL},
                 {-8388608.0f, IKTVAL_TELL_MAXINTVAL}, {2.5f, IKTVAL_TELL_NOTINTVAL}, {-0.5f, IKTVAL_TELL_NOTINTVAL}};
    for (const auto& c : cases)
        EXPECT_EQ(iktval_chkintval(c.num), c.status) << c.num;
}

TEST(LanguageValue, StringLengthAndPartsAreChecked)
{
    PGM_STRVAL str;
    iktval_strinit(&str);
    EXPECT_EQ(iktval_setstrlen(&str, 81), IKTVAL_TELL_ILLSTRLEN);
    EXPECT_EQ(iktval_setstrlen(&str, 80), OK);
    EXPECT_EQ(iktval_setstrlen(&str, 3), OK);
    EXPECT_EQ(iktval_setstrval(&str, 3, 0, "abc"), OK);
    // All rows apply to a string of length 3. Offset 5 lies outside it, counts -1 and 4 are
    // impossible for it, and 2 characters from offset 2 would end at 4. One character from offset
    // 2 just fits, and so does an empty part at offset 3.
    const struct {
        int32_t count;
        int32_t offset;
        int status;
    } cases[] = {{1, 5, IKTVAL_TELL_ILLSTROFF}, {-1, 0, IKTVAL_TELL_ILLSTRLEN}, {4, 0, IKTVAL_TELL_ILLSTRLEN},
                 {2, 2, IKTVAL_TELL_ILLSTRPART}, {1, 2, OK}, {0, 3, OK}};
    for (const auto& c : cases)
        EXPECT_EQ(iktval_setstrval(&str, c.count, c.offset, "xyz"), c.status) << c.count << "," << c.offset;
    char out[4] = {};
    EXPECT_EQ(iktval_getstrval(&str, 3, 0, out), OK);
    // The only row that wrote anything put x at offset 2, so abc became abx and the refused rows
    // left no trace.
    EXPECT_STREQ(out, "abx");
    // Lengthening from 3 to 5 must fill the new positions with zero bytes.
    EXPECT_EQ(iktval_setstrlen(&str, 5), OK);
    EXPECT_EQ(str.text[3], 0);
    EXPECT_EQ(str.text[4], 0);
    PGM_STRVAL notString{};
    int32_t length = 0;
    EXPECT_EQ(iktval_getstrlen(&notString, &length), IKTVAL_TELL_NOTSTR);
}

TEST(LanguageValue, StringsCompareUnsignedThenByLength)
{
    auto make = [](const char* text) {
        PGM_STRVAL str;
        iktval_strinit(&str);
        // The length comes first, because a part is accepted only within the current length.
        iktval_setstrlen(&str, static_cast<int32_t>(strlen(text)));
        iktval_setstrval(&str, str.length, 0, text);
        return str;
    };
    // Byte 0xE4 is 228 and z is 122, so the first is greater. Compared as signed characters it
    // would be -28 and the result would turn round. A string that is the beginning of another is
    // the smaller one.
    const struct {
        const char* a;
        const char* b;
        int32_t result;
    } cases[] = {{"abc", "abc", 0}, {"ab", "abc", -1}, {"abd", "abc", 1}, {"\xe4", "z", 1}, {"", "", 0}};
    for (const auto& c : cases) {
        const PGM_STRVAL a = make(c.a);
        const PGM_STRVAL b = make(c.b);
        // 7 is none of the possible results, so a comparison that wrote nothing would be noticed.
        int32_t result = 7;
        EXPECT_EQ(iktval_strcmp(&a, &b, &result), OK);
        EXPECT_EQ(result, c.result) << c.a << " " << c.b;
    }
}

TEST(LanguageValue, CharactersAsLiteralsWriteThem)
{
    // Control characters, 0x7F and 0x9B become a backslash with two hexadecimal digits, and quote
    // and backslash are doubled. 0xA0 and 0xE4 stay single bytes. The longest form has three
    // characters, so four bytes hold it with its end.
    const struct {
        unsigned char c;
        const char* text;
    } cases[] = {{0x9B, "\\9B"}, {0x0A, "\\0A"}, {0x7F, "\\7F"}, {'"', "\"\""}, {'\\', "\\\\"},
                 {'a', "a"},     {0xE4, "\xe4"}, {0xA0, "\xa0"}};
    for (const auto& c : cases) {
        char text[4];
        iktval_chartolit(c.c, text);
        EXPECT_STREQ(text, c.text) << static_cast<int>(c.c);
    }
}

TEST(LanguageValue, ArrayLayoutAndOffsets)
{
    const int32_t sizes[] = {3, 4};
    // The elements take 3 * 4 * 8 = 96 bytes, so the header in front of them has 16.
    EXPECT_EQ(iktval_arrsize(2, sizes, 8), 112);
    std::vector<int32_t> storage(112 / 4);
    PGM_ARRVAL* arr = reinterpret_cast<PGM_ARRVAL*>(storage.data());
    ASSERT_EQ(iktval_arrinit(arr, 2, sizes, 8), OK);
    // Indexes start at 1 and the last one runs fastest. Element {2, 1} follows one full row of 4,
    // so its offset is 16 + 4 * 8 = 48.
    const int32_t element[] = {2, 1};
    int64_t offset = 0;
    EXPECT_EQ(iktval_arroffset(arr, element, &offset), OK);
    EXPECT_EQ(offset, 48);
    const int32_t value = 0x12345678;
    // The four bytes go to offset 4 within the element, which is byte 52 of the block and thus
    // word 13 of the storage.
    EXPECT_EQ(iktval_setarrval(arr, element, 4, 4, &value), OK);
    EXPECT_EQ(storage[(48 + 4) / 4], value);
}

TEST(LanguageValue, ArrayChecksGiveTheirStatuses)
{
    const int32_t sizes[] = {3, 4};
    std::vector<int32_t> storage(28);
    PGM_ARRVAL* arr = reinterpret_cast<PGM_ARRVAL*>(storage.data());
    const int32_t zero[] = {0};
    const int32_t huge[] = {8388609};
    EXPECT_EQ(iktval_arrinit(arr, 4, sizes, 8), IKTVAL_TELL_ILLNDIM);
    EXPECT_EQ(iktval_arrinit(arr, 1, zero, 8), IKTVAL_TELL_ILLDIM);
    EXPECT_EQ(iktval_arrinit(arr, 1, huge, 8), IKTVAL_TELL_ILLDIM);
    // The element size 6 is not a whole number of 4-byte words. After these four refusals the
    // block must still not count as an array, which the next check confirms.
    EXPECT_EQ(iktval_arrinit(arr, 2, sizes, 6), IKTVAL_TELL_ILLARRSIZ);
    int32_t ndim = 0;
    EXPECT_EQ(iktval_getarrndim(arr, &ndim), IKTVAL_TELL_NOTARR);
    ASSERT_EQ(iktval_arrinit(arr, 2, sizes, 8), OK);
    const int32_t other[] = {3, 5};
    EXPECT_EQ(iktval_arrcompat(arr, 2, sizes, 4), IKTVAL_TELL_ILLARRSIZ);
    EXPECT_EQ(iktval_arrcompat(arr, 1, sizes, 8), IKTVAL_TELL_ILLNDIM);
    EXPECT_EQ(iktval_arrcompat(arr, 2, other, 8), IKTVAL_TELL_ILLDIM);
    EXPECT_EQ(iktval_arrcompat(arr, 2, sizes, 8), OK);
    // An index below 1 is wrong for any array, while 5 is only beyond this one's second dimension
    // of 4, so the two give different statuses.
    const int32_t below[] = {0, 1};
    const int32_t beyond[] = {1, 5};
    const int32_t inside[] = {3, 4};
    EXPECT_EQ(iktval_chkindex(arr, below), IKTVAL_TELL_ILLINDEX);
    EXPECT_EQ(iktval_chkindex(arr, beyond), IKTVAL_TELL_INDOUTARR);
    const int32_t value = 1;
    // With elements of 8 bytes, offset 8 is already outside the element. Offset 6 is inside it,
    // but 4 bytes from there would end at 10.
    EXPECT_EQ(iktval_setarrval(arr, inside, 0, 0, &value), IKTVAL_TELL_ILLSIZE);
    EXPECT_EQ(iktval_setarrval(arr, inside, 4, 8, &value), IKTVAL_TELL_ILLVALOFF);
    EXPECT_EQ(iktval_setarrval(arr, inside, 4, 6, &value), IKTVAL_TELL_ILLVALPART);
    int32_t dims[3] = {};
    int32_t elementSize = 0;
    EXPECT_EQ(iktval_getarrdim(arr, &ndim, dims), OK);
    EXPECT_EQ(ndim, 2);
    EXPECT_EQ(dims[1], 4);
    EXPECT_EQ(iktval_getarrelsize(arr, &elementSize), OK);
    EXPECT_EQ(elementSize, 8);
}

} // namespace
} // namespace vq7
