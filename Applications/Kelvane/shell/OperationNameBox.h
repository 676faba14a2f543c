#pragma once
// One of the operation toolbar's boxes of names (the speeds, the zones): an editable box whose entries are kept
// in natural order (v5 before v10), with a copy of the entries that the frame answers from.

#include "Platform/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QToolBar;

namespace kelvane {

class OperationNameBox {
public:
    // The box at the end of the bar. A name the user chooses or enters goes to chooseName; an entered one that
    // is not listed joins the list first.
    void Create(QToolBar& bar, UINT controlId, std::function<void(const std::string&)> chooseName);
    // A name joins the list before the first entry that sorts after it; a name equal to an entry is not added.
    void Add(const std::string& name);
    // Selects the entry equal to the name; no entry is selected when there is none.
    void Select(const std::string& name);
    // The comma-separated names join the list as Add adds them; the box then shows the whole list, no entry selected.
    void Fill(const char* names);

    const std::vector<std::string>& Names() const { return m_names; }
    QComboBox* Box() const { return m_box; }

private:
    std::vector<std::string> m_names;
    QComboBox* m_box = nullptr;
};

} // namespace kelvane
