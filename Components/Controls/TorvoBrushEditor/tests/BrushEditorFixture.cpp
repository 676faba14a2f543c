/*
 * Registers the component libraries, creates the control by its ProgID and drives it through
 * IDispatch. A library must be registered before createControl can succeed. Calls and property
 * access all pass through invoke, which lays out the arguments and hands back the HRESULT; call
 * and headingsOf add the check for success. Events take the other direction: advise connects an
 * EventSink to the control, and a test reads the recorded dispids from the sink it gets back.
 */
#include "BrushEditorFixture.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/ComponentRegistration.h"

#include <QApplication>

namespace brusheditortest {

namespace {

// Qt allows one application object at a time, so the static is made by the first test and shared
// by the later ones. It keeps referring to argc and argv, which therefore have to be static too.
void application()
{
    static int argc = 1;
    static char name[] = "TorvoBrushEditorTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace

// The same IDispatch is offered under two ids. A connection point asks its sink for the event
// interface, so without the second entry Advise would find no match.
std::span<const com::InterfaceEntry> EventSink::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<EventSink, IDispatch>(),
        com::interfaceEntryFor<EventSink, IDispatch>(TORVOBRUSHEDITORLib::DIID__DTorvoBrushEditorEvents),
    };
    return map;
}

HRESULT EventSink::GetTypeInfoCount(UINT* count)
{
    *count = 0;
    // No type information is offered and none is needed, since events arrive by dispid.
    return S_OK;
}

HRESULT EventSink::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT EventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT EventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    heard.push_back(dispid);
    return S_OK;
}

BrushEditorFixture::BrushEditorFixture()
{
    application();
}

void BrushEditorFixture::registerLibrary(const std::filesystem::path& library)
{
    // The registration must end with 0; anything else is recorded as a failure, and the test goes
    // on.
    EXPECT_EQ(testing_support::ComponentRegistration::run({(programFolder / "kvregsvr").string(), library.string()}), 0);
}

void BrushEditorFixture::unregisterLibrary(const std::filesystem::path& library)
{
    EXPECT_EQ(testing_support::ComponentRegistration::run({(programFolder / "kvregsvr").string(), "-u", library.string()}),
              0);
}

void BrushEditorFixture::registerControlAndLineEditor()
{
    registerLibrary(programFolder / controlLibrary);
    registerLibrary(programFolder / lineEditorLibrary);
}

std::filesystem::path BrushEditorFixture::registerFreshControlLibrary() const
{
    const std::filesystem::path folder = m_folder.path() / "program";
    std::filesystem::create_directories(folder);
    // copy_file throws if the target exists, so a test can call this once. Each test has its own
    // m_folder.
    std::filesystem::copy_file(programFolder / controlLibrary, folder / controlLibrary);
    registerLibrary(folder / controlLibrary);
    return folder;
}

// Gives a null pointer when creation fails, so callers check it before use.
com::ComPtr<IDispatch> BrushEditorFixture::createControl()
{
    com::ComPtr<IDispatch> control;
    EXPECT_EQ(com::InstanceCreation::create(TORVOBRUSHEDITORLib::progId, control), S_OK);
    return control;
}

VARIANT BrushEditorFixture::invoke(IDispatch* control, DISPID dispid, std::vector<VARIANT> arguments, HRESULT* hr,
                                   WORD flags)
{
    // The platform passes the last argument first.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    // COM wants the new value of a property put passed as a named argument with this id. Methods
    // and property reads have no named arguments.
    DISPID named = DISPID_PROPERTYPUT;
    const bool put = flags == DISPATCH_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), put ? &named : nullptr, static_cast<UINT>(reversed.size()),
                          put ? 1u : 0u};
    VARIANT result;
    *hr = control->Invoke(dispid, IID_NULL, 0, flags, &parameters, &result, nullptr, nullptr);
    return result;
}

VARIANT BrushEditorFixture::call(IDispatch* control, DISPID dispid, std::vector<VARIANT> arguments)
{
    HRESULT hr = E_FAIL;
    VARIANT result = invoke(control, dispid, std::move(arguments), &hr);
    EXPECT_EQ(hr, S_OK) << "dispid " << dispid;
    return result;
}

// Returns the result unchecked, leaving the expectation to the test.
HRESULT BrushEditorFixture::putHeadings(IDispatch* control, const BSTR& headings)
{
    HRESULT hr = E_FAIL;
    invoke(control, TORVOBRUSHEDITORLib::dispid::_DTorvoBrushEditor::strBrushHeadings, {VARIANT(headings)}, &hr,
           DISPATCH_PROPERTYPUT);
    return hr;
}

std::string BrushEditorFixture::headingsOf(IDispatch* control)
{
    HRESULT hr = E_FAIL;
    const VARIANT headings =
        invoke(control, TORVOBRUSHEDITORLib::dispid::_DTorvoBrushEditor::strBrushHeadings, {}, &hr,
               DISPATCH_PROPERTYGET);
    EXPECT_EQ(hr, S_OK);
    return headings.vt() == VT_BSTR ? headings.bstrVal().toUtf8() : "<not a string>";
}

// The returned pointer keeps the sink readable for the test. The cookie is not handed out, so the
// connection isn't ended here.
com::ComPtr<com::ComObject<EventSink>> BrushEditorFixture::advise(IUnknown* control)
{
    com::ComPtr<com::ComObject<EventSink>> sink;
    EXPECT_EQ(com::ComObject<EventSink>::create(sink), S_OK);
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    EXPECT_EQ(control->QueryInterface(IID_IConnectionPointContainer, container.putVoid()), S_OK);
    EXPECT_EQ(container->FindConnectionPoint(TORVOBRUSHEDITORLib::DIID__DTorvoBrushEditorEvents, point.put()), S_OK);
    EXPECT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), S_OK);
    return sink;
}

} // namespace brusheditortest
