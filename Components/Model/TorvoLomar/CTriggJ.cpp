/*
 * Instantiates the TriggJ class object function, declared extern in the header.
 */
#include "Components/Model/TorvoLomar/CTriggJ.h"

template HRESULT com::classObject<torvolomar::CTriggJ>(REFIID, void**);
