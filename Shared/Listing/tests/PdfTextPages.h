#pragma once
// The pages of a printed PDF as pdftotext -layout lays them out, for the tests of every listing printer.

#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listingtest {

// textFile: where pdftotext writes its text.
inline std::vector<std::string> pdfTextPages(const std::string& pdf, const std::string& textFile)
{
    EXPECT_EQ(testing_support::ChildProcess::run({"/usr/bin/pdftotext", "-layout", pdf, textFile}), 0);
    std::vector<std::string> pages{""};
    for (char character : testing_support::TemporaryFolder::read(textFile)) {
        if (character == '\f')
            pages.emplace_back();
        else
            pages.back() += character;
    }
    pages.pop_back();
    return pages;
}

} // namespace listingtest
