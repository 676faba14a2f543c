/*
 * Rebuilds an instruction line so that it keeps the optional arguments its class has no field for.
 * Restore walks the optional arguments in their stored order and inserts each one that is not
 * modelled into the growing line. For every insertion the line is split again into pieces, because
 * the one before has shifted the offsets. The place is chosen by slot, the number of positional
 * arguments that stand before the optional one, and by the modelled argument that followed it.
 */
#include "Shared/LomarModel/LomarArgumentPlacement.h"

#include "Shared/LomarModel/CLomarParameters.h"
#include "Shared/ProgramText/AsciiText.h"

#include <vector>

namespace kelvane {

namespace {

// One argument of a formatted line: where it begins and ends, and for an optional argument its name
// and how many positional arguments precede it.
struct ArgumentPiece {
    bool optional = false;
    std::string name;
    int slot = 0;
    int positionalIndex = -1;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The line has to begin with its keyword: the first blank or tab counts as the keyword's end. A
// line without arguments gives its own length.
std::size_t ArgumentStart(const std::string& formatted)
{
    const std::size_t keywordEnd = formatted.find_first_of(" \t");
    if (keywordEnd == std::string::npos)
        return formatted.size();
    const std::size_t arguments = formatted.find_first_not_of(" \t", keywordEnd);
    return arguments == std::string::npos ? formatted.size() : arguments;
}

// Splits the arguments at commas and backslashes outside brackets and strings, so [1,2,3] or "a,b"
// stays one piece. It keeps a reference to the text, which must not change during the scan, and is
// meant for one Scan, since the pieces and the count add up in members.
class PieceScanner {
public:
    explicit PieceScanner(const std::string& text) : m_text(text) {}

    std::vector<ArgumentPiece> Scan(std::size_t start)
    {
        int depth = 0;
        bool inString = false;
        for (std::size_t index = start; index < m_text.size(); ++index) {
            const char character = m_text[index];
            if (inString || character == '"') {
                inString = character == '"' ? !inString : inString;
                if (!m_open)
                    Open(false, index);
                continue;
            }
            if (character == ',' && depth <= 0) {
                Close(index);
            } else if (character == '\\' && depth <= 0) {
                Close(index);
                Open(true, index);
            } else if (character == ':' && depth <= 0 && m_open && m_current.optional && m_current.name.empty()) {
                // The name ends at the colon of := and leaves out the backslash at begin. Later
                // colons belong to the value, as the name is then no longer empty.
                m_current.name = m_text.substr(m_current.begin + 1, index - m_current.begin - 1);
            } else {
                if (!m_open)
                    Open(false, index);
                depth += character == '[' || character == '(' ? 1 : character == ']' || character == ')' ? -1 : 0;
            }
        }
        Close(m_text.size());
        return m_pieces;
    }

private:
    void Open(bool optional, std::size_t begin)
    {
        // The count rises only when a positional piece closes, so it is the index of the piece
        // opened now. In p1,v10\ID:=id1 the optional argument gets slot 2 and v10 has index 1.
        m_current = ArgumentPiece{optional, {}, m_positionalCount, optional ? -1 : m_positionalCount, begin, begin};
        m_open = true;
    }

    void Close(std::size_t end)
    {
        if (!m_open)
            return;
        m_current.end = end;
        // A switch such as \Conc has no colon, so its name runs to the end of the piece.
        if (m_current.optional && m_current.name.empty())
            m_current.name = m_text.substr(m_current.begin + 1, end - m_current.begin - 1);
        if (!m_current.optional)
            ++m_positionalCount;
        m_pieces.push_back(m_current);
        m_open = false;
    }

    const std::string& m_text;
    std::vector<ArgumentPiece> m_pieces;
    ArgumentPiece m_current;
    bool m_open = false;
    int m_positionalCount = 0;
};

// An empty value stands for a switch and is written without :=.
std::string ArgumentText(const CLomarParameters& parameters, int index)
{
    const std::string value = parameters.GetOptionalValue(index);
    return "\\" + parameters.GetOptionalName(index) + (value.empty() ? "" : ":=" + value);
}

// The name of the first modelled argument that followed the given one in its slot, or "".
std::string NextModelledName(const CLomarParameters& parameters, int index,
                             const LomarArgumentPlacement::ModelledName& isModelled)
{
    for (int later = index + 1; later < parameters.GetOptionalCount(); ++later)
        if (parameters.GetOptionalSlot(later) == parameters.GetOptionalSlot(index)
            && isModelled(parameters.GetOptionalName(later)))
            return parameters.GetOptionalName(later);
    return {};
}

// Inserts one argument at the best place the line still offers. With slot 2, \ID:=id1 turns MoveL
// p1,v10,z5 into MoveL p1,v10\ID:=id1,z5. Each path inserts once, because the offsets in the
// pieces no longer fit afterwards.
void Insert(std::string& line, const std::string& argument, int slot, const std::string& nextModelled)
{
    const std::size_t argumentStart = ArgumentStart(line);
    const std::vector<ArgumentPiece> pieces = PieceScanner(line).Scan(argumentStart);
    const ArgumentPiece* lastOfSlot = nullptr;
    const ArgumentPiece* positionalBefore = nullptr;
    bool anyPositional = false;
    for (const ArgumentPiece& piece : pieces) {
        if (piece.optional && piece.slot == slot) {
            // The modelled neighbour may be missing from the new line when its field was emptied;
            // the search then falls back to the end of the slot.
            if (!nextModelled.empty() && kvtext::AsciiText::EqualNoCase(piece.name, nextModelled)) {
                line.insert(piece.begin, argument);
                return;
            }
            lastOfSlot = &piece;
        }
        if (!piece.optional) {
            anyPositional = true;
            if (piece.positionalIndex == slot - 1)
                positionalBefore = &piece;
        }
    }
    // Going behind the last piece of the slot keeps several restored arguments in their old order.
    // In slot 0 no positional argument precedes, so a comma must part the argument from the first
    // one: MoveL p1 becomes MoveL \Conc,p1. If the line now has too few positional arguments, the
    // argument goes to the end.
    if (lastOfSlot != nullptr)
        line.insert(lastOfSlot->end, argument);
    else if (positionalBefore != nullptr)
        line.insert(positionalBefore->end, argument);
    else if (slot == 0 && anyPositional)
        line.insert(argumentStart, argument + ",");
    else if (argumentStart == line.size() && line.find_first_of(" \t") == std::string::npos)
        line += " " + argument;
    else
        line += argument;
}

} // namespace

std::string LomarArgumentPlacement::Restore(const std::string& formatted, const CLomarParameters& parameters,
                                            const ModelledName& isModelled)
{
    std::string line = formatted;
    for (int index = 0; index < parameters.GetOptionalCount(); ++index) {
        if (isModelled(parameters.GetOptionalName(index)))
            continue;
        Insert(line, ArgumentText(parameters, index), parameters.GetOptionalSlot(index),
               NextModelledName(parameters, index, isModelled));
    }
    return line;
}

} // namespace kelvane
