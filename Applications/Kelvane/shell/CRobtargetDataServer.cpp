#include "Applications/Kelvane/shell/CRobtargetDataServer.h"

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/KelvaneInterfaces.h"
#include "Platform/Com/Activation.h"
#include "Applications/Kelvane/shell/CProcessWindowParent.h"
#include "Platform/Com/ClassFactory.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/local/ClassObjectTable.h"
#include "Platform/Com/local/ExeModule.h"
#include "Platform/Com/local/LocalServer.h"
#include "Shared/QtApartment/QtApartmentPump.h"

#include <QTimer>

namespace kelvane {

class CRobtargetDataServer::ClassFactory : public com::ObjectRoot, public IClassFactory {
public:
    explicit ClassFactory(CRobtargetDataServer& server) : m_server(server) {}

    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<ClassFactory, IClassFactory>()};
        return map;
    }

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return m_server.createInstance(iid, object);
    }
    // The program's life is its main window's once a document was asked for.
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    CRobtargetDataServer& m_server;
};

CRobtargetDataServer::CRobtargetDataServer(DocumentMaker makeDocument) : m_makeDocument(std::move(makeDocument))
{
}

CRobtargetDataServer::~CRobtargetDataServer()
{
    if (m_server)
        m_server->revoke();
    if (m_cookie != 0)
        CoRevokeClassObject(m_cookie);
    if (m_parentCookie != 0)
        CoRevokeClassObject(m_parentCookie);
}

bool CRobtargetDataServer::serve(const std::filesystem::path& program, std::function<void()> quit)
{
    com::ComPtr<com::ComObject<ClassFactory>> factory;
    if (FAILED(com::ComObject<ClassFactory>::create(factory, *this)) ||
        FAILED(CoRegisterClassObject(KelvaneLib::CLSID_RobtargetData, static_cast<IClassFactory*>(factory.get()),
                                     CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &m_cookie)))
        return false;
    com::ComPtr<IClassFactory> parentFactory;
    if (FAILED(com::ClassFactoryImpl<CProcessWindowParent>::getClassObject(com::interfaceId<IClassFactory>(),
                                                                          parentFactory.putVoid())) ||
        FAILED(CoRegisterClassObject(KelvaneLib::CLSID_ProcessWindowParent, parentFactory.get(), CLSCTX_LOCAL_SERVER,
                                     REGCLS_MULTIPLEUSE, &m_parentCookie)))
        return false;
    m_server = std::make_unique<com::LocalServer>(program);
    if (!m_server->listen())
        return false;
    // The layer's calls reach the program's objects between the window's own events, on its thread.
    kvshared::QtApartmentPump::install();
    m_quietTimer = std::make_unique<QTimer>();
    m_quietTimer->setSingleShot(true);
    QObject::connect(m_quietTimer.get(), &QTimer::timeout, [this, quit] {
        if (!m_activated)
            quit();
    });
    m_quietTimer->start(com::ExeModule::instance().timeout);
    return true;
}

HRESULT CRobtargetDataServer::createInstance(REFIID iid, void** object)
{
    CKelvaneDoc* document = m_makeDocument();
    if (!document)
        return E_FAIL;
    m_activated = true;
    return document->GetRobtargetData().QueryInterface(iid, object);
}

} // namespace kelvane
