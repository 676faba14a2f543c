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

#include <QApplication>
#include <QTimer>

#include <malloc.h>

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
    // The program's life follows the documents it serves and the windows the user has open.
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    CRobtargetDataServer& m_server;
};

namespace {

// How long the served documents wait to be tended while a modal dialog is open: a document is never closed
// under a dialog that may be working on it.
constexpr int modalRetryMilliseconds = 500;
// How long no served document has closed before the memory of those that did is given back: a crowd of clients
// closes its documents one after the other, and giving back walks the whole heap, so it is done once the crowd
// has gone rather than for each document.
constexpr int closedDocumentsQuietMilliseconds = 500;

} // namespace

CRobtargetDataServer::CRobtargetDataServer(DocumentMaker makeDocument, std::function<int()> openDocuments)
    : m_makeDocument(std::move(makeDocument)), m_openDocuments(std::move(openDocuments))
{
}

CRobtargetDataServer::~CRobtargetDataServer()
{
    // Documents may close after this server has gone.
    for (const ServedDocument& served : m_served)
        served.data->SetHoldersChanged({});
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
    m_quit = std::move(quit);
    m_quietTimer = std::make_unique<QTimer>();
    m_quietTimer->setSingleShot(true);
    QObject::connect(m_quietTimer.get(), &QTimer::timeout, [this] {
        if (m_activated)
            return;
        // A client holding a process windows' parent opens no document to be tended: the program stays while
        // it holds it, and looks again after the next quiet time.
        if (m_server->isServing()) {
            m_quietTimer->start();
            return;
        }
        m_quit();
    });
    m_quietTimer->start(com::ExeModule::instance().timeout);
    m_freedMemoryTimer = std::make_unique<QTimer>();
    m_freedMemoryTimer->setSingleShot(true);
    m_freedMemoryTimer->setInterval(closedDocumentsQuietMilliseconds);
    QObject::connect(m_freedMemoryTimer.get(), &QTimer::timeout, [] { ::malloc_trim(0); });
    return true;
}

// The object goes to the client when this call's reply is written; the document is tended after that.
HRESULT CRobtargetDataServer::createInstance(REFIID iid, void** object)
{
    CKelvaneDoc* document = m_makeDocument();
    if (!document)
        return E_FAIL;
    m_activated = true;
    const com::ComPtr<com::ComObject<CRobtargetData>>& data = document->GetRobtargetDataObject();
    data->SetHoldersChanged([this] { tendLater(); });
    m_served.push_back({data});
    tendLater();
    return data->QueryInterface(iid, object);
}

void CRobtargetDataServer::tendLater()
{
    // The quiet timer lives as long as this server: work queued on it goes with the server.
    QTimer::singleShot(0, m_quietTimer.get(), [this] { tend(); });
}

void CRobtargetDataServer::tend()
{
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(modalRetryMilliseconds, m_quietTimer.get(), [this] { tend(); });
        return;
    }
    const std::size_t closed = std::erase_if(m_served, [](ServedDocument& served) {
        CRobtargetData& data = *served.data;
        CKelvaneDoc* document = data.GetDocument();
        if (document && (served.isUsers || data.IsHeldElsewhere()))
            return false;
        // A document with changes is the user's now: closing it asks about them as any other does.
        if (document && document->IsModified()) {
            served.isUsers = true;
            return false;
        }
        data.SetHoldersChanged({});
        if (document)
            document->OnCloseDocument();
        return true;
    });
    // The documents were made and closed on this thread: the allocator keeps their pages in the main heap below
    // what is still in use, where it gives nothing back by itself.
    if (closed > 0)
        m_freedMemoryTimer->start();
    if (!m_server->isServing() && m_openDocuments() == 0)
        m_quit();
}

} // namespace kelvane
