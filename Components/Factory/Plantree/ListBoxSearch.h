#pragma once
// Finding an entry of a list by the start of its text, as a list box's own prefix search does when started
// at item 0: items 1 to the last are tried in order, item 0 last; letter case is ignored.

#include <QStringList>

namespace torvoplantree {

class ListBoxSearch {
public:
    // The index of the first item that begins with the text; -1 when none does.
    static int FindString(const QStringList& items, const QString& prefix);
    // The item equal to the text (ignoring case) when there is one, else FindString: a saved "Blue" must not
    // select "Blue2" while "Blue" itself is listed.
    static int FindExactThenPrefix(const QStringList& items, const QString& text);
};

} // namespace torvoplantree
