/*
 * Turns the first word of a statement into its kind, and a kind into an object of the class that
 * handles it. The look-up goes through a table of buckets, built from kKeywords on first use, so
 * that a word is compared only with keywords of its own first letter and length. Two further
 * switches sort the kinds by whether LOCAL may precede them and whether they are value-changing
 * instructions. A new kind falls to the default of each switch until it is listed there: not
 * local, not changing values, and made as a plain Statement.
 */
#include "Components/Text/LomarOp/StatementFactory.h"

#include "Components/Text/LomarOp/CircleMoveStatement.h"
#include "Components/Text/LomarOp/DeclarationStatement.h"
#include "Components/Text/LomarOp/IfStatement.h"
#include "Components/Text/LomarOp/MoveAbsJStatement.h"
#include "Components/Text/LomarOp/PaintLStatement.h"
#include "Components/Text/LomarOp/SetBrushStatement.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace lomarop {

namespace {

struct Keyword {
    std::string_view word;
    StatementKind kind;
};

// The kind decides how far the reader goes on after the word. Keyword ends with the word itself,
// while DEFAULT shares Case because both run up to a ":". ENDRECORD has no entry, since the Record
// statement reads through it.
constexpr Keyword kKeywords[] = {
    {"MODULE", StatementKind::Module},         {"ENDMODULE", StatementKind::Keyword},
    {"BACKWARD", StatementKind::Keyword},      {"ERROR", StatementKind::Keyword},
    {"ENDPROC", StatementKind::Keyword},       {"ENDFUNC", StatementKind::Keyword},
    {"ENDTRAP", StatementKind::Keyword},       {"ENDFOR", StatementKind::Keyword},
    {"ELSE", StatementKind::Keyword},          {"ENDIF", StatementKind::Keyword},
    {"ENDTEST", StatementKind::Keyword},       {"ENDWHILE", StatementKind::Keyword},
    {"RECORD", StatementKind::Record},         {"VAR", StatementKind::Declaration},
    {"PERS", StatementKind::Declaration},      {"CONST", StatementKind::Declaration},
    {"PROC", StatementKind::Proc},             {"FUNC", StatementKind::Func},
    {"TRAP", StatementKind::Trap},             {"FOR", StatementKind::For},
    {"WHILE", StatementKind::While},           {"IF", StatementKind::If},
    {"ELSEIF", StatementKind::ElseIf},         {"TEST", StatementKind::Test},
    {"CASE", StatementKind::Case},             {"DEFAULT", StatementKind::Case},
    {"MoveL", StatementKind::Move},            {"MoveJ", StatementKind::Move},
    {"MoveJDO", StatementKind::Move},          {"MoveLDO", StatementKind::Move},
    {"MoveJSync", StatementKind::Move},        {"MoveLSync", StatementKind::Move},
    {"TriggJ", StatementKind::Move},           {"TriggL", StatementKind::Move},
    {"MoveC", StatementKind::CircleMove},      {"PaintC", StatementKind::CircleMove},
    {"MoveCSync", StatementKind::CircleMove},  {"MoveCDO", StatementKind::CircleMove},
    {"TriggC", StatementKind::CircleMove},     {"MoveAbsJ", StatementKind::MoveAbsJ},
    {"PaintL", StatementKind::PaintL},         {"PaintLCSync", StatementKind::PaintL},
    {"SetBrush", StatementKind::SetBrush},
};

constexpr std::size_t kLetterCount = 26;

// Worked out from the table, so a longer keyword widens the buckets by itself. It is 11 at
// present, from PaintLCSync, which makes 26 * 12 = 312 buckets.
constexpr std::size_t kLongestKeyword = [] {
    std::size_t longest = 0;
    for (const Keyword& keyword : kKeywords)
        longest = std::max(longest, keyword.word.size());
    return longest;
}();

// The keywords by their first letter in upper case and their length: a look-up, made for nearly every statement,
// compares the word with one or two of them at most.
constexpr std::size_t kBucketCount = kLetterCount * (kLongestKeyword + 1);

// Needs an ASCII letter and a length of at most kLongestKeyword. "IF" gives 8 * 12 + 2 = 98; a
// length of 12 under A would land in the first bucket of B.
std::size_t BucketOf(char firstLetter, std::size_t length)
{
    return static_cast<std::size_t>(kvtext::AsciiText::Upper(firstLetter) - 'A') * (kLongestKeyword + 1) + length;
}

// Owns its word, because the upper-case spelling exists nowhere in kKeywords for a mixed-case
// entry such as MoveL.
struct UpperKeyword {
    std::string word;
    StatementKind kind;
};

const std::array<std::vector<UpperKeyword>, kBucketCount>& KeywordsByFirstLetterAndLength()
{
    // A local static is built once, at the first call, even when several threads make that call
    // together.
    static const auto table = [] {
        std::array<std::vector<UpperKeyword>, kBucketCount> buckets;
        for (const Keyword& keyword : kKeywords)
            buckets[BucketOf(keyword.word[0], keyword.word.size())].push_back(
                {kvtext::AsciiText::Upper(keyword.word), keyword.kind});
        return buckets;
    }();
    return table;
}

// The keyword is held in upper case, so only the word's letters need raising.
bool IsKeyword(std::string_view upperKeyword, std::string_view word)
{
    // No length is compared here: both words must be equally long, which holds for words from the
    // same bucket.
    for (std::size_t index = 0; index < word.size(); ++index)
        if (kvtext::AsciiText::Upper(word[index]) != upperKeyword[index])
            return false;
    return true;
}

} // namespace

std::optional<StatementKind> StatementFactory::KindOfKeyword(std::string_view word)
{
    // These checks keep BucketOf inside the table, whose last index is 25 * 12 + 11 = 311. They
    // also turn away words that no keyword could match.
    if (word.empty() || word.size() > kLongestKeyword || !kvtext::AsciiText::IsLetter(word[0]))
        return std::nullopt;
    for (const UpperKeyword& keyword : KeywordsByFirstLetterAndLength()[BucketOf(word[0], word.size())])
        if (IsKeyword(keyword.word, word))
            return keyword.kind;
    // The bucket was empty or held only other words, so the word is an ordinary identifier to the
    // table.
    return std::nullopt;
}

// Declaration stands for VAR, PERS and CONST alike, so LOCAL is accepted before all three.
bool StatementFactory::MayBeLocal(StatementKind kind)
{
    switch (kind) {
    case StatementKind::Record:
    case StatementKind::Declaration:
    case StatementKind::Proc:
    case StatementKind::Func:
    case StatementKind::Trap:
        return true;
    default:
        return false;
    }
}

// Declaration and If are not counted here, although Create gives them classes of their own.
bool StatementFactory::ChangesValues(StatementKind kind)
{
    switch (kind) {
    case StatementKind::Move:
    case StatementKind::CircleMove:
    case StatementKind::MoveAbsJ:
    case StatementKind::PaintL:
    case StatementKind::SetBrush:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<Statement> StatementFactory::Create(StatementKind kind, std::string_view text)
{
    switch (kind) {
    case StatementKind::Declaration:
        return std::make_unique<DeclarationStatement>(text);
    case StatementKind::If:
        return std::make_unique<IfStatement>(text);
    case StatementKind::Move:
        return std::make_unique<MoveStatement>(kind, text);
    case StatementKind::CircleMove:
        return std::make_unique<CircleMoveStatement>(text);
    case StatementKind::MoveAbsJ:
        return std::make_unique<MoveAbsJStatement>(text);
    case StatementKind::PaintL:
        return std::make_unique<PaintLStatement>(text);
    case StatementKind::SetBrush:
        return std::make_unique<SetBrushStatement>(text);
    // The remaining kinds differ only in how they are read; the plain class keeps the kind for the
    // reader, and its Mirror and Apply do nothing.
    default:
        return std::make_unique<Statement>(kind, text);
    }
}

} // namespace lomarop
