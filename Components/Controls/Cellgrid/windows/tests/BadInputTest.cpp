#include "Components/Controls/Cellgrid/windows/tests/GridWindowTestBase.h"
