#include "ModelText.h"
#include "VectorLineSource.h"

#include <random>
#include <sstream>
#include <string_view>

#include <gtest/gtest.h>

namespace kvcolourchange_testing {
namespace {

std::string freshParse(const std::vector<std::u16string>& lines)
{
    VectorLineSource fresh(lines);
    fresh.ParseAll(0);
    return DescribeModel(fresh.GetProgram());
}

// Lines that open, close or break blocks, besides those of the fixture itself.
const std::vector<std::u16string> blockLines = {
    u"MODULE ENDMODULE", u"ENDMODULE", u"MODULE x", u"  PROC p()", u"  ENDPROC", u"  FUNC num f()", u"  ENDFUNC",
    u"  TRAP t", u"  ENDTRAP", u"", u"  ! ENDPROC", u"\u00e4\u00df ENDPROC", u"    SetTMSignal \"doZ\",1,0.5;"};
// Characters that turn keywords on and off, and some past ASCII.
constexpr std::u16string_view typedCharacters = u" !;\"(EMODULPRCNFT\u00e4\u0130\u017f";

// Random edits of lines and of characters, each told to the model the way the colour-change control tells it.
class EditScript {
public:
    EditScript(VectorLineSource& host, const std::vector<std::u16string>& pool, unsigned seed)
        : m_host(host), m_pool(pool), m_random(seed)
    {
    }

    // The edit made, for the failure message.
    std::string step()
    {
        const int size = static_cast<int>(m_host.lines().size());
        std::ostringstream what;
        const int kind = size == 0 ? 0 : below(6);
        if (kind == 0) {
            const int at = below(size + 1);
            what << "insert at " << at;
            m_host.insertLine(at, poolLine());
        } else if (kind == 1) {
            const int at = below(size);
            what << "delete line " << at;
            m_host.deleteLine(at);
        } else if (kind == 2) {
            const int at = below(size);
            what << "replace line " << at;
            m_host.changeLine(at, poolLine());
        } else {
            const int at = below(size);
            std::u16string text = m_host.lines()[static_cast<std::size_t>(at)];
            const auto column = static_cast<std::size_t>(below(static_cast<int>(text.size()) + 1));
            const char16_t typed = typedCharacters[static_cast<std::size_t>(below(static_cast<int>(typedCharacters.size())))];
            const int change = column == text.size() ? 0 : below(3);
            if (change == 0)
                text.insert(column, 1, typed);
            else if (change == 1)
                text.erase(column, 1);
            else
                text[column] = typed;
            what << "character edit " << change << " of line " << at << " at " << column;
            m_host.changeLine(at, text);
        }
        return what.str();
    }

private:
    int below(int bound) { return static_cast<int>(m_random() % static_cast<unsigned>(bound)); }
    const std::u16string& poolLine() { return m_pool[static_cast<std::size_t>(below(static_cast<int>(m_pool.size())))]; }

    VectorLineSource& m_host;
    const std::vector<std::u16string>& m_pool;
    std::mt19937 m_random;
};

const std::vector<std::u16string> twoModules = {
    u"MODULE a", u"  PROC main()", u"    SetTMSignal \"doA\",1,1;", u"  ENDPROC", u"ENDMODULE",
    u"MODULE b", u"  TRAP t",      u"    SetTMSignal \"doB\",0,2;", u"  ENDTRAP", u"ENDMODULE",
};

// Whatever the edits, the model kept in step with the text is the model a parse of the whole text builds.
TEST(EditScript, RandomEditsLeaveTheModelOfAFreshParse)
{
    constexpr int steps = 2000;
    for (const std::vector<std::u16string>& text : {ReadFixture("error_handler_in_other_routine.prg"), twoModules}) {
        std::vector<std::u16string> pool = text;
        pool.insert(pool.end(), blockLines.begin(), blockLines.end());
        VectorLineSource host(text);
        host.ParseAll(0);
        EditScript script(host, pool, 1);
        for (int step = 0; step < steps; ++step) {
            const std::string what = script.step();
            ASSERT_EQ(DescribeModel(host.GetProgram()), freshParse(host.lines())) << "step " << step << ": " << what;
        }
    }
}

} // namespace
} // namespace kvcolourchange_testing
