#pragma once
// The configuration of the one task that tests and benchmarks run: task 1 with the basic archive, English texts
// and plain allocation.

#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmbtn.h"

#include <cstdlib>

namespace vq7::testing_support {

inline PGM_CONFIG SingleTaskConfig(PGM_HEAP* heap, SEM_ID semaphore, int sdbid, const char* workFolder)
{
    PGM_CONFIG config{};
    config.number = 1;
    config.name = "TASK1";
    config.heap = heap;
    config.semaphore = semaphore;
    config.sdbid = sdbid;
    config.language = 1;
    config.archive = pgmbtn_archive;
    config.textResource = PGM_BTN_RESOURCE;
    config.workFolder = workFolder;
    config.allocate = std::malloc;
    config.release = std::free;
    return config;
}

} // namespace vq7::testing_support
