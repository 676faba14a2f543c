#pragma once
// The text of the control: the bytes of a program file in a QScintilla document, taken as 8-bit text (one
// byte one column), with its positions as (column, line), its file's line end, its undo history, bookmarks
// and save point. Every change of the text is told to the listener with the range it covered, except the
// replacement of the whole text by a file load.
// The document lives in an engine editor that is never shown, so that it outlives the editor window a host
// shows and may delete; the window shows the same document and holds the caret and the selection.

#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QsciScintilla;
class QWidget;

namespace textpane {

class SyntaxStyler;

struct TextPosition {
    long column = 0;
    long line = 0;
};

class SourceText {
public:
    // inserted: true for an insertion, false for a removal; the range in the text before a removal and
    // after an insertion.
    using ChangeListener = std::function<void(bool inserted, TextPosition start, TextPosition end)>;
    using MouseListener = std::function<void(short button, short shift, long x, long y)>;

    SourceText();
    ~SourceText();
    SourceText(const SourceText&) = delete;
    SourceText& operator=(const SourceText&) = delete;

    // The editor window, made when first asked; a deleted one is made again over the same text.
    QsciScintilla& editor();
    long caretLine();
    QWidget* widget(QWidget* parent);

    void setChangeListener(ChangeListener listener) { m_changeListener = std::move(listener); }
    // Tells the listener the changes made since the last report, in the order they were made. Every edit
    // member reports before it returns; an edit the user makes in the window is reported right after the
    // window handled the input.
    void reportChanges();
    void setMouseListener(MouseListener listener) { m_mouseListener = std::move(listener); }
    SyntaxStyler& styler() { return *m_styler; }

    // False, with why put into error, when the file cannot be read or written.
    bool load(const std::filesystem::path& file, std::string* error);
    bool save(const std::filesystem::path& file, std::string* error);

    // The whole text; valid until the next change.
    std::string_view bytes();
    long length();
    std::string_view range(long start, long count);
    long lineCount();
    long lineLength(long line);
    std::string lineText(long line);
    // Every line without its line end, split as the engine splits them (CR LF, a lone LF, a lone CR), read where
    // the text lies: valid until the next change. The line the edit gap runs through is copied into storage.
    std::vector<std::string_view> lines(std::string& storage);
    std::string text(TextPosition start, TextPosition end);
    // Byte offset of a position, clamped into the text.
    long offsetOf(TextPosition position);
    TextPosition positionOf(long offset);

    bool insert(TextPosition at, std::string_view text);
    bool replace(TextPosition start, TextPosition end, std::string_view text);
    bool remove(TextPosition start, TextPosition end);
    // Replaces every match starting inside [start, end) within one undo step; the count of replacements.
    long replaceAll(std::string_view pattern, std::string_view replacement, long startOffset, long endOffset,
                    bool matchCase, bool wholeWord);
    // Every line break inside the text (CR LF, a lone LF or a lone CR) becomes the file's own line end.
    std::string withOwnLineEnds(std::string_view text) const;

    bool isReadOnly();
    void setReadOnly(bool readOnly);
    bool canUndo();
    bool canRedo();
    void undo();
    void redo();
    // The edits between the two calls form one undo step; the calls nest.
    void beginUndoGroup();
    void endUndoGroup();
    bool isModified();
    void markSaved();

    long bookmarkCount();
    void setBookmark(long line);
    void bookmark(long operation);
    void setBookmarkColour(long colour);

private:
    QsciScintilla& engine();
    void makeEditor();
    void onModified(int position, int modificationType, int length);
    void onStyleNeeded(int endPosition);
    bool loadWhole(const std::filesystem::path& file, std::string& reason);
    bool loadBlocks(const std::filesystem::path& file, std::string& reason);
    bool beginLoad(std::uintmax_t size);
    bool tookAll(std::string& reason);
    void append(std::string_view bytes);
    void endLoad(bool loaded, bool readOnly);
    void answerQueuedCalls();
    void putGapsBehindFirstLine(long firstLineLength);
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0);

    std::unique_ptr<QsciScintilla> m_engine;
    QPointer<QsciScintilla> m_editor;
    std::unique_ptr<SyntaxStyler> m_styler;
    std::string m_lineEnd = "\r\n";
    ChangeListener m_changeListener;
    MouseListener m_mouseListener;
    struct Change {
        bool inserted;
        TextPosition start;
        TextPosition end;
    };
    struct PendingInsertion {
        long position;
        long length;
    };
    void completeInsertion();
    std::vector<Change> m_changes;
    std::optional<PendingInsertion> m_insertion;
    bool m_loading = false;
    std::optional<long> m_bookmarkColour;
};

} // namespace textpane
