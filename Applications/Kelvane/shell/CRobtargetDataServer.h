#pragma once
// The main program as the local server of its robtarget data class: started by the component layer (with
// -Embedding) it offers the class object and listens on its socket without showing a window; each activation
// opens a new program document, shows the main window and hands out that document's robtarget data object.
// The process windows' parent class is offered beside it: a parent made so has no bar and writes nothing.
// A server that no client reaches within the layer's quiet time ends by itself.

#include "Platform/Com/ComPtr.h"
#include "Platform/WinTypes.h"

#include <filesystem>
#include <functional>
#include <memory>

class QTimer;

namespace com {
class LocalServer;
}

namespace kelvane {

class CKelvaneDoc;

class CRobtargetDataServer {
public:
    // Opens a new program document and shows it; null when none could be made.
    using DocumentMaker = std::function<CKelvaneDoc*()>;

    explicit CRobtargetDataServer(DocumentMaker makeDocument);
    ~CRobtargetDataServer();
    CRobtargetDataServer(const CRobtargetDataServer&) = delete;
    CRobtargetDataServer& operator=(const CRobtargetDataServer&) = delete;

    // Offers the class object and listens; false when the socket cannot be made. quit ends the program when
    // no activation came within the quiet time.
    bool serve(const std::filesystem::path& program, std::function<void()> quit);

private:
    class ClassFactory;

    HRESULT createInstance(REFIID iid, void** object);

    DocumentMaker m_makeDocument;
    DWORD m_cookie = 0;
    DWORD m_parentCookie = 0;
    bool m_activated = false;
    std::unique_ptr<com::LocalServer> m_server;
    std::unique_ptr<QTimer> m_quietTimer;
};

} // namespace kelvane
