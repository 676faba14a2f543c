/*
 * Instantiates the TriggC class object function, declared extern in the header.
 */
#include "Components/Model/TorvoLomar/CTriggC.h"

template HRESULT com::classObject<torvolomar::CTriggC>(REFIID, void**);
