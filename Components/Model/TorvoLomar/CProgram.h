#pragma once
// The root of the object model: the program text, held line by line in a line-array editor, and the tree of
// modules, declarations, routines and instructions built from it. Which class reads which line is decided
// here and by the maps; what each item reads from its line is the item's business.

#include "Components/Model/TorvoLomar/CModuleCollection.h"
#include "Components/Model/TorvoLomar/CObjectMaps.h"
#include "Components/Model/TorvoLomar/CProgramEditorSink.h"
#include "Components/Text/TorvoEditor/TorvoEditorInterfaces.h"
#include "Shared/ObjectModel/CItem.h"
#include "Shared/ObjectModel/MemberTable.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ComObject.h"

#include <string>
#include <utility>
#include <vector>

namespace torvolomar {

class CModule;
class CRoutine;

class CProgram : public kvshared::CItem<CProgram, TORVOLOMARLib::IProgram> {
public:
    using IModule = TORVOLOMARLib::IModule;
    using IModuleCollection = TORVOLOMARLib::IModuleCollection;
    using IDataCollection = TORVOLOMARLib::IDataCollection;

    CProgram();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CProgram>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;
    HRESULT get_Line(LONG* nLine) override;
    HRESULT put_Line(LONG nLine) override;
    HRESULT get_Type(LONG* nType) override;
    HRESULT Clean() override;
    HRESULT GetItem(const BSTR& strName, int nType, const BSTR& strTypeName, IItem* pConsumer,
                    IItem** ppItem) override;
    // Writes the item's line into the text when its class has a line writer.
    HRESULT ReportModification(IItem* pItem, int nLine) override;
    HRESULT GetAsLine(BSTR* strLine) override;
    // Moves every item from nLine on and inserts (or deletes) as many text lines.
    HRESULT ShiftLines(int nLine, int nLines) override;

    // A file that cannot be read gives loadFileError and keeps tree, name and text.
    HRESULT Load(const BSTR& strFile, int* nLoadResult) override;
    HRESULT Modules(IModuleCollection** ppModules) override;
    HRESULT Get(const BSTR& strName, IItem** ppItem) override;
    HRESULT GetLineObject(const BSTR& strLine, IItem** ppItem) override;
    // E_PENDING (the file as it was) when the text cannot be saved.
    HRESULT Save(int* nResult) override;
    HRESULT GetProgIdFor(const BSTR& strName, BSTR* strProgId) override;
    HRESULT PrintDebug(LONG Type) override;
    HRESULT NewModule(const BSTR& strName, IModule** ppModule) override;
    HRESULT DeleteModule(const BSTR& strName) override;
    HRESULT _DeleteItem(IItem* pItem) override;
    HRESULT AllDataOf(const BSTR& DataType, IDataCollection** Data) override;
    HRESULT get_pUnkEditor(IUnknown** ppEditor) override;
    HRESULT put_pUnkEditor(IUnknown* pEditor) override;
    HRESULT ReSyncAll() override;
    HRESULT GetContext(LONG nLine, IItem** ppItem) override;

    // Rebuilds the whole tree from the editor text.
    void SyncWholeDocument();

    // The events of the editor handed over through pUnkEditor. An event out of the text's range rebuilds the
    // tree; an edit a sink makes while the program's own events are delivered rebuilds it once the handling
    // is over.
    void OnLineChanged(LONG nLine, const BSTR& strText);
    void OnLinesDeleted(LONG nLine, LONG nCount);
    void OnLinesInserted(LONG nLine, LONG nCount);
    const CObjectMaps& maps() const { return m_maps; }

private:
    friend class CLineChange;
    using Lines = std::vector<BSTR>;
    using ItemEvent = std::pair<DISPID, com::ComPtr<IItem>>;

    Lines readLines() const;
    bool ParseModuleLines(const Lines& lines, CModule& module, std::size_t& line);
    bool ParseRoutineLines(const Lines& lines, CRoutine& routine, std::size_t& line);
    com::ComPtr<TORVOLOMARLib::IData> ParseDataDeclaration(const BSTR& text) const;
    com::ComPtr<TORVOLOMARLib::IInstruction> ParseInstruction(const BSTR& text) const;
    void fireReSyncAll();
    void fireItemEvent(DISPID dispid, IItem* item);

    template <typename Handler>
    void followEditor(Handler&& handle);
    void changeLine(LONG nLine, const BSTR& strText);
    LONG lineCount() const;
    // The items the handling of an event adds or removes are announced once the tree is whole again; a
    // rebuild asked for on the way announces everything through ReSyncAll instead.
    void queueEvent(DISPID dispid, IItem* item) { m_queuedEvents.emplace_back(dispid, com::ComPtr<IItem>(item)); }
    void requestResync() { m_bResyncPending = true; }
    void fireQueuedEvents();
    // The data items and instructions on the deleted lines; false when a module or routine line is among them.
    bool itemsOnLines(long long first, long long end, std::vector<com::ComPtr<IItem>>& items) const;
    void connectEditor();
    void disconnectEditor();
    // Whether the module collection holds this very module under its name.
    bool holds(IModule* module) const;
    // Moves the tree's line numbers without touching the text.
    void shiftTree(int nLine, int nLines);

    com::ComPtr<TorvoEditorLib::IEditor> m_pEditor;
    com::ComPtr<com::ComObject<CProgramEditorSink>> m_pEditorSink;
    DWORD m_dwEditorCookie = 0;
    bool m_bFollowing = false;
    bool m_bResyncPending = false;
    std::vector<ItemEvent> m_queuedEvents;
    com::ComPtr<com::ComObject<CModuleCollection>> m_pModules;
    int m_bLoading = 0;
    int m_bEditText = 1;
    CObjectMaps m_maps;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CProgram>(REFIID, void**);
