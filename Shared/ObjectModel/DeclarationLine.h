#pragma once
// The parts of one data declaration line: [LOCAL] VAR|PERS|CONST type name[{dimension}] [:= value] ;

#include <string>

namespace kvshared {

struct DeclarationLine {
    int local = 0;
    // The storage keyword and the type word as written.
    std::u16string storageClass;
    std::u16string typeWord;
    std::u16string name;
    std::u16string valueText;
    int dimension = 0;

    // False, leaving the declaration as it was, for a line that is no declaration.
    bool parse(std::u16string_view line);

    // Moves over blanks and tabs; true while at least two characters remain.
    static bool SkipBlanks(std::u16string_view line, std::size_t& position);
    // The word from position up to a blank, tab, ':', ';' or '=' outside square brackets; the position
    // ends after the blanks, tabs, ':' and '=' that follow it (a ';' stays).
    static std::u16string GetNextDeclarationWord(std::u16string_view line, std::size_t& position);

private:
    // Cuts "{n}" off the name into the dimension; false for braces that do not close at the end.
    static bool splitDimension(std::u16string& name, int& dimension);
};

} // namespace kvshared
