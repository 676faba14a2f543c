#pragma once

#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/SymbolTask.h"

#include <memory>
#include <vector>

namespace vq7::testing_support {

// A task as a check configures it: the text database with the built-in names, the shared data base, the basic
// archive, the evaluation stack, the event table, the execution state and the linker state; and builders for the
// trees that the reduction actions would make from text.
class CheckTask {
public:
    // A check's heap holds 1482196 bytes; trees of hundreds of thousands of nodes need more.
    explicit CheckTask(uint32_t heapBytes = 1482196);
    ~CheckTask();

    PGM_TASK* task() { return m_symbols->task(); }
    PGM_SYMBOL* sys() { return m_symbols->sys(); }
    PGM_SYMBOL* type(int32_t code);
    std::pair<int32_t, int32_t> heapState() { return m_symbols->heapState(); }

    PGM_INFNODE* num(float value);
    PGM_INFNODE* boolean(bool value);
    PGM_INFNODE* str(const char* text);
    // A name node over the symbol the name finds from the scope, or over a reference symbol when none.
    PGM_INFNODE* name(const char* text, PGM_SYMBOL* scope = nullptr);
    PGM_INFNODE* op(int32_t kind, PGM_INFNODE* left, PGM_INFNODE* right = nullptr);
    PGM_INFNODE* agg(std::vector<PGM_INFNODE*> elements);
    PGM_INFNODE* index(PGM_INFNODE* base, std::vector<PGM_INFNODE*> indexes);
    PGM_INFCELL* list(std::vector<PGM_INFNODE*> items);

    // A module in the task and data declared in a scope, with a value buffer of the type's size.
    PGM_SYMBOL* module(const char* name);
    PGM_SYMBOL* data(PGM_SYMBOL* scope, int32_t kind, const char* name, PGM_SYMBOL* type);

    // A routine, record or other block symbol with a scope of its own, entered in the scope.
    PGM_SYMBOL* block(PGM_SYMBOL* scope, int32_t kind, const char* name);
    PGM_SYMBOL* param(PGM_SYMBOL* routine, int32_t kind, const char* name, PGM_SYMBOL* type, int32_t mode,
                      int16_t parnum, int16_t altnum);
    // Arguments of calls: a positional one, p := e, \p, \p := e, \p ? v.
    PGM_INFNODE* arg(PGM_INFNODE* value, const char* name = nullptr);
    PGM_INFNODE* opt(const char* name, PGM_INFNODE* value = nullptr, bool conditional = false);
    // A CONST, VAR or PERS declaration of a symbol made in the scope, its type named as written.
    PGM_INFNODE* decl(int32_t kind, PGM_SYMBOL* scope, const char* name, const char* typeName,
                      std::vector<PGM_INFNODE*> dims, PGM_INFNODE* value);

    // Keeps a tree until the task goes.
    PGM_INFNODE* keep(PGM_INFNODE* node);

private:
    struct Databases;
    std::unique_ptr<Databases> m_databases;
    std::unique_ptr<SymbolTask> m_symbols;
    std::vector<PGM_INFNODE*> m_kept;
};

} // namespace vq7::testing_support
