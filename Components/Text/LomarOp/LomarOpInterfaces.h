#pragma once
// The exports of libLomarOp.so, bound by name with dlsym. Strings are 8-bit and zero-terminated;
// results are 1 for success and 0 for failure.

extern "C" {

typedef int (*SetInputFileNameFunction)(const char* path);
typedef int (*SetOutputFileNameFunction)(const char* path);
typedef void (*FilterClearFunction)();
typedef void (*FilterIncludeImmediateDataFunction)();
typedef void (*FilterIncludeAllAutonamedFunction)();
typedef void (*FilterIncludeAllNamedFunction)();
typedef void (*FilterIncludeAutonamesFunction)(const char* ranges);
typedef void (*FilterIncludeNamesFunction)(const char* names);
typedef void (*FilterExcludeNamesFunction)(const char* names);
typedef int (*OperationsClearFunction)();
typedef int (*OperationsAddFunction)(int component, int arithmetic, double value);
typedef int (*OperationsDoFunction)();
// plane 0 mirrors in the XZ plane (y changes), 1 in the YZ plane (x changes); offset is the plane's
// coordinate in mm; reserved is not read.
typedef int (*MirrorFunction)(int plane, int reserved, double offset);

}
