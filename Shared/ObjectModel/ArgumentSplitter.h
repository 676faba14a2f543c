#pragma once
// Cuts an instruction line into its first word, its positional arguments (separated by commas) and its
// switches ("\Conc", "\V:=1000"). The list ends at ";", at the end of the line, or at anything the reader
// does not expect (a blank after a comma, "(", "!", an ill-formed switch).

#include <string>
#include <string_view>
#include <vector>

namespace kvshared {

struct SplitArguments {
    std::u16string instruction;
    std::vector<std::u16string> arguments;
    std::vector<std::u16string> switches;
    // One entry per switch, empty for a switch written without ":=".
    std::vector<std::u16string> switchValues;
    // For each switch, the number of positional arguments before it.
    std::vector<std::size_t> switchSlots;
    // Where the argument list ended: on the ';', or on what stopped the reader.
    std::size_t end = 0;
    // The last word opened a double quote or a square bracket it never closed, and so ran to the end of the
    // line, the ';' and any comment taken in as its text. An instruction that writes back what it read refuses
    // such a line: the ';' it writes would land inside the word, and the line would grow by one at every rewrite.
    bool lastWordUnclosed = false;
};

class ArgumentSplitter {
public:
    enum ArgumentKind { endOfList = 0, positional = 1, switchWithValue = 2, switchWithoutValue = 3 };

    // False, leaving the result as it was, for a line without a first word.
    static bool SplitInstructionArguments(std::u16string_view line, SplitArguments& result);

    static ArgumentKind GetNextArgument(std::u16string_view line, std::size_t& position, std::u16string& name,
                                        std::u16string& value);
    // Moves over blanks and tabs; true while at least two characters remain.
    static bool SkipBlanks(std::u16string_view line, std::size_t& position);
    // The word starting exactly at position, up to a blank, tab, '!', '(', ',', ';', '\' or ':' outside
    // square brackets and double quotes; the delimiter is not consumed. True when the word is not empty.
    static bool GetNextWord(std::u16string_view line, std::size_t& position, std::u16string& word);
};

} // namespace kvshared
