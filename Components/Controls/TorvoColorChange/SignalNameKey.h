#pragma once
// Signal names as the colour-change windows compare them: a change's name without the white space around it (as
// QString::trimmed takes it), and without regard to the case of the ASCII letters. As keys of hash tables, so that
// a routine of thousands of signals is matched to its rows in time linear in the two.

#include <string>
#include <string_view>

namespace torvocolorchange {

class SignalNameKey {
public:
    static std::u16string_view Trimmed(std::u16string_view name);
    // The key of a name, written into key, which keeps its storage from one name to the next.
    static void Of(std::u16string_view name, std::u16string& key);
    static std::u16string Of(std::u16string_view name);
};

} // namespace torvocolorchange
