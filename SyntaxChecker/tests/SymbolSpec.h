#pragma once

#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmsda.h"

namespace vq7::testing_support {

// A search specification that every symbol of a block passes.
inline PGM_SYMSPEC anySymbol()
{
    PGM_SYMSPEC spec {};
    spec.symtyp = 0x7FFF;
    spec.symcat = 3;
    spec.pdfcat = 3;
    spec.visi = 3;
    spec.arrdim = 15;
    spec.parmod = 31;
    spec.vartyp = 7;
    spec.pertyp = 3;
    spec.breakp = 3;
    return spec;
}

// A value request by name (get 8 / set 2) through the task's interface; the request's out fields are kept.
inline int getValue(PGM_TASK* task, PGM_SYMVALUEREQ* value)
{
    PGM_SYMGETREQ request {};
    request.code = PGM_SYMGET_VALUE;
    request.value = *value;
    const int status = pgm_sym_get(task, &request);
    *value = request.value;
    return status;
}

inline int setValue(PGM_TASK* task, const PGM_SYMVALUEREQ& value)
{
    PGM_SYMSETREQ request {};
    request.code = PGM_SYMSET_VALUE;
    request.value = value;
    return pgm_sym_set(task, &request);
}

} // namespace vq7::testing_support
