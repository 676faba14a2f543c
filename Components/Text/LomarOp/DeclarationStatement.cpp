/*
 * Reads the head of a data declaration and changes the position values assigned in it. ReadHead
 * finds the LOCAL mark, the storage word and the place of the type, and the accessors and the
 * filter check build on that. Mirror and Apply then walk the values through ChangeElements, which
 * finds each with ElementStart and writes it back into the text. Because the text changes
 * underneath, positions are looked up again for each element and views of the text must not
 * outlive a replacement.
 */
#include "Components/Text/LomarOp/DeclarationStatement.h"

#include "Components/Text/LomarOp/Filter.h"
#include "Components/Text/LomarOp/Operation.h"
#include "Components/Text/LomarOp/jointtarget.h"
#include "Components/Text/LomarOp/robtarget.h"
#include "Shared/ProgramText/AsciiText.h"

namespace lomarop {

namespace {

constexpr std::string_view kAssignment = ":=";

bool IsLocalWord(std::string_view word)
{
    return kvtext::AsciiText::EqualNoCase(word, "LOCAL");
}

// 0 VAR, 1 PERS, 2 CONST; -1 for another word.
int StorageOf(std::string_view word)
{
    if (kvtext::AsciiText::EqualNoCase(word, "VAR"))
        return 0;
    if (kvtext::AsciiText::EqualNoCase(word, "PERS"))
        return 1;
    if (kvtext::AsciiText::EqualNoCase(word, "CONST"))
        return 2;
    return -1;
}

// Covers the end of the text as well as the semicolon, so a declaration without one still ends.
bool IsEndOfDeclaration(std::string_view word)
{
    return word.empty() || word[0] == ';';
}

} // namespace

// Walks the words up to the first that is neither LOCAL nor a storage word and takes it as the
// type. "LOCAL PERS robtarget p10" gives a local declaration, storage 1 and the type at the third
// word. If the declaration ends first, no type position is set.
DeclarationStatement::Head DeclarationStatement::ReadHead() const
{
    Head head;
    std::size_t position = 0;
    for (int wordIndex = 0; position != StatementText::npos; ++wordIndex, position = Body().NextWord(position)) {
        const std::string_view word = Body().WordAt(position);
        if (wordIndex == 0)
            head.kind = IsLocalWord(word) ? kLocalDeclaration : kDeclaration;
        const int storage = StorageOf(word);
        // The storage word is looked for in one place only: second after LOCAL, otherwise first.
        // If the type stands there instead, the storage is -1.
        if (wordIndex == (head.kind == kLocalDeclaration ? 1 : 0))
            head.storage = storage;
        if (IsEndOfDeclaration(word))
            break;
        if (storage < 0 && !IsLocalWord(word)) {
            head.typeAt = position;
            break;
        }
    }
    return head;
}

int DeclarationStatement::IsLocal() const
{
    return ReadHead().kind;
}

int DeclarationStatement::StorageClass() const
{
    return ReadHead().storage;
}

std::string_view DeclarationStatement::DeclaredType() const
{
    return TypeAt(ReadHead().typeAt);
}

std::string_view DeclarationStatement::DeclaredName() const
{
    return NameAfter(ReadHead().typeAt);
}

std::string_view DeclarationStatement::TypeAt(std::size_t typeAt) const
{
    return typeAt == StatementText::npos ? std::string_view() : Body().WordAt(typeAt);
}

// The word after the type, found from the type's position: searching the text for the type's name
// would stop inside a storage word that contains it ("A" in "VAR A b").
std::string_view DeclarationStatement::NameAfter(std::size_t typeAt) const
{
    const std::size_t nameAt = typeAt == StatementText::npos ? StatementText::npos : Body().NextWord(typeAt);
    const std::string_view name = nameAt == StatementText::npos ? std::string_view() : Body().WordAt(nameAt);
    return IsEndOfDeclaration(name) ? std::string_view() : name;
}

// Counts the commas between the first braces: "{2,3}" gives 2. No brace, or a semicolon before the
// closing one, gives 0, which means a single value.
int DeclarationStatement::ArrayDimensions() const
{
    const std::size_t open = Text().find('{');
    if (open == std::string::npos)
        return 0;
    int dimensions = 1;
    for (std::size_t index = open + 1; index < Text().size(); ++index) {
        if (Text()[index] == '}')
            return dimensions;
        if (Text()[index] == ';')
            return 0;
        if (Text()[index] == ',')
            ++dimensions;
    }
    return dimensions;
}

// Finds the element by its number, counted from 1 across all dimensions. An element begins after a
// bracket that opens the innermost array level or after a comma on that level. With two
// dimensions, "[[a,b],[c,d]]" gives a, b, c, d as 1 to 4; the comma between the rows is at depth 1
// and does not count, nor do commas deeper inside a value.
std::size_t DeclarationStatement::ElementStart(int number, int dimensions) const
{
    const std::size_t assignment = Text().find(kAssignment);
    if (assignment == std::string::npos)
        return StatementText::npos;
    const std::size_t valueStart = assignment + kAssignment.size();
    if (dimensions == 0)
        return number == 1 ? Body().SkipBlanks(valueStart) : StatementText::npos;
    int depth = 0;
    int hits = 0;
    for (std::size_t index = valueStart; index < Text().size(); ++index) {
        const char character = Text()[index];
        if (character == ';')
            return StatementText::npos;
        bool hit = false;
        if (character == '[')
            hit = ++depth == dimensions;
        else if (character == ',')
            hit = depth == dimensions;
        else if (character == ']')
            --depth;
        if (hit && ++hits == number)
            return Body().SkipBlanks(index + 1);
    }
    return StatementText::npos;
}

// An element that does not read as the value has its closing bracket searched for, which tells whether any element
// follows; one that reads ends at the bracket that closes its value.
template <typename Value, typename Change>
void DeclarationStatement::ChangeElements(const Change& change)
{
    const int dimensions = ArrayDimensions();
    for (int number = 1;; ++number) {
        // Searched from the assignment each time, as an element written back may have changed in
        // length. The size check also catches npos, which ends the loop after the last element.
        const std::size_t start = ElementStart(number, dimensions);
        if (start >= Text().size() || Text()[start] != '[')
            return;
        Value value;
        const std::size_t length = value.ReadFrom(Text().substr(start));
        if (length == 0) {
            if (Body().MatchingBracket(start) == StatementText::npos)
                return;
            continue;
        }
        // A change that returns false leaves the element's text exactly as it was written, spacing
        // included.
        if (change(value))
            Body().ReplaceWith(StatementText::Range{start, start + length}, value);
    }
}

bool DeclarationStatement::Passes(const Filter& filter, const Head& head) const
{
    return filter.Passes(head.kind, head.storage, TypeAt(head.typeAt), NameAfter(head.typeAt));
}

void DeclarationStatement::Mirror(const MirrorRun& run)
{
    // One head serves both the filter and the type, so the words are not read a second time.
    const Head head = ReadHead();
    if (!Passes(run.filter, head))
        return;
    // Decided before any element changes, as the type is a view of the text.
    const std::string_view type = TypeAt(head.typeAt);
    const bool robtargets = kvtext::AsciiText::EqualNoCase(type, "robtarget");
    const bool jointtargets = kvtext::AsciiText::EqualNoCase(type, "jointtarget");
    if (robtargets) {
        ChangeElements<robtarget>([&](robtarget& target) {
            target.Mirror(run.plane, run.offset, run.settings);
            return true;
        });
    } else if (jointtargets) {
        // Joint values are mirrored by the settings alone; plane and offset apply to robtargets
        // only.
        ChangeElements<jointtarget>([&](jointtarget& target) {
            target.Mirror(run.settings);
            return true;
        });
    }
}

void DeclarationStatement::Apply(const Operation& operation, const Filter& filter)
{
    const Head head = ReadHead();
    if (!Passes(filter, head) || !kvtext::AsciiText::EqualNoCase(TypeAt(head.typeAt), "robtarget"))
        return;
    ChangeElements<robtarget>([&](robtarget& target) {
        // A target that the operation cannot change keeps its text and is marked; the elements
        // after it are still tried.
        if (operation.ApplyTo(target))
            return true;
        MarkUnchangedValue();
        return false;
    });
}

} // namespace lomarop
