#pragma once
// The tables that share one alias, or a table without alias under its own name.

#include <string>
#include <vector>

namespace torvobrush {

class CBrushTableGroup {
public:
    std::string m_strName;
    std::vector<std::string> m_tableNames;
};

} // namespace torvobrush
