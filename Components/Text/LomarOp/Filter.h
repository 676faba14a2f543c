#pragma once
// Which values a run changes: values written inline in instructions, auto-named declarations
// ("p" followed by digits), other named declarations, plus include and exclude lists.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lomarop {

enum FilterKind : int {
    kInlineValue = 0,
    kLocalDeclaration = 1,
    kDeclaration = 2,
};

class Filter {
public:
    void Clear();
    void IncludeImmediateData() { m_includeImmediate = 1; }
    void IncludeAllAutonamed() { m_includeAllAutonamed = 1; }
    void IncludeAllNamed() { m_includeAllNamed = 1; }
    // "p10-p50, p70" adds (10, 50) and (70, 70); an open end runs to the largest int.
    void IncludeAutonames(std::string_view ranges);
    void IncludeNames(std::string_view names);
    void ExcludeNames(std::string_view names);

    // Storage class and type take no part in the decision.
    bool Passes(int kind, int storage, std::string_view type, std::string_view name) const;

    static bool IsAutoname(std::string_view name);

private:
    bool PassesAutoname(std::string_view name) const;

    int m_includeImmediate = 0;
    int m_includeAllAutonamed = 0;
    std::vector<std::pair<int, int>> m_autonameRanges;
    int m_includeAllNamed = 0;
    // Looked up by view, for every declaration of a run.
    std::set<std::string, std::less<>> m_includeNames;
    std::set<std::string, std::less<>> m_excludeNames;
};

} // namespace lomarop
