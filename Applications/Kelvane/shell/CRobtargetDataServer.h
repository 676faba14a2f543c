#pragma once
// The main program as the local server of its robtarget data class: started by the component layer (with
// -Embedding) it offers the class object and listens on its socket without showing a window; each activation
// opens a new program document, shows the main window and hands out that document's robtarget data object.
// The process windows' parent class is offered beside it: a parent made so has no bar and writes nothing.
// A server that no client reaches within the layer's quiet time ends by itself; one that has lent process windows'
// parents alone ends at the first quiet time in which no client holds one. A document served so closes
// once no client holds its object any more, unless it holds changes (then it is the user's to save or close);
// the program ends when no client holds anything of it and no document is open.

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/WinTypes.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace com {
class LocalServer;
}

namespace kelvane {

class CKelvaneDoc;
class CRobtargetData;

class CRobtargetDataServer {
public:
    // Opens a new program document and shows it; null when none could be made.
    using DocumentMaker = std::function<CKelvaneDoc*()>;

    // openDocuments counts the documents the program has open, served or the user's own.
    CRobtargetDataServer(DocumentMaker makeDocument, std::function<int()> openDocuments);
    ~CRobtargetDataServer();
    CRobtargetDataServer(const CRobtargetDataServer&) = delete;
    CRobtargetDataServer& operator=(const CRobtargetDataServer&) = delete;

    // Offers the class object and listens; false when the socket cannot be made. quit ends the program when
    // no activation came within the quiet time, and when it has served and nothing is left.
    bool serve(const std::filesystem::path& program, std::function<void()> quit);

private:
    class ClassFactory;

    HRESULT createInstance(REFIID iid, void** object);
    // Tends the served documents once the program's loop runs again: never from inside the call or release
    // that changed them.
    void tendLater();
    // Closes each served document that no client holds and that holds no changes, then ends the program when
    // nothing is served and no document is open.
    void tend();

    DocumentMaker m_makeDocument;
    std::function<int()> m_openDocuments;
    std::function<void()> m_quit;
    DWORD m_cookie = 0;
    DWORD m_parentCookie = 0;
    bool m_activated = false;
    struct ServedDocument {
        com::ComPtr<com::ComObject<CRobtargetData>> data;
        // Left with changes by its last client: the user's to save or close; followed until it closes.
        bool isUsers = false;
    };

    std::vector<ServedDocument> m_served;
    std::unique_ptr<com::LocalServer> m_server;
    std::unique_ptr<QTimer> m_quietTimer;
    // Gives the memory of closed served documents back to the system once none has closed for a while.
    std::unique_ptr<QTimer> m_freedMemoryTimer;
};

} // namespace kelvane
