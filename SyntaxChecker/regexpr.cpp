/*
 * Turns a pattern into a compact byte program and runs such a program against text that may lie in
 * two pieces. Compiling is one pass over the pattern: items append code, while repeats and
 * alternatives insert jumps before code already written, at places remembered per precedence
 * level. Matching steps through the program from one text position, pushes a failure point where
 * there is another way to go on, and returns to the latest one when a step fails. Both halves
 * share the operation numbers and the relative jump offsets, so they must change together. A
 * record has to be compiled before it is matched.
 */
#include "SyntaxChecker/regexpr.h"

#include <cstring>

namespace vq7 {

namespace {

// These numbers are the bytes of the compiled program and also the index into the size table of
// instruction_size, so a new operation needs an entry at the same place there.
enum Op : uint8_t {
    OP_END = 0,
    OP_BOL = 1,
    OP_EOL = 2,
    OP_SET = 3,
    OP_EXACT = 4,
    OP_ANYCHAR = 5,
    OP_START_MEMORY = 6,
    OP_END_MEMORY = 7,
    OP_MATCH_MEMORY = 8,
    OP_JUMP = 9,
    OP_STAR_JUMP = 10,
    OP_FAILURE_JUMP = 11,
    OP_UPDATE_FAILURE_JUMP = 12,
    OP_DUMMY_FAILURE_JUMP = 13,
    OP_BEGBUF = 14,
    OP_ENDBUF = 15,
    OP_WORDBEG = 16,
    OP_WORDEND = 17,
    OP_WORDBOUND = 18,
    OP_NOTWORDBOUND = 19,
    OP_SYNTAXSPEC = 20,
    OP_NOTSYNTAXSPEC = 21,
};

constexpr uint8_t SYNTAX_WORD = 1;
// Precedence levels of the parser, loosest first. Going down to a level closes everything that
// binds tighter, and that is when waiting jumps get their targets.
constexpr int LEVELS = 5;
constexpr int LEVEL_END = 0;
constexpr int LEVEL_CLOSE = 1;
constexpr int LEVEL_OR = 2;
constexpr int LEVEL_ANCHOR = 3;
constexpr int LEVEL_ITEM = 4;
constexpr int MAX_NESTING = 100;
constexpr int MAX_JUMPS = 100;
// A star pushes one failure point per pass, so "a*" can take 127 characters: the 128th point
// belongs to the pass that finds no further a. One push more ends the match with
// REGEXPR_EXHAUSTED, not with REGEXPR_NO_MATCH.
constexpr int MAX_FAILURES = 128;
// Offsets are 16-bit: a larger buffer holds no larger program.
constexpr int32_t MAX_PROGRAM = 32767;

const char* const BAD_PARENTHESIS = "Badly placed parenthesis";
const char* const PREMATURE_END = "Regular expression ends prematurely";
const char* const BAD_HEX = "Bad hexadecimal number";
const char* const BAD_REGISTER = "Bad match register number";
const char* const TOO_COMPLEX = "Regular expression too complex";
const char* const OUT_OF_MEMORY = "Out of memory";

bool is_word_char(uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The control characters that an escape names both inside and outside a bracket set; -1 for other letters.
int control_escape(char c)
{
    switch (c) {
    case 'a': case 'A': return 7;
    case 'f': case 'F': return 12;
    case 'n': case 'N': return 10;
    case 'r': case 'R': return 13;
    case 't': case 'T': return 9;
    // Only the capital is listed, because outside a set a small v introduces a register number;
    // set_member_escape adds the small one itself.
    case 'V': return 11;
    default: return -1;
    }
}

// State of one compilation. The starts table is a stack of frames with LEVELS entries, one frame
// for the whole pattern and one per open group, and startsBase is the index of the current frame.
// The jumps array holds the places of offset fields whose targets are not known yet, in rising
// order, which lets enter_level take them off the end.
struct Compiler {
    const char* pattern;
    int32_t length;
    int32_t pos;
    REGEXPR_PATTERN* record;
    int32_t limit;
    int32_t offset;
    int32_t starts[MAX_NESTING * LEVELS];
    int startsBase;
    int level;
    int32_t jumps[MAX_JUMPS];
    int jumpCount;
    uint8_t openRegisters[MAX_NESTING];
    int openCount;
    uint8_t nextRegister;
    bool beginning;
};

// Pattern and text go through the same table, so one that maps capitals to small letters, for
// instance, gives matching without regard to case.
uint8_t translated(const REGEXPR_PATTERN* record, uint8_t c)
{
    return record->translate ? record->translate[c] : c;
}

bool has_room(const Compiler& cc, int32_t bytes)
{
    return cc.offset + bytes <= cc.limit;
}

// The offset counts from the byte after its own two-byte field and is stored low byte first. A
// field at 6 with target 10 holds 2. Being relative, it stays right when a jump and its target are
// moved together.
void put_offset(Compiler& cc, int32_t at, int32_t target)
{
    const int32_t delta = target - (at + 2);
    cc.record->buffer[at] = static_cast<uint8_t>(delta & 0xff);
    cc.record->buffer[at + 1] = static_cast<uint8_t>((delta >> 8) & 0xff);
}

void store(Compiler& cc, uint8_t byte)
{
    cc.record->buffer[cc.offset++] = byte;
}

// Waiting jumps at or after the insertion point move with the code after it.
void insert_jump(Compiler& cc, int32_t at, uint8_t op, int32_t target)
{
    // The caller has made sure that three more bytes fit. The ranges overlap, hence memmove. The
    // target is counted in the program as it is after the shift. Level starts are left alone, so
    // the new jump becomes the first instruction of the piece that began here.
    std::memmove(cc.record->buffer + at + 3, cc.record->buffer + at, static_cast<size_t>(cc.offset - at));
    cc.offset += 3;
    cc.record->buffer[at] = op;
    put_offset(cc, at + 1, target);
    for (int i = 0; i < cc.jumpCount; ++i) {
        if (cc.jumps[i] >= at) {
            cc.jumps[i] += 3;
        }
    }
}

int32_t& level_start(Compiler& cc, int level)
{
    return cc.starts[cc.startsBase + level];
}

// Going up, each level passed gets the present offset as its start. Going down, the waiting jumps
// inside the piece begun at the new level are aimed at the present offset and taken off the list;
// jumps of outer groups lie before that start and go on waiting. Staying on a level changes
// nothing.
void enter_level(Compiler& cc, int newLevel)
{
    if (newLevel > cc.level) {
        for (int l = cc.level + 1; l <= newLevel; ++l) {
            level_start(cc, l) = cc.offset;
        }
        cc.level = newLevel;
    } else if (newLevel < cc.level) {
        cc.level = newLevel;
        while (cc.jumpCount > 0 && cc.jumps[cc.jumpCount - 1] >= level_start(cc, newLevel)) {
            put_offset(cc, cc.jumps[cc.jumpCount - 1], cc.offset);
            --cc.jumpCount;
        }
    }
}

// Notes the instruction as the latest item, the one a repeat sign wraps. An operand of -1 means
// none, so that 0, as from "\x00", still gets its byte.
const char* emit(Compiler& cc, uint8_t op, int operand = -1)
{
    level_start(cc, LEVEL_ITEM) = cc.offset;
    if (!has_room(cc, operand < 0 ? 1 : 2)) {
        return OUT_OF_MEMORY;
    }
    store(cc, op);
    if (operand >= 0) {
        store(cc, static_cast<uint8_t>(operand));
    }
    return nullptr;
}

bool next_char(Compiler& cc, uint8_t* c)
{
    if (cc.pos >= cc.length) {
        return false;
    }
    *c = static_cast<uint8_t>(cc.pattern[cc.pos++]);
    return true;
}

// The two characters after "\x"; the caller has taken the "x".
const char* hex_escape(Compiler& cc, int* value)
{
    uint8_t high = 0;
    uint8_t low = 0;
    if (!next_char(cc, &high) || !next_char(cc, &low)) {
        return PREMATURE_END;
    }
    // Exactly two digits are taken: "\x4a" gives 4 * 16 + 10 = 74.
    const int h = hex_value(static_cast<char>(high));
    const int l = hex_value(static_cast<char>(low));
    if (h < 0 || l < 0) {
        return BAD_HEX;
    }
    *value = h * 16 + l;
    return nullptr;
}

// Inside a set, b is a backspace and v a vertical tab, while compile_escape reads the same letters
// as a word boundary and a register prefix. A character without a meaning here stands for itself,
// so "\]" puts a bracket in the set.
const char* set_member_escape(Compiler& cc, int* value)
{
    uint8_t c = 0;
    if (!next_char(cc, &c)) {
        return PREMATURE_END;
    }
    if (c == 'x' || c == 'X') {
        return hex_escape(cc, value);
    }
    const int control = control_escape(static_cast<char>(c));
    if (control >= 0) {
        *value = control;
    } else if (c == 'b' || c == 'B') {
        *value = 8;
    } else if (c == 'v') {
        *value = 11;
    } else {
        *value = c;
    }
    return nullptr;
}

// One member of a set (a character, or the first character of a range); -1 in value for the closing "]".
const char* set_member(Compiler& cc, bool first, int* value)
{
    uint8_t c = 0;
    if (!next_char(cc, &c)) {
        return PREMATURE_END;
    }
    c = translated(cc.record, c);
    // A closing bracket in first place is an ordinary member, so "[]a]" holds ] and a.
    if (c == ']' && !first) {
        *value = -1;
        return nullptr;
    }
    if (c == '\\') {
        return set_member_escape(cc, value);
    }
    *value = c;
    return nullptr;
}

// Collects the members in a bitmap with one bit per character code and writes it after the
// operation, 33 bytes in all. Code 97 sets bit 1 of byte 12, and step_character finds it by the
// same arithmetic. A complemented set is inverted while it is written, so "[^a]" also takes a
// newline, which "." does not.
const char* compile_set(Compiler& cc)
{
    uint8_t bits[32] = {};
    bool complement = false;
    if (cc.pos < cc.length && translated(cc.record, static_cast<uint8_t>(cc.pattern[cc.pos])) == '^') {
        complement = true;
        ++cc.pos;
    }
    for (bool first = true;; first = false) {
        int low = 0;
        if (const char* message = set_member(cc, first, &low)) {
            return message;
        }
        if (low < 0) {
            break;
        }
        int high = low;
        // A minus right before the closing bracket is a plain member, as in "[a-]".
        const bool range = cc.pos + 1 < cc.length && cc.pattern[cc.pos] == '-' && cc.pattern[cc.pos + 1] != ']';
        if (range) {
            ++cc.pos;
            if (const char* message = set_member(cc, false, &high)) {
                return message;
            }
        }
        // A range that runs downwards, as in "[z-a]", adds no member and is no error.
        for (int code = low; code <= high; ++code) {
            bits[code / 8] |= static_cast<uint8_t>(1u << (code % 8));
        }
    }
    level_start(cc, LEVEL_ITEM) = cc.offset;
    if (!has_room(cc, 33)) {
        return OUT_OF_MEMORY;
    }
    store(cc, OP_SET);
    for (uint8_t byte : bits) {
        store(cc, complement ? static_cast<uint8_t>(~byte) : byte);
    }
    return nullptr;
}

const char* back_reference(Compiler& cc, int reg)
{
    cc.record->usesRegisters = true;
    return emit(cc, OP_MATCH_MEMORY, reg);
}

const char* register_escape(Compiler& cc)
{
    uint8_t d1 = 0;
    uint8_t d2 = 0;
    if (!next_char(cc, &d1) || !next_char(cc, &d2)) {
        return PREMATURE_END;
    }
    if (d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9') {
        return BAD_REGISTER;
    }
    const int reg = (d2 - '0') * 10 + (d1 - '0');
    if (reg < 1 || reg > 9) {
        return BAD_REGISTER;
    }
    return back_reference(cc, reg);
}

const char* compile_escape(Compiler& cc)
{
    uint8_t c = 0;
    if (!next_char(cc, &c)) {
        return PREMATURE_END;
    }
    // Done before the switch because each escape that compiles, word and buffer tests included, is
    // an item that a repeat sign may follow.
    enter_level(cc, LEVEL_ITEM);
    if (c >= '1' && c <= '9') {
        return back_reference(cc, c - '0');
    }
    switch (c) {
    case '0': return BAD_REGISTER;
    case 'v': return register_escape(cc);
    case 'w': return emit(cc, OP_SYNTAXSPEC, SYNTAX_WORD);
    case 'W': return emit(cc, OP_NOTSYNTAXSPEC, SYNTAX_WORD);
    case '<': return emit(cc, OP_WORDBEG);
    case '>': return emit(cc, OP_WORDEND);
    case 'b': return emit(cc, OP_WORDBOUND);
    case 'B': return emit(cc, OP_NOTWORDBOUND);
    case '`': return emit(cc, OP_BEGBUF);
    case '\'': return emit(cc, OP_ENDBUF);
    case 'x': case 'X': {
        int value = 0;
        if (const char* message = hex_escape(cc, &value)) {
            return message;
        }
        return emit(cc, OP_EXACT, value);
    }
    default: break;
    }
    const int control = control_escape(static_cast<char>(c));
    return emit(cc, OP_EXACT, control >= 0 ? control : translated(cc.record, c));
}

// Wraps the latest item in jumps. With a at 0, "a*" becomes a failure jump at 0 leading to 8, the
// character at 3 and a jump back to 0 at 5. For "a+" a dummy failure jump goes in front: it skips
// the failure jump, now at 3, and lands on the character at 6, so the first pass can't be left
// out; later passes return to 3.
const char* compile_repeat(Compiler& cc, uint8_t c)
{
    const int32_t start = level_start(cc, LEVEL_ITEM);
    // There is no item to wrap, as in "^*", where entering the item level has set the start behind
    // the anchor. The sign then adds no code.
    if (start == cc.offset) {
        return nullptr;
    }
    if (c == '?') {
        if (!has_room(cc, 3)) {
            return OUT_OF_MEMORY;
        }
        insert_jump(cc, start, OP_FAILURE_JUMP, cc.offset + 3);
        return nullptr;
    }
    if (!has_room(cc, 9)) {
        return OUT_OF_MEMORY;
    }
    insert_jump(cc, start, OP_FAILURE_JUMP, cc.offset + 6);
    store(cc, OP_STAR_JUMP);
    put_offset(cc, cc.offset, start);
    cc.offset += 2;
    if (c == '+') {
        insert_jump(cc, start, OP_DUMMY_FAILURE_JUMP, start + 6);
    }
    return nullptr;
}

// Puts a failure jump before all branches so far and an exit jump after the last. For "a|b" the
// failure jump at 0 leads to 8, where b begins, and the exit at 5 waits. In "a|b|c" the second
// enter_level has already aimed the first exit at the present offset, which is where the second
// exit lands after the insertion, so the exits form a chain.
const char* compile_alternative(Compiler& cc)
{
    if (!has_room(cc, 6)) {
        return OUT_OF_MEMORY;
    }
    if (cc.jumpCount >= MAX_JUMPS) {
        return TOO_COMPLEX;
    }
    insert_jump(cc, level_start(cc, LEVEL_OR), OP_FAILURE_JUMP, cc.offset + 6);
    store(cc, OP_JUMP);
    cc.jumps[cc.jumpCount++] = cc.offset;
    cc.offset += 2;
    return nullptr;
}

// The outer item starts at the group's first byte, so that a repeat sign after the closing
// parenthesis wraps the whole group. The first nine groups get registers 1 to 9; a later one gets
// 0, which means no memory operations are written for it.
const char* open_group(Compiler& cc)
{
    // At most 99 groups are open at once. The deepest frame then covers entries 495 to 499, the
    // last ones of starts.
    if (cc.openCount >= MAX_NESTING - 1) {
        return TOO_COMPLEX;
    }
    enter_level(cc, LEVEL_ITEM);
    level_start(cc, LEVEL_ITEM) = cc.offset;
    uint8_t reg = 0;
    if (cc.nextRegister < REGEXPR_REGISTERS) {
        if (!has_room(cc, 2)) {
            return OUT_OF_MEMORY;
        }
        reg = cc.nextRegister++;
        cc.record->usesRegisters = true;
        store(cc, OP_START_MEMORY);
        store(cc, reg);
    }
    cc.openRegisters[cc.openCount++] = reg;
    cc.startsBase += LEVELS;
    cc.level = LEVEL_END;
    for (int l = LEVEL_END; l < LEVELS; ++l) {
        level_start(cc, l) = cc.offset;
    }
    return nullptr;
}

const char* close_group(Compiler& cc)
{
    if (cc.openCount == 0) {
        return BAD_PARENTHESIS;
    }
    // This must run while the group's own frame is current. It aims the exits of the branches at
    // the end-of-memory operation stored below, so whichever branch matched, the register is
    // closed. Only then does the outer frame return, with the group as its latest item.
    enter_level(cc, LEVEL_CLOSE);
    cc.startsBase -= LEVELS;
    cc.level = LEVEL_ITEM;
    const uint8_t reg = cc.openRegisters[--cc.openCount];
    if (reg != 0) {
        if (!has_room(cc, 2)) {
            return OUT_OF_MEMORY;
        }
        store(cc, OP_END_MEMORY);
        store(cc, reg);
    }
    return nullptr;
}

bool at_line_end_place(const Compiler& cc)
{
    return cc.pos >= cc.length || cc.pattern[cc.pos] == '|' || cc.pattern[cc.pos] == ')';
}

// The place decides what some characters mean: ^ is an anchor only at a beginning, $ only at the
// end or before | or ), and a repeat sign at a beginning is literal. Cases that break out of the
// switch become plain characters, so "*a" matches a star and an a.
const char* compile_item(Compiler& cc, uint8_t c)
{
    switch (c) {
    case '\\': return compile_escape(cc);
    case '(': return open_group(cc);
    case ')': return close_group(cc);
    case '|':
        enter_level(cc, LEVEL_OR);
        return compile_alternative(cc);
    case '*': case '+': case '?':
        if (cc.beginning) {
            break;
        }
        enter_level(cc, LEVEL_ITEM);
        return compile_repeat(cc, c);
    case '.':
        enter_level(cc, LEVEL_ITEM);
        return emit(cc, OP_ANYCHAR);
    case '[':
        enter_level(cc, LEVEL_ITEM);
        return compile_set(cc);
    case '^':
        if (!cc.beginning) {
            break;
        }
        enter_level(cc, LEVEL_ANCHOR);
        return emit(cc, OP_BOL);
    case '$':
        if (!at_line_end_place(cc)) {
            break;
        }
        enter_level(cc, LEVEL_ANCHOR);
        return emit(cc, OP_EOL);
    default: break;
    }
    enter_level(cc, LEVEL_ITEM);
    return emit(cc, OP_EXACT, c);
}

} // namespace

// The syntax is fixed: the value asked for is ignored.
int32_t regexpr_set_syntax(PGM_TASK*, int32_t)
{
    return REGEXPR_SYNTAX;
}

const char* regexpr_compile(PGM_TASK*, const char* pattern, int32_t length, REGEXPR_PATTERN* record)
{
    Compiler cc {};
    cc.pattern = pattern;
    // A negative length counts as an empty pattern, which compiles to a lone OP_END and matches
    // with length 0.
    cc.length = length < 0 ? 0 : length;
    cc.record = record;
    cc.limit = record->allocated < MAX_PROGRAM ? record->allocated : MAX_PROGRAM;
    cc.nextRegister = 1;
    cc.beginning = true;
    cc.level = LEVEL_END;
    record->usesRegisters = false;
    record->used = 0;
    const char* message = nullptr;
    while (message == nullptr && cc.pos < cc.length) {
        const uint8_t c = translated(record, static_cast<uint8_t>(cc.pattern[cc.pos++]));
        message = compile_item(cc, c);
        // Set after the item is compiled, since compile_item needs the state at its own character.
        // An escaped "\(" leaves it false, because c is then the backslash.
        cc.beginning = c == '(' || c == '|';
    }
    if (message == nullptr && cc.openCount > 0) {
        message = BAD_PARENTHESIS;
    }
    if (message == nullptr) {
        // Aims the exits still waiting at the OP_END stored below.
        enter_level(cc, LEVEL_END);
        message = has_room(cc, 1) ? nullptr : OUT_OF_MEMORY;
    }
    if (message == nullptr) {
        store(cc, OP_END);
    }
    record->used = cc.offset;
    return message;
}

namespace {

// Carries a full copy of the registers, so going back also undoes the groups bound since.
struct FailurePoint {
    int32_t text;
    int32_t code; // -1 for a dummy failure point
    int32_t start[REGEXPR_REGISTERS];
    int32_t end[REGEXPR_REGISTERS];
};

// The text as one sequence of the two pieces, ending at the stop position.
struct Subject {
    const char* piece1;
    int32_t length1;
    const char* piece2;
    int32_t stop;
    const uint8_t* translate;
};

// The position counts through both pieces: after a first piece of 4 characters, position 6 is the
// third character of the second.
uint8_t char_at(const Subject& s, int32_t i)
{
    const uint8_t c = static_cast<uint8_t>(i < s.length1 ? s.piece1[i] : s.piece2[i - s.length1]);
    return s.translate ? s.translate[c] : c;
}

bool word_at(const Subject& s, int32_t i)
{
    return i >= 0 && i < s.stop && is_word_char(char_at(s, i));
}

// About 11 KB, mostly 128 failure points of 88 bytes, and regexpr_match_2 keeps it on the stack.
struct Matcher {
    const uint8_t* code;
    int32_t size;
    Subject subject;
    int32_t text;
    int32_t pc;
    int32_t start[REGEXPR_REGISTERS];
    int32_t end[REGEXPR_REGISTERS];
    FailurePoint failures[MAX_FAILURES];
    int failureCount;
};

// The cast to 16 bits restores the sign of a backward jump: the bytes f8 ff give -8.
int32_t read_offset(const Matcher& m, int32_t at)
{
    const auto delta = static_cast<int16_t>(m.code[at] | (m.code[at + 1] << 8));
    return at + 2 + delta;
}

bool push_failure(Matcher& m, int32_t code)
{
    if (m.failureCount >= MAX_FAILURES) {
        return false;
    }
    FailurePoint& f = m.failures[m.failureCount++];
    f.text = m.text;
    f.code = code;
    std::memcpy(f.start, m.start, sizeof f.start);
    std::memcpy(f.end, m.end, sizeof f.end);
    return true;
}

// Takes the most recent failure point that is not a dummy; false when none is left.
bool backtrack(Matcher& m)
{
    while (m.failureCount > 0) {
        const FailurePoint& f = m.failures[--m.failureCount];
        if (f.code >= 0) {
            m.text = f.text;
            m.pc = f.code;
            std::memcpy(m.start, f.start, sizeof m.start);
            std::memcpy(m.end, f.end, sizeof m.end);
            return true;
        }
    }
    return false;
}

bool match_char(Matcher& m, bool (*accepts)(const Matcher&, uint8_t))
{
    if (m.text >= m.subject.stop || !accepts(m, char_at(m.subject, m.text))) {
        return false;
    }
    ++m.text;
    return true;
}

// A register without a start or an end fails the step instead of matching empty text. The length
// is tested first, so that the loop does not read beyond the stop position.
bool match_memory(Matcher& m, int reg)
{
    if (reg < 1 || reg >= REGEXPR_REGISTERS || m.start[reg] < 0 || m.end[reg] < 0) {
        return false;
    }
    const int32_t n = m.end[reg] - m.start[reg];
    if (n > m.subject.stop - m.text) {
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (char_at(m.subject, m.start[reg] + i) != char_at(m.subject, m.text + i)) {
            return false;
        }
    }
    m.text += n;
    return true;
}

bool line_start(const Matcher& m)
{
    return m.text == 0 || char_at(m.subject, m.text - 1) == '\n';
}

bool line_end(const Matcher& m)
{
    return m.text == m.subject.stop || char_at(m.subject, m.text) == '\n';
}

// Both ends of the text count as boundaries, whatever characters stand there; not_word_boundary is
// the exact opposite.
bool word_boundary(const Matcher& m)
{
    const int32_t t = m.text;
    return t == 0 || t == m.subject.stop || word_at(m.subject, t - 1) != word_at(m.subject, t);
}

bool not_word_boundary(const Matcher& m)
{
    const int32_t t = m.text;
    return t != 0 && t != m.subject.stop && word_at(m.subject, t - 1) == word_at(m.subject, t);
}

enum class Step { Go, Fail, Done, Exhausted };

Step step_position(Matcher& m, uint8_t op)
{
    const int32_t t = m.text;
    bool ok = false;
    switch (op) {
    case OP_BOL: ok = line_start(m); break;
    case OP_EOL: ok = line_end(m); break;
    case OP_BEGBUF: ok = t == 0; break;
    case OP_ENDBUF: ok = t == m.subject.stop; break;
    case OP_WORDBEG: ok = word_at(m.subject, t) && !word_at(m.subject, t - 1); break;
    case OP_WORDEND: ok = t > 0 && word_at(m.subject, t - 1) && !word_at(m.subject, t); break;
    case OP_WORDBOUND: ok = word_boundary(m); break;
    default: ok = not_word_boundary(m); break;
    }
    ++m.pc;
    return ok ? Step::Go : Step::Fail;
}

// The tests find their operand through pc, so pc may only move on after match_char has returned.
// After a failure its new value doesn't matter, since backtrack replaces it or the match ends.
Step step_character(Matcher& m, uint8_t op)
{
    const int32_t operandAt = m.pc + 1;
    bool ok = false;
    switch (op) {
    case OP_SET:
        ok = match_char(m, [](const Matcher& mm, uint8_t c) {
            return (mm.code[mm.pc + 1 + c / 8] & (1u << (c % 8))) != 0;
        });
        m.pc += 33;
        break;
    case OP_EXACT:
        ok = match_char(m, [](const Matcher& mm, uint8_t c) { return c == mm.code[mm.pc + 1]; });
        m.pc += 2;
        break;
    case OP_ANYCHAR:
        ok = match_char(m, [](const Matcher&, uint8_t c) { return c != '\n'; });
        m.pc += 1;
        break;
    case OP_SYNTAXSPEC:
    case OP_NOTSYNTAXSPEC: {
        const bool want = op == OP_SYNTAXSPEC;
        ok = m.code[operandAt] == SYNTAX_WORD && m.text < m.subject.stop
            && is_word_char(char_at(m.subject, m.text)) == want;
        m.text += ok ? 1 : 0;
        m.pc += 2;
        break;
    }
    default:
        ok = match_memory(m, m.code[operandAt]);
        m.pc += 2;
        break;
    }
    return ok ? Step::Go : Step::Fail;
}

// A failure jump goes on with the next instruction and keeps its target for later. This makes
// repeats greedy and tries the branches of an alternative from left to right.
Step step_control(Matcher& m, uint8_t op)
{
    const int32_t target = read_offset(m, m.pc + 1);
    const int32_t next = m.pc + 3;
    switch (op) {
    case OP_FAILURE_JUMP:
        if (!push_failure(m, target)) {
            return Step::Exhausted;
        }
        m.pc = next;
        return Step::Go;
    case OP_DUMMY_FAILURE_JUMP:
        if (!push_failure(m, -1)) {
            return Step::Exhausted;
        }
        break;
    case OP_UPDATE_FAILURE_JUMP:
        if (m.failureCount > 0) {
            m.failures[m.failureCount - 1].text = m.text;
        }
        break;
    default: break;
    }
    m.pc = target;
    return Step::Go;
}

int32_t instruction_size(uint8_t op)
{
    static constexpr int8_t SIZES[] = {1, 1, 1, 33, 2, 1, 2, 2, 2, 3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 2, 2};
    return op < sizeof SIZES ? SIZES[op] : 0;
}

// A program cut short by a failed compile, or any byte that is no operation, fails instead of reading past it.
Step step(Matcher& m)
{
    if (m.pc < 0 || m.pc >= m.size) {
        return Step::Fail;
    }
    // With the whole instruction checked here, the step functions can read their operands without
    // tests of their own. A jump's target needs none either, as it is checked at the next step.
    const uint8_t op = m.code[m.pc];
    const int32_t size = instruction_size(op);
    if (size == 0 || m.pc + size > m.size) {
        return Step::Fail;
    }
    switch (op) {
    case OP_END: return Step::Done;
    case OP_START_MEMORY:
    case OP_END_MEMORY: {
        const uint8_t reg = m.code[m.pc + 1];
        if (reg < REGEXPR_REGISTERS) {
            (op == OP_START_MEMORY ? m.start : m.end)[reg] = m.text;
        }
        m.pc += 2;
        return Step::Go;
    }
    case OP_SET: case OP_EXACT: case OP_ANYCHAR: case OP_MATCH_MEMORY: case OP_SYNTAXSPEC: case OP_NOTSYNTAXSPEC:
        return step_character(m, op);
    case OP_JUMP: case OP_STAR_JUMP: case OP_FAILURE_JUMP: case OP_UPDATE_FAILURE_JUMP: case OP_DUMMY_FAILURE_JUMP:
        return step_control(m, op);
    default:
        return step_position(m, op);
    }
}

// Positions count from the start of the joined text, not from the match position. Slot 0 is
// written last, with the whole match; no group has register 0.
void fill_registers(const Matcher& m, const REGEXPR_PATTERN* record, int32_t position, int32_t result,
                    REGEXPR_REGS* registers)
{
    for (int r = 0; r < REGEXPR_REGISTERS; ++r) {
        const bool taken = result >= 0 && record->usesRegisters && m.start[r] >= 0 && m.end[r] >= 0;
        registers->start[r] = taken ? m.start[r] : -1;
        registers->end[r] = taken ? m.end[r] : -1;
    }
    registers->start[0] = result >= 0 ? position : -1;
    registers->end[0] = result >= 0 ? position + result : -1;
}

// Gives the number of characters taken, so 0 is a match of empty text and only negative values are
// failures.
int32_t run(Matcher& m, int32_t position)
{
    for (int32_t steps = 0; steps < REGEXPR_STEP_BUDGET; ++steps) {
        switch (step(m)) {
        case Step::Go: break;
        case Step::Done: return m.text - position;
        case Step::Exhausted: return REGEXPR_EXHAUSTED;
        case Step::Fail:
            if (!backtrack(m)) {
                return REGEXPR_NO_MATCH;
            }
            break;
        }
    }
    return REGEXPR_EXHAUSTED;
}

} // namespace

int32_t regexpr_match_2(PGM_TASK*, REGEXPR_PATTERN* record, const char* text1, int32_t length1, const char* text2,
                        int32_t length2, int32_t position, REGEXPR_REGS* registers, int32_t stop)
{
    length1 = length1 < 0 ? 0 : length1;
    length2 = length2 < 0 ? 0 : length2;
    const int32_t total = length1 + length2;
    // A negative or too large stop means the end of both pieces. Anchors and word tests don't see
    // text beyond the stop either.
    stop = stop < 0 || stop > total ? total : stop;
    Matcher m {};
    m.code = record->buffer;
    m.size = record->used;
    m.subject = Subject {text1, length1, text2, stop, record->translate};
    m.text = position;
    for (int r = 0; r < REGEXPR_REGISTERS; ++r) {
        m.start[r] = -1;
        m.end[r] = -1;
    }
    // The match begins exactly at position and no later start is tried. A position equal to stop
    // is allowed, for patterns that can match empty text.
    const int32_t result = position < 0 || position > stop ? REGEXPR_NO_MATCH : run(m, position);
    if (registers) {
        fill_registers(m, record, position, result, registers);
    }
    return result;
}

int32_t regexpr_match(PGM_TASK* task, REGEXPR_PATTERN* record, const char* text, int32_t length, int32_t position,
                      REGEXPR_REGS* registers)
{
    return regexpr_match_2(task, record, text, length, nullptr, 0, position, registers, length);
}

} // namespace vq7
