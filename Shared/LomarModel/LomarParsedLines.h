#pragma once
// The items of every line of a whole text, each parsed from its line alone, ahead of the parser that builds
// the modules from them in line order. A long text is parsed in contiguous chunks on worker threads; the
// builder waits only for the chunk of the line it asks for, so it builds, and shows progress, while later
// chunks are still being parsed.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvane {

class CLomar_Item;

class LomarParsedLines {
public:
    // Below this many lines the text is parsed on the calling thread: starting threads would cost more
    // than they save.
    static constexpr std::size_t kParallelFromLines = 4096;

    // What the text of one line tells, on whichever thread parsed it.
    struct Line {
        // Empty when the line's parse needs the calling thread; else the item (null for none).
        std::optional<std::unique_ptr<CLomar_Item>> item;
        bool mayBeBlock = false;
        bool isModuleHeader = false;
    };
    // Called on worker threads for a long text: it may read the line and nothing shared that changes.
    using LineParser = std::function<Line(const std::string& text, int index)>;

    LomarParsedLines(const std::vector<std::string_view>& lines, LineParser parse);
    // Stops the workers between lines and waits for them.
    ~LomarParsedLines();
    LomarParsedLines(const LomarParsedLines&) = delete;
    LomarParsedLines& operator=(const LomarParsedLines&) = delete;

    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    std::string_view GetText(int line) const { return m_lines[static_cast<std::size_t>(line)]; }
    // Each waits for the line's chunk; what a worker threw while parsing the chunk is thrown here.
    bool MayBeBlock(int line);
    bool IsModuleHeader(int line);
    // The line's item, handed out once: afterwards, and for a line the calling thread must parse, empty.
    std::optional<std::unique_ptr<CLomar_Item>> TakeItem(int line);

private:
    static constexpr std::uint8_t kSettled = 1;
    static constexpr std::uint8_t kMayBeBlock = 2;
    static constexpr std::uint8_t kModuleHeader = 4;

    std::size_t ChunkOf(int line) const { return static_cast<std::size_t>(line) / m_chunkLines; }
    // Where the line's item is kept: the line itself with workers, its place in its chunk without.
    std::size_t ItemPlace(std::size_t line) const { return line - m_itemsFirstLine; }
    // An item not taken before the builder moved to the next chunk is read again if ever asked for.
    void DropItemsOfChunk(std::size_t chunk);
    std::uint8_t& ReadyFacts(int line);
    void ParseChunk(std::size_t chunk);
    void RunWorker();

    const std::vector<std::string_view>& m_lines;
    const LineParser m_parse;
    // Per line, written by the chunk's worker before the chunk is marked done and read after it; without workers
    // the items of the chunk that begins at m_itemsFirstLine.
    std::vector<std::unique_ptr<CLomar_Item>> m_items;
    std::vector<std::uint8_t> m_facts;
    std::size_t m_itemsFirstLine = 0;
    std::size_t m_chunkLines = 1;
    std::size_t m_chunkCount = 0;

    std::mutex m_mutex;
    std::condition_variable m_chunkDone;
    std::vector<bool> m_done;
    std::vector<std::exception_ptr> m_errors;
    // What the calling thread has already seen done, so that it locks once per chunk, not once per line.
    std::vector<bool> m_seenDone;
    std::atomic<std::size_t> m_nextChunk{0};
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_workers;
};

} // namespace kelvane
