/*
 * Holds the single explicit instantiation of the class object function for CDataCollection.
 */
#include "Components/Model/TorvoLomar/CDataCollection.h"

template HRESULT com::classObject<torvolomar::CDataCollection>(REFIID, void**);
