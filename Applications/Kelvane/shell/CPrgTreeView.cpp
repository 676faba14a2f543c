/*
 * Keeps a tree of modules and routines in step with the program model and turns choices in the
 * tree into calls on the document. Model changes come in through OnUpdate and OnModelHint, which
 * insert, remove or rebuild items with the tree's signals blocked. User choices go the other way:
 * OnSelectionChanged stores the name, moves the text caret and selects the item in the document.
 * Copy, cut and delete read the tree's current item, whereas duplicate, reverse and the two
 * modified copies use the stored m_strItemName. Edits go through the document, and the tree
 * follows when hints come back.
 */
#include "Applications/Kelvane/shell/CPrgTreeView.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/document/CDlgMirror.h"
#include "Applications/Kelvane/document/CDlgOffsetXYZ.h"
#include "Applications/Kelvane/document/CInputDlg.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/scene/CRobarget_Offset.h"
#include "Applications/Kelvane/scene/CRobtarget_Mirror.h"
#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CommandTable.h"
#include "Applications/Kelvane/shell/RoutineReversal.h"
#include "Shared/ProgramText/AsciiText.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/ContextMenuChoice.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <memory>
#include <set>
#include <vector>

namespace kelvane {

namespace {

constexpr int textPaneWidth = 150;
// Routine names the language allows are shorter; a longer name typed is cut to this length.
constexpr std::size_t maxRoutineNameLength = 15;
constexpr const char* warningCaption = "Warning";

// Names in the model are ANSI while Qt holds UTF-16, so a model name has to pass through here
// before it can be compared with an item's text.
QString fromAnsi(const std::string& ansi)
{
    const std::u16string text = platform::CodePage::ansiToUtf16(ansi);
    return QString::fromUtf16(text.data(), static_cast<int>(text.size()));
}

std::string toAnsi(const QString& text)
{
    return platform::CodePage::utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                               static_cast<std::size_t>(text.size())));
}

// Folds the six routine images onto three pictures: kLocalFunc is 5, and (5 - 1) % 3 + 1 gives 2,
// the same as kFunc. The LOCAL forms, from kLocalProc up, then get the disabled look of that
// picture.
QIcon imageOf(int image)
{
    QStyle* style = QApplication::style();
    static const QStyle::StandardPixmap kinds[] = {QStyle::SP_DirIcon, QStyle::SP_FileIcon,
                                                   QStyle::SP_FileDialogContentsView, QStyle::SP_MessageBoxWarning};
    const int kind = image == CPrgTreeView::kModule ? 0 : (image - 1) % 3 + 1;
    const QIcon icon = style->standardIcon(kinds[kind]);
    if (image < CPrgTreeView::kLocalProc)
        return icon;
    return QIcon(icon.pixmap(16, QIcon::Disabled));
}

// Case is ignored, and a kind that is neither FUNC nor TRAP counts as PROC. Adding 3 relies on the
// enum listing the LOCAL forms in the same order: kTrap is 3 and kLocalTrap is 6.
int routineImage(const CLomar_Routine& routine)
{
    const std::string& kind = routine.GetKind();
    const int base = kvtext::AsciiText::EqualNoCase(kind, "FUNC")   ? CPrgTreeView::kFunc
                     : kvtext::AsciiText::EqualNoCase(kind, "TRAP") ? CPrgTreeView::kTrap
                                                                      : CPrgTreeView::kProc;
    return routine.GetLocal() ? base + 3 : base;
}

// The item has no owner until the caller adds it to the tree or to a module item. The image number
// is stored as data because it cannot be read back from the icon.
QTreeWidgetItem* newItem(const std::string& name, int image)
{
    auto* item = new QTreeWidgetItem(QStringList(fromAnsi(name)));
    item->setIcon(0, imageOf(image));
    item->setData(0, CPrgTreeView::imageRole, image);
    return item;
}

// The commands of the popup menus, 0 for a separator; their texts and prompts are the command table's.
constexpr UINT moduleMenuRows[] = {ID_PRG_COPY, ID_PRG_CUT, ID_PRG_DELETE};
constexpr UINT routineMenuRows[] = {ID_PRG_COPY,    ID_PRG_CUT, ID_PRG_DELETE,      0,
                                    ID_PRG_DUPLICATE, ID_PRG_REVERSE, 0,  ID_PRG_OFFSET_COPY, ID_PRG_MIRROR_COPY};

} // namespace

CPrgTreeView::CPrgTreeView()
    : m_tree(new QTreeWidget)
{
    setObjectName("CPrgTreeView");
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setSortingEnabled(true);
    m_tree->sortByColumn(0, Qt::AscendingOrder);
    // A double click activates the text pane, so it must not also fold the item.
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The tree takes the focus in place of this view, so its focus events are watched through a
    // filter.
    m_tree->installEventFilter(this);
    setFocusProxy(m_tree);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    resize(textPaneWidth, height());
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this] { OnItemActivated(); });
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &CPrgTreeView::ShowContextMenu);
    AddCommands();
}

void CPrgTreeView::AddCommands()
{
    addCommand(ID_PRG_COPY, [this] { OnCopy(); });
    addCommand(ID_PRG_CUT, [this] { OnCut(); });
    addCommand(ID_PRG_DELETE, [this] { OnDelete(); });
    addCommand(ID_EDIT_COPY, [this] { OnCopy(); });
    addCommand(ID_EDIT_CUT, [this] { OnCut(); });
    addCommand(ID_PRG_DUPLICATE, [this] { OnDuplicate(); });
    addCommand(ID_PRG_REVERSE, [this] { OnReverse(); });
    addCommand(ID_PRG_OFFSET_COPY, [this] { OnOffsetCopy(); });
    addCommand(ID_PRG_MIRROR_COPY, [this] { OnMirrorCopy(); });
    // The tree shows the program whose text the window prints.
    addCommand(ID_FILE_PRINT, [this] {
        if (auto* editor = dynamic_cast<CEditorChildFrame*>(GetParentFrame()); editor && editor->GetTextView())
            editor->GetTextView()->routeCommand(ID_FILE_PRINT);
    });
    // Reverse has no dialog to name its routine in: it needs the one the menu was opened on, with a path to
    // reverse.
    addUpdateRule(ID_PRG_REVERSE, [this](platform::app::CCmdUI& ui) {
        // The rule reads the stored name, so MenuForItem has to set it before the popup asks for
        // the state.
        const CKelvaneDoc* document = Document();
        const CLomar_Routine* routine = document ? document->GetProgram().FindRoutine(m_strItemName) : nullptr;
        ui.Enable(routine && routine->GetMoveCount() > 0);
    });
    const auto withSelection = [this](platform::app::CCmdUI& ui) {
        ui.Enable(!IsReadOnly() && m_tree->currentItem() != nullptr);
    };
    addUpdateRule(ID_EDIT_COPY, withSelection);
    addUpdateRule(ID_EDIT_CUT, withSelection);
    for (const bool undo : {true, false}) {
        const UINT id = undo ? ID_EDIT_UNDO : ID_EDIT_REDO;
        // Each handler keeps its own copy of undo, since it runs after the loop variable is gone.
        addCommand(id, [this, undo] {
            if (CKelvaneDoc* document = Document())
                document->UndoText(undo);
        });
        addUpdateRule(id, [this, undo](platform::app::CCmdUI& ui) {
            CKelvaneDoc* document = Document();
            ui.Enable(document && document->CanUndoText(undo));
        });
    }
    for (const UINT id : {ID_EDIT_PASTE, ID_EDIT_SELECT_ALL}) {
        addCommand(id, [] {});
        addUpdateRule(id, [](platform::app::CCmdUI& ui) { ui.Enable(false); });
    }
}

CKelvaneDoc* CPrgTreeView::Document() const
{
    return dynamic_cast<CKelvaneDoc*>(GetDocument());
}

// True also means that there is a document, which is why callers then use Document() without
// testing it.
bool CPrgTreeView::IsModelActive() const
{
    const CKelvaneDoc* document = Document();
    return document && document->IsModelActive();
}

// Without a document the answer is false, so this test does not stand in for a check of the
// document.
bool CPrgTreeView::IsReadOnly() const
{
    const CKelvaneDoc* document = Document();
    return document && document->GetFrameLinks().application->IsReadOnly();
}

// The items are sorted once, when all are in: a tree that sorts as items come sorts itself whole each time an
// item is looked at, which made the rebuild of a program of thousands of routines take minutes.
void CPrgTreeView::RebuildTree()
{
    // Names are kept instead of item pointers, since clear() below deletes the items.
    std::set<QString> shown;
    if (QTreeWidgetItem* top = m_tree->itemAt(0, 0)) {
        for (QTreeWidgetItemIterator it(top); *it; ++it)
            shown.insert((*it)->text(0));
    }
    m_tree->clear();
    if (!IsModelActive())
        return;
    m_tree->setSortingEnabled(false);
    QTreeWidgetItem* lastShown = nullptr;
    const CLomar_Program& program = Document()->GetProgram();
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        QTreeWidgetItem* moduleItem = newItem(program.GetModuleName(moduleIndex), kModule);
        if (shown.count(moduleItem->text(0)))
            lastShown = moduleItem;
        // Routines go under the module before it joins the tree: the tree then takes them all in one step
        // instead of telling its views of each.
        for (int index = 0; index < program.GetRoutineCount(moduleIndex); ++index) {
            const CLomar_Routine* routine = program.FindRoutine(program.GetRoutineName(moduleIndex, index));
            if (!routine)
                continue;
            QTreeWidgetItem* routineItem = InsertRoutine(*moduleItem, *routine);
            if (shown.count(routineItem->text(0)))
                lastShown = routineItem;
        }
        m_tree->addTopLevelItem(moduleItem);
        // Expanding has to wait until the item is in the tree, as setExpanded has no effect on an
        // item without a view. InsertModule keeps the same order.
        moduleItem->setExpanded(true);
    }
    m_tree->setSortingEnabled(true);
    if (lastShown)
        m_tree->scrollToItem(lastShown);
}

// The module item takes ownership and need not be in the tree yet: a rebuild calls this before the
// module joins, a hint for a new routine afterwards.
QTreeWidgetItem* CPrgTreeView::InsertRoutine(QTreeWidgetItem& moduleItem, const CLomar_Routine& routine)
{
    QTreeWidgetItem* routineItem = newItem(routine.GetName(), routineImage(routine));
    moduleItem.addChild(routineItem);
    return routineItem;
}

// Adds one module to a tree already on show, so sorting stays on and the tree finds its place. The
// model must be active, as the document is used untested.
void CPrgTreeView::InsertModule(const std::string& moduleName)
{
    QTreeWidgetItem* moduleItem = newItem(moduleName, kModule);
    m_tree->addTopLevelItem(moduleItem);
    const CLomar_Program& program = Document()->GetProgram();
    for (int index = 0; index < program.GetRoutineCountOf(moduleName); ++index) {
        if (const CLomar_Routine* routine = program.FindRoutine(program.GetRoutineNameOf(moduleName, index)))
            InsertRoutine(*moduleItem, *routine);
    }
    moduleItem->setExpanded(true);
}

// Searches the top level only, where the modules sit, so a routine of the same name is not taken
// for one. The match is exact, case included; null means no such module.
QTreeWidgetItem* CPrgTreeView::FindModuleItem(const std::string& moduleName) const
{
    const QString text = fromAnsi(moduleName);
    for (int index = 0; index < m_tree->topLevelItemCount(); ++index) {
        if (m_tree->topLevelItem(index)->text(0) == text)
            return m_tree->topLevelItem(index);
    }
    return nullptr;
}

// An update without a CHint is ignored whatever its number, a full sync included.
void CPrgTreeView::OnUpdate(platform::app::CView*, long lHint, platform::app::CObject* pHint)
{
    if (const auto* hint = dynamic_cast<const CHint*>(pHint))
        OnModelHint(static_cast<int>(lHint), *hint);
}

// The items the tree takes away or builds anew for a hint move its current item, which is no choice of the user's:
// selecting it would tell the views of the edit a second time.
void CPrgTreeView::OnModelHint(int hintNumber, const CHint& hint)
{
    const QSignalBlocker followingTheModel(m_tree);
    const bool active = IsModelActive();
    const int type = hint.GetItemType();
    if (hintNumber == CHint::kDelete && active) {
        // A module is sought among the top-level items, a routine only under its own module.
        // Another item type, or a module not in the tree, leaves parent null and the loop does not
        // run.
        QTreeWidgetItem* parent = type == LomarItemType::kModule ? m_tree->invisibleRootItem()
                                  : type == LomarItemType::kRoutine ? FindModuleItem(hint.GetModuleName())
                                                                    : nullptr;
        const QString text = fromAnsi(hint.GetItemName());
        for (int index = 0; parent && index < parent->childCount(); ++index) {
            if (parent->child(index)->text(0) == text) {
                // takeChild only detaches the item, so it has to be deleted here; a module's
                // routine items go with it.
                delete parent->takeChild(index);
                break;
            }
        }
    } else if (hintNumber == CHint::kInsert && active && type == LomarItemType::kModule) {
        InsertModule(hint.GetItemName());
    } else if (hintNumber == CHint::kInsert && active && type == LomarItemType::kRoutine) {
        const CLomar_Routine* routine = Document()->GetProgram().FindRoutine(hint.GetItemName());
        QTreeWidgetItem* moduleItem = FindModuleItem(hint.GetModuleName());
        if (routine && moduleItem) {
            InsertRoutine(*moduleItem, *routine);
            moduleItem->setExpanded(true);
        }
    } else if ((hintNumber == CHint::kSyncAll && active) || hintNumber == CHint::kSyncStopped) {
        // A stop gets here even with an inactive model, and RebuildTree then just empties the
        // tree; a full sync counts only while the model is active.
        RebuildTree();
    }
}

std::string CPrgTreeView::SelectedText() const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    return item ? toAnsi(item->text(0)) : std::string();
}

bool CPrgTreeView::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the event before the tree does. Queuing the call lets the tree deal with the
    // focus first; OnSelectionChanged then tests whether the focus is still there.
    if (watched == m_tree && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(this, [this] { OnSelectionChanged(); }, Qt::QueuedConnection);
    return CView::eventFilter(watched, event);
}

void CPrgTreeView::OnSelectionChanged()
{
    CKelvaneDoc* document = Document();
    // Without the focus test, a selection set by code while the user works in another pane would
    // move the text caret.
    if (!m_tree->hasFocus() || !IsModelActive())
        return;
    m_strItemName = SelectedText();
    const CLomar_Program& program = document->GetProgram();
    // Modules are tried before routines, and a negative line means not found. If both fail the
    // caret stays put, but the document is still given the name.
    int line = program.GetModuleFirstLine(m_strItemName);
    if (line < 0)
        line = program.GetRoutineFirstLine(m_strItemName);
    if (line >= 0) {
        document->GetTextpane().SetCaretPos(0, document->GetLineCount());
        document->GetTextpane().SetCaretPos(0, line);
    }
    document->SelectItemByName(m_strItemName, HintOrigin::programTree);
}

void CPrgTreeView::OnItemActivated()
{
    if (IsModelActive())
        ActivateTextPane();
}

void CPrgTreeView::ActivateTextPane()
{
    if (auto* frame = dynamic_cast<CEditorChildFrame*>(GetParentFrame()))
        frame->ActivateTextPane();
}

std::optional<int> CPrgTreeView::MenuForItem(QTreeWidgetItem* item)
{
    if (!item || !IsModelActive())
        return std::nullopt;
    const std::string name = toAnsi(item->text(0));
    const CLomar_Program& program = Document()->GetProgram();
    const std::optional<int> menu = program.FindModule(name)    ? std::optional<int>(moduleMenu)
                                    : program.FindRoutine(name) ? std::optional<int>(routineMenu)
                                                                : std::nullopt;
    if (!menu)
        return std::nullopt;
    // The focus comes first because OnSelectionChanged ignores a selection made while the tree is
    // without it.
    m_tree->setFocus();
    m_tree->setCurrentItem(item);
    // The routine commands act on the item the menu was opened on, also when the tree had no focus.
    m_strItemName = name;
    return menu;
}

void CPrgTreeView::ShowContextMenu(const QPoint& at)
{
    if (IsReadOnly())
        return;
    const std::optional<int> menuId = MenuForItem(m_tree->itemAt(at));
    if (!menuId)
        return;
    // Declared before items, so that on return the actions are destroyed first and leave a menu
    // that still exists.
    QMenu menu(this);
    // The items belong to the view, not to the popup window, so that their prompts reach the frame's status bar.
    std::vector<std::unique_ptr<QAction>> items;
    const auto addRows = [this, &menu, &items](const auto& rows) {
        for (const UINT id : rows) {
            const CommandRow* command = FindCommandRow(id);
            // The 0 entries of the row tables have no command row and become separators here.
            if (!command) {
                menu.addSeparator();
                continue;
            }
            platform::app::CCmdUI ui(id);
            // Asks the command's update rule through the normal routing, so the popup shows the
            // state of this moment: Reverse is greyed for a routine without moves.
            OnCmdMsg(id, &ui);
            items.push_back(std::make_unique<QAction>(QString::fromUtf8(command->text), this));
            QAction* action = items.back().get();
            action->setStatusTip(QString::fromStdString(StatusTextOf(*command)));
            action->setEnabled(ui.isEnabled());
            action->setData(id);
            menu.addAction(action);
        }
    };
    if (*menuId == moduleMenu)
        addRows(moduleMenuRows);
    else
        addRows(routineMenuRows);
    QWidget* viewport = m_tree->viewport();
    // A dismissed menu gives null; the text pane is activated in either case.
    if (const QAction* chosen = platform::app::ContextMenuChoice::choose(menu, *viewport, viewport->mapToGlobal(at)))
        routeCommand(chosen->data().toUInt());
    ActivateTextPane();
}

// Copying goes through the text pane: the item's lines are selected, copied, and the selection is
// then collapsed to the start of the text.
void CPrgTreeView::OnCopy()
{
    CKelvaneDoc* document = Document();
    if (!IsModelActive())
        return;
    const std::string name = SelectedText();
    const CLomar_Program& program = document->GetProgram();
    CTextpane3& textpane = document->GetTextpane();
    const int moduleFirst = program.GetModuleFirstLine(name);
    const int routineFirst = program.GetRoutineFirstLine(name);
    if (program.FindModule(name) && moduleFirst >= 0) {
        const int last = program.GetModuleLastLine(name);
        if (last < document->GetLineCount() - 1)
            textpane.SetSelection(0, moduleFirst, 0, last + 1);
        else
            textpane.SetSelection(0, moduleFirst, static_cast<LONG>(document->GetLine(last).size()), last);
    } else if (routineFirst >= 0) {
        textpane.SetSelection(0, routineFirst, 0, program.GetRoutineLastLine(name) + 1);
    }
    if (moduleFirst >= 0 || routineFirst >= 0) {
        textpane.Copy();
        textpane.SetSelection(0, 0, 0, 0);
    }
    ActivateTextPane();
}

void CPrgTreeView::OnCut()
{
    DeleteSelected(true);
}

void CPrgTreeView::OnDelete()
{
    DeleteSelected(false);
}

// The name is read before the prompt opens, so the item named in the question is the one passed
// on. The tree item itself goes when OnModelHint receives the delete hint.
void CPrgTreeView::DeleteSelected(bool cut)
{
    CKelvaneDoc* document = Document();
    if (!IsModelActive())
        return;
    const std::string name = SelectedText();
    const std::string question = std::string(cut ? "Do You really want to cut '" : "Do You really want to delete '") +
                                 platform::CodePage::ansiToUtf8(name) + "'?";
    if (platform::PromptService::current().messageBox(question, warningCaption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        document->DeleteItem(name, cut ? 1 : 0, HintOrigin::programTree, 0);
    ActivateTextPane();
}

std::optional<std::string> CPrgTreeView::AskNewRoutineName()
{
    CKelvaneDoc* document = Document();
    if (!document)
        return std::nullopt;
    // One dialog object serves all rounds, so after a clash the user sees the last entry again and
    // not the first proposal.
    CInputDlg dialog;
    dialog.m_strPrompt = "New Routine:";
    dialog.m_strCaption = "Duplicate Routine";
    dialog.m_strValue = document->GetNewRoutineName();
    for (;;) {
        if (dialog.DoModal() != IDOK)
            return std::nullopt;
        // The cut is made before the lookup, so the name checked is the name returned.
        // "Paint_Left_Door_2" has 17 characters and becomes "Paint_Left_Door", which clashes if
        // that name is taken. The dialog's value is replaced too, so the message shows the
        // shortened form.
        std::string name = platform::CodePage::utf8ToAnsi(dialog.m_strValue);
        name.resize(std::min(name.size(), maxRoutineNameLength));
        dialog.m_strValue = platform::CodePage::ansiToUtf8(name);
        if (!document->GetProgram().FindItem(name))
            return name;
        platform::PromptService::current().messageBox(
            "Object '" + dialog.m_strValue + "' already exists. Please use a different name.", "Error",
            MB_OK | MB_ICONERROR);
    }
}

void CPrgTreeView::OnDuplicate()
{
    // Document() needs no test here: AskNewRoutineName returns a name only when there is a
    // document.
    if (const std::optional<std::string> name = AskNewRoutineName())
        Document()->CopyRoutine(m_strItemName, *name);
}

void CPrgTreeView::OnOffsetCopy()
{
    const std::optional<std::string> name = AskNewRoutineName();
    if (!name)
        return;
    CDlgOffsetXYZ dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    double x = 0;
    double y = 0;
    double z = 0;
    platform::NumberText::parseDouble(dialog.m_strX, x);
    platform::NumberText::parseDouble(dialog.m_strY, y);
    platform::NumberText::parseDouble(dialog.m_strZ, z);
    // A zero offset on all three axes ends the command without a copy; a single nonzero axis, such
    // as z = 5, is enough to go on.
    if (x == 0 && y == 0 && z == 0)
        return;
    CRobarget_Offset offset;
    offset.SetOffset(x, y, z);
    Document()->CopyRoutineModified(m_strItemName, *name, offset);
}

void CPrgTreeView::OnMirrorCopy()
{
    const std::optional<std::string> name = AskNewRoutineName();
    if (!name)
        return;
    CRobtarget_Mirror mirror;
    const std::optional<MirrorParameters> parameters = CDlgMirror::Ask(this);
    // The new name is only used further down, so leaving here changes nothing in the program.
    if (!parameters)
        return;
    mirror.SetPlane(parameters->plane, parameters->offset);
    Document()->CopyRoutineModified(m_strItemName, *name, mirror);
}

void CPrgTreeView::OnReverse()
{
    CKelvaneDoc* document = Document();
    if (!document)
        return;
    // The test for moves is in the command's update rule; this method itself only needs a
    // document.
    RoutineReversal(*document).Reverse(m_strItemName);
}

void CPrgTreeView::OnActivateView(bool bActivate, platform::app::CView* pActivateView,
                                  platform::app::CView* pDeactiveView)
{
    CKelvaneDoc* document = Document();
    if (!document || !document->GetFrameLinks().application->HasMainWindow())
        return;
    // The jogging bar is updated when the view gains activation, not when it loses it.
    if (bActivate)
        document->UpdateJoggingBar();
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

} // namespace kelvane
