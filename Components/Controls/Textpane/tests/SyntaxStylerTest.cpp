// Word lists colour program words typed in any case of their ASCII letters, and in no other case, whatever
// locale the process runs in: a locale's toupper leaves 'i' alone in Turkish and folds 8-bit letters in the
// Latin-1 locales.

#include "Components/Controls/Textpane/SyntaxStyler.h"
#include "Components/Controls/Textpane/TextpaneInterfaces.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <clocale>
#include <string>

#include <gtest/gtest.h>

namespace {

using textpane::SyntaxStyler;

class RestoredLocale {
public:
    RestoredLocale() : m_previous(std::setlocale(LC_ALL, nullptr)) {}
    ~RestoredLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    RestoredLocale(const RestoredLocale&) = delete;
    RestoredLocale& operator=(const RestoredLocale&) = delete;

private:
    std::string m_previous;
};

// Each locale the machine has is tried; the lists are read in it, as a control does after the program set it.
TEST(SyntaxStyler, IgnoringCaseFoldsOnlyAsciiLettersInEveryLocale)
{
    const testing_support::TemporaryFolder folder;
    const std::filesystem::path words = folder.write("words.rw", "IF\r\nd\xe4mpfer\r\n");
    const char keyword = static_cast<char>(TextpaneLib::syntax::reservedWords);
    const char plain = static_cast<char>(SyntaxStyler::defaultStyle);
    const struct {
        const char* word;
        char style;
    } cases[] = {
        {"if", keyword},       {"If", keyword},       {"D\xe4MPFER", keyword},
        {"D\xc4MPFER", plain}, {"\xdd" "f", plain},   {"d\xe4mpfe", plain},
    };
    const RestoredLocale restored;
    for (const char* locale : {"C", "de_DE.UTF-8", "de_DE.ISO-8859-1", "tr_TR.UTF-8", "tr_TR.ISO-8859-9"}) {
        if (!std::setlocale(LC_ALL, locale))
            continue;
        SyntaxStyler styler;
        ASSERT_TRUE(styler.loadWords(0, words));
        styler.setIgnoreCase(true);
        for (const auto& testCase : cases) {
            const std::string word = testCase.word;
            EXPECT_EQ(styler.stylesOf(word), std::string(word.size(), testCase.style)) << locale << ": " << word;
        }
    }
}

} // namespace
