#pragma once
// What one changed editor line does to the program's tree: the item that stood on the line (E), the block
// the line lies in (C) and the item the new text makes (N) decide between adding, removing or replacing
// that item, parsing a whole new block, or rebuilding the tree from the text. Items that take another's
// place get its container as parent, so that their later changes reach the text; wherever the tree could
// come out other than a fresh load of the same text would give, the tree is rebuilt.

#include "Components/Model/TorvoLomar/BlockPartner.h"
#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include "Platform/Com/ComObject.h"

namespace torvolomar {

class CModule;
class CProgram;
class CRoutine;

class CLineChange {
public:
    CLineChange(CProgram& program, LONG line, const BSTR& text);

    void Apply();
    // Takes a module, routine, declaration or instruction out of its container; false when the container did
    // not hold it (or it has no container).
    static bool remove(CProgram& program, TORVOLOMARLib::IItem* item);

private:
    enum class Kind { none, module, routine, data, instruction };
    using IItem = TORVOLOMARLib::IItem;

    static Kind kindOf(IItem* item);
    static bool isBlock(Kind kind) { return kind == Kind::module || kind == Kind::routine; }
    static LONG lineOf(IItem* item);
    static LONG footerOf(IItem* item);

    void findExisting();
    void findContext();
    bool makeNew();
    bool validInContext() const;

    void changeWithoutExisting();
    void changeExisting();
    void changeToSameKind();
    void changeToOtherKind();

    void addToContext(IItem* item);
    void addData(IItem* item, TORVOLOMARLib::IModule* module);
    void addInstruction(IItem* item, TORVOLOMARLib::IRoutine* routine);
    // As above, and announces the removal.
    bool remove(IItem* item);
    void replace();
    void replaceInstruction();

    void addModuleBlock();
    void addRoutineBlock(TORVOLOMARLib::IModule* module);
    void renameModule();
    void renameRoutine();
    void searchRoutineAnew();
    // Parses the routine whose header stands on the line into the module; fires ItemAdded on success.
    void parseRoutineInto(com::ComObject<CRoutine>& routine, TORVOLOMARLib::IModule* module, long header);

    CProgram& m_program;
    const LONG m_nLine;
    const BSTR m_strText;
    BlockPartner::Lines m_lines;

    com::ComPtr<IItem> m_existing;
    Kind m_existingKind = Kind::none;
    com::ComPtr<IItem> m_context;
    Kind m_contextKind = Kind::none;
    com::ComPtr<IItem> m_new;
    Kind m_newKind = Kind::none;
    int m_newParseResult = TORVOLOMARLib::parseNotOk;
    com::ComPtr<com::ComObject<CModule>> m_newModule;
    com::ComPtr<com::ComObject<CRoutine>> m_newRoutine;
};

} // namespace torvolomar
