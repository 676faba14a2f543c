// A configured signal is found by the name a colour-change program writes, in any case of its ASCII letters
// and in no other: the control that reads the program matches it the same way.

#include "Components/Process/TorvoColorChangeConfig/SignalList.h"

#include <gtest/gtest.h>

namespace colorchangeconfigtest {

namespace {

using torvocolorchangeconfig::SignalList;

TEST(SignalList, FindsSignalsByTheirProgramNames)
{
    const struct {
        const char* label;
        std::u16string stored;
        std::u16string sought;
        bool found;
    } cases[] = {
        {"same spelling", u"doPaint_1", u"doPaint_1", true},
        {"ascii letters in another case", u"doPaint_1", u"DOPAINT_1", true},
        {"umlaut in another case", u"doD\u00e4mpfer", u"DOD\u00c4MPFER", false},
        {"umlaut in the same case", u"doD\u00e4mpfer", u"DOD\u00e4MPFER", true},
        {"y with diaeresis", u"do\u00ff", u"DO\u0178", false},
        {"sharp s", u"do\u00df", u"DO\u1e9e", false},
        {"micro sign", u"do\u00b5", u"DO\u039c", false},
        {"dotless i", u"do\u0131", u"DOI", false},
        {"longer name", u"doPaint", u"doPaint_1", false},
    };
    for (const auto& testCase : cases) {
        SignalList signalList;
        signalList.append({u"other", u"DO", u"", u""});
        signalList.append({testCase.stored, u"DO", u"", u""});
        EXPECT_EQ(signalList.find(testCase.sought), testCase.found ? 1 : -1) << testCase.label;
    }
}

// The name still finds its signal after the list was reordered or shortened in the dialog, and of two signals of
// one name the first.
TEST(SignalList, FindsTheFirstOfANameAfterSwapsAndRemovals)
{
    SignalList signalList;
    for (const char16_t* name : {u"doA", u"doB", u"DOA", u"doC"})
        signalList.append({name, u"DO", u"", u""});
    EXPECT_EQ(signalList.find(u"doa"), 0);
    signalList.swap(0, 3);
    EXPECT_EQ(signalList.find(u"doC"), 0);
    EXPECT_EQ(signalList.find(u"doA"), 2);
    signalList.remove(2);
    EXPECT_EQ(signalList.find(u"doA"), 2);
    EXPECT_EQ(signalList.find(u"doB"), 1);
    signalList.remove(2);
    EXPECT_EQ(signalList.find(u"doA"), -1);
    signalList.clear();
    EXPECT_EQ(signalList.find(u"doB"), -1);
    signalList.append({u"doB", u"DO", u"", u""});
    EXPECT_EQ(signalList.find(u"DOB"), 0);
}

} // namespace

} // namespace colorchangeconfigtest
