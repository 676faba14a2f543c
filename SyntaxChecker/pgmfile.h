#pragma once

#include "SyntaxChecker/pgmtask.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>

// Program file streams: plain 8-bit text, or encoded files (an 18-byte header whose first byte is 255 or 254, then
// every byte shifted by a running 8-bit key). Also the Latin-1 case maps of the language and case-blind names.

namespace vq7 {

constexpr int PGM_FILE_HEADER_BYTES = 18;
constexpr int PGM_FILE_MARKER_NAMEKEY = 255;
constexpr int PGM_FILE_MARKER_STOREDKEY = 254;

struct PGM_FSTREAM {
    FILE* file;
    int32_t encoded;
    int32_t key;
};

FILE* pgm_file_open_read(const char* name, PGM_FSTREAM* stream);
FILE* pgm_file_open_write(const char* name, int encode, PGM_FSTREAM* stream);
// Starts writing the named file's contents to a stream opened elsewhere (the header of an encoded file first).
FILE* pgm_file_begin_write(FILE* file, const char* name, int encode, PGM_FSTREAM* stream);
int pgm_file_is_encoded(PGM_TASK* task, const PGM_FSTREAM* stream);
// Reads whole items; a plain file drops the CR of each CR LF, as the controller's text mode did.
size_t pgm_file_read(PGM_TASK* task, void* buffer, size_t itemSize, size_t itemCount, PGM_FSTREAM* stream);
int pgm_file_printf(PGM_TASK* task, PGM_FSTREAM* stream, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

int pgm_key_next(PGM_FSTREAM* stream);
int pgm_key_decode(PGM_FSTREAM* stream, int byte);
int pgm_key_encode(PGM_FSTREAM* stream, int byte);

// The key that a file name gives: from the length of its stem and the lower-case code of its first character.
int pgm_file_name_seed(const char* name);

time_t pgm_file_time(const char* name, time_t* time);

constexpr std::array<unsigned char, 256> pgm_make_upper_map()
{
    std::array<unsigned char, 256> map{};
    for (int code = 0; code < 256; ++code) {
        const bool asciiLower = code >= 'a' && code <= 'z';
        const bool latinLower = code >= 224 && code <= 254 && code != 247;
        map[code] = static_cast<unsigned char>(asciiLower || latinLower ? code - 32 : code);
    }
    return map;
}

constexpr std::array<unsigned char, 256> pgm_make_lower_map()
{
    std::array<unsigned char, 256> map{};
    for (int code = 0; code < 256; ++code) {
        const bool asciiUpper = code >= 'A' && code <= 'Z';
        const bool latinUpper = code >= 192 && code <= 222 && code != 215;
        map[code] = static_cast<unsigned char>(asciiUpper || latinUpper ? code + 32 : code);
    }
    return map;
}

// The case maps and the compare are inline: every lookup in a symbol table folds the name's characters, and a call
// a character cost more than the lookup's own work.
inline constexpr std::array<unsigned char, 256> PGM_UPPER_MAP = pgm_make_upper_map();
inline constexpr std::array<unsigned char, 256> PGM_LOWER_MAP = pgm_make_lower_map();

inline int pgm_char_upper(int code)
{
    return PGM_UPPER_MAP[static_cast<unsigned char>(code)];
}

inline int pgm_char_lower(int code)
{
    return PGM_LOWER_MAP[static_cast<unsigned char>(code)];
}

inline int pgm_name_equal(const char* a, const char* b)
{
    const auto* left = reinterpret_cast<const unsigned char*>(a);
    const auto* right = reinterpret_cast<const unsigned char*>(b);
    for (; *left != '\0' && *right != '\0'; ++left, ++right) {
        if (PGM_LOWER_MAP[*left] != PGM_LOWER_MAP[*right])
            return 0;
    }
    return *left == '\0' && *right == '\0' ? 1 : 0;
}

} // namespace vq7
