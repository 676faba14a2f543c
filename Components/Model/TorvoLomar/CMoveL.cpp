/*
 * Compiles MoveL's class-object function once, as the header's extern declaration requires.
 */
#include "Components/Model/TorvoLomar/CMoveL.h"

template HRESULT com::classObject<torvolomar::CMoveL>(REFIID, void**);
