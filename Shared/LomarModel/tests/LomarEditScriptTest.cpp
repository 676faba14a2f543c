/*
 * Makes long runs of random edits on a parsed program and, after each one, compares the model kept
 * up to date with one parsed anew from the same text. EditScript picks an edit and passes it to
 * the host, which changes both the text and the model. FreshDump then parses the host's current
 * lines in a second host, and the two dumps must be equal. Edits pile up within a fixture, so the
 * text drifts ever further from the file it began as.
 */
#include "Shared/LomarModel/tests/LomarTestPrograms.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include <random>
#include <sstream>
#include <string_view>

#include <gtest/gtest.h>

using namespace kelvane;
using model_testing::DumpProgram;
using model_testing::ModelTextHost;

namespace {

std::string FreshDump(const std::vector<std::string>& lines)
{
    ModelTextHost fresh(lines);
    fresh.ParseAll(HintOrigin::text);
    return DumpProgram(fresh.GetProgram());
}

// Lines that open, close or break blocks, besides those of the fixture itself.
const std::vector<std::string> kBlockLines = {
    "MODULE ENDMODULE", "ENDMODULE", "MODULE x", "  PROC p()", "  ENDPROC", "  FUNC num f()", "  ENDFUNC",
    "  TRAP t", "  ENDTRAP", "", "  ! ENDPROC", "    MoveL p10,v500,z10,tool0;"};
// Characters that turn keywords on and off, and a byte past ASCII.
constexpr std::string_view kTypedCharacters = " !;(EMODULPRCNFT\xE4";

// Random edits of lines and of characters, each told to the model the way the text view tells it.
class EditScript {
public:
    // Host and pool are held by reference and must outlive the script. The same seed, pool and
    // starting text give the same edits again, so a failing step can be repeated.
    EditScript(ModelTextHost& host, const std::vector<std::string>& pool, unsigned seed)
        : m_host(host), m_pool(pool), m_random(seed)
    {
    }

    // The edit made, for the failure message.
    std::string Step()
    {
        const int size = static_cast<int>(m_host.GetLines().size());
        std::ostringstream what;
        // An empty text allows only an insertion, since the other kinds need a line to act on.
        // Otherwise 0, 1 and 2 pick the whole-line edits and 3 to 5 fall to the default, which
        // makes half of the draws character edits.
        switch (size == 0 ? 0 : Below(6)) {
        case 0: {
            // The extra one allows an insertion behind the last line.
            const int at = Below(size + 1);
            std::vector<std::string> lines(static_cast<std::size_t>(1 + Below(2)));
            for (std::string& line : lines)
                line = PoolLine();
            what << "insert " << lines.size() << " at " << at;
            m_host.InsertLines(at, lines);
            break;
        }
        case 1: {
            const int at = Below(size);
            const int count = std::min(size - at, 1 + Below(3));
            what << "remove " << count << " at " << at;
            m_host.RemoveLines(at, count);
            break;
        }
        case 2: {
            const int at = Below(size);
            what << "replace line " << at;
            m_host.ChangeLine(at, PoolLine());
            break;
        }
        default: {
            const int at = Below(size);
            // A copy, because the host must learn of the new text through ChangeLine and not find
            // its own line already altered.
            std::string text = m_host.GetLines()[static_cast<std::size_t>(at)];
            const auto column = static_cast<std::size_t>(Below(static_cast<int>(text.size()) + 1));
            const char typed = kTypedCharacters[static_cast<std::size_t>(Below(static_cast<int>(kTypedCharacters.size())))];
            // At the end of a line, or in an empty one, there is no character to erase or replace,
            // so only an insertion is possible.
            const int kind = column == text.size() ? 0 : Below(3);
            if (kind == 0)
                text.insert(column, 1, typed);
            else if (kind == 1)
                text.erase(column, 1);
            else
                text[column] = typed;
            what << "character edit " << kind << " of line " << at << " at " << column;
            m_host.ChangeLine(at, text);
            break;
        }
        }
        return what.str();
    }

private:
    // The bound must be above zero, as it is the divisor. A plain remainder gives the same numbers
    // with every standard library, which std::uniform_int_distribution does not promise.
    int Below(int bound) { return static_cast<int>(m_random() % static_cast<unsigned>(bound)); }
    const std::string& PoolLine() { return m_pool[static_cast<std::size_t>(Below(static_cast<int>(m_pool.size())))]; }

    ModelTextHost& m_host;
    const std::vector<std::string>& m_pool;
    std::mt19937 m_random;
};

} // namespace

// Whatever the edits, the model kept in step with the text is the model a parse of the whole text builds.
TEST(LomarEditScript, RandomEditsLeaveTheModelAFreshParseBuilds)
{
    constexpr int kSteps = 2000;
    for (const char* fixture : {"several_modules.prg", "all_instructions.prg", "paint_path.prg"}) {
        const std::vector<std::string> text = model_testing::ReadDataLines(fixture);
        std::vector<std::string> pool = text;
        // Adding the block lines to the fixture's own makes it more frequent that an edit opens,
        // ends or breaks a module or routine.
        pool.insert(pool.end(), kBlockLines.begin(), kBlockLines.end());
        ModelTextHost host(text);
        host.ParseAll(HintOrigin::text);
        EditScript script(host, pool, 1);
        for (int step = 0; step < kSteps; ++step) {
            const std::string what = script.Step();
            // Stops at the first difference, since every later step would build on a model that is
            // already wrong. The message names the fixture, the step and the edit.
            ASSERT_EQ(DumpProgram(host.GetProgram()), FreshDump(host.GetLines()))
                << fixture << " step " << step << ": " << what;
        }
    }
}
