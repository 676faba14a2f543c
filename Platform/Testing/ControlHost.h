#pragma once
// A control's tests as its host meets the control: its library registered into the test's store by the
// registration tool, the control created by ProgID, its members called by dispid through Invoke, its events
// heard by a sink that records their dispids, and the Qt application its window needs.

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/Dispatch.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/Variant.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace testing_support {

// What registration writes for a control class.
struct RegisteredControl {
    std::u16string clsid;
    // Version-independent; the current one adds ".1".
    std::u16string progId;
    std::string description;
    std::string toolboxBitmap;
    std::string typeLibrary;
    std::string miscStatus;
    bool insertable;
};

class ControlHost {
public:
    // The Qt application of the test program, made at the first call.
    static void application();
    // Runs kvregsvr of the program folder on the library; true when it succeeded.
    static bool registerLibrary(const std::filesystem::path& library);
    static bool unregisterLibrary(const std::filesystem::path& library);
    static com::ComPtr<IDispatch> create(const char16_t* progId);
    // The value below HKEY_CLASSES_ROOT as UTF-8, or "<missing>".
    static std::string registered(const std::u16string& key, const std::u16string& valueName = {});
    static bool keyExists(const std::u16string& key);
    // Expects every entry of the class, both ProgIDs and CurVer, served from library.
    static void expectRegistered(const RegisteredControl& control, const std::filesystem::path& library);

    // The member's result, or VT_EMPTY; *hr receives the call's result. Arguments in the order the caller
    // writes them, a put's value last.
    static VARIANT invoke(IDispatch& control, DISPID dispid, WORD flags, std::vector<VARIANT> arguments,
                          HRESULT* hr);
    static VARIANT get(IDispatch& control, DISPID dispid, std::vector<VARIANT> arguments = {});
    static HRESULT put(IDispatch& control, DISPID dispid, std::vector<VARIANT> arguments);
    static VARIANT call(IDispatch& control, DISPID dispid, std::vector<VARIANT> arguments = {});
};

// Hears one dispatch event interface and records the dispid of every event.
template <const IID& EventInterface>
class RecordingSink : public com::ObjectRoot, public IDispatch {
public:
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<RecordingSink, IDispatch>(),
            com::interfaceEntryFor<RecordingSink, IDispatch>(EventInterface),
        };
        return map;
    }

    // A new sink advised to the control's connection point of the event interface; null when that fails.
    static com::ComPtr<com::ComObject<RecordingSink>> advise(IUnknown& control)
    {
        com::ComPtr<com::ComObject<RecordingSink>> sink;
        com::ComPtr<IConnectionPointContainer> container;
        com::ComPtr<IConnectionPoint> point;
        DWORD cookie = 0;
        if (FAILED(com::ComObject<RecordingSink>::create(sink)) ||
            FAILED(control.QueryInterface(IID_IConnectionPointContainer, container.putVoid())) ||
            FAILED(container->FindConnectionPoint(EventInterface, point.put())) ||
            FAILED(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie)))
            return {};
        return sink;
    }

    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        heard.push_back(dispid);
        return S_OK;
    }

    std::vector<DISPID> heard;
};

} // namespace testing_support
