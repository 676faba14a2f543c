#include "SyntaxChecker/pgmfile.h"

#include "SyntaxChecker/os.h"

#include <sys/stat.h>

#include <cstdarg>
#include <cstring>
#include <string>

namespace vq7 {

namespace {

// The key steps through all 256 values: an odd addend and a multiplier of the form 4k + 1.
constexpr int kKeyMultiplier = 5;
constexpr int kKeyAddend = 113;

// Header bytes that carry nothing after the marker (255) or after the stored seed (254).
constexpr int kNameKeyPadding = PGM_FILE_HEADER_BYTES - 1;
constexpr int kStoredKeyPadding = PGM_FILE_HEADER_BYTES - 3;

void pgm_stream_clear(PGM_FSTREAM* stream)
{
    stream->file = nullptr;
    stream->encoded = 0;
    stream->key = 0;
}

// True when the file's next character is a LF; any other character stays to be read.
bool pgm_next_is_lf(FILE* file)
{
    const int next = getc(file);
    if (next != '\n' && next != EOF)
        ungetc(next, file);
    return next == '\n';
}

void pgm_skip(FILE* file, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        getc(file);
}

// Drops the carriage return of every CR LF among the bytes read into text, in place, and gives the bytes kept. A CR
// that ends them is paired with the file's next character, which is put back when it is not a LF.
size_t pgm_drop_crlf_returns(unsigned char* text, size_t bytes, FILE* file)
{
    size_t kept = 0;
    for (size_t at = 0; at < bytes;) {
        const auto* found = static_cast<const unsigned char*>(memchr(text + at, '\r', bytes - at));
        const size_t cr = found != nullptr ? static_cast<size_t>(found - text) : bytes;
        memmove(text + kept, text + at, cr - at);
        kept += cr - at;
        if (cr == bytes)
            break;
        at = cr + 1;
        if (at < bytes && text[at] == '\n')
            continue;
        text[kept++] = at == bytes && pgm_next_is_lf(file) ? '\n' : '\r';
    }
    return kept;
}

// Reads in blocks: read a character at a time, a large program's reading cost two fifths of its lexing.
size_t pgm_read_plain(void* buffer, size_t bytes, FILE* file)
{
    auto* out = static_cast<unsigned char*>(buffer);
    size_t filled = 0;
    while (filled < bytes) {
        const size_t read = fread(out + filled, 1, bytes - filled, file);
        if (read == 0)
            break;
        filled += pgm_drop_crlf_returns(out + filled, read, file);
    }
    return filled;
}

} // namespace

int pgm_file_name_seed(const char* name)
{
    const char* base = name;
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p == ':' || *p == '/' || *p == '\\')
            base = p + 1;
    }
    const size_t stem = strcspn(base, "._");
    return static_cast<int>((stem * 31 + pgm_char_lower(static_cast<unsigned char>(base[0]))) & 0xFF);
}

FILE* pgm_file_open_read(const char* name, PGM_FSTREAM* stream)
{
    pgm_stream_clear(stream);
    FILE* file = fopen(name, "rb");
    if (file == nullptr)
        return nullptr;
    const int marker = getc(file);
    if (marker == PGM_FILE_MARKER_NAMEKEY) {
        pgm_skip(file, kNameKeyPadding);
        stream->key = pgm_file_name_seed(name);
        stream->encoded = 1;
    } else if (marker == PGM_FILE_MARKER_STOREDKEY) {
        const int low = getc(file) & 0xFF;
        const int high = getc(file) & 0xFF;
        pgm_skip(file, kStoredKeyPadding);
        stream->key = (high * 32 + low / 8) % 256;
        stream->encoded = 1;
    } else {
        fclose(file);
        file = fopen(name, "r");
        if (file == nullptr)
            return nullptr;
    }
    stream->file = file;
    return file;
}

FILE* pgm_file_open_write(const char* name, int encode, PGM_FSTREAM* stream)
{
    pgm_stream_clear(stream);
    FILE* file = fopen(name, encode ? "wb" : "w");
    if (file == nullptr)
        return nullptr;
    if (pgm_file_begin_write(file, name, encode, stream) == nullptr) {
        fclose(file);
        return nullptr;
    }
    return file;
}

FILE* pgm_file_begin_write(FILE* file, const char* name, int encode, PGM_FSTREAM* stream)
{
    pgm_stream_clear(stream);
    if (encode) {
        const int seed = pgm_file_name_seed(name);
        unsigned char header[PGM_FILE_HEADER_BYTES] = {};
        header[0] = PGM_FILE_MARKER_STOREDKEY;
        header[1] = static_cast<unsigned char>(seed * 8 % 256);
        header[2] = static_cast<unsigned char>(seed / 32);
        if (fwrite(header, 1, sizeof header, file) != sizeof header)
            return nullptr;
        stream->key = seed;
        stream->encoded = 1;
    }
    stream->file = file;
    return file;
}

int pgm_file_is_encoded(PGM_TASK* task, const PGM_FSTREAM* stream)
{
    return stream->encoded;
}

size_t pgm_file_read(PGM_TASK* task, void* buffer, size_t itemSize, size_t itemCount, PGM_FSTREAM* stream)
{
    if (itemSize == 0)
        return 0;
    if (!stream->encoded)
        return pgm_read_plain(buffer, itemSize * itemCount, stream->file) / itemSize;
    const size_t items = fread(buffer, itemSize, itemCount, stream->file);
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (size_t i = 0; i < items * itemSize; ++i)
        bytes[i] = static_cast<unsigned char>(pgm_key_decode(stream, bytes[i]));
    return items;
}

int pgm_file_printf(PGM_TASK* task, PGM_FSTREAM* stream, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    if (!stream->encoded) {
        const int written = vfprintf(stream->file, format, args);
        va_end(args);
        return written;
    }
    std::string text = os_format(format, args);
    va_end(args);
    for (char& c : text)
        c = static_cast<char>(pgm_key_encode(stream, static_cast<unsigned char>(c)));
    return static_cast<int>(fwrite(text.data(), 1, text.size(), stream->file));
}

int pgm_key_next(PGM_FSTREAM* stream)
{
    stream->key = (stream->key * kKeyMultiplier + kKeyAddend) & 0xFF;
    return stream->key;
}

int pgm_key_decode(PGM_FSTREAM* stream, int byte)
{
    return (byte - pgm_key_next(stream)) & 0xFF;
}

int pgm_key_encode(PGM_FSTREAM* stream, int byte)
{
    return (byte + pgm_key_next(stream)) & 0xFF;
}

time_t pgm_file_time(const char* name, time_t* time)
{
    struct stat status {};
    *time = stat(name, &status) == 0 ? status.st_mtime : 0;
    return *time;
}

} // namespace vq7
