#pragma once
// What the in-place upload asks of an FTP client: the commands it sends about files in the folder of the file
// it replaces, each name relative to that folder, and the one local file it sends.

#include <cstdint>
#include <optional>
#include <string>

namespace kvshared {

class IUploadClient {
public:
    // Sends the local file to name; true once the controller confirmed the transfer.
    virtual bool store(const std::string& name) = 0;
    // The size the controller shows for name; nothing when it shows none.
    virtual std::optional<std::uint64_t> storedSize(const std::string& name) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Deletes a file the upload left, whatever the user's cancel says; a failure is of no account.
    virtual void remove(const std::string& name) = 0;
    // Whether the controller refused the last command as one it does not know.
    virtual bool refusedAsUnknown() const = 0;
    // While ignored, the user's cancel ends no command: what the upload began on the controller is put right.
    virtual void ignoreCancel(bool ignored) = 0;

protected:
    ~IUploadClient() = default;
};

} // namespace kvshared
