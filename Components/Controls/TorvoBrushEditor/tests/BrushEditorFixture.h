#pragma once
// The brush editor control as its host meets it: libraries registered into a temporary store, created by
// ProgID, called by dispid through Invoke, its events heard by a sink that records their dispids.

#include "Components/Controls/TorvoBrushEditor/TorvoBrushEditorInterfaces.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/Variant.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brusheditortest {

inline const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();
inline const std::string controlLibrary = "libTorvoBrushEditor.so";
inline const std::string lineEditorLibrary = "libTorvoEditorSimulator.so";

// Records the dispid of every event it hears.
class EventSink : public com::ObjectRoot, public IDispatch {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    std::vector<DISPID> heard;
};

class BrushEditorFixture : public testing::Test {
protected:
    BrushEditorFixture();

    static void registerLibrary(const std::filesystem::path& library);
    static void unregisterLibrary(const std::filesystem::path& library);
    // The control and the line editor it needs for a window.
    static void registerControlAndLineEditor();
    // A copy of the control library in a folder of its own, registered in place of the built one; the folder.
    // The copy is loaded afresh, so it reads the user's language and decimal separator when it serves its first
    // object, even after an earlier test of the program loaded the built one.
    std::filesystem::path registerFreshControlLibrary() const;

    static com::ComPtr<IDispatch> createControl();
    // The member's result, or VT_EMPTY; *hr receives the call's result.
    static VARIANT invoke(IDispatch* control, DISPID dispid, std::vector<VARIANT> arguments, HRESULT* hr,
                          WORD flags = DISPATCH_METHOD);
    // As invoke, expecting S_OK.
    static VARIANT call(IDispatch* control, DISPID dispid, std::vector<VARIANT> arguments = {});
    static HRESULT putHeadings(IDispatch* control, const BSTR& headings);
    static std::string headingsOf(IDispatch* control);
    static com::ComPtr<com::ComObject<EventSink>> advise(IUnknown* control);

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    platform::ScriptedPromptService m_prompts;
};

} // namespace brusheditortest
