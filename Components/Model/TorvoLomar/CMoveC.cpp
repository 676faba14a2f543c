/*
 * Compiles MoveC's class-object function once, as the header's extern declaration requires.
 */
#include "Components/Model/TorvoLomar/CMoveC.h"

template HRESULT com::classObject<torvolomar::CMoveC>(REFIID, void**);
