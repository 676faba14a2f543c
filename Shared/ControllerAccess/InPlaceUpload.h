#pragma once
// Replaces a file on a robot controller so that the controller holds its old copy until it shows every byte of
// the new one under the file's name: whether the upload fails, is cut short or is cancelled, the program on the
// controller is the old one or the whole new one. The new file arrives as "~NAME" and takes the name once the
// controller shows its size as the local file's. A controller that renames nothing onto an existing file has the
// old one step aside as "~~NAME" first, and put back should the new one not take its place; one that renames
// nothing at all has the file written over, once it holds the whole new file as "~NAME", which then stays should
// the writing over fail. Both FTP clients of the suite upload this way; each says what came of it in its own
// words.

#include <cstdint>
#include <optional>
#include <string>

namespace kvshared {

class IUploadClient;

class InPlaceUpload {
public:
    enum class Outcome {
        // The controller holds the new file under the name.
        replaced,
        // The controller holds under the name what it held. The new file was not stored (the client says why);
        notStored,
        // it was stored with other than the local bytes (shownBytes());
        storedShort,
        // it was refused the name, and the old file could not step aside or came back.
        renameRefused,
        // A controller that renames nothing holds the whole new file as "~NAME" and under the name a file that may
        // be incomplete. Writing over it failed (the client says why);
        notWrittenOver,
        // it left other than the local bytes (shownBytes()).
        writtenOverShort,
        // The controller holds the old file as "~~NAME" and the whole new file as "~NAME".
        oldAside,
    };

    static std::string arrivingNameOf(const std::string& name) { return "~" + name; }
    static std::string oldNameOf(const std::string& name) { return "~~" + name; }

    // The local file the client stores has localBytes.
    InPlaceUpload(IUploadClient& client, std::uint64_t localBytes) : m_client(client), m_localBytes(localBytes) {}

    Outcome replace(const std::string& name);
    // What the controller showed of the file that came out short; nothing when it showed no size.
    const std::optional<std::uint64_t>& shownBytes() const { return m_shownBytes; }

private:
    // Stores the local file as name: nothing once the controller shows all its bytes there, else failed or
    // cameOutShort.
    std::optional<Outcome> storeWhole(const std::string& name, Outcome failed, Outcome cameOutShort);
    // For a controller that would not rename the arriving file onto the existing one.
    Outcome replaceWithoutRenamingOnto(const std::string& name);
    // For a controller that renames nothing.
    Outcome writeOver(const std::string& name);
    // With the old file aside: the arriving file takes its name, or else the old one comes back.
    Outcome bringInBesideOld(const std::string& name);

    IUploadClient& m_client;
    std::uint64_t m_localBytes;
    std::optional<std::uint64_t> m_shownBytes;
};

} // namespace kvshared
