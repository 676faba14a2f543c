#pragma once
// A piece of program text held as lines, with the language's keywords and delimiters as overridable operations,
// line-start checks built on them, reading and writing through an archive, and the extraction of a segment
// between a begin and an end marker into nested sub-texts. The segment of this class has empty markers, so it
// extracts nothing; a derived segment gives the markers.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvcolourchange {

class CTextArchive;

class CLomarText {
public:
    enum class Keyword {
        Local, Module, EndModule, Record, EndRecord, Alias, Var, Pers, Const, Proc, EndProc, Func, EndFunc, Trap,
        EndTrap
    };
    enum class Delimiter { OpenBracket, CloseBracket, Comment, EndOfInstruction, Separator, Switch, Assignment };
    using Lines = std::vector<std::u16string>;

    CLomarText();
    virtual ~CLomarText();
    CLomarText(const CLomarText&) = delete;
    CLomarText& operator=(const CLomarText&) = delete;

    Lines& GetLines() { return m_lines; }
    const Lines& GetLines() const { return m_lines; }
    void SetEndMarker(std::u16string_view marker, bool active);
    bool GetEndFound() const { return m_endFound; }
    bool GetLastLineComplete() const { return m_lastLineComplete; }
    void SetLastLineComplete(bool complete) { m_lastLineComplete = complete; }
    const std::u16string& GetCurrentLine() const { return m_currentLine; }

    virtual std::u16string GetClassName() const { return u"CLomarText"; }
    virtual std::u16string GetSegmentType() const { return u"Segment"; }
    virtual bool OnEndLine(std::u16string_view line);
    virtual bool AcceptLine(std::u16string_view line);
    // True only while the end marker is active and begins with the line.
    virtual bool IsEndLine(std::u16string_view line) const;
    // False for a loading archive.
    virtual bool Write(CTextArchive& archive) const;
    virtual bool WriteCustom(CTextArchive& archive) const;
    virtual bool GetReadState() const { return m_readState; }
    virtual void SetReadState(bool state) { m_readState = state; }
    // The line, without its leading white space, begins with the keyword (case-sensitively).
    virtual bool StartsWith(std::u16string_view line, Keyword keyword) const;
    // False for a storing archive. Reads from firstLine, or else from the archive's next line, until the end line.
    virtual bool Read(CTextArchive& archive, std::optional<std::u16string> firstLine = std::nullopt);
    virtual std::u16string GetBeginMarker() const { return {}; }
    virtual std::u16string GetEndMarker() const { return {}; }
    CLomarText* GetFirstPart() const { return m_firstPart.get(); }
    void SetFirstPart(std::unique_ptr<CLomarText> part) { m_firstPart = std::move(part); }
    CLomarText* GetSecondPart() const { return m_secondPart.get(); }
    void SetSecondPart(std::unique_ptr<CLomarText> part) { m_secondPart = std::move(part); }
    virtual std::unique_ptr<CLomarText> CreateFirstPart() const;
    virtual std::unique_ptr<CLomarText> CreateSecondPart() const;
    virtual bool UsesCustomWrite() const { return false; }
    virtual bool CanExtract(const std::vector<std::u16string>& markers) const;
    // From the cursor on: what stands before the begin marker goes to a first part, the text from the begin
    // marker through the end marker to this segment, the rest to a second part. False, and nothing taken, when a
    // marker is empty or not found.
    virtual bool Extract(const Lines& lines, int& lineIndex, int& cursor);
    virtual void CopyRange(const Lines& lines, int fromLine, int fromColumn, int toLine, int toColumn);
    virtual bool IsFirstPartValid() const;
    virtual bool IsOwnPartValid() const { return true; }
    virtual bool IsSecondPartValid() const;
    bool IsTreeValid() const;
    virtual std::u16string GetDelimiter(Delimiter delimiter) const;
    virtual std::u16string GetKeyword(Keyword keyword) const;

    // The text of the line on which the next non-blank character stands; the cursor moves there.
    static std::u16string SkipBlanks(const Lines& lines, int& lineIndex, int& cursor);
    // The next token from the cursor, which does not move.
    static std::u16string GetToken(const Lines& lines, int lineIndex, int cursor, bool upperCase);
    // False only at the very end of the last line.
    static bool Advance(int& lineIndex, const Lines& lines, int& cursor, int count);
    // Moves past tokens until one equals begin, end or one of markers before any "!" of its line.
    static bool FindMarker(const Lines& lines, std::u16string_view begin, std::u16string_view end,
                           const std::vector<std::u16string>& markers, int& lineIndex, int& cursor);
    // Appends the text from one position up to the character before the other.
    void AppendRange(const Lines& lines, int fromLine, int fromColumn, int toLine, int toColumn);

private:
    void writeLines(CTextArchive& archive) const;
    bool readLine(std::u16string line);

    Lines m_lines;
    std::u16string m_endMarker;
    bool m_endMarkerActive = false;
    bool m_readState = true;
    bool m_endFound = true;
    std::u16string m_currentLine;
    bool m_lastLineComplete = true;
    std::unique_ptr<CLomarText> m_firstPart;
    std::unique_ptr<CLomarText> m_secondPart;
};

} // namespace kvcolourchange
