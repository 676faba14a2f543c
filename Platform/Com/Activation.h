#pragma once
// Finding and creating classes: ProgIDs and CLSIDs are looked up in the registry store under
// HKEY_CLASSES_ROOT; an InprocServer32 entry names the shared library that serves the class, a LocalServer32
// entry the server program.

#include "Platform/Com/Unknown.h"

enum CLSCTX : DWORD {
    CLSCTX_INPROC_SERVER = 0x1,
    CLSCTX_INPROC_HANDLER = 0x2,
    CLSCTX_LOCAL_SERVER = 0x4,
    CLSCTX_REMOTE_SERVER = 0x10,
    CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
    CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
    CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER,
};

enum COINIT : DWORD {
    COINIT_APARTMENTTHREADED = 0x2,
    COINIT_MULTITHREADED = 0x0,
};

// Components live on the thread that created them; there are no apartments to enter or leave.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD flags);
void CoUninitialize();

// A ProgID (case-insensitive; versioned "Server.Class.1" or version-independent, which may lead on
// through CurVer), or a CLSID in braces. CO_E_CLASSSTRING when the text names no class.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// A CLSID in braces, or else a ProgID.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);

// The class's library when the context has an in-process one and the class names one, else its server program
// when the context has CLSCTX_LOCAL_SERVER; that program is started when an instance is created, and
// CoCreateInstance fails with CO_E_SERVER_EXEC_FAILURE when it cannot be started or does not answer.
// REGDB_E_CLASSNOTREG for a class without a server for the contexts asked; for a registered library:
// HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) when it is missing, HRESULT_FROM_WIN32(ERROR_BAD_EXE_FORMAT) when
// it does not load, CO_E_ERRORINDLL when it exports no DllGetClassObject, and the library's own answer
// (CLASS_E_CLASSNOTAVAILABLE for a CLSID it does not serve).
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID iid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
// Objects run as soon as they are created.
HRESULT OleRun(IUnknown* object);
// Unloads the server libraries whose DllCanUnloadNow says they may go.
void CoFreeUnusedLibraries();
