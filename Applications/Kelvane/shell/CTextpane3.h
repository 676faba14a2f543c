#pragma once
// CTextpane3 lives in Shared/Textpane3, which the colour-change control links too; this name stays for the main
// program's files that include it.

#include "Shared/Textpane3/CTextpane3.h"
