// A menu command that does nothing and says nothing leaves its user guessing whether it ran at all. The walk runs
// every command that its update rule enables, in each kind of window, on the example program with nothing selected,
// and compares what a user could see before and after: the windows, every text, selection and list in them, the
// command states, the clipboard, the status bar and the output window, and whether a question or dialog came. The
// graphic window needs OpenGL, so the walk runs under a virtual X server.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CExtStatusBar.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/COutputMessagesWnd.h"
#include "Applications/Kelvane/shell/COutputWnd.h"
#include "Applications/Kelvane/shell/CPrgTreeView.h"
#include "Applications/Kelvane/shell/CommandTable.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Applications/Kelvane/shell/tests/WindowSystemRoundTrip.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CView.h"
#include "Platform/Testing/BuildFolders.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Routine.h"

#include <Inventor/nodes/SoSeparator.h>
#include <Qsci/qsciscintilla.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kelvanetest {

namespace {

using namespace kelvane;

enum class Kind { noDocument, text, tree, graphic, pointEditor, brushTable, colorChange };

struct WalkedWindow {
    Kind kind;
    unsigned menu;
    const char* name;
};

const WalkedWindow walkedWindows[] = {
    {Kind::noDocument, noDocumentMenu, "no document"}, {Kind::text, programTextMenu, "text"},
    {Kind::tree, programTextMenu, "tree"},             {Kind::graphic, graphicMenu, "graphic"},
    {Kind::pointEditor, pointEditorMenu, "point editor"}, {Kind::brushTable, brushTableMenu, "brush table"},
    {Kind::colorChange, colorChangeMenu, "colour change"},
};

// Commands not run by the walk: Exit ends the program; Help starts the desktop's PDF viewer, an outside program.
bool isLeftOut(UINT id)
{
    return id == ID_APP_EXIT || id == ID_HELP;
}

struct WalkedCommand {
    UINT id;
    Kind kind;
    const char* why;
};

// Commands that show nothing new where the walk tries them, for a reason that is no fault: their effect is
// there already, or their silence is the program's prescribed behaviour.
const std::vector<WalkedCommand> explained = {
    {ID_WINDOW_TEXT, Kind::text, "the text window is the active one"},
    {ID_WINDOW_GRAPHIC, Kind::graphic, "the graphic window is the active one"},
    {ID_WINDOW_POINT_EDITOR, Kind::pointEditor, "the point editor is the active window"},
    {ID_BOOKMARK_PREVIOUS, Kind::text, "the one bookmark is on the caret's line, where Next Bookmark went"},
    {ID_FILE_MRU_FIRST, Kind::colorChange, "the first recent file is the one the window shows"},
    {ID_CONFIGURE_FACTORY_OPEN, Kind::text, "a missing factory-open server does nothing: the walk registers none"},
    {ID_CONFIGURE_FACTORY_OPEN, Kind::tree, "a missing factory-open server does nothing: the walk registers none"},
    {ID_CONFIGURE_FACTORY_OPEN, Kind::graphic, "a missing factory-open server does nothing: the walk registers none"},
    {ID_CONFIGURE_FACTORY_OPEN, Kind::pointEditor, "a missing factory-open server does nothing: the walk registers none"},
};

// Commands that still do nothing a user sees and say nothing, in the kind of window named. The list only shrinks:
// a command listed here that acts or says why fails the walk, so that the work that mends it removes its line.
const std::vector<WalkedCommand> knownSilent = {};

bool isListed(const std::vector<WalkedCommand>& list, UINT id, Kind kind)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const WalkedCommand& listed) { return listed.id == id && listed.kind == kind; });
}

// Answers every question with the answer that changes least (No, Cancel), or while agreeing with the one that
// goes ahead (Yes, OK), and counts the questions.
class DecliningPrompts : public platform::PromptService {
public:
    int messageBox(const std::string& text, const std::string& caption, UINT style) override
    {
        m_prompts.push_back(caption + ": " + text);
        if (agreeing && !discarding)
            return agreeingAnswer(style);
        switch (style & MB_TYPEMASK) {
        case MB_YESNOCANCEL:
            return discarding ? IDNO : IDCANCEL;
        case MB_OK:
            return IDOK;
        case MB_YESNO:
            return IDNO;
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        default:
            return IDCANCEL;
        }
    }
    std::optional<std::string> inputDialog(const std::string& caption, const std::string& prompt,
                                           const std::string&) override
    {
        m_prompts.push_back(caption + ": " + prompt);
        return std::nullopt;
    }
    std::optional<platform::PrintTarget> printDialog(const std::string& documentName) override
    {
        m_prompts.push_back("print " + documentName);
        return std::nullopt;
    }
    void beep() override { m_prompts.push_back("beep"); }
    void explore(const std::string& folder) override { m_prompts.push_back("explore " + folder); }
    void beginWaitCursor() override {}
    void endWaitCursor() override {}

    const std::vector<std::string>& prompts() const { return m_prompts; }
    // Closing windows between commands: unsaved changes are let go.
    bool discarding = false;
    bool agreeing = false;

protected:
    std::optional<std::string> chooseFile(platform::FileDialogKind, const platform::FileDialogRequest& request) override
    {
        m_prompts.push_back("file dialog " + request.title);
        return std::nullopt;
    }

private:
    static int agreeingAnswer(UINT style)
    {
        switch (style & MB_TYPEMASK) {
        case MB_YESNOCANCEL:
        case MB_YESNO:
            return IDYES;
        case MB_ABORTRETRYIGNORE:
            return IDIGNORE;
        case MB_RETRYCANCEL:
            return IDCANCEL;
        default:
            return IDOK;
        }
    }

    std::vector<std::string> m_prompts;
};

std::string itemViewState(const QAbstractItemView& view)
{
    std::string state;
    const QAbstractItemModel* model = view.model();
    if (!model)
        return state;
    // Every row's text, so that an added, removed or renamed entry shows.
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            state += index.data().toString().toStdString() + "|";
            if (const auto* tree = qobject_cast<const QTreeView*>(&view); tree && tree->isExpanded(index))
                state += "+";
            pending.push_back(index);
        }
    }
    const QModelIndex current = view.currentIndex();
    state += " current " + std::to_string(current.row()) + "," + std::to_string(current.column());
    if (view.selectionModel())
        for (const QModelIndex& selected : view.selectionModel()->selectedIndexes())
            state += " selected " + std::to_string(selected.row()) + "," + std::to_string(selected.column());
    return state;
}

std::string widgetState(const QWidget& widget)
{
    if (const auto* text = qobject_cast<const QsciScintilla*>(&widget)) {
        int fromLine = 0, fromIndex = 0, toLine = 0, toIndex = 0, line = 0, index = 0;
        text->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
        text->getCursorPosition(&line, &index);
        std::string markers;
        for (int marked = text->markerFindNext(0, ~0u); marked >= 0; marked = text->markerFindNext(marked + 1, ~0u))
            markers += std::to_string(marked) + ",";
        return text->text().toStdString() + " selection " + std::to_string(fromLine) + ":" +
               std::to_string(fromIndex) + "-" + std::to_string(toLine) + ":" + std::to_string(toIndex) + " caret " +
               std::to_string(line) + ":" + std::to_string(index) + " first line " +
               std::to_string(text->firstVisibleLine()) + " markers " + markers;
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&widget))
        return text->toPlainText().toStdString();
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget))
        return text->toPlainText().toStdString();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget))
        return itemViewState(*view);
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
        return field->text().toStdString();
    if (const auto* box = qobject_cast<const QComboBox*>(&widget))
        return box->currentText().toStdString() + " of " + std::to_string(box->count());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->isChecked() ? "checked" : "";
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&widget))
        return std::to_string(tabs->currentIndex());
    // Docks and tool bars count as shown or hidden: their layout settles in its own time after a command.
    if (qobject_cast<const QDockWidget*>(&widget) || qobject_cast<const QToolBar*>(&widget))
        return std::to_string(widget.isVisible()) + " " + widget.windowTitle().toStdString();
    if (qobject_cast<const QMdiSubWindow*>(&widget))
        return std::to_string(widget.isVisible()) + " " + std::to_string(int(widget.windowState())) + " " +
               std::to_string(widget.geometry().x()) + "," + std::to_string(widget.geometry().y()) + " " +
               std::to_string(widget.width()) + "x" + std::to_string(widget.height()) + " " +
               widget.windowTitle().toStdString();
    return {};
}

// What a user could see, one line per thing.
class SeenState {
public:
    std::vector<std::string> lines;
    std::size_t prompts = 0;
    int dialogs = 0;

    // The first line that differs, or empty when none does.
    std::string differenceFrom(const SeenState& before) const
    {
        if (prompts != before.prompts)
            return "a question";
        if (dialogs != before.dialogs)
            return "a dialog";
        const auto [mine, theirs] = std::mismatch(lines.begin(), lines.end(), before.lines.begin(), before.lines.end());
        if (mine == lines.end() && theirs == before.lines.end())
            return {};
        return mine != lines.end() ? *mine : "gone: " + *theirs;
    }
};

// A program's model as lines: its modules, their declarations, routines and movements, each with its lines.
std::string modelOf(CLomar_Program& program)
{
    std::string model;
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module* module = program.GetModuleAt(moduleIndex);
        model += "module " + module->GetName() + " " + std::to_string(module->GetFirstLine()) + "-" +
                 std::to_string(module->GetLastLine()) + "\n";
        for (int data = 0; data < module->GetDataCount(); ++data)
            model += "  " + std::to_string(module->GetDataAt(data)->GetLine()) + " " +
                     module->GetDataAt(data)->Format() + "\n";
        for (int routineIndex = 0; routineIndex < module->GetRoutineCount(); ++routineIndex) {
            const CLomar_Routine* routine = module->GetRoutineAt(routineIndex);
            model += "  routine " + routine->GetName() + " " + std::to_string(routine->GetFirstLine()) + "-" +
                     std::to_string(routine->GetLastLine()) + " of " +
                     std::to_string(routine->GetInstructionCount()) + "\n";
            for (int moveIndex = 0; moveIndex < routine->GetMoveCount(); ++moveIndex) {
                const CLomar_Move* move = routine->GetMoveAt(moveIndex);
                model += "    " + std::to_string(move->GetLine()) + " " + move->GetToPointText() + " " +
                         move->GetSpeed() + " " + move->GetZone() + " " + move->GetTool() + " " + move->GetWObj() +
                         "\n";
            }
        }
    }
    return model;
}

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The files of the walk's folder, and the text and model of each open program, by name.
std::map<std::string, std::string> programStateIn(const std::filesystem::path& folder,
                                                  const std::vector<CKelvaneDoc*>& programs)
{
    std::map<std::string, std::string> state;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            state["file " + entry.path().filename().string()] = fileBytes(entry.path());
    for (CKelvaneDoc* program : programs) {
        std::string text;
        for (int line = 0; line < program->GetLineCount(); ++line)
            text += program->GetLine(line) + "\n";
        state["text of " + program->GetPathName()] = text;
        state["model of " + program->GetPathName()] = modelOf(program->GetProgram());
    }
    return state;
}

// The first entry that both states hold and that differs, or empty.
std::string firstChange(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
    for (const auto& [name, value] : before)
        if (const auto found = after.find(name); found != after.end() && found->second != value)
            return name;
    return {};
}

class CommandEffect : public ShellFixture {
protected:
    CommandEffect()
    {
        registerComponents();
        registerEditorControls();
        // Every modal dialog a command opens counts as what the command did, and is closed.
        m_dialogWatch.setInterval(5);
        QObject::connect(&m_dialogWatch, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++m_dialogs;
                // A dialog that does not take its own defaults is let go the next time round.
                auto* dialog = qobject_cast<QDialog*>(modal);
                if (dialog && m_accepting && dialog != m_accepted) {
                    m_accepted = dialog;
                    dialog->accept();
                } else if (dialog) {
                    dialog->reject();
                } else {
                    modal->close();
                }
            }
        });
        m_dialogWatch.start();
        // The windows the walk closes between commands must not end the application's loop, or every modal
        // dialog after them would end before it showed.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    ~CommandEffect() override { QApplication::setQuitOnLastWindowClosed(true); }

    CMainFrame& frame() { return *m_app->mainFrame(); }

    // One window of every kind, each on its own copy of its file.
    void openEveryKindOfWindow()
    {
        const std::string round = std::to_string(++m_round);
        const std::filesystem::path examples = testing_support::BuildFolders::inSources(KELVANE_EXAMPLES);
        const std::filesystem::path door = m_folder.path() / ("door" + round + ".prg");
        std::filesystem::copy_file(examples / "painting" / "DOOR.PRG", door);
        auto* program = dynamic_cast<CKelvaneDoc*>(m_app->OpenDocumentFile(door.string()));
        ASSERT_NE(program, nullptr);
        m_home[Kind::text] = m_home[Kind::tree] = frame().MDIGetActive();
        ASSERT_NE(m_app->OpenGraphicWindow(*program), nullptr);
        m_home[Kind::graphic] = frame().MDIGetActive();
        frame().OnNewPointEditorWindow();
        m_home[Kind::pointEditor] = frame().MDIGetActive();
        ASSERT_NE(frame().OpenBrushDocument(writeFile("brushes" + round + ".prg", brushFile())), nullptr);
        m_home[Kind::brushTable] = frame().MDIGetActive();
        const std::filesystem::path data = testing_support::BuildFolders::inSources(KELVANE_COLOR_CHANGE_DATA);
        const std::filesystem::path colorChange = m_folder.path() / ("colors" + round + ".prg");
        std::filesystem::copy_file(data / "two_sequences_bound_to_cc.prg", colorChange);
        if (!std::filesystem::exists(m_folder.path() / "cc.cfg"))
            std::filesystem::copy_file(data / "cc.cfg", m_folder.path() / "cc.cfg");
        ASSERT_NE(frame().OpenColorChangeDocument(colorChange.string()), nullptr);
        m_home[Kind::colorChange] = frame().MDIGetActive();
        processEvents();
    }

    static std::string brushFile()
    {
        return "MODULE Brushes\n"
               "  ! Brushtable CFG: Alias=[bd1] ChannelMax0=[1000] ChannelMax1=[1000] "
               "ChannelMax2=[1000] Comment0=[] Comment1=[] Comment2=[] \n"
               "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];\n"
               "ENDMODULE\n";
    }

    bool isOpen(platform::app::CMDIChildWnd* child)
    {
        const std::vector<platform::app::CMDIChildWnd*> children = frame().childFrames();
        return std::find(children.begin(), children.end(), child) != children.end();
    }

    // Makes the window of the kind active again, opening a new set when a command closed it.
    void activate(Kind kind)
    {
        if (kind == Kind::noDocument) {
            if (!frame().childFrames().empty()) {
                m_declining.discarding = true;
                frame().routeCommand(ID_FILE_CLOSE_ALL);
                m_declining.discarding = false;
                processEvents();
            }
            return;
        }
        if (!m_home.count(kind) || !isOpen(m_home[kind]))
            openEveryKindOfWindow();
        platform::app::CMDIChildWnd* child = m_home[kind];
        frame().MDIActivate(child);
        if (auto* editor = dynamic_cast<CEditorChildFrame*>(child))
            child->SetActiveView(kind == Kind::tree ? static_cast<platform::app::CView*>(editor->GetTreeView())
                                                    : editor->GetTextView());
        processEvents();
    }

    platform::app::CCmdTarget& routeOf(const CommandRow& row, Kind kind)
    {
        if (row.popup && std::string(row.popup) == "&Pop Up" && kind == Kind::tree)
            return *dynamic_cast<CEditorChildFrame*>(m_home[kind])->GetTreeView();
        return frame();
    }

    bool isEnabled(const CommandRow& row, Kind kind)
    {
        const bool treePopup = row.popup && std::string(row.popup) == "&Pop Up";
        if (treePopup && kind != Kind::tree)
            return false;
        platform::app::CCmdUI ui(row.id);
        ui.DoUpdate(routeOf(row, kind));
        return ui.isAnswered() && ui.isEnabled();
    }

    SeenState seen()
    {
        SeenState state;
        state.prompts = m_declining.prompts().size();
        state.dialogs = m_dialogs;
        const auto add = [&state](const std::string& line) { state.lines.push_back(line); };
        add("status " + frame().statusBarPanes().GetMessage());
        add("frame " + std::to_string(int(frame().windowState())) + " " + frame().windowTitle().toStdString());
        const QMimeData* clipboard = QApplication::clipboard()->mimeData();
        add("clipboard " + (clipboard ? clipboard->formats().join(",").toStdString() + " " +
                                            clipboard->text().toStdString()
                                      : std::string()));
        platform::app::CMDIChildWnd* active = frame().MDIGetActive();
        add("active " + std::to_string(reinterpret_cast<std::uintptr_t>(active)) + " view " +
            std::to_string(reinterpret_cast<std::uintptr_t>(active ? active->GetActiveView() : nullptr)));
        for (platform::app::CMDIChildWnd* child : frame().childFrames()) {
            add("window " + std::to_string(reinterpret_cast<std::uintptr_t>(child)));
            if (auto* graphic = dynamic_cast<CLomarGraphicView*>(child->GetActiveView())) {
                add("camera " + graphic->GetCameraPosText());
                if (CInventorLomarDocument* scene = graphic->GetSceneDocument())
                    add("scene selection " + std::to_string(scene->GetSelectionCount()) + " track " +
                        std::to_string(scene->GetRcsTrackNode()->getNumChildren()));
            }
            if (platform::app::CDocument* document = child->GetActiveView() ? child->GetActiveView()->GetDocument()
                                                                             : nullptr)
                add("document " + document->GetTitle() + (document->IsModified() ? " modified" : ""));
        }
        for (const CommandRow& row : CommandTable())
            if (row.id != 0) {
                platform::app::CCmdUI ui(row.id);
                ui.DoUpdate(frame());
                add("command " + std::to_string(row.id) + " " + std::to_string(ui.checkState()) +
                    (ui.text() ? " " + *ui.text() : ""));
            }
        std::vector<const QWidget*> pending{&frame()};
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &frame() && window->isVisible()) {
                add(std::string("window ") + window->metaObject()->className() + " " +
                    window->windowTitle().toStdString());
                pending.push_back(window);
            }
        while (!pending.empty()) {
            const QWidget* widget = pending.back();
            pending.pop_back();
            if (const std::string state = widgetState(*widget); !state.empty())
                add(widget->metaObject()->className() + (" " + widget->objectName().toStdString()) + ": " + state);
            for (QObject* child : widget->children())
                if (auto* childWidget = qobject_cast<QWidget*>(child))
                    pending.push_back(childWidget);
        }
        return state;
    }

    // What a user sees once the windows have taken their places. The X server answers a move or a resize some
    // turns of events after it was asked for, later still on a loaded machine, and an answer may ask for more: the
    // state counts as settled once it has held over two round trips with the window system, each of which hands
    // the program every answer to what it had asked before. The frame's idle updates of its status panes and tool
    // buttons come from timers, which a loaded machine runs late: each turn runs them, so that the state is what
    // the program did, whenever those timers fire.
    SeenState settled()
    {
        constexpr int maxTurns = 100;
        constexpr int unchangedTurnsNeeded = 2;
        SeenState state = seen();
        int unchangedTurns = 0;
        for (int turn = 0; turn < maxTurns && unchangedTurns < unchangedTurnsNeeded; ++turn) {
            frame().statusBarPanes().UpdatePanes();
            frame().UpdateToolBarButtons();
            EXPECT_TRUE(m_windowSystem.Complete(frame())) << "the X server did not answer";
            SeenState next = seen();
            unchangedTurns = next.differenceFrom(state).empty() ? unchangedTurns + 1 : 0;
            state = std::move(next);
        }
        EXPECT_EQ(unchangedTurns, unchangedTurnsNeeded) << "the windows did not settle";
        return state;
    }

    // Closes what the last command left open beside the main frame, so that the next one starts as this one did.
    void closeOtherWindows()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &frame() && window->isVisible() && !qobject_cast<QMenu*>(window))
                window->close();
        frame().statusBar()->clearMessage();
        QApplication::clipboard()->clear();
        processEvents();
    }

    // What the command did that a user sees; empty when it did nothing.
    std::string run(const CommandRow& row, Kind kind)
    {
        closeOtherWindows();
        const SeenState before = settled();
        routeOf(row, kind).routeCommand(row.id);
        return settled().differenceFrom(before);
    }

    // Each command of the table that is enabled in each kind of window whose menu shows it, in that window made
    // active and prepared; Exit and Help are left out.
    void walkEnabledCommands(const std::function<void(Kind)>& prepare,
                             const std::function<void(const CommandRow&, const WalkedWindow&)>& tryCommand)
    {
        for (const WalkedWindow& kind : walkedWindows)
            for (const CommandRow& row : CommandTable()) {
                const bool inThisWindow = (row.menus & kind.menu) || row.menus == 0;
                if (row.id == 0 || !inThisWindow || isLeftOut(row.id))
                    continue;
                activate(kind.kind);
                prepare(kind.kind);
                if (!isEnabled(row, kind.kind))
                    continue;
                SCOPED_TRACE(std::string(kind.name) + " window, command " + std::to_string(row.id));
                tryCommand(row, kind);
            }
    }

    DecliningPrompts m_declining;
    WindowSystemRoundTrip m_windowSystem;
    QTimer m_dialogWatch;
    int m_dialogs = 0;
    bool m_accepting = false;
    QPointer<QDialog> m_accepted;
    int m_round = 0;
    std::map<Kind, platform::app::CMDIChildWnd*> m_home;
};

TEST_F(CommandEffect, EveryEnabledCommandActsOrSaysWhyItCannot)
{
    ASSERT_TRUE(initInstance());
    frame().routeCommand(ID_FILE_CLOSE_ALL);
    activate(Kind::text);
    // The walk sees only what a command changes: with nothing run, nothing differs.
    closeOtherWindows();
    const SeenState idle = settled();
    ASSERT_EQ(settled().differenceFrom(idle), "");

    std::set<std::pair<UINT, Kind>> silent;
    walkEnabledCommands([](Kind) {}, [&](const CommandRow& row, const WalkedWindow& kind) {
        const std::string effect = run(row, kind.kind);
        // The walk is of a synchronized program: the switch is put back at once.
        if (row.id == ID_SYNCHRONIZATION_ENABLED)
            frame().routeCommand(ID_SYNCHRONIZATION_ENABLED);
        if (!effect.empty() || isListed(explained, row.id, kind.kind))
            return;
        silent.insert({row.id, kind.kind});
        if (!isListed(knownSilent, row.id, kind.kind))
            ADD_FAILURE() << "command " << row.id << " \"" << (row.text ? row.text : ToolTipOf(row)) << "\" in the "
                          << kind.name << " window does nothing and says nothing";
    });
    for (const WalkedCommand& known : knownSilent)
        if (!silent.count({known.id, known.kind}))
            ADD_FAILURE() << "command " << known.id << " acts or says why now: remove it from the silent list ("
                          << known.why << ")";
}

// Under the read-only switch a command that could change a program is disabled wherever it is asked for. The walk
// runs every command that is enabled, in each kind of window, with the graphic view's movements selected, a line on
// the clipboard, every question answered Yes or OK and every dialog confirmed, and compares the files, and the
// text and model of each open program, before and after; a change that the read-only text refused counts too.
TEST_F(CommandEffect, UnderReadOnlyNoEnabledCommandChangesAProgramItsTextItsModelOrItsFile)
{
    ASSERT_TRUE(initInstance({"/R"}));
    frame().routeCommand(ID_FILE_CLOSE_ALL);
    m_declining.agreeing = true;
    m_accepting = true;
    const auto openPrograms = [this] {
        std::vector<CKelvaneDoc*> programs;
        for (platform::app::CMDIChildWnd* child : frame().childFrames())
            if (auto* program = dynamic_cast<CKelvaneDoc*>(child->GetActiveDocument());
                program && std::find(programs.begin(), programs.end(), program) == programs.end())
                programs.push_back(program);
        return programs;
    };
    const auto prepare = [this](Kind kind) {
        if (kind == Kind::graphic)
            frame().routeCommand(ID_EDIT_SELECT_ALL);
        QApplication::clipboard()->setText("  MoveL p10,v500,z10,tool0;\n");
    };
    walkEnabledCommands(prepare, [&](const CommandRow& row, const WalkedWindow& kind) {
        const std::map<std::string, std::string> before = programStateIn(m_folder.path(), openPrograms());
        const std::size_t asked = m_declining.prompts().size();
        routeOf(row, kind.kind).routeCommand(row.id);
        // Switched off, synchronization puts the model aside: the switch is put back at once.
        if (row.id == ID_SYNCHRONIZATION_ENABLED)
            frame().routeCommand(ID_SYNCHRONIZATION_ENABLED);
        processEvents();
        std::string changed = firstChange(before, programStateIn(m_folder.path(), openPrograms()));
        // The read-only text refuses the change that the command tried, and the model is read again.
        for (std::size_t prompt = asked; prompt < m_declining.prompts().size(); ++prompt)
            if (m_declining.prompts()[prompt].find("cannot be changed") != std::string::npos)
                changed = "text: " + m_declining.prompts()[prompt];
        if (!changed.empty())
            ADD_FAILURE() << "command " << row.id << " \"" << (row.text ? row.text : ToolTipOf(row)) << "\" in the "
                          << kind.name << " window changed the " << changed;
        closeOtherWindows();
    });
}

// A change that the text refuses half way (here each line the deletion of the selected movements removes) leaves
// the text and the model as they were, and the user hears it once, under the program's caption, with its reason.
TEST_F(CommandEffect, AChangeTheTextRefusesLeavesTextAndModelAsTheyWereAndIsToldOnceWithItsReason)
{
    ASSERT_TRUE(initInstance());
    frame().routeCommand(ID_FILE_CLOSE_ALL);
    m_declining.agreeing = true;
    activate(Kind::graphic);
    auto* program = dynamic_cast<CKelvaneDoc*>(m_home[Kind::graphic]->GetActiveDocument());
    ASSERT_NE(program, nullptr);
    frame().routeCommand(ID_EDIT_SELECT_ALL);
    ASSERT_GT(program->GetSelectionCount(), 1);
    const std::map<std::string, std::string> before = programStateIn(m_folder.path(), {program});
    const std::size_t asked = m_declining.prompts().size();
    program->GetTextpane().GetSourceDocument()->SetReadOnly(VARIANT_TRUE);

    frame().routeCommand(ID_DELETE_MOVEMENT);
    processEvents();

    EXPECT_EQ(firstChange(before, programStateIn(m_folder.path(), {program})), "");
    const std::vector<std::string> told(m_declining.prompts().begin() + static_cast<std::ptrdiff_t>(asked),
                                        m_declining.prompts().end());
    ASSERT_EQ(told.size(), 2u) << told.back();
    EXPECT_EQ(told[1], "Kelvane: The program text is read only and cannot be changed.");
}

} // namespace

} // namespace kelvanetest
