/*
 * Compiles MoveJ's class-object function once, as the header's extern declaration requires.
 */
#include "Components/Model/TorvoLomar/CMoveJ.h"

template HRESULT com::classObject<torvolomar::CMoveJ>(REFIID, void**);
