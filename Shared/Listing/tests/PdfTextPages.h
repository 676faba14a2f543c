#pragma once
// The pages of a printed PDF as pdftotext -layout lays them out, for the tests of every listing printer.

#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace listingtest {

// The printer's font draws "fi", "fl" and their kin as one glyph, which pdftotext gives back as a ligature
// character: a page naming a file in a folder such as /tmp/kelvane-test-Qxfiwo would not hold the name as written.
inline std::string withoutLigatures(std::string text)
{
    static const std::pair<const char*, const char*> ligatures[] = {
        {"\xEF\xAC\x80", "ff"}, {"\xEF\xAC\x81", "fi"}, {"\xEF\xAC\x82", "fl"}, {"\xEF\xAC\x83", "ffi"},
        {"\xEF\xAC\x84", "ffl"}, {"\xEF\xAC\x85", "st"}, {"\xEF\xAC\x86", "st"}};
    for (const auto& [ligature, letters] : ligatures)
        for (std::size_t at = text.find(ligature); at != std::string::npos; at = text.find(ligature, at))
            text.replace(at, 3, letters);
    return text;
}

// textFile: where pdftotext writes its text.
inline std::vector<std::string> pdfTextPages(const std::string& pdf, const std::string& textFile)
{
    EXPECT_EQ(testing_support::ChildProcess::run({"/usr/bin/pdftotext", "-layout", pdf, textFile}), 0);
    std::vector<std::string> pages{""};
    for (char character : withoutLigatures(testing_support::TemporaryFolder::read(textFile))) {
        if (character == '\f')
            pages.emplace_back();
        else
            pages.back() += character;
    }
    pages.pop_back();
    return pages;
}

} // namespace listingtest
