/*
 * Holds the single explicit instantiation of the class object function for CConfJ.
 */
#include "Components/Model/TorvoLomar/CConfJ.h"

template HRESULT com::classObject<torvolomar::CConfJ>(REFIID, void**);
