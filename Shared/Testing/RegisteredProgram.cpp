/*
 * Loads programs through the registered server and turns the resulting object tree into text that
 * tests can compare. The dump descends from modules to their data and routines, and from routines
 * to instructions, fetching the elements of each collection by number through one shared helper.
 * Lookups by name or index serve tests that need a single object. Registration happens in the
 * constructors, so it precedes any object creation, while plug-ins are added on request.
 */
#include "Shared/Testing/RegisteredProgram.h"

#include "Platform/Registry/Registry.h"

#include <sstream>

namespace torvolomartest {

using namespace TORVOLOMARLib;

namespace {

// A numeric VARIANT makes get_Item select by position; moduleOf and routineOf pass a string
// VARIANT to select by name.
VARIANT position(LONG index) { return VARIANT(index); }

// Copies a collection into a vector so that callers can use a range-for. Element appears in no
// parameter and cannot be deduced, so callers name both types. A null collection or a failing
// get_Count gives an empty vector.
template <typename Collection, typename Element>
std::vector<com::ComPtr<Element>> elementsOf(Collection* collection)
{
    std::vector<com::ComPtr<Element>> elements;
    LONG count = 0;
    if (!collection || FAILED(collection->get_Count(&count)))
        return elements;
    // Collection positions run from 1 to count inclusive, so a count of 3 reads items 1, 2 and 3.
    for (LONG index = 1; index <= count; ++index) {
        com::ComPtr<Element> element;
        collection->get_Item(position(index), element.put());
        elements.push_back(element);
    }
    return elements;
}

std::string nameOf(IItem* item)
{
    BSTR name;
    item->get_Name(&name);
    return utf8(name);
}

LONG lineOf(IItem* item)
{
    // The -2 stays in the dump if the call leaves the variable alone, which makes an unanswered
    // query visible in the text.
    LONG line = -2;
    item->get_Line(&line);
    return line;
}

// The quotes set an empty written line, shown as "", apart from an item whose GetAsLine does not
// answer S_OK.
std::string writtenLine(IItem* item)
{
    BSTR line;
    const HRESULT hr = item->GetAsLine(&line);
    return hr == S_OK ? "\"" + utf8(line) + "\"" : "no line writer";
}

std::string toPointOf(IInstruction* instruction)
{
    com::ComPtr<IMovement> movement;
    if (FAILED(instruction->QueryInterface(IID_IMovement, movement.putVoid())))
        return "";
    com::ComPtr<IRobTarget> target;
    movement->get_Movement(0, target.put());
    if (!target)
        return " to-point unresolved";
    const std::string name = nameOf(target.get());
    return name.empty() ? " to-point inline" : " to-point " + name + " at " + std::to_string(lineOf(target.get()));
}

// Writes one heading with the routine's first and last line, then one row for each instruction.
// The row includes the parent's name, so a wrong parent link shows up as a difference in the dump.
void dumpRoutine(std::ostream& out, IRoutine* routine)
{
    LONG footer = -2;
    LONG type = -2;
    routine->get_Footer(&footer);
    routine->get_RoutineType(&type);
    out << "  routine " << nameOf(routine) << " type " << type << " lines " << lineOf(routine) << "-" << footer
        << "\n";
    com::ComPtr<IInstructionCollection> instructions;
    routine->Instructions(instructions.put());
    for (const auto& instruction : elementsOf<IInstructionCollection, IInstruction>(instructions.get())) {
        BSTR name;
        instruction->InstructionName(&name);
        com::ComPtr<IItem> parent;
        instruction->get_Parent(parent.put());
        out << "    " << utf8(name) << " at " << lineOf(instruction.get()) << " in "
            << (parent ? nameOf(parent.get()) : "nothing") << ": " << writtenLine(instruction.get())
            << toPointOf(instruction.get()) << "\n";
    }
}

// Data rows come before routine rows whatever their order in the source; the line numbers in each
// row keep the real positions visible.
void dumpModule(std::ostream& out, IModule* module)
{
    LONG footer = -2;
    module->get_Footer(&footer);
    out << "module " << nameOf(module) << " lines " << lineOf(module) << "-" << footer << "\n";
    com::ComPtr<IDataCollection> data;
    module->Data(data.put());
    for (const auto& item : elementsOf<IDataCollection, IData>(data.get())) {
        LONG type = -2;
        item->get_Type(&type);
        out << "  data " << nameOf(item.get()) << " kind " << type << " at " << lineOf(item.get()) << ": "
            << writtenLine(item.get()) << "\n";
    }
    com::ComPtr<IRoutineCollection> routines;
    module->Routines(routines.put());
    for (const auto& routine : elementsOf<IRoutineCollection, IRoutine>(routines.get()))
        dumpRoutine(out, routine.get());
}

} // namespace

// The base constructor has already registered the main server, so the editor joins it in the same
// store.
RegisteredProgram::RegisteredProgram() { EXPECT_EQ(runRegistrationTool({editorPath}), 0); }

// Puts a CR before each LF, so "a\nb" becomes "a\r\nb". The fixture has to be stored with bare LF,
// since an existing CR LF would come out as CR CR LF.
std::filesystem::path RegisteredProgram::copyOfFixture(const std::string& name)
{
    std::string text = testing_support::TemporaryFolder::read(dataFolder / name);
    std::string crlf;
    for (const char byte : text) {
        if (byte == '\n')
            crlf += '\r';
        crlf += byte;
    }
    return m_folder.write(name, crlf);
}

// Load reports through two channels, the HRESULT of the call and a separate load result, and both
// are checked. The file name is added to the message for the second.
com::ComPtr<IProgram> RegisteredProgram::loaded(const std::filesystem::path& file)
{
    auto program = create<IProgram>("TorvoLomar.Program");
    int result = -1;
    EXPECT_EQ(program->Load(bstr(file.string()), &result), S_OK);
    EXPECT_EQ(result, loadOk) << file;
    return program;
}

// Gives a null pointer when the program hands out no editor or the object does not offer IEditor.
com::ComPtr<TorvoEditorLib::IEditor> RegisteredProgram::editorOf(IProgram* program)
{
    com::ComPtr<IUnknown> unknown;
    program->get_pUnkEditor(unknown.put());
    com::ComPtr<TorvoEditorLib::IEditor> editor;
    if (unknown)
        unknown->QueryInterface(TorvoEditorLib::IID_IEditor, editor.putVoid());
    return editor;
}

// Needs a program that has an editor, because the pointer from editorOf is used without a test.
std::vector<std::string> RegisteredProgram::linesOf(IProgram* program)
{
    std::vector<std::string> lines;
    const auto editor = editorOf(program);
    LONG count = 0;
    editor->get_Lines(&count);
    // Editor lines are numbered from 0, unlike the collections, which start at 1.
    for (LONG line = 0; line < count; ++line) {
        BSTR text;
        editor->get_Line(line, &text);
        lines.push_back(utf8(text));
    }
    return lines;
}

std::string RegisteredProgram::dump(IProgram* program)
{
    std::ostringstream out;
    com::ComPtr<IModuleCollection> modules;
    program->Modules(modules.put());
    for (const auto& module : elementsOf<IModuleCollection, IModule>(modules.get()))
        dumpModule(out, module.get());
    return out.str();
}

// Each pair becomes one string value: first is the value's name, second its text. The method
// returns void because ASSERT_EQ leaves with a plain return.
void RegisteredProgram::registerPlugIns(const std::vector<std::pair<std::string, std::string>>& values)
{
    EXPECT_EQ(runRegistrationTool({plugInPath}), 0);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qor\\Zidarudu\\Yx\\TorvoLomar\\InstructionObjects", 0,
                              nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size counts the terminating null, so a text of 10 characters is written as 11 bytes.
    for (const auto& [name, data] : values)
        RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
}

com::ComPtr<TORVOLOMARLib::IModule> RegisteredProgram::moduleOf(TORVOLOMARLib::IProgram* program,
                                                               const char16_t* name)
{
    com::ComPtr<TORVOLOMARLib::IModuleCollection> modules;
    program->Modules(modules.put());
    com::ComPtr<TORVOLOMARLib::IModule> module;
    // The name travels as a string VARIANT, which selects the module by name and not by position.
    modules->get_Item(VARIANT(BSTR(name)), module.put());
    return module;
}

com::ComPtr<TORVOLOMARLib::IRoutine> RegisteredProgram::routineOf(TORVOLOMARLib::IModule* module,
                                                                 const char16_t* name)
{
    com::ComPtr<TORVOLOMARLib::IRoutineCollection> routines;
    module->Routines(routines.put());
    com::ComPtr<TORVOLOMARLib::IRoutine> routine;
    routines->get_Item(VARIANT(BSTR(name)), routine.put());
    return routine;
}

// The index goes to get_Item unchanged, so it follows the collection's own numbering and the first
// instruction is 1.
com::ComPtr<TORVOLOMARLib::IInstruction> RegisteredProgram::instructionAt(TORVOLOMARLib::IRoutine* routine,
                                                                         LONG index)
{
    com::ComPtr<TORVOLOMARLib::IInstructionCollection> instructions;
    routine->Instructions(instructions.put());
    com::ComPtr<TORVOLOMARLib::IInstruction> instruction;
    instructions->get_Item(VARIANT(index), instruction.put());
    return instruction;
}

} // namespace torvolomartest
