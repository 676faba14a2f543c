/*
 * Builds a configured task for tests that work on trees and symbols without parsing any text. The
 * constructor sets up the databases first, then the task with its heap, and then the archive,
 * evaluation stack, event table, execution state and linker state. The builder methods allocate
 * nodes and symbols from that task's heap; a tree handed to keep() is freed by the destructor
 * while the task still exists. Nodes store their operands in numbered words, and each builder
 * fills the words that belong to its kind of node.
 */
#include "SyntaxChecker/tests/CheckTask.h"

#include "Platform/Testing/BuildFolders.h"
#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmevt.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tx.h"

#include <cstring>
#include <string>

namespace vq7::testing_support {

namespace {

// The sizes a check uses.
constexpr uint32_t kTextBytes = 200000;
// This size and the one above must be multiples of 4, since the buffers are allocated as size / 4
// integers while the full byte count is passed on.
constexpr uint32_t kDataBytes = 300000;
constexpr int32_t kEvalStackBytes = 300;
constexpr int32_t kOwner = 4711;

} // namespace

// Owns the memory behind the text and data bases. As the first member of CheckTask it is destroyed
// last, so the buffers outlive the task that uses them. The order inside the constructor matters:
// texts are loaded into an initialised base, and the data base is created before it is opened.
struct CheckTask::Databases {
    std::vector<int32_t> texts = std::vector<int32_t>(kTextBytes / 4);
    std::vector<int32_t> data = std::vector<int32_t>(kDataBytes / 4);
    int sdbid = -1;
    Databases()
    {
        tx_init(0, texts.data(), kTextBytes, 2, 5003);
        EXPECT_EQ(tx_load((::testing_support::BuildFolders::programFolder() + "/pgmbtn.eng").c_str(), 0), 0);
        EXPECT_EQ(sdb_init(0, data.data(), kDataBytes, 1), 0);
        sdbid = sdb_new("PGMTT", kOwner, 100, 20);
        EXPECT_EQ(sdb_open(nullptr, kOwner), sdbid);
    }
};

CheckTask::CheckTask(uint32_t heapBytes)
    : m_databases(std::make_unique<Databases>())
{
    m_symbols = std::make_unique<SymbolTask>(false, heapBytes);
    // The task and the system symbol each carry the id, and both must name the data base that was
    // opened above.
    task()->sdbid = m_databases->sdbid;
    sys()->system.sdbid = m_databases->sdbid;
    EXPECT_EQ(pgm_config_archive(task()), OK);
    EXPECT_EQ(pgm_stack_init(task(), kEvalStackBytes, nullptr), OK);
    task()->eventTable = static_cast<PGM_EVTENTRY*>(pgm_heap_alloc(task(), PGMEVT_ENTRIES * sizeof(PGM_EVTENTRY)));
    EXPECT_EQ(pgmevt_init(task()->eventTable), OK);
    EXPECT_EQ(pgmexe_init(task()), OK);
    EXPECT_EQ(pgmlnk_state_init(task()), OK);
}

// Kept trees go first because freeing them needs the task's heap. The rest is released in the
// reverse order of the constructor, and the event table is returned with the same size it was
// allocated with.
CheckTask::~CheckTask()
{
    for (PGM_INFNODE*& node : m_kept)
        pgminf_free(task(), &node);
    pgmlnk_state_free(task());
    pgmexe_free(task());
    pgm_heap_free(task(), task()->eventTable, PGMEVT_ENTRIES * sizeof(PGM_EVTENTRY));
    pgm_stack_free(task());
}

PGM_SYMBOL* CheckTask::type(int32_t code)
{
    return pgmtyp_predefined(task(), code);
}

PGM_INFNODE* CheckTask::num(float value)
{
    PGM_INFWORD word{};
    word.num = value;
    return pgminf_literal(task(), type(PGM_SYMIKTTYP_NUM), word);
}

PGM_INFNODE* CheckTask::boolean(bool value)
{
    PGM_INFWORD word{};
    word.integer = value ? 1 : 0;
    return pgminf_literal(task(), type(PGM_SYMIKTTYP_BOOL), word);
}

// The block has the full size of the string type, whatever the length of the text, so the text
// must fit that type. The value is initialised and given its length before the characters are
// copied in.
PGM_INFNODE* CheckTask::str(const char* text)
{
    PGM_SYMBOL* string = type(PGM_SYMIKTTYP_STRING);
    auto* value = static_cast<PGM_STRVAL*>(pgm_heap_alloc(task(), static_cast<uint32_t>(string->size)));
    iktval_strinit(value);
    const auto length = static_cast<int32_t>(strlen(text));
    iktval_setstrlen(value, length);
    iktval_setstrval(value, length, 0, text);
    PGM_INFWORD word{};
    word.block = value;
    return pgminf_literal(task(), string, word);
}

PGM_INFNODE* CheckTask::name(const char* text, PGM_SYMBOL* scope)
{
    PGM_SYMBOL* found = pgmsym_lookup_chain(task(), scope != nullptr ? scope : sys(), text, nullptr);
    if (found != nullptr)
        return pgminf_name(task(), found);
    // The node is created without a symbol and then pointed at a reference symbol, which stands
    // for a name that no scope knows.
    PGM_INFNODE* node = pgminf_name(task(), nullptr);
    node->word[1].sym = pgmsym_reference(task(), sys(), text);
    return node;
}

// A null right operand selects the unary form, so a binary node cannot be built with its right
// side left out.
PGM_INFNODE* CheckTask::op(int32_t kind, PGM_INFNODE* left, PGM_INFNODE* right)
{
    return right != nullptr ? pgminf_binary(task(), kind, left, right) : pgminf_unary(task(), kind, left);
}

PGM_INFCELL* CheckTask::list(std::vector<PGM_INFNODE*> items)
{
    // The address of the head is passed on so that the first append can set it; an empty vector
    // gives a null list.
    PGM_INFCELL* head = nullptr;
    for (PGM_INFNODE* item : items)
        pgminf_append(task(), &head, item);
    return head;
}

PGM_INFNODE* CheckTask::agg(std::vector<PGM_INFNODE*> elements)
{
    PGM_INFNODE* node = pgminf_new(task(), PGMINF_AGG);
    node->word[2].list = list(std::move(elements));
    return node;
}

PGM_INFNODE* CheckTask::index(PGM_INFNODE* base, std::vector<PGM_INFNODE*> indexes)
{
    PGM_INFNODE* node = pgminf_new(task(), PGMINF_IDX);
    node->word[1].node = base;
    node->word[2].list = list(std::move(indexes));
    return node;
}

PGM_SYMBOL* CheckTask::module(const char* name)
{
    return m_symbols->module(name, 1);
}

// Leaves the symbol as if it had been linked: the type reference is counted, the size recorded and
// the value buffer filled. The buffer is cleared before iktval_init_typed, so bytes which that
// call does not set are zero.
PGM_SYMBOL* CheckTask::data(PGM_SYMBOL* scope, int32_t kind, const char* name, PGM_SYMBOL* dataType)
{
    PGM_SYMBOL* symbol = pgmsym_create(task(), scope, kind, name, 1);
    symbol->type = dataType;
    pgmsym_ref(task(), dataType);
    symbol->linked = 1;
    symbol->data.valueSize = dataType->size;
    symbol->data.value = pgm_heap_alloc(task(), static_cast<uint32_t>(dataType->size));
    memset(symbol->data.value, 0, static_cast<size_t>(dataType->size));
    iktval_init_typed(task(), dataType, PGM_FORM_VALUE, symbol->data.value);
    return symbol;
}

PGM_SYMBOL* CheckTask::block(PGM_SYMBOL* scope, int32_t kind, const char* name)
{
    PGM_SYMBOL* symbol = pgmsym_new(task(), kind, name);
    symbol->scope = pgmsym_table_new(task(), 0);
    symbol->local = 1;
    symbol->linked = 1;
    // The comparison relies on the routine kinds having consecutive values from PGM_SYM_FUNC to
    // PGM_SYM_TRAP.
    if (kind >= PGM_SYM_FUNC && kind <= PGM_SYM_TRAP)
        symbol->routine.parametersKnown = 1;
    // The symbol enters the scope only after its own table and flags are in place.
    EXPECT_EQ(pgmsym_enter(task(), scope, symbol, 1), OK);
    return symbol;
}

PGM_SYMBOL* CheckTask::param(PGM_SYMBOL* routine, int32_t kind, const char* name, PGM_SYMBOL* paramType,
                             int32_t mode, int16_t parnum, int16_t altnum)
{
    PGM_SYMBOL* symbol = pgmsym_create(task(), routine, kind, name, 1);
    symbol->type = paramType;
    pgmsym_ref(task(), paramType);
    symbol->linked = 1;
    symbol->param.mode = mode;
    symbol->param.parnum = parnum;
    symbol->param.altnum = altnum;
    return symbol;
}

// Word 0 holds the parameter name and word 2 tells whether one was written; a positional argument
// has null and 0 there.
PGM_INFNODE* CheckTask::arg(PGM_INFNODE* value, const char* nameText)
{
    PGM_INFNODE* node = pgminf_new(task(), PGMINF_REQARG);
    node->word[0].sym = nameText != nullptr ? pgmsym_reference(task(), sys(), nameText) : nullptr;
    node->word[1].node = value;
    node->word[2].integer = nameText != nullptr ? 1 : 0;
    return node;
}

// A null value gives the bare \p, a value gives \p := e, and a value with the conditional flag
// gives \p ? v.
PGM_INFNODE* CheckTask::opt(const char* nameText, PGM_INFNODE* value, bool conditional)
{
    PGM_INFNODE* node = pgminf_new(task(), PGMINF_OPTARG);
    node->word[0].sym = pgmsym_reference(task(), sys(), nameText);
    node->word[1].node = value;
    node->word[2].integer = conditional ? 1 : 0;
    return node;
}

PGM_INFNODE* CheckTask::decl(int32_t kind, PGM_SYMBOL* scope, const char* nameText, const char* typeName,
                             std::vector<PGM_INFNODE*> dims, PGM_INFNODE* value)
{
    // The kind is used as an offset from PGMINF_CONDDN, so PGMINF_CONDDN itself picks
    // PGM_SYM_CONST at index 0. Only the three declaration kinds may be passed; another value
    // would index outside the table.
    static const int32_t symbolKinds[] = {PGM_SYM_CONST, PGM_SYM_VAR, PGM_SYM_PERS};
    PGM_SYMBOL* datum = pgmsym_create(task(), scope, symbolKinds[kind - PGMINF_CONDDN], nameText, 1);
    datum->type = pgmsym_reference(task(), sys(), typeName);
    PGM_INFNODE* node = pgminf_new(task(), kind);
    node->word[0].sym = datum;
    // The node holds the symbol besides the scope, so it counts a reference of its own.
    pgmsym_ref(task(), datum);
    node->word[2].list = list(std::move(dims));
    node->word[3].node = value;
    // The tree is already kept here; a caller must not pass the result to keep() again.
    return keep(node);
}

PGM_INFNODE* CheckTask::keep(PGM_INFNODE* node)
{
    // Each entry is freed once by the destructor, so the same node must not be added twice.
    m_kept.push_back(node);
    return node;
}

} // namespace vq7::testing_support
