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
    // A statement whose text is its own copy of text.
    Statement(StatementKind kind, std::string_view text) : m_kind(kind) { m_text.SetOwn(text); }
    virtual ~Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    StatementKind Kind() const { return m_kind; }
    // Makes this a new statement of the same kind, keeping the room its text had.
    void Restart();
    std::string_view Text() const { return m_text.Text(); }
    // The text as read, a view of the input that holds until the statement has been written.
    void SetRead(std::string_view text) { m_text.SetRead(text); }
    // The blanks and line ends before the statement, written before it as they were read: a view of the input as
    // the text is. They are no statement of their own, so that a line costs one statement, not two.
    void SetLeadingBlanks(std::string_view blanks) { m_leadingBlanks = blanks; }

    // The text read so far with the marker after it; the reader then appends the text up to the next ";".
    void MarkSyntaxError(std::string_view readSoFar, std::string_view message);
    void AppendAfterError(std::string_view text) { m_text.AppendOwn(text); }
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
    std::string_view m_leadingBlanks;
    StatementText m_text;
    bool m_error = false;
    bool m_unchangedValue = false;
};

} // namespace lomarop
