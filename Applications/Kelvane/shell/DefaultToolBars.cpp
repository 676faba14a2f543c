#include "Applications/Kelvane/shell/DefaultToolBars.h"

namespace kelvane {

const std::vector<DefaultToolBar>& DefaultToolBars()
{
    // clang-format off
    static const std::vector<DefaultToolBar> bars = {
        {ID_STANDARD_TOOLBAR, "Standard", Qt::TopToolBarArea, 59392,
         {{57600, "New"}, {57601, "Open"}, {57603, "Save"}, {0, nullptr}, {57635, "Cut"}, {57634, "Copy"},
          {57637, "Paste"}, {0, nullptr}, {57607, "Print"}, {57670, "Help"}}},
        {ID_OPERATION_TOOLBAR, "Operation", Qt::TopToolBarArea, 33190, {}},
        {59397, "Selection", Qt::TopToolBarArea, 32821,
         {{32808, "<"}, {32809, ">"}, {32811, "<<"}, {32806, ">>"}, {0, nullptr}, {32927, "All"}, {33196, "None"}}},
        {59398, "Display", Qt::TopToolBarArea, 32820,
         {{32801, "Tgt"}, {32802, "Path"}, {32804, "TNm"}, {32805, "RNm"}, {32815, "Trg"}, {32810, "Br"},
          {32840, "WObj"}, {33025, "Mach"}, {33030, "CAD"}, {33154, "CC"}, {33191, "Zone"}, {33223, "Dir"}}},
        {59400, "Orientation", Qt::LeftToolBarArea, 32818,
         {{33005, "Up"}, {33001, "Dn"}, {33002, "Lt"}, {33003, "Rt"}, {33221, "CW"}, {33222, "CCW"}}},
        {59399, "Fixed Views", Qt::LeftToolBarArea, 32819,
         {{33013, "Fr"}, {33012, "Bk"}, {33014, "L"}, {33015, "R"}, {33017, "Top"}, {33016, "Bot"}}},
    };
    // clang-format on
    return bars;
}

} // namespace kelvane
