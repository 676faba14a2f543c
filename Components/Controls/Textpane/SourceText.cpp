#include "Components/Controls/Textpane/SourceText.h"

#include "Components/Controls/Textpane/InputFilter.h"
#include "Components/Controls/Textpane/MouseDownFilter.h"
#include "Components/Controls/Textpane/SyntaxStyler.h"
#include "Components/Controls/Textpane/TextSearch.h"
#include "Components/Controls/Textpane/TextpaneInterfaces.h"
#include "Platform/Files/FileBlocks.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/WholeFile.h"
#include "Shared/ProgramText/TextLines.h"

#include <QCoreApplication>

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace textpane {

namespace {

constexpr int bookmarkMarker = 1;
constexpr int bookmarkMask = 1 << bookmarkMarker;
constexpr int bookmarkMargin = 1;
// Room left in the text and style buffers for the edits after opening: a file loaded into buffers it fills has
// the first edit copy the whole text and its styles into larger ones. A megabyte holds a day of typing and the
// pastes of a routine; a larger insertion grows the buffers as any edit would.
constexpr std::size_t editRoom = std::size_t{1} << 20;

// The file's line end is its first one; a text without any gets CR LF, the platform's own.
std::string firstLineEnd(std::string_view bytes)
{
    const std::size_t at = bytes.find_first_of("\r\n");
    if (at == std::string_view::npos)
        return "\r\n";
    if (bytes[at] == '\n')
        return "\n";
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? "\r\n" : "\r";
}

int eolModeOf(const std::string& lineEnd)
{
    if (lineEnd == "\n")
        return QsciScintilla::SC_EOL_LF;
    if (lineEnd == "\r")
        return QsciScintilla::SC_EOL_CR;
    return QsciScintilla::SC_EOL_CRLF;
}

} // namespace

SourceText::SourceText() : m_styler(std::make_unique<SyntaxStyler>()) {}

// The window lets go of the document before the engine releases it.
SourceText::~SourceText()
{
    delete m_editor.data();
}

QsciScintilla& SourceText::engine()
{
    if (!m_engine) {
        m_engine = std::make_unique<QsciScintilla>();
        m_engine->SendScintilla(QsciScintilla::SCI_SETCODEPAGE, 0);
        m_engine->SendScintilla(QsciScintilla::SCI_SETEOLMODE, eolModeOf(m_lineEnd));
        m_engine->SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK,
                                QsciScintilla::SC_MOD_BEFOREINSERT | QsciScintilla::SC_MOD_BEFOREDELETE);
        QObject::connect(m_engine.get(), &QsciScintilla::SCN_MODIFIED,
                         [this](int position, int modificationType, const char*, int length, int, int, int, int, int,
                                int) { onModified(position, modificationType, length); });
    }
    return *m_engine;
}

QsciScintilla& SourceText::editor()
{
    if (!m_editor)
        makeEditor();
    return *m_editor;
}

QWidget* SourceText::widget(QWidget* parent)
{
    QsciScintilla& window = editor();
    if (window.parentWidget() != parent)
        window.setParent(parent);
    return &window;
}

void SourceText::makeEditor()
{
    m_editor = new QsciScintilla();
    QsciScintilla& window = *m_editor;
    window.setDocument(engine().document());
    window.setContextMenuPolicy(Qt::PreventContextMenu);
    window.SendScintilla(QsciScintilla::SCI_SETCODEPAGE, 0);
    window.SendScintilla(QsciScintilla::SCI_SETEOLMODE, eolModeOf(m_lineEnd));
    // Only the engine reports changes: each report costs the widget a count of the characters in front of the
    // change for its accessibility, which a second window would double.
    window.SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, 0);
    window.SendScintilla(QsciScintilla::SCI_SETLEXER, QsciScintilla::SCLEX_CONTAINER);
    // A line is laid out whole to be drawn; kept for the lines on screen, a line of megabytes is measured once
    // per change, not again for every repaint.
    window.SendScintilla(QsciScintilla::SCI_SETLAYOUTCACHE, QsciScintilla::SC_CACHE_PAGE);
    window.SendScintilla(QsciScintilla::SCI_MARKERDEFINE, bookmarkMarker, QsciScintilla::SC_MARK_ROUNDRECT);
    window.SendScintilla(QsciScintilla::SCI_SETMARGINMASKN, bookmarkMargin, bookmarkMask);
    if (m_bookmarkColour)
        window.SendScintilla(QsciScintilla::SCI_MARKERSETBACK, bookmarkMarker, *m_bookmarkColour);
    m_styler->applyColours(window);
    QObject::connect(&window, &QsciScintilla::SCN_STYLENEEDED, [this](int endPosition) { onStyleNeeded(endPosition); });
    window.viewport()->installEventFilter(new MouseDownFilter(
        [this](short button, short shift, long x, long y) {
            if (m_mouseListener)
                m_mouseListener(button, shift, x, y);
        },
        &window));
    const auto reportAfterInput = [this](QObject* target) {
        target->installEventFilter(new InputFilter([this] { reportChanges(); }, target));
    };
    reportAfterInput(&window);
    reportAfterInput(window.viewport());
}

long SourceText::send(unsigned int message, unsigned long wParam, long lParam)
{
    return engine().SendScintilla(message, wParam, lParam);
}

// Scintilla is asked only before each change: a report after it would make the widget count every character
// in front of the change for its accessibility. An insertion's end is known once it is done, which is at the
// next report or when the changes are told.
void SourceText::onModified(int position, int modificationType, int length)
{
    if (m_loading)
        return;
    completeInsertion();
    if (modificationType & QsciScintilla::SC_MOD_BEFOREDELETE)
        m_changes.push_back({false, positionOf(position), positionOf(position + length)});
    else if (modificationType & QsciScintilla::SC_MOD_BEFOREINSERT)
        m_insertion = PendingInsertion{position, length};
}

void SourceText::completeInsertion()
{
    if (!m_insertion)
        return;
    m_changes.push_back(
        {true, positionOf(m_insertion->position), positionOf(m_insertion->position + m_insertion->length)});
    m_insertion.reset();
}

void SourceText::reportChanges()
{
    completeInsertion();
    std::vector<Change> changes;
    changes.swap(m_changes);
    if (!m_changeListener)
        return;
    for (const Change& change : changes)
        m_changeListener(change.inserted, change.start, change.end);
}

void SourceText::onStyleNeeded(int endPosition)
{
    const long firstLine = send(QsciScintilla::SCI_LINEFROMPOSITION, send(QsciScintilla::SCI_GETENDSTYLED));
    const long lastLine = send(QsciScintilla::SCI_LINEFROMPOSITION, endPosition);
    for (long line = firstLine; line <= lastLine; ++line) {
        const long start = send(QsciScintilla::SCI_POSITIONFROMLINE, line);
        const long end = send(QsciScintilla::SCI_POSITIONFROMLINE, line + 1);
        const long stop = end < 0 || line + 1 >= lineCount() ? length() : end;
        const std::string styles = m_styler->stylesOf(range(start, stop - start));
        editor().SendScintilla(QsciScintilla::SCI_STARTSTYLING, start);
        editor().SendScintilla(QsciScintilla::SCI_SETSTYLINGEX, static_cast<uintptr_t>(styles.size()), styles.data());
    }
}

// A text shown stays until the file was read whole, so that a file that cannot be read changes nothing. Into an
// empty text the file goes block by block as it is read, which spares a copy of it.
bool SourceText::load(const std::filesystem::path& file, std::string* error)
{
    std::string reason;
    const bool loaded = length() == 0 ? loadBlocks(file, reason) : loadWhole(file, reason);
    if (!loaded && error != nullptr)
        *error = reason;
    return loaded;
}

bool SourceText::loadWhole(const std::filesystem::path& file, std::string& reason)
{
    const std::optional<std::string> content = platform::readWholeFile(file, reason);
    if (!content)
        return false;
    const bool readOnly = beginLoad(content->size());
    append(*content);
    const bool loaded = tookAll(reason);
    endLoad(loaded, readOnly);
    return loaded;
}

bool SourceText::loadBlocks(const std::filesystem::path& file, std::string& reason)
{
    platform::FileBlocks blocks;
    if (!blocks.open(file, reason))
        return false;
    const bool readOnly = beginLoad(blocks.sizeHint());
    // A file whose buffers could not be taken is not read at all.
    const bool loaded = tookAll(reason) &&
                        blocks.readAll([this](std::string_view block) { append(block); }, reason) &&
                        tookAll(reason);
    endLoad(loaded, readOnly);
    return loaded;
}

// The loaded text is no edit to undo: collecting it would copy the whole file once more. The text and style
// buffers are taken at their full size first: grown by the insertions, they would be copied whole on the way, and
// each copy touches fresh memory. The answer is whether the text was read-only.
bool SourceText::beginLoad(std::uintmax_t size)
{
    const bool readOnly = isReadOnly();
    m_loading = true;
    setReadOnly(false);
    send(QsciScintilla::SCI_SETUNDOCOLLECTION, 0);
    send(QsciScintilla::SCI_CLEARALL);
    send(QsciScintilla::SCI_SETSTATUS, QsciScintilla::SC_STATUS_OK);
    send(QsciScintilla::SCI_ALLOCATE, static_cast<unsigned long>(size + editRoom));
    return readOnly;
}

// Scintilla answers a text it has no memory for with its status, not with an error; the status stays until reset.
bool SourceText::tookAll(std::string& reason)
{
    if (send(QsciScintilla::SCI_GETSTATUS) == QsciScintilla::SC_STATUS_OK)
        return true;
    send(QsciScintilla::SCI_SETSTATUS, QsciScintilla::SC_STATUS_OK);
    reason = "it is too large to hold in memory";
    return false;
}

void SourceText::append(std::string_view bytes)
{
    engine().SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.data());
}

// A text not taken whole is taken out again: a load shows the whole file or nothing of it.
void SourceText::endLoad(bool loaded, bool readOnly)
{
    if (!loaded) {
        send(QsciScintilla::SCI_CLEARALL);
    } else {
        const long firstLineLength = send(QsciScintilla::SCI_POSITIONFROMLINE, 1);
        m_lineEnd = firstLineEnd(range(0, firstLineLength));
        putGapsBehindFirstLine(firstLineLength);
        send(QsciScintilla::SCI_SETEOLMODE, eolModeOf(m_lineEnd));
        if (m_editor)
            m_editor->SendScintilla(QsciScintilla::SCI_SETEOLMODE, eolModeOf(m_lineEnd));
        send(QsciScintilla::SCI_MARKERDELETEALL, bookmarkMarker);
        send(QsciScintilla::SCI_EMPTYUNDOBUFFER);
        send(QsciScintilla::SCI_SETSAVEPOINT);
        editor().SendScintilla(QsciScintilla::SCI_GOTOPOS, 0);
    }
    send(QsciScintilla::SCI_SETUNDOCOLLECTION, 1);
    setReadOnly(readOnly);
    m_changes.clear();
    m_insertion.reset();
    m_loading = false;
    answerQueuedCalls();
}

// Every block put in has the widgets of the text queue a call to themselves: they are answered while the file is
// opened anyway, not when the first key is pressed.
void SourceText::answerQueuedCalls()
{
    QCoreApplication::sendPostedEvents(m_engine.get(), QEvent::MetaCall);
    if (m_editor)
        QCoreApplication::sendPostedEvents(m_editor.data(), QEvent::MetaCall);
}

// The first key pressed after opening lands at the start, where the caret is. A text put in at its end leaves the
// edit gaps of the text and of its styles at its end, and that key would move the whole text and its styles to
// open them there. So the first line is taken out and put in again at the start: the move is made here, while
// the file is opened anyway, and leaves the gaps behind the first line. The gaps of a text that is all one line
// stand behind it already.
void SourceText::putGapsBehindFirstLine(long firstLineLength)
{
    if (firstLineLength == 0 || firstLineLength >= length())
        return;
    const std::string firstLine(range(0, firstLineLength));
    send(QsciScintilla::SCI_DELETERANGE, 0, firstLineLength);
    send(QsciScintilla::SCI_SETTARGETRANGE, 0, 0);
    engine().SendScintilla(QsciScintilla::SCI_REPLACETARGET, static_cast<uintptr_t>(firstLine.size()),
                           firstLine.data());
}

bool SourceText::save(const std::filesystem::path& file, std::string* error)
{
    return platform::SafeSave::write(file, bytes(), error);
}

long SourceText::length()
{
    return send(QsciScintilla::SCI_GETLENGTH);
}

// Unlike the whole text, a range of it is handed out without moving the edit gap of a long text.
std::string_view SourceText::range(long start, long count)
{
    const auto* characters = reinterpret_cast<const char*>(send(QsciScintilla::SCI_GETRANGEPOINTER, start, count));
    return {characters, static_cast<std::size_t>(count)};
}

std::string_view SourceText::bytes()
{
    const long length = send(QsciScintilla::SCI_GETLENGTH);
    const auto* characters = reinterpret_cast<const char*>(send(QsciScintilla::SCI_GETCHARACTERPOINTER));
    return {characters, static_cast<std::size_t>(length)};
}

long SourceText::lineCount()
{
    return send(QsciScintilla::SCI_GETLINECOUNT);
}

long SourceText::lineLength(long line)
{
    if (line < 0 || line >= lineCount())
        return 0;
    return send(QsciScintilla::SCI_GETLINEENDPOSITION, line) - send(QsciScintilla::SCI_POSITIONFROMLINE, line);
}

std::string SourceText::lineText(long line)
{
    if (line < 0 || line >= lineCount())
        return {};
    const long start = send(QsciScintilla::SCI_POSITIONFROMLINE, line);
    return std::string(range(start, send(QsciScintilla::SCI_GETLINEENDPOSITION, line) - start));
}

// The text is read in the two pieces before and after the edit gap: handing it out in one piece would move the
// gap to its end, and the first edit near the start of a long text would then move the whole text back.
std::vector<std::string_view> SourceText::lines(std::string& storage)
{
    const long length = send(QsciScintilla::SCI_GETLENGTH);
    const long gap = std::clamp(send(QsciScintilla::SCI_GETGAPPOSITION), 0L, length);
    const std::string_view before = range(0, gap);
    const std::string_view after = range(gap, length - gap);
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(lineCount()));
    std::size_t tailStart = 0;
    kvtext::TextLines::AddEndedLines(before, tailStart, lines);
    const std::size_t firstAfter = lines.size();
    // A CR LF that the gap splits is one line end.
    std::size_t start = before.ends_with('\r') && after.starts_with('\n') ? 1 : 0;
    kvtext::TextLines::AddEndedLines(after, start, lines);
    lines.push_back(after.substr(start));
    if (tailStart < before.size()) {
        storage.assign(before.substr(tailStart)).append(lines[firstAfter]);
        lines[firstAfter] = storage;
    }
    return lines;
}

std::string SourceText::text(TextPosition start, TextPosition end)
{
    const long from = offsetOf(start);
    const long to = offsetOf(end);
    return std::string(range(std::min(from, to), std::abs(to - from)));
}

long SourceText::offsetOf(TextPosition position)
{
    const long lastLine = lineCount() - 1;
    if (position.line > lastLine)
        return length();
    const long line = std::max(position.line, 0L);
    const long column = std::clamp(position.column, 0L, lineLength(line));
    return send(QsciScintilla::SCI_POSITIONFROMLINE, line) + column;
}

TextPosition SourceText::positionOf(long offset)
{
    const long line = send(QsciScintilla::SCI_LINEFROMPOSITION, offset);
    return {offset - send(QsciScintilla::SCI_POSITIONFROMLINE, line), line};
}

std::string SourceText::withOwnLineEnds(std::string_view text) const
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n') {
            result += text[at];
            continue;
        }
        result += m_lineEnd;
        if (text.substr(at, 2) == "\r\n")
            ++at;
    }
    return result;
}

bool SourceText::insert(TextPosition at, std::string_view text)
{
    return replace(at, at, text);
}

bool SourceText::replace(TextPosition start, TextPosition end, std::string_view text)
{
    if (isReadOnly())
        return false;
    const long from = offsetOf(start);
    const long to = offsetOf(end);
    send(QsciScintilla::SCI_BEGINUNDOACTION);
    send(QsciScintilla::SCI_SETTARGETRANGE, std::min(from, to), std::max(from, to));
    engine().SendScintilla(QsciScintilla::SCI_REPLACETARGET, static_cast<uintptr_t>(text.size()), text.data());
    send(QsciScintilla::SCI_ENDUNDOACTION);
    reportChanges();
    return true;
}

bool SourceText::remove(TextPosition start, TextPosition end)
{
    if (isReadOnly())
        return false;
    const long from = offsetOf(start);
    const long to = offsetOf(end);
    send(QsciScintilla::SCI_DELETERANGE, std::min(from, to), std::abs(to - from));
    reportChanges();
    return true;
}

long SourceText::replaceAll(std::string_view pattern, std::string_view replacement, long startOffset, long endOffset,
                            bool matchCase, bool wholeWord)
{
    if (isReadOnly() || pattern.empty())
        return 0;
    const std::string text(bytes());
    const TextSearch search(pattern, matchCase, wholeWord);
    std::vector<std::size_t> matches;
    for (auto at = search.forward(text, startOffset); at && static_cast<long>(*at) < endOffset;
         at = search.forward(text, *at + pattern.size()))
        matches.push_back(*at);
    send(QsciScintilla::SCI_BEGINUNDOACTION);
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        send(QsciScintilla::SCI_SETTARGETRANGE, static_cast<long>(*match), static_cast<long>(*match + pattern.size()));
        engine().SendScintilla(QsciScintilla::SCI_REPLACETARGET, static_cast<uintptr_t>(replacement.size()),
                               replacement.data());
    }
    send(QsciScintilla::SCI_ENDUNDOACTION);
    reportChanges();
    return static_cast<long>(matches.size());
}

bool SourceText::isReadOnly()
{
    return send(QsciScintilla::SCI_GETREADONLY) != 0;
}

void SourceText::setReadOnly(bool readOnly)
{
    send(QsciScintilla::SCI_SETREADONLY, readOnly ? 1 : 0);
}

bool SourceText::canUndo()
{
    return send(QsciScintilla::SCI_CANUNDO) != 0;
}

bool SourceText::canRedo()
{
    return send(QsciScintilla::SCI_CANREDO) != 0;
}

void SourceText::undo()
{
    send(QsciScintilla::SCI_UNDO);
    reportChanges();
}

void SourceText::redo()
{
    send(QsciScintilla::SCI_REDO);
    reportChanges();
}

void SourceText::beginUndoGroup()
{
    send(QsciScintilla::SCI_BEGINUNDOACTION);
}

void SourceText::endUndoGroup()
{
    send(QsciScintilla::SCI_ENDUNDOACTION);
}

bool SourceText::isModified()
{
    return send(QsciScintilla::SCI_GETMODIFY) != 0;
}

void SourceText::markSaved()
{
    send(QsciScintilla::SCI_SETSAVEPOINT);
}

long SourceText::caretLine()
{
    return send(QsciScintilla::SCI_LINEFROMPOSITION, editor().SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
}

long SourceText::bookmarkCount()
{
    long count = 0;
    for (long line = send(QsciScintilla::SCI_MARKERNEXT, 0, bookmarkMask); line >= 0;
         line = send(QsciScintilla::SCI_MARKERNEXT, line + 1, bookmarkMask))
        ++count;
    return count;
}

void SourceText::setBookmark(long line)
{
    if (line < 0 || line >= lineCount())
        return;
    if ((send(QsciScintilla::SCI_MARKERGET, line) & bookmarkMask) == 0)
        send(QsciScintilla::SCI_MARKERADD, line, bookmarkMarker);
}

void SourceText::bookmark(long operation)
{
    using namespace TextpaneLib;
    const long line = caretLine();
    long target = -1;
    switch (operation) {
    case bookmark::clearAll:
        send(QsciScintilla::SCI_MARKERDELETEALL, bookmarkMarker);
        return;
    case bookmark::toggle:
        if (send(QsciScintilla::SCI_MARKERGET, line) & bookmarkMask)
            send(QsciScintilla::SCI_MARKERDELETE, line, bookmarkMarker);
        else
            send(QsciScintilla::SCI_MARKERADD, line, bookmarkMarker);
        return;
    case bookmark::next:
        target = send(QsciScintilla::SCI_MARKERNEXT, line + 1, bookmarkMask);
        if (target < 0)
            target = send(QsciScintilla::SCI_MARKERNEXT, 0, bookmarkMask);
        break;
    case bookmark::previous:
        target = line > 0 ? send(QsciScintilla::SCI_MARKERPREVIOUS, line - 1, bookmarkMask) : -1;
        if (target < 0)
            target = send(QsciScintilla::SCI_MARKERPREVIOUS, lineCount() - 1, bookmarkMask);
        break;
    default:
        return;
    }
    if (target >= 0)
        editor().SendScintilla(QsciScintilla::SCI_GOTOLINE, target);
}

void SourceText::setBookmarkColour(long colour)
{
    m_bookmarkColour = colour;
    editor().SendScintilla(QsciScintilla::SCI_MARKERSETBACK, bookmarkMarker, colour);
}

} // namespace textpane
