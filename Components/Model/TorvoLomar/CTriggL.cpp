/*
 * Instantiates the TriggL class object function, declared extern in the header.
 */
#include "Components/Model/TorvoLomar/CTriggL.h"

template HRESULT com::classObject<torvolomar::CTriggL>(REFIID, void**);
