#pragma once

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

} // namespace vq7::testing_support
