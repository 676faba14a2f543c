#pragma once
// The text's writes that follow the model during one command (from the outermost begin of its undo group to its
// end). A write the text refuses part way is kept until the command ends: the writes it took are then taken back
// together, so that the text, the file it saves and the model read from it stay as they were, and the user is told
// once.

#include "Platform/Com/ComError.h"

#include <optional>

namespace kelvane {

class CommandTextEdits {
public:
    // What the command's writes came to, at its outermost end.
    struct Outcome {
        bool wrote = false;
        // The first write the text refused.
        std::optional<com::ComError> refusal;
    };

    void Begin() { ++m_depth; }
    // The outcome at the outermost end; nothing at an inner one.
    std::optional<Outcome> End();
    void CountWrite();
    // Keeps the command's first refusal; false outside a command, where nothing can be taken back.
    bool Refuse(const com::ComError& error);

private:
    int m_depth = 0;
    Outcome m_outcome;
};

} // namespace kelvane
