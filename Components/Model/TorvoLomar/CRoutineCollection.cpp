/*
 * Instantiates the collection's class object function, which the header only declares extern.
 */
#include "Components/Model/TorvoLomar/CRoutineCollection.h"

template HRESULT com::classObject<torvolomar::CRoutineCollection>(REFIID, void**);
