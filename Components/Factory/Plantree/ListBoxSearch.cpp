/*
 * Both searches ignore case and return -1 for an empty list.
 */
#include "Components/Factory/Plantree/ListBoxSearch.h"

namespace torvoplantree {

int ListBoxSearch::FindString(const QStringList& items, const QString& prefix)
{
    const int count = static_cast<int>(items.size());
    // With three items the indexes tried are 1, 2, 0; an empty list never enters the loop, so the
    // remainder is never taken by zero.
    for (int step = 1; step <= count; ++step) {
        const int index = step % count;
        if (items[index].startsWith(prefix, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

int ListBoxSearch::FindExactThenPrefix(const QStringList& items, const QString& text)
{
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
        if (items[index].compare(text, Qt::CaseInsensitive) == 0)
            return index;
    }
    return FindString(items, text);
}

} // namespace torvoplantree
