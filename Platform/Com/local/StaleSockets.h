#pragma once
// A server that is killed leaves its socket file behind; nothing would remove it until the same server starts
// again. The next server of the suite that makes its own socket removes those nobody listens on.

#include <filesystem>

namespace com {

class LocalServerEndpoint;

class StaleSockets {
public:
    // Removes the "<server>.sock" files beside ownSocket that refuse connections, except one whose server a
    // client is starting right now (it holds the server's lock).
    static void removeBeside(const std::filesystem::path& ownSocket);

private:
    static bool isStale(const LocalServerEndpoint& endpoint);
};

} // namespace com
