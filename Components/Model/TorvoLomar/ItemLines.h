#pragma once
// The line of an item and the footer line of a module or routine, -1 where the item gives none.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

namespace torvolomar {

inline LONG lineOf(TORVOLOMARLib::IItem* item)
{
    LONG line = -1;
    item->get_Line(&line);
    return line;
}

template <typename Block>
LONG footerOf(Block* block)
{
    LONG footer = -1;
    block->get_Footer(&footer);
    return footer;
}

} // namespace torvolomar
