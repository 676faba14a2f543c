#pragma once
// The language of program text in the text control: "!" starts a comment, strings are in double quotes,
// words match without regard to case, and the four word lists of the colouring come from the editor's folder
// below the common program files folder (here the program folder).

#include <filesystem>

namespace kelvane {

class CTextpane3;

class TextLanguageSetup {
public:
    // Throws com::ComError when the control fails a step; a word list that cannot be read stops the rest.
    static void Apply(CTextpane3& textpane, bool loadWordLists);
    static std::filesystem::path WordListFolder();
};

} // namespace kelvane
