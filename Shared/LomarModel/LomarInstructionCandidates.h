#pragma once
// The model's own instruction classes as candidates of the parser's item factory, by the first
// letter of a line and in the order they are offered the line.

namespace kelvane {

class CLomarParser;

class LomarInstructionCandidates {
public:
    static void AddTo(CLomarParser& parser);
};

} // namespace kelvane
