#pragma once
// One piece of a program file as the parser cut it: blanks, a comment, a header, a keyword, a
// declaration or an instruction. Concatenating the texts of all statements gives back the file,
// except where a value was changed or a syntax-error marker was put in.

#include "Components/Text/LomarOp/StatementText.h"

#include <string>
#include <string_view>

namespace lomarop {

class Filter;
class MirrorConfiguration;
class Operation;
class ProgramOutput;

// Statements whose class only decides how they are read share this one class; their kind names the
// reading rule. Statements that change values have classes of their own.
enum class StatementKind {
    Comment,
    FileHeader,
    Placeholder,
    Blank,
    Module,
    Keyword,
    Record,
    Declaration,
    Proc,
    Func,
    Trap,
    For,
    While,
    If,
    ElseIf,
    Test,
    Case,
    Move,
    CircleMove,
    MoveAbsJ,
    PaintL,
    SetBrush,
    Label,
    Instruction,
    UnknownToken,
    // A statement no rule classifies (one that starts with ";" or ">", a malformed LOCAL): copied as read.
    RawText,
};

// For tables by kind.
constexpr std::size_t kStatementKindCount = static_cast<std::size_t>(StatementKind::RawText) + 1;

struct MirrorRun {
    int plane;
    double offset;
    const Filter& filter;
    const MirrorConfiguration& settings;
};

class Statement {
public:
    Statement(StatementKind kind, std::string_view firstText) : m_kind(kind), m_text(firstText) {}
    virtual ~Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    StatementKind Kind() const { return m_kind; }
    // Makes this a new statement of the same kind that starts with firstText, keeping the room its text had.
    void Restart(std::string_view firstText);
    const std::string& Text() const { return m_text.str(); }
    void Append(std::string_view text) { m_text.append(text); }
    void Append(char character) { m_text.append(character); }

    // Puts the marker into the text; the reader then takes the text up to the next ";".
    void MarkSyntaxError(std::string_view message);
    bool HasError() const { return m_error; }
    // A value that the run should have changed but could not.
    bool HasUnchangedValue() const { return m_unchangedValue; }

    virtual void Mirror(const MirrorRun& run) {}
    virtual void Apply(const Operation& operation, const Filter& filter) {}
    void Write(ProgramOutput& output) const;

protected:
    StatementText& Body() { return m_text; }
    const StatementText& Body() const { return m_text; }
    void MarkUnchangedValue() { m_unchangedValue = true; }

private:
    StatementKind m_kind;
    StatementText m_text;
    bool m_error = false;
    bool m_unchangedValue = false;
};

} // namespace lomarop
