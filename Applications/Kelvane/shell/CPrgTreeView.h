#pragma once
// The program tree beside the text of a program window: the program's modules and, under each, its routines,
// following the document's model through its update hints. Selecting an item moves the text to the item and
// selects it in the scene; its popup menus copy, cut and delete modules and routines and duplicate, reverse,
// offset-copy and mirror-copy routines.

#include "Platform/App/CView.h"

#include <optional>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace kelvane {

class CHint;
class CKelvaneDoc;
class CLomar_Routine;

class CPrgTreeView : public platform::app::CView {
public:
    // The images of the items: a module, then PROC, FUNC and TRAP, then their LOCAL forms.
    enum Image { kModule, kProc, kFunc, kTrap, kLocalProc, kLocalFunc, kLocalTrap };
    // The role under which an item keeps its image number.
    static constexpr int imageRole = 0x0100 + 1;
    // Menu 137 serves module items, menu 236 routine items.
    static constexpr int moduleMenu = 137;
    static constexpr int routineMenu = 236;

    CPrgTreeView();

    void OnUpdate(platform::app::CView* pSender, long lHint, platform::app::CObject* pHint) override;
    void OnActivateView(bool bActivate, platform::app::CView* pActivateView,
                        platform::app::CView* pDeactiveView) override;
    virtual void RebuildTree();

    QTreeWidget* Tree() const { return m_tree; }
    // The menu for the item that names a module or a routine, or none; the item is selected.
    std::optional<int> MenuForItem(QTreeWidgetItem* item);
    // As a double click or Enter: the text pane becomes active.
    void OnItemActivated();

    void OnCopy();
    void OnCut();
    void OnDelete();
    void OnDuplicate();
    void OnReverse();
    void OnOffsetCopy();
    void OnMirrorCopy();

    // The name the routine commands act on: the item selected last while the tree had the focus.
    std::string m_strItemName;

protected:
    // Selection follow also runs when the tree gains the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddCommands();
    CKelvaneDoc* Document() const;
    bool IsModelActive() const;
    bool IsReadOnly() const;
    void ShowContextMenu(const QPoint& at);
    void OnSelectionChanged();
    void OnModelHint(int hintNumber, const CHint& hint);
    void InsertModule(const std::string& moduleName);
    QTreeWidgetItem* InsertRoutine(QTreeWidgetItem& moduleItem, const CLomar_Routine& routine);
    QTreeWidgetItem* FindModuleItem(const std::string& moduleName) const;
    std::string SelectedText() const;
    // The selected item deleted (or cut) after the user agreed.
    void DeleteSelected(bool cut);
    // The new routine's name, asked again until it names nothing of the program; none when cancelled.
    std::optional<std::string> AskNewRoutineName();
    void ActivateTextPane();

    QTreeWidget* m_tree;
};

} // namespace kelvane
