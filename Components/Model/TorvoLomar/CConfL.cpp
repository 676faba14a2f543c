/*
 * Holds the single explicit instantiation of the class object function for CConfL.
 */
#include "Components/Model/TorvoLomar/CConfL.h"

template HRESULT com::classObject<torvolomar::CConfL>(REFIID, void**);
