#include "SyntaxChecker/frontend/pgmcpllex.h"

#include "SyntaxChecker/frontend/pgmcplkey.h"
#include "SyntaxChecker/frontend/pgmcplmsg.h"
#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmheap.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <locale.h>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace vq7 {
namespace {

// Texts of the fixed tokens, lexer codes 100..158; letters match in either case.
constexpr std::string_view FIXED_TOKENS[] = {
    "%%%", "VERSION", "LANGUAGE", "ENGLISH", "SWEDISH", "GERMAN", "FRENCH", "SPANISH", "PORTUGESE", "ITALIAN",
    "DUTCH", "FINNISH", "JAPANESE", ":", "(", ")", ",", ";", "{", "}", "|", "*", "%", "<", "=", ">", "+", "-",
    "/", ".", "[", "]", "?", ":=", "\\", "<=", ">=", "<>", "$EXP$", "$DRF$", "$DIM$", "$TASK$", "$SSMT$",
    "$LEXP$", "$MODHDR$", "$MODULE$", "$CDNLST$", "$TDNLST$", "$DDNLST$", "$RDNLST$", "$PARLST$", "$ALTLST$",
    "$SMTLST$", "$EITLST$", "$CSELST$", "$ARGLST$", "$EXPLST$", "$TASKHDR$", "$CEXPLST$",
};
constexpr int FIRST_FIXED_CODE = 100;

// Identifiers longer than this are not looked up as keywords: no keyword is that long.
constexpr size_t KEYWORD_LOOKUP_LENGTH = 20;
// A string value holds at most 80 characters.
constexpr size_t STRING_CAPACITY = 80;
// The largest value of a num (single-precision float).
constexpr double NUM_LIMIT = 3.403e38;
constexpr long TXID_LIMIT = 32767;
constexpr long long AGGREGATE_LIMIT = 2147483647LL;
// The lexer ends the source when this many parse stack entries or fewer are free.
constexpr int STACK_RESERVE = 10;

// Header states of the token filter.
constexpr int HEADER_NOT_STARTED = 0;
constexpr int HEADER_OPEN = 1;
constexpr int HEADER_CLOSED = 2;

// Keywords that open and close a module whose comments an encoded file hides.
constexpr int NOVIEW_CODE = 77;
constexpr int ENDMODULE_CODE = 12;
// Program files are read in blocks of this size.
constexpr size_t READ_BLOCK = 4096;

// Character classes, one table lookup per character.
constexpr uint8_t CLASS_LETTER = 1;
constexpr uint8_t CLASS_DIGIT = 2;
constexpr uint8_t CLASS_PRINTABLE = 4;
constexpr uint8_t CLASS_HEX = 8;

constexpr std::array<uint8_t, 256> make_classes()
{
    std::array<uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
        const bool digit = c >= '0' && c <= '9';
        const bool hex = digit || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        const bool printable = (c >= 0x20 && c <= 0x7E) || c >= 0xA0;
        classes[c] = static_cast<uint8_t>((letter ? CLASS_LETTER : 0) | (digit ? CLASS_DIGIT : 0) |
                                          (printable ? CLASS_PRINTABLE : 0) | (hex ? CLASS_HEX : 0));
    }
    return classes;
}
constexpr std::array<uint8_t, 256> CLASSES = make_classes();

bool is_letter(unsigned char c)
{
    return (CLASSES[c] & CLASS_LETTER) != 0;
}

bool is_digit(unsigned char c)
{
    return (CLASSES[c] & CLASS_DIGIT) != 0;
}

bool is_printable(unsigned char c)
{
    return (CLASSES[c] & CLASS_PRINTABLE) != 0;
}

bool is_hex(unsigned char c)
{
    return (CLASSES[c] & CLASS_HEX) != 0;
}

bool is_name_character(unsigned char c)
{
    return (CLASSES[c] & (CLASS_LETTER | CLASS_DIGIT)) != 0 || c == '_';
}

// The checker's Latin-1 case fold, read inline.
std::array<unsigned char, 256> make_upper_map()
{
    std::array<unsigned char, 256> map{};
    for (int c = 0; c < 256; ++c)
        map[c] = static_cast<unsigned char>(pgm_char_upper(c));
    return map;
}
const std::array<unsigned char, 256> UPPER_MAP = make_upper_map();

unsigned char upper_latin1(unsigned char c)
{
    return UPPER_MAP[c];
}

// The fixed tokens by their first character (letters upper-case), in the order of their codes: only these can
// start at a character.
std::array<std::vector<uint8_t>, 256> index_fixed_tokens()
{
    std::array<std::vector<uint8_t>, 256> byStart;
    for (size_t i = 0; i < std::size(FIXED_TOKENS); ++i)
        byStart[static_cast<unsigned char>(FIXED_TOKENS[i][0])].push_back(static_cast<uint8_t>(i));
    return byStart;
}
const std::array<std::vector<uint8_t>, 256> FIXED_BY_START = index_fixed_tokens();

struct Source {
    const std::string& text;
    size_t at;
    unsigned char operator[](size_t offset) const
    {
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0;
    }
    bool has(size_t offset) const { return at + offset < text.size(); }
};

size_t match_fixed(const Source& s, int* code)
{
    size_t best = 0;
    for (const int i : FIXED_BY_START[upper_latin1(s[0])]) {
        const size_t length = FIXED_TOKENS[i].size();
        if (length <= best)
            continue;
        size_t k = 0;
        while (k < length && s.has(k) && upper_latin1(s[k]) == static_cast<unsigned char>(FIXED_TOKENS[i][k]))
            ++k;
        if (k == length) {
            best = length;
            *code = FIRST_FIXED_CODE + i;
        }
    }
    return best;
}

size_t match_name_rest(const Source& s, size_t k)
{
    while (s.has(k) && is_name_character(s[k]))
        ++k;
    return k;
}

size_t match_identifier(const Source& s)
{
    return is_letter(s[0]) ? match_name_rest(s, 1) : 0;
}

size_t match_placeholder(const Source& s)
{
    if (s[0] != '<' || !is_letter(s[1]))
        return 0;
    const size_t k = match_name_rest(s, 2);
    return s.has(k) && s[k] == '>' ? k + 1 : 0;
}

size_t match_digits(const Source& s, size_t k)
{
    while (s.has(k) && is_digit(s[k]))
        ++k;
    return k;
}

size_t match_exponent(const Source& s, size_t k)
{
    if (!s.has(k) || (s[k] != 'E' && s[k] != 'e'))
        return k;
    size_t digits = k + 1;
    if (s.has(digits) && (s[digits] == '+' || s[digits] == '-'))
        ++digits;
    const size_t end = match_digits(s, digits);
    return end > digits ? end : k;
}

size_t match_num(const Source& s)
{
    size_t k = 0;
    if (is_digit(s[0])) {
        k = match_digits(s, 0);
        if (s.has(k) && s[k] == '.')
            k = match_digits(s, k + 1);
    } else if (s[0] == '.' && is_digit(s[1])) {
        k = match_digits(s, 1);
    } else {
        return 0;
    }
    return match_exponent(s, k);
}

// The length of a string literal and its value, or 0 when the quote starts none.
size_t match_string(const Source& s, std::string* value)
{
    if (s[0] != '"')
        return 0;
    value->clear();
    size_t k = 1;
    while (s.has(k)) {
        const unsigned char c = s[k];
        if (c == '"') {
            if (s.has(k + 1) && s[k + 1] == '"') {
                value->push_back('"');
                k += 2;
                continue;
            }
            return k + 1;
        }
        if (c == '\\') {
            if (s.has(k + 1) && s[k + 1] == '\\') {
                value->push_back('\\');
                k += 2;
                continue;
            }
            if (s.has(k + 2) && is_hex(s[k + 1]) && is_hex(s[k + 2])) {
                const char hex[3] = {static_cast<char>(s[k + 1]), static_cast<char>(s[k + 2]), 0};
                value->push_back(static_cast<char>(std::strtol(hex, nullptr, 16)));
                k += 3;
                continue;
            }
            return 0;
        }
        if (!is_printable(c))
            return 0;
        value->push_back(static_cast<char>(c));
        ++k;
    }
    return 0;
}

// A comment runs to its line break, which it includes; without one it is no comment.
size_t match_comment(const Source& s)
{
    if (s[0] != '!')
        return 0;
    size_t k = 1;
    while (s.has(k) && (is_printable(s[k]) || s[k] == '\t'))
        ++k;
    if (s.has(k) && s[k] == '\n')
        return k + 1;
    if (s.has(k + 1) && s[k] == '\r' && s[k + 1] == '\n')
        return k + 2;
    return 0;
}

size_t match_delimited_digits(const Source& s, size_t open, char close)
{
    const size_t end = match_digits(s, open);
    return end > open && s.has(end) && s[end] == close ? end + 1 : 0;
}

size_t match_txid(const Source& s)
{
    return s[0] == '#' ? match_delimited_digits(s, 1, '#') : 0;
}

size_t match_aggregate(const Source& s)
{
    return s[0] == '<' && s[1] == '*' ? match_delimited_digits(s, 2, '>') : 0;
}

// Skips white space; a lone carriage return is not white space.
void skip_white_space(PGMCPL_SCANNER* scanner)
{
    const std::string& text = scanner->source;
    while (scanner->position < text.size()) {
        const char c = text[scanner->position];
        if (c == '\r' && scanner->position + 1 < text.size() && text[scanner->position + 1] == '\n') {
            ++scanner->position;
            continue;
        }
        if (c == '\n') {
            ++scanner->line;
            scanner->lineStart = scanner->position + 1;
        } else if (c != ' ' && c != '\t' && c != '\f') {
            return;
        }
        ++scanner->position;
    }
}

struct Cut {
    int code = PGMCPL_UNKNOWN;
    size_t length = 0;
    std::string stringValue;
};

// Keeps a form's match when it is longer than the best so far: on equal length the earlier form stays.
bool take_longer(Cut* cut, size_t length, int code)
{
    if (length <= cut->length)
        return false;
    cut->length = length;
    cut->code = code;
    return true;
}

// The longest token at the scanner's position; a character that starts none is one unknown token. Each form is
// tried only where its first character stands, in the order of the forms.
Cut cut_token(const PGMCPL_SCANNER* scanner)
{
    const Source s{scanner->source, scanner->position};
    Cut cut;
    int fixedCode = PGMCPL_UNKNOWN;
    const size_t fixedLength = match_fixed(s, &fixedCode);
    take_longer(&cut, fixedLength, fixedCode);
    const unsigned char first = s[0];
    if (is_letter(first)) {
        take_longer(&cut, match_identifier(s), PGMCPL_IDENTIFIER);
    } else if (first == '<') {
        take_longer(&cut, match_placeholder(s), PGMCPL_PLACEHOLDER);
        take_longer(&cut, match_aggregate(s), PGMCPL_AGGREGATE);
    } else if (is_digit(first) || first == '.') {
        take_longer(&cut, match_num(s), PGMCPL_NUM);
    } else if (first == '"') {
        std::string value;
        if (take_longer(&cut, match_string(s, &value), PGMCPL_STRING))
            cut.stringValue = std::move(value);
    } else if (first == '!') {
        take_longer(&cut, match_comment(s), PGMCPL_COMMENT);
    } else if (first == '#') {
        take_longer(&cut, match_txid(s), PGMCPL_TXID);
    }
    if (cut.length == 0)
        cut.length = 1;
    return cut;
}

void report(PGMCPL_STREAM* stream, const PGM_TOKEN* token, const char* format, const std::string& text)
{
    pgmcpl_message(stream, PGM_CPLLOG_ERROR, token->messageLine, token->messageColumn, format, text.c_str());
}

void finish_name(PGMCPL_STREAM* stream, PGM_TOKEN* token)
{
    if (token->text.size() <= KEYWORD_LOOKUP_LENGTH) {
        char upperText[KEYWORD_LOOKUP_LENGTH];
        const size_t length = token->text.size();
        for (size_t i = 0; i < length; ++i)
            upperText[i] = static_cast<char>(upper_latin1(static_cast<unsigned char>(token->text[i])));
        const std::string_view upper(upperText, length);
        const int keyword = pgmcpl_keyword_code(stream->language, upper);
        if (keyword != 0) {
            token->code = keyword;
            return;
        }
        if (stream->warnLanguage != 0 && stream->warnLanguage != stream->language &&
            pgmcpl_keyword_code(stream->warnLanguage, upper) != 0) {
            report(stream, token, "Identifier %s reserved word in current language", token->text);
            return;
        }
    }
    if (token->text.size() > PGMCPL_NAME_LENGTH) {
        report(stream, token,
               token->code == PGMCPL_IDENTIFIER ? "Identifier %s too long" : "Place holder %s too long",
               token->text);
        token->text.resize(PGMCPL_NAME_LENGTH);
    }
}

// The decimal conversion of a num literal, independent of the process's locale (the editor that loads the library
// runs under the user's, where the decimal point may be a comma); whether it overflows a double.
double num_value(const std::string& text, bool* overflow)
{
    double value = 0;
    *overflow = false;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc::result_out_of_range)
        return value;
    // Beyond a double's range: the conversion in the C locale tells a huge value from a tiny one.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    value = strtod_l(text.c_str(), nullptr, cLocale);
    *overflow = std::fabs(value) > 1;
    return value;
}

void finish_num(PGMCPL_STREAM* stream, PGM_TOKEN* token)
{
    bool overflow = false;
    const double value = num_value(token->text, &overflow);
    if (overflow || std::fabs(value) > NUM_LIMIT) {
        report(stream, token, "Num literal %s out of range", token->text);
        token->value = 0;
        return;
    }
    token->value = static_cast<float>(value);
}

void set_string_value(PGM_STRVAL* string, const std::string& value)
{
    iktval_strinit(string);
    iktval_setstrlen(string, static_cast<int32_t>(value.size()));
    iktval_setstrval(string, static_cast<int32_t>(value.size()), 0, value.data());
}

void finish_string(PGMCPL_STREAM* stream, PGM_TOKEN* token, const std::string& value)
{
    size_t length = value.size();
    if (length > STRING_CAPACITY) {
        report(stream, token, "String '%s' too long", token->text);
        length = STRING_CAPACITY;
    }
    set_string_value(&token->stringValue, value.substr(0, length));
}

// The comment's text without its '!' and its line break.
void finish_comment(PGM_TOKEN* token)
{
    size_t end = token->text.size() - 1;
    if (end > 0 && token->text[end - 1] == '\r')
        --end;
    token->text.erase(end).erase(0, 1);
}

void finish_number_in(PGMCPL_STREAM* stream, PGM_TOKEN* token, size_t skip, double limit, const char* message)
{
    const std::string digits = token->text.substr(skip, token->text.size() - skip - 1);
    const double value = std::strtod(digits.c_str(), nullptr);
    if (value > limit || iktval_chkintval(static_cast<float>(value)) != 0) {
        report(stream, token, message, token->text);
        token->value = -1;
        return;
    }
    token->value = static_cast<float>(value);
}

void finish_token(PGMCPL_STREAM* stream, PGM_TOKEN* token, const Cut& cut)
{
    switch (token->code) {
    case PGMCPL_IDENTIFIER:
    case PGMCPL_PLACEHOLDER:
        finish_name(stream, token);
        break;
    case PGMCPL_NUM:
        finish_num(stream, token);
        break;
    case PGMCPL_STRING:
        finish_string(stream, token, cut.stringValue);
        break;
    case PGMCPL_COMMENT:
        finish_comment(token);
        break;
    case PGMCPL_TXID:
        finish_number_in(stream, token, 1, TXID_LIMIT, "Txid %s out of range");
        break;
    case PGMCPL_AGGREGATE:
        finish_number_in(stream, token, 2, static_cast<double>(AGGREGATE_LIMIT), "Aggregate %s out of range");
        break;
    default:
        break;
    }
}

void set_position(const PGMCPL_SCANNER* scanner, PGM_TOKEN* token)
{
    token->line = scanner->line;
    long column = static_cast<long>(scanner->position - scanner->lineStart) + 1;
    if (scanner->line == 1)
        column -= static_cast<long>(scanner->startTokenLength);
    token->column = static_cast<int>(column);
    token->messageLine = token->line;
    token->messageColumn = token->column;
}

void count_line_breaks(PGMCPL_SCANNER* scanner, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        if (scanner->source[i] == '\n') {
            ++scanner->line;
            scanner->lineStart = i + 1;
        }
    }
}

// Cuts the next token without the filter.
void scan_token(PGMCPL_STREAM* stream, PGM_TOKEN* token)
{
    PGMCPL_SCANNER* scanner = &stream->scanner;
    pgmcpl_token_clear(token);
    skip_white_space(scanner);
    set_position(scanner, token);
    if (scanner->position >= scanner->source.size()) {
        token->code = PGMCPL_END_OF_TEXT_CODE;
        return;
    }
    const Cut cut = cut_token(scanner);
    token->code = cut.code;
    token->text.append(scanner->source, scanner->position, cut.length);
    const size_t start = scanner->position;
    scanner->position += cut.length;
    // Only a comment holds a line break: its own, at its end.
    if (token->code == PGMCPL_COMMENT)
        count_line_breaks(scanner, start, scanner->position);
    finish_token(stream, token, cut);
}

bool is_header_word(int code)
{
    return code >= PGMCPL_FIRST_HEADER_WORD && code <= PGMCPL_LAST_HEADER_WORD;
}

// Tracks the file header; returns true when this token ends it.
bool header_ends_at(PGMCPL_SCANNER* scanner, const PGM_TOKEN* token)
{
    if (scanner->headerEnded)
        return false;
    ++scanner->tokenCount;
    if (scanner->tokenCount == 1)
        return false;
    if (scanner->tokenCount == 2 && token->code != PGMCPL_HEADER_MARK)
        return true;
    if (scanner->headerState == HEADER_CLOSED)
        return true;
    if (token->code == PGMCPL_HEADER_MARK)
        scanner->headerState = scanner->headerState == HEADER_NOT_STARTED ? HEADER_OPEN : HEADER_CLOSED;
    return false;
}

void filter_header(PGMCPL_STREAM* stream, PGM_TOKEN* token)
{
    PGMCPL_SCANNER* scanner = &stream->scanner;
    if (header_ends_at(scanner, token)) {
        scanner->headerEnded = true;
        if (scanner->headerOnly) {
            token->code = PGMCPL_END_OF_TEXT_CODE;
            return;
        }
    }
    if (scanner->headerEnded && is_header_word(token->code)) {
        token->code = PGMCPL_IDENTIFIER;
        finish_name(stream, token);
    }
}

// In an encoded file, NOVIEW hides the comments of its module: they are dropped up to ENDMODULE.
void filter_comment(PGMCPL_STREAM* stream, PGM_TOKEN* token)
{
    PGMCPL_SCANNER* scanner = &stream->scanner;
    if (scanner->encoded && token->code == NOVIEW_CODE) {
        scanner->viewlessModule = true;
    } else if (token->code == ENDMODULE_CODE) {
        scanner->viewlessModule = false;
    } else if (token->code == PGMCPL_COMMENT && (stream->dropComments || scanner->viewlessModule)) {
        token->code = PGMCPL_NOTHING;
    }
}

// Ends the source when the parse stack is nearly full: a deeper parse would overflow it.
bool stack_nearly_full(PGMCPL_STREAM* stream, const PGM_TOKEN* token)
{
    if (PGMCPL_STACK_ENTRIES - stream->parseHeight > STACK_RESERVE)
        return false;
    pgmcpl_message(stream, PGM_CPLLOG_ERROR, token->messageLine, token->messageColumn, "Parser stack full");
    stream->stopped = true;
    stream->log.disabled = 1;
    return true;
}

// Ends the source when the task's heap is down to its reserve: the parse could not build what it reads.
bool heap_exhausted(PGMCPL_STREAM* stream, const PGM_TOKEN* token)
{
    if (stream->task == nullptr || stream->task->heap == nullptr || pgm_heap_ok(stream->task))
        return false;
    pgmcpl_message(stream, PGM_CPLLOG_ERROR, token->messageLine, token->messageColumn, "Not enough heap space");
    stream->memoryFull = true;
    stream->log.disabled = 1;
    return true;
}

// A read or close error ends the source where it happened and makes the pass fail.
void report_file_error(PGMCPL_STREAM* stream, const std::string& path)
{
    stream->closeError = true;
    pgm_err_file(stream->task, path.c_str(), 1, nullptr);
}

// The start token and its blank, which the scanner reads before the text.
std::string start_of_source(const char* startToken)
{
    return startToken != nullptr ? std::string(startToken) + " " : std::string();
}

void open_source(PGMCPL_STREAM* stream, std::string source, size_t startTokenLength, bool headerOnly, bool isText)
{
    PGMCPL_SCANNER& scanner = stream->scanner;
    scanner = PGMCPL_SCANNER{};
    scanner.source = std::move(source);
    scanner.startTokenLength = startTokenLength;
    scanner.headerOnly = headerOnly;
    scanner.headerEnded = isText;
}

// The bytes the file holds now, to read it into one buffer; 0 when not known.
size_t file_bytes(FILE* file)
{
    struct stat info {};
    return fstat(fileno(file), &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
}

} // namespace

void pgmcpl_stream_open_text(PGMCPL_STREAM* stream, const std::string& text, const char* startToken,
                             bool headerOnly, bool isText)
{
    std::string source = start_of_source(startToken);
    const size_t startTokenLength = source.size();
    source += text;
    open_source(stream, std::move(source), startTokenLength, headerOnly, isText);
}

int pgmcpl_stream_open_file(PGMCPL_STREAM* stream, const std::string& path, const char* startToken,
                            bool headerOnly)
{
    PGM_FSTREAM file;
    if (pgm_file_open_read(path.c_str(), &file) == nullptr)
        return 0;
    // The text goes straight behind the start token into a buffer of the file's size: a large program copied
    // from buffer to growing buffer cost more than lexing it, every page of every copy touched fresh.
    std::string source = start_of_source(startToken);
    const size_t startTokenLength = source.size();
    source.reserve(startTokenLength + file_bytes(file.file));
    char block[READ_BLOCK];
    for (size_t count; (count = pgm_file_read(stream->task, block, 1, sizeof block, &file)) > 0;)
        source.append(block, count);
    if (std::ferror(file.file))
        report_file_error(stream, path);
    const bool encoded = pgm_file_is_encoded(stream->task, &file) != 0;
    if (std::fclose(file.file) != 0)
        report_file_error(stream, path);
    open_source(stream, std::move(source), startTokenLength, headerOnly, false);
    stream->scanner.encoded = encoded;
    return 1;
}

void pgmcpl_stream_reopen(PGMCPL_STREAM* stream, const char* startToken, bool headerOnly)
{
    PGMCPL_SCANNER& scanner = stream->scanner;
    const bool encoded = scanner.encoded;
    std::string source = std::move(scanner.source);
    const std::string start = start_of_source(startToken);
    source.replace(0, scanner.startTokenLength, start);
    open_source(stream, std::move(source), start.size(), headerOnly, false);
    stream->scanner.encoded = encoded;
}

void pgmcpl_stream_close(PGMCPL_STREAM* stream)
{
    stream->scanner = PGMCPL_SCANNER{};
}

void pgmcpl_lex(PGMCPL_STREAM* stream, PGM_TOKEN* token)
{
    if (stream->stopped || stream->memoryFull) {
        *token = PGM_TOKEN{};
        token->code = PGMCPL_END_OF_TEXT_CODE;
        return;
    }
    do {
        scan_token(stream, token);
        filter_header(stream, token);
        filter_comment(stream, token);
        if (token->code == PGMCPL_NOTHING)
            continue;
        if (stack_nearly_full(stream, token) || heap_exhausted(stream, token))
            token->code = PGMCPL_END_OF_TEXT_CODE;
    } while (token->code == PGMCPL_NOTHING);
}

void pgmcpl_token_dummy(PGMCPL_STREAM* stream, int code, PGM_TOKEN* token)
{
    *token = PGM_TOKEN{};
    token->code = code;
    switch (code) {
    case PGMCPL_IDENTIFIER:
        token->text = "dummyid";
        break;
    case PGMCPL_PLACEHOLDER:
        token->text = "<dummyphr>";
        break;
    case PGMCPL_STRING:
        set_string_value(&token->stringValue, "<dummy string>");
        break;
    case PGMCPL_COMMENT:
        token->text = "<dummy comment>";
        break;
    default:
        break;
    }
}

int pgmcpl_scan_one(PGMCPL_STREAM* stream, int code, const std::string& text, PGM_TOKEN* token)
{
    pgmcpl_stream_open_text(stream, text, nullptr, false, true);
    scan_token(stream, token);
    if (token->code == PGMCPL_IDENTIFIER || token->code == PGMCPL_PLACEHOLDER)
        filter_header(stream, token);
    PGM_TOKEN end;
    scan_token(stream, &end);
    pgmcpl_stream_close(stream);
    if (token->code == code && end.code == PGMCPL_END_OF_TEXT_CODE)
        return 0;
    *token = PGM_TOKEN{};
    return -1;
}

} // namespace vq7
