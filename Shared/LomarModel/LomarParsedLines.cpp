#include "Shared/LomarModel/LomarParsedLines.h"

#include "Shared/LomarModel/CLomar_Item.h"

#include <sched.h>

#include <algorithm>

namespace kelvane {

namespace {

// Several chunks a worker: the builder can start on the first chunks while the last are still parsed, and a
// worker slowed by the rest of the machine holds up less of the text.
constexpr std::size_t kChunksPerWorker = 4;
// Without workers a chunk is parsed when the builder reaches it: small enough that its items are still in the
// cache when the builder takes them.
constexpr std::size_t kCallingThreadChunkLines = 1024;

// The processors the process may run on, fewer than the machine's when it is bound to some of them.
std::size_t UsableProcessors()
{
    cpu_set_t processors;
    if (sched_getaffinity(0, sizeof(processors), &processors) == 0)
        return static_cast<std::size_t>(CPU_COUNT(&processors));
    return std::thread::hardware_concurrency();
}

// On a single processor, workers would only take turns with the calling thread.
std::size_t WorkerCount(std::size_t lineCount)
{
    if (lineCount < LomarParsedLines::kParallelFromLines)
        return 0;
    const std::size_t processors = UsableProcessors();
    return processors > 1 ? processors : 0;
}

} // namespace

LomarParsedLines::LomarParsedLines(const std::vector<std::string_view>& lines, LineParser parse)
    : m_lines(lines), m_parse(std::move(parse)), m_facts(lines.size(), 0)
{
    const std::size_t workerCount = WorkerCount(lines.size());
    const std::size_t wantedChunks = workerCount * kChunksPerWorker;
    m_chunkLines = workerCount == 0 ? kCallingThreadChunkLines
                                    : std::max<std::size_t>(1, (lines.size() + wantedChunks - 1) / wantedChunks);
    m_chunkCount = (lines.size() + m_chunkLines - 1) / m_chunkLines;
    // Workers run ahead of the builder and keep the items of every line. Without them only the chunk being built
    // from holds items: a pointer for each of a million lines would take fresh memory for a thousand in use.
    m_items.resize(workerCount == 0 ? std::min(lines.size(), m_chunkLines) : lines.size());
    m_done.assign(m_chunkCount, false);
    m_errors.resize(m_chunkCount);
    m_seenDone.assign(m_chunkCount, false);
    // Threads that cannot start leave their chunks to those that did, or to the calling thread.
    m_workers.reserve(workerCount);
    try {
        for (std::size_t worker = 0; worker < workerCount; ++worker)
            m_workers.emplace_back([this] { RunWorker(); });
    } catch (const std::exception&) {
    }
}

LomarParsedLines::~LomarParsedLines()
{
    m_stop = true;
    for (std::thread& worker : m_workers)
        worker.join();
}

bool LomarParsedLines::MayBeBlock(int line)
{
    return (ReadyFacts(line) & kMayBeBlock) != 0;
}

bool LomarParsedLines::IsModuleHeader(int line)
{
    return (ReadyFacts(line) & kModuleHeader) != 0;
}

std::optional<std::unique_ptr<CLomar_Item>> LomarParsedLines::TakeItem(int line)
{
    std::uint8_t& facts = ReadyFacts(line);
    if ((facts & kSettled) == 0)
        return std::nullopt;
    facts = static_cast<std::uint8_t>(facts & ~kSettled);
    return std::move(m_items[ItemPlace(static_cast<std::size_t>(line))]);
}

std::uint8_t& LomarParsedLines::ReadyFacts(int line)
{
    const std::size_t chunk = ChunkOf(line);
    if (!m_seenDone[chunk]) {
        if (m_workers.empty()) {
            DropItemsOfChunk(m_itemsFirstLine / m_chunkLines);
            m_itemsFirstLine = chunk * m_chunkLines;
            ParseChunk(chunk);
        } else {
            std::unique_lock lock(m_mutex);
            m_chunkDone.wait(lock, [this, chunk] { return m_done[chunk]; });
            if (m_errors[chunk])
                std::rethrow_exception(m_errors[chunk]);
        }
        m_seenDone[chunk] = true;
    }
    return m_facts[static_cast<std::size_t>(line)];
}

void LomarParsedLines::DropItemsOfChunk(std::size_t chunk)
{
    const std::size_t end = std::min(m_lines.size(), (chunk + 1) * m_chunkLines);
    for (std::size_t line = chunk * m_chunkLines; line < end; ++line) {
        if ((m_facts[line] & kSettled) == 0)
            continue;
        m_facts[line] = static_cast<std::uint8_t>(m_facts[line] & ~kSettled);
        m_items[ItemPlace(line)].reset();
    }
}

void LomarParsedLines::ParseChunk(std::size_t chunk)
{
    const std::size_t end = std::min(m_lines.size(), (chunk + 1) * m_chunkLines);
    std::string text;
    for (std::size_t line = chunk * m_chunkLines; line < end && !m_stop; ++line) {
        text.assign(m_lines[line]);
        Line parsed = m_parse(text, static_cast<int>(line));
        if (parsed.item) {
            m_items[ItemPlace(line)] = std::move(*parsed.item);
            m_facts[line] |= kSettled;
        }
        if (parsed.mayBeBlock)
            m_facts[line] |= kMayBeBlock;
        if (parsed.isModuleHeader)
            m_facts[line] |= kModuleHeader;
    }
}

void LomarParsedLines::RunWorker()
{
    for (std::size_t chunk = m_nextChunk++; chunk < m_chunkCount && !m_stop; chunk = m_nextChunk++) {
        std::exception_ptr error;
        try {
            ParseChunk(chunk);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(m_mutex);
        m_done[chunk] = true;
        m_errors[chunk] = error;
        m_chunkDone.notify_all();
    }
}

} // namespace kelvane
