#pragma once
// The program text of the model: an array of lines that knows the language's keywords and reads
// tokens across line ends. Values of declarations and instructions are read from a scratch text
// holding the value as line 0.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class CLomarText {
public:
    CLomarText();
    virtual ~CLomarText();
    CLomarText(const CLomarText&) = delete;
    CLomarText& operator=(const CLomarText&) = delete;

    virtual std::string GetClassName() const { return "CLomarText"; }
    virtual std::string GetSegmentName() const { return "Segment"; }

    // Line array.
    int GetSize() const { return static_cast<int>(m_lines.size()); }
    const std::string& GetAt(int index) const;
    int Add(std::string text);
    bool InsertLine(int index, const std::string& text);
    void SetLineAt(int index, const std::string& text);
    void RemoveAll() { m_lines.clear(); }

    // Token reading over the lines; line and column are updated in place. SkipBlanks answers the line it
    // stopped in (empty past the last one), valid while the text is unchanged.
    const std::string& SkipBlanks(int& line, int& column) const;
    std::string NextToken(int& line, int& column, bool upperCase) const;
    // The same token as it stands in the line, valid while the text is unchanged.
    std::string_view TokenAt(int& line, int& column) const;
    bool Advance(int& line, int& column, int count) const;
    bool FindKeyword(const std::string& firstWord, const std::string& secondWord,
                     const std::vector<std::string>& moreWords, int& line, int& column, bool upperCase) const;

    static bool StripLeadingWord(std::string& text, const std::string& word);

    // Current line, read from a stream or given by the caller.
    bool SetCurrentLine(const char* text);
    bool ReadLine(std::istream& archive);
    std::string GetCurrentLine(bool trimLeft, bool trimRight, bool upperCase) const;
    // False from reading a new current line until it has been appended to the text.
    bool IsLineConsumed() const { return m_lineConsumed; }

    // Blocks and segments.
    virtual bool OnEndLine(const std::string& line) { return true; }
    virtual bool AcceptLine(const std::string& line) { return true; }
    virtual bool IsEndMarkerLine(const std::string& line) const;
    virtual bool Write(std::ostream& archive) const;
    virtual bool WriteBody(std::ostream& archive) const { return true; }
    virtual bool GetReadFlag() const { return m_readFlag; }
    virtual void SetReadFlag(bool flag) { m_readFlag = flag; }
    virtual bool ReadBlock(std::istream& archive, const char* firstLine);
    virtual std::string GetOpenParen() const { return "("; }
    virtual std::string GetCloseParen() const { return ")"; }
    virtual std::string GetStartMarker() const { return ""; }
    virtual std::string GetEndMarker() const { return ""; }
    virtual CLomarText* GetFirstPart() const { return m_firstPart.get(); }
    virtual void SetFirstPart(std::unique_ptr<CLomarText> part) { m_firstPart = std::move(part); }
    virtual std::unique_ptr<CLomarText> CreatePart() const { return std::make_unique<CLomarText>(); }
    virtual CLomarText* GetOrCreateFirstPart();
    virtual CLomarText* GetSecondPart() const { return m_secondPart.get(); }
    virtual void SetSecondPart(std::unique_ptr<CLomarText> part) { m_secondPart = std::move(part); }
    virtual std::unique_ptr<CLomarText> CreateSecondPart() const { return CreatePart(); }
    virtual bool ReadsItself() const { return false; }
    virtual bool CollectKeywords(std::vector<std::string>& keywords) const { return true; }
    virtual bool ReadSegment(const CLomarText& source, int& line, int& column);
    virtual bool CopyRange(const CLomarText& source, int fromLine, int fromColumn, int toLine, int toColumn);
    virtual bool CheckFirstPart(int first, int second) const;
    virtual bool CheckSecondPart(int first, int second) const;
    virtual bool Check(int first, int second) const;

    void SetEndMarker(const std::string& marker, bool active);
    bool GetBreakAfterLastLine() const { return m_breakAfterLastLine; }
    void SetBreakAfterLastLine(bool flag) { m_breakAfterLastLine = flag; }

    // Keywords of the language.
    virtual std::string GetCommentStart() const { return "!"; }
    virtual std::string GetStatementEnd() const { return ";"; }
    virtual std::string GetSeparator() const { return ","; }
    virtual std::string GetOptionalPrefix() const { return "\\"; }
    virtual std::string GetAssignment() const { return ":="; }
    virtual std::string GetLocalKeyword() const { return "LOCAL"; }
    virtual std::string GetModuleKeyword() const { return "MODULE"; }
    virtual std::string GetEndProcKeyword() const { return "ENDPROC"; }
    virtual std::string GetEndFuncKeyword() const { return "ENDFUNC"; }
    virtual std::string GetEndTrapKeyword() const { return "ENDTRAP"; }
    virtual std::string GetTrapKeyword() const { return "TRAP"; }
    virtual std::string GetFuncKeyword() const { return "FUNC"; }
    virtual std::string GetProcKeyword() const { return "PROC"; }
    virtual std::string GetConstKeyword() const { return "CONST"; }
    virtual std::string GetPersKeyword() const { return "PERS"; }
    virtual std::string GetVarKeyword() const { return "VAR"; }
    virtual std::string GetAliasKeyword() const { return "ALIAS"; }
    virtual std::string GetEndRecordKeyword() const { return "ENDRECORD"; }
    virtual std::string GetRecordKeyword() const { return "RECORD"; }
    virtual std::string GetEndModuleKeyword() const { return "ENDMODULE"; }

    // Keyword lines: the line, without leading white space, begins with the keyword, case-sensitively
    // and without a word boundary ("PROCESS" is a PROC line).
    virtual bool IsLocalLine(const std::string& line) const { return BeginsWith(line, GetLocalKeyword()); }
    virtual bool IsModuleLine(const std::string& line) const { return BeginsWith(line, GetModuleKeyword()); }
    virtual bool IsEndModuleLine(const std::string& line) const { return BeginsWith(line, GetEndModuleKeyword()); }
    virtual bool IsRecordLine(const std::string& line) const { return BeginsWith(line, GetRecordKeyword()); }
    virtual bool IsEndRecordLine(const std::string& line) const { return BeginsWith(line, GetEndRecordKeyword()); }
    virtual bool IsAliasLine(const std::string& line) const { return BeginsWith(line, GetAliasKeyword()); }
    virtual bool IsVarLine(const std::string& line) const { return BeginsWith(line, GetVarKeyword()); }
    virtual bool IsPersLine(const std::string& line) const { return BeginsWith(line, GetPersKeyword()); }
    virtual bool IsConstLine(const std::string& line) const { return BeginsWith(line, GetConstKeyword()); }
    virtual bool IsProcLine(const std::string& line) const { return BeginsWith(line, GetProcKeyword()); }
    virtual bool IsEndProcLine(const std::string& line) const { return BeginsWith(line, GetEndProcKeyword()); }
    virtual bool IsFuncLine(const std::string& line) const { return BeginsWith(line, GetFuncKeyword()); }
    virtual bool IsEndFuncLine(const std::string& line) const { return BeginsWith(line, GetEndFuncKeyword()); }
    virtual bool IsTrapLine(const std::string& line) const { return BeginsWith(line, GetTrapKeyword()); }
    virtual bool IsEndTrapLine(const std::string& line) const { return BeginsWith(line, GetEndTrapKeyword()); }

private:
    static bool BeginsWith(const std::string& line, const std::string& keyword);
    bool AppendPiece(const std::string& piece, bool joinToLast);

    std::vector<std::string> m_lines;
    std::string m_endMarker;
    bool m_endMarkerActive = false;
    bool m_readFlag = true;
    bool m_lineConsumed = true;
    std::string m_currentLine;
    bool m_breakAfterLastLine = true;
    std::unique_ptr<CLomarText> m_firstPart;
    std::unique_ptr<CLomarText> m_secondPart;
};

} // namespace kelvane
