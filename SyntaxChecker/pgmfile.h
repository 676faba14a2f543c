#pragma once

#include "SyntaxChecker/pgmtask.h"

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

int pgm_char_upper(int code);
int pgm_char_lower(int code);
int pgm_name_equal(const char* a, const char* b);

} // namespace vq7
