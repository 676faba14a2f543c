/*
 * Instantiates the class object that the header only declares extern.
 */
#include "Components/Model/TorvoLomar/CModuleCollection.h"

template HRESULT com::classObject<torvolomar::CModuleCollection>(REFIID, void**);
