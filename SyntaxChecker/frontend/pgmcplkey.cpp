/*
 * Translates between keyword texts and lexer codes in four languages, in both directions. Code to
 * text is a direct index into one constant table; text to code goes through a hash table per
 * language, built from that same table on the first lookup and only read afterwards. The lexer
 * looks up identifiers and placeholders alike, so entries in angle brackets such as <EXP> are
 * found the same way as words. Both directions pick the language column by the same rule, so they
 * agree on what an unknown language means.
 */
#include "SyntaxChecker/frontend/pgmcplkey.h"

#include <string_view>

namespace vq7 {
namespace {

// 82 - 11 + 1 = 72 rows. A row's place in the table is its code minus 11, so inserting or moving a
// row renumbers those after it, and the lexer has 12 (ENDMODULE) and 77 (NOVIEW) written in as
// constants. Raising the last code without adding a row would leave null texts for build_hash to
// read.
constexpr int KEYWORD_COUNT = PGMCPL_LAST_KEYWORD - PGMCPL_FIRST_KEYWORD + 1;
// The hash table of one language column; a prime a little above the number of keywords keeps chains short.
constexpr int HASH_SLOTS = 139;

// Rows by lexer code; columns English, Swedish, German, French, in Latin-1.
const char* const KEYWORDS[KEYWORD_COUNT][PGMCPL_KEYWORD_LANGUAGES] = {
    {"MODULE", "MODUL", "MODUL", "MODULE"}, // 11
    {"ENDMODULE", "MODULSLUT", "END_MODUL", "FINMODULE"}, // 12
    {"LOCAL", "LOKAL", "LOKAL", "LOCAL"}, // 13
    {"<RDN>", "<RDN>", "<RDF>", "<DRT>"}, // 14
    {"FUNC", "FUNK", "FUNKTION", "FONC"}, // 15
    {"ENDFUNC", "FUNKSLUT", "END_FUNKTION", "FINFONC"}, // 16
    {"PROC", "PROC", "PROZEDUR", "PROC"}, // 17
    {"ENDPROC", "PROCSLUT", "END_PROZ", "FINPROC"}, // 18
    {"TRAP", "F\xC4LLA", "INTROUT", "INTER"}, // 19
    {"ENDTRAP", "F\xC4LLASLUT", "END_INTROUT", "FININTER"}, // 20
    {"BACKWARD", "BAK\xC5T", "R\xDC""CKW\xC4RTS", "ENARRIERE"}, // 21
    {"ERROR", "FEL", "FEHLER", "ERREUR"}, // 22
    {"<RCP>", "<RCP>", "<RCP>", "<RCP>"}, // 23
    {"<TDN>", "<TDN>", "<TDN>", "<TDN>"}, // 24
    {"ALIAS", "ALIAS", "ALIAS", "ALIAS"}, // 25
    {"RECORD", "RECORD", "RECORD", "RECORD"}, // 26
    {"ENDRECORD", "ENDRECORD", "ENDRECORD", "ENDRECORD"}, // 27
    {"<DDN>", "<DDN>", "<DDF>", "<DDN>"}, // 28
    {"CONST", "KONST", "KONSTANTE", "CONST"}, // 29
    {"VAR", "VAR", "VARIABLE", "VAR"}, // 30
    {"PERS", "PERS", "SPEICHERND", "PERS"}, // 31
    {"INOUT", "INUT", "INOUT", "INOUT"}, // 32
    {"<PAR>", "<PAR>", "<PAR>", "<PAR>"}, // 33
    {"<ALT>", "<ALT>", "<ALT>", "<OPT>"}, // 34
    {"<DIM>", "<DIM>", "<DIM>", "<DIM>"}, // 35
    {"<SMT>", "<SATS>", "<INS>", "<INS>"}, // 36
    {"<ARG>", "<ARG>", "<ARG>", "<ARG>"}, // 37
    {"CONNECT", "F\xD6RBIND", "VERBINDE", "LIAISON"}, // 38
    {"WITH", "MED", "MIT", "AVEC"}, // 39
    {"EXIT", "AVBRYT", "EXIT", "SORTIE"}, // 40
    {"GOTO", "G\xC5TILL", "SPRING_ZU", "SAUT"}, // 41
    {"RAISE", "FLAGGA", "RAISE", "ELEVER"}, // 42
    {"RETRY", "IGEN", "RETRY", "REESSAYER"}, // 43
    {"RETURN", "L\xC4MNA", "RETURN", "RETOUR"}, // 44
    {"TRYNEXT", "N\xC4STA", "TRYNEXT", "TRYNEXT"}, // 45
    {"IF", "OM", "WENN", "SI"}, // 46
    {"THEN", "S\xC5", "DANN", "ALORS"}, // 47
    {"ELSE", "ANNARS", "SONST", "SINON"}, // 48
    {"<EIT>", "<AOS>", "<WDN>", "<SSI>"}, // 49
    {"ELSEIF", "ANNARSOM", "ODER_WENN", "SINONSI"}, // 50
    {"ENDIF", "OMSLUT", "END_WENN", "FINSI"}, // 51
    {"FOR", "F\xD6R", "Z\xC4HL", "POUR"}, // 52
    {"FROM", "FR\xC5N", "VON", "DE"}, // 53
    {"TO", "TILL", "BIS", "A"}, // 54
    {"STEP", "STEGA", "SCHRITT", "PAS"}, // 55
    {"DO", "G\xD6R", "MACHE", "FAIRE"}, // 56
    {"ENDFOR", "F\xD6RSLUT", "END_Z\xC4HL", "FINPOUR"}, // 57
    {"WHILE", "MEDAN", "SOLANGE", "TANTQUE"}, // 58
    {"ENDWHILE", "MEDANSLUT", "END_SOLANGE", "FINTANTQUE"}, // 59
    {"TEST", "TESTA", "TEST", "TEST"}, // 60
    {"<CSE>", "<FALL>", "<FLS>", "<VAL>"}, // 61
    {"CASE", "FALL", "FALLS", "VALEUR"}, // 62
    {"DEFAULT", "ANNAT", "ANDERNFALLS", "AUTREVALEUR"}, // 63
    {"ENDTEST", "TESTASLUT", "END_TEST", "FINTEST"}, // 64
    {"FALSE", "FALSK", "NEIN", "FAUX"}, // 65
    {"TRUE", "SANN", "JA", "VRAI"}, // 66
    {"AND", "OCH", "UND", "ET"}, // 67
    {"NOT", "INTE", "NICHT", "NON"}, // 68
    {"OR", "ELLER", "ODER", "OU"}, // 69
    {"XOR", "XELLER", "EXODER", "OUX"}, // 70
    {"DIV", "DIV", "DIV", "DIV"}, // 71
    {"MOD", "MOD", "MOD", "MOD"}, // 72
    {"<ID>", "<ID>", "<ID>", "<ID>"}, // 73
    {"<EXP>", "<UTTR>", "<AAD>", "<EXP>"}, // 74
    {"<VAR>", "<VAR>", "<VAR>", "<VAR>"}, // 75
    {"SYSMODULE", "SYSMODUL", "SYSMODUL", "MODULESYS"}, // 76
    {"NOVIEW", "EJTITTA", "NOVIEW", "NOVIEW"}, // 77
    {"NOSTEPIN", "EJSTEGAIN", "N_SCHRITTWEISE", "NONEXECPAP"}, // 78
    {"VIEWONLY", "BARATITTA", "NUR_ANSICHT", "VISUSEUL"}, // 79
    {"READONLY", "BARAL\xC4SA", "NUR_LESEN", "LECTSEUL"}, // 80
    {"AGGDEF", "AGGDEF", "AGGDEF", "AGGDEF"}, // 81
    {"ENDAGGDEF", "AGGDEFSLUT", "ENDAGGDEF", "ENDAGGDEF"}, // 82
};

struct KeywordHash {
    // Holds lexer codes, with 0 for an empty slot; that works because no keyword has code 0.
    int slot[PGMCPL_KEYWORD_LANGUAGES][HASH_SLOTS];
    // Views into the literals of KEYWORDS, with the lengths worked out once. The row comes first
    // here, while slot has the column first.
    std::string_view text[KEYWORD_COUNT][PGMCPL_KEYWORD_LANGUAGES];
};

int column_of(int language)
{
    // German, 3, gives column 2; 0, 5 or a negative code gives column 0, so the result is a valid
    // index for any input.
    return language >= 1 && language <= PGMCPL_KEYWORD_LANGUAGES ? language - 1 : PGMCPL_LANGUAGE_ENGLISH - 1;
}

// (256 x first + second byte) x (256 x second-to-last + last byte) mod 139; one byte counts as both of a pair.
unsigned keyword_hash(std::string_view text)
{
    // Letters such as \xC4 would be negative where char is signed and would change the sum.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t length = text.size();
    if (length == 0)
        return 0;
    // For "IF" head and tail are both 256 x 73 + 70 = 18758, and their product mod 139 is slot 49.
    const unsigned long long head = length == 1 ? 256ULL * bytes[0] + bytes[0] : 256ULL * bytes[0] + bytes[1];
    const unsigned long long tail =
        length == 1 ? head : 256ULL * bytes[length - 2] + bytes[length - 1];
    return static_cast<unsigned>(head * tail % HASH_SLOTS);
}

KeywordHash build_hash()
{
    // The braces zero the slots, which the probing below relies on to see them as empty.
    KeywordHash hash{};
    for (int column = 0; column < PGMCPL_KEYWORD_LANGUAGES; ++column) {
        for (int row = 0; row < KEYWORD_COUNT; ++row) {
            hash.text[row][column] = KEYWORDS[row][column];
            unsigned slot = keyword_hash(hash.text[row][column]);
            // Linear probing: ENDMODULE and ENDWHILE share their first and last two letters, so
            // both hash to 86 and the later row moves on. With 72 keywords in 139 slots a free one
            // is always found.
            while (hash.slot[column][slot] != 0)
                slot = (slot + 1) % HASH_SLOTS;
            hash.slot[column][slot] = row + PGMCPL_FIRST_KEYWORD;
        }
    }
    return hash;
}

const KeywordHash& keyword_hash_table()
{
    // Initialised once, even when several threads make the first call together.
    static const KeywordHash hash = build_hash();
    return hash;
}

} // namespace

// The comparison is exact, so the caller must fold case first, as finish_name does. An empty text
// starts at slot 0 and matches nothing.
int pgmcpl_keyword_code(int language, std::string_view upperText)
{
    const int column = column_of(language);
    const KeywordHash& hash = keyword_hash_table();
    const int* slots = hash.slot[column];
    // Must step through the slots exactly as build_hash does, or displaced keywords would be
    // missed.
    for (unsigned slot = keyword_hash(upperText), probes = 0; probes < HASH_SLOTS;
         slot = (slot + 1) % HASH_SLOTS, ++probes) {
        // Nothing is ever removed from the table, so an empty slot proves that the text is not
        // further along.
        if (slots[slot] == 0)
            return 0;
        if (hash.text[slots[slot] - PGMCPL_FIRST_KEYWORD][column] == upperText)
            return slots[slot];
    }
    return 0;
}

const char* pgmcpl_keyword_text(int language, int code)
{
    // The check comes before the subtraction below, which would otherwise index outside the table.
    // The returned text is a constant that the caller must not free.
    if (code < PGMCPL_FIRST_KEYWORD || code > PGMCPL_LAST_KEYWORD)
        return nullptr;
    return KEYWORDS[code - PGMCPL_FIRST_KEYWORD][column_of(language)];
}

} // namespace vq7
