/*
 * Keeps message texts in one block of memory supplied by the caller: a control block, followed for
 * each package by a hash table and a text area. Loading a message file appends zero-terminated
 * texts to the area and files their offsets under a key made of resource and index; lookups go
 * back from key to offset to text. tx_init must lay out the block or attach to one already laid
 * out before packages are switched, loaded or unloaded. Resources may also have names, which are
 * stored as texts themselves and stand for numbers handed out downwards.
 */
#include "SyntaxChecker/tx.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/hash.h"
#include "SyntaxChecker/os.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vq7 {

namespace {

// Failure results of tx_switch, tx_load and tx_unload; 0 means success.
constexpr int kStatusBadPackage = -2;
constexpr int kStatusNoFile = -3;
constexpr int kStatusNoHeader = -4;
constexpr int kStatusNoEntry = -5;
constexpr int kStatusFull = -6;
constexpr int kStatusDuplicate = -8;

// Points to the caller's block and does not own it; null means that no block is set.
TX_CONTROL* txGlobal = nullptr;

// Checked access for the public calls; the helpers below use txGlobal directly and rely on it
// being set.
TX_CONTROL* tx_block()
{
    VQ7_CHECK("tx", txGlobal != nullptr, "tx_global !=NULL");
    return txGlobal;
}

char* tx_base()
{
    return reinterpret_cast<char*>(txGlobal);
}

// The block holds offsets from its own start instead of pointers, so it can be attached at a
// different address.
HASH_TABLE* tx_hash(int package)
{
    return reinterpret_cast<HASH_TABLE*>(tx_base() + txGlobal->package[package].hashOffset);
}

char* tx_text_area(int package)
{
    return tx_base() + txGlobal->package[package].textOffset;
}

// Needs the offsets, sizes and slot count of the control block to be set. The name counter belongs
// to the whole block and is left alone. Clearing the text area makes offset 0 an empty string,
// which tx_lookup falls back on.
void tx_reset_package(int package)
{
    TX_PACKAGE& record = txGlobal->package[package];
    record.used = 0;
    record.count = 0;
    hash_init(tx_hash(package), static_cast<int32_t>(txGlobal->hashSize), txGlobal->slots);
    memset(tx_text_area(package), 0, txGlobal->textSize);
}

// One line of a message file, read in pieces as the format has it; a CR before the line end is dropped.
class MessageFile {
public:
    explicit MessageFile(const char* name)
        : m_file(fopen(name, "r"))
    {
    }
    ~MessageFile()
    {
        if (m_file != nullptr)
            fclose(m_file);
    }
    // A copy would close the same file twice.
    MessageFile(const MessageFile&) = delete;
    MessageFile& operator=(const MessageFile&) = delete;

    bool isOpen() const { return m_file != nullptr; }

    bool next()
    {
        // At most TX_MAXTEXT characters are read at once; the rest of a longer line comes with the
        // next call.
        if (fgets(m_line, sizeof m_line, m_file) == nullptr)
            return false;
        const size_t length = strlen(m_line);
        // Turning CR LF into a plain line feed lets isEmpty recognise blank lines of files with
        // either line ending.
        if (length >= 2 && m_line[length - 2] == '\r' && m_line[length - 1] == '\n') {
            m_line[length - 2] = '\n';
            m_line[length - 1] = '\0';
        }
        return true;
    }

    const char* line() const { return m_line; }
    bool isEmpty() const { return strcmp(m_line, "\n") == 0; }
    bool isComment() const { return m_line[0] == '#'; }

private:
    FILE* m_file;
    char m_line[TX_MAXTEXT + 1];
};

// Travels through one load: the header fills in the resource, and the entries then update the
// status.
struct LoadState {
    int package;
    int16_t resource;
    std::string resourceName; // empty for a numbered resource
    int status;
};

std::string tx_resource_text(const LoadState& load)
{
    if (!load.resourceName.empty())
        return load.resourceName;
    // Room for the longest 16-bit number, "-32768", and its terminating zero.
    char number[8];
    snprintf(number, sizeof number, "%hd", load.resource);
    return number;
}

// Reading stops at the first character that is no digit, so "12: x" gives 12; a line without a
// leading number gives 0.
int16_t tx_number_of(const char* line)
{
    return static_cast<int16_t>(strtol(line, nullptr, 10));
}

enum class StoreResult { Stored, TextAreaFull, HashTableFull, Duplicate };

// Space is checked first, then the key is filed, and the text is copied last, so a refused entry
// leaves the counters and the text area as they were.
StoreResult tx_store(int package, int16_t resource, int16_t index, const std::string& text)
{
    TX_PACKAGE& record = txGlobal->package[package];
    // At least one byte stays free. With a text size of 100 and 90 used, 8 characters and their
    // zero bring it to 99 and fit; 9 characters would reach 100 and are refused.
    if (record.used + text.size() + 1 >= txGlobal->textSize)
        return StoreResult::TextAreaFull;
    const int stored = hash_store_id(tx_hash(package), tx_key(resource, index), static_cast<int32_t>(record.used));
    if (stored == -1)
        return StoreResult::HashTableFull;
    if (stored == -2)
        return StoreResult::Duplicate;
    memcpy(tx_text_area(package) + record.used, text.c_str(), text.size() + 1);
    record.used += static_cast<uint32_t>(text.size() + 1);
    ++record.count;
    return StoreResult::Stored;
}

const char* tx_store_failure_text(StoreResult stored)
{
    switch (stored) {
    case StoreResult::TextAreaFull:
        return "Text DataBase is full, Resource/Index";
    case StoreResult::HashTableFull:
        return "Hash Table full, Resource/Index";
    case StoreResult::Duplicate:
        return "Resource and Index already exists";
    default:
        return "";
    }
}

// A full hash table and a present key end the load; a full text area only skips the text.
bool tx_store_ends_load(StoreResult stored)
{
    return stored == StoreResult::HashTableFull || stored == StoreResult::Duplicate;
}

// A name that finds no room in the text area still gets its number, so the entries of its resource can load.
int16_t tx_register_name(int package, const std::string& name)
{
    const int32_t number = txGlobal->nextName;
    // The name is stored like a message, under TX_NAMERESOURCE with its number as index, which is
    // where tx_get_res looks for it.
    const StoreResult stored = tx_store(package, TX_NAMERESOURCE, static_cast<int16_t>(number), name);
    if (stored != StoreResult::Stored)
        elog_writef("tx", __LINE__, "%s -> %d/%d ", tx_store_failure_text(stored), TX_NAMERESOURCE, number);
    if (tx_store_ends_load(stored))
        return 0;
    // Names count downwards, so nextName is the next free number and those above it, up to
    // TX_FIRSTNAMEDRESOURCE, are taken.
    --txGlobal->nextName;
    return static_cast<int16_t>(number);
}

// Finds the resource header; false when the file ends first or the number is out of range.
bool tx_read_header(MessageFile& file, LoadState& load)
{
    for (;;) {
        if (!file.next())
            return false;
        const char* line = file.line();
        const char* separator = strstr(line, "::");
        if (file.isEmpty() || file.isComment() || separator == nullptr)
            continue;
        load.resource = tx_number_of(line);
        // strtol gives 0 for a name as well as for a real 0; the digit test tells them apart, so
        // "0::" stays the numbered resource 0.
        if (load.resource == 0 && !isdigit(static_cast<unsigned char>(line[0]))) {
            load.resourceName.assign(line, static_cast<size_t>(separator - line));
            // A name registered earlier keeps its number, so several files can add entries to one
            // named resource.
            load.resource = tx_get_res(load.resourceName.c_str());
            if (load.resource == 0)
                load.resource = tx_register_name(load.package, load.resourceName);
        }
        return load.resource < TX_MAXNUMBER;
    }
}

bool tx_is_entry_line(const MessageFile& file)
{
    return !file.isEmpty() && !file.isComment() && strchr(file.line(), ':') != nullptr;
}

void tx_append(std::string& text, const char* piece, size_t length)
{
    // Text beyond TX_MAXTEXT is dropped without notice. The size never passes that limit, so the
    // subtraction cannot wrap.
    const size_t room = TX_MAXTEXT - text.size();
    text.append(piece, length < room ? length : room);
}

// Reads an entry's text: the first line that is no comment, and the lines that a backslash-n pair continues it by.
std::string tx_read_text(MessageFile& file)
{
    std::string text;
    bool started = false;
    while (file.next()) {
        const char* line = file.line();
        if (!started && file.isComment())
            continue;
        // A comment line after a continued line ends the text, whereas comment lines before the
        // first text line are skipped.
        if (started && file.isComment())
            break;
        started = true;
        // Looks for the two characters backslash and n, not a line feed. What follows them on the
        // line is ignored: "Axis\n" and then "stopped" give two lines, "Axis" and "stopped".
        const char* pair = strstr(line, "\\n");
        if (pair != nullptr) {
            tx_append(text, line, static_cast<size_t>(pair - line));
            tx_append(text, "\n", 1);
            continue;
        }
        size_t length = strlen(line);
        if (length > 0 && line[length - 1] == '\n') {
            --length;
            // Trailing blanks go only when the line ended with a line feed; a last line without
            // one keeps them.
            while (length > 0 && (line[length - 1] == ' ' || line[length - 1] == '\t'))
                --length;
        }
        tx_append(text, line, length);
        break;
    }
    return text;
}

void tx_report_store_failure(const LoadState& load, int16_t index, StoreResult stored)
{
    elog_writef("tx", __LINE__, "%s -> %s/%d ", tx_store_failure_text(stored), tx_resource_text(load).c_str(), index);
}

// Reads and stores entries until the file ends or a full hash table or a duplicate ends the load.
void tx_read_entries(MessageFile& file, LoadState& load)
{
    bool foundEntry = false;
    while (file.next()) {
        if (!tx_is_entry_line(file))
            continue;
        foundEntry = true;
        const int16_t index = tx_number_of(file.line());
        if (index >= TX_MAXNUMBER) {
            load.status = kStatusNoEntry;
            continue;
        }
        // The text is read from the file before the store is tried, so after a full text area the
        // loop carries on behind that text.
        const StoreResult stored = tx_store(load.package, load.resource, index, tx_read_text(file));
        if (stored == StoreResult::Stored) {
            // The status follows the latest entry: one stored after a failure that did not end the
            // load sets it back to 0.
            load.status = 0;
            continue;
        }
        load.status = stored == StoreResult::Duplicate ? kStatusDuplicate : kStatusFull;
        tx_report_store_failure(load, index, stored);
        if (tx_store_ends_load(stored))
            return;
    }
    if (!foundEntry)
        load.status = kStatusNoEntry;
}

// Tries the key asked for, then the entry 0/0 as a general substitute, and at last the start of
// the text area: an empty string in a fresh package, otherwise the first text stored. The result
// is therefore never null.
const char* tx_lookup(int package, int16_t resource, int16_t index)
{
    HASH_TABLE* table = tx_hash(package);
    int32_t offset = 0;
    if (hash_restore_id(table, tx_key(resource, index), &offset) == 0 ||
        hash_restore_id(table, tx_key(0, 0), &offset) == 0)
        return tx_text_area(package) + offset;
    return tx_text_area(package);
}

} // namespace

// The resource fills the upper 16 bits and the index the lower ones: resource 2 with index 5 gives
// 0x00020005, or 131077.
int32_t tx_key(int16_t resource, int16_t index)
{
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(resource)) << 16) |
                                static_cast<uint32_t>(static_cast<int32_t>(index)));
}

const char* tx_version()
{
    // Static, so that the returned pointer stays valid after the call.
    static const std::string line = os_version_line("tx", "1.11");
    return line.c_str();
}

// Forgets the block without freeing or clearing it; it stays with the caller and can be attached
// again.
void tx_release()
{
    txGlobal = nullptr;
}

int tx_init(int attach, void* block, uint32_t blockSize, int packages, int slots)
{
    txGlobal = nullptr;
    VQ7_CHECK("tx", block != nullptr, "tx_global !=NULL");
    // An attached block is used as it stands: its layout was fixed earlier, and the size, package
    // and slot arguments are ignored.
    if (attach) {
        txGlobal = static_cast<TX_CONTROL*>(block);
        return 0;
    }
    VQ7_CHECK("tx", packages >= 1 && packages <= TX_MAXPACKAGES, "packages >= 1 && packages <= 10");
    const uint32_t hashSize = static_cast<uint32_t>(hash_table_size(slots));
    // Computed in 64 bits so that a large product cannot wrap and pass the size check below.
    const uint64_t layout = sizeof(TX_CONTROL) + static_cast<uint64_t>(packages) * hashSize;
    VQ7_CHECK("tx", blockSize > layout, "block holds the control block and the hash tables");
    txGlobal = static_cast<TX_CONTROL*>(block);
    txGlobal->current = 0;
    txGlobal->packages = static_cast<uint16_t>(packages);
    txGlobal->slots = static_cast<uint16_t>(slots);
    txGlobal->hashSize = hashSize;
    // Each package's hash table must start on a word boundary.
    txGlobal->textSize = (blockSize - static_cast<uint32_t>(layout)) / static_cast<uint32_t>(packages) / 4 * 4;
    txGlobal->nextName = TX_FIRSTNAMEDRESOURCE;
    for (int i = 0; i < packages; ++i) {
        TX_PACKAGE& record = txGlobal->package[i];
        // Each package takes a hash table and a text area in a row. With a hash size of 400 and a
        // text size of 600, package 1 has its table 1000 bytes after the control block and its
        // text area 1400 bytes after it.
        record.hashOffset = sizeof(TX_CONTROL) + static_cast<uint32_t>(i) * (hashSize + txGlobal->textSize);
        record.textOffset = record.hashOffset + hashSize;
        // Comes after the offsets, because the reset finds the table and the text area through
        // them.
        tx_reset_package(i);
    }
    return 0;
}

int tx_connect()
{
    return tx_block()->packages;
}

int tx_switch(int package)
{
    if (package < 0 || package >= tx_block()->packages)
        return kStatusBadPackage;
    txGlobal->current = static_cast<uint16_t>(package);
    return 0;
}

// Adds the file's entries to what the package already holds, so several files can share one
// package; a key already present ends the load.
int tx_load(const char* fileName, int package)
{
    if (package < 0 || package >= tx_block()->packages)
        return kStatusBadPackage;
    MessageFile file(fileName);
    if (!file.isOpen())
        return kStatusNoFile;
    LoadState load{package, 0, std::string(), 0};
    // The file is closed by its destructor on each way out from here.
    if (!tx_read_header(file, load))
        return kStatusNoHeader;
    tx_read_entries(file, load);
    return load.status;
}

int tx_unload(int package)
{
    if (package < 0 || package >= tx_block()->packages)
        return kStatusBadPackage;
    // Empties the whole package, not just the texts of one file, and texts handed out earlier from
    // it are wiped.
    tx_reset_package(package);
    return 0;
}

const char* tx_get(int16_t resource, int16_t index)
{
    // Without a block the answer is an empty string, so a text can be asked for before tx_init or
    // after tx_release.
    if (txGlobal == nullptr)
        return "";
    return tx_lookup(txGlobal->current, resource, index);
}

// Reads from the given package without changing the current one.
const char* tx_get_package(int16_t resource, int16_t index, int package)
{
    if (txGlobal == nullptr || package < 0 || package >= txGlobal->packages)
        return "";
    return tx_lookup(package, resource, index);
}

int16_t tx_get_res(const char* name)
{
    if (txGlobal == nullptr)
        return 0;
    HASH_TABLE* table = tx_hash(txGlobal->current);
    // Walks the numbers handed out so far, newest last. A number whose name is not filed in the
    // current package is passed over, and 0 means the name was not found.
    for (int32_t n = TX_FIRSTNAMEDRESOURCE; n > txGlobal->nextName; --n) {
        int32_t offset = 0;
        if (hash_restore_id(table, tx_key(TX_NAMERESOURCE, static_cast<int16_t>(n)), &offset) == 0 &&
            strcmp(tx_text_area(txGlobal->current) + offset, name) == 0)
            return static_cast<int16_t>(n);
    }
    return 0;
}

int tx_show()
{
    // Called first because it checks the block, which the lines below read directly.
    const int packages = tx_connect();
    os_printf("******* Statistics of the Text Database ******\n");
    os_printf("Active Package............................= %d \n", txGlobal->current);
    os_printf("Number of packages........................= %d \n", txGlobal->packages);
    os_printf("Max no of strings.........................= %d \n", txGlobal->slots);
    os_printf("Hash Table Size...........................= %ld \n", static_cast<long>(txGlobal->hashSize));
    os_printf("Max number of characters..................= %ld \n", static_cast<long>(txGlobal->textSize));
    for (int i = 0; i < packages; ++i) {
        const TX_PACKAGE& record = txGlobal->package[i];
        os_printf("*************** Package No = %d **************\n", i);
        os_printf("Pointer to text-buffer....................= %lx \n",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(tx_text_area(i))));
        os_printf("Pointer to Hash-Table.....................= %lx \n",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(tx_hash(i))));
        os_printf("Index to Last Character in text-buffer....= %ld \n", static_cast<long>(record.used));
        os_printf("Current Number of Strings.................= %ld \n", static_cast<long>(record.count));
    }
    return packages;
}

} // namespace vq7
